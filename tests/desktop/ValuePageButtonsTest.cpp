// The master and phrase buttons of the condominium value screens, opened from
// the tree at 1366 x 768: each stands in the page's view, above the text box it
// serves, and a button that serves no box is not shown.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/ManValueFrame.h"
#include "support/DesktopInput.h"

#include <QPushButton>

TEST_F(DesktopTreeTest, TheValueScreensTextButtonsStandInThePagesView)
{
    int screens = 0;
    QStringList faults;
    eachScreen([&](const QString& name, ReportScreenFrame* s) {
        if (!qobject_cast<ManValueFrame*>(s))
            return;
        ++screens;
        QWidget* canvas = s->Container()->canvas();
        const int view = s->Container()->viewport()->width();
        for (QPushButton* b : canvas->findChildren<QPushButton*>()) {
            const bool textButton = b->objectName() == QLatin1String("cmdDrop") ||
                                    b->objectName() == QLatin1String("cmdRepText");
            if (!textButton || !b->isVisibleTo(canvas))
                continue;
            const int right = b->mapTo(canvas, QPoint(b->width(), 0)).x();
            if (right > view)
                faults << QStringLiteral("%1: %2 ends at %3, the page's view at %4")
                              .arg(name, b->text())
                              .arg(right)
                              .arg(view);
        }
    });
    EXPECT_GE(screens, 5);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();

    // 「３－１マンション一体(原価法)」: page 2's last phrase button has no box.
    ReportScreenFrame* h23 = openScreen(QStringLiteral("frmH23"));
    ASSERT_NE(h23, nullptr);
    desktop::click(h23->JumpButton(1));
    ASSERT_NE(h23->cmdRepText[3], nullptr);
    EXPECT_FALSE(h23->cmdRepText[3]->isVisible());
    EXPECT_TRUE(h23->cmdRepText[2]->isVisible());
}
