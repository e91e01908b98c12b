// The DCF screen's rate pages without a window: the region-and-use lookup,
// the discount rate r and the terminal rate Rt worked through, their edge
// cases, the two rate tables over a reload and Rt reaching the valuation table.
#include "DcfRentFixture.h"

#include "screens/income/dcf/DcfCashFlow.h"
#include "screens/income/dcf/DcfRates.h"

#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;
using RT = DcfRates;

// A region-and-use table: uses 事務所, 店舗 (and 事務所 again), regions 東京, 大阪 (and 東京 again).
void ratesTable(DM& m)
{
    DcfSheet& t = m.sheets[RT::kTableGrid];
    t.SetText(2, 1, QStringLiteral("事務所"));
    t.SetText(3, 1, QStringLiteral("店舗"));
    t.SetText(5, 1, QStringLiteral("事務所"));
    t.SetText(1, 2, QStringLiteral("東京"));
    t.SetText(1, 3, QStringLiteral("大阪"));
    t.SetText(1, 5, QStringLiteral("東京"));
    t.SetNumber(2, 2, 0.9);
    t.SetNumber(3, 2, 1.1);
    t.SetNumber(2, 3, 1.05);
    t.SetNumber(5, 5, 2);
}

// The r page of a 10-year holding: standard yield 5, 東京/事務所, use points
// 1 + 2 + 1, observed 4.5 and 5.1, building share 40 %, life 50 years, built
// 10 years ago, land decline 1 %, r① weight 60 %, individual 100, constraint 0.2.
DM ratesModel()
{
    DM m;
    m.SetNum(DM::kTenbai, 10);
    m.LayOut();
    ratesTable(m);
    m.comboTexts[RT::kRegionCombo] = QStringLiteral("東京");
    m.comboTexts[RT::kUseCombo] = QStringLiteral("事務所");
    for (const auto& [field, value] : std::initializer_list<std::pair<int, double>>{
             {RT::kHyojun, 5}, {76, 1}, {77, 2}, {78, 1}, {86, 4.5}, {87, 5.1}, {RT::kKoseiWari, 40},
             {RT::kKutaiNen, 50}, {RT::kTikuNen, 10}, {RT::kGeraku, 1}, {RT::kR1Hiju, 60}, {RT::kKobetu, 100},
             {RT::kSeiyaku, 0.2}, {RT::kA1, 0.5}, {RT::kV1Hiju, 50}})
        m.SetNum(field, value);
    m.numbers[RT::kKutaiNen].tag = QStringLiteral("耐用年数の式");
    return m;
}

QString ratesTag(const DM& m, int field)
{
    return m.numbers.at(static_cast<std::size_t>(field)).tag;
}

}  // namespace

TEST(DcfRates, RegionAndUseLookup)
{
    DM m;
    ratesTable(m);
    const DcfSheet& t = m.sheets[RT::kTableGrid];
    EXPECT_EQ(t.Text(1, 1), "地域＼用途");
    const struct {
        const char* region;
        const char* use;
        double factor;
    } cases[] = {
        {"東京", "事務所", 0.9}, {"東京", "店舗", 1.1}, {"大阪", "事務所", 1.05},
        {"大阪", "店舗", 0},     // an empty cell
        {"名古屋", "事務所", 0}, {"東京", "住宅", 0}, {"", "", 0}, {"", "事務所", 0},
        {"地域＼用途", "事務所", 0},  // the corner names no region
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + "/" + c.use);
        EXPECT_DOUBLE_EQ(RT::Factor(t, QString::fromUtf8(c.region), QString::fromUtf8(c.use)), c.factor);
    }
    // The lists: the non-empty names, the first of a name found first.
    EXPECT_EQ(RT::Names(t, RT::kRegionCombo), (QStringList{"東京", "大阪", "東京"}));
    EXPECT_EQ(RT::Names(t, RT::kUseCombo), (QStringList{"事務所", "店舗", "事務所"}));
}

TEST(DcfRates, DiscountRateWorkedThrough)
{
    DM m = ratesModel();
    m.CalcGoingRate();
    const struct {
        int field;
        double value;
        const char* tag;
    } expected[] = {
        {RT::kKikan, 9, "10 - 1"},
        {RT::kYotoHosei, 90, "100 * 0.9"},
        {RT::kYoinHosei, 104, "100 + 1 + 2 + 1"},
        {RT::kR1, 4.7, "5 * (90 / 100) * (104 / 100)"},
        {RT::kTosiRate, 4.8, "9.6 / 2"},
        {RT::kChiku, 10, ""},
        {RT::kKutai, 50, "耐用年数の式"},
        {RT::kKeizaiNen, 40, "50 - 10"},
        {RT::kShokyaku, 2, "(1 / 50) * 100"},
        {RT::kWari, 4.6, "(0.048 - (0.4 * 0.02) + ((1 - 0.4) * 0.01)) * 100"},
        {RT::kR2Hiju, 40, "100 - 60"},
        {RT::kChosei, 4.7, "(0.047 * 0.6 + 0.046 * 0.4) * 100"},
        {RT::kSijoHosei, 104.7, "100 + 4.7"},
        {RT::kR2, 4.9, "4.7 * (104.7 / 100) * (100 / 100)"},
        {RT::kRate, 5.1, "4.9 + 0.2"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.field);
        EXPECT_NEAR(m.Num(e.field), e.value, 1e-9);
        EXPECT_EQ(ratesTag(m, e.field), e.tag);
    }
}

TEST(DcfRates, DiscountRateEdgeCases)
{
    // No region, or one not in the table: no correction, so r is the constraint alone.
    for (const char* region : {"", "名古屋"}) {
        SCOPED_TRACE(region);
        DM m = ratesModel();
        m.comboTexts[RT::kRegionCombo] = QString::fromUtf8(region);
        m.CalcGoingRate();
        EXPECT_EQ(m.Num(RT::kYotoHosei), 0);
        EXPECT_EQ(m.Num(RT::kR1), 0);
        EXPECT_EQ(m.Num(RT::kR2), 0);
        EXPECT_DOUBLE_EQ(m.Num(RT::kRate), 0.2);
    }
    // No observed yield: 0 over 0 in the formula, no division.
    DM none = ratesModel();
    for (int i = 86; i <= 89; ++i)
        none.SetNum(i, 0);
    none.CalcGoingRate();
    EXPECT_EQ(none.Num(RT::kTosiRate), 0);
    EXPECT_EQ(ratesTag(none, RT::kTosiRate), "0 / 0");
    // A structure life of 0: no depreciation, the remaining life below 0.
    DM life = ratesModel();
    life.SetNum(RT::kKutaiNen, 0);
    life.CalcGoingRate();
    EXPECT_EQ(life.Num(RT::kShokyaku), 0);
    EXPECT_EQ(life.Num(RT::kKeizaiNen), -10);
    // A change of 国債 alone recomputes the standard yield and the premium only.
    DM bond = ratesModel();
    bond.CalcGoingRate();
    bond.CalcTerminalRate();
    const double r = bond.Num(RT::kRate), rt = bond.Num(RT::kTr);
    bond.SetNum(69, 2);
    bond.SetNum(71, 1.5);
    bond.NumberChanged(69, 7);
    EXPECT_DOUBLE_EQ(bond.Num(RT::kHyojun), 3.5);
    EXPECT_DOUBLE_EQ(bond.Num(70), 1.5);
    EXPECT_DOUBLE_EQ(bond.Num(RT::kRate), r);
    EXPECT_DOUBLE_EQ(bond.Num(RT::kTr), rt);
    // Any other field of the page runs both pages.
    bond.NumberChanged(76, 7);
    EXPECT_NE(bond.Num(RT::kRate), r);
}

TEST(DcfRates, TerminalRateWorkedThroughAndEdgeCases)
{
    const struct {
        const char* name;
        double v2, v1Weight;
        double v1, adjusted, alpha2, rt;
    } cases[] = {
        // r 5.1, α1 0.5, △·1/Sn 1.1: r1 6.7; V1 = 10,000,000 / 0.067.
        {"V2 below V1", 100000000, 50, 149253731, 124626866, 1.3, 8.0},
        {"V2 above V1: α2 still positive", 200000000, 50, 149253731, 174626866, 1.0, 7.7},
        {"V1 weight 100: the adjusted price is V1, α2 0", 200000000, 100, 149253731, 149253731, 0, 6.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DM m = ratesModel();
        m.SetNum(RT::kV1Hiju, c.v1Weight);
        m.sheets[DcfCashFlow::kCashFlowGrid].SetNumber(11, 22, 10000000);
        m.sheets[18].SetNumber(3, 12, c.v2);
        m.CalcGoingRate();
        m.CalcTerminalRate();
        EXPECT_DOUBLE_EQ(m.Num(RT::kTenWari), 33.4);
        EXPECT_EQ(m.Num(RT::kTenNen), 31);
        EXPECT_EQ(ratesTag(m, RT::kTenNen), "50 - (10 + 9)");
        EXPECT_DOUBLE_EQ(m.Num(RT::kTenRitu), 5.1);
        EXPECT_DOUBLE_EQ(m.Num(RT::kKikin), 1.39);
        EXPECT_EQ(ratesTag(m, RT::kKikin), "((5.1 / 100) / ((1 + 0.051) ^ 31 - 1)) * 100");
        EXPECT_DOUBLE_EQ(m.Num(RT::kGerakuRitu), 1);
        EXPECT_DOUBLE_EQ(m.Num(RT::kSn), 1.1);
        EXPECT_EQ(ratesTag(m, RT::kSn), ratesTag(m, RT::kSnCalc));
        EXPECT_NEAR(m.Num(RT::kA2r), 6.7, 1e-9);
        EXPECT_EQ(m.Num(RT::kV1), c.v1);
        EXPECT_EQ(ratesTag(m, RT::kV1), "10000000 / (6.7 / 100)");
        EXPECT_EQ(m.Num(RT::kV2), c.v2);
        EXPECT_EQ(m.Num(RT::kV2Hiju), 100 - c.v1Weight);
        EXPECT_EQ(m.Num(RT::kChoseiKakaku), c.adjusted);
        EXPECT_DOUBLE_EQ(m.Num(RT::kA2), c.alpha2);
        EXPECT_GE(m.Num(RT::kA2), 0);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(m.Num(118 + j), m.Num(std::array{RT::kRate, RT::kA1, RT::kSn, RT::kA2}[j]));
        EXPECT_NEAR(m.Num(RT::kTr), c.rt, 1e-9);
        EXPECT_EQ(ratesTag(m, RT::kTr), QStringLiteral("5.1 + 0.5 + 1.1 + ") + m.numbers[RT::kA2].text());
    }

    // No remaining life: k is 0, so no sinking-fund rate.
    DM zero = ratesModel();
    zero.SetNum(RT::kKutaiNen, 19);
    zero.CalcGoingRate();
    zero.CalcTerminalRate();
    EXPECT_EQ(zero.Num(RT::kTenNen), 0);
    EXPECT_EQ(zero.Num(RT::kKikin), 0);

    // 更地: no net income to capitalise; V1 keeps what it held, the rest computes.
    DM land = ratesModel();
    land.ChooseOption(1);
    land.SetNum(RT::kV1, 1234);
    land.sheets[18].SetNumber(3, 11, 5000);
    land.CalcGoingRate();
    land.CalcTerminalRate();
    EXPECT_EQ(land.Num(RT::kV1), 1234);
    EXPECT_EQ(land.Num(RT::kV2), 5000);

    // A rate below −100 % over a broken number of years has no power: no
    // sinking-fund rate, and nothing that is not a number reaches Rt.
    DM bad = ratesModel();
    bad.SetNum(RT::kKikin, 1.23);
    bad.SetNum(RT::kSeiyaku, -300);
    bad.SetNum(RT::kKutaiNen, 50.5);
    bad.CalcGoingRate();
    bad.CalcTerminalRate();
    EXPECT_EQ(bad.Num(RT::kKikin), 0);
    EXPECT_TRUE(std::isfinite(bad.Num(RT::kTr)));
}

class DcfRatesStoreTest : public DcfRentTest {
protected:
    std::int32_t rows(const char* table)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                         .arg(QLatin1String(table)),
                     {vb::Variant(report), vb::Variant(kIncome)});
    }
};

TEST_F(DcfRatesStoreTest, BothPagesSurviveAReloadAndRtFeedsTheTable)
{
    DM m = loaded();
    // A new node: every rate box 0, the texts empty.
    EXPECT_EQ(m.Num(RT::kTr), 0);
    EXPECT_TRUE(m.comboTexts[RT::kRegionCombo].isEmpty());
    m.SetNum(DM::kTenbai, 10);
    m.SetNum(DM::kWaribiki, 5);
    m.LayOut();
    ratesTable(m);
    m.comboTexts[RT::kRegionCombo] = QStringLiteral("東京");
    m.comboTexts[RT::kUseCombo] = QStringLiteral("事務所");
    m.texts[13] = QStringLiteral("個別の理由");
    m.texts[14] = QStringLiteral("制約の理由");
    m.texts[15] = QStringLiteral("用途の内容");
    m.texts[16] = QStringLiteral("α1の根拠");
    for (int i = 67; i <= 121; ++i)
        m.SetNum(i, i + 0.25);
    m.SetNum(RT::kTr, 6.125);
    save(m);
    save(m);
    EXPECT_EQ(rows("T_RATE"), 1);
    EXPECT_EQ(rows("T_RATET"), 1);

    DM back = loaded();
    EXPECT_EQ(back.comboTexts[RT::kRegionCombo], "東京");
    EXPECT_EQ(back.comboTexts[RT::kUseCombo], "事務所");
    for (int i : {13, 14, 15, 16})
        EXPECT_EQ(back.texts[i], m.texts[i]) << i;
    // The r page's inputs and the stored Rt page come back; the r page's results are computed again.
    for (int i : {67, 69, 70, 71, 72, 73, 76, 77, 78, 80, 82, 84, 86, 87, 88, 89, 90, 93, 95, 101, 102, 103, 104, 105,
                  106, 107, 108, 110, 111, 112, 113, 115, 116, 117})
        EXPECT_EQ(back.Num(i), m.Num(i)) << i;
    EXPECT_EQ(back.Num(RT::kYotoHosei), 90);
    // The copies are not stored; the Rt page keeps them until it runs.
    for (int i : {109, 114, 118, 119, 120, 121})
        EXPECT_TRUE(back.numbers[i].empty) << i;
    // Rt as stored, and in the valuation table's C.
    EXPECT_EQ(back.Num(RT::kTr), 6.125);
    EXPECT_EQ(back.sheets[DM::kValuationGrid].Number(3, 4), 6.125);
    // The region table itself is a stored grid.
    EXPECT_DOUBLE_EQ(back.sheets[RT::kTableGrid].Number(2, 2), 0.9);
    EXPECT_EQ(back.sheets[RT::kTableGrid].Text(1, 1), "地域＼用途");

    // A name longer than its column is cut, not refused.
    back.comboTexts[RT::kUseCombo] = QString(80, QChar(u'用'));
    save(back);
    EXPECT_EQ(loaded().comboTexts[RT::kUseCombo].size(), RT::kNameLength);
}

TEST_F(DcfRatesStoreTest, AFailedRateTableLeavesTheOtherRowsAsTheyWere)
{
    DM m = loaded();
    m.SetNum(RT::kTr, 4.5);
    save(m);
    hdb.execute("CREATE TRIGGER rate_refuse BEFORE INSERT ON T_RATET BEGIN SELECT RAISE(ABORT, 'refused'); END");
    m.SetNum(RT::kTr, 7.5);
    m.SetNum(RT::kHyojun, 3);
    EXPECT_ANY_THROW(save(m));
    hdb.execute("DROP TRIGGER rate_refuse");
    DM back = loaded();
    EXPECT_EQ(back.Num(RT::kTr), 4.5);
    EXPECT_EQ(back.Num(RT::kHyojun), 0);
    EXPECT_EQ(rows("T_RATE"), 1);
    EXPECT_EQ(rows("T_RATET"), 1);
}

TEST(DcfRates, HoldingPeriodChangeMovesTheInvestmentPeriodButNotRt)
{
    DM m = ratesModel();
    m.SetNum(RT::kTr, 6.5);
    for (const auto& [years, period, text] : {std::tuple{5, 4, "5 - 1"}, std::tuple{10, 9, "10 - 1"}}) {
        SCOPED_TRACE(years);
        ASSERT_TRUE(m.ChangeYears(years));
        EXPECT_EQ(m.Num(RT::kKikan), period);
        EXPECT_EQ(ratesTag(m, RT::kKikan), text);
        // The r page follows; the Rt page waits for its own change.
        EXPECT_DOUBLE_EQ(m.Num(RT::kRate), 5.1);
        EXPECT_EQ(m.Num(RT::kTr), 6.5);
        EXPECT_EQ(m.sheets[DM::kValuationGrid].Number(3, 4), 6.5);
    }
}
