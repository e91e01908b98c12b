// The building cost tables of the valuation chapter: caption rows and signs,
// the annexes under their building, the totals table and the sign list.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintSekisanSateiShueki.h"
#include "print/PrintSekisanSateiStd.h"
#include "print/PrintTateTables.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class BuildingTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildBuildings(db);
    }
    // The section of a group from a fresh page, its texts one a line.
    QStringList section(std::int32_t group)
    {
        clsPrintRpt& r = startRun(s.report, group);
        r.HeadingNo = 2;
        r.KisoSignList = QStringLiteral("1①ｴ");
        PrintTateRiyu(r, group);
        PrintTateTables(r, group);
        return valuationTexts(*doc, false);
    }
    print_fixtures::Buildings s;
};

}  // namespace

// Plain layout with the share column: each building restarts at ア; the
// annexes run on from the building's result; the evaluated annex only; the
// totals split under the title flag 0 and whole under 1; the sign list gets a
// building without annexes and each total.
TEST_F(BuildingTablesTest, PlainTablesWithAnnexesAndTotals)
{
    const QStringList t = section(s.group);
    const QStringList expected{
        "②　建物価格（物件2,3,4）", "再調達原価に現価率を乗じて査定した。",
        // Without annexes: 1/3 share.
        "物件|番号", "再調達原価|(円／㎡)|ア", "現況延床|面積(㎡)|イ", "共有持分|割合|ウ", "現価率||エ",
        "建物価格|(円)|ｱ×ｲ×ｳ×ｴ=ｵ", "2", "200,000", "120.50", "1", "3", "0.40", "3,213,333",
        "経年による減価を考慮した。",
        // Two annexes, one evaluated; the declining-balance rate adopted.
        "物件|番号", "再調達原価|(円／㎡)|ア", "現況延床|面積(㎡)|イ", "共有持分|割合|ウ", "現価率||エ",
        "主たる建物価格|(円)|ｱ×ｲ×ｳ×ｴ=ｵ", "3", "180,000", "100.00", "0.45", "9,000,000",
        "附属建物", "符号|", "再調達原価|(円／㎡)|カ", "現況延床|面積(㎡)|キ", "共有持分|割合|ク", "現価率||ケ",
        "附属建物価格|(円)|ｶ×ｷ×ｸ×ｹ=ｺ", "イ", "50,000", "20.00", "0.30", "300,000", "物置は簡易な造りである。",
        "建物の合計", "物件|番号", "主たる建物価格|(円)|サ", "附属建物価格|(円)|シ", "合計価格|(円)|ｻ+ｼ=ｽ", "3",
        "9,000,000", "300,000", "9,300,000",
        // An annex amount and no annex; a 10-digit share.
        "物件|番号", "再調達原価|(円／㎡)|ア", "現況延床|面積(㎡)|イ", "共有持分|割合|ウ", "現価率||エ",
        "主たる建物価格|(円)|ｱ×ｲ×ｳ×ｴ=ｵ", "4", "150,000", "80.00", "1234567890", "9876543210", "0.60", "7,200,000",
        "建物の合計", "物件|番号", "合計価格|(円)|カ", "4", "7,700,000"};
    EXPECT_EQ(t.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(run->KisoSignList.toStdString(), "1①ｴ,1②オスカ");
    EXPECT_EQ(run->HeadingNo, 3);
    // The long share parts in 6 pt, the 1/3 share in 10 pt.
    const QStringList boxed = valuationTexts(*doc, true);
    EXPECT_TRUE(boxed.filter(QStringLiteral(" 101-126 6 1234567890")).size() == 1) << boxed.join('\n').toStdString();
    EXPECT_TRUE(boxed.filter(QStringLiteral(" 101-126 10 3")).size() == 1);
    // Sole ownership: a diagonal over the share cell of the two other rows.
    int diagonals = 0;
    for (const QString& line : valuationLines(*doc, 0))
        diagonals += line.startsWith(QStringLiteral("101,")) && line.contains(QStringLiteral("-126,"));
    EXPECT_EQ(diagonals, 2);
}

// The market column: the last factor before the price, "修正率" for format 0;
// with the heading's F_FUZOKU_KIGO_CHK 1 each annex restarts at ア and the
// totals run on after it.
TEST_F(BuildingTablesTest, MarketColumnAndAnnexSignsRestarting)
{
    setValuationHeading(db, s.report, "F_FUZOKU_KIGO_CHK", vb::Variant(std::int16_t(1)));
    const QStringList t = section(s.marketGroup);
    EXPECT_TRUE(t.contains(QStringLiteral("市場性|修正率|オ")));
    EXPECT_TRUE(t.contains(QStringLiteral("主たる建物価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ=ｶ")));
    EXPECT_TRUE(t.contains(QStringLiteral("附属建物価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ=ｶ")));
    EXPECT_TRUE(t.contains(QStringLiteral("合計価格|(円)|ｷ+ｸ=ｹ")));
    EXPECT_TRUE(t.contains(QStringLiteral("0.90")));
    const QStringList boxed = valuationTexts(*doc, true);
    EXPECT_EQ(boxed.filter(QStringLiteral(" 155-192 10 主たる建物価格")).size(), 2);
    EXPECT_EQ(boxed.filter(QStringLiteral(" 141-155 10 市場性")).size(), 4);
}

// Bad input: a group without buildings prints no heading and no table; a
// building whose record is missing prints zeros.
TEST_F(BuildingTablesTest, BadInput)
{
    ReportBuilder b(db, QStringLiteral("空"));
    const std::int32_t empty = b.group(QStringLiteral("Ｆ"), 0);
    clsPrintRpt& r = startRun(b.report, empty);
    PrintTateRiyu(r, empty);
    PrintTateTables(r, empty);
    EXPECT_TRUE(valuationTexts(*doc, false).isEmpty());
    db.execute(QStringLiteral("DELETE FROM T_TATE WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.plain)});
    const QStringList t = section(s.group);
    EXPECT_EQ(t.mid(2, 11).join('|').toStdString(),
              "物件|番号|再調達原価|(円／㎡)|ア|現況延床|面積(㎡)|イ|共有持分|割合|ウ|現価率||エ|"
              "建物価格|(円)|ｱ×ｲ×ｳ×ｴ=ｵ|2|0|0.00|0.00|0");
}

// Format 1's section ２: the land's site-use-right price deducted, a
// building's added, zero without a sign, the caption formula with its
// full-width "＝" and the total beyond the 32-bit range.
TEST_F(BuildingTablesTest, CostPriceSectionOfTheIncomeFormat)
{
    db.execute(QStringLiteral("UPDATE T_TOTI SET F_SIKITI_KAKAKU = 3000000, F_SEKI_KAKAKU = 7000000 "
                              "WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.land)});
    db.execute(QStringLiteral("UPDATE T_TATE SET F_SIKITI_KAKAKU = 1000000, F_SEKI_KAKAKU = 4213333, F_KOSEIHI = 12.5 "
                              "WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.plain)});
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_SEKISAN_TOTAL = 3000000000 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(s.report), vb::Variant(s.group)});
    setFormat(s.group, 1);
    clsPrintRpt& r = startRun(s.report, s.group);
    r.KisoSignList = QStringLiteral("1①,1②");
    PrintSekisanSateiShueki(r, s.group);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.value(0).toStdString(), "２　積算価格の査定");
    EXPECT_TRUE(t.contains(QStringLiteral("①　敷地利用権価格")));
    EXPECT_TRUE(t.contains(QStringLiteral("②　積算価格")));
    EXPECT_TRUE(t.contains(QStringLiteral("基礎となる価格|(円)|(1①,1②)ア")));
    EXPECT_TRUE(t.contains(QStringLiteral("積算価格|(円)||ア±イ＝ウ")));
    EXPECT_TRUE(t.contains(QStringLiteral("－3,000,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("＋1,000,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("4,213,333")));
    EXPECT_TRUE(t.contains(QStringLiteral("積算価格（合計）")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,000,000,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("100.0％")));
    EXPECT_EQ(r.KisoSignList.toStdString(), "(1①,1②)");
}

// Format 18's section ２: the occupancy column under "占有減価" 4 with "─　"
// for no rate, the formulas always with "＝", and a total of the printed
// prices beyond the 32-bit range.
TEST_F(BuildingTablesTest, CostPriceSectionOfTheStandardFormat)
{
    db.execute(QStringLiteral("UPDATE T_TOTI SET F_SIKITI_KAKAKU = 3000000, F_SEKI_KAKAKU = 2000000000 "
                              "WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.land)});
    db.execute(QStringLiteral("UPDATE T_TATE SET F_SEKI_KAKAKU = 1500000000, F_SENYU_RITU = 0.1 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(s.plain)});
    setFormat(s.group, 18);
    setValuationHeading(db, s.report, "F_TOGO_CHK", vb::Variant(std::int16_t(2)));
    for (int setting : {4, 0}) {
        setValuationOption(db, s.report, s.group, "占有減価", setting);
        clsPrintRpt& r = startRun(s.report, s.group);
        PrintSekisanSateiStd(r, s.group);
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_TRUE(t.contains(QStringLiteral("①　土地利用権等価格"))) << setting;
        EXPECT_TRUE(t.contains(QStringLiteral("－3,000,000"))) << setting;
        EXPECT_TRUE(t.contains(QStringLiteral("3,500,000,000"))) << setting;
        EXPECT_TRUE(t.contains(setting == 4 ? QStringLiteral("積算価格|(円)||(ア±イ)×ウ＝エ")
                                            : QStringLiteral("積算価格|(円)||(ア±イ)＝ウ")))
            << setting;
        EXPECT_EQ(t.contains(QStringLiteral("占有減|価修正||ウ")), setting == 4);
        EXPECT_EQ(t.contains(QStringLiteral("─　")), setting == 4);
    }
}
