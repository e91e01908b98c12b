// The time-point correction table without its window: periods between two
// dates, the chained rate, and the property's stored table.
#include "screens/land/JitenCall.h"
#include "screens/land/JitenTable.h"

#include "screens/general/QuickInputFixture.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Checks a chained price correction at three stages: cutting the time between two dates into
// periods, turning the period rates into one rate and an answer text, and storing the table in
// T_JITEN. A table is filled by hand or by MakeJitenKikan, given its rates, then passed to
// CalcJitenHyoRitu, whose results stay in the table for the later checks. Building and calculating
// are separate calls, so a rebuilt table shows its earlier result until it is calculated again.
// The database tests compare stored rows as text.
JitenTable jitenWith(int basis, int keta, int round, std::vector<std::pair<double, double>> monthsAndRates)
{
    JitenTable t;
    t.basis = basis;
    t.keta = keta;
    t.round = round;
    // Emptied first, so the average and the product count just the given pairs, whatever a new
    // table holds.
    t.periods.clear();
    for (const auto& [months, rate] : monthsAndRates) {
        JitenTable::Period p;
        p.months = months;
        p.hendo = rate;
        t.periods.push_back(p);
    }
    return t;
}

// The two-string arg fills %1 and %2 in one pass, so the dates are not searched for further
// markers before the months go in.
QStringList jitenSpans(const JitenTable& t)
{
    QStringList out;
    for (const JitenTable::Period& p : t.periods)
        out << QStringLiteral("%1-%2:%3").arg(p.start, p.end).arg(p.months);
    return out;
}

}  // namespace

// A period's rate is 100 plus its percentage times months / 12 (yearly) or times months (monthly),
// rounded to keta decimals; the rounded rates are then multiplied. The average is the plain mean
// of the percentages, not weighted by length: -2 over 12 months and 1 over 6 give -0.5.
TEST(JitenTableTest, ChainsThePeriodRates)
{
    struct Case {
        const char* name;
        int basis, keta, round;
        std::vector<std::pair<double, double>> periods;
        QStringList periodTexts;
        double average;
        // Basis, average and chained rate, parted by commas; the basis is written as 0 for Monthly
        // and 1 for Yearly.
        QString result;
    };
    // The last two cases show that rounding comes before the product too: 100.12 squared gives
    // 100.24 and 100.13 squared 100.26, where unrounded factors would give 100.25. Their mean of
    // 0.375 becomes 0.38 in both, so round does not steer the average.
    const Case cases[] = {
        // 12 and 6 months at -2 and 1 a year: 98.0 x 100.5.
        {"annual, one decimal", JitenTable::Yearly, 1, 0, {{12, -2}, {6, 1}}, {"98.0", "100.5"}, -0.5,
         "1,-0.5,98.5"},
        // 6 and 12 months at 2 and -1 a year: 1.01 x 0.99.
        {"annual, two decimals", JitenTable::Yearly, 2, 0, {{6, 2}, {12, -1}}, {"101.00", "99.00"}, 0.5,
         "1,0.5,99.99"},
        {"whole numbers", JitenTable::Yearly, 0, 0, {{12, -2}}, {"98"}, -2, "1,-2,98"},
        {"no rates", JitenTable::Monthly, 2, 0, {{12, 0}, {6, 0}}, {"100.00", "100.00"}, 0, "0,0,100.00"},
        // A period rounding to 0 stays out of the product but counts in the average.
        {"a period at 0", JitenTable::Monthly, 1, 0, {{1, -100}, {2, 1}}, {"0.0", "102.0"}, -49.5,
         "0,-49.5,102.0"},
        // Neither basis selected: the rates count as annual, the answer says so.
        {"no basis", JitenTable::None, 1, 0, {{6, 2}}, {"101.0"}, 2, "1,2,101.0"},
        // 100.125 each: the rounding list applies to the period rates and the product.
        {"truncated", JitenTable::Yearly, 2, 1, {{3, 0.5}, {6, 0.25}}, {"100.12", "100.12"}, 0.38,
         "1,0.38,100.24"},
        {"half up", JitenTable::Yearly, 2, 0, {{3, 0.5}, {6, 0.25}}, {"100.13", "100.13"}, 0.38, "1,0.38,100.26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JitenTable t = jitenWith(c.basis, c.keta, c.round, c.periods);
        // Writes the period texts as well as the table's average and rate, so it has to run before
        // the checks below.
        CalcJitenHyoRitu(t);
        QStringList texts;
        for (const JitenTable::Period& p : t.periods)
            texts << p.rituText;
        EXPECT_EQ(texts, c.periodTexts);
        EXPECT_DOUBLE_EQ(t.average, c.average);
        EXPECT_EQ(JitenResultText(t), c.result);
    }
}

// Half years are cut at January and July, quarters also at April and October. The yearly cut
// follows the transaction date: one in July is cut at the next July, while one in March is cut at
// January.
TEST(JitenTableTest, CutsTheTimeIntoPeriods)
{
    struct Case {
        const char* name;
        int interval;
        // With 1, a date on the 2nd already moves to the next month's start; with 0 it would stay
        // in its own month.
        std::int16_t monthMode;
        QString tori, kakaku;
        QStringList spans;
    };
    // The pieces add up to the whole span: 4 + 6 + 6 + 6 + 1 = 23 months from March 2021 to
    // February 2023. Dates in reverse order stay one uncut period with a negative count. 15 March
    // and 15 February both land on 1 March, which leaves one period of 0 months, not an empty
    // table.
    const Case cases[] = {
        {"half years", JitenTable::HalfYear, 0, "2021/03/01", "2023/02/01",
         {"2021/03/01-2021/07/01:4", "2021/07/01-2022/01/01:6", "2022/01/01-2022/07/01:6",
          "2022/07/01-2023/01/01:6", "2023/01/01-2023/02/01:1"}},
        {"quarters", JitenTable::Quarter, 0, "2022/05/01", "2023/01/01",
         {"2022/05/01-2022/07/01:2", "2022/07/01-2022/10/01:3", "2022/10/01-2023/01/01:3"}},
        {"years from July", JitenTable::Year, 0, "2021/07/01", "2023/01/01",
         {"2021/07/01-2022/07/01:12", "2022/07/01-2023/01/01:6"}},
        {"same half year", JitenTable::Year, 0, "2022/02/01", "2022/05/01", {"2022/02/01-2022/05/01:3"}},
        {"transaction after the price date", JitenTable::Year, 0, "2023/03/01", "2022/01/01",
         {"2023/03/01-2022/01/01:-14"}},
        // Days move the dates to a month start: up to the 15th (14th in February) stays.
        {"days, counting the first month", JitenTable::Year, 0, "2021/03/15", "2021/02/15",
         {"2021/03/01-2021/03/01:0"}},
        {"days past the middle", JitenTable::Quarter, 0, "2021/03/16", "2021/08/20",
         {"2021/04/01-2021/07/01:3", "2021/07/01-2021/09/01:2"}},
        {"not counting the first month", JitenTable::Quarter, 1, "2021/03/02", "2021/06/02",
         {"2021/04/01-2021/07/01:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JitenTable t;
        t.interval = c.interval;
        t.monthMode = c.monthMode;
        ASSERT_TRUE(MakeJitenKikan(t, c.tori, c.kakaku));
        EXPECT_EQ(jitenSpans(t), c.spans);
    }
}

// Either date can spoil the build: empty, no date at all, 30 February or month 13. The table must
// then be as it was, not half rebuilt.
TEST(JitenTableTest, ABadDateBuildsNothing)
{
    JitenTable t;
    ASSERT_TRUE(MakeJitenKikan(t, "2021/03/01", "2022/03/01"));
    // A rate set by hand shows whether a refused build touched the periods even where the spans
    // would look the same.
    t.periods[0].hendo = 1.5;
    const QStringList before = jitenSpans(t);
    for (const auto& [tori, kakaku] : std::vector<std::pair<QString, QString>>{
             {"", "2022/03/01"}, {"2021/03/01", ""}, {"abc", "2022/03/01"}, {"2021/02/30", "2022/03/01"},
             {"2021/03/01", "2022/13/01"}}) {
        SCOPED_TRACE(qPrintable(tori + " " + kakaku));
        EXPECT_FALSE(MakeJitenKikan(t, tori, kakaku));
        EXPECT_EQ(jitenSpans(t), before);
        EXPECT_EQ(t.periods[0].hendo, 1.5);
    }
}

// The first period keeps its rate even though its length changes from 4 months to 1; the later
// ones start again at 0 with no text.
TEST(JitenTableTest, RebuildingKeepsOnlyTheFirstRate)
{
    JitenTable t;
    t.interval = JitenTable::HalfYear;
    t.basis = JitenTable::Yearly;
    t.keta = 1;
    ASSERT_TRUE(MakeJitenKikan(t, "2021/03/01", "2022/03/01"));
    ASSERT_EQ(t.periods.size(), 3u);
    for (JitenTable::Period& p : t.periods)
        p.hendo = 2;
    // Rates of 100.7, 101.0 and 100.3 for 4, 6 and 2 months multiply to 102.01, shown as 102.0
    // with one decimal.
    CalcJitenHyoRitu(t);
    t.interval = JitenTable::Quarter;
    ASSERT_TRUE(MakeJitenKikan(t, "2021/03/01", "2022/03/01"));
    ASSERT_EQ(t.periods.size(), 5u);
    EXPECT_EQ(t.periods[0].hendo, 2);
    EXPECT_EQ(t.periods[0].months, 1);
    for (std::size_t k = 1; k < t.periods.size(); ++k) {
        EXPECT_EQ(t.periods[k].hendo, 0);
        EXPECT_EQ(t.periods[k].rituText, "");
    }
    // The shown results wait for the next recomputation.
    EXPECT_EQ(t.rituText, "102.0");
}

// The reverse of JitenResultText; an empty text leaves given false, which tells no answer from an
// answer of zeros.
TEST(JitenTableTest, AnswerTextComesBackApart)
{
    const JitenAnswer a = ParseJitenResult("1,-0.5,98.5");
    EXPECT_TRUE(a.given);
    EXPECT_EQ(a.hendoKbn, 1);
    EXPECT_DOUBLE_EQ(a.average, -0.5);
    EXPECT_DOUBLE_EQ(a.jitenRitu, 98.5);
    EXPECT_FALSE(ParseJitenResult("").given);
}

class JitenRowsTest : public QuickInputTest {
protected:
    static constexpr std::int32_t kNode = 7;

    // The stored rows of the node: "col start end months rate ritu".
    QStringList stored()
    {
        QStringList out;
        // Ordered by F_COL, so row 0 comes first and the periods follow in time order.
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_COL, F_DATE_START, F_DATE_END, F_MONTH, F_HENDO_RITU, F_JITEN_RITU FROM T_JITEN "
            "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_COL",
            {vb::Variant(report), vb::Variant(kNode)});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList line;
            for (int i = 0; i < 6; ++i)
                line << CnvStrVal(rs.value(i));
            out << line.join(' ');
        }
        return out;
    }
    // A half-yearly table with annual rates 2, -1, 0.5 over 2021/03/01..2022/09/01.
    JitenTable stock()
    {
        JitenTable t;
        t.interval = JitenTable::HalfYear;
        t.basis = JitenTable::Yearly;
        t.keta = 2;
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a table does not allow.
        EXPECT_TRUE(MakeJitenKikan(t, "2021/03/01", "2022/09/01"));
        // One rate for each of the four periods of 4, 6, 6 and 2 months. The loop reads one per
        // period, so a longer span needs more rates here.
        const double rates[] = {2, -1, 0.5, 4};
        for (std::size_t k = 0; k < t.periods.size(); ++k)
            t.periods[k].hendo = rates[k];
        CalcJitenHyoRitu(t);
        return t;
    }
};

TEST_F(JitenRowsTest, SavedTableComesBack)
{
    const JitenTable saved = stock();
    SaveJitenRows(hdb, report, kNode, saved);
    // Row 0 belongs to the whole table, not to a period: 1.38 is the mean 5.5 / 4 = 1.375 rounded,
    // and 101.09 the product of the four rates below it.
    EXPECT_EQ(stored(), QStringList({"0 1 1 0 1.38 101.09",
                                     "1 2021/03/01 2021/07/01 4 2 100.67",
                                     "2 2021/07/01 2022/01/01 6 -1 99.5",
                                     "3 2022/01/01 2022/07/01 6 0.5 100.25",
                                     "4 2022/07/01 2022/09/01 2 4 100.67"}));

    // Reopened with the same dates: interval, basis and every rate, whatever was shown before.
    JitenTable t;
    t.keta = 2;
    ASSERT_TRUE(LoadJitenRows(hdb, report, kNode, t, "2021/03/01", "2022/09/01"));
    EXPECT_EQ(t.interval, JitenTable::HalfYear);
    EXPECT_EQ(t.basis, JitenTable::Yearly);
    EXPECT_EQ(jitenSpans(t), jitenSpans(saved));
    for (std::size_t k = 0; k < t.periods.size(); ++k)
        EXPECT_EQ(t.periods[k].hendo, saved.periods[k].hendo);
    EXPECT_EQ(t.rituText, "101.09");
    EXPECT_DOUBLE_EQ(t.average, 1.38);

    // A later price date: the periods whose start and end are unchanged come back.
    JitenTable moved;
    // The fourth stored period ended on 2022/09/01 and now runs to 2023/01/01, so its rate of 4 is
    // dropped; the fifth is new and has none.
    ASSERT_TRUE(LoadJitenRows(hdb, report, kNode, moved, "2021/03/01", "2023/02/01"));
    ASSERT_EQ(moved.periods.size(), 5u);
    const double rates[] = {2, -1, 0.5, 0, 0};
    for (std::size_t k = 0; k < moved.periods.size(); ++k)
        EXPECT_EQ(moved.periods[k].hendo, rates[k]) << k;
}

// The table starts with other settings and an average on purpose: loading must replace them, not
// leave what an earlier property had.
TEST_F(JitenRowsTest, WithoutSettingsRowOneYearMonthlyAndZero)
{
    JitenTable t;
    t.basis = JitenTable::Yearly;
    t.interval = JitenTable::Quarter;
    t.average = 3;
    ASSERT_TRUE(LoadJitenRows(hdb, report, kNode, t, "2021/03/01", "2022/03/01"));
    EXPECT_EQ(t.interval, JitenTable::Year);
    EXPECT_EQ(t.basis, JitenTable::Monthly);
    EXPECT_EQ(t.average, 0);
    EXPECT_EQ(jitenSpans(t), QStringList({"2021/03/01-2022/01/01:10", "2022/01/01-2022/03/01:2"}));
}

// A zero in either code refuses the load and makes the save do nothing. The load dates differ from
// those of stock(), so a rebuild would show in the spans.
TEST_F(JitenRowsTest, ACodeOfZeroKeepsNothing)
{
    JitenTable t = stock();
    const QStringList before = jitenSpans(t);
    EXPECT_FALSE(LoadJitenRows(hdb, report, 0, t, "2020/01/01", "2022/01/01"));
    EXPECT_FALSE(LoadJitenRows(hdb, 0, kNode, t, "2020/01/01", "2022/01/01"));
    EXPECT_EQ(jitenSpans(t), before);
    SaveJitenRows(hdb, report, 0, t);
    SaveJitenRows(hdb, 0, kNode, t);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JITEN"), 0);
}

TEST_F(JitenRowsTest, AFailedSaveKeepsTheOldRows)
{
    SaveJitenRows(hdb, report, kNode, stock());
    const QStringList before = stored();
    // Refuses the second period's row, so the save fails partway. ABORT undoes just the failing
    // statement; the old rows survive only if the save rolls back the rest of its work itself.
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_JITEN WHEN NEW.F_COL = 2 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    JitenTable other;
    // Three years give more than one period at yearly, half-yearly or quarterly cuts, so a row
    // with F_COL 2 is reached.
    ASSERT_TRUE(MakeJitenKikan(other, "2019/01/01", "2022/01/01"));
    CalcJitenHyoRitu(other);
    EXPECT_NE(errorOf([&] { SaveJitenRows(hdb, report, kNode, other); }), 0);
    EXPECT_EQ(stored(), before);
}

// A failed read has to reach the caller as an error; taken for a property without rows, it would
// show default settings in place of stored ones.
TEST_F(JitenRowsTest, AFailedReadRaises)
{
    hdb.execute("DROP TABLE T_JITEN");
    JitenTable t;
    EXPECT_NE(errorOf([&] { LoadJitenRows(hdb, report, kNode, t, "2021/03/01", "2022/03/01"); }), 0);
}
