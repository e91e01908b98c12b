#include "support/CondoTablesPrint.h"
#include "support/PrintFixtures.h"
#include "ValuationPages.h"

#include "print/PrintHijunhyo.h"
#include "print/PrintKihonKakaku.h"
#include "print/PrintSekisanKagen.h"
#include "print/PrintSikitikenTateKakaku.h"
#include "print/clsPrintRpt.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class CondoTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        c = print_fixtures::buildCondoTables(db);
    }
    clsPrintRpt& start(std::int32_t group) { return startRun(c.report, group); }
    void heading(const char* column, int value)
    {
        setValuationHeading(db, c.report, column, vb::Variant(std::int16_t(value)));
    }
    void option(std::int32_t group, const char* item, int setting)
    {
        setValuationOption(db, c.report, group, item, setting);
    }
    void set(const char* table, std::int32_t node, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(table), QLatin1String(column)),
                   {value, vb::Variant(node)});
    }
    void setTree(std::int32_t node, const char* column, int value)
    {
        db.execute(QStringLiteral("UPDATE T_TREE SET %1 = ? WHERE F_CODE = ?").arg(QLatin1String(column)),
                   {vb::Variant(std::int32_t(value)), vb::Variant(node)});
    }
    QStringList texts() const { return valuationTexts(*doc); }
    // The texts whose box starts at or after x mm on the page, "top box text".
    QStringList textsFrom(int page, double x) const
    {
        QStringList out;
        for (const QString& t : valuationTexts(*doc)) {
            const QStringList f = t.split(QLatin1Char(' '));
            if (f[0].toInt() == page && f[2].section(QLatin1Char('-'), 0, 0).toDouble() >= x)
                out << f[1] + QLatin1Char(' ') + f[2] + QLatin1Char(' ') + f.mid(4).join(QLatin1Char(' '));
        }
        return out;
    }

    print_fixtures::CondoTables c;
};

}  // namespace

// Group Ｐ has two comparison nodes: only P1 (the lower row) prints, its text,
// "（比準表）", the captions, "100" over or under each rate, the trial prices and
// the closing text; y ends 6 mm below it at 12 pt.
TEST_F(CondoTablesTest, ComparisonSheetOfTheFirstNode)
{
    clsPrintRpt& r = start(c.groupP);
    r.SetFont(9);
    PrintGroupHijunhyo(r, c.groupP);
    const QStringList t = texts();
    EXPECT_EQ(t.mid(3, 22).join('\n').toStdString(), R"(0 46 29-50.2 12 （比準表）
0 54 33-44 10 番号|
0 54 44-69 10 事例価格|(円／㎡)|ア
0 54 69-84 10 事情|補正|イ
0 54 84-99 10 時点|修正|ウ
0 54 99-114 10 標準化|補　正|エ
0 54 114-129 10 地域品|等比較|オ
0 54 129-144 10 建物品|等比較|カ
0 54 144-188 10 試算価格|(円／㎡)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ
0 72 0-43 10 A
0 72 0-68 10 520,000
0 70 69-84 10 100
0 75 69-84 10 100
0 70 84-99 10 101.5
0 75 84-99 10 100
0 70 99-114 10 100
0 75 99-114 10 100
0 70 114-129 10 100
0 75 114-129 10 95
0 70 129-144 10 100
0 75 129-144 10 102
0 72 0-186 10 530,000)");
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("0 20 29-189.9 12 １．"))) << t[0].toStdString();
    // A zero case price prints 0; the case of node P2 is not printed.
    EXPECT_TRUE(t.contains(QStringLiteral("0 94 0-68 10 0")));
    EXPECT_TRUE(t.filter(QStringLiteral(" Z")).isEmpty());
    EXPECT_EQ(t.last().toStdString(), "0 108 29-99.6 10 試算価格の中庸値をもって比準価格とした。");
    const QStringList l = valuationLines(*doc, 0);
    EXPECT_EQ(l.mid(0, 10).join('\n').toStdString(), R"(144,52-144,69 3
188,52-188,69 3
144,52-188,52 3
71,74-82,74 1
86,74-97,74 1
101,74-112,74 1
116,74-127,74 1
131,74-142,74 1
144,69-144,80 3
188,69-188,80 3)");
    EXPECT_EQ(l.last().toStdString(), "144,102-188,102 3");
    EXPECT_DOUBLE_EQ(r.CurY, 124);
    EXPECT_DOUBLE_EQ(r.FontSize, 12);
}

// The result caption by the report's equals switch: the mark keeps its own
// width; with 2 only the formula.
TEST_F(CondoTablesTest, ComparisonFormulaByTheEqualsSwitch)
{
    const struct {
        int togo;
        const char* caption;
    } cases[] = {{0, "試算価格|(円／㎡)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ"}, {1, "試算価格|(円／㎡)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ≒ｷ"}, {2, "試算価格|(円／㎡)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ"}};
    for (const auto& k : cases) {
        heading("F_TOGO_CHK", k.togo);
        PrintHijunTableHead(start(c.groupP));
        EXPECT_EQ(textsFrom(0, 144).join('\n').toStdString(), std::string("22 144-188 ") + k.caption) << k.togo;
    }
}

// The node printed and the base-floor word of the unit table follow the first
// evaluated comparison node; without one nothing is printed, y and the font
// stay, and the floor is 標準階. A node without its record reads as 標準階.
TEST_F(CondoTablesTest, TheFirstComparisonNodeDecides)
{
    const struct {
        const char* change;
        const char* firstCase;  // empty: no sheet
        const char* word;
    } cases[] = {
        {"", "A", "基準階の"},
        {"swap", "Z", "標準階の"},
        {"p1 not evaluated", "Z", "標準階の"},
        {"p1 without record", "A", "標準階の"},
        {"none", "", "標準階の"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        const std::string change = k.change;
        if (change == "swap") {
            setTree(c.hijunP1, "F_ROW", 900);
        } else if (change == "p1 not evaluated") {
            setTree(c.hijunP1, "F_ROW", 3);
            setTree(c.hijunP1, "F_HYOKA_CHK", 0);
        } else if (change == "p1 without record") {
            setTree(c.hijunP1, "F_HYOKA_CHK", 1);
            db.execute(QStringLiteral("DELETE FROM T_HIJUN WHERE F_BUKKEN_CODE = ?"), {vb::Variant(c.hijunP1)});
        } else if (change == "none") {
            setTree(c.hijunP1, "F_HYOKA_CHK", 0);
            setTree(c.hijunP2, "F_HYOKA_CHK", 0);
        }
        clsPrintRpt& r = start(c.groupP);
        r.SetFont(9);
        PrintGroupHijunhyo(r, c.groupP);
        if (*k.firstCase) {
            EXPECT_EQ(texts().filter(QStringLiteral(" 0-43 10 ")).value(0).section(' ', 4).toStdString(), k.firstCase);
        } else {
            EXPECT_TRUE(texts().isEmpty());
            EXPECT_DOUBLE_EQ(r.CurY, 20);
            EXPECT_DOUBLE_EQ(r.FontSize, 9);
        }
        clsPrintRpt& r2 = start(c.groupP);
        PrintKihonKakakuStd(r2, c.groupP, true, false);
        EXPECT_EQ(texts().value(0).section(' ', 4).section('|', 0, 0).toStdString(), k.word);
    }
}

// 22 cases from near the top: 19 on the first page, the closing bold line at
// its foot, the caption rows again at the top of the next, the rest of the cases
// under them.
TEST_F(CondoTablesTest, ComparisonTableOverAPageBreak)
{
    clsPrintRpt& r = start(c.groupR);
    PrintGroupHijunhyo(r, c.groupR);
    ASSERT_EQ(doc->pageCount(), 2);
    const QStringList signs = texts().filter(QStringLiteral(" 0-43 10 "));
    EXPECT_EQ(signs.filter(QRegularExpression("^0 ")).size(), 19);
    EXPECT_EQ(signs.filter(QRegularExpression("^1 ")).first().toStdString(), "1 40 0-43 10 t");
    EXPECT_EQ(valuationLines(*doc, 0).last().toStdString(), "144,278-188,278 3");
    EXPECT_EQ(valuationLines(*doc, 1).mid(0, 3).join('\n').toStdString(), "144,20-144,37 3\n188,20-188,37 3\n144,20-188,20 3");
    EXPECT_EQ(textsFrom(1, 144).first().toStdString(), "22 144-188 試算価格|(円／㎡)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ");
}

// The unit price tables by layout, share column and price column: the rules
// (thin / bold x), the captions of the columns from the rate on, the box's right side.
TEST_F(CondoTablesTest, UnitPriceTableLayouts)
{
    const struct {
        bool std;
        int share;
        bool price, basic;
        const char* rules;
        const char* captions;
    } cases[] = {
        {false, 1, true, false, "61 94 110 128 / 144 188",
         "94-110 個別格|差率||ウ; 94-110 (階層･位置|･品等程度); 110-128 共有持分|割合||エ; 128-144 市場性|修正率||オ; "
         "144-188 比準価格||(円)|ｱ×ｲ×ｳ×ｴ×ｵ＝ｶ"},
        {false, 0, true, true, "61 94 110 / 128 188",
         "94-110 個別格|差率||ウ; 94-110 (階層･位置|･品等程度); 110-128 市場性|修正率||エ; 128-188 基本価格||(円)|ｱ×ｲ×ｳ×ｴ＝ｵ"},
        // The one-piece comparison format: the table ends after the market column.
        {false, 1, false, false, "61 94 110 128 144 / ",
         "94-110 個別格|差率||ウ; 94-110 (階層･位置|･品等程度); 110-128 共有持分|割合||エ; 128-144 市場性|修正率||オ"},
        {false, 0, false, false, "61 94 110 128 / ",
         "94-110 個別格|差率||ウ; 94-110 (階層･位置|･品等程度); 110-128 市場性|修正率||エ"},
        {true, 1, true, false, "61 77 110 128 / 128 188",
         "110-128 共有持分|割合||エ; 128-188 比準価格||(円)|ｱ×ｲ×ｳ×ｴ＝ｵ"},
        // Without the price column the standard layout too ends at 128 (its box side).
        {true, 1, false, false, "61 77 110 128 / ", "110-128 共有持分|割合||エ"},
        // The standard layout captions its price 比準価格 whatever the flag.
        {true, 0, true, true, "61 94 / 128 188", "94-128 専有面積|(㎡)||ウ; 128-188 比準価格||(円)|ｱ×ｲ×ｳ＝ｴ"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.std) + " " + std::to_string(k.share) + " " + std::to_string(k.price));
        option(c.groupR, "共有持分割合", k.share);
        clsPrintRpt& r = start(c.groupR);
        (k.std ? PrintKihonTableHeadStd : PrintKihonTableHead)(r, 0, k.price, k.basic);
        EXPECT_DOUBLE_EQ(r.CurY, 44);
        QStringList captions;
        for (const QString& t : textsFrom(0, k.std ? 94 : 94))
            captions << t.section(' ', 1);
        EXPECT_EQ(captions.join("; ").toStdString(), k.captions);
        EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), k.rules);
    }
}

// The unit tables draw their caption rows again at the top of a new page
// before a row that does not fit.
TEST_F(CondoTablesTest, UnitTablesRepeatTheirCaptionsOnANewPage)
{
    const struct {
        const char* name;
        void (*print)(clsPrintRpt&, std::int32_t);
        double caption, row;
        const char* firstCaption;
    } cases[] = {
        {"older unit", [](clsPrintRpt& r, std::int32_t g) { PrintKihonKakaku(r, g, true, false); }, 24, 10,
         "22 33-61 標準階の|比準価格|(円／㎡)|ア"},
        {"standard unit", [](clsPrintRpt& r, std::int32_t g) { PrintKihonKakakuStd(r, g, true, false); }, 24, 10,
         "22 33-61 標準階の|比準価格|(円／㎡)|ア"},
        {"site-right building", PrintSikitikenTateKakaku, 20, 9, "22 33-44 物件|番号"},
        {"standard site-right building", PrintSikitikenTateKakakuStd, 20, 9, "22 33-44 物件|番号"},
    };
    for (const auto& k : cases) {
        clsPrintRpt& r = start(c.groupR);
        r.BottomY = 20 + k.caption + k.row + 5;
        k.print(r, c.groupR);
        ASSERT_EQ(doc->pageCount(), 2) << k.name;
        const QStringList second = textsFrom(1, 0);
        EXPECT_EQ(second.value(0).toStdString(), k.firstCaption) << k.name;
        EXPECT_EQ(second.last().section(' ', 0, 0).toDouble(), 20 + k.caption + 2) << k.name;
    }
}

// The area as stored (45 or 45.00 by F_CHK_ZERO_CALC) and the share: a unit
// held whole crossed, a 10-digit share in 6 pt over its bar.
TEST_F(CondoTablesTest, UnitAreaAndShareCells)
{
    clsPrintRpt& r = start(c.groupP);
    PrintKihonKakakuStd(r, c.groupP, true, false);
    EXPECT_EQ(texts().mid(6).join('\n').toStdString(), R"(0 46 0-60 10 505,000
0 46 0-76 10 1.02
0 46 0-109 10 45
0 46 0-186 10 23,180,000
0 56 0-60 10 505,000
0 56 0-76 10 0.98
0 56 0-109 10 45.00
0 55 110-128 6 1234567890
0 59 110-128 6 9876543210
0 56 0-186 10 2,781,000)");
    EXPECT_EQ(valuationLines(*doc, 0).join('\n').toStdString(), R"(128,20-128,44 3
188,20-188,44 3
128,20-188,20 3
128,44-128,54 3
188,44-188,54 3
110,54-128,44 1
128,54-128,64 3
188,54-188,64 3
112,58.7-127,58.7 1
128,64-188,64 3)");
    EXPECT_DOUBLE_EQ(r.CurY, 70);
    EXPECT_DOUBLE_EQ(r.FontSize, 12);
    // The switch the other way round on both units.
    set("T_MAN", c.unit101, "F_CHK_ZERO_CALC", vb::Variant(std::int16_t(1)));
    set("T_MAN", c.unit102, "F_CHK_ZERO_CALC", vb::Variant(std::int16_t(0)));
    PrintKihonKakakuStd(start(c.groupP), c.groupP, true, false);
    EXPECT_EQ(texts().filter(QStringLiteral(" 0-109 ")).join('\n').toStdString(), "0 46 0-109 10 45.00\n0 56 0-109 10 45");
}

// The market column of the older site-right building table reads the
// building's market rate in formats 4 and 8, the unit's in format 2.
TEST_F(CondoTablesTest, SiteRightBuildingMarketRateByFormat)
{
    const struct {
        int format;
        const char* rates;
    } cases[] = {{2, "0.80 0.65"}, {4, "0.90 0.75"}, {8, "0.90 0.75"}};
    for (const auto& k : cases) {
        setFormat(c.groupR, k.format);
        PrintSikitikenTateKakaku(start(c.groupR), c.groupR);
        QStringList rates;
        for (const QString& t : texts().filter(QStringLiteral(" 0-155 10 ")))
            rates << t.section(' ', 4);
        EXPECT_EQ(rates.join(' ').toStdString(), k.rates) << k.format;
    }
}

// The site-right building tables, with the share column and without it: rules,
// the rate column's captions, the price caption with its formula and the right
// edges of the first row's figures; the older layout's formula is fixed text,
// the standard one follows the equals switch. A group with one property has
// no number column.
TEST_F(CondoTablesTest, SiteRightBuildingLayouts)
{
    const struct {
        std::int32_t print_fixtures::CondoTables::*group;
        bool std;
        int share;
        int togo;
        const char* rules;
        const char* captions;
        const char* edges;
    } cases[] = {
        {&print_fixtures::CondoTables::groupR, false, 1, 0, "44 78 112 124 142 / 156 188",
         "22 112-124 個別|格差||ウ; 22 124-142 共有持分|割合||エ; 22 142-156 市場性|修正率||オ; "
         "22 156-188 敷地権付建物価格|(円)||(ｱ＋ｲ)×ｳ×ｴ×ｵ＝ｶ",
         "77 111 123 155 186"},
        {&print_fixtures::CondoTables::groupR, false, 1, 2, "44 78 112 124 142 / 156 188",
         "22 112-124 個別|格差||ウ; 22 124-142 共有持分|割合||エ; 22 142-156 市場性|修正率||オ; "
         "22 156-188 敷地権付建物価格|(円)||(ｱ＋ｲ)×ｳ×ｴ×ｵ＝ｶ",
         "77 111 123 155 186"},
        // Without the share column the market correction takes its place, 124 to 142.
        {&print_fixtures::CondoTables::groupR, false, 0, 0, "44 78 112 124 / 142 188",
         "22 112-124 個別|格差||ウ; 22 124-142 市場性|修正率||エ; 22 142-188 敷地権付建物価格|(円)||(ｱ＋ｲ)×ｳ×ｴ＝ｵ",
         "77 111 123 141 186"},
        {&print_fixtures::CondoTables::groupP, true, 1, 0, "44 78 112 124 / 142 188",
         "22 112-124 個別|格差|; 30 112-124 (階層･位置|･品等程度); 35 112-124 ウ; 22 124-142 共有持分|割合||エ; "
         "22 142-188 積算価格|(円)||(ｱ＋ｲ)×ｳ×ｴ＝ｵ",
         "77 111 123 186"},
        {&print_fixtures::CondoTables::groupP, true, 1, 2, "44 78 112 124 / 142 188",
         "22 112-124 個別|格差|; 30 112-124 (階層･位置|･品等程度); 35 112-124 ウ; 22 124-142 共有持分|割合||エ; "
         "22 142-188 積算価格|(円)||(ｱ＋ｲ)×ｳ×ｴ",
         "77 111 123 186"},
        {&print_fixtures::CondoTables::groupP, true, 0, 0, "44 78 112 / 142 188",
         "22 112-142 個別格差|||ウ; 26 112-142 (階層･位置･品等程度); 22 142-188 積算価格|(円)||(ｱ＋ｲ)×ｳ＝ｴ",
         "77 111 141 186"},
        {&print_fixtures::CondoTables::groupQ, true, 0, 0, "78 112 / 142 188",
         "22 112-142 個別格差|||ウ; 26 112-142 (階層･位置･品等程度); 22 142-188 積算価格|(円)||(ｱ＋ｲ)×ｳ＝ｴ",
         "77 111 141 186"},
    };
    for (const auto& k : cases) {
        const std::int32_t group = c.*k.group;
        SCOPED_TRACE(std::to_string(k.std) + " " + std::to_string(k.share) + " " + std::to_string(k.togo) + " " +
                     std::to_string(group));
        heading("F_TOGO_CHK", k.togo);
        option(group, "共有持分割合", k.share);
        clsPrintRpt& r = start(group);
        (k.std ? PrintSikitikenTateKakakuStd : PrintSikitikenTateKakaku)(r, group);
        EXPECT_EQ(textsFrom(0, 112).filter(QRegularExpression("^(22|26|30|35) ")).join("; ").toStdString(), k.captions);
        // The first row's figures, right-aligned 1 mm inside their columns (2 mm in the price).
        QStringList edges;
        for (const QString& t : texts().filter(QRegularExpression(QStringLiteral("^0 42 0-"))))
            edges << t.section(' ', 2, 2).section('-', 1);
        EXPECT_EQ(edges.join(' ').toStdString(), k.edges);
        const bool single = group == c.groupQ;
        EXPECT_EQ(texts().first().section(' ', 2, 2).toStdString(), single ? "33-78" : "33-44");
        // y ends 9 mm under the table's closing line.
        EXPECT_DOUBLE_EQ(r.CurY, 20 + 20 + 9 * (single ? 1 : 2) + 9);
        (k.std ? PrintSikitikenTateTableHeadStd : PrintSikitikenTateTableHead)(start(group));
        EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), k.rules);
    }
}

// Format 17's cost table: a land's site-use right deducted, a unit's added,
// the vacant land's cell crossed; the total is the sum of the printed prices
// in whole yen (beyond 32 bits and unlike the stored 3,549,999,999), the
// texts before and after.
TEST_F(CondoTablesTest, SeparatedCostTableOfTheComparisonFormat)
{
    clsPrintRpt& r = start(c.groupS);
    PrintSekisanKobetu(r, c.groupS);
    EXPECT_EQ(texts().join('\n').toStdString(), R"(0 20 35-64.6 12 （３）積算価格
0 26 35-183.2 12 積算価格は基礎となる価格に土地利用権等価格を控除及び加算して査定した。
0 40 33-44 10 物件|番号
0 40 44-77 10 基礎となる|価格|(円)|ア
0 40 77-109 10 土地利用権等価格|の控除及び加算|(円)|イ
0 40 109-134 10 個　別|格差||ウ
0 40 134-174 10 積算価格|(円)||(ア±イ)×ウ＝エ
0 40 174-188 10 価格|割合
0 60 34-43 10 S1
0 61 0-71 10 1,600,000,000
0 61 0-108 10 －1,234,567
0 61 0-133 10 1.00
0 61 0-173 10 1,598,765,433
0 61 0-186 10 45.5%
0 69 34-43 10 S2
0 70 0-71 10 50,000,000
0 70 0-133 10 1.00
0 70 0-173 10 50,000,000
0 70 0-186 10 1.4%
0 78 34-43 10 S3
0 79 0-71 10 1,900,000,000
0 79 0-108 10 ＋1,234,567
0 79 0-133 10 1.00
0 79 0-173 10 1,901,234,567
0 79 0-186 10 53.1%
0 88 33-136 10 計
0 88 0-173 10 3,550,000,000
0 88 0-186 10 100%
0 101 35-87.9 10 以上により積算価格を査定した。)");
    const QStringList l = valuationLines(*doc, 0);
    EXPECT_TRUE(l.contains(QStringLiteral("77,77-109,68 1")));
    EXPECT_EQ(l.last().toStdString(), "134,95-174,95 3");
    EXPECT_DOUBLE_EQ(r.CurY, 113);
    EXPECT_DOUBLE_EQ(r.FontSize, 12);
}

// The adjustment table of formats 5 and 3: the stored total, the ratio
// column or the price column to 188; a unit's rate is F_KOBETU_RITU, a
// land's F_KOBETU_RITU2; a zero site-use right prints 0.
TEST_F(CondoTablesTest, SeparatedCostTableWithAndWithoutRatio)
{
    const struct {
        bool ratio;
        const char* rows;
        const char* rules;
    } cases[] = {
        {true,
         "43 0-108 10 －3,000,000; 43 0-133 10 1.00; 43 0-173 10 35,000,000; 43 0-186 10 58.3%; "
         "52 0-108 10 0; 52 0-133 10 0.95; 52 0-173 10 25,000,000; 52 0-186 10 41.7%; "
         "61 0-173 10 60,000,000; 61 0-186 10 100%",
         "44 77 109 / 134 174"},
        {false,
         "43 0-108 10 －3,000,000; 43 0-133 10 1.00; 43 0-186 10 35,000,000; "
         "52 0-108 10 0; 52 0-133 10 0.95; 52 0-186 10 25,000,000; 61 0-186 10 60,000,000",
         "44 77 109 / 134 188"},
    };
    for (const auto& k : cases) {
        clsPrintRpt& r = start(c.groupT);
        PrintSekisanKagen(r, c.groupT, k.ratio);
        QStringList rows;
        for (const QString& t : texts())
            if (t.section(' ', 2, 2).startsWith(QLatin1String("0-")) && !t.contains(QLatin1String("0-71 ")))
                rows << t.section(' ', 1);
        EXPECT_EQ(rows.join("; ").toStdString(), k.rows) << k.ratio;
        EXPECT_EQ(valuationLines(*doc, 0).last().toStdString(), k.ratio ? "134,68-174,68 3" : "134,68-188,68 3");
        EXPECT_TRUE(texts().contains(k.ratio ? QStringLiteral("0 22 134-174 10 加減算後|積算価格|(円)|(ア±イ)×ウ＝エ")
                                             : QStringLiteral("0 22 134-188 10 加減算後|積算価格|(円)|(ア±イ)×ウ＝エ")));
        EXPECT_DOUBLE_EQ(r.CurY, 74);
        EXPECT_DOUBLE_EQ(r.FontSize, 12);
        PrintSekisanKagenHead(start(c.groupT), k.ratio);
        EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), k.rules) << k.ratio;
    }
}

// A total row that does not fit goes to a new page under the caption rows
// drawn again.
TEST_F(CondoTablesTest, SeparatedCostTotalAloneOnTheNextPage)
{
    clsPrintRpt& r = start(c.groupT);
    r.BottomY = 20 + 21 + 9 + 9 + 5;
    PrintSekisanKagen(r, c.groupT, false);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(textsFrom(1, 0).join('\n').toStdString(), R"(22 33-44 物件|番号
22 44-77 加減算前|積算価格|(円)|ア
22 77-109 敷地利用権等|価格の加減算|(円)|イ
22 109-134 個　別|格差率||ウ
22 134-188 加減算後|積算価格|(円)|(ア±イ)×ウ＝エ
43 33-136 計
43 0-186 60,000,000)");
}

TEST_F(CondoTablesTest, LandPriceTable)
{
    clsPrintRpt& r = start(c.groupU);
    PrintTotiKakakuSa(r, c.groupU);
    EXPECT_EQ(texts().join('\n').toStdString(), R"(0 22 33-74 10 マンション一括価格|(円)|ア
0 22 74-115 10 建物価格|(円)|イ
0 22 115-156 10 土地価格|(円)|ア－イ＝ウ
0 39 0-72 10 48,000,000
0 39 0-113 10 20,000,000
0 39 0-154 10 28,000,000)");
    EXPECT_EQ(valuationLines(*doc, 0).last().toStdString(), "115,46-156,46 3");
    EXPECT_DOUBLE_EQ(r.CurY, 52);
    PrintTotiKakakuSaHead(start(c.groupU));
    EXPECT_EQ(valuationRules(*doc, 33, 156).toStdString(), "74 / 115 156");
}

// Without an evaluated unit neither unit table prints and y stays; a unit
// whose record is missing prints its figures as 0.
TEST_F(CondoTablesTest, UnitTablesWithoutUnitsOrRecords)
{
    db.execute(QStringLiteral("DELETE FROM T_MAN WHERE F_BUKKEN_CODE = ?"), {vb::Variant(c.unit201)});
    clsPrintRpt& r = start(c.groupQ);
    PrintKihonKakakuStd(r, c.groupQ, true, false);
    PrintSikitikenTateKakakuStd(r, c.groupQ);
    QStringList amounts;
    for (const QString& t : texts().filter(QStringLiteral(" 0-186 ")))
        amounts << t.section(' ', 4);
    EXPECT_EQ(amounts.join(' ').toStdString(), "0 0");
    EXPECT_TRUE(texts().contains(QStringLiteral("0 46 0-60 10 0")));

    setTree(c.unit201, "F_HYOKA_CHK", 0);
    clsPrintRpt& r2 = start(c.groupQ);
    PrintKihonKakakuStd(r2, c.groupQ, true, false);
    PrintKihonKakaku(r2, c.groupQ, true, false);
    PrintSikitikenTateKakaku(r2, c.groupQ);
    PrintSikitikenTateKakakuStd(r2, c.groupQ);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_DOUBLE_EQ(r2.CurY, 20);
}

// Every group of the fixture prints its tables, each group on its own pages.
TEST_F(CondoTablesTest, EveryGroupPrintsItsTables)
{
    const std::unique_ptr<ReportDocument> d = print_fixtures::printCondoTables(db, c.report);
    EXPECT_EQ(d->pageCount(), 8);
}
