// Chapter 5 of the farmland and forest formats: the land table's columns and
// rules by the options, the two sequences on the "norin" fixture, the forest's
// standing-tree sections and lot summary, and the chapter's text paragraphs
// of formats 2 and 17.
#include "support/PrintFixtures.h"
#include "support/TempDir.h"
#include "ValuationPages.h"

#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintNorinTable.h"
#include "print/PrintNotiKatei.h"
#include "print/PrintSanshutuKatei.h"
#include "print/ValuationConventions.h"
#include "print/ValuationParagraphs.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NorinTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        n = print_fixtures::buildNorin(db);
    }
    clsPrintRpt& start(std::int32_t group, std::int32_t report = 0)
    {
        return startRun(report == 0 ? n.report : report, group);
    }
    void options(std::int32_t group, int senyu, int market, int kojo, int share)
    {
        setValuationOption(db, n.report, group, "占有減価", senyu);
        setValuationOption(db, n.report, group, "市場性修正率", market);
        setValuationOption(db, n.report, group, "その他の控除減価", kojo);
        setValuationOption(db, n.report, group, "共有持分割合", share);
    }
    // The whole chapter of a group as the frame prints it.
    void printChapter(std::int32_t group)
    {
        start(group);
        PrintSanshutuKatei(*run, group);
    }
    // The texts outside the tables: left edge, size and text.
    QStringList paragraphs() const
    {
        QStringList out;
        for (const QString& t : valuationTexts(*doc)) {
            const QString left = t.section(' ', 2, 2).section('-', 0, 0);
            if (left == QLatin1String("23") || left == QLatin1String("29") || left == QLatin1String("35") ||
                left == QLatin1String("39"))
                out << left + ' ' + t.section(' ', 3);
        }
        return out;
    }

    print_fixtures::Norin n;
};

}  // namespace

// The rules of a row by 占有減価 S, 市場性修正率 M, その他の控除減価 K and
// the share flag; the narrow layout comes with the share or any M but 0.
TEST_F(NorinTablesTest, RowRulesFollowTheOptions)
{
    struct Case {
        int s, m, k;
        bool share;
        const char* rules;  // thin / bold
    } cases[] = {
        {0, 0, 0, false, "44 62 71 123 134 146 / 160 192"},
        {1, 1, 0, true, "44 62 71 80 97 114 123 146 / 160 192"},
        {3, 0, 0, false, "44 62 71 97 123 146 / 160 192"},
        {0, 0, 2, false, "44 62 71 123 134 146 / 146 192"},
        {1, 0, 0, false, "44 62 71 97 123 146 / 160 192"},
        {3, 1, 1, false, "44 62 71 88 97 123 146 / 160 192"},
        // M 3 narrows without a market column: 97 to 123 stays empty.
        {2, 3, 1, false, "44 62 71 97 123 134 146 / 160 192"},
        {2, 0, 1, true, "44 62 71 97 123 134 146 / 160 192"},
        {0, 2, 0, true, "44 62 71 97 114 123 134 146 / 160 192"},
        {1, 2, 2, false, "44 62 71 80 97 123 146 / 146 192"},
    };
    for (const Case& c : cases) {
        options(n.groupN, c.s, c.m, c.k, 0);
        clsPrintRpt& r = start(n.groupN);
        r.CurY = 100;
        DrawNorinTableRow(r, 9, c.share);
        EXPECT_EQ(valuationRules(*doc, 33, 192).toStdString(), c.rules) << c.s << c.m << c.k << c.share;
        EXPECT_DOUBLE_EQ(r.CurY, 100);
    }
}

// The caption block by the options and the format: boxes and lines of the
// columns after the individual difference, the formula and the sign the
// base-price list gets.
TEST_F(NorinTablesTest, CaptionsFollowTheOptionsAndTheFormat)
{
    struct Case {
        int format, s, m, k, p;
        const char* captions;
        const char* sign;
    } cases[] = {
        {10, 1, 1, 0, 1,
         "71-80 占有|減価|修正|ウ\n80-97 地積|(㎡)||エ\n97-114 共有持分|割合||オ\n114-123 市場性|修正|カ\n"
         "123-146 競売市|場修正| |キ\n146-160 その他|の控除|減価|(敷金等)|ク\n160-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ×ｶ|×ｷ×ｸ=ｹ",
         "ケ"},
        // The occupancy amount and an amount deduction are subtracted.
        {11, 2, 0, 1, 0,
         "71-123 地積|(㎡)||ウ\n123-134 競売市|場修正|率 |エ\n134-146 占有|減価|実額|オ\n146-160 その他|の控除|減価実額|カ\n"
         "160-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ-ｵ-ｶ=ｷ",
         "キ"},
        {11, 3, 0, 2, 1,
         "71-88 地積|(㎡)||ウ\n88-97 占有|減価|修正率|エ\n97-123 共有持分|割合||オ\n123-146 競売市|場修正|率 |カ\n"
         "146-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ",
         "キ"},
        {11, 0, 0, 0, 0,
         "71-123 地積|(㎡)||ウ\n123-134 競売市|場修正|率 |エ\n134-146 占有|減価|修正率|オ\n146-160 その他|の控除|減価率|カ\n"
         "160-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ",
         "キ"},
        {10, 1, 2, 2, 0,
         "71-80 占有|減価|修正|ウ\n80-97 地積|(㎡)||エ\n97-123 市場性|修正|オ\n123-146 競売市|場修正| |カ\n"
         "146-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ",
         "キ"},
        {10, 3, 3, 1, 0,
         "71-88 地積|(㎡)||ウ\n88-97 占有|減価|修正|エ\n123-146 競売市|場修正| |オ\n146-160 その他|の控除|減価|(敷金等)|カ\n"
         "160-192 評価額|(円)||ｱ×ｲ×ｳ×ｴ×ｵ-ｶ=ｷ",
         "キ"},
    };
    for (const Case& c : cases) {
        setFormat(n.groupN, c.format);
        options(n.groupN, c.s, c.m, c.k, c.p);
        clsPrintRpt& r = start(n.groupN);
        r.KisoSignList = QStringLiteral("1①");
        PrintNorinTableHead(r, HasShareColumn(r));
        const QStringList t = valuationTexts(*doc);
        ASSERT_GE(t.size(), 4);
        // The first three columns are those of every layout.
        EXPECT_EQ(t.mid(0, 3).join('\n').toStdString(),
                  "0 22 33-44 10 物件|番号\n0 22 44-62 10 標準画地|価格|(円／㎡)|ア\n0 22 62-71 10 個別|格差||イ");
        QStringList rest;
        for (const QString& line : t.mid(3))
            rest << line.section(' ', 2, 2) + ' ' + line.section(' ', 4);
        EXPECT_EQ(rest.join('\n').toStdString(), c.captions) << c.format << c.s << c.m << c.k << c.p;
        EXPECT_EQ(r.KisoSignList.toStdString(), std::string("1①") + c.sign);
        EXPECT_DOUBLE_EQ(r.CurY, 20 + 23);
        // The result column's bold top.
        const QStringList lines = valuationLines(*doc, 0);
        EXPECT_TRUE(lines.contains(QStringLiteral("%1,20-192,20 3").arg(c.k == 2 ? 146 : 160)));
    }
}

// Farmland group Ｎ through the dispatch: the lot headings without circled
// numbers (the base-price list still numbered), the reason, the table with
// its share, its dash for a zero occupancy rate and a zero deduction, the
// correction text; lot "2" without its lot row prints no texts; the closing
// text at x 29.
TEST_F(NorinTablesTest, FarmlandChapter)
{
    printChapter(n.groupN);
    QStringList onChapter;
    for (const QString& t : valuationTexts(*doc))
        if (t.startsWith(QStringLiteral("1 ")) && !t.section(' ', 4).contains('|'))
            onChapter << t.section(' ', 1);
    EXPECT_EQ(onChapter.join('\n').toStdString(), R"(20 23-69.6 12 第５　評価額算出の過程
26 35-79.4 12 建付地価格（物件1,2）
32 35-107 12 近隣の農地との比較により査定した。
66 34-43 10 1
67 0-61 10 5,000
67 0-70 10 0.95
67 0-79 10 0.80
67 0-96 10 1,200.00
66 97-114 10 1
70 97-114 10 3
67 0-122 10 0.90
67 0-145 10 0.70
67 0-159 10 0.90
67 0-190 10 861,840
75 34-43 10 2
76 0-61 10 5,000
76 0-70 10 1.00
76 0-79 10 ─　
76 0-96 10 800.00
76 0-122 10 1.00
76 0-145 10 0.70
76 0-159 10 －　
76 0-190 10 2,800,000
89 35-73.8 10 個別格差は日照による。
105 35-75.2 12 建付地価格（物件3）
135 34-43 10 3
136 0-61 10 4,000
136 0-70 10 1.00
136 0-79 10 0.90
136 0-96 10 500.00
136 0-122 10 1.00
136 0-145 10 0.70
136 0-159 10 0.95
136 0-190 10 1,197,000
155 29-75.6 12 その他特記事項はない。)");
    EXPECT_EQ(run->KisoSignList.toStdString(), "1①ケ,1②ケ");
    EXPECT_EQ(run->HeadingNo, 3);
    // The caption rows as the page holds them (twips), the sole share's
    // diagonal, the bar of 1/3 and the bold frame of the result column.
    QStringList captions;
    for (const QString& line : doc->dump().split('\n'))
        if (line.startsWith(QStringLiteral("1 text")) && line.contains(QStringLiteral("\\n")) &&
            line.section(' ', 3, 3) == QLatin1String("2494"))
            captions << line;
    EXPECT_EQ(captions.join('\n').toStdString(),
              R"(1 text 1871 2494 624 497.8438 ＭＳ 明朝 10 0 2 0 物件\n番号
1 text 2494 2494 1020 938.6875 ＭＳ 明朝 10 0 2 0 標準画地\n価格\n(円／㎡)\nア
1 text 3515 2494 510 938.6875 ＭＳ 明朝 10 0 2 0 個別\n格差\n\nイ
1 text 4025 2494 510 938.6875 ＭＳ 明朝 10 0 2 0 占有\n減価\n修正\nウ
1 text 4535 2494 964 938.6875 ＭＳ 明朝 10 0 2 0 地積\n(㎡)\n\nエ
1 text 5499 2494 964 938.6875 ＭＳ 明朝 10 0 2 0 共有持分\n割合\n\nオ
1 text 6463 2494 510 585.9844 ＭＳ 明朝 8 0 2 0 市場性\n修正\nカ
1 text 6973 2494 1304 938.6875 ＭＳ 明朝 10 0 2 0 競売市\n場修正\n \nキ
1 text 8277 2494 794 1048.797 ＭＳ 明朝 9 0 2 0 その他\nの控除\n減価\n(敷金等)\nク
1 text 9071 2494 1814 1159.109 ＭＳ 明朝 10 0 2 0 評価額\n(円)\n\nｱ×ｲ×ｳ×ｴ×ｵ×ｶ\n×ｷ×ｸ=ｹ)");
    EXPECT_EQ(valuationLines(*doc, 1).mid(0, 9).join('\n').toStdString(), R"(160,42-160,65 3
192,42-192,65 3
160,42-192,42 3
160,65-160,74 3
192,65-192,74 3
98,69.7-113,69.7 1
160,74-160,83 3
192,74-192,83 3
97,83-114,74 1)");
}

// The forest group Ｓ by the switch that leaves out standing trees of no
// value: lot "1" (trees of value) always prints its three sections, lot "2"
// (trees summing to 0) and lot "3" (no trees) only with the switch off; the
// group's tree text at x 29 once a lot printed them.
TEST_F(NorinTablesTest, ForestChapterByTheSkipSwitch)
{
    const std::string lot1 =
        "29 12 イ　土地の評価\n29 12 林地の取引事例との比較により査定した。\n35 10 地積は実測による。\n"
        "29 12 ロ　立木の評価\n35 10 立木は杉の人工林である。\n29 12 ハ　土地及び立木\n"
        "35 10            イ　土地　　   ロ　立木　　       評価額　\n"
        "35 10         126,000,000　＋ 45,678,900　＝  171,678,900円\n";
    struct Case {
        int skip;
        std::string rest;
    } cases[] = {
        {1, "29 12 イ　土地の評価\n29 12 同上。\n29 12 イ　土地の評価\n29 12 同上。\n"
            "29 10 立木の内訳は別表のとおり。\n29 12 その他特記事項はない。"},
        {0, "29 12 イ　土地の評価\n29 12 同上。\n29 12 ロ　立木の評価\n35 10 幼齢林のため価格は認めない。\n"
            "29 12 ハ　土地及び立木\n"
            "35 10           イ　土地　　  ロ　立木　　      評価額　\n"
            "35 10         21,000,000　＋         0　＝  21,000,000円\n"
            "29 12 イ　土地の評価\n29 12 同上。\n29 12 ロ　立木の評価\n29 12 ハ　土地及び立木\n"
            "35 10           イ　土地　　  ロ　立木　　      評価額　\n"
            "35 10          7,000,000　＋         0　＝   7,000,000円\n"
            "29 10 立木の内訳は別表のとおり。\n29 12 その他特記事項はない。"},
    };
    for (const Case& c : cases) {
        setValuationHeading(db, n.report, "F_RYUBOKU_UTIWAKE_PRN_CHK", vb::Variant(std::int16_t(c.skip)));
        printChapter(n.groupS);
        EXPECT_EQ(paragraphs().join('\n').toStdString(), "23 12 第５　評価額算出の過程\n" + lot1 + c.rest) << c.skip;
        // Forest lots have no numbered heading: only the tables' sign.
        EXPECT_EQ(run->KisoSignList.toStdString(), "キ");
    }
}

// The summary's fields are as wide as the widest text, at least 14 bytes:
// a nine-digit amount is never cut, and the lines stay aligned.
TEST_F(NorinTablesTest, SummaryFieldsNeverCutAnAmount)
{
    struct Case {
        double land, trees, value;
        const char* captions;
        const char* amounts;
    } cases[] = {
        {1000, 0, 1000, "          イ　土地　　  ロ　立木　　      評価額　", "             1,000　＋         0　＝       1,000円"},
        {99999999, 1, 100000000, "          イ　土地　　  ロ　立木　　      評価額　", "        99,999,999　＋         1　＝ 100,000,000円"},
        {126000000, 45678900, 171678900, "           イ　土地　　   ロ　立木　　       評価額　", "        126,000,000　＋ 45,678,900　＝  171,678,900円"},
        {-5000000000.0, 0, 12345678901.0, "              イ　土地　　      ロ　立木　　          評価額　",
         "        -5,000,000,000　＋             0　＝  12,345,678,901円"},
    };
    for (const Case& c : cases) {
        const QStringList lines = KakutiHyokagakuLines(c.land, c.trees, c.value).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].toStdString(), c.captions);
        EXPECT_EQ(lines[1].toStdString(), c.amounts);
        EXPECT_EQ(LenAnsi(lines[0]), LenAnsi(lines[1]));
    }
}

// A group of format 2 with a unit: the building heading numbered by the
// counter in full-width digits, the list in plain digits; a group without
// buildings and units prints nothing and keeps its counter.
TEST_F(NorinTablesTest, BuildingPriceHeadingCountsInFullWidthDigits)
{
    ReportBuilder b(db, QStringLiteral("一体"));
    const std::int32_t condo = b.group(QStringLiteral("Ｃ"), 2);
    b.node(5, QStringLiteral("101"), condo);
    b.row<ClsTGroup>(condo, {{ClsTGroup::col("F_TATE_RIYU_BUN"), vb::Variant(QStringLiteral("建物の再調達原価による。"))}});
    struct Case {
        int counter, title;
        const char* heading;
        const char* list;
    } cases[] = {
        {1, 1, "35 12 １　建物価格", "1①ア,1"},
        {10, 1, "35 12 １０　建物価格", "1①ア,10"},
        {2, 0, "35 12 ２　建物の価格", "1①ア,2"},
    };
    for (const Case& c : cases) {
        setValuationHeading(db, b.report, "F_KISO_BKN_TITLE", vb::Variant(std::int16_t(c.title)));
        clsPrintRpt& r = start(condo, b.report);
        r.HeadingNo = c.counter;
        r.KisoSignList = QStringLiteral("1①ア");
        PrintTateKakakuRiyu(r, condo);
        EXPECT_EQ(paragraphs().join('\n').toStdString(), std::string(c.heading) + "\n39 12 建物の再調達原価による。");
        EXPECT_EQ(r.KisoSignList.toStdString(), c.list);
        EXPECT_EQ(r.HeadingNo, c.counter + 1);
    }
    // The heading is bold.
    bool bold = false;
    for (const ReportItem& item : doc->page(0).items())
        if (item.kind == ReportItem::Kind::Text && item.text.contains(QStringLiteral("建物の価格")))
            bold = item.font.bold;
    EXPECT_TRUE(bold);
    clsPrintRpt& r = start(n.groupN);
    r.HeadingNo = 4;
    PrintTateKakakuRiyu(r, n.groupN);
    EXPECT_EQ(r.HeadingNo, 4);
    EXPECT_TRUE(r.KisoSignList.isEmpty());
    EXPECT_DOUBLE_EQ(r.CurY, 20);
}

// The site-use-right price: its heading by the format's word, the group's
// text, then the section with the counter from 1.
TEST_F(NorinTablesTest, SiteUseRightPriceHeadingByFormat)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_SIKITI_KAKAKU_BUN = ? WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(QStringLiteral("土地利用権等の価格は次による。")), vb::Variant(n.groupN)});
    struct Case {
        int format;
        const char* heading;
    } cases[] = {{17, "（２）土地利用権等価格"}, {12, "（２）土地利用権等価格"}, {2, "（２）敷地利用権価格"}};
    for (const Case& c : cases) {
        setFormat(n.groupN, c.format);
        clsPrintRpt& r = start(n.groupN);
        r.HeadingNo = 5;
        PrintRiyokenKakaku(r, n.groupN);
        const QStringList shown = paragraphs();
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[0].toStdString(), std::string("29 12 ") + c.heading);
        EXPECT_EQ(shown[1].toStdString(), "35 12 土地利用権等の価格は次による。");
        EXPECT_EQ(r.HeadingNo, 1);
        // The site-use-right table follows below the text's empty line.
        const QStringList t = valuationTexts(*doc);
        ASSERT_GE(t.size(), 3);
        EXPECT_EQ(t[2].section(' ', 0, 2).toStdString(), "0 40 33-44") << t.join('\n').toStdString();
    }
    // Format 2's lot reason: the lot's text at x 35, no heading; none without the row.
    clsPrintRpt& r = start(n.groupN);
    PrintKakutiRiyuBun(r, n.groupN, QStringLiteral("1"));
    PrintKakutiRiyuBun(r, n.groupN, QStringLiteral("2"));
    EXPECT_EQ(paragraphs().join('\n').toStdString(), "35 12 近隣の農地との比較により査定した。");
    EXPECT_DOUBLE_EQ(r.CurY, 20 + 5 + 5);
}

// Bad input: a forest group without land prints its heading and closing
// texts (the tree text at x 23 on a 9 mm pitch); a lot without its lot row
// keeps its land heading and shows a value of 0; a lot whose trees are not
// evaluated prints no tree text and 0 for the trees.
TEST_F(NorinTablesTest, BadInput)
{
    printChapter(n.groupE);
    EXPECT_EQ(paragraphs().join('\n').toStdString(),
              "23 12 第５　評価額算出の過程\n23 10 立木の内訳は別表のとおり。\n29 12 その他特記事項はない。");
    QStringList tops;
    for (const QString& t : valuationTexts(*doc))
        tops << t.section(' ', 0, 1);
    EXPECT_EQ(tops.join(' ').toStdString(), "1 20 1 26 1 44");

    db.execute(QStringLiteral("DELETE FROM T_KAKUTI WHERE F_BUKKEN_CODE = ? AND F_KAKUTI_NO = '3'"),
               {vb::Variant(n.groupS)});
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(n.trees1)});
    clsPrintRpt& r = start(n.groupS);
    PrintTotiHyoka(r, n.groupS, QStringLiteral("3"));
    EXPECT_EQ(paragraphs().join('\n').toStdString(), "29 12 イ　土地の評価");
    const double before = r.CurY;
    PrintRyubokuBun(r, n.groupS, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(r.CurY, before);
    PrintKakutiHyokagaku(r, n.groupS, QStringLiteral("3"));
    PrintKakutiHyokagaku(r, n.groupS, QStringLiteral("1"));
    const QStringList sums = valuationTexts(*doc, false).filter(QStringLiteral("円"));
    ASSERT_EQ(sums.size(), 2);
    EXPECT_EQ(sums[0].toStdString(), "         7,000,000　＋         0　＝           0円");
    EXPECT_EQ(sums[1].toStdString(), "        126,000,000　＋          0　＝  171,678,900円");
}

// A table over a short page: the result column closed at the foot, the
// caption block again on each page with its signs from ア, one list entry.
TEST_F(NorinTablesTest, TableOverAPageBreak)
{
    setValuationHeading(db, n.report, "F_PAGE_OFFSETY", vb::Variant(-225.0));  // a lower limit of 57 mm
    clsPrintRpt& r = start(n.groupN);
    PrintNorinTable(r, n.groupN, QStringLiteral("1"));
    // One row a page; the correction text goes to a third.
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 0; p < 2; ++p) {
        QStringList onPage;
        for (const QString& t : valuationTexts(*doc))
            if (t.startsWith(QString::number(p) + ' '))
                onPage << t.section(' ', 1, 2) + ' ' + t.section(' ', 4).section('|', 0, 0);
        ASSERT_GE(onPage.size(), 2) << p;
        EXPECT_EQ(onPage[0].toStdString(), "22 33-44 物件") << p;
        EXPECT_TRUE(valuationTexts(*doc, false).contains(QStringLiteral("標準画地|価格|(円／㎡)|ア")));
    }
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("160,52-192,52 3")))
        << valuationLines(*doc, 0).join('\n').toStdString();
    EXPECT_EQ(r.KisoSignList.toStdString(), "ケ");
}

// Figures by their cells: the difference in 8.5 pt when its item has more
// than two digits; an amount wider than its cell drawn smaller, one that fits
// in 10 pt.
TEST_F(NorinTablesTest, FigureSizes)
{
    clsOption o;
    ReadOptionList(o, db, n.report, n.groupM);
    o.Keta(clsOption::Ref("個別格差"), 3);
    WriteOptionList(o, db, n.report, n.groupM, true);
    clsPrintRpt& r = start(n.groupM);
    PrintNorinTable(r, n.groupM, QStringLiteral("1"));
    QStringList cells;
    for (const QString& t : valuationTexts(*doc))
        if (t.section(' ', 2, 2).startsWith(QStringLiteral("0-")))
            cells << t.section(' ', 2);
    EXPECT_EQ(cells.join('\n').toStdString(),
              "0-61 10 3,000\n0-70 8.5 1.000\n0-122 10 1,000.00\n0-133 10 0.70\n0-145 8 200,000\n0-159 10 100,000\n"
              "0-190 10 1,800,000");
}

// A standing tree's text in the correction size, 90 units a line at 10 pt
// and 86 at 10.5; then 12 pt and 6 mm more.
TEST_F(NorinTablesTest, TreeTextsWrapByTheCorrectionSize)
{
    db.execute(QStringLiteral("UPDATE T_RYUBOKU SET F_RYUBOKU_BUN = ? WHERE F_BUKKEN_CODE = ? AND F_ROW = 0"),
               {vb::Variant(QString(45, QChar(0x3042))), vb::Variant(n.trees1)});
    struct Case {
        int setting;
        const char* lines;  // size and bytes of each line
    } cases[] = {{0, "10:90"}, {1, "10.5:86 10.5:4"}};
    for (const Case& c : cases) {
        setValuationHeading(db, n.report, "F_HOSEI_BUN_FONT_SIZE", vb::Variant(std::int16_t(c.setting)));
        clsPrintRpt& r = start(n.groupS);
        PrintRyubokuBun(r, n.groupS, QStringLiteral("1"));
        QStringList lines;
        for (const QString& t : valuationTexts(*doc))
            lines << t.section(' ', 3, 3) + ':' + QString::number(LenAnsi(t.section(' ', 4)));
        EXPECT_EQ(lines.join(' ').toStdString(), c.lines);
        EXPECT_DOUBLE_EQ(r.CurY, 20 + 5 * lines.size() + 5 + 6);
        EXPECT_DOUBLE_EQ(r.FontSize, 12);
    }
}
