// The yield build-up without widgets: the total over empty and filled rows,
// the captions and titles by kind, and the rows stored in T_RATE_ROW.
#include "screens/income/RateKFixture.h"
#include "screens/income/frmDlgRateKModel.h"

#include "common/Clock.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace {

using RModel = frmDlgRateKModel;

// Node for the rows these tests store; the test of separate nodes also uses the number after it.
constexpr std::int32_t kRateModelNode = 51;

}  // namespace

class RateKModelTest : public RateKTest {
protected:
    // Hides the fixture's own storedRows, whose arguments run node first, then kind. The inner
    // call therefore has to name RateKTest, or it would come back to this method with the two
    // numbers swapped.
    QStringList storedRows(std::int16_t kind, std::int32_t node = kRateModelNode)
    {
        return RateKTest::storedRows(node, kind);
    }
};

TEST_F(RateKModelTest, TitlesAndCaptionsByKind)
{
    EXPECT_EQ(RModel::Title(0), "還元利回り");
    EXPECT_EQ(RModel::Title(1), "粗利回り");
    EXPECT_EQ(RModel::Title(2), "最終利回り");
    EXPECT_EQ(RModel::Title(3), "還元利回り");
    // A kind outside 0 to 2, whether above or below, falls back to the title of kind 0.
    EXPECT_EQ(RModel::Title(-1), "還元利回り");
    const QStringList kind0{"基本利率",           "償却率（建物価値減少率）", "賃料変動リスク",
                            "建物等瑕疵のリスク", "テナントに関するリスク",   "利用状況に関するリスク",
                            "",                   "",                         ""};
    // Rows count from 1 in the model but from 0 in the list, hence r - 1. Rows 7 to 9 have no
    // caption even for kind 0, so the user names those risks in the text column.
    for (int r = 1; r <= RModel::kRows; ++r) {
        EXPECT_EQ(RModel::Caption(0, r), kind0[r - 1]) << r;
        EXPECT_EQ(RModel::Caption(1, r), "") << r;
        EXPECT_EQ(RModel::Caption(2, r), "") << r;
    }
    // A caption asked for outside rows 1 to 9 is an empty text, not an error, unlike SetRate and
    // At, which throw for such rows.
    EXPECT_EQ(RModel::Caption(0, 0), "");
    EXPECT_EQ(RModel::Caption(0, 10), "");
}

TEST_F(RateKModelTest, TheTotalAddsTheRatesWithEmptyCellsAsZeroUnrounded)
{
    RModel m;
    // A new model has no rates at all, and the sum over nothing is 0.
    EXPECT_DOUBLE_EQ(m.Total(), 0);
    m.SetRate(1, 3.125);
    m.SetRate(4, -0.5);
    m.SetRate(9, 0.001);
    // A row with a text but no rate adds nothing: 3.125 - 0.5 + 0.001 = 2.626.
    m.SetData(5, "no rate");
    EXPECT_DOUBLE_EQ(m.Total(), 2.626);
    // Taking the rate of row 4 away gives back the 0.5 it had subtracted, so 2.626 becomes 3.126.
    m.SetRate(4, std::nullopt);
    EXPECT_DOUBLE_EQ(m.Total(), 3.126);
    // Valid rows are 1 to 9; one past the end and one before the start must both raise.
    EXPECT_THROW(m.SetRate(10, 1.0), vb::VbError);
    EXPECT_THROW(m.At(0), vb::VbError);
}

TEST_F(RateKModelTest, SavingWritesAllNineRowsAndLoadingReadsThemBack)
{
    RModel m(0);
    m.SetData(1, "基本");
    m.SetRate(1, 4.5);
    m.SetRate(3, 0.25);
    m.SetData(9, "last");
    // The save stamps the report with the current time, so the clock is held still to make the
    // stamp exact. It is released straight after, before the checks, so that a failed one can't
    // leave it fixed for later tests.
    Clock::setFixed(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9)));
    m.Save(hdb, report, kRateModelNode);
    Clock::reset();
    // Each entry reads row:text:rate. Rows never touched are written too, and a rate that was
    // never set is stored as 0.
    EXPECT_EQ(storedRows(0), (QStringList{"1:基本:4.5", "2::0", "3::0.25", "4::0", "5::0", "6::0", "7::0", "8::0",
                                          "9:last:0"}));
    EXPECT_EQ(updateStamp(), "2025/05/06 07:08:09");

    // A second model does the reading, so the values checked can have come only from the table.
    RModel back(0);
    back.SetData(2, "stale");
    back.Clear();
    back.Load(hdb, report, kRateModelNode);
    EXPECT_EQ(back.At(1).data, "基本");
    EXPECT_EQ(back.At(1).rate, std::optional<double>(4.5));
    EXPECT_EQ(back.At(2).rate, std::optional<double>(0.0));  // a stored 0 comes back as the rate 0
    EXPECT_EQ(back.At(3).rate, std::optional<double>(0.25));
    EXPECT_EQ(back.At(9).data, "last");
    // Row 1 gives 4.5 and row 3 gives 0.25; the stored zeros add nothing.
    EXPECT_DOUBLE_EQ(back.Total(), 4.75);

    // Saved again, the nine rows replace the nine before.
    back.SetRate(1, 5.0);
    back.Save(hdb, report, kRateModelNode);
    EXPECT_EQ(storedRows(0).size(), 9);
    EXPECT_EQ(storedRows(0).first(), "1:基本:5");
}

TEST_F(RateKModelTest, KindsAndNodesKeepRowsOfTheirOwn)
{
    RModel k0(0), k2(2), other(0);
    k0.SetRate(1, 4.0);
    k2.SetRate(1, 6.0);
    other.SetRate(1, 7.0);
    k0.Save(hdb, report, kRateModelNode);
    k2.Save(hdb, report, kRateModelNode);
    other.Save(hdb, report, kRateModelNode + 1);
    // Saving one set again must replace its own nine rows and leave those of the other kind and
    // the other node alone.
    k0.SetRate(1, 4.5);
    k0.Save(hdb, report, kRateModelNode);
    // The last case asks for kind 1, which was never saved: loading it is no error and leaves the
    // total at 0.
    for (const auto& [kind, node, total] : {std::tuple{0, kRateModelNode, 4.5}, std::tuple{2, kRateModelNode, 6.0},
                                            std::tuple{0, kRateModelNode + 1, 7.0},
                                            std::tuple{1, kRateModelNode, 0.0}}) {
        RModel m{std::int16_t(kind)};
        m.Load(hdb, report, node);
        EXPECT_DOUBLE_EQ(m.Total(), total) << kind << " " << node;
    }
    // Three sets of nine rows. The fourth save replaced rows, so it adds none to the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATE_ROW"), 27);
}

TEST_F(RateKModelTest, CodesOfZeroReadAndWriteNothing)
{
    RModel stored(0);
    stored.SetRate(1, 4.0);
    // A node of 0 or a report of 0 means there is nothing to store under; the save returns without
    // raising and writes no row.
    stored.Save(hdb, report, 0);
    stored.Save(hdb, 0, kRateModelNode);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATE_ROW"), 0);
    // Real rows are needed before the loads below, or a total of 0 would prove nothing.
    stored.Save(hdb, report, kRateModelNode);
    RModel m(0);
    m.Load(hdb, 0, kRateModelNode);
    m.Load(hdb, report, 0);
    EXPECT_DOUBLE_EQ(m.Total(), 0);
}

TEST_F(RateKModelTest, AFailedSaveRaisesAndKeepsTheOldRowsAndStamp)
{
    RModel m(0);
    m.SetData(1, "old");
    m.SetRate(1, 4.0);
    m.Save(hdb, report, kRateModelNode);
    const QStringList old = storedRows(0);
    const QString stamp = updateStamp();
    // Refusing row 9 alone lets the other rows through, so the old rows survive only if the whole
    // save is undone, not just the insert that failed.
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_RATE_ROW WHEN NEW.F_ROW = 9 "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    m.SetData(1, "new");
    m.SetRate(1, 5.0);
    EXPECT_THROW(m.Save(hdb, report, kRateModelNode), std::exception);
    EXPECT_EQ(storedRows(0), old);
    // The stamp belongs to the same save as the rows and must not move when they are refused.
    EXPECT_EQ(updateStamp(), stamp);
}

TEST_F(RateKModelTest, AFailedReadRaises)
{
    // Without the table the read can't succeed; it must raise and not pass for a node that has no
    // rows yet.
    hdb.execute("DROP TABLE T_RATE_ROW");
    RModel m(0);
    EXPECT_THROW(m.Load(hdb, report, kRateModelNode), std::exception);
}
