// The deduction breakdowns without widgets: totals and rate, row moves and
// the rows stored in T_SONOTA_KOJO.
#include "screens/general/QuickInputFixture.h"
#include "screens/value/KojoDialogKind.h"
#include "screens/value/frmDlgKojoModel.h"

#include "records/ClsTSonotaKojo.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

using KModel = frmDlgKojoModel;

// Codes of 0 are ignored by loading and saving, so this has to stay non-zero. The save test also
// uses this value plus 1 as a second property.
constexpr std::int32_t kKojoNode = 21;

// Amounts of data rows 1, 2, ... of a grid (0 for an empty cell).
void fillAmounts(KModel& m, int grid, std::initializer_list<double> amounts)
{
    int r = 1;
    for (double a : amounts) {
        // A 0 goes in as no value, so {1000, 0, 0, 2000} leaves rows 2 and 3 empty instead of
        // holding zeros. Rows past the end of the list are not touched.
        m.SetKin(grid, r, a != 0 ? std::optional<double>(a) : std::nullopt);
        ++r;
    }
}

// Gives each data row its own text and amount, r1 with 100 up to r10 with 1000, so that a shifted
// or lost row shows. The amounts add up to 5500.
void fillRows(KModel& m, int grid)
{
    for (int r = 1; r <= KModel::kDataRows; ++r) {
        m.SetNaiyo(grid, r, QStringLiteral("r%1").arg(r));
        m.SetKin(grid, r, r * 100.0);
    }
}

// Descriptions of data rows 1 to 10 joined by "|", then the months and the
// total row as "label=amount" where the grid has them.
QString gridText(const KModel& m, int grid)
{
    QStringList cells;
    for (int r = 1; r <= m.RowCount(); ++r) {
        const std::optional<double> kin = m.Kin(grid, r);
        // An empty amount prints nothing while a stored 0 would print "=0", so the text tells the
        // two apart. arg() formats a double with six significant digits; an amount of 1000000
        // would come out as 1e+06.
        cells << m.Naiyo(grid, r) + (kin ? QStringLiteral("=%1").arg(*kin) : QString());
    }
    return cells.join(QLatin1Char('|'));
}

}  // namespace

// The conditions overlap, so their order decides. A total not below the price gives 0.01 first,
// which is why 0 against 0 is 0.01 and not 1.00. Then a total of 0 or less gives 1.00, and only
// after that is the share rounded and taken from 1.
TEST(KojoModel, RateByTheThreeTestsInOrder)
{
    struct Case {
        const char* what;
        double total, price;
        int keta;
        double ritu;
    };
    // The expected rates fit adding nine tenths of the last digit to the share and cutting off the
    // rest. With two digits 0.099 becomes 0.108, cut to 0.10, rate 0.90; 0.1205 becomes 0.1295,
    // cut to 0.12, rate 0.88. A share that reaches 1 this way, such as 0.995, ends at 0.01 instead
    // of 0.
    const Case cases[] = {
        {"worked example: 0.099 rounds up to 0.10", 198000, 2000000, 2, 0.90},
        {"0.1205 stays 0.12: 0.9 of a hundredth does not carry", 241000, 2000000, 2, 0.88},
        {"three digits", 198000, 2000000, 3, 0.901},
        {"no deduction on a positive price", 0, 2000000, 2, 1.00},
        {"price 0 and no amounts: the total is not below it", 0, 0, 2, 0.01},
        {"total equal to the price", 500000, 500000, 2, 0.01},
        {"total above the price", 500001, 500000, 2, 0.01},
        {"0.995 rounds up to 1: the whole price, not no deduction", 995, 1000, 2, 0.01},
        {"0.99 stays 0.99", 990, 1000, 2, 0.01},
        {"0.98", 980, 1000, 2, 0.02},
        {"a negative total below a price of 0", -5, 0, 2, 1.00},
        {"no decimals: a share of a half rounds up to the whole price", 500, 1000, 0, 0.01},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(KModel::KojoRitu(c.total, c.price, c.keta), c.ritu) << c.what;
}

TEST(KojoModel, GridTotalsFollowTheMonthsAndAddUp)
{
    // The lists only point at arrays that live as long as the table they are written in. A Case
    // copied out of it must not outlive that table.
    struct Case {
        const char* what;
        bool arrears;
        std::initializer_list<double> grid1;
        std::optional<double> months1;
        std::initializer_list<double> grid2;
        std::optional<double> months2;
        double price;
        double total1, total2, gokei, ritu;
    };
    // In the first case (15000 + 8000) × 6 = 138000 and 5000 × 12 = 60000, together 198000. That
    // is 0.099 of the price, rounded to 0.10, so the rate is 0.90. The other deductions have no
    // months to multiply by and are simply summed.
    const Case cases[] = {
        {"the worked example", true, {15000, 8000}, 6, {5000}, 12, 2000000, 138000, 60000, 198000, 0.90},
        {"an empty months cell makes its grid 0", true, {15000, 8000}, std::nullopt, {5000}, 12, 2000000, 0, 60000,
         60000, 0.97},
        {"empty grids", true, {}, std::nullopt, {}, std::nullopt, 2000000, 0, 0, 0, 1.00},
        {"gaps count 0", true, {1000, 0, 0, 2000}, 3, {}, 1, 100000, 9000, 0, 9000, 0.91},
        {"other deductions: the ten rows summed", false, {300000, 0, 200000, 0, 0, 0, 0, 0, 0, 100000}, std::nullopt,
         {}, std::nullopt, 2000000, 600000, 0, 600000, 0.70},
        {"other deductions above the price", false, {3000000}, std::nullopt, {}, std::nullopt, 2000000, 3000000, 0,
         3000000, 0.01},
    };
    for (const Case& c : cases) {
        KModel m(c.arrears ? TainoKind() : SonotaKojoKind());
        fillAmounts(m, 1, c.grid1);
        // The other kind has one grid without a months row, so its months and second list stay
        // unused.
        if (c.arrears) {
            m.SetKin(1, KModel::kMonthsRow, c.months1);
            fillAmounts(m, 2, c.grid2);
            m.SetKin(2, KModel::kMonthsRow, c.months2);
        }
        m.SetPrice(c.price);
        // The totals and the rate are read only after this call, once amounts, months and price
        // are all set.
        m.Calc();
        EXPECT_DOUBLE_EQ(m.GridTotal(1), c.total1) << c.what;
        // This is asked of the one-grid kind too, where a grid that does not exist has to answer
        // 0.
        EXPECT_DOUBLE_EQ(m.GridTotal(2), c.total2) << c.what;
        EXPECT_DOUBLE_EQ(m.Gokei(), c.gokei) << c.what;
        EXPECT_DOUBLE_EQ(m.Ritu(), c.ritu) << c.what;
        if (c.arrears) {
            // After the calculation even an empty grid shows 0 in its total row, not an empty
            // cell.
            EXPECT_EQ(m.Kin(1, KModel::kTotalRow), std::optional<double>(c.total1)) << c.what;
        }
    }
}

TEST(KojoModel, TheTwoDialogsDifferOnlyByTheirData)
{
    // Twelve rows are the ten data rows plus months in row 11 and the total in row 12. The kinds 1
    // and 2 here and 0 below keep the rows of the two dialogs apart in their common table.
    const KModel taino(TainoKind());
    EXPECT_EQ(taino.GridCount(), 2);
    EXPECT_EQ(taino.RowCount(), 12);
    EXPECT_EQ(taino.Kbn(1), 1);
    EXPECT_EQ(taino.Kbn(2), 2);
    EXPECT_EQ(taino.Naiyo(1, 11), "月数（ヶ月）");
    EXPECT_EQ(taino.Naiyo(2, 12), "合計");
    EXPECT_EQ(TainoKind().rateItem, "滞納管理減価率");
    const KModel sonota(SonotaKojoKind());
    EXPECT_EQ(sonota.GridCount(), 1);
    EXPECT_EQ(sonota.RowCount(), 10);
    EXPECT_EQ(sonota.Kbn(1), 0);
    EXPECT_EQ(sonota.Keta(), 2);
    EXPECT_TRUE(SonotaKojoKind().rateItem.isEmpty());
}

TEST(KojoModel, RowMovesStayWithinTheDataRows)
{
    struct Case {
        const char* what;
        bool arrears;
        bool insert;
        int row;
        bool moved;
        const char* rows;  // data rows 1 to 10 afterwards
    };
    // Inserting at 3 pushes r3 to r9 down one row and loses r10; deleting at 3 pulls r4 to r10 up
    // and empties row 10. At row 10 nothing lies below, so both only empty it. Outside 1 to 10 the
    // call returns false and changes nothing.
    const Case cases[] = {
        {"insert at 10 empties 10", true, true, 10, true, "r1|r2|r3|r4|r5|r6|r7|r8|r9|"},
        {"delete at 10 empties 10", true, false, 10, true, "r1|r2|r3|r4|r5|r6|r7|r8|r9|"},
        {"insert at 3 drops row 10", true, true, 3, true, "r1|r2||r3|r4|r5|r6|r7|r8|r9"},
        {"delete at 3 moves up", true, false, 3, true, "r1|r2|r4|r5|r6|r7|r8|r9|r10|"},
        {"insert on the months row", true, true, 11, false, "r1|r2|r3|r4|r5|r6|r7|r8|r9|r10"},
        {"delete on the total row", true, false, 12, false, "r1|r2|r3|r4|r5|r6|r7|r8|r9|r10"},
        {"row 0", true, true, 0, false, "r1|r2|r3|r4|r5|r6|r7|r8|r9|r10"},
        {"other deductions: insert at 10", false, true, 10, true, "r1|r2|r3|r4|r5|r6|r7|r8|r9|"},
        {"other deductions: delete at 1", false, false, 1, true, "r2|r3|r4|r5|r6|r7|r8|r9|r10|"},
        {"other deductions: no row 11", false, true, 11, false, "r1|r2|r3|r4|r5|r6|r7|r8|r9|r10"},
    };
    for (const Case& c : cases) {
        KModel m(c.arrears ? TainoKind() : SonotaKojoKind());
        fillRows(m, 1);
        if (c.arrears)
            m.SetKin(1, KModel::kMonthsRow, 6);
        // Puts 5500 × 6 = 33000 in the total row before the move, so the checks below can show
        // that the move neither shifts nor recomputes it.
        m.Calc();
        EXPECT_EQ(c.insert ? m.InsertRow(1, c.row) : m.DeleteRow(1, c.row), c.moved) << c.what;
        QStringList naiyo;
        for (int r = 1; r <= KModel::kDataRows; ++r) {
            naiyo << m.Naiyo(1, r);
            // A row's amount moves with its description.
            EXPECT_EQ(m.Kin(1, r).has_value(), !m.Naiyo(1, r).isEmpty()) << c.what << " row " << r;
        }
        EXPECT_EQ(naiyo.join('|'), QString::fromUtf8(c.rows)) << c.what;
        if (c.arrears) {
            EXPECT_EQ(m.Naiyo(1, 11), "月数（ヶ月）") << c.what;
            EXPECT_EQ(m.Kin(1, 11), std::optional<double>(6)) << c.what;
            EXPECT_EQ(m.Naiyo(1, 12), "合計") << c.what;
            EXPECT_EQ(m.Kin(1, 12), std::optional<double>(33000)) << c.what;  // until computed again
        }
    }
}

TEST(KojoModel, LabelsAndTheTotalCannotBeWritten)
{
    KModel m(TainoKind());
    m.SetNaiyo(1, 11, "x");
    m.SetNaiyo(1, 12, "y");
    m.SetKin(1, 12, 5);
    EXPECT_EQ(m.Naiyo(1, 11), "月数（ヶ月）");
    EXPECT_EQ(m.Naiyo(1, 12), "合計");
    // The total row is still empty because the written 5 was ignored and nothing has been
    // calculated yet.
    EXPECT_EQ(m.Kin(1, 12), std::nullopt);
    // Descriptions are cut at 100 characters, not bytes: this letter takes three bytes in UTF-8
    // but counts as one here.
    m.SetNaiyo(1, 1, QString(150, QChar(u'あ')));
    EXPECT_EQ(m.Naiyo(1, 1).size(), 100);
    m.Clear();
    EXPECT_EQ(m.Naiyo(1, 1), "");
    EXPECT_EQ(m.Naiyo(2, 11), "月数（ヶ月）");
}

// ---------------------------------------------------------------- stored rows

class KojoRowsTest : public QuickInputTest {
protected:
    // Reads the table directly instead of through the model, so that matching mistakes in saving
    // and loading cannot hide each other.
    QString stored(int kbn)
    {
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_ROW, F_DATA, F_KIN FROM T_SONOTA_KOJO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KBN = ? "
            "ORDER BY F_ROW",
            {vb::Variant(report), vb::Variant(kKojoNode), vb::Variant(kbn)});
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << QStringLiteral("%1:%2=%3").arg(CnvStrVal(rs.value(0)), CnvStrVal(rs.value(1)), CnvStrVal(rs.value(2)));
        return rows.join(QLatin1Char('|'));
    }
    // Counts across all reports, properties and kinds, which also reveals rows written or deleted
    // outside the property under test.
    std::int32_t allRows() { return count("SELECT COUNT(*) FROM T_SONOTA_KOJO"); }
    KModel example()
    {
        KModel m(TainoKind());
        m.SetNaiyo(1, 1, "管理費");
        m.SetKin(1, 1, 15000);
        m.SetNaiyo(1, 2, "修繕積立金");
        m.SetKin(1, 2, 8000);
        m.SetKin(1, KModel::kMonthsRow, 6);
        m.SetNaiyo(2, 1, "加算分");
        m.SetKin(2, 1, 5000);
        m.SetKin(2, KModel::kMonthsRow, 12);
        m.SetPrice(2000000);
        // Saving writes the total row as it stands, so the stored 138000 and 60000 depend on this
        // call.
        m.Calc();
        return m;
    }
};

TEST_F(KojoRowsTest, EveryGridRowIsStoredWithItsLabelsAndReadBack)
{
    example().SaveKojoRows(hdb, report, kKojoNode);
    // Two grids of twelve rows each; empty rows are stored too, with an amount of 0.
    EXPECT_EQ(allRows(), 24);
    EXPECT_EQ(stored(1), "1:管理費=15000|2:修繕積立金=8000|3:=0|4:=0|5:=0|6:=0|7:=0|8:=0|9:=0|10:=0|"
                         "11:月数（ヶ月）=6|12:合計=138000");
    EXPECT_EQ(stored(2), "1:加算分=5000|2:=0|3:=0|4:=0|5:=0|6:=0|7:=0|8:=0|9:=0|10:=0|11:月数（ヶ月）=12|12:合計=60000");
    EXPECT_FALSE(updateStamp().isEmpty());

    KModel back(TainoKind());
    back.LoadKojoRows(hdb, report, kKojoNode);
    // The total is computed, not read.
    EXPECT_EQ(gridText(back, 1), "管理費=15000|修繕積立金=8000|||||||||月数（ヶ月）=6|合計");
    EXPECT_EQ(gridText(back, 2), "加算分=5000||||||||||月数（ヶ月）=12|合計");

    // Saving again replaces the property's rows; another property's stay.
    KModel other(TainoKind());
    other.SetKin(1, 1, 1);
    other.SaveKojoRows(hdb, report, kKojoNode + 1);
    KModel fewer(TainoKind());
    fewer.SetNaiyo(1, 3, "敷金");
    fewer.SaveKojoRows(hdb, report, kKojoNode);
    // 24 rows for each of the two properties.
    EXPECT_EQ(allRows(), 48);
    EXPECT_TRUE(stored(1).startsWith("1:=0|2:=0|3:敷金=0|"));
}

TEST_F(KojoRowsTest, OtherDeductionsKeepTenRowsOfKindZero)
{
    KModel m(SonotaKojoKind());
    m.SetNaiyo(1, 1, "敷金");
    m.SetKin(1, 1, 300000);
    m.SetKin(1, 10, 1);
    // The arrears rows go in first, so that the save after it would show if it deleted kinds other
    // than its own. 24 + 10 rows remain.
    example().SaveKojoRows(hdb, report, kKojoNode);
    m.SaveKojoRows(hdb, report, kKojoNode);
    EXPECT_EQ(stored(0), "1:敷金=300000|2:=0|3:=0|4:=0|5:=0|6:=0|7:=0|8:=0|9:=0|10:=1");
    // Each dialog has its own kinds: the arrears rows stay.
    EXPECT_EQ(allRows(), 34);
    KModel back(SonotaKojoKind());
    back.LoadKojoRows(hdb, report, kKojoNode);
    EXPECT_EQ(gridText(back, 1), "敷金=300000|||||||||=1");
}

TEST_F(KojoRowsTest, RowsOutsideTheGridAndCodesOfZeroAreLeftAlone)
{
    example().SaveKojoRows(hdb, report, kKojoNode);
    // A stray row 0 and a row past the grid read as nothing.
    hdb.execute("UPDATE T_SONOTA_KOJO SET F_ROW = 0 WHERE F_KBN = 1 AND F_ROW = 2");
    // Rows 0 and 13 lie just outside the grid's 1 to 12, so the amounts once in rows 2 and 3 must
    // not turn up anywhere.
    hdb.execute("UPDATE T_SONOTA_KOJO SET F_ROW = 13 WHERE F_KBN = 1 AND F_ROW = 3");
    KModel back(TainoKind());
    back.LoadKojoRows(hdb, report, kKojoNode);
    EXPECT_EQ(gridText(back, 1), "管理費=15000||||||||||月数（ヶ月）=6|合計");

    KModel none(TainoKind());
    // With either code 0 nothing is loaded and the fixed labels stay in place.
    none.LoadKojoRows(hdb, 0, kKojoNode);
    none.LoadKojoRows(hdb, report, 0);
    EXPECT_EQ(gridText(none, 1), "||||||||||月数（ヶ月）|合計");
    // A save with a code of 0 must neither add nor delete rows.
    const std::int32_t before = allRows();
    example().SaveKojoRows(hdb, 0, kKojoNode);
    example().SaveKojoRows(hdb, report, 0);
    EXPECT_EQ(allRows(), before);
}

TEST_F(KojoRowsTest, AFailureAnywhereInTheSaveKeepsEveryOldRow)
{
    struct Case {
        const char* what;
        const char* trigger;
    };
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves earlier ones of the
    // transaction standing. The old rows therefore survive only if the save rolls back deletes,
    // inserts and stamp as one unit.
    const Case cases[] = {
        {"the second kind's rows", "CREATE TRIGGER refuse BEFORE INSERT ON T_SONOTA_KOJO WHEN NEW.F_KBN = 2 AND "
                                   "NEW.F_ROW = 5 BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"the report's stamp", "CREATE TRIGGER refuse BEFORE UPDATE ON T_PROPATY BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    example().SaveKojoRows(hdb, report, kKojoNode);
    const QString kind1 = stored(1), kind2 = stored(2);
    for (const Case& c : cases) {
        hdb.execute(c.trigger);
        KModel changed(TainoKind());
        // Differs from the stored first row, so a save that went through halfway would show in
        // kind 1.
        changed.SetNaiyo(1, 1, "新しい行");
        EXPECT_THROW(changed.SaveKojoRows(hdb, report, kKojoNode), std::exception) << c.what;
        EXPECT_EQ(stored(1), kind1) << c.what;
        EXPECT_EQ(stored(2), kind2) << c.what;
        // The next case creates a trigger of the same name.
        hdb.execute("DROP TRIGGER refuse");
    }
}
