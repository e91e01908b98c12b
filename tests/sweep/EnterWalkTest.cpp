// Enter through every screen the tree opens, from its first field through
// every field and grid cell a person types into, in reading order, round to
// the first field again, never stopping.
#include "sweep/EnterWalk.h"
#include "sweep/TreeWindowsFixture.h"

#include "support/KeySend.h"

#include <cstdio>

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
        QStringList layout{name};
        for (const EnterWalk::Stop& s : walk.inputs())
            layout << EnterWalk::label(s);
        if (walked.contains(layout.join(QLatin1Char(' '))))
            continue;
        walked << layout.join(QLatin1Char(' '));
        QStringList failures = walk.run();
        if (kComputedPassedOver.contains(name) && !walk.readOnlyStops().isEmpty())
            failures << QStringLiteral("Enter stops on computed fields: ") + walk.readOnlyStops().join(QStringLiteral(", "));
        std::printf("[walk] %s (%s): %d stops\n", name.toUtf8().constData(), n->text(0).toUtf8().constData(),
                    int(walk.walk().size()));
        if (qEnvironmentVariableIsSet("QS_WALK_PLACES"))  // for a look by hand
            std::printf("  %s\n", walk.walkText().toUtf8().constData());
        for (const QString& f : failures)
            ADD_FAILURE() << name.toStdString() << " (" << n->text(0).toStdString() << "): " << f.toStdString()
                          << "\n  walk: " << walk.walkText().toStdString();
    }
}

}  // namespace
