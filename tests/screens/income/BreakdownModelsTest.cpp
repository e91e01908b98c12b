// The two income breakdowns without a window, each edge case with its own
// figures: the rent roll's rows and "計", the yearly income, the initial
// investment, the expenses and prices of the income and expense breakdown;
// the overview, effective income, expenses and price of the capitalisation
// breakdown.
#include "screens/income/frmH75Model.h"
#include "screens/income/frmH76Model.h"

#include <gtest/gtest.h>

namespace {

using H75 = frmH75Model;
using H76 = frmH76Model;

// A unit row of the income and expense breakdown: (column, text) pairs over a cleared row.
QStringList row75(std::initializer_list<std::pair<int, const char*>> cells)
{
    // Starts from the model's own cleared row, so a test names only the columns it cares about and
    // the width always fits the grid.
    QStringList r = H75::EmptyRow();
    for (const auto& [c, t] : cells)
        r[c] = QString::fromUtf8(t);
    return r;
}

QStringList row76(std::initializer_list<std::pair<int, const char*>> cells)
{
    QStringList r = H76::EmptyRow();
    for (const auto& [c, t] : cells)
        r[c] = QString::fromUtf8(t);
    return r;
}

// An empty cell reads as 0 here, so this cannot tell "" from "0". The totals are compared as text
// for that reason.
double cell(const QStringList& row, int col)
{
    return row[col].toDouble();
}

// The rent columns come in three equal sets. Adding kReal or kOwn to a column of the first set
// gives the same column in the second or third, as in kKin + kReal.
constexpr int kReal = H75::kSetStep;       // 実際 columns from the 可能 ones
constexpr int kOwn = 2 * H75::kSetStep;    // 自用

}  // namespace

TEST(BreakdownIncomeModel, RentRollRowsAndTotals)
{
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        // 0 takes the potential rents and 1 the actual ones; self-use is subtracted either way.
        // With 500,000 potential, 400,000 actual and 50,000 self-use, box 83 becomes 450,000 or
        // 350,000.
        int rentKind;
        std::vector<std::pair<int, double>> boxes;           // ImNumber1 after the run
        std::vector<std::tuple<int, int, double>> cells;     // (row from 0, column, value)
        std::vector<std::pair<int, const char*>> totals;     // "計" cells ("" empty)
    };
    // First case: 100 ㎡ × 1,000 = 100,000 a month, × 3 floors = 300,000 in box 83 and × 12 =
    // 3,600,000 in box 82. Fees go the same way from 10,000 to 30,000 and 360,000. The deposit of
    // 2 months and key money of 1 month are taken on the single rent, 200,000 and 100,000. The row
    // total is 3 × 110,000 + 300,000 = 630,000.
    const Case cases[] = {
        {"階数倍 3: rent and fees ×3, deposit and key money once",
         {row75({{H75::kBai, "3"}, {H75::kTinMen, "100"}, {H75::kTan, "1000"}, {H75::kKyoTan, "100"},
                 {H75::kHoshoMon, "2"}, {H75::kKenMon, "1"}})},
         0,
         {{83, 300000}, {82, 3600000}, {13, 30000}, {12, 360000}, {81, 200000}, {76, 100000}, {11, 0}, {9, 0}},
         {{0, H75::kKin, 100000}, {0, H75::kKyoKin, 10000}, {0, H75::kHoshoKin, 200000}, {0, H75::kKenKin, 100000},
          {0, H75::kTotal, 630000}, {0, H75::kKusitu, 1}, {0, H75::kKusitu2, 1}},
         {{H75::kTinMen, "300"}, {H75::kKin, "300000"}, {H75::kHoshoKin, "200000"}, {H75::kTotal, "630000"},
          {H75::kTan, ""}, {H75::kBai, ""}, {H75::kTokiMen, ""}, {H75::kKusitu, ""}, {H75::kKusitu2, ""},
          {H75::kHoshoMon, ""}}},
        {"階数倍 by CInt: 2.5 counts 2, 3.5 counts 4, 0 and empty count 1",
         {row75({{H75::kBai, "2.5"}, {H75::kKin, "1000"}}), row75({{H75::kBai, "3.5"}, {H75::kKin, "1000"}}),
          row75({{H75::kBai, "0"}, {H75::kKin, "1000"}}), row75({{H75::kBai, ""}, {H75::kKin, "1000"}})},
         0,
         {{83, 8000}},
         {{0, H75::kTotal, 2000}, {1, H75::kTotal, 4000}, {2, H75::kTotal, 1000}, {3, H75::kTotal, 1000}},
         {{H75::kKin, "8000"}}},
        {"parking: its own line, out of 計, its deposits ignored",
         {row75({{H75::kKin, "100000"}, {H75::kHoshoKin, "50000"}}),
          row75({{H75::kKubun, "駐車場"}, {H75::kBai, "2"}, {H75::kKin, "20000"}, {H75::kKyoKin, "1000"},
                 {H75::kHoshoKin, "40000"}, {H75::kKenKin, "10000"}})},
         0,
         {{83, 100000}, {11, 40000}, {9, 480000}, {13, 0}, {81, 50000}, {76, 0}},
         {},
         {{H75::kKin, "100000"}, {H75::kHoshoKin, "50000"}, {H75::kKyoKin, ""}, {H75::kKenKin, ""}}},
        {"actual rents; self-use subtracted in both kinds",
         {row75({{H75::kKin, "500000"}, {H75::kKin + kReal, "400000"}, {H75::kKin + kOwn, "50000"},
                 {H75::kKyoKin, "9000"}, {H75::kKyoKin + kReal, "8000"}, {H75::kKyoKin + kOwn, "1000"}})},
         1,
         {{83, 350000}, {13, 7000}},
         {{0, H75::kKusitu, 0.1}, {0, H75::kKusitu2, 0.2}},
         {}},
        {"potential rents minus self-use",
         {row75({{H75::kKin, "500000"}, {H75::kKin + kReal, "400000"}, {H75::kKin + kOwn, "50000"}})},
         0,
         {{83, 450000}},
         {{0, H75::kTotal, 500000}, {0, H75::kTotal + kReal, 400000}, {0, H75::kTotal + kOwn, 50000}},
         {}},
        {"a 可能 total of 0: vacancy 0",
         {row75({{H75::kKin + kReal, "400000"}})},
         0,
         {},
         {{0, H75::kKusitu, 0}, {0, H75::kKusitu2, 0}},
         {{H75::kTotal, ""}}},
    };
    // Vacancy in the self-use case: the totals are 509,000 potential, 408,000 actual and 51,000
    // self-use. kKusitu treats self-use as occupied, 50,000 / 509,000, shown as 0.1. kKusitu2 does
    // not, 101,000 / 509,000, shown as 0.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H75 m;
        m.rows = c.rows;
        m.rentKind = c.rentKind;
        // One run fills the row cells, the totals row and the numbered boxes, so all three are
        // checked after it.
        m.CalcShuekiUti();
        for (const auto& [index, value] : c.boxes)
            EXPECT_DOUBLE_EQ(m.N(index), value) << index;
        for (const auto& [r, col, value] : c.cells)
            EXPECT_DOUBLE_EQ(cell(m.rows[std::size_t(r)], col), value) << r << " " << col;
        // "" means the total is left blank. That holds for columns where a sum has no meaning,
        // such as unit prices, and for sums of nothing.
        for (const auto& [col, text] : c.totals)
            EXPECT_EQ(m.totals[col], QString::fromUtf8(text)) << col;
    }
}

TEST(BreakdownIncomeModel, ColumnsAndTheirStoredNames)
{
    const QStringList h75 = H75::Headings();
    // One entry more than kColumnCount; the column constants index the headings directly.
    ASSERT_EQ(h75.size(), H75::kColumnCount + 1);
    EXPECT_EQ(h75[H75::kKubun], "区分");
    EXPECT_EQ(h75[H75::kTan], "②可能 月額賃料 (円／㎡)");
    EXPECT_EQ(h75[H75::kTotal + kOwn], "⑳自用 賃料等合計 (円)");
    EXPECT_EQ(h75[H75::kKusitu2], "空室率 自用含まず (％)");
    const QStringList h76 = H76::Headings();
    ASSERT_EQ(h76.size(), H76::kColumnCount + 1);
    EXPECT_EQ(h76[H76::kKubun], "区分");
    EXPECT_EQ(h76[H76::kSaiyou], "(AorA')採用賃料");
    // Every cell but the mark is stored; the readers rely on these columns.
    EXPECT_EQ(H75::Bindings().size(), std::size_t(H75::kColumnCount - 1));
    EXPECT_EQ(H76::Bindings().size(), std::size_t(H76::kColumnCount - 1));
    // The casts keep the four pairs one type, which the braced list needs; the sums are already
    // int.
    for (const auto& [col, name] : {std::pair{H75::kTotal + kOwn, "F_TIN_TOTAL_3"}, std::pair{int(H75::kKusitu), "F_KUSITU_RITU"},
                                    std::pair{H75::kKin + kReal, "F_TIN_KIN_2"}, std::pair{int(H75::kTokiMen), "F_TOKI_MEN"}})
        for (const RentRollBinding& b : H75::Bindings())
            if (b.gridCol == col) {
                // Compares the characters; a plain equality on C strings would compare addresses.
                EXPECT_STREQ(b.column, name);
            }
    // The row: the numbers, the rent kind, four texts, the code and two keys.
    EXPECT_EQ(H75::Fields().size() + 1 + 4 + 3, std::size_t(53));
    // Both breakdowns come to 53 columns, so a field added to a model without its counterpart in
    // the row breaks one of these two sums.
    EXPECT_EQ(H76::Fields().size() + H76::Texts().size() + 3, std::size_t(53));
}

TEST(BreakdownIncomeModel, YearlyIncomeLines)
{
    H75 m;
    m.rows = {row75({{H75::kKin, "100000"}, {H75::kHoshoKin, "1000000"}, {H75::kKenKin, "1000000"}})};
    m.Set(80, 2);    // deposits at 2 %
    m.Set(77, 5);    // key money: 5 % over 10 years
    m.Set(78, 10);
    m.Set(73, 12345);
    m.CalcShuekiUti();
    EXPECT_DOUBLE_EQ(m.N(79), 20000);
    // The factor is rounded before it is used: 5 % over 10 years is 0.129504…, cut to 0.1295. On
    // 1,000,000 that gives 129,500 and not 129,504.
    EXPECT_DOUBLE_EQ(m.N(75), 0.1295);  // capital recovery to four decimals
    EXPECT_DOUBLE_EQ(m.N(74), 129500);
    // 1,361,845 in all; the 12,345 typed into box 73 is added as it stands.
    EXPECT_DOUBLE_EQ(m.N(72), 1200000 + 20000 + 129500 + 12345);
    // Either rate 0: no factor, no amount.
    m.Set(78, 0);
    // The same model is run again, so the earlier factor and amount must be overwritten with 0 and
    // not left standing.
    m.CalcShuekiUti();
    EXPECT_DOUBLE_EQ(m.N(75), 0);
    EXPECT_DOUBLE_EQ(m.N(74), 0);
    m.Set(80, 0);
    m.CalcShuekiUti();
    EXPECT_DOUBLE_EQ(m.N(79), 0);
}

TEST(BreakdownIncomeModel, InvestmentExpensesAndPrices)
{
    // 建物等の初期投資額: three leading digits, half up.
    H75 m;
    m.Set(93, 100000);
    m.Set(102, 1235.67);
    m.CalcShokiToshi();
    // 100,000 × 1,235.67 = 123,567,000, which to three leading digits is 124,000,000.
    EXPECT_DOUBLE_EQ(m.N(92), 124000000);
    m.Set(102, 0);
    m.CalcShokiToshi();
    EXPECT_DOUBLE_EQ(m.N(92), 0);

    // Building tax: 12,345,678 × 14 / 1000 = 172,839, cut to 172,800, replacing the 999 typed in
    // box 107. Last case: 5 % of 4,000,000 is 200,000, 10 % of 3,000,000 is 300,000, 1 % of
    // 10,000,000 is 100,000, 4,000,000 / 20 is 200,000 and 0.5 % of 10,000,000 is 50,000. With the
    // typed 100,000 and 50,000 that makes 1,000,000, a ratio of 0.25.
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> in;
        std::vector<std::pair<int, double>> out;
        // Tells whether box 107 was worked out from the rates or keeps what was typed. Without a
        // rate the typed amount stays and still enters the total in box 126.
        bool taxComputed;
    } cases[] = {
        {"building tax: hundreds cut, computed",
         {{92, 12345678}, {113, 100}, {112, 14}, {107, 999}},
         {{107, 172800}, {114, 12345678}, {111, 12345678}, {105, 12345678}},
         true},
        {"building tax typed when no rate is given",
         {{92, 12345678}, {107, 55555}},
         {{107, 55555}, {126, 55555}},
         false},
        {"rates of 0 give 0; vacancy divisor 0 gives 0",
         {{72, 4000000}, {82, 3000000}, {92, 10000000}, {108, 0}},
         {{127, 0}, {124, 0}, {122, 0}, {119, 0}, {120, 0}, {117, 4000000}, {115, 3000000}, {109, 4000000}},
         false},
        {"expenses and their ratio",
         {{72, 4000000}, {82, 3000000}, {92, 10000000}, {125, 5}, {116, 10}, {123, 100000}, {110, 1}, {121, 50000},
          {108, 20}, {106, 0.5}, {118, 0}},
         {{127, 200000}, {124, 300000}, {122, 100000}, {120, 200000}, {119, 50000}, {126, 1000000}, {103, 0.25}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H75 e;
        for (const auto& [i, v] : c.in)
            e.Set(i, v);
        e.CalcSohiyo();
        for (const auto& [i, v] : c.out)
            EXPECT_DOUBLE_EQ(e.N(i), v) << i;
        EXPECT_EQ(e.buildingTaxComputed, c.taxComputed);
    }

    // Price ① is gross × (1 − ratio) / rate: 3,000,000 / 5 % = 60,000,000. Price ② is gross /
    // gross yield: 4,000,000 / 8 % = 50,000,000. Price ③ subtracts the expenses as an amount. In
    // the last case 1,234,567 / 7 % = 17,636,671 becomes 17,637,000.
    struct Price {
        const char* name;
        double gross, expenses, ratio, rate, grossYield;
        double net1, price1, price2, net3, price3;
    } prices[] = {
        {"ratio 0.25: ① net = gross × 0.75", 4000000, 1000000, 0.25, 5, 8, 3000000, 60000000, 50000000, 3000000,
         60000000},
        {"yield 0: ① and ③ 0; gross yield 0: ② 0", 4000000, 1000000, 0.25, 0, 0, 3000000, 0, 0, 3000000, 0},
        {"prices rounded by the option (thousands)", 1234567, 0, 0, 7, 0, 1234567, 17637000, 0, 1234567, 17637000},
    };
    for (const Price& p : prices) {
        SCOPED_TRACE(p.name);
        H75 e;
        e.Set(72, p.gross);
        e.Set(126, p.expenses);
        e.Set(103, p.ratio);
        e.Set(1, p.rate);
        e.Set(0, p.grossYield);
        e.CalcShuekiKakakuUti();
        EXPECT_DOUBLE_EQ(e.N(10), p.net1);
        EXPECT_DOUBLE_EQ(e.N(2), p.price1);
        EXPECT_DOUBLE_EQ(e.N(3), p.price2);
        EXPECT_DOUBLE_EQ(e.N(133), p.net3);
        EXPECT_DOUBLE_EQ(e.N(5), p.price3);
        // The remaining boxes repeat the inputs: 1 in 4, 103 in 7, 72 in 135 and 126 in 134. They
        // must be refreshed in the same run as the prices.
        EXPECT_DOUBLE_EQ(e.N(4), p.rate);
        EXPECT_DOUBLE_EQ(e.N(7), p.ratio);
        EXPECT_DOUBLE_EQ(e.N(135), p.gross);
        EXPECT_DOUBLE_EQ(e.N(134), p.expenses);
    }
}

TEST(BreakdownCapitalisationModel, OverviewAges)
{
    struct Case {
        const char* name;
        double elapsed, life, land, ratio, floor;
        // 47 − 12 leaves 35 years, and 12 / 47 = 25.5 % shows as 26. Past its life a building
        // gives 0 for both, not a negative rest or more than 100 %. The use is 480 / (200 × 300 %)
        // = 80 %.
        double remain, aged, use;
    } cases[] = {
        {"12 of 47 years", 12, 47, 0, 0, 0, 35, 26, 0},
        {"past its life", 50, 47, 0, 0, 0, 0, 0, 0},
        {"elapsed 0", 0, 47, 0, 0, 0, 0, 0, 0},
        {"life 0", 12, 0, 0, 0, 0, 0, 0, 0},
        {"floor-area use", 0, 0, 200, 300, 480, 0, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H76 m;
        m.Set(1, c.elapsed);
        m.Set(2, c.life);
        m.Set(5, c.land);
        m.Set(6, c.ratio);
        m.Set(0, 123);  // shown before the run: the ratio takes the rent roll's area of this run
        // Held in a named variable because the row is built from a raw pointer into it. A floor of
        // 0 becomes an empty cell.
        const QByteArray floor = c.floor != 0 ? QByteArray::number(c.floor) : QByteArray();
        m.rows = {row76({{H76::kYukaMen, floor.constData()}})};
        m.CalcShuekiUtiNo2();
        EXPECT_DOUBLE_EQ(m.N(3), c.remain);
        EXPECT_DOUBLE_EQ(m.N(4), c.aged);
        EXPECT_DOUBLE_EQ(m.N(7), c.use);
        EXPECT_DOUBLE_EQ(m.N(0), c.floor);
    }
}

TEST(BreakdownCapitalisationModel, RentRollExpensesAndPrice)
{
    H76 m;
    // With the first unit counted twice, the area is 100 + 60 + 10 = 170, the rent 200,000 +
    // 90,000 + 10,000 = 300,000 and the fees 10,000. A year is 12 × 310,000 = 3,720,000, and the
    // assumed share is 90,000 / 300,000 = 30 %.
    m.rows = {row76({{H76::kBai, "2"}, {H76::kYukaMen, "50"}, {H76::kTukigaku, "100000"}, {H76::kKyouekihi, "5000"}}),
              row76({{H76::kYukaMen, "60"}, {H76::kSoutei, "90000"}}),
              row76({{H76::kKubun, "駐車場"}, {H76::kYukaMen, "10"}, {H76::kTukigaku, "10000"}})};
    m.CalcShuekiUtiNo2();
    EXPECT_DOUBLE_EQ(cell(m.rows[0], H76::kSaiyou), 100000);  // per unit, not × 階数倍
    // The second unit has no monthly rent, so its assumed rent is adopted.
    EXPECT_DOUBLE_EQ(cell(m.rows[1], H76::kSaiyou), 90000);
    // Parking counts in area, rent and the share, not in "計".
    EXPECT_DOUBLE_EQ(m.N(0), 170);
    EXPECT_DOUBLE_EQ(m.N(8), 300000);
    EXPECT_DOUBLE_EQ(m.N(9), 10000);
    EXPECT_DOUBLE_EQ(m.N(10), 3720000);
    EXPECT_DOUBLE_EQ(m.N(11), 30);
    // 170 less the 10 ㎡ of parking; the rent below likewise leaves out its 10,000.
    EXPECT_EQ(m.totals[H76::kYukaMen], "160");
    EXPECT_EQ(m.totals[H76::kSaiyou], "290000");
    EXPECT_EQ(m.totals[H76::kBai], "");
    EXPECT_EQ(m.totals[H76::kKubun], "");

    // The Part's own share: 290,000 of which 90,000 assumed.
    H76 s;
    s.rows = {row76({{H76::kBai, "2"}, {H76::kTukigaku, "100000"}}), row76({{H76::kSoutei, "90000"}})};
    s.CalcShuekiUtiNo2();
    EXPECT_DOUBLE_EQ(s.N(8), 290000);
    // 90,000 / 290,000 = 31.034 %, kept to two decimals.
    EXPECT_DOUBLE_EQ(s.N(11), 31.03);

    // Expenses: amounts from ratios to the yen, ratios from amounts to six decimals.
    H76 e;
    e.rows = {row76({{H76::kTukigaku, "250000"}})};  // 有効総収益 3,000,000
    // The pairs run in both directions. Boxes 13 and 15 are ratios that give the amounts in 12 and
    // 14; boxes 16 and 18 are amounts that give the ratios in 17 and 19. For example, 3.333 % of
    // 3,000,000 is 99,990.
    e.Set(13, 3.333);
    e.Set(15, 5);
    e.Set(16, 111111);
    e.Set(18, 823456);
    e.Set(32, 5.0);
    e.Set(33, 0.25);
    e.CalcShuekiUtiNo2();
    EXPECT_DOUBLE_EQ(e.N(10), 3000000);
    EXPECT_DOUBLE_EQ(e.N(12), 99990);
    EXPECT_DOUBLE_EQ(e.N(14), 150000);
    EXPECT_DOUBLE_EQ(e.N(17), 3.7037);
    EXPECT_DOUBLE_EQ(e.N(19), 27.448534);  // 27.4485333… as the shared rounding gives six decimals
    // 99,990 + 150,000 + 111,111 + 823,456 = 1,184,557: to the thousand.
    EXPECT_DOUBLE_EQ(e.N(28), 1185000);
    // Taken from the rounded total: 1,185,000 / 3,000,000.
    EXPECT_DOUBLE_EQ(e.N(29), 39.5);
    // 5.0 + 0.25 = 5.25, rounded to one decimal. The price below divides by this 5.3 and not by
    // 5.25.
    EXPECT_DOUBLE_EQ(e.N(34), 5.3);
    EXPECT_DOUBLE_EQ(e.N(35), 3000000);
    EXPECT_DOUBLE_EQ(e.N(36), 1185000);
    EXPECT_DOUBLE_EQ(e.N(37), 1815000);
    EXPECT_DOUBLE_EQ(e.N(38), 1815000);
    EXPECT_DOUBLE_EQ(e.N(39), 5.3);
    // 34,245,283.02 before rounding; the next box holds it to the thousand.
    EXPECT_DOUBLE_EQ(e.N(40), 1815000 / 5.3 * 100);  // unrounded
    EXPECT_DOUBLE_EQ(e.N(41), 34245000);              // by the option item 収益価格

    // 有効総収益 0: no ratios and no amounts; rate 0: no prices.
    H76 z;
    z.Set(13, 3);
    // With no rent rows there is no base: the 3 % gives 0 and the 100,000 gets ratio 0 in place of
    // a division by zero. The amount itself still counts in the expense total.
    z.Set(16, 100000);
    z.CalcShuekiUtiNo2();
    EXPECT_DOUBLE_EQ(z.N(12), 0);
    EXPECT_DOUBLE_EQ(z.N(17), 0);
    EXPECT_DOUBLE_EQ(z.N(28), 100000);
    EXPECT_DOUBLE_EQ(z.N(40), 0);
    EXPECT_DOUBLE_EQ(z.N(41), 0);
}
