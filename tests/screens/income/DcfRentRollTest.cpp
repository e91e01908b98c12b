// The DCF rent roll without a window: the first-year computation's edge
// cases, the row steps with the income sheets following, the stored rows
// with the breakdown's own columns kept, and the import of the breakdown.
#include "DcfRentFixture.h"

#include "platform/notice/MsgRecorder.h"

#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;
using DR = DcfRentRoll;

// Checks the rent roll through the model alone: unit rows are either typed into a fresh
// frmH74Model or stored in T_CHINRYO and read by loaded(), one model step is run, and the sheets,
// carried records or stored columns are compared. A row step has to move the rent grid, income
// sheets 2 to 5 and the carried records together, so marks and carried fold each into one string
// where a part left behind shows at once. Rows must be stored before loaded(), and
// markIncomeSheets must run before marks means anything for the income sheets.
class DcfRentRollTest : public DcfRentTest {
protected:
    // Column 3 of every row and a typed column (6) of each income sheet, as one text.
    static QString marks(const DM& m)
    {
        // Gives the rent names first, then one group of numbers for each income sheet. "計" has no
        // name, so four units read "A,B,C,D," with a trailing comma, while its row does show a
        // number in the other groups.
        QStringList out;
        const DcfSheet& s = m.sheets[DM::kRentGrid];
        QStringList rent;
        for (int r = 1; r <= s.Rows(); ++r)
            rent << s.Text(DR::kMeisho, r);
        out << rent.join(",");
        // Row counts come from each sheet itself, so a sheet that failed to follow an insertion or
        // deletion shows a list of another length.
        for (int g = 2; g <= 5; ++g) {
            QStringList rows;
            for (int r = 1; r <= m.sheets[g].Rows(); ++r)
                rows << QString::number(m.sheets[g].Number(6, r));
            out << rows.join(",");
        }
        return out.join(" / ");
    }
    // The carried records' column, "計" last.
    static QString carried(const DM& m, const char* column)
    {
        // ColIndex counts from 1 and a record from 0, hence no - 1. A row without a record prints
        // "-", which keeps it apart from a record holding 0 or an empty text.
        QStringList out;
        const int no = ClsTChinryo().ColIndex(QString::fromLatin1(column));
        for (const DR::Record& rec : m.RentRecords())
            out << (rec.empty() ? QStringLiteral("-") : CnvStrVal(rec[std::size_t(no - 1)]));
        return out.join(",");
    }
    // Two years are the least that work here: sheet 2 has 3 + 2n columns, so one year ends at
    // column 5 and column 6 would not exist. The layout has to come before the marks, as it sizes
    // the sheets. Each mark is its row number, so a gap tells which row went and a 0 which one is
    // new.
    static void markIncomeSheets(DM& m)
    {
        m.SetNum(DM::kTenbai, 2);
        m.LayOut();
        for (int g = 2; g <= 5; ++g)
            for (int r = 1; r <= m.sheets[g].Rows(); ++r)
                m.sheets[g].SetNumber(6, r, r);
    }
    // Four stored unit rows A to D (deposit months 10 to 40) and "計" (99);
    // two years, the income sheets' typed column 6 marked 1 to 5 by row.
    DM fourRows()
    {
        const char* names[] = {"A", "B", "C", "D"};
        for (int r = 1; r <= 4; ++r)
            rentRow(r, {{"F_MEISHO", vb::Variant(QString::fromLatin1(names[r - 1]))},
                        {"F_BAI", vb::Variant(1.0)},
                        {"F_HOSHO_MON_1", vb::Variant(10.0 * r)}});
        // 99 is deliberately not the sum of the units, 10 + 20 + 30 + 40 = 100, so a recomputed
        // "計" could not pass for the carried one.
        rentRow(0, {{"F_HOSHO_MON_1", vb::Variant(99.0)}});
        DM m = loaded();
        markIncomeSheets(m);
        return m;
    }
};

// Rows count from 1 with "計" right after the typed ones, so two typed rows put it in row 3. A cell
// expected to be empty goes into empties, since its number alone would look the same as a 0.
struct RentCase {
    const char* name;
    std::vector<RentCells> rows;  // empty: only "計"
    int basis;                    // Combo1(11)
    std::vector<std::tuple<int, int, double>> values;  // col, row, value
    std::vector<std::pair<int, int>> empties;          // col, row
    double floorArea;
    double parking;
};

}  // namespace

// Factor example from the second case: areas 10, 20 and 5 with 階数倍 empty, 0 and 2 give 10 + 20 + 2
// * 5 = 40 in "計". The third row's common charge is 5 * 100 = 500, counted twice as 1000, so the
// total is 10000 + 5000 + 1000 = 16000.
TEST_F(DcfRentRollTest, FirstYearComputationEdgeCases)
{
    // Parking example: 20000, 18000 and 5000 with factor 3 become 60000, 54000 and 15000. The
    // income is 60000 - 15000 = 45000 on basis 0 and 54000 - 15000 = 39000 on basis 1. The floor
    // area does include parking, 100 + 3 * 12.5 = 137.5, though "計" shows only 100. In the vacancy
    // case column 23 of row 3 is 1 - 50000 / 100000 = 0.5.
    const RentCase cases[] = {
        {"only the totals row", {}, 0, {}, {{4, 1}, {6, 1}, {8, 1}, {11, 1}, {22, 1}, {23, 1}}, 0, 0},
        {"階数倍 empty or 0 counts once",
         {{{4, ""}, {6, "10"}, {7, "1000"}}, {{4, "0"}, {6, "20"}, {8, "5000"}}, {{4, "2"}, {6, "5"}, {9, "100"}}},
         0,
         {{8, 1, 10000}, {11, 1, 10000}, {8, 2, 5000}, {11, 2, 5000}, {10, 3, 500}, {11, 3, 1000}, {22, 1, 1},
          {23, 1, 1}, {6, 4, 40}, {8, 4, 15000}, {10, 4, 1000}, {11, 4, 16000}},
         {{4, 4}, {13, 4}, {16, 4}, {22, 4}, {23, 4}},
         40,
         0},
        {"a unit rent of 0 keeps the typed amount, any other overwrites it",
         {{{6, "10"}, {7, "0"}, {8, "7777"}}, {{6, "10"}, {12, "300"}, {13, "9999"}, {18, "123"}}},
         0,
         {{8, 1, 7777}, {13, 2, 3000}, {18, 2, 123}, {16, 2, 3000}, {21, 2, 123}, {22, 2, 0}, {23, 2, 0},
          {8, 3, 7777}, {13, 3, 3000}},
         {},
         20,
         0},
        {"a parking row stays out of 計, its rent less own use is the parking income",
         {{{6, "100"}, {8, "100000"}, {13, "100000"}},
          {{2, "駐車場"}, {4, "3"}, {6, "12.5"}, {8, "20000"}, {13, "18000"}, {18, "5000"}}},
         0,
         {{11, 2, 60000}, {16, 2, 54000}, {21, 2, 15000}, {6, 3, 100}, {8, 3, 100000}, {13, 3, 100000}},
         {{18, 3}, {21, 3}},
         137.5,
         45000},
        {"the actual rent basis takes the parking row's actual rent",
         {{{2, "駐車場"}, {4, "3"}, {6, "12.5"}, {8, "20000"}, {13, "18000"}, {18, "5000"}}},
         1,
         {},
         {{6, 2}, {8, 2}, {11, 2}},
         37.5,
         39000},
        {"vacancy ratios, not percentages",
         {{{8, "100000"}, {13, "100000"}}, {{8, "100000"}}, {{8, "100000"}, {13, "50000"}, {18, "25000"}}},
         0,
         {{22, 1, 0}, {23, 1, 0}, {22, 2, 1}, {23, 2, 1}, {22, 3, 0.3}, {23, 3, 0.5}},
         {{22, 4}, {23, 4}},
         0,
         0},
    };
    for (const RentCase& c : cases) {
        SCOPED_TRACE(c.name);
        DM m;
        // Both results start at 1, so a case that expects 0 proves that the computation wrote it.
        m.SetNum(DM::kFloorArea, 1);
        m.SetNum(DM::kParkingMonthly, 1);
        // Deleting the one unit row leaves "計" as row 1, which is why that case looks for its
        // empty cells there.
        if (c.rows.empty())
            m.sheets[DM::kRentGrid].DeleteRow(1);
        else
            typeRows(m, c.rows);
        // The basis has to be set before the computation, which uses it to choose the rent that
        // the parking income is taken from.
        m.combos[DM::kRentBasisCombo] = c.basis;
        m.CalcShokiChinryo();
        const DcfSheet& s = m.sheets[DM::kRentGrid];
        for (const auto& [col, row, value] : c.values)
            EXPECT_DOUBLE_EQ(s.Number(col, row), value) << col << "/" << row;
        for (const auto& [col, row] : c.empties)
            EXPECT_EQ(s.Text(col, row), "") << col << "/" << row;
        EXPECT_DOUBLE_EQ(m.Num(DM::kFloorArea), c.floorArea);
        EXPECT_DOUBLE_EQ(m.Num(DM::kParkingMonthly), c.parking);
        // The computed columns and "計" take no typing.
        for (int col : {11, 16, 21, 22, 23})
            EXPECT_TRUE(s.At(col, 1).locked && s.At(col, 1).color == DcfSheet::kRed) << col;
        EXPECT_TRUE(s.At(3, s.Rows()).locked);
        // When "計" stands alone, row 1 is "計" itself, so the check for an open amount cell needs a
        // unit row.
        if (s.Rows() > 1) {
            EXPECT_FALSE(s.At(8, 1).locked);
        }
    }
}

TEST_F(DcfRentRollTest, DeletingARowTakesTheIncomeSheetsAndRecordsAlong)
{
    ui::MsgRecorder boxes;
    DM m = fourRows();
    ASSERT_EQ(marks(m), "A,B,C,D, / 1,2,3,4,5 / 1,2,3,4,5 / 1,2,3,4,5 / 1,2,3,4,5");
    ASSERT_EQ(carried(m, "F_HOSHO_MON_1"), "10,20,30,40,99");

    // Cancel, and "計": nothing changes.
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_FALSE(m.DeleteRentRow(2));
    EXPECT_FALSE(m.DeleteRentRow(5));
    EXPECT_EQ(boxes.texts(), (QStringList{"2行目を削除しても良いですか？", "合計行は削除できません。"}));
    EXPECT_EQ(boxes.requests().at(0).buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(marks(m), "A,B,C,D, / 1,2,3,4,5 / 1,2,3,4,5 / 1,2,3,4,5 / 1,2,3,4,5");

    // Only the answer differs from the refused attempt above. Mark 2 must vanish from all four
    // income sheets along with B, and the marks after it move up unchanged.
    boxes.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(m.DeleteRentRow(2));
    EXPECT_EQ(marks(m), "A,C,D, / 1,3,4,5 / 1,3,4,5 / 1,3,4,5 / 1,3,4,5");
    // Saving renumbers F_ROW without gaps: C goes from 3 to 2 and takes its 30 along, while the 99
    // of "計" stays under row 0.
    save(m);
    EXPECT_EQ(stored("F_MEISHO"), "0:|1:A|2:C|3:D");
    EXPECT_EQ(stored("F_HOSHO_MON_1"), "0:99|1:10|2:30|3:40");

    // The last unit row deleted: an empty one to type into again.
    DM one;
    // This model is not loaded from the database, so the income sheets are laid out here to have
    // rows that can follow the deletion.
    one.InitShunyuGrids();
    typeRows(one, {{{3, "X"}, {6, "10"}}});
    boxes.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(one.DeleteRentRow(1));
    EXPECT_EQ(one.sheets[DM::kRentGrid].Rows(), 2);
    EXPECT_EQ(one.sheets[DM::kRentGrid].Text(DR::kMeisho, 1), "");
    EXPECT_EQ(one.sheets[DM::kRentGrid].Number(DR::kBai, 1), 1);
    EXPECT_EQ(one.sheets[2].Rows(), 2);
}

TEST_F(DcfRentRollTest, SameAsAboveOnTheLastRowInsertsTheEmptyRowFirst)
{
    ui::MsgRecorder boxes;
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("A"))}, {"F_TIN_MEN", vb::Variant(10.0)},
                {"F_TIN_KIN_1", vb::Variant(5000.0)}, {"F_HOSHO_MON_1", vb::Variant(2.0)}});
    // Stored without a 階数倍, so the cell loads empty, whereas a newly made row starts with 1. That
    // difference shows later that this very row was moved down and not replaced.
    rentRow(2, {{"F_MEISHO", vb::Variant(QString())}});
    rentRow(0, {});
    DM m = loaded();
    markIncomeSheets(m);

    // The first row and "計" are refused.
    EXPECT_FALSE(m.CopyRentRowAbove(1));
    EXPECT_FALSE(m.CopyRentRowAbove(3));
    EXPECT_EQ(boxes.texts(), (QStringList{"この行には複写できません。", "この行には複写できません。"}));

    // Row 2 is the last unit row, so an empty row goes in at 2 before the copy. The marks 1,2,3
    // become 1,0,2,3: the new row has nothing typed in the income sheets, and the old row 2 and
    // "計" keep theirs.
    EXPECT_TRUE(m.CopyRentRowAbove(2));
    EXPECT_EQ(marks(m), "A,A,, / 1,0,2,3 / 1,0,2,3 / 1,0,2,3 / 1,0,2,3");
    const DcfSheet& s = m.sheets[DM::kRentGrid];
    // The stored empty row moved down, record and all.
    EXPECT_EQ(s.Text(DR::kBai, 3), "");
    EXPECT_EQ(s.Text(DR::kKin, 3), "");
    // Computed afterwards: the copy counts in "計".
    EXPECT_EQ(s.Number(DR::kTotal, 2), 5000);
    EXPECT_EQ(s.Number(DR::kKin, 4), 10000);
    // The copy takes the carried deposit months as well, so row 2 repeats the 2 of row 1. The
    // moved empty row and "計" hold 0.
    EXPECT_EQ(carried(m, "F_HOSHO_MON_1"), "2,2,0,0");
    save(m);
    EXPECT_EQ(stored("F_HOSHO_MON_1"), "0:0|1:2|2:2|3:0");
    EXPECT_EQ(stored("F_MEISHO"), "0:|1:A|2:A|3:");
}

TEST_F(DcfRentRollTest, StoredRowsLoadAsStoredAndSaveKeepsTheBreakdownColumns)
{
    // Inconsistent on purpose: loading shows what is stored, it computes nothing.
    rentRow(1, {{"F_KUBUN", vb::Variant(QStringLiteral("事務所"))}, {"F_MEISHO", vb::Variant(QStringLiteral("1F"))},
                {"F_BAI", vb::Variant(2.0)}, {"F_TIN_MEN", vb::Variant(10.0)}, {"F_TIN_TAN_1", vb::Variant(100.0)},
                {"F_TIN_KIN_1", vb::Variant(5.0)}, {"F_KUSITU_RITU", vb::Variant(0.3)},
                {"F_HOSHO_MON_1", vb::Variant(6.0)}, {"F_KEN_KIN_3", vb::Variant(70000.0)},
                {"F_TOKKI", vb::Variant(QStringLiteral("特記"))}});
    rentRow(0, {{"F_TIN_TOTAL_1", vb::Variant(777.0)}, {"F_SIKI_KIN", vb::Variant(1.0)}});
    DM m = loaded();
    const DcfSheet& s = m.sheets[DM::kRentGrid];
    ASSERT_EQ(s.Rows(), 2);
    EXPECT_EQ(s.Text(DR::kKubun, 1), "事務所");
    EXPECT_EQ(s.Number(DR::kBai, 1), 2);
    // Computing would give 10 * 100 = 1000 here, and 5 * 2 = 10 in place of the 777 below.
    EXPECT_EQ(s.Number(DR::kKin, 1), 5);
    EXPECT_DOUBLE_EQ(s.Number(DR::kKusitu, 1), 0.3);
    EXPECT_EQ(s.Number(DR::kTotal, 2), 777);
    // A stored 0 is an empty cell, as the breakdown screen shows the same rows.
    EXPECT_EQ(s.Text(DR::kTokiMen, 1), "");

    // Typing into the last row grows one above "計"; every row keeps its record.
    m.sheets[DM::kRentGrid].SetText(DR::kMeisho, 1, QStringLiteral("1-2F"));
    // Row 1 is the last unit row, so editing it adds row 2 and returns true. The second call finds
    // row 1 no longer last and adds nothing.
    EXPECT_TRUE(m.RentRowEdited(1));
    EXPECT_FALSE(m.RentRowEdited(1));
    save(m);
    EXPECT_EQ(stored("F_MEISHO"), "0:|1:1-2F|2:");
    EXPECT_EQ(stored("F_HOSHO_MON_1"), "0:0|1:6|2:0");
    EXPECT_EQ(stored("F_KEN_KIN_3"), "0:0|1:70000|2:0");
    EXPECT_EQ(stored("F_TOKKI"), "0:|1:特記|2:");
    // "計" moved from row 2 to row 3 of the sheet, yet its record must still be saved under F_ROW
    // 0.
    EXPECT_EQ(stored("F_SIKI_KIN"), "0:1|1:0|2:0");
    EXPECT_EQ(stored("F_TIN_KIN_1"), "0:0|1:5|2:0");
    // The grown row is stored with its starting factor 1, and it is not dropped for being empty:
    // the reload below has three rows.
    EXPECT_EQ(stored("F_BAI"), "0:0|1:2|2:1");

    DM again = loaded();
    EXPECT_EQ(again.sheets[DM::kRentGrid].Rows(), 3);
    EXPECT_EQ(again.sheets[DM::kRentGrid].Text(DR::kMeisho, 1), "1-2F");
}

TEST_F(DcfRentRollTest, TheImportTakesTheBreakdownAndTheRentBasisStays)
{
    rentRow(1, {{"F_TIN_MEN", vb::Variant(10.0)}, {"F_TIN_TAN_1", vb::Variant(100.0)},
                {"F_TIN_KIN_1", vb::Variant(5.0)}});
    rentRow(0, {{"F_TIN_TOTAL_1", vb::Variant(777.0)}});
    DM m = loaded();
    EXPECT_EQ(m.combos[DM::kRentBasisCombo], 0);
    // The two edits grow the grid to three unit rows and "計" without saving, so the two rows found
    // after the import can only come from the database.
    m.RentRowEdited(1);
    m.RentRowEdited(2);
    ASSERT_EQ(m.sheets[DM::kRentGrid].Rows(), 4);

    // Stored after the load, so the model can learn of it only through ImportShuekiUti.
    summary();
    // The taxes stay as taken while their boxes say they are typed.
    m.checks[12] = 1;
    m.checks[10] = 1;
    m.ImportShuekiUti(hdb);
    EXPECT_EQ(m.combos[DM::kRentBasisCombo], 1);
    EXPECT_EQ(m.texts[DM::kSonotaText], "看板");
    EXPECT_EQ(m.Num(DM::kSonotaYearly), 120000);
    // Derived from the yearly figure, 120000 / 12.
    EXPECT_EQ(m.Num(DM::kSonotaMonthly), 10000);
    EXPECT_EQ(m.Num(DM::kTateTanka16), 250000);
    EXPECT_EQ(m.Num(DM::kTateTanka1), 250000);
    EXPECT_EQ(m.Num(DM::kFloorArea), 1234.5);
    EXPECT_EQ(m.Num(DM::kSekkeiRitu), 3);
    EXPECT_EQ(m.Num(DM::kLandTax), 300000);
    EXPECT_EQ(m.Num(DM::kBuildingTax), 400000);
    EXPECT_EQ(m.sheets[9].Number(2, 1), 5);
    EXPECT_EQ(m.sheets[11].Number(3, 1), 2);
    EXPECT_DOUBLE_EQ(m.sheets[13].Number(2, 1), 0.1);
    EXPECT_EQ(m.sheets[15].Number(1, 1), 50000);
    // The rent roll read again as stored, not computed.
    ASSERT_EQ(m.sheets[DM::kRentGrid].Rows(), 2);
    EXPECT_EQ(m.sheets[DM::kRentGrid].Number(DR::kKin, 1), 5);
    EXPECT_EQ(m.sheets[DM::kRentGrid].Number(DR::kTotal, 2), 777);

    // Reopened, the actual rent stays the basis.
    save(m);
    EXPECT_EQ(loaded().combos[DM::kRentBasisCombo], 1);

    // Without a summary row: 0 and empty texts.
    hdb.execute("DELETE FROM T_SHUEKIUTI");
    m.ImportShuekiUti(hdb);
    EXPECT_EQ(m.combos[DM::kRentBasisCombo], 0);
    EXPECT_EQ(m.texts[DM::kSonotaText], "");
    for (int i : {int(DM::kSonotaYearly), int(DM::kSonotaMonthly), int(DM::kTateTanka16), int(DM::kFloorArea),
                  int(DM::kSekkeiRitu), int(DM::kLandTax), int(DM::kBuildingTax)})
        EXPECT_EQ(m.Num(i), 0) << i;
    EXPECT_EQ(m.sheets[9].Number(2, 1), 0);
    EXPECT_EQ(m.sheets[15].Number(1, 1), 0);
    // The earlier save had basis 1 and nothing was saved since, so the 0 shows that loading takes
    // the basis from the summary row.
    EXPECT_EQ(loaded().combos[DM::kRentBasisCombo], 0);

    // A summary that cannot be read is no missing summary: nothing is taken.
    hdb.dropTable("T_SHUEKIUTI");
    // The import before left 0 here. The 5 tells a failed import that changed nothing from one
    // that cleared the field first.
    m.SetNum(DM::kLandTax, 5);
    EXPECT_ANY_THROW(m.ImportShuekiUti(hdb));
    EXPECT_EQ(m.Num(DM::kLandTax), 5);
}
