// The DCF screen's cash flow and valuation table without a window: the
// table's edge cases as one list, the rows gathered from the year sheets,
// the capital expenditure's years, the layout and 更地 leaving all alone.
#include "DcfRentFixture.h"

#include "screens/income/dcf/DcfCashFlow.h"
#include "screens/income/dcf/DcfForecast.h"
#include "screens/income/dcf/DcfRentRoll.h"

#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;
using CF = DcfCashFlow;

constexpr int kCf = CF::kCashFlowGrid;

// n years laid out, every year's net income `net` (row 10, nothing spent), r and Rt.
DM tableModel(int n, double r, double rt, double net)
{
    DM m;
    m.SetNum(DM::kTenbai, n);
    m.SetNum(DM::kWaribiki, r);
    m.SetNum(DM::kTr, rt);
    m.option.KakakuRound(0);
    // Reversion truncated to ten thousand yen, the price to a million.
    m.option.Round("復帰価格", 0, 1);
    m.option.KetaKbn("復帰価格", 1);
    m.option.Keta("復帰価格", 4);
    m.option.Round("収益価格", 0, 1);
    m.option.KetaKbn("収益価格", 1);
    m.option.Keta("収益価格", 6);
    m.InitCashFlowGrid();
    for (int y = 1; y <= n; ++y)
        m.sheets[kCf].SetNumber(y + 1, 10, net);
    return m;
}

double table(const DM& m, int col, int row)
{
    return m.sheets[DM::kValuationGrid].Number(col, row);
}
QString tableTag(const DM& m, int col, int row)
{
    return m.sheets[DM::kValuationGrid].At(col, row).tag;
}

}  // namespace

TEST(DcfCashFlow, ValuationTableEdgeCases)
{
    const struct {
        const char* name;
        int n;
        double r, rt;
        double a, b, d, dRounded, e, f, g, gRounded, aShare, fShare;
        const char* dTag;
        const char* aShareTag;
    } cases[] = {
        // 1,000,000 a year at 5 %: 0.95238 and 0.90703; 1,000,000 / 0.06.
        {"n = 3", 3, 5, 6, 1859410, 1000000, 16666667, 16660000, 0.90703, 15111120, 16970530, 16000000, 11.6,
         94.4, "1000000 / 0.06", "1859410 / 16000000 * 100 "},
        {"r = 0: no discounting, so nothing before resale", 3, 0, 6, 0, 1000000, 16666667, 16660000, 0, 0, 0, 0, 0,
         0, "1000000 / 0.06", "0"},
        {"Rt = 0: no reversion, G is A", 3, 5, 0, 1859410, 1000000, 0, 0, 0.90703, 0, 1859410, 1000000, 185.9, 0,
         "", "1859410 / 1000000 * 100 "},
        {"n = 1: no year before resale", 1, 5, 6, 0, 1000000, 16666667, 16660000, 0, 0, 0, 0, 0, 0,
         "1000000 / 0.06", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DM m = tableModel(c.n, c.r, c.rt, 1000000);
        CF::CalcTable(m);
        EXPECT_DOUBLE_EQ(table(m, 2, 2), c.a);
        EXPECT_DOUBLE_EQ(table(m, 2, 3), c.b);
        EXPECT_DOUBLE_EQ(table(m, 3, 4), c.rt);
        EXPECT_DOUBLE_EQ(table(m, 2, 5), c.d);
        EXPECT_DOUBLE_EQ(table(m, 2, 6), c.dRounded);
        EXPECT_EQ(tableTag(m, 2, 6), c.dTag);
        EXPECT_DOUBLE_EQ(table(m, 2, 7), c.e);
        EXPECT_DOUBLE_EQ(table(m, 3, 7), c.r);
        EXPECT_DOUBLE_EQ(table(m, 2, 8), c.f);
        EXPECT_DOUBLE_EQ(table(m, 2, 9), c.g);
        EXPECT_DOUBLE_EQ(table(m, 2, 10), c.gRounded);
        EXPECT_DOUBLE_EQ(table(m, 3, 2), c.aShare);
        EXPECT_DOUBLE_EQ(table(m, 3, 8), c.fShare);
        EXPECT_EQ(tableTag(m, 3, 2), c.aShareTag);
        // The year of resale has no discount factor or present value.
        const DcfSheet& cf = m.sheets[kCf];
        EXPECT_EQ(cf.Text(c.n + 1, 23), "");
        EXPECT_EQ(cf.Text(c.n + 1, 24), "");
        EXPECT_DOUBLE_EQ(cf.Number(c.n + 1, 22), 1000000);
    }
}

TEST(DcfCashFlow, SharesNeedNotAddUpAndRatesKeepTheirDecimals)
{
    DM m = tableModel(3, 5, 5.25, 1000000);
    CF::CalcTable(m);
    // The shares are of the rounded price.
    EXPECT_NE(table(m, 3, 2) + table(m, 3, 8), 100.0);
    // Rt with more decimals than its column is kept whole and shown with the column's one.
    EXPECT_DOUBLE_EQ(table(m, 3, 4), 5.25);
    EXPECT_EQ(m.sheets[DM::kValuationGrid].Text(3, 4), "5.3");
    EXPECT_EQ(tableTag(m, 2, 5), "1000000 / 0.0525");
    EXPECT_EQ(m.sheets[kCf].At(2, 23).tag, "1 / (1 + 0.05) ^ 1");
    EXPECT_EQ(m.sheets[kCf].At(3, 24).tag, "1000000 * 0.90703");
    EXPECT_EQ(tableTag(m, 2, 2), "952380 + 907030");
}

TEST(DcfCashFlow, ExpenseRatioAndNetIncome)
{
    DM m = tableModel(2, 5, 6, 0);
    DcfSheet& cf = m.sheets[kCf];
    cf.SetNumber(2, 7, 3000000);
    cf.SetNumber(2, 18, 1000000);
    cf.SetNumber(2, 10, 2800000);
    cf.SetNumber(2, 20, 1200000);
    cf.SetNumber(3, 18, 500000);  // year 2: no gross income
    CF::CalcTable(m);
    EXPECT_DOUBLE_EQ(cf.Number(2, 21), 33.33);
    EXPECT_EQ(cf.At(2, 21).tag, "1000000 / 3000000 * 100");
    EXPECT_EQ(cf.Text(2, 21), "33.33");
    EXPECT_DOUBLE_EQ(cf.Number(3, 21), 0);
    EXPECT_EQ(cf.At(3, 21).tag, "0");
    EXPECT_DOUBLE_EQ(cf.Number(2, 22), 1600000);
    EXPECT_EQ(cf.At(2, 22).tag, "2800000 - 1200000");
}

TEST(DcfCashFlow, RowsGatherTheYearSheets)
{
    DM m;
    m.SetNum(DM::kTenbai, 3);
    m.SetNum(DM::kHyojunNen, 2);
    m.LayOut();
    auto put = [&m](int grid, int col, int row, double v) {
        DcfSheet& s = m.sheets[static_cast<std::size_t>(grid)];
        ASSERT_TRUE(s.Contains(col, row)) << grid << ":" << col << "/" << row;
        s.SetNumber(col, row, v);
    };
    for (int y = 1; y <= 3; ++y) {
        put(2, 2 * y + 3, m.sheets[2].Rows(), 100000 * y);
        put(4, 5 * y + 4, m.sheets[4].Rows(), 20000);
        put(3, 3 * y + 4, m.sheets[3].Rows(), -50000);
        put(5, 3 * y + 4, m.sheets[5].Rows(), -1000);
        put(8, 4, y, 3000);
        put(8, 8, y, 4000);
        for (int g : {9, 11, 12, 13, 15})
            put(g, m.sheets[static_cast<std::size_t>(g)].Cols(), y, 10000);
        put(16, 2 * y + 4, m.sheets[16].Rows() - 1, 1000 * y);
    }
    CF::CalcIncome(m);
    CF::CalcExpenses(m);
    const DcfSheet& cf = m.sheets[kCf];
    EXPECT_DOUBLE_EQ(cf.Number(3, 1), 2400000);
    EXPECT_EQ(cf.At(3, 1).tag, "200000 * 12");
    EXPECT_DOUBLE_EQ(cf.Number(3, 7), 2400000 + 20000 + 3000 + 4000);
    EXPECT_EQ(cf.At(3, 7).tag, "2400000 + 20000 + 3000 + 4000 + 0 + 0");
    EXPECT_DOUBLE_EQ(cf.Number(3, 10), 2427000 - 50000 - 1000);
    EXPECT_DOUBLE_EQ(cf.Number(3, 18), 50000);
    EXPECT_EQ(cf.At(3, 18).tag, "10000 + 0 + 10000 + 10000 + 10000 + 10000 + 0");
    // Capital expenditure: year 1 its own, year 2 = n − 1 the standard year's, year 3 year 2's.
    EXPECT_DOUBLE_EQ(cf.Number(2, 19), 1000);
    EXPECT_DOUBLE_EQ(cf.Number(3, 19), 2000);
    EXPECT_DOUBLE_EQ(cf.Number(4, 19), 2000);
    EXPECT_DOUBLE_EQ(cf.Number(4, 20), 52000);

    // A standard year other than n − 1 replaces year n − 1; year n still repeats year 2.
    m.SetNum(DM::kHyojunNen, 3);
    CF::CalcExpenses(m);
    EXPECT_DOUBLE_EQ(cf.Number(3, 19), 3000);
    EXPECT_DOUBLE_EQ(cf.Number(4, 19), 3000);
}

TEST(DcfCashFlow, VacantLandLeavesBothSheetsAlone)
{
    DM m = tableModel(3, 5, 6, 1000000);
    CF::CalcTable(m);
    const double g = table(m, 2, 10);
    m.ChooseOption(1);
    m.sheets[kCf].SetNumber(2, 10, 5);
    CF::CalcIncome(m);
    CF::CalcExpenses(m);
    CF::CalcTable(m);
    EXPECT_DOUBLE_EQ(m.sheets[kCf].Number(2, 10), 5);
    EXPECT_DOUBLE_EQ(m.sheets[kCf].Number(2, 24), 952380);
    EXPECT_DOUBLE_EQ(table(m, 2, 10), g);
}

TEST(DcfCashFlow, LayoutCaptionsHeadersAndLooks)
{
    DM m;
    m.SetNum(DM::kTenbai, 5);
    m.InitCashFlowGrid();
    m.sheets[kCf].SetNumber(3, 1, 77);
    m.SetNum(DM::kTenbai, 2);
    m.InitCashFlowGrid();
    const DcfSheet& cf = m.sheets[kCf];
    EXPECT_EQ(cf.Rows(), 24);
    EXPECT_EQ(cf.Cols(), 3);
    EXPECT_DOUBLE_EQ(cf.Number(3, 1), 77);
    EXPECT_EQ(cf.ColLine(2).header, "1年");
    EXPECT_EQ(cf.Text(1, 24), "有効純収益の現在価値");
    EXPECT_EQ(cf.RowLine(21).hint, "【経費率(％)】総費用合計÷有効総収益");
    for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(cf.RowLine(r).hidden, r == 5 || r == 6 || r == 17) << r;
    EXPECT_EQ(cf.At(2, 1).color, 16711680);
    EXPECT_EQ(cf.At(1, 10).color, DcfSheet::kRed);
    EXPECT_EQ(cf.At(3, 22).color, DcfSheet::kRed);
    EXPECT_EQ(cf.At(2, 23).format, "#,##0.00000");
    const DcfSheet& t = m.sheets[DM::kValuationGrid];
    EXPECT_EQ(t.Rows(), 10);
    EXPECT_EQ(t.Text(1, 6), "        〃　　 (端数処理)　　≒");
    EXPECT_EQ(t.Text(1, 9), "G DCF法による価格(円)　A＋F");
    EXPECT_EQ(t.At(2, 3).color, DcfSheet::kBlue);
}

// Loading rebuilds the table from the year sheets and hands it to the income row.
TEST_F(DcfRentTest, LoadedTableGoesToTheIncomeRow)
{
    DM m = loaded();
    m.SetNum(DM::kTenbai, 3);
    m.SetNum(DM::kWaribiki, 5);
    m.SetNum(DM::kTr, 6);
    typeRows(m, {{{DcfRentRoll::kTinMen, "100"}, {DcfRentRoll::kKin, "100000"}}});
    m.LayOut();
    m.CalcNendoShushi();
    EXPECT_GT(table(m, 2, 10), 0);
    save(m);
    // What does not hang on Rt comes back as computed.
    DM back = loaded();
    EXPECT_DOUBLE_EQ(table(back, 2, 2), table(m, 2, 2));
    EXPECT_DOUBLE_EQ(table(back, 2, 3), table(m, 2, 3));
}

TEST(DcfCashFlow, HoldingPeriodChangeLaysOutAndRecomputes)
{
    DM m;
    m.SetNum(DM::kWaribiki, 5);
    DcfRentTest::typeRows(m, {{{DcfRentRoll::kTinMen, "100"}, {DcfRentRoll::kKin, "100000"}}});
    ASSERT_TRUE(m.ChangeYears(10));
    const struct {
        int n;
    } steps[] = {{5}, {10}, {99}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.n);
        ASSERT_TRUE(m.ChangeYears(step.n));
        EXPECT_EQ(m.Num(DM::kHyojunNen), step.n);
        EXPECT_EQ(m.sheets[kCf].Cols(), step.n + 1);
        EXPECT_EQ(m.sheets[DcfForecast::kGrid].Cols(), step.n + 2);
        EXPECT_EQ(m.sheets[9].Rows(), step.n);
        // The last year is capitalised, the ones before discounted.
        EXPECT_DOUBLE_EQ(m.sheets[kCf].Number(step.n + 1, 7), 1200000);
        EXPECT_EQ(m.sheets[kCf].Text(step.n + 1, 23), "");
        EXPECT_NE(m.sheets[kCf].Text(step.n, 23), "");
    }
    for (int refused : {0, -1, 100}) {
        EXPECT_FALSE(m.ChangeYears(refused));
        EXPECT_EQ(m.Years(), 99);
    }
}

// The ratio goes to the 共益費 grid's rate of every year in the rows with a
// monthly charge; the expense page's 実費率 stays as typed.
TEST(DcfCashFlow, AssignedCommonRatioGoesToEveryYear)
{
    DM m;
    m.SetNum(DM::kTenbai, 3);
    m.LayOut();
    DcfRentTest::typeRows(m, {{{DcfRentRoll::kKin, "100000"}, {DcfRentRoll::kKyoKin, "10000"}},
                              {{DcfRentRoll::kKin, "100000"}}});
    m.CalcNendoShushi();
    m.sheets[10].SetNumber(3, 1, 4);
    EXPECT_FALSE(m.AssignKyoekiRatio());
    EXPECT_EQ(m.sheets[4].Text(6, 1), "");
    m.SetNum(DM::kKyoekiRatio, 80);
    EXPECT_TRUE(m.AssignKyoekiRatio());
    for (int y = 1; y <= 3; ++y) {
        EXPECT_DOUBLE_EQ(m.sheets[4].Number(5 * y + 1, 1), 80) << y;
        EXPECT_EQ(m.sheets[4].Text(5 * y + 1, 2), "") << y;  // no charge
    }
    // Worked out again: 10,000 raised by 80 %.
    EXPECT_DOUBLE_EQ(m.sheets[4].Number(7, 1), 18000);
    EXPECT_DOUBLE_EQ(m.sheets[10].Number(3, 1), 4);
}
