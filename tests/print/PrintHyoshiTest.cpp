/*
 * Fills a heading record in memory, prints the title page from it and checks the texts with their
 * place in millimetres and type size. Most tests call set() and then print(), which applies the
 * record to the run, prints and returns the lines built by cover(); item() then gives the font,
 * width and alignment of one text. SetUp blanks the era names of the cleared record, because an
 * era name alone can be enough to print a date line.
 */
#include "common/TextHelpers.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintHyoshi.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <gtest/gtest.h>

namespace {

const QString kCoverMincho = QStringLiteral("ＭＳ 明朝");

// "text@x,y size" of each text of the title page, in millimetres (rounded).
QStringList cover(const ReportDocument& doc)
{
    QStringList out;
    for (const ReportItem& item : doc.page(0).items()) {
        if (item.kind != ReportItem::Kind::Text || item.text.startsWith(QLatin1Char('-')))
            continue;
        // Positions are in twips, 1440 to the inch, so 1304 becomes 23. Rounding to whole
        // millimetres hides smaller shifts.
        out << QStringLiteral("%1@%2,%3 %4")
                   .arg(item.text)
                   .arg(qRound(item.x * 25.4 / 1440))
                   .arg(qRound(item.y * 25.4 / 1440))
                   .arg(item.font.size);
    }
    return out;
}

class PrintHyoshiTest : public ::testing::Test {
protected:
    // A cleared heading carries today's era name in every era column; most
    // cases start without them.
    void SetUp() override
    {
        run.Hyodai.Clear();
        // An era name left in one of these columns could print a line of blanks and push the lines
        // after it down by 6 mm.
        for (const char* era : {"F_JIKEN_NENGO", "F_JIKEN_NENGO2", "F_JIKEN_NENGO3", "F_JIKEN_NENGO4", "F_JIKEN_NENGO5",
                                "F_JUMEI_NENGO", "F_GENCHO_NENGO", "F_GENCHO_NENGO2", "F_GENCHO_NENGO3",
                                "F_HYOKA_NENGO", "F_TEISHUTU_NENGO"})
            run.Hyodai.COLDATA(QString::fromLatin1(era), QString());
    }
    void set(int col, const vb::Variant& v) { run.Hyodai.COLDATA(col, v); }
    QStringList print()
    {
        run.ApplyHyodai(run.Hyodai);
        PrintHyoshi(run);
        return cover(doc);
    }
    const ReportItem* item(const QString& text)
    {
        // Returns the first exact match or null, so callers assert the pointer before they read
        // from it.
        for (const ReportItem& i : doc.page(0).items())
            if (i.kind == ReportItem::Kind::Text && i.text == text)
                return &i;
        return nullptr;
    }

    // Declared before run, which is constructed with it and destroyed before it.
    ReportDocument doc;
    clsPrintRpt run{doc};
};

using HY = ClsTHyodai;

}  // namespace

// A cleared heading: the default title, the fixed words, the empty free line
// taking its 6 mm, and the run left at 12 pt, 226 mm.
TEST_F(PrintHyoshiTest, AnEmptyHeadingPrintsTheDefaultTitleAndTheFixedWords)
{
    const QStringList texts = print();
    EXPECT_EQ(texts.join('\n'), QStringLiteral("評　　価　　書@0,131 26\n評価人@119,220 12"));
    const ReportItem* title = item(QStringLiteral("評　　価　　書"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->alignment, 2);
    EXPECT_NEAR(title->w * 25.4 / 1440, 210, 0.1);
    EXPECT_EQ(run.CurY, 226);
    EXPECT_EQ(run.FontSize, 12);
}

// Without a heading row the cleared record prints: the era names it starts
// with make the first case, the first survey and the appraisal lines of blanks.
TEST_F(PrintHyoshiTest, AClearedHeadingPrintsItsEraNames)
{
    run.Hyodai.Clear();
    // Read from the record and not written as a constant, because it is today's era and changes
    // with the date.
    const QString era = run.HyodaiText(HY::col("F_JIKEN_NENGO"));
    ASSERT_FALSE(era.isEmpty());
    const QStringList texts = print();
    // Blanks keep the width of the missing parts: 2 for year, month and day, 6 for the sign before
    // 第 and 8 for the number.
    EXPECT_EQ(texts.mid(0, 3).join('\n'), QStringLiteral("%1  年      第        号@130,23 12\n"
                                                        "%1  年  月  日　現地調査@130,29 12\n"
                                                        "%1  年  月  日　評　　価@130,35 12")
                                              .arg(era));
}

TEST_F(PrintHyoshiTest, ReferenceCaseAndDateLines)
{
    set(HY::col("F_SEIRI_NO"), QStringLiteral("45"));
    set(HY::col("F_JIKEN_NENGO"), QStringLiteral("令和"));
    set(HY::col("F_JIKEN_NEN"), std::int32_t(5));
    set(HY::col("F_JIKEN_KIGO"), QStringLiteral("ケ"));
    set(HY::col("F_JIKEN_NO"), QStringLiteral("123"));
    set(HY::col("F_HAKKO_NO"), QStringLiteral("(1)"));
    set(HY::col("F_JIKEN_NO_TXT"), QStringLiteral("配当要求"));
    set(HY::col("F_JIKEN_NENGO3"), QStringLiteral("平成"));
    set(HY::col("F_JIKEN_NEN3"), std::int32_t(1));
    set(HY::col("F_JIKEN_KIGO3"), QStringLiteral("ヌ申立外"));  // 8 bytes: whole
    set(HY::col("F_JIKEN_NO3"), QStringLiteral("123456789"));   // 9 bytes: whole
    set(HY::col("F_JIKEN_SONOTA_KISAI_TXT2"), QStringLiteral("外１件"));
    set(HY::col("F_JUMEI_NENGO"), QStringLiteral("令和"));
    set(HY::col("F_GENCHO_NENGO2"), QStringLiteral("令和"));
    set(HY::col("F_GENCHO_NEN2"), std::int16_t(6));
    set(HY::col("F_GENCHO_TUKI2"), std::int16_t(11));
    set(HY::col("F_GENCHO_HI2"), std::int16_t(3));
    set(HY::col("F_TEISHUTU_NENGO"), QStringLiteral("令和"));
    set(HY::col("F_TEISHUTU_NEN"), std::int16_t(1));
    set(HY::col("F_TEISHUTU_TUKI"), std::int16_t(5));
    set(HY::col("F_TEISHUTU_HI"), std::int16_t(1));
    set(HY::col("F_SONOTA_KISAI_TXT"), QStringLiteral("その他"));
    const QStringList texts = print().mid(0, 9);
    // Short parts are right-aligned: year 5 gets one space, ケ four to fill 6 bytes, 123 five to
    // fill 8. Longer parts are not cut, and year 1 prints as 元. The nine lines follow at 6 mm
    // steps, from 23 to 71 mm.
    EXPECT_EQ(texts.join('\n'), (QStringList{
                         "      第      45号@147,23 12",
                         "令和 5年    ケ第     123号(1)@130,29 12",
                         "配当要求@130,35 12",
                         // Cases 2, 4 and 5 are empty and take no space.
                         "平成元年ヌ申立外第123456789号@130,41 12",
                         "外１件@130,47 12",
                         // An era name alone keeps blanks for the parts.
                         "令和  年  月  日　受　　命@130,53 12",
                         "令和 6年11月 3日　現地調査@130,59 12",
                         "令和元年 5月 1日　提　　出@130,65 12",
                         "その他@130,71 12",
                     }).join('\n'));
}

TEST_F(PrintHyoshiTest, TheFreeLineAfterAnEmptyFirstCaseStillPrints)
{
    set(HY::col("F_JIKEN_NO_TXT"), QStringLiteral("配当要求"));
    // An empty first case takes no space, so the free line stands at 23 mm, where the case would
    // have been.
    EXPECT_EQ(print().first(), QStringLiteral("配当要求@130,23 12"));
}

TEST_F(PrintHyoshiTest, TitlesByKind)
{
    struct Case {
        int type;
        // A filled elseTitle becomes the title of kind 8; kind 8 without one, and kind 9 even with
        // one, print the default title.
        QString elseTitle, title;
    } cases[] = {
        {0, "", "評　　価　　書"},        {1, "", "評　価　書（再）"},   {2, "", "評　価　書（再々）"},
        {3, "", "補　　充　　書"},        {4, "", "補　充　評　価　書"}, {5, "", "再　評　価　書"},
        {6, "", "再　々　評　価　書"},    {7, "", "補　　正　　書"},     {8, "意　見　書", "意　見　書"},
        {8, "", "評　　価　　書"},        {9, "意　見　書", "評　　価　　書"},
    };
    // The record is cleared without blanking the era names, so other lines may print too. The test
    // therefore searches for the title, which stays at 131 mm.
    for (const Case& c : cases) {
        ReportDocument d;
        clsPrintRpt r(d);
        r.Hyodai.Clear();
        r.Hyodai.COLDATA(HY::col("F_HYOKA_TYPE"), std::int16_t(c.type));
        r.Hyodai.COLDATA(HY::col("F_ELSE_TITLE"), c.elseTitle);
        PrintHyoshi(r);
        EXPECT_TRUE(cover(d).contains(c.title + QStringLiteral("@0,131 26"))) << c.type;
    }
}

TEST_F(PrintHyoshiTest, CourtSubtitleAndTheAppraisersFont)
{
    set(HY::col("F_SAIBAN_NAME"), QStringLiteral("東京地方裁判所"));
    set(HY::col("F_SUB_TITLE"), QStringLiteral("（補足）"));
    set(HY::col("F_SIKAKU_NAME"), QStringLiteral("不動産鑑定士"));
    set(HY::col("F_TANTO_NAME"), QStringLiteral("鑑定　太郎"));
    set(HY::col("F_TANTO_FONT_NAME"), QStringLiteral("ＭＳ ゴシック"));
    set(HY::col("F_TANTO_FONT_SIZE"), std::int16_t(0));
    set(HY::col("F_TANTO_FONT_BOLD"), std::int16_t(1));
    // Font size 0 gives the name 16 pt, while its font name and bold flag are taken as set. The
    // name stands 6 mm below the qualification.
    const QStringList texts = print();
    EXPECT_TRUE(texts.contains("東京地方裁判所@34,78 16"));
    EXPECT_TRUE(texts.contains("（補足）@0,145 18"));
    EXPECT_TRUE(texts.contains("不動産鑑定士@137,220 12"));
    EXPECT_TRUE(texts.contains("鑑定　太郎@137,226 16"));
    const ReportItem* name = item(QStringLiteral("鑑定　太郎"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->font.name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(name->font.bold);
    EXPECT_EQ(name->alignment, 0);
    EXPECT_NEAR(name->w * 25.4 / 1440, 185, 0.1);
    // The name was printed in 16 pt, yet the run has to be back at 12 pt for whatever prints next.
    EXPECT_EQ(run.FontSize, 12);
}

TEST_F(PrintHyoshiTest, AnEmptyFontNameIsTheMinchoAndASizeIsKept)
{
    set(HY::col("F_TANTO_NAME"), QStringLiteral("鑑定"));
    set(HY::col("F_TANTO_FONT_SIZE"), std::int16_t(20));
    // Font name and bold flag keep their cleared values here; only the size is set, and 20
    // replaces the 16 pt used for size 0.
    print();
    const ReportItem* name = item(QStringLiteral("鑑定"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->font.name, kCoverMincho);
    EXPECT_EQ(name->font.size, 20);
    EXPECT_FALSE(name->font.bold);
}
