// The time-point correction dialog offscreen, reached as every screen reaches
// it: through CallJitenDialog.
#include "screens/land/JitenCall.h"
#include "screens/land/LandForms.h"
#include "screens/land/frmDlgJiten.h"

#include "screens/general/QuickInputFixture.h"

#include "common/widgets/FormLifetime.h"
#include "document/clsOption.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

constexpr std::int32_t kJitenNode = 9;

// The user types a change rate into a period's cell.
void jitenTypeRate(frmDlgJiten& d, int col, double rate)
{
    // Sets the cell and then raises the grid's change signal by hand, as an edit by the user
    // would, so that the dialog recalculates. Periods count from column 1; column 0 holds the
    // captions.
    d.Grid()->setNumberAt(col, frmDlgJiten::kHendoRow, rate);
    emit d.Grid()->change(col, frmDlgJiten::kHendoRow);
}

// The list starts with the caption in column 0, so its size is the number of periods plus one.
QStringList jitenGridRow(frmDlgJiten& d, int row)
{
    QStringList out;
    for (int c = 0; c <= d.Grid()->maxCols(); ++c)
        out << d.Grid()->getTextAt(c, row);
    return out;
}

}  // namespace

// Supplies call arguments with or without a database behind them. Most tests queue a whenModal
// callback first and then call CallJitenDialog, which returns once that callback has closed the
// dialog.
class JitenDialogTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        RegisterLandForms();
    }
    // With stored set, the arguments name the database, the report and the node under which the
    // table is kept; without it the dialog has nowhere to save.
    JitenCallArgs args(const QString& tori, const QString& kakaku, bool stored)
    {
        JitenCallArgs a;
        a.toriJiten = tori;
        a.kakakuJiten = kakaku;
        a.keta = 1;
        if (stored) {
            a.db = &hdb;
            a.link = report;
            a.bukken = kJitenNode;
        }
        return a;
    }
    // Counts the settings row as well as the periods, so five periods give 6.
    std::int32_t storedRows() { return count("SELECT COUNT(*) FROM T_JITEN WHERE F_BUKKEN_CODE = ?", {kJitenNode}); }
};

// Shows the dialog without storage: an empty table at first, periods once an interval is picked,
// and an answer worked out from the rates typed.
TEST_F(JitenDialogTest, WithoutStorageBuildsNothingUntilAnIntervalIsPickedAndAnswersTheChainedRate)
{
    JitenCallArgs a = args("2021/07/01", "2023/01/01", false);
    a.hendoKbn = 1;  // 年率
    a.average = 3;
    a.jitenRitu = 105;
    // Filled inside the dialog but compared after it has closed, against the average 3 and rate
    // 105 passed in.
    QStringList shownAtOpening;
    whenModal<frmDlgJiten>([&](frmDlgJiten& d) {
        EXPECT_EQ(d.windowTitle(), "時点修正率計算表");
        EXPECT_TRUE(d.IntervalOption(0)->isChecked());
        EXPECT_TRUE(d.BasisOption(1)->isChecked());
        shownAtOpening << d.AverageField()->text() << d.RituField()->text();
        // Until an interval is picked there is a single blank column, even though an option is
        // already checked.
        EXPECT_EQ(jitenGridRow(d, 1), QStringList({"から(以上)", ""}));
        EXPECT_EQ(jitenGridRow(d, 3), QStringList({"月数", ""}));
        // The interval shown, picked, builds the periods.
        d.IntervalOption(0)->click();
        EXPECT_EQ(jitenGridRow(d, 0), QStringList({"", "1", "2"}));
        // The end of a period is not part of it, so 2022/07/01 closes the first and opens the
        // second.
        EXPECT_EQ(jitenGridRow(d, 1), QStringList({"から(以上)", "2021/07/01", "2022/07/01"}));
        EXPECT_EQ(jitenGridRow(d, 2), QStringList({"まで(未満)", "2022/07/01", "2023/01/01"}));
        EXPECT_EQ(jitenGridRow(d, 3), QStringList({"月数", "12", "6"}));
        EXPECT_EQ(d.Grid()->getTextAt(0, 4), "変動率(%)");
        EXPECT_EQ(d.Grid()->getTextAt(0, 5), "時点修正率");
        jitenTypeRate(d, 1, -2);
        jitenTypeRate(d, 2, 1);
        // The rates are yearly: -2 over 12 months gives 98.0, and 1 over 6 months gives half of
        // it, 100.5.
        EXPECT_EQ(jitenGridRow(d, 5), QStringList({"時点修正率", "98.0", "100.5"}));
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            d.grab().save(qEnvironmentVariable("QS_SHOTS") + "/frmDlgJiten.png");
        d.pressOK();
    });
    const JitenAnswer answer = CallJitenDialog(a);
    // The caller's average and rate give way to the table's.
    EXPECT_EQ(shownAtOpening, QStringList({"0.00", "100.0"}));
    EXPECT_TRUE(answer.given);
    // The text joins basis, average and rate. The average is (-2 + 1) / 2 = -0.5, and the rate is
    // 98.0 * 100.5 / 100 = 98.49, shown as 98.5 with one digit.
    EXPECT_EQ(answer.text, "1,-0.5,98.5");
    EXPECT_EQ(answer.hendoKbn, 1);
    EXPECT_DOUBLE_EQ(answer.average, -0.5);
    EXPECT_DOUBLE_EQ(answer.jitenRitu, 98.5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JITEN"), 0);
}

// Opens the same table three times: to fill it, to find it unchanged, and to see what survives a
// new price date.
TEST_F(JitenDialogTest, ReopeningRestoresIntervalBasisAndRates)
{
    // Stored without a settings row: one year and monthly, whatever the caller passed.
    JitenCallArgs a = args("2021/03/01", "2023/02/01", true);
    // Passed as yearly so that the monthly basis found in the dialog shows the caller being passed
    // over.
    a.hendoKbn = 1;
    a.keta = 2;
    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        EXPECT_TRUE(d.IntervalOption(0)->isChecked());
        EXPECT_TRUE(d.BasisOption(0)->isChecked());
        d.IntervalOption(1)->click();  // 半年間隔
        // Half-year periods break on 1 January and 1 July, so from 2021/03/01 the first has 4
        // months and the last, up to 2023/02/01, has 1.
        EXPECT_EQ(jitenGridRow(d, 3), QStringList({"月数", "4", "6", "6", "6", "1"}));
        d.BasisOption(1)->click();
        jitenTypeRate(d, 1, 3);
        jitenTypeRate(d, 2, 2);
        jitenTypeRate(d, 3, -2);
        d.pressOK();
    });
    const JitenAnswer first = CallJitenDialog(a);
    // The average takes the three rates typed: (3 + 2 - 2) / 3 = 1. The periods give 101, 101 and
    // 99, and 1.01 * 1.01 * 0.99 = 1.009899 makes 100.99; the two blank periods change nothing.
    EXPECT_EQ(first.text, "1,1,100.99");
    // Five periods and one settings row.
    EXPECT_EQ(storedRows(), 6);

    // The caller now passes monthly, yet the stored yearly basis has to win.
    a.hendoKbn = 0;
    QStringList rates;
    whenModal<frmDlgJiten>([&](frmDlgJiten& d) {
        EXPECT_TRUE(d.IntervalOption(1)->isChecked());
        EXPECT_TRUE(d.BasisOption(1)->isChecked());
        rates = jitenGridRow(d, 4);
        d.pressOK();
    });
    EXPECT_EQ(CallJitenDialog(a).text, "1,1,100.99");
    EXPECT_EQ(rates, QStringList({"変動率(%)", "3", "2", "-2", "", ""}));

    // A later price date: only the periods whose dates are unchanged keep their rates.
    a.kakakuJiten = "2022/04/10";
    whenModal<frmDlgJiten>([&](frmDlgJiten& d) {
        rates = jitenGridRow(d, 4);
        d.pressCancel();
    });
    EXPECT_FALSE(CallJitenDialog(a).given);
    // The third period now stops at the new price date, so its -2 is dropped, while the first two
    // still match their stored dates.
    EXPECT_EQ(rates, QStringList({"変動率(%)", "3", "2", ""}));
}

// Compares the two ways out that give no answer: Cancel leaves the table empty, while the close
// box stores it.
TEST_F(JitenDialogTest, CancelKeepsNothingAndTheCloseBoxKeepsTheTableOnly)
{
    const JitenCallArgs a = args("2021/03/01", "2022/03/01", true);
    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        jitenTypeRate(d, 1, 2);
        d.pressCancel();
    });
    EXPECT_FALSE(CallJitenDialog(a).given);
    EXPECT_EQ(storedRows(), 0);

    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        jitenTypeRate(d, 1, 2);
        d.close();
    });
    const JitenAnswer closed = CallJitenDialog(a);
    EXPECT_FALSE(closed.given);
    EXPECT_EQ(closed.text, "");
    // Two periods and the settings row; the caller still gets no answer.
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JITEN WHERE F_BUKKEN_CODE = ? AND F_COL = 1 AND F_HENDO_RITU = 2",
                    {kJitenNode}),
              1);
}

// Stores a good table, makes the next save fail and checks that the first table is still whole.
TEST_F(JitenDialogTest, AFailedSaveIsShownAndKeepsTheOldRows)
{
    JitenCallArgs a = args("2021/03/01", "2022/03/01", true);
    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        jitenTypeRate(d, 1, 2);
        d.pressOK();
    });
    CallJitenDialog(a);
    ASSERT_EQ(storedRows(), 3);
    // The trigger refuses inserts but not deletes, so rows cleared ahead of a failed insert would
    // be missing from the counts below unless the save was undone.
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_JITEN BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ui::MsgRecorder boxes;
    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        // A different interval and rate make the refused table differ from the stored one, so the
        // rate 2 found at the end must be an old row.
        d.IntervalOption(2)->click();
        jitenTypeRate(d, 1, 5);
        d.pressOK();
    });
    // The answer still goes back: the caller's fields are not the table.
    EXPECT_TRUE(CallJitenDialog(a).given);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << boxes.last().text.toStdString();
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JITEN WHERE F_BUKKEN_CODE = ? AND F_COL = 1 AND F_HENDO_RITU = 2", {kJitenNode}),
              1);
}

// Rows that could not be read are not saved over, not even by the close box.
TEST_F(JitenDialogTest, AFailedReadSavesNothing)
{
    const JitenCallArgs a = args("2021/03/01", "2022/03/01", true);
    whenModal<frmDlgJiten>([](frmDlgJiten& d) {
        jitenTypeRate(d, 1, 2);
        d.pressOK();
    });
    CallJitenDialog(a);
    ASSERT_EQ(storedRows(), 3);
    // The periods are found again through this index; without it their read fails.
    const QString index = hdb.openSnapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                          "AND tbl_name = 'T_JITEN' AND sql LIKE '%F_DATE_START%'"))
                              .value(0)
                              .toString();
    // Stops here if the index was not found, as the DROP below would have no name to work with.
    ASSERT_FALSE(index.isEmpty());
    hdb.execute(QStringLiteral("DROP INDEX \"%1\"").arg(index));
    ui::MsgRecorder boxes;
    whenModal<frmDlgJiten>([](frmDlgJiten& d) { d.close(); });
    CallJitenDialog(a);
    // One message, for the failed read; a save tried after it would have to show in the rows
    // below.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_JITEN WHERE F_BUKKEN_CODE = ? AND F_COL = 1 AND F_HENDO_RITU = 2", {kJitenNode}),
              1);
}

TEST_F(JitenDialogTest, MissingDatesWarnAndOpenNothing)
{
    ui::MsgRecorder boxes;
    bool opened = false;
    // Queues the callback anew before each call, so a dialog that opened by mistake would be
    // noticed and closed instead of blocking the test.
    auto watch = [&opened] {
        whenModal<frmDlgJiten>([&opened](frmDlgJiten& d) {
            opened = true;
            d.pressCancel();
        });
    };
    JitenCallArgs a = args("", "", false);
    a.kakakuLabel = "現調";
    watch();
    // Both dates are missing, but one message appears: the price date is asked for first, under
    // the label the caller gave.
    EXPECT_FALSE(CallJitenDialog(a).given);
    a.kakakuJiten = "2022/01/01";
    watch();
    EXPECT_FALSE(CallJitenDialog(a).given);
    // Lets anything still queued run before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.texts(), QStringList({"現調日が入力されていません。表題で入力してください。",
                                          "取引時点が入力されていません。"}));
    EXPECT_EQ(boxes.requests()[0].icon, ui::MsgIcon::Exclamation);
}

// Works on the dialog directly, with no database and no modal call, so the date fields can be
// changed between interval picks.
TEST_F(JitenDialogTest, BadDatesLeaveTheTableAsItWas)
{
    frmDlgJiten d;
    d.Open("2021/03/01", "2022/03/01", 1, 0, "", 1, 0, 0, nullptr, 0, 0);
    d.IntervalOption(0)->click();
    jitenTypeRate(d, 1, 2);
    const QStringList before = jitenGridRow(d, 1);
    ASSERT_EQ(before.size(), 3);
    // 31 February has the form of a date but does not exist, so the pick that follows must not
    // rebuild the periods.
    d.DateField(1)->setText("2022/02/31");
    d.IntervalOption(2)->click();
    EXPECT_EQ(jitenGridRow(d, 1), before);
    d.DateField(1)->setText("");
    d.IntervalOption(1)->click();
    EXPECT_EQ(jitenGridRow(d, 1), before);
    // The rate typed before both bad dates is still in its cell.
    EXPECT_EQ(d.Grid()->getTextAt(1, frmDlgJiten::kHendoRow), "2");
    // A good date again: the new periods, the first keeping its rate.
    d.DateField(1)->setText("2022/08/01");
    d.IntervalOption(2)->click();
    // Three-month periods break on the first day of a quarter; the last one is cut off at the
    // price date, 2022/08/01.
    EXPECT_EQ(jitenGridRow(d, 2), QStringList({"まで(未満)", "2021/04/01", "2021/07/01", "2021/10/01", "2022/01/01",
                                          "2022/04/01", "2022/07/01", "2022/08/01"}));
    EXPECT_EQ(d.Grid()->getTextAt(1, frmDlgJiten::kHendoRow), "2");
}

TEST_F(JitenDialogTest, OptionItemGivesMonthModeAndDigits)
{
    clsOption option;
    const clsOption::Ref item("時点修正率");
    option.Waseki(item, 1);
    option.Keta(item, 2);
    option.Round(item, 0, 1);
    JitenCallArgs a;
    SetJitenOption(a, option, true);
    EXPECT_EQ(a.monthMode, 1);
    EXPECT_EQ(a.keta, 2);
    EXPECT_EQ(a.round, 1);
    // The same arguments are used again, so digits and rounding must go from 2 and 1 back to 0
    // instead of keeping what the first call set; the month mode is taken either way.
    SetJitenOption(a, option, false);
    EXPECT_EQ(a.monthMode, 1);
    EXPECT_EQ(a.keta, 0);
    EXPECT_EQ(a.round, 0);

    // The dialog selects them and computes with them.
    frmDlgJiten d;
    d.Open("2021/03/20", "2021/09/01", 1, 0, "", 2, 1, 1, nullptr, 0, 0);
    EXPECT_EQ(d.KetaList()->text(), "2-小数点2桁");
    EXPECT_EQ(d.RoundList()->text(), "1-切り捨て");
    d.IntervalOption(0)->click();
    // In this month mode a start within a month moves to the first of the next: 2021/03/20 becomes
    // 2021/04/01.
    EXPECT_EQ(jitenGridRow(d, 1), QStringList({"から(以上)", "2021/04/01"}));
    // With no rate typed the result stays at 100, written with the two digits chosen.
    EXPECT_EQ(d.RituField()->text(), "100.00");
}
