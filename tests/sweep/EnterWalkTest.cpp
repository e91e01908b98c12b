// Enter through every screen the tree opens, from its first field through
// every field and grid cell a person types into, in reading order, round to
// the first field again, never stopping.
#include "sweep/EnterWalk.h"
#include "sweep/TreeWindowsFixture.h"

#include "support/KeySend.h"


namespace {

// Screens whose computed fields stay out of the Enter order: the land
// screen and its reduced copies.
const QSet<QString> kComputedPassedOver = {QStringLiteral("frmH30"), QStringLiteral("frmH32"), QStringLiteral("frmH33")};

class EnterWalkTest : public TreeWindowsTest {};

TEST_F(EnterWalkTest, EnterWalksEveryScreenRoundToItsFirstField)
{
    // Each layout once: a screen's class with the fields it offers for the node.
    QSet<QString> walked;
    for (QTreeWidgetItem* n : allItems()) {
        const QString name = screenNameOf(n);
        if (name.isEmpty())
            continue;
        auto* screen = qobject_cast<ReportScreenFrame*>(openFromTree(n));
        if (!screen)
            continue;
        keys::showActive(window.main);
        EnterWalk walk(screen, [] { keys::enter(); }, [screen](QWidget* field, int col, int row) {
            // The offscreen platform hands the focus to a floating pick list
            // as it shows; a person's click keeps it in the field.
            for (int i = 0; i < 2 && !(QApplication::focusWidget() && ctl::controlOf(QApplication::focusWidget()) == field); ++i) {
                keys::showActive(screen->window());
                field->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
            }
            if (auto* g = qobject_cast<SpreadGrid*>(field))
                g->setActiveCell(col, row);
        });
        const QString layout = walk.layout(name);
        if (walked.contains(layout))
            continue;
        walked << layout;
        QStringList failures = walk.run();
        if (kComputedPassedOver.contains(name) && !walk.readOnlyStops().isEmpty())
            failures << QStringLiteral("Enter stops on computed fields: ") + walk.readOnlyStops().join(QStringLiteral(", "));
        walk.report(name, n->text(0), failures);
    }
}

}  // namespace
