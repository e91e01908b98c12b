// The DCF year-count dialog by keys: its texts for both kinds, 0 refused
// with the warning, 99 accepted; and the DCF screen's button laying the
// grids out for the new holding period.
#include "DcfRentFixture.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmDlgNen.h"
#include "screens/income/dcf/frmH74.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST(frmDlgNen, TextsRefusalAndAcceptance)
{
    ui::MsgRecorder boxes;
    frmDlgNen d;
    // The last argument picks the wording: true for the standard rent year, false for the resale
    // time.
    d.Prepare(QStringLiteral("H"), 10, true);
    EXPECT_EQ(d.windowTitle(), "賃料の標準年度の変更");
    EXPECT_EQ(d.Unit()->text(), "年");
    EXPECT_EQ(d.Comment()->text(), "賃料の標準年度を入力。ほとんどの場合は転売時期と同じです。");
    frmDlgNen t;
    t.Prepare(QStringLiteral("H"), 10, false);
    EXPECT_EQ(t.windowTitle(), "転売時期の変更");
    EXPECT_EQ(t.Caption()->text(), "転売時期");
    EXPECT_EQ(t.Unit()->text(), "年度期初");
    EXPECT_EQ(t.YearsBox()->value(), 10);
    t.show();
    t.grab().save(QStringLiteral("/tmp/frmDlgNen.png"));
    // 0 lies just below the accepted range of 1 to 99. The refusal leaves the dialog open with
    // Result at 0, so the same dialog can be corrected and accepted below.
    t.YearsBox()->setValue(0);
    t.OkButton()->click();
    EXPECT_EQ(boxes.texts(), QStringList{"転売時期は1～99の数値を入力して下さい。"});
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.Result(), 0);
    t.YearsBox()->setValue(99);
    t.OkButton()->click();
    EXPECT_EQ(t.Result(), 99);
    // Cancelling clears even the 99 accepted before. As 0 is refused as an entry, a Result of 0
    // cannot be mistaken for a chosen year count.
    t.CancelButton()->click();
    EXPECT_EQ(t.Result(), 0);
}

TEST_F(DcfRentTest, HoldingPeriodButtonLaysTheScreenOut)
{
    RegisterIncomeForms();
    ui::MsgRecorder boxes;
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(10)}});
    frmH74 s;
    s.resize(1180, 800);
    s.Open(reportFolder, report, kIncome);
    s.show();
    QApplication::processEvents();
    // The screen opens with 10 years, so the first pass shrinks the grids and the second widens
    // them again.
    for (int years : {5, 10}) {
        // Queued before the click, because cmdTool_Click does not return while the dialog is open;
        // the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [years] {
            auto* d = qobject_cast<frmDlgNen*>(QApplication::activeModalWidget());
            // A fatal assertion here leaves only the lambda, not the test.
            ASSERT_NE(d, nullptr);
            d->YearsBox()->setValue(years);
            d->OkButton()->click();
        });
        s.cmdTool_Click(3);
        // The column count follows the period: 5 years give 6 columns here and 7 in grid 20, 10
        // years give 11 and 12.
        EXPECT_EQ(s.Grid(17)->maxCols(), years + 1);
        EXPECT_EQ(s.Grid(20)->maxCols(), years + 2);
        // Only the holding period was stored, yet the standard year takes the new count as well.
        EXPECT_EQ(s.Model().Num(frmH74Model::kHyojunNen), years);
    }
    s.grab().save(QStringLiteral("/tmp/frmH74-years.png"));
}

// The button beside 転売時期 opens the dialog on the field as it stands:
// a stored period as it is, an empty field as 0.
TEST_F(DcfRentTest, HoldingPeriodDialogOpensOnTheFieldsValue)
{
    RegisterIncomeForms();
    ui::MsgRecorder boxes;
    const struct {
        vb::Variant stored;
        const char* shown;
    } cases[] = {{vb::Variant(), "0"}, {vb::Variant(7), "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Clears the row of the previous case, so that the node has just the one added next.
        hdb.execute("DELETE FROM T_SHYODAI");
        addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", c.stored}});
        frmH74 s;
        s.resize(1180, 800);
        s.Open(reportFolder, report, kIncome);
        ASSERT_TRUE(keys::showActive(&s));
        QPushButton* button = nullptr;
        // The tool buttons share one object name, so the array index tells them apart; 3 is the
        // index passed to cmdTool_Click in the test above.
        for (auto* b : s.findChildren<QPushButton*>(QStringLiteral("cmdTool")))
            if (ctl::arrayIndex(b) == 3)
                button = b;
        ASSERT_NE(button, nullptr);
        // The click is a real mouse event, so the button has to be scrolled into view first.
        s.ScrollToControl(button);
        QString opened;
        // Capturing by reference works because the click below returns only after the dialog has
        // closed, while opened is still in scope.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmDlgNen*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            opened = d->YearsBox()->text();
            mouse::click(d->CancelButton());
        });
        mouse::click(button);
        // If no dialog came up, opened is still empty and matches neither "0" nor "7".
        EXPECT_EQ(opened, QString::fromUtf8(c.shown));
        s.close();
    }
}
