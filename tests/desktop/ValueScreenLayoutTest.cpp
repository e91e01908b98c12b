// The condominium value screens opened from the tree at 1366 x 768: the
// master and phrase buttons each stand in the page's view, above the text box
// they serve, and a button that serves no box is not shown; the individual
// factor's dialog, opened from its button cell, shows one-line boxes and the
// caption of its result.
#include "desktop/DesktopTreeTest.h"

#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/ManValueFrame.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "support/ModalPoll.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/frmH23Model.h"

#include <QLabel>

#include <QPushButton>

// Sweeps the screens and gathers every misplaced button in one list, so a single run names them
// all; frmH23 is then opened on its own to check a button that must stay hidden.
TEST_F(DesktopTreeTest, TheValueScreensTextButtonsStandInThePagesView)
{
    // Counts the screens that pass the cast below. Without it, a sweep that met no such screen
    // would leave the fault list empty and pass.
    int screens = 0;
    QStringList faults;
    eachScreen([&](const QString& name, ReportScreenFrame* s) {
        // Leaves the callback for this screen only.
        if (!qobject_cast<ManValueFrame*>(s))
            return;
        ++screens;
        QWidget* canvas = s->Container()->canvas();
        const int view = s->Container()->viewport()->width();
        for (QPushButton* b : canvas->findChildren<QPushButton*>()) {
            const bool textButton = b->objectName() == QLatin1String("cmdDrop") ||
                                    b->objectName() == QLatin1String("cmdRepText");
            // Asks about the button's own hiding and that of its parents below the canvas, so the
            // answer does not depend on the screen being shown.
            if (!textButton || !b->isVisibleTo(canvas))
                continue;
            // Canvas coordinates make buttons with different parents comparable. The point is one
            // past the last pixel: a button at x 900, 100 wide, gives 1000 and still fits a view
            // of 1000.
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
    // A shown neighbour rules out that the button above reads as hidden merely because the whole
    // screen is.
    EXPECT_TRUE(h23->cmdRepText[2]->isVisible());
}

// The dialog is measured in the second callback, while it is still up; faults are collected there
// and asserted after it has gone.
TEST_F(DesktopTreeTest, TheIndividualFactorDialogShowsOneLineBoxesAndItsResultsCaption)
{
    auto* h23 = qobject_cast<ManValueFrame*>(openScreen(QStringLiteral("frmH23")));
    ASSERT_NE(h23, nullptr);
    desktop::click(h23->JumpButton(1));
    SpreadGrid* cost = h23->vaSpread1(1);
    ASSERT_NE(cost, nullptr);
    QStringList faults;
    ModalPoll dialog(ModalPoll::Active, ModalPoll::ofClass(QStringLiteral("frmDlgKobetu2")));
    const bool shown = dialog.run([cost] { mouse::clickCell(cost, frmH23Model::kCoKobetuBtn, 1); }, [&](QWidget* m) {
        const QList<ctl::ImNumber*> boxes = m->findChildren<ctl::ImNumber*>();
        ctl::ImNumber* result = m->findChild<ctl::ImNumber*>(QStringLiteral("ImNumber1_5"));
        // A missing result box is recorded and the other checks go on, so the pointer is tested
        // again before its position is used.
        if (!result)
            faults << QStringLiteral("no result box");
        // Two line heights is the limit: with a 15 px font, 29 px passes and 30 px is a fault.
        for (ctl::ImNumber* n : boxes)
            if (n->isVisible() && n->height() >= 2 * n->fontMetrics().height())
                faults << QStringLiteral("%1 is %2 px tall, its line %3")
                              .arg(n->objectName())
                              .arg(n->height())
                              .arg(n->fontMetrics().height());
        QLabel* caption = nullptr;
        for (QLabel* l : m->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("個別格差："))
                caption = l;
        if (!caption || !caption->isVisible()) {
            faults << QStringLiteral("no caption 個別格差：");
        } else if (result) {
            // The whole caption is in sight: no box lies over it, and it stands left of the result.
            const QRect at(caption->mapTo(m, QPoint()), caption->size());
            // Only as wide as the words themselves, so a box over the label's blank tail is no
            // fault.
            const QRect text(caption->mapTo(m, caption->contentsRect().topLeft()),
                             QSize(caption->fontMetrics().horizontalAdvance(caption->text()), caption->height()));
            for (ctl::ImNumber* n : boxes)
                if (n->isVisible() && QRect(n->mapTo(m, QPoint()), n->size()).intersects(text))
                    faults << QStringLiteral("%1 lies over the caption").arg(n->objectName());
            // QRect::right() is left + width - 1: a label at x 10, 60 wide, ends at 69, and a
            // result starting at 69 or beyond passes.
            if (at.right() > result->mapTo(m, QPoint()).x())
                faults << QStringLiteral("the caption is not left of the result");
        }
        // Comes last, as the widgets above must be measured while still visible.
        desktop::escape();
    });
    // Checked before the faults: had the dialog not appeared, their list would be empty for want
    // of any check.
    ASSERT_TRUE(shown) << dialog.fault().toStdString();
    EXPECT_FALSE(dialog.forced()) << dialog.fault().toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}
