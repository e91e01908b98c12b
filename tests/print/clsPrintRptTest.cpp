/*
 * Drives clsPrintRpt against an in-memory ReportDocument and checks the items it records: their
 * positions, fonts, alignments, pens and page breaks. Callers give positions in millimetres and
 * the items hold twips, so expectations go through MmToTwipsX and MmToTwipsY. A page is added
 * before anything is drawn, and settings such as PageNoOn or a heading are applied before that,
 * because AddRptPage itself draws the page number. The run carries state from call to call (CurY,
 * font, alignment, pen), which is why many checks depend on the order of the calls above them. The
 * last test reads its text from a project database instead of passing it in.
 */
#include "support/TempDir.h"
#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");

// The texts of a page, in drawing order.
QStringList textsOf(const ReportDocument& doc, int page)
{
    QStringList texts;
    for (const ReportItem& item : doc.page(page).items())
        if (item.kind == ReportItem::Kind::Text)
            texts << item.text;
    return texts;
}

// Gives the first match in drawing order, or null when the page has no such text. The pointer
// refers to an item held by the page, so use it before drawing more.
const ReportItem* textItem(const ReportDocument& doc, int page, const QString& text)
{
    for (const ReportItem& item : doc.page(page).items())
        if (item.kind == ReportItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

class PrintRptTest : public ::testing::Test {
protected:
    // The run is built on doc, so doc has to stay declared first: members are constructed in this
    // order and destroyed in reverse.
    ReportDocument doc;
    clsPrintRpt run{doc};
};

}  // namespace

// The sample report: rules, boxes, texts in every alignment and both vertical
// settings, a spread caption, a picture and "-#-" numbers on two pages.
TEST_F(PrintRptTest, ASampleReportDumpsAsDrawnAndItsPdfEmbedsTheMincho)
{
    run.AddRptPage(12);
    run.DrawBox(33, 30, 159, 22);
    run.DrawLine(44, 30, 44, 52);
    run.DrawBoldLine(160, 30, 160, 52);
    run.SetFont(10, false, kMincho);
    // The alignment codes are 0 for left, 1 for right and 2 for centred.
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(33, 32, 11, 0, QStringLiteral("物件\r\n番号"));
    run.DrawTextAt(44, 30, 0, 0, QStringLiteral("地積"), 1);
    run.DrawTextAt(44, 40, 40, 0, QStringLiteral("地積"), 1);
    // The spread texts above leave the canvas left-aligned, so the alignment has to be set again
    // for the next text.
    run.PageCanvas->setAlignment(1);
    run.PageCanvas->setTextSetting(1);
    run.DrawTextAt(0, 30, 190, 22, QStringLiteral("12,345,678"));
    // Put back to 0 so that the caption and the heading below are not centred vertically too;
    // their excerpts end in a vertical setting of 0.
    run.PageCanvas->setTextSetting(0);
    run.PrintCellCaption(QStringLiteral("標準画地価格"), 34, 53);
    run.SetFont(12, true, kMincho);
    // PrintCellCaption leaves the alignment at right, so the heading needs its own setting.
    run.PageCanvas->setAlignment(0);
    run.DrawTextAt(23, 60, 0, 0, QStringLiteral("第１　評価額"));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::lightGray);
    run.PageCanvas->drawPicture(picture, MmToTwipsX(35), MmToTwipsY(80), MmToTwipsX(60), MmToTwipsY(30));
    // Far enough from the lower limit that only the marker in the text can start the second page.
    run.CurY = 120;
    run.PrintBun(QStringLiteral("本文の段落。$改ページ$次の頁の段落。"), 12, 76, 29, 6, false, false);

    // Each dump line begins with the page index, counted from 0. The excerpts leave out measured
    // sizes, which depend on the font: the caption's stops after its width of 624 (11 mm), and the
    // space at the end keeps 624 from matching a longer number.
    const QString dump = doc.dump();
    const char* excerpts[] = {
        "0 line 1871 1701 9014 0 1 1 0",     // the box's top, 33 to 192 mm
        "0 line 9071 1701 0 1247 1 3 0",     // the bold rule
        "0 line 1871 2948 9014 0 1 1 0",     // the box's bottom
        "0 text 1871 1814 624 ",              // centred caption, 11 mm wide, automatic height
        " ＭＳ 明朝 10 0 2 0 物件\\n番号",
        " ＭＳ 明朝 10 0 1 1 12,345,678",     // right-aligned from x 0, centred vertically
        " ＭＳ 明朝 6 0 2 0 標準画\\n地価格",
        " ＭＳ 明朝 12 1 0 0 第１　評価額",
        "0 picture 1984 4535 3402 1701 200x100",
        "0 text 1304 16044 9354 ",            // the page number at 283 mm, 23 to 188 mm
        " ＭＳ 明朝 12 0 2 0 -1-",
        " ＭＳ 明朝 12 0 2 0 -2-",
        "1 text 1644 1134 ",                  // the second page's text at 20 mm
    };
    for (const char* excerpt : excerpts)
        EXPECT_TRUE(dump.contains(QString::fromUtf8(excerpt))) << excerpt << "\n" << dump.toStdString();
    EXPECT_EQ(doc.pageCount(), 2);
    // The number comes before the paragraph because it is drawn when the page is added, not when
    // the page is finished.
    EXPECT_EQ(textsOf(doc, 1), (QStringList{QStringLiteral("-2-"), QStringLiteral("次の頁の段落。")}));

    TempDir dir;
    // Setting QS_PRINT_SAMPLE to a path writes the PDF there, to be looked at by hand; otherwise
    // it goes into the test's temporary directory.
    const QString pdf = qEnvironmentVariableIsSet("QS_PRINT_SAMPLE") ? qEnvironmentVariable("QS_PRINT_SAMPLE")
                                                                      : dir.file(QStringLiteral("sample.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess fonts;
    // Needs the pdffonts tool on the path. If it cannot be started the output is empty and the
    // check below fails. The report asks for kMincho, so finding IPAMincho also depends on that
    // font being installed as its substitute.
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    fonts.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("IPAMincho")));
}

TEST_F(PrintRptTest, PageNumbersFollowTheHeadingSettings)
{
    const struct {
        bool on;
        // The number of the first page. With 0 the first page shows no number and the second shows
        // 1.
        int start;
        const char* format;
        // The heading counts alignments differently from the canvas: 0 is centred (canvas 2), 1 is
        // right (canvas 1) and 2 is left (canvas 0).
        int align;
        // In millimetres; it moves the number and the lower limit of the text together. With 5 the
        // number goes from 283 to 288 and BottomY from 282 to 287.
        double offset;
        const char* first;   // "" for none
        const char* second;
        // Adding a page leaves the number's alignment on the canvas, even on a first page that
        // shows no number (start 0). With numbering off it stays 0.
        int alignment;       // of the page after AddRptPage
        double y;            // mm of the number
    } cases[] = {
        {true, 1, "-#-", 0, 0, "-1-", "-2-", 2, 283},
        {true, 0, "#", 0, 0, "", "1", 2, 283},
        {true, 1, "(#)", 1, 0, "(1)", "(2)", 1, 283},
        {true, 3, "再評価－#", 2, 0, "再評価－3", "再評価－4", 0, 283},
        {true, 1, "-#-", 0, 5, "-1-", "-2-", 2, 288},
        {false, 0, "-#-", 1, 0, "", "", 0, 0},
    };
    for (const auto& c : cases) {
        ReportDocument d;
        clsPrintRpt r(d);
        ClsTHyodai heading;
        heading.Clear();
        heading.COLDATA(ClsTHyodai::col("F_PAGE_NO_CHK"), vb::Variant(std::int16_t(c.on)));
        heading.COLDATA(ClsTHyodai::col("F_PAGE_START"), vb::Variant(std::int32_t(c.start)));
        heading.COLDATA(ClsTHyodai::col("F_PAGE_NO_FORMAT"), vb::Variant(QString::fromUtf8(c.format)));
        heading.COLDATA(ClsTHyodai::col("F_PAGE_ALGIN"), vb::Variant(std::int16_t(c.align)));
        heading.COLDATA(ClsTHyodai::col("F_PAGE_OFFSETY"), vb::Variant(c.offset));
        // Has to come before AddRptPage, which already draws the first page's number with these
        // settings.
        r.ApplyHyodai(heading);
        EXPECT_DOUBLE_EQ(r.BottomY, 282 + c.offset);
        r.AddRptPage(12);
        EXPECT_EQ(r.PageCanvas->alignment(), c.alignment) << c.format;
        EXPECT_EQ(r.PageCanvas->font(), ReportFont{});
        EXPECT_EQ(r.CurY, 20);
        r.AddRptPage(12);
        const QStringList expected[] = {
            *c.first ? QStringList{QString::fromUtf8(c.first)} : QStringList{},
            *c.second ? QStringList{QString::fromUtf8(c.second)} : QStringList{},
        };
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(textsOf(d, p), expected[p]) << c.format << " start " << c.start << " page " << p;
            // The number is the only item these pages can hold. Where none is drawn the loop does
            // not run, so the y of 0 in the last case is never compared.
            for (const ReportItem& item : d.page(p).items()) {
                EXPECT_EQ(item.y, MmToTwipsY(c.y)) << c.format;
                EXPECT_EQ(item.x, MmToTwipsX(23));
                EXPECT_EQ(item.w, MmToTwipsX(165));
            }
        }
        // Counts the pages added, whatever number the first one starts from.
        EXPECT_EQ(r.PageCount, 2);
    }
}

TEST_F(PrintRptTest, BoxesAndAutomaticTextBoxesAreConvertedEdgeByEdge)
{
    ReportDocument d;
    clsPrintRpt r(d);
    // Without the page number the items are just those drawn here: four lines for each box, one
    // text, and nothing for the empty string, which makes 9.
    r.PageNoOn = false;
    r.AddRptPage(12);
    r.DrawBox(50, 60, 0, 0);
    r.DrawBox(10.2, 10.2, 10.2, 10.2);
    r.DrawTextAt(30, 40, 0, 0, QStringLiteral("あ"));
    r.DrawTextAt(30, 40, 0, 0, QString());
    const auto& items = d.page(0).items();
    ASSERT_EQ(items.size(), 9u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].x, MmToTwipsX(50));
        EXPECT_EQ(items[i].y, MmToTwipsY(60));
        EXPECT_EQ(items[i].w, 0);
        EXPECT_EQ(items[i].h, 0);
    }
    // The right edge is MmToTwipsX(20.4), not x plus a converted width.
    EXPECT_EQ(items[4].x + items[4].w, MmToTwipsX(20.4));
    const QSizeF measured = r.MeasureText(QStringLiteral("あ"));
    // A width and height of 0 ask for an automatic box: as wide as the measured text, and 1 mm
    // higher than it.
    EXPECT_DOUBLE_EQ(items[8].w, measured.width());
    EXPECT_DOUBLE_EQ(items[8].h, measured.height() + MmToTwipsY(1));
}

TEST_F(PrintRptTest, SpreadTextsFillTheirWidthByCharacters)
{
    // Two sizes, to show that the distance between spread lines stays 4.7 mm and does not follow
    // the font.
    for (double size : {10.0, 6.0}) {
        ReportDocument d;
        clsPrintRpt r(d);
        r.PageNoOn = false;
        r.AddRptPage(12);
        r.SetFont(size);
        r.PageCanvas->setAlignment(2);
        // Three lines give six items: four single characters, one single character, and one whole
        // text. Twenty full-width characters are too wide for 40 mm even at size 6, where they
        // take 120 pt, about 42 mm.
        r.DrawTextAt(33, 50, 40, 0, QStringLiteral("物件番号\r\n率\r\n") + QString(20, QChar(u'価')), 1);
        const auto& items = d.page(0).items();
        ASSERT_EQ(items.size(), 6u);
        // Four characters: the first at x, the last ending at x + 40 mm.
        EXPECT_EQ(items[0].x, MmToTwipsX(33));
        EXPECT_NEAR(items[3].x + items[3].w, MmToTwipsX(33) + MmToTwipsX(40), 0.01);
        EXPECT_EQ(items[0].y, MmToTwipsY(50));
        // One character at x, 4.7 mm lower whatever the size.
        EXPECT_EQ(items[4].text, QStringLiteral("率"));
        EXPECT_EQ(items[4].x, MmToTwipsX(33));
        EXPECT_EQ(items[4].y, MmToTwipsY(54.7));
        // Wider than the box: drawn whole, not squeezed.
        EXPECT_EQ(items[5].text, QString(20, QChar(u'価')));
        EXPECT_DOUBLE_EQ(items[5].w, r.MeasureText(items[5].text).width());
        EXPECT_EQ(items[5].y, MmToTwipsY(59.4));
        // The centring set before the call is gone: a spread text leaves the canvas left-aligned,
        // so callers must set their alignment again.
        EXPECT_EQ(r.PageCanvas->alignment(), 0);
    }
}

TEST_F(PrintRptTest, CellCaptionsChooseTheirSizeByBytesAndLeaveTheAlignmentRight)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    run.SetFont(10);
    // A full-width character counts as two bytes. Two bytes get size 10, three or four get 8, and
    // the twelve of the last case get 6 and are broken after three characters.
    const struct {
        const char* text;
        double size;
        const char* drawn;
    } cases[] = {
        {"率", 10, "率"},
        {"地積", 8, "地積"},
        {"1-2", 8, "1-2"},
        {"標準画地価格", 6, "標準画\r\n地価格"},
    };
    for (const auto& c : cases) {
        run.PrintCellCaption(QString::fromUtf8(c.text), 34, 60);
        const ReportItem& item = doc.page(0).items().back();
        EXPECT_EQ(item.text, QString::fromUtf8(c.drawn));
        EXPECT_EQ(item.font.size, c.size) << c.text;
        EXPECT_EQ(item.alignment, 2);
        EXPECT_EQ(item.w, MmToTwipsX(9));
        EXPECT_EQ(run.PageCanvas->alignment(), 1);
        // The smaller size holds for the caption only; the run's own size and the canvas font both
        // return to 10, unlike the alignment.
        EXPECT_EQ(run.FontSize, 10);
        EXPECT_EQ(run.PageCanvas->font().size, 10);
    }
}

TEST_F(PrintRptTest, PensKeepOrReplaceTheirStyle)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    // The order of the rows matters, because style 5 keeps the style set by the row before: 2 in
    // the second row, 0 in the fourth. Styles outside the range, such as 7 and -1, become 1, and a
    // width of 2.6 is rounded to 3.
    const struct {
        int style;
        double width;
        int wantStyle;
        int wantWidth;
    } cases[] = {{2, 1, 2, 1}, {5, 2.6, 2, 3}, {0, 1, 0, 1}, {5, 1, 0, 1}, {7, 1, 1, 1}, {4, 3, 4, 3}, {-1, 1, 1, 1}};
    for (const auto& c : cases) {
        run.SetPen(c.style, c.width, 0);
        EXPECT_EQ(run.PageCanvas->penStyle(), c.wantStyle) << c.style;
        EXPECT_EQ(run.PageCanvas->penWidth(), c.wantWidth) << c.style;
    }
    // A bold line ignores the current pen and afterwards leaves width 1 and style 1, not the style
    // 2 set here. Code that draws on in another style must call SetPen again.
    run.SetPen(2, 1, 0);
    run.DrawBoldLine(10, 10, 20, 10);
    EXPECT_EQ(doc.page(0).items().back().penWidth, 3);
    EXPECT_EQ(doc.page(0).items().back().penStyle, 1);
    EXPECT_EQ(run.PageCanvas->penWidth(), 1);
    EXPECT_EQ(run.PageCanvas->penStyle(), 1);
}

TEST(PrintRptWrapTest, LinesBreakAtTheWidthAndClosingMarksHang)
{
    // Widths count a full-width character as two units and a half-width one, katakana included, as
    // one, so 38 characters fill 76 units exactly.
    const QString line76 = QString(38, QChar(u'あ'));
    const struct {
        QString text;
        int width;
        // Lets closing marks stay on a line that is already full, even several in a row. Without
        // it the mark starts a line of its own.
        bool hang;
        QStringList lines;
    } cases[] = {
        {line76 + QStringLiteral("。"), 76, true, {line76 + QStringLiteral("。")}},
        {line76 + QStringLiteral("。"), 76, false, {line76, QStringLiteral("。")}},
        {line76 + QStringLiteral("」。"), 76, true, {line76 + QStringLiteral("」。")}},
        {QStringLiteral("標準画地価格"), 6, true, {QStringLiteral("標準画"), QStringLiteral("地価格")}},
        {QStringLiteral("ab\r\n\r\nｱｲｳｴｵ"), 4, true, {QStringLiteral("ab"), QString(), QStringLiteral("ｱｲｳｴ"), QStringLiteral("ｵ")}},
        {QString(), 10, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clsPrintRpt::WrapText(c.text, c.width, c.hang), c.lines.join(QStringLiteral("\r\n")));
        // SplitLines has no such switch and lets the marks hang, so it is compared only with those
        // cases. An empty text gives no lines at all, while an empty paragraph between two others
        // gives an empty one.
        if (c.hang) {
            EXPECT_EQ(clsPrintRpt::SplitLines(c.text, c.width), c.lines);
        }
    }
    // A hanging mark makes the line longer than the width asked for: 76 + 2 units. Callers cannot
    // take the width as an upper bound.
    EXPECT_EQ(LenAnsi(clsPrintRpt::SplitLines(line76 + QStringLiteral("。"), 76)[0]), 78);
}

TEST_F(PrintRptTest, FitCharsAreEvenAndFollowTheFont)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    // The counts agree with a right limit of 197 mm and units half the font size wide. From x 29
    // at size 12, 168 mm hold 79 units of 6 pt, taken down to the even 78 so that whole full-width
    // characters fit. At x 196 not even one pair fits, which gives 0.
    const struct {
        double x;
        double size;
        int fit;
    } cases[] = {{29, 12, 78}, {35, 12, 76}, {29, 10, 94}, {196, 12, 0}};
    for (const auto& c : cases) {
        run.SetFont(c.size);
        EXPECT_EQ(run.GetFitChars(c.x), c.fit) << c.x << " " << c.size;
    }
}

TEST_F(PrintRptTest, PrintTextBreaksPagesAndRewrapsOnlyWhatDoesNotHang)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    // 279 + 6 passes 282: a new page, drawn at 20 mm, then 26 mm.
    run.CurY = 279;
    // The pitch and the text are variables because PrintText can change both for its caller.
    double pitch = 6;
    QString text = QStringLiteral("見出し");
    run.PrintText(29, pitch, text, 12, true, kMincho);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(textItem(doc, 1, text)->y, MmToTwipsY(20));
    EXPECT_TRUE(textItem(doc, 1, text)->font.bold);
    // Bold applies to the printed text only and does not stay on the canvas.
    EXPECT_FALSE(run.PageCanvas->font().bold);
    EXPECT_DOUBLE_EQ(run.CurY, 26);
    // Pitch 0: no move, and a new page only below the lower limit.
    pitch = 0;
    run.CurY = 281;
    run.PrintText(29, pitch, text, 12, false, kMincho);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_DOUBLE_EQ(run.CurY, 281);
    run.CurY = 283;
    run.PrintText(29, pitch, text, 12, false, kMincho);
    EXPECT_EQ(doc.pageCount(), 3);
    // A heading past 197 mm is rewrapped to the fit width at its x; the text
    // and the pitch come back; ending in a closing mark it is printed whole.
    const QString wide = QString(45, QChar(u'評'));
    run.CurY = 100;
    pitch = 6;
    text = wide;
    run.PrintText(29, pitch, text, 12, false, kMincho);
    // 45 characters are 90 units and only 78 fit at x 29, so the first line takes 39 characters
    // and 6 remain.
    EXPECT_EQ(text, QString(39, QChar(u'評')) + QStringLiteral("\r\n") + QString(6, QChar(u'評')));
    EXPECT_DOUBLE_EQ(pitch, TwipsToMmY(run.MeasureText(text).height()));
    EXPECT_EQ(pitch, 9);
    // CurY moves by the new pitch of 9, not by the 6 passed in.
    EXPECT_DOUBLE_EQ(run.CurY, 109);
    // Reset because the call above left 9 in it.
    pitch = 6;
    text = wide + QStringLiteral("）");
    run.PrintText(29, pitch, text, 12, false, kMincho);
    EXPECT_EQ(text, wide + QStringLiteral("）"));
    EXPECT_EQ(pitch, 6);
}

TEST_F(PrintRptTest, PrintBunBreaksAtTheMarkerAndNarrowsBoldParagraphs)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    // The arguments after the text are the font size, the width in units, x, the pitch, bold, and
    // whether a blank line follows.
    run.CurY = 100;
    run.PrintBun(QStringLiteral("一文目。$改ページ$二文目。"), 12, 76, 29, 6, false, true);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(textItem(doc, 0, QStringLiteral("一文目。"))->y, MmToTwipsY(100));
    EXPECT_EQ(textItem(doc, 1, QStringLiteral("二文目。"))->y, MmToTwipsY(20));
    EXPECT_DOUBLE_EQ(run.CurY, 32);  // 20 + the line + the blank line
    // A marker at the very end leaves only the new page.
    run.PrintBun(QStringLiteral("終わり。$改ページ$"), 12, 76, 29, 0, false, false);
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(textsOf(doc, 2).isEmpty());
    EXPECT_DOUBLE_EQ(run.CurY, 20);
    // Bold at width 76 breaks at 74 units.
    run.PrintBun(QString(40, QChar(u'太')), 12, 76, 29, 5, true, false);
    EXPECT_EQ(textsOf(doc, 2), (QStringList{QString(37, QChar(u'太')), QString(3, QChar(u'太'))}));
    // An empty paragraph is an empty line of one pitch; an empty text nothing.
    run.CurY = 50;
    // The three paragraphs stand at 50, 55 and 60 mm, and CurY ends at 65.
    run.PrintBun(QStringLiteral("上\r\n\r\n下"), 12, 76, 29, 5, false, false);
    EXPECT_EQ(textItem(doc, 2, QStringLiteral("下"))->y, MmToTwipsY(60));
    run.PrintBun(QString(), 12, 76, 29, 5, false, true);
    // Still 65: an empty text does not even add the blank line asked for by the last argument.
    EXPECT_DOUBLE_EQ(run.CurY, 65);
}

TEST_F(PrintRptTest, PrintBunKeepsARewrappedHeightForTheRestOfTheText)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    run.CurY = 50;
    // 90 units a line at x 29 does not fit (78 do): each line is rewrapped
    // into two, and from then on the pitch is the two lines' height.
    run.PrintBun(QString(45, QChar(u'文')) + QStringLiteral("\r\n") + QStringLiteral("短い"), 12, 90, 29, 5,
                 false, false);
    EXPECT_EQ(textItem(doc, 0, QStringLiteral("短い"))->y, MmToTwipsY(59));
    // The short line moves CurY by 9 as well, from 59 to 68. With the pitch of 5 passed in it
    // would have been 64.
    EXPECT_DOUBLE_EQ(run.CurY, 68);
}

TEST_F(PrintRptTest, PunctuationFollowsTheRunsSwitchInEveryDrawnText)
{
    run.PageNoOn = false;
    run.AddRptPage(12);
    // A full-width comma stays when it stands between digits, half-width or full-width. Next to
    // other characters, or at either end of the text, it becomes the Japanese comma.
    const struct {
        const char* text;
        const char* on;
    } cases[] = {
        {"1，000", "1，000"},
        {"１２３，４５６", "１２３，４５６"},
        {"土地，建物", "土地、建物"},
        {"，から", "、から"},
        {"まで，", "まで、"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        run.TotenOn = false;
        EXPECT_EQ(run.CnvToten(text), text);
        run.TotenOn = true;
        EXPECT_EQ(run.CnvToten(text), QString::fromUtf8(c.on));
        // The text is passed unconverted: DrawTextAt applies the switch itself, so callers need
        // not call CnvToten first.
        run.DrawTextAt(30, 30, 0, 0, text);
        EXPECT_EQ(doc.page(0).items().back().text, QString::fromUtf8(c.on));
    }
}

TEST(PrintGroupBunTest, AHundredUnitParagraphAtLevelTwoIsTwoLinesAndABlankLine)
{
    TempDir dir;
    const QString folder = dir.file(QStringLiteral("data")) + QLatin1Char('/');
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
    const std::int32_t report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("競売"));
    // PrintGroupBun is asked by tree node, not by report code, so the report's root node is looked
    // up here: the row linked to the report with type 0.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0"), {vb::Variant(report)});
    const std::int32_t root = rs.value(0).toLong();
    rs.close();
    // The paragraph is stored under the report's code; 50 full-width characters make 100 units.
    db.execute(QStringLiteral("UPDATE T_HYODAI SET F_LAST_BUN = ? WHERE F_LINK_CODE = ?"),
               {vb::Variant(QString(50, QChar(u'段'))), vb::Variant(report)});
    ReportDocument doc;
    clsPrintRpt run(doc);
    // The one call that hands the run the database; PrintGroupBun takes only a node and a field
    // name.
    run.ReadHyodaiSettings(db, report);
    // Set after the settings are read, since a heading carries its own page number switch.
    run.PageNoOn = false;
    run.AddRptPage(12);
    run.CurY = 40;
    run.PrintGroupBun(root, QStringLiteral("F_LAST_BUN"), 2, 12, 0);
    const QStringList texts = textsOf(doc, 0);
    ASSERT_EQ(texts.size(), 2);
    // Level 2 prints from x 29 with 76 units a line, so the 100 units split into 76 and 24.
    EXPECT_EQ(LenAnsi(texts[0]), 76);
    EXPECT_EQ(LenAnsi(texts[1]), 24);
    EXPECT_EQ(doc.page(0).items()[0].x, MmToTwipsX(29));
    EXPECT_EQ(doc.page(0).items()[1].y, MmToTwipsY(45));
    // Two lines and the blank line at a pitch of 5 mm: 40 + 15.
    EXPECT_DOUBLE_EQ(run.CurY, 55);
    // Nothing for node 0 or an empty field name.
    run.PrintGroupBun(0, QStringLiteral("F_LAST_BUN"), 2, 12, 0);
    run.PrintGroupBun(root, QString(), 2, 12, 0);
    EXPECT_EQ(doc.page(0).items().size(), 2u);
    CloseDB(db);
}
