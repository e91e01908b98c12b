// The sweep's guard against windows nobody asked for: a progress box that
// shows because the work takes a while is no such window, whatever the
// machine's speed; any other box is.
#include "sweep/ModalDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until the condition holds; the deadline only keeps a
// broken driver from hanging the run.
bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(120000);
    while (!condition() && !deadline.hasExpired())
        waitForEvents();
    return condition();
}

}  // namespace

TEST(ModalDriverTest, AProgressBoxOfSlowWorkIsNoUnaskedWindowButABoxIs)
{
    ModalDriver modal;
    QProgressDialog progress(QStringLiteral("再計算しています..."), QStringLiteral("キャンセル"), 0, 10);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setValue(1);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == &progress; }));
    // The driver has looked at the shown box twice.
    const int looked = modal.looks;
    ASSERT_TRUE(waitFor([&] { return modal.looks >= looked + 2; }));
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(progress.wasCanceled());
    EXPECT_TRUE(progress.isVisible());
    progress.reset();
    progress.hide();

    // A box nobody asked for is noted and closed.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("予期しない箱"), QStringLiteral("誰も頼んでいません。"),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(waitFor([&] { return !modal.unexpected.isEmpty(); }));
    EXPECT_TRUE(modal.unexpected.first().contains(QStringLiteral("予期しない箱"))) << modal.unexpected.first().toStdString();
    EXPECT_FALSE(box.isVisible());
}
