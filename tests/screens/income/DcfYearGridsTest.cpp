// The DCF screen's yearly income and expense sheets without a window: the
// edge cases of the computation as one table, the columns each manual-input
// box locks, the tax boxes' clicks, and the capital-expenditure sheet's
// totals and re-layout.
#include "DcfRentFixture.h"

#include "screens/income/dcf/DcfRentRoll.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using DM = frmH74Model;
using DR = DcfRentRoll;

// Runs the yearly chain on models built in memory and compares numbers, formula texts and sheet
// sizes with figures worked out by hand. A YearCase goes through computed(), which sets the years,
// types the rent roll, lays the sheets out, applies the case's own input and starts the
// computation; the small structs hold what is then expected. The order matters, because the layout
// creates the cells that the input is typed into. The later tests drive the model directly to
// check locking, the tax boxes and re-layout.
struct SheetCell {
    int grid, col, row;
    double value;
};
// The tag is the formula text kept with a cell and is compared character by character. An empty
// string expects no formula, as for a typed year.
struct SheetTag {
    int grid, col, row;
    const char* tag;
};
// The index is a position in the model's numbers. A nullptr tag skips the formula check, while an
// empty string would demand an empty one.
struct FieldValue {
    int index;
    double value;
    const char* tag;  // nullptr: not checked
};
struct SheetSize {
    int grid, rows, cols;
};

// Expected lists may be empty, and then nothing of that kind is checked. The rent rows are typed
// in order from row 1, so the first row after them is "計".
struct YearCase {
    const char* name;
    int n;
    std::vector<RentCells> rent;
    // Runs once the cells exist, so it can type into any year of the layout. A nullptr leaves the
    // function empty, and computed() skips it.
    std::function<void(DM&)> before;  // after the layout, before the chain
    std::vector<SheetCell> cells;
    std::vector<SheetTag> tags;
    std::vector<FieldValue> fields;
    std::vector<SheetSize> sizes;
};

// A model of n years with the rent roll typed, laid out, prepared and computed as the screen does.
DM computed(const YearCase& c)
{
    DM m;
    // Years and rent rows are both set before LayOut, which sizes the sheets by them: sheet 2 gets
    // 3 + 2n columns and a row for each unit and "計".
    m.SetNum(DM::kTenbai, c.n);
    DcfRentTest::typeRows(m, c.rent);
    m.LayOut();
    if (c.before)
        c.before(m);
    // This one call also carries the rents on into the income and expense sheets, so the cases
    // need no further step before comparing.
    m.CalcShokiChinryo();
    return m;
}

void typeCell(DM& m, int grid, int col, int row, double v)
{
    m.sheets[static_cast<std::size_t>(grid)].SetNumber(col, row, v);
}

// Gives 100000 rent and 10000 common charge a month, so a year's gross income is 110000 * 12 =
// 1320000, the base of the repair cost cases.
const RentCells kOneUnit = {{DR::kTinMen, "100"}, {DR::kKin, "100000"}, {DR::kKyoKin, "10000"}};

}  // namespace

TEST(DcfYearGrids, EdgeCasesOfTheYearlyComputation)
{
    // In sheet 2 year y stands in column 3 + 2y, with the rate leading to it one column to the
    // left: year 4 is column 11 and its rate column 10. Sheet 3 takes three columns a year and
    // sheet 4 five, so year 3 has its rent in column 11 of sheet 3 and its charge in column 15 of
    // sheet 4.
    const YearCase cases[] = {
        {"n = 1: one year block, one year row",
         1,
         {kOneUnit},
         nullptr,
         {{2, 5, 1, 100000}, {2, 5, 2, 100000}},
         {},
         {},
         {{2, 2, 5}, {3, 2, 7}, {4, 2, 9}, {5, 2, 7}, {8, 1, 9}, {9, 1, 3}, {16, 1, 6}}},
        {"a holding period or construction period past 99 years lays out and counts 99",
         1000000000,
         {kOneUnit},
         [](DM& m) {
             m.ChooseOption(1);
             // 1e12 is beyond a 32-bit int, unlike the holding period's 1000000000, and both must
             // still come out as 99.
             m.SetNum(DM::kKenchikuKikan, 1e12);
             // The rate is there so that the 0 expected in year 99 comes from the construction
             // period and not from a missing rate.
             typeCell(m, 9, 2, 99, 5);
         },
         {{9, 3, 99, 0}, {2, 201, 2, 100000}},
         {},
         {},
         {{2, 2, 201}, {4, 2, 499}, {8, 99, 9}, {16, 99, 202}}},
        {"change rates chain year by year",
         4,
         {kOneUnit},
         [](DM& m) {
             // Year 2 is 100000 * 1.03 = 103000 and year 3 is 103000 * 0.985 = 101455. Year 4 has
             // no rate and repeats 101455.
             typeCell(m, 2, 6, 1, 3);
             typeCell(m, 2, 8, 1, -1.5);
         },
         {{2, 7, 1, 103000}, {2, 9, 1, 101455}, {2, 11, 1, 101455}, {2, 9, 2, 101455}},
         {{2, 7, 1, "100000 * (1 + (3 / 100))"}, {2, 9, 1, "103000 * (1 + (-1.5 / 100))"},
          {2, 9, 2, "(101455 * 1)"}},
         {},
         {}},
        {"manual monthly rents: typed years stay and the losses take them",
         4,
         {kOneUnit},
         [](DM& m) {
             m.checks[11] = 1;
             typeCell(m, 2, 9, 1, 300000);
             // Computed, this rate would make year 4 300000 * 1.02 = 306000. Under the box the
             // typed 310000 has to stay, without a formula.
             typeCell(m, 2, 10, 1, 2);
             typeCell(m, 2, 11, 1, 310000);
         },
         {{2, 9, 1, 300000}, {2, 11, 1, 310000}, {2, 7, 1, 0}, {3, 11, 1, 300000}, {2, 9, 2, 300000}},
         {{2, 11, 1, ""}},
         {},
         {}},
        {"a parking row has no rent in sheets 2, 3, 5 but keeps its common charge",
         2,
         {kOneUnit, {{DR::kKubun, "駐車場"}, {DR::kKin, "20000"}, {DR::kKyoKin, "3000"}}},
         nullptr,
         {{2, 5, 2, 0}, {3, 5, 2, 0}, {5, 5, 2, 0}, {4, 5, 2, 3000}, {4, 5, 1, 10000}, {2, 5, 3, 100000}},
         {},
         {},
         {}},
        {"vacancy months 12 and 0; losses half away from zero",
         3,
         {{{DR::kKin, "100001"}, {DR::kKyoKin, "10000"}}},
         [](DM& m) {
             typeCell(m, 3, 6, 1, 12);
             // Half a month of 100001 is 50000.5, so the loss becomes -50001.
             typeCell(m, 3, 9, 1, 0.5);
             // Year 2's charge is 10000 * 1.1 = 11000. The half month typed in sheet 3 is taken
             // over, leaving 11000 * 11.5 = 126500, and year 3 without vacancy has 11000 * 12 =
             // 132000.
             typeCell(m, 4, 11, 1, 10);
         },
         {{3, 7, 1, -1200012}, {3, 10, 1, -50001}, {4, 8, 1, 12}, {4, 9, 1, 0}, {4, 10, 1, 10000},
          {4, 12, 1, 11000}, {4, 13, 1, 0.5}, {4, 14, 1, 126500}, {4, 14, 2, 126500}, {4, 15, 1, 11000},
          {4, 18, 1, 0}, {4, 19, 1, 132000}},
         {{3, 7, 1, "-(100001 * 12)"}, {4, 9, 1, "10000 * (12 - 12)"}, {4, 12, 1, "10000 * (1 + (10 / 100))"}},
         {},
         {}},
        {"bad-debt rate 0 gives no loss",
         2,
         {kOneUnit},
         [](DM& m) { typeCell(m, 5, 9, 1, 1.25); },
         {{5, 7, 1, 0}, {5, 10, 1, -1250}},
         {{5, 10, 1, "-(100000 * (1.25 / 100))"}},
         {},
         {}},
        {"階数倍 0 counts once in the per-floor totals, as in the rent roll",
         2,
         {{{DR::kBai, "0"}, {DR::kKin, "100000"}}, {{DR::kBai, "2"}, {DR::kKin, "50000"}}},
         [](DM& m) { typeCell(m, 3, 6, 2, 1); },
         {{2, 5, 3, 200000}, {3, 7, 3, -100000}},
         {{2, 5, 3, "(100000 * 1) + (50000 * 2)"}},
         {},
         {}},
        {"per-year mode: the totals row counts the rent roll's 計 and takes the rates",
         2,
         {{{DR::kBai, "2"}, {DR::kKin, "100000"}}, {{DR::kKin, "50000"}}},
         [](DM& m) {
             m.ChooseOption(13);
             // The option is chosen first and the sheets laid out again for it. Only then are the
             // rates typed.
             m.InitShunyuGrids();
             typeCell(m, 2, 6, 3, 10);
             // A rate on a unit row changes that row to 150000 but must not reach the totals row,
             // which stays at (2 * 100000 + 50000) * 1.1 = 275000.
             typeCell(m, 2, 6, 1, 50);
         },
         {{2, 5, 3, 250000}, {2, 7, 3, 275000}, {2, 7, 1, 150000}},
         {{2, 7, 3, "250000 * (1 + (10 / 100))"}},
         {},
         {}},
        {"更地 with k = 2: operating years start in year 3",
         5,
         {{{DR::kTinMen, "100"}, {DR::kKin, "100000"}}},
         [](DM& m) {
             m.ChooseOption(1);
             m.SetNum(DM::kKenchikuKikan, 2);
             m.SetNum(DM::kSonotaMonthly, 10000);
             // 777 marks cells of the two construction years. Finding it afterwards shows that the
             // computation leaves these rows alone.
             for (int r : {1, 2})
                 for (int c : {4, 8, 9})
                     typeCell(m, 8, c, r, 777);
             for (int r = 3; r <= 5; ++r)
                 typeCell(m, 8, 7, r, 100);
             // Year 4 becomes 120000 * 1.1 = 132000, and year 5 starts from that figure.
             typeCell(m, 8, 6, 4, 10);
             // With 100 of area the initial investment is 10000000. The two tax rates add up to
             // 1.5 % and field 44 halves the base, so the building tax is 10000000 * 0.5 * 0.015 =
             // 75000 from year 3 on.
             m.SetNum(DM::kTateTanka16, 100000);
             m.SetNum(38, 1);
             m.SetNum(39, 0.5);
             m.SetNum(44, 50);
             // Rates are typed for the construction years too, so that their 0 results prove the
             // years are skipped. In year 3 they give 1200000 * 5 % = 60000 in sheet 9 and
             // 10000000 * 0.1 % = 10000 in sheet 13.
             for (int r = 1; r <= 5; ++r) {
                 typeCell(m, 9, 2, r, 5);
                 typeCell(m, 11, 3, r, 2);
                 typeCell(m, 13, 2, r, 0.1);
             }
             m.sheets[17].SetNumber(2, 7, 5000000);
         },
         {{8, 4, 1, 777}, {8, 8, 2, 777}, {8, 9, 2, 777}, {8, 5, 3, 120000}, {8, 8, 3, 120000},
          {8, 5, 4, 120000}, {8, 8, 4, 132000}, {8, 5, 5, 132000}, {12, 4, 1, 0}, {12, 6, 2, 0},
          {12, 4, 3, 75000}, {12, 6, 3, 75000}, {12, 4, 4, 75000}, {13, 4, 1, 0}, {13, 4, 2, 0},
          {13, 1, 3, 10000000}, {13, 4, 3, 10000}, {13, 4, 4, 10000}, {9, 3, 1, 0}, {9, 3, 2, 0},
          {9, 1, 3, 1200000}, {9, 3, 3, 60000}, {11, 1, 1, 0}, {11, 4, 1, 0}, {11, 4, 5, 0}},
         {{8, 8, 4, "132000 * (100 / 100)"}, {8, 5, 4, "120000 * (1 + (0 / 100))"}},
         {{DM::kSonotaYearly, 120000, "10,000 * 12"}, {DM::kShokiTosi, 10000000, nullptr},
          {DM::kBuildingTax, 75000, nullptr}},
         {}},
        {"(土地)％ empty counts 1; the land tax grows from year 1",
         2,
         {kOneUnit},
         [](DM& m) {
             // Field 41 is left empty and counts as 1, so the tax is 10000000 * (1.4 + 0.3) % =
             // 170000. The 10 % typed for year 2 makes it 187000.
             m.SetNum(40, 10000000);
             m.SetNum(38, 1.4);
             m.SetNum(39, 0.3);
             typeCell(m, 12, 2, 2, 10);
         },
         {{12, 1, 1, 170000}, {12, 3, 1, 170000}, {12, 1, 2, 170000}, {12, 3, 2, 187000}, {12, 7, 2, 187000}},
         {{12, 3, 2, "170000 * 1.1"}},
         {{DM::kLandTax, 170000, "10,000,000 * 1 * 0.017"}},
         {}},
        {"tax rates summing to 0 count 100 %",
         1,
         {kOneUnit},
         [](DM& m) {
             // Fields 38 and 39 stay at 0, so only the 50 % in field 41 reduces the base: 1000000
             // * 0.5 = 500000.
             m.SetNum(40, 1000000);
             m.SetNum(41, 50);
         },
         {},
         {},
         {{DM::kLandTax, 500000, nullptr}},
         {}},
        {"initial investment to three leading digits; the building tax unrounded",
         1,
         {{{DR::kTinMen, "2000"}}},
         [](DM& m) {
             // 12345 * 2000 * 1.05 = 25924500 is cut to 25900000. The building tax starts from the
             // cut figure, 25900000 * 0.1 * 0.014 = 36260, and keeps all its digits.
             m.SetNum(DM::kTateTanka16, 12345);
             m.SetNum(DM::kSekkeiRitu, 5);
             m.SetNum(38, 1.4);
             m.SetNum(44, 10);
         },
         {},
         {},
         {{DM::kShokiTosi, 25900000, "12,345 * 2,000 * 1.05"}, {45, 25900000, "25,900,000"}, {42, 1.4, "1.4"},
          {DM::kBuildingTax, 36260, nullptr}},
         {}},
        {"a change rate of -100: no change in sheet 12, a 0 insured value in sheet 13",
         2,
         {kOneUnit},
         [](DM& m) {
             m.checks[12] = 1;
             m.SetNum(DM::kLandTax, 100000);
             m.checks[16] = 1;
             m.SetNum(DM::kShokiTosi, 1000000);
             // The same -100 has two meanings: sheet 12 counts the factor 0 as 1 and keeps 100000,
             // while sheet 13 multiplies by it and insures nothing from year 1 on.
             typeCell(m, 12, 2, 1, -100);
             typeCell(m, 13, 3, 1, -100);
             typeCell(m, 13, 2, 1, 1);
             typeCell(m, 13, 2, 2, 1);
         },
         {{12, 3, 1, 100000}, {12, 1, 2, 100000}, {13, 4, 1, 0}, {13, 1, 2, 0}, {13, 4, 2, 0}},
         {{12, 3, 1, "100000 * 1"}},
         {{DM::kLandTax, 100000, nullptr}, {DM::kShokiTosi, 1000000, nullptr}},
         {}},
        {"ｎ年度総収入 takes each year's gross income and empties the change rates",
         3,
         {kOneUnit},
         [](DM& m) {
             // With this choice each year has its own base, so the change rate of 5 is emptied and
             // the repair cost is 1320000 * 10 % = 132000.
             m.combos[3] = 1;
             for (int y = 1; y <= 3; ++y) {
                 typeCell(m, 11, 2, y, 5);
                 typeCell(m, 11, 3, y, 10);
             }
         },
         // The one unit's 110,000 a month is every year's gross income in the cash flow.
         {{11, 2, 1, 0}, {11, 2, 3, 0}, {11, 1, 2, 1320000}, {11, 4, 3, 132000}},
         {{11, 4, 3, "1320000 * 1 * 0.1"}},
         {},
         {}},
        {"初年度総収入 grows the first year's gross income by the rates",
         2,
         {kOneUnit},
         [](DM& m) {
             // The rate typed in year 1 leads to year 2: 1320000 * 1.1 = 1452000, of which the 10
             // % typed there is 145200.
             typeCell(m, 11, 2, 1, 10);
             typeCell(m, 11, 3, 2, 10);
         },
         {{11, 1, 2, 1452000}, {11, 4, 2, 145200}},
         {},
         {},
         {}},
        {"typed repair costs and premiums stay under their boxes",
         2,
         {kOneUnit},
         [](DM& m) {
             m.checks[9] = 1;
             m.checks[13] = 1;
             typeCell(m, 11, 4, 1, 12345);
             typeCell(m, 13, 4, 1, 6789);
             // A repair rate that would yield a cost if the box were not set, so the 12345 is
             // shown to survive it.
             typeCell(m, 11, 3, 1, 10);
             m.sheets[17].SetNumber(2, 7, 1000000);
         },
         {{11, 4, 1, 12345}, {13, 4, 1, 6789}},
         {},
         {},
         {}},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        DM m = computed(c);
        for (const SheetCell& e : c.cells) {
            const DcfSheet& s = m.sheets[static_cast<std::size_t>(e.grid)];
            // A cell outside the sheet stops the whole test here, before Number is asked for it.
            // The later cases then do not run.
            ASSERT_TRUE(s.Contains(e.col, e.row)) << e.grid << ":" << e.col << "/" << e.row;
            EXPECT_NEAR(s.Number(e.col, e.row), e.value, 1e-6) << e.grid << ":" << e.col << "/" << e.row;
        }
        for (const SheetTag& e : c.tags)
            EXPECT_EQ(m.sheets[static_cast<std::size_t>(e.grid)].At(e.col, e.row).tag, e.tag)
                << e.grid << ":" << e.col << "/" << e.row;
        for (const FieldValue& f : c.fields) {
            EXPECT_NEAR(m.Num(f.index), f.value, 1e-6) << f.index;
            if (f.tag) {
                EXPECT_EQ(m.numbers[static_cast<std::size_t>(f.index)].tag, f.tag) << f.index;
            }
        }
        for (const SheetSize& z : c.sizes) {
            EXPECT_EQ(m.sheets[static_cast<std::size_t>(z.grid)].Rows(), z.rows) << z.grid;
            EXPECT_EQ(m.sheets[static_cast<std::size_t>(z.grid)].Cols(), z.cols) << z.grid;
        }
    }
}

TEST(DcfYearGrids, EachManualBoxLocksAndColoursItsColumns)
{
    // An input of 0 means that no rate column is checked for that box. Setting a box swaps the
    // roles: the rate column is locked and grey, the result column open and without colour.
    // Clearing it gives the result its own colour back.
    const struct {
        int box, grid, input, result, color;
    } boxes[] = {
        {11, 2, 6, 7, DcfSheet::kBlue}, {1, 3, 6, 7, DcfSheet::kRed},   {2, 4, 11, 12, DcfSheet::kBlue},
        {3, 5, 9, 10, DcfSheet::kRed},  {4, 6, 9, 10, DcfSheet::kBlue}, {5, 7, 5, 6, DcfSheet::kBlue},
        {6, 8, 7, 8, DcfSheet::kBlue},  {0, 9, 0, 3, DcfSheet::kRed},   {8, 10, 0, 4, DcfSheet::kRed},
        {9, 11, 0, 4, DcfSheet::kRed},  {13, 13, 0, 4, DcfSheet::kRed}, {14, 14, 0, 3, DcfSheet::kRed},
        {17, 18, 2, 3, DcfSheet::kBlue},
    };
    DM m;
    m.SetNum(DM::kTenbai, 3);
    DcfRentTest::typeRows(m, {kOneUnit});
    m.LayOut();
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const DcfSheet& s = m.sheets[static_cast<std::size_t>(b.grid)];
        // The third pass repeats the first, to show that clearing a box undoes everything that
        // setting it did.
        for (int set : {0, 1, 0}) {
            m.checks[static_cast<std::size_t>(b.box)] = set;
            m.ApplyTeNyuryoku(b.box);
            if (b.input > 0) {
                EXPECT_EQ(s.At(b.input, 1).locked, set == 1);
                EXPECT_EQ(s.At(b.input, 1).color, set ? DcfSheet::kGrey : 0);
            }
            EXPECT_EQ(s.At(b.result, 1).locked, set == 0);
            EXPECT_EQ(s.At(b.result, 1).color, set ? 0 : b.color);
        }
    }
    // Per floor the income sheets' totals row stays summed, locked and red.
    m.checks[1] = 1;
    // With a single unit, row 2 of sheet 3 is the totals row.
    m.ApplyTeNyuryoku(1);
    EXPECT_TRUE(m.sheets[3].At(7, 2).locked);
    EXPECT_EQ(m.sheets[3].At(7, 2).color, DcfSheet::kRed);
    // The last column of 保証金運用益 belongs to no year.
    EXPECT_EQ(m.sheets[7].At(m.sheets[7].Cols(), 1).color, 0);
    EXPECT_FALSE(m.sheets[7].At(m.sheets[7].Cols(), 1).locked);
}

TEST(DcfYearGrids, TaxBoxesChangeOnlyTheirFieldsBorder)
{
    DM m;
    m.SetNum(DM::kTenbai, 2);
    m.LayOut();
    // With field 41 empty the computed tax is 1000000 * 1 % = 10000, easy to tell from the typed
    // 5.
    m.SetNum(40, 1000000);
    m.SetNum(38, 1);
    m.checks[12] = 1;
    m.Check1_Click(12, 4);
    EXPECT_EQ(m.numbers[DM::kLandTax].border, 1);
    m.SetNum(DM::kLandTax, 5);
    m.checks[12] = 0;
    m.Check1_Click(12, 4);
    // Only the border: the typed tax stays until the next computation.
    EXPECT_EQ(m.numbers[DM::kLandTax].border, 0);
    EXPECT_EQ(m.Num(DM::kLandTax), 5);
    // With the box cleared, the expense computation is what replaces the typed 5.
    m.CalcDcfShishutsu();
    EXPECT_EQ(m.Num(DM::kLandTax), 10000);
    // The building-tax box changes the border and the page computes.
    m.checks[10] = 1;
    // The box is already set, so the computation started by the click keeps this 7 and carries it
    // into year 1 of sheet 12.
    m.SetNum(DM::kBuildingTax, 7);
    m.Check1_Click(10, 4);
    EXPECT_EQ(m.numbers[DM::kBuildingTax].border, 1);
    EXPECT_EQ(m.Num(DM::kBuildingTax), 7);
    EXPECT_EQ(m.sheets[12].Number(4, 1), 7);
}

TEST(DcfYearGrids, CapitalExpenditureTotalsAndReLayout)
{
    DM m;
    m.SetNum(DM::kTenbai, 5);
    m.LayOut();
    // A reference into the model, so it shows each new layout below. The sheet has n rows and 4 +
    // 2n columns: with five years that is three item rows, "計" and 解体費等.
    DcfSheet& s = m.sheets[16];
    ASSERT_EQ(s.Cols(), 14);
    EXPECT_EQ(s.RowLine(1).header, "資本的支出");
    EXPECT_EQ(s.RowLine(2).header, " 2年");
    EXPECT_EQ(s.RowLine(4).header, "計");
    EXPECT_EQ(s.RowLine(5).header, "解体費等");
    EXPECT_TRUE(s.RowLine(5).hidden);  // 既存賃貸ビル
    EXPECT_EQ(s.ColLine(5).header, "1年 支出内容");
    // Columns 7 and 8 are year 2's text and amount. The items come to 100 + 200 + 300 = 600, and
    // the 5000 typed for 解体費等 in row 5 stays out of "計".
    for (int r = 1; r <= 3; ++r) {
        s.SetText(7, r, QStringLiteral("外壁%1").arg(r));
        s.SetNumber(8, r, 100.0 * r);
    }
    s.SetNumber(8, 5, 5000);
    m.CalcDcfShishutsu();
    // Per floor the totals row sums the items, locked and red.
    EXPECT_EQ(s.Number(8, 4), 600);
    EXPECT_TRUE(s.At(8, 4).locked);
    EXPECT_EQ(s.At(8, 4).color, DcfSheet::kRed);

    // Per year the totals row is typed; a re-layout keeps every entry.
    m.ChooseOption(11);
    m.InitHiyoGrids();
    EXPECT_TRUE(s.RowLine(1).hidden);
    EXPECT_FALSE(s.RowLine(4).hidden);
    EXPECT_FALSE(s.At(8, 4).locked);
    // 999 differs from the items' 600, so a sum written over it would be noticed.
    s.SetNumber(8, 4, 999);
    m.CalcDcfShishutsu();
    EXPECT_EQ(s.Number(8, 4), 999);
    EXPECT_EQ(s.Text(7, 2), "外壁2");

    // A longer holding period keeps the items by row, 計 and 解体費等 by role.
    m.SetNum(DM::kTenbai, 7);
    m.InitHiyoGrids();
    ASSERT_EQ(s.Rows(), 7);
    EXPECT_EQ(s.Text(7, 3), "外壁3");
    EXPECT_EQ(s.Number(8, 6), 999);
    EXPECT_EQ(s.Number(8, 7), 5000);
    EXPECT_EQ(s.Text(7, 4), "");
    // A shorter one drops the items and years beyond it.
    m.SetNum(DM::kTenbai, 3);
    // Back to summing: three years leave one item row, so "計" in row 2 becomes 100 in place of the
    // typed 999.
    m.ChooseOption(10);
    m.InitHiyoGrids();
    ASSERT_EQ(s.Cols(), 10);
    EXPECT_EQ(s.Text(7, 1), "外壁1");
    EXPECT_EQ(s.Number(8, 3), 5000);
    m.CalcDcfShishutsu();
    EXPECT_EQ(s.Number(8, 2), 100);
    // Below three years there is no item row to sum: the totals row is typed.
    m.SetNum(DM::kTenbai, 2);
    m.InitHiyoGrids();
    EXPECT_FALSE(s.At(6, 1).locked);
}
