/*
 * Prints the closing parts of a report from a small project database and checks what lands on the
 * pages: the fixed asset values, the closing line and the catalogue pictures, along with the
 * checks for empty parts. SetUp makes one group with one building in a temporary folder that also
 * serves as the application folder. A test writes its rows first and then starts a run, which
 * takes its state from the database; the printed items are then looked up in the document. The
 * last two tests also read the document's notices.
 */
#include "support/FileContents.h"
#include "support/MetafileCraft.h"
#include "support/PictureReaderFake.h"
#include "support/ReportBuilder.h"
#include "support/TempDir.h"

#include "common/AppFolder.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/ClosingChapters.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTTate.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

double mm(double twips)
{
    // 1440 twips make an inch of 25.4 mm, so 720 twips give 12.7.
    return twips * 25.4 / 1440;
}

class ClosingChaptersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        b = std::make_unique<ReportBuilder>(db, QStringLiteral("資料"));
        group = b->group(QStringLiteral("Ａ"), 1);
        building = b->node(3, QStringLiteral("1"), group);
        b->row<ClsTTate>(building, {{ClsTTate::col("F_KOTEI_CHK"), std::int16_t(1)},
                                    {ClsTTate::col("F_KOTEI_KAKAKU"), 12345678.0},
                                    {ClsTTate::col("F_KOTEI_TANKA"), 150000.0}});
        // Kept so that TearDown can put it back; otherwise later tests in the process would go on
        // with this test's temporary folder.
        previousApp = AppFolder();
        SetAppFolder(dir.path());
    }
    void TearDown() override
    {
        SetAppFolder(previousApp);
        // The builder was made on db, so it goes before the database is closed.
        b.reset();
        CloseDB(db);
    }
    // To be called after the test's rows are written. The page added here is the one
    // PrintKoteiKakaku and PrintIjo draw on; the picture chapter is run without it and adds its
    // own.
    void start()
    {
        run.ReadReportState(db, b->report);
        run.AddRptPage(12);
    }
    // Gives the first text item equal to t as a whole, padding and full-width spaces included, or
    // null; callers assert the pointer before reading positions from it.
    const ReportItem* text(int page, const QString& t) const
    {
        for (const ReportItem& item : doc.page(page).items())
            if (item.kind == ReportItem::Kind::Text && item.text == t)
                return &item;
        return nullptr;
    }

    // The picture list's rows, by file name in order.
    void addPictureRows(std::initializer_list<const char*> names)
    {
        // Numbering starts at 1 on each call, so a test passes all its names in one call.
        int row = 0;
        for (const char* name : names)
            b->row<ClsTMokuroku>(b->root, {{ClsTMokuroku::col("F_ROW"), std::int32_t(++row)},
                                           {ClsTMokuroku::col("F_FILE_NAME"), QString::fromLatin1(name)}});
    }
    // The picture chapter alone, printed into d with an empty DefStyle.ini.
    void printPictures(ReportDocument& d)
    {
        // An empty file sets no PicZoom, so pictures print at their fitted or own size. The
        // document belongs to the caller, who can read its pages and notices after the local run
        // is gone.
        writeFileContents(dir.file(QStringLiteral("DefStyle.ini")), "");
        clsPrintRpt r(d);
        r.ReadReportState(db, b->report);
        PrintMokurokuPic(r);
    }

    TempDir dir;
    dao::Database db;
    // Created only in SetUp, because it needs the database already open.
    std::unique_ptr<ReportBuilder> b;
    std::int32_t group = 0, building = 0;
    QString previousApp;
    ReportDocument doc;
    clsPrintRpt run{doc};
};

}  // namespace

TEST_F(ClosingChaptersTest, FixedAssetHeadingForms)
{
    // An empty number falls back to ２, year 1 prints as 元, and other years are padded to two
    // places. Month and day 0 give the fiscal year form with 年度; set, they give the full date.
    struct Case {
        QString titleNo, era;
        int year, month, day;
        QString heading;
    } cases[] = {
        {"", "", 0, 0, 0, "２　固定資産税評価額"},
        {"３", "令和", 5, 0, 0, "３　固定資産税評価額(令和 5年度)"},
        {"", "令和", 1, 0, 0, "２　固定資産税評価額(令和元年度)"},
        {"", "令和", 5, 1, 1, "２　固定資産税評価額(令和 5年 1月 1日)"},
        {"(参考)固定資産", "", 0, 0, 0, "(参考)固定資産"},  // longer than 4 characters: alone
    };
    for (const Case& c : cases) {
        // Each case writes a row for the same group; without the delete, rows of earlier cases
        // would remain beside it.
        db.execute(QStringLiteral("DELETE FROM T_GROUP"));
        b->row<ClsTGroup>(group, {{ClsTGroup::col("F_KOTEI_TITLE_NO"), c.titleNo},
                                  {ClsTGroup::col("F_KOTEI_NENGO"), c.era},
                                  {ClsTGroup::col("F_KOTEI_NEN"), std::int32_t(c.year)},
                                  {ClsTGroup::col("F_KOTEI_TUKI"), std::int16_t(c.month)},
                                  {ClsTGroup::col("F_KOTEI_HI"), std::int16_t(c.day)}});
        // A new document per case keeps page 0 free of earlier headings, and the new run reads the
        // row just written.
        ReportDocument d;
        clsPrintRpt r(d);
        r.ReadReportState(db, b->report);
        r.AddRptPage(12);
        PrintKoteiKakaku(r, group);
        bool found = false;
        for (const ReportItem& item : d.page(0).items())
            found = found || item.text == c.heading;
        EXPECT_TRUE(found) << c.heading.toStdString();
    }
}

TEST_F(ClosingChaptersTest, FixedAssetLineEndsAt85And130)
{
    b->row<ClsTGroup>(group, {{ClsTGroup::col("F_KOTEI_NENGO"), QString()}});
    start();
    PrintKoteiKakaku(run, group);
    const ReportItem* label = text(0, QStringLiteral("物件1　"));
    const ReportItem* value = text(0, QStringLiteral("12,345,678円"));
    const ReportItem* unit = text(0, QStringLiteral("(     150,000円／㎡)"));
    ASSERT_TRUE(label && value && unit);
    EXPECT_NEAR(mm(label->x), 35, 0.1);
    // The right edge is x + w: the amount is right-aligned to 85 mm whatever its number of digits,
    // and the unit price closes at 130 mm.
    EXPECT_NEAR(mm(value->x + value->w), 85, 0.1);
    EXPECT_EQ(value->alignment, 1);
    EXPECT_NEAR(mm(unit->x + unit->w), 130, 0.1);
    EXPECT_FALSE(IsSankoKakakuEmpty(run, group));
    // Group 0 is no group of this report, yet the building's price still counts, so 0 must not be
    // answered as empty.
    EXPECT_FALSE(IsSankoKakakuEmpty(run, 0));
}

TEST_F(ClosingChaptersTest, BlankTextsCountAsEmpty)
{
    // Only the price is cleared. The unit price of 150,000 stays, and F_SANKO_BUN below holds real
    // text, yet neither keeps the checks from reporting empty. Spaces, line breaks and the
    // full-width space all count as blank.
    db.execute(QStringLiteral("UPDATE T_TATE SET F_KOTEI_KAKAKU = 0"));
    b->row<ClsTGroup>(group, {{ClsTGroup::col("F_JIREI_BUN"), QStringLiteral(" \r\n　")},
                              {ClsTGroup::col("F_FUZOKU_SIRYO"), QStringLiteral("\r\n")},
                              {ClsTGroup::col("F_SANKO_BUN"), QStringLiteral("備考だけ")}});
    start();
    EXPECT_TRUE(IsSankoKakakuEmpty(run, group));
    EXPECT_TRUE(IsFuzokuShiryoEmpty(run, group));
}

TEST_F(ClosingChaptersTest, ClosingLineEndsNear181AndTheClosingTextFollowsItsSwitch)
{
    // The switch is on but the text is null, so the count below shows that the switch alone prints
    // nothing.
    ReportBuilder::writeHeading(db, b->report, {{ClsTHyodai::col("F_LAST_BUN_CHK"), std::int16_t(1)},
                                                {ClsTHyodai::col("F_LAST_BUN"), QString()}});
    start();
    PrintIjo(run);
    const QString line = QString(33, QChar(0x3000)) + QStringLiteral("以　上");
    const ReportItem* ijo = text(0, line);
    ASSERT_TRUE(ijo);
    EXPECT_NEAR(mm(ijo->y), 38, 0.1);
    EXPECT_NEAR(mm(ijo->x + ijo->w), 181, 1.5);
    // Page numbers start with "-" and are left out, so the one text counted is the closing line.
    int texts = 0;
    for (const ReportItem& item : doc.page(0).items())
        texts += item.kind == ReportItem::Kind::Text && !item.text.startsWith(QLatin1Char('-'));
    EXPECT_EQ(texts, 1);  // an empty closing text prints nothing
}

// One page per catalogue row of the root: a picture larger than the area is
// fitted to its width, PicZoom halves it after fitting, a missing file and a
// name leaving the folder give empty pages.
TEST_F(ClosingChaptersTest, CataloguePictures)
{
    // At 96 dpi 3000 x 1000 pixels are about 794 x 265 mm, well over the 167 mm available. Zooming
    // by half before fitting would leave 397 mm, still fitted to 167, so the expected 83.5 mm
    // holds only if the zoom comes last.
    QImage big(3000, 1000, QImage::Format_RGB32);
    big.fill(Qt::white);
    big.setDotsPerMeterX(3780);  // 96 dpi
    big.setDotsPerMeterY(3780);
    ASSERT_TRUE(big.save(dir.file(QStringLiteral("big.png"))));
    int row = 0;
    for (const char* name : {"big.png", "missing.png", "../big.png"})
        b->row<ClsTMokuroku>(b->root, {{ClsTMokuroku::col("F_ROW"), std::int32_t(++row)},
                                       {ClsTMokuroku::col("F_FILE_NAME"), QString::fromLatin1(name)}});
    struct Case {
        QByteArray ini;
        double width;
    } cases[] = {{"", 210 - 43}, {"[frmMain]\r\nPicZoom=50\r\n", (210 - 43) / 2.0}};
    for (const Case& c : cases) {
        writeFileContents(dir.file(QStringLiteral("DefStyle.ini")), c.ini);
        ReportDocument d;
        clsPrintRpt r(d);
        r.ReadReportState(db, b->report);
        PrintMokurokuPic(r);
        // One page per row, also for the two rows without a picture.
        ASSERT_EQ(d.pageCount(), 3);
        std::vector<const ReportItem*> pictures;
        for (int p = 0; p < 3; ++p)
            for (const ReportItem& item : d.page(p).items())
                if (item.kind == ReportItem::Kind::Picture)
                    pictures.push_back(&item);
        // Fatal on purpose, since the lines below index the first element.
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NEAR(mm(pictures[0]->x), 33, 0.1);
        EXPECT_NEAR(mm(pictures[0]->y), 20, 0.1);
        EXPECT_NEAR(mm(pictures[0]->w), c.width, 0.2);
        EXPECT_NEAR(pictures[0]->h / pictures[0]->w, 1.0 / 3, 0.01);
    }
}

// A metafile picture prints like any other; a file no reader takes prints a
// frame with its name and is told to the caller, a missing one stays an empty page.
TEST_F(ClosingChaptersTest, MetafileAndUnreadablePictures)
{
    writeFileContents(dir.file(QStringLiteral("plan.wmf")), metafile_craft::wmf(2, 1));
    // The name says JPEG but the bytes are no image, so the file exists and still cannot be read.
    writeFileContents(dir.file(QStringLiteral("broken.jpg")), "JFIF but not really");
    addPictureRows({"plan.wmf", "broken.jpg", "missing.emf"});
    ReportDocument d;
    printPictures(d);
    ASSERT_EQ(d.pageCount(), 3);
    auto count = [&](int page, ReportItem::Kind kind) {
        int n = 0;
        for (const ReportItem& item : d.page(page).items())
            n += item.kind == kind;
        return n;
    };
    ASSERT_EQ(count(0, ReportItem::Kind::Picture), 1);
    for (const ReportItem& item : d.page(0).items())
        if (item.kind == ReportItem::Kind::Picture) {
            // 2 x 1 inches, so 50.8 x 25.4 mm: a picture that fits is not enlarged to the area.
            EXPECT_NEAR(mm(item.w), 2 * 25.4, 0.3);  // its own size: smaller than the area
            EXPECT_NEAR(mm(item.h), 25.4, 0.3);
        }
    EXPECT_EQ(count(1, ReportItem::Kind::Picture), 0);
    EXPECT_EQ(count(1, ReportItem::Kind::Line), 4);
    bool named = false;
    for (const ReportItem& item : d.page(1).items())
        named |= item.kind == ReportItem::Kind::Text && item.text == QStringLiteral("broken.jpg");
    EXPECT_TRUE(named);
    EXPECT_EQ(count(2, ReportItem::Kind::Picture) + count(2, ReportItem::Kind::Line), 0);
    // The whole list is compared, so the missing file must not be reported.
    EXPECT_EQ(d.notices(), QStringList{QStringLiteral("broken.jpg")});
}

// A metafile whose reader dies (an abort, as the converters do on some files)
// prints the framed placeholder with its name and is reported; the print run goes on.
TEST_F(ClosingChaptersTest, AMetafileWhoseReaderDiesPrintsThePlaceholder)
{
    // The script reads its whole input before it kills its own shell, so the failure is the signal
    // and not a pipe closed early. It ignores the bytes, so the content of plan.emf does not
    // decide the outcome. The object has to live until printing is done.
    PictureReaderScope aborting({fakePictureReader(dir, "reader", "cat > /dev/null; kill -ABRT $$"), 1 << 30, 10});
    writeFileContents(dir.file(QStringLiteral("plan.emf")), metafile_craft::emf(50, 30));
    addPictureRows({"plan.emf"});
    ReportDocument d;
    printPictures(d);
    ASSERT_EQ(d.pageCount(), 1);
    int lines = 0;
    bool named = false;
    for (const ReportItem& item : d.page(0).items()) {
        EXPECT_NE(item.kind, ReportItem::Kind::Picture);
        lines += item.kind == ReportItem::Kind::Line;
        named |= item.kind == ReportItem::Kind::Text && item.text == QStringLiteral("plan.emf");
    }
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(named);
    EXPECT_EQ(d.notices(), QStringList{QStringLiteral("plan.emf")});
}
