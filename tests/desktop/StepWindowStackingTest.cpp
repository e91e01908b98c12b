// The step window opened from a report screen belongs to the main window: a
// click back in the main window leaves it standing above, in sight.
#include "desktop/DesktopTreeTest.h"

#include "common/widgets/FormRegistry.h"
#include "support/DesktopInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStatusBar>

namespace {

class StepWindowStackingTest : public DesktopTreeTest {};

TEST_F(StepWindowStackingTest, AClickInTheMainWindowLeavesTheStepWindowAboveIt)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    QAbstractButton* open = nullptr;
    for (QAbstractButton* b : cover->findChildren<QAbstractButton*>())
        if (b->text().trimmed() == QStringLiteral("ｽﾃｯﾌﾟ確認...") && b->isVisibleTo(cover))
            open = b;
    ASSERT_NE(open, nullptr);
    cover->ScrollToControl(open);
    desktop::click(open);
    QWidget* step = nullptr;
    ASSERT_TRUE(desktop::waitUntil([&step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (FormClassName(w) == QStringLiteral("frmStep") && w->isVisible())
                step = w;
        return step && QApplication::activeWindow() == step;
    }));

    // A click on the main window's status bar, clear of the step window.
    QWidget* status = window.main->statusBar();
    const QPoint corner(4, status->height() / 2);
    ASSERT_FALSE(step->frameGeometry().contains(status->mapToGlobal(corner)));
    desktop::click(status, corner);
    ASSERT_TRUE(desktop::waitActive(window.main));
    EXPECT_TRUE(step->isVisible());
    EXPECT_TRUE(desktop::waitUntil([&] { return desktop::stackedAbove(step, window.main); }, 3000))
        << "the step window went behind the main window";
    step->close();
}

}  // namespace
