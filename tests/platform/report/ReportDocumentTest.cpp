/*
 * Checks the choice of print fonts, the measuring of text in twips, and report documents read back
 * in three ways: as a text dump, as a PDF inspected by command line tools, and as pixels of a
 * rendered page. The dump, PDF and cancel tests share the two-page sample from drawSample, so a
 * change to it also changes the dump lines, page count and page sizes they expect. The list of
 * installed font families is state outside the pages, so the test that replaces it must put it
 * back.
 */
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "platform/report/PrintFonts.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Returns standard output only. A program that cannot start gives an empty string, so the checks
// on the text fail instead of being skipped.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A page with one item of each kind, in each text state.
void drawSample(ReportDocument& doc)
{
    ReportPage& first = doc.page(0);
    first.drawLine(1304, 1134, 10886, 1134);
    // The pen counts for what is drawn after it: the line above is still dumped with 1 1 0, the
    // next one with 2 3 0.
    first.setPen(2, 3, 0);
    first.drawLine(1304, 1200, 1304, 2000);
    first.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 10.5, true});
    first.setAlignment(1);
    first.drawText(QStringLiteral("12,345"), 0, 1247, 10773, 0);
    first.setAlignment(2);
    first.setTextSetting(1);
    first.drawText(QStringLiteral("物件\r\n番号"), 1871, 1247, 624, 510);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    first.drawPicture(picture, 1304, 3000, 2000, 1000);
    ReportPage& second = doc.addPage();
    // The paper is given in portrait measure and the orientation swaps it, so this page reports
    // 16838 x 11906.
    second.setPaper({11906, 16838}, QPageLayout::Landscape);
    second.drawText(QStringLiteral("横"), 1304, 1134, 0, 0);
}

}  // namespace

TEST(PrintFontsTest, WindowsNamesMapToTheIpaFontsAndAnythingUnknownToMincho)
{
    const struct {
        const char* requested;
        const char* family;
    } cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},       {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},    {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"IPAGothic", "IPAGothic"},       {"HG正楷書体-PRO", "IPAMincho"},
        {"", "IPAMincho"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::printFamily(QString::fromUtf8(c.requested)), QString::fromUtf8(c.family)) << c.requested;
}

TEST(PrintFontsTest, MeasuresAreTwipsOfTheMinchoAtTwelvePoints)
{
    ReportPage page;
    const QSizeF a = page.measure(QStringLiteral("A"));
    const QSizeF kana = page.measure(QStringLiteral("あ"));
    // At 12 points an em is 12 * 20 = 240 twips; a half-width letter takes half of it.
    EXPECT_NEAR(a.width(), 120, 0.5);
    EXPECT_NEAR(kana.width(), 240, 0.5);
    EXPECT_NEAR(kana.height(), 264.5, 1.0);  // the Mincho's line is 1.1 em
    // Byte counts match widths: a full-width character is two half-width ones.
    const QSizeF two = page.measure(QStringLiteral("AB\r\nあいう"));
    // The widest line counts: three kana make 3 * 240 = 720, while AB needs only 240.
    EXPECT_NEAR(two.width(), 720, 0.5);
    EXPECT_DOUBLE_EQ(two.height(), 2 * kana.height());
    EXPECT_EQ(page.measure(QString()), QSizeF(0, 0));
    // The requested name is what the page keeps.
    page.setFont(ReportFont{QStringLiteral("ＭＳ ゴシック"), 6});
    EXPECT_EQ(page.font().name, QStringLiteral("ＭＳ ゴシック"));
    // At 6 points an em is 120 twips, so two half-width letters are 2 * 60.
    EXPECT_NEAR(page.measure(QStringLiteral("AA")).width(), 120, 0.5);
}

TEST(PrintFontsTest, WithoutTheMinchoNothingIsDrawnAndTheErrorSaysSo)
{
    report::setInstalledFamilies(QStringList{QStringLiteral("DejaVu Serif")});
    ReportPage page;
    try {
        page.drawText(QStringLiteral("本文"), 0, 0, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("印刷用フォント（IPA明朝）が見つかりません。"));
    }
    EXPECT_NE(errorOf([&] { page.measure(QStringLiteral("A")); }), 0);
    // The failed draw must leave no half-made item on the page.
    EXPECT_TRUE(page.items().empty());
    // Clears the override so that this page, and tests run later in the same process, find the
    // real fonts again.
    report::setInstalledFamilies(std::nullopt);
    page.drawText(QStringLiteral("本文"), 0, 0, 0, 0);
    EXPECT_EQ(page.items().size(), 1u);
}

TEST(ReportDocumentTest, StartsWithOneA4PageAndDumpsEveryItemInItsState)
{
    ReportDocument doc;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize(0), QSizeF(11906, 16838));
    drawSample(doc);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageSize(1), QSizeF(16838, 11906));
    const QStringList lines = doc.dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines are dumped as start and extent, so 10886 - 1304 gives 9582. After a text's box come
    // font name, size, bold, alignment and text setting; its line break is written as a backslash
    // and n, which keeps one item to one dump line.
    const QStringList expected = {
        QStringLiteral("0 line 1304 1134 9582 0 1 1 0"),
        QStringLiteral("0 line 1304 1200 0 800 2 3 0"),
        QStringLiteral("0 text 0 1247 10773 0 ＭＳ 明朝 10.5 1 1 0 12,345"),
        QStringLiteral("0 text 1871 1247 624 510 ＭＳ 明朝 10.5 1 2 1 物件\\n番号"),
        QStringLiteral("0 picture 1304 3000 2000 1000 40x20"),
        QStringLiteral("1 text 1304 1134 0 0 ＭＳ 明朝 12 0 0 0 横"),
    };
    EXPECT_EQ(lines, expected);
    // A page appended after the run is a fresh A4 portrait page in the default state.
    ReportPage& third = doc.addPage();
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(third.alignment(), 0);
    EXPECT_EQ(third.font(), ReportFont{});
}

TEST(ReportDocumentTest, PdfEmbedsTheMinchoAndHasEachPageAtItsOwnSize)
{
    TempDir dir;
    ReportDocument doc;
    drawSample(doc);
    const QString path = dir.file(QStringLiteral("PDFExport.PDF"));
    std::vector<int> told;
    // The callback gets the zero-based page and the page count; returning true lets the writing go
    // on.
    ASSERT_TRUE(doc.writePdf(path, [&](int page, int count) {
        told.push_back(page);
        EXPECT_EQ(count, 2);
        return true;
    }));
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("PDFExport.PDF")});
    // The tool prints two heading lines before its rows, which mid(2) drops.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {path});
    // One font, the Mincho, embedded ("emb" yes); bold is drawn from it too.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // Must stop the test on failure, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1) << fonts.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^IPAMincho .* yes ")).match(rows[0]).hasMatch())
        << fonts.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), path});
    // Twips divided by 20 are points: 11906 gives 595.3 and 16838 gives 841.9, shown rounded.
    EXPECT_TRUE(info.contains(QStringLiteral("Page    1 size:  595 x 842 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page    2 size:  842 x 595 pts (A4)"))) << info.toStdString();
}

TEST(ReportDocumentTest, ACancelledPdfLeavesTheOldFileAndNoTemporaryOne)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("PDFExport.PDF"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ReportDocument doc;
    drawSample(doc);
    // Agrees to page 0 and refuses page 1, so the cancel comes when writing is already under way.
    EXPECT_FALSE(doc.writePdf(path, [](int page, int) { return page < 1; }));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("PDFExport.PDF")});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // 75 is Visual Basic's path/file access error, raised here because the folder does not exist.
    EXPECT_EQ(errorOf([&] { doc.writePdf(dir.file(QStringLiteral("no/such/folder/x.pdf"))); }), 75);
}

TEST(ReportDocumentTest, TextsSitInsideTheirBoxesAsAlignedWhenRendered)
{
    // One page at 1/10 scale: a right-aligned, vertically centred word in a
    // box of 6000 x 2000 twips at (2000, 2000).
    ReportDocument doc;
    ReportPage& page = doc.page(0);
    page.setAlignment(1);
    page.setTextSetting(1);
    page.drawText(QStringLiteral("右寄せ"), 2000, 2000, 6000, 2000);
    QImage image(1191, 1684, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is A4 in twips divided by ten, so one pixel is ten twips and the box covers x 200
    // to 800 and y 200 to 400.
    doc.renderPage(0, painter, QRectF(0, 0, 1190.6, 1683.8));
    painter.end();
    // The bounds start inside out, so the first dark pixel sets all four; right stays -1 if
    // nothing was drawn.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    EXPECT_GE(left, 800 - 75);  // three characters of 24 px end at the box's right edge
    EXPECT_LE(right, 800);
    EXPECT_GE(right, 790);
    // A line of about 26 pixels centred in 200 leaves some 87 above and below, so 80 is a slightly
    // loose limit.
    EXPECT_GT(top, 200 + 80);   // centred: the ink starts well below the box's top
    EXPECT_LT(bottom, 400 - 80);
}
