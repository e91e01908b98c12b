// The poll that drives a modal window a call opens: whatever way the window
// is left, the call returns, and the test learns whether the window closed
// by itself; none is waited on without a bound.
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QDialog>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

TEST(ModalPollTest, TheWindowIsClosedForSureAndTheTestToldHow)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const struct {
        const char* how;
        std::function<bool(QWidget*)> is;
        std::function<void(QWidget*)> act;
        bool shown, forced;
    } cases[] = {
        {"closed by Esc", {}, [](QWidget*) { desktop::escape(); }, true, false},
        {"left open by act", {}, [](QWidget*) {}, true, true},
        {"never the window asked for", [](QWidget*) { return false; }, [](QWidget*) {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("ModalPollTest"));
        dialog.resize(200, 100);
        ModalPoll poll(ModalPoll::Focused, c.is);
        poll.closeBoundMs = 1000;
        poll.showBoundMs = 2000;
        int result = -1;
        bool acted = false;
        EXPECT_EQ(poll.run([&] { result = dialog.exec(); },
                           [&](QWidget* m) {
                               acted = m == &dialog;
                               c.act(m);
                           }),
                  c.shown)
            << poll.fault().toStdString();
        EXPECT_EQ(acted, c.shown);
        EXPECT_EQ(poll.forced(), c.forced) << poll.fault().toStdString();
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(poll.fault().isEmpty(), c.shown && !c.forced) << poll.fault().toStdString();
    }
}
