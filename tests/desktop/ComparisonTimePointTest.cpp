// 時点内訳 of a case row on the comparison screen opened from the tree, by a
// person's clicks and keys: the time-point table has no stored rows to read
// there, so it opens without periods, and picking an interval builds them.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/HijunState.h"
#include "screens/building/frmH90.h"
#include "screens/land/frmDlgJiten.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "support/ModalPoll.h"

#include <QApplication>
#include <QPointer>

namespace {

class ComparisonTimePointTest : public DesktopTreeTest {
protected:
    // The report's appraisal date, 令和6年4月1日.
    void SetUp() override { openReportDated(6, 4, 1); }
};

TEST_F(ComparisonTimePointTest, TheTableOfACaseOpensWithoutPeriodsUntilAnIntervalIsPicked)
{
    auto* s = qobject_cast<frmH90*>(openScreen(QStringLiteral("frmH90")));
    ASSERT_NE(s, nullptr);
    SpreadGrid* g = s->Grid();
    // The case's date typed into its row: 5年1月10日.
    const struct {
        int col;
        const char* text;
    } date[] = {{hijun::kNen, "5"}, {hijun::kTuki, "1"}, {hijun::kHi, "10"}};
    for (const auto& d : date) {
        ASSERT_TRUE(mouse::clickCell(g, d.col, 1));
        desktop::type(QString::fromLatin1(d.text));
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([&] { return g->getTextAt(d.col, 1) == QString::fromLatin1(d.text); }, 5000))
            << d.col << ": " << g->getTextAt(d.col, 1).toStdString();
    }

    QString atOpening, afterPick, fault;
    ModalPoll dialog(ModalPoll::Active, ModalPoll::ofClass(QStringLiteral("frmDlgJiten")));
    const bool shown = dialog.run([g] { mouse::clickCell(g, hijun::kJitenButton, 1); }, [&](QWidget* m) {
        auto* d = static_cast<frmDlgJiten*>(m);
        atOpening = d->Grid()->getTextAt(1, frmDlgJiten::kStartRow) + QLatin1Char('|') +
                    d->Grid()->getTextAt(1, frmDlgJiten::kEndRow);
        ctl::OptionButton* year = d->IntervalOption(0);
        if (!year->isChecked())
            fault = QStringLiteral("1年間隔 is not shown picked");
        desktop::click(year);
        desktop::waitUntil([d] { return !d->Grid()->getTextAt(1, frmDlgJiten::kStartRow).isEmpty(); }, 5000);
        afterPick = d->Grid()->getTextAt(1, frmDlgJiten::kStartRow) + QLatin1Char('|') +
                    d->Grid()->getTextAt(1, frmDlgJiten::kEndRow);
        desktop::click(d->findChild<QWidget*>(QStringLiteral("CancelButton")));
    });
    ASSERT_TRUE(shown) << dialog.fault().toStdString();
    EXPECT_FALSE(dialog.forced()) << dialog.fault().toStdString();
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(atOpening, QStringLiteral("|")) << atOpening.toStdString();
    EXPECT_EQ(afterPick, QStringLiteral("2023/01/01|2024/01/01")) << afterPick.toStdString();
}

}  // namespace
