// Enter through every screen the tree opens, from its first field through
// every field and grid cell a person types into, in reading order, never
// stopping before the end and never in a field or table the screen's rules
// give no stop; at the end the screen comes round to the first field or
// keeps the focus on its last field, as its row of the rules says.
#include "sweep/EnterWalk.h"
#include "sweep/SubScreen.h"
#include "sweep/TreeWindowsFixture.h"

#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "support/KeySend.h"


namespace {

class EnterWalkTest : public TreeWindowsTest {
protected:
    // Each layout once: a screen's class with the fields it offers for the
    // node; a sub-screen as its button opens it, once.
    void walkEveryScreen()
    {
        QSet<QString> walked;
        ModalDriver modal;
        for (QTreeWidgetItem* n : allItems()) {
            const QString name = screenNameOf(n);
            if (name.isEmpty())
                continue;
            auto* screen = qobject_cast<ReportScreenFrame*>(openFromTree(n));
            if (!screen)
                continue;
            keys::showActive(window.main);
            walkScreen(screen, name, n->text(0), walked);
            for (const screenrules::ScreenRules& sub : screenrules::all()) {
                const QString subName = QString::fromUtf8(sub.screen);
                if (!sub.openedBy || name != QLatin1String(sub.openedBy) || walked.contains(subName))
                    continue;
                walked << subName;
                EXPECT_TRUE(openSubScreen(screen, sub, modal, [&](ReportScreenFrame* s) {
                    walkScreen(s, subName, QString::fromUtf8(sub.button), walked);
                })) << sub.button;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                keys::showActive(window.main);
            }
        }
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(QLatin1Char(' ')).toStdString();
    }

    void walkScreen(ReportScreenFrame* screen, const QString& name, const QString& node, QSet<QString>& walked)
    {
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
            return;
        walked << layout;
        QStringList failures = walk.run(EnterWalk::wrapsFromLast(name));
        if (const screenrules::ScreenRules* r = screenrules::of(name)) {
            if (!walk.noStopStops(name).isEmpty())
                failures << QStringLiteral("Enter stops where the screen gives no stop (\"%1\"): %2")
                                .arg(QString::fromUtf8(r->noStopWhy.words), walk.noStopStops(name).join(QStringLiteral(", ")));
        } else {
            failures << QStringLiteral("no row in the table of the screens' rules");
        }
        walk.report(name, node, failures);
    }
};

TEST_F(EnterWalkTest, EnterWalksEveryScreenToItsEndAsItsRuleSays)
{
    walkEveryScreen();
}

// The same with the fields that settings and the adopted method bring out:
// every setting at 1 (shares, further corrections, ...), and the buildings and
// units with a construction row valued by 定率法, which opens its correction
// and its note.
TEST_F(EnterWalkTest, EnterWalksEveryScreenWithItsOptionalFieldsShown)
{
    window.close();
    {
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        clsOption o;
        ReadOptionList(o, hdb, report, root_);
        for (int i = 1; i <= o.ArrayCount(); ++i)
            o.Settei(clsOption::Ref(i), 1);
        WriteOptionList(o, hdb, report, root_, true);
        dao::Recordset nodes = hdb.openSnapshot(QStringLiteral("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE "
                                                               "WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE IN (3, 4, 5, 14)"),
                                                {vb::Variant(report)});
        std::vector<std::pair<std::int32_t, int>> built;
        for (; !nodes.eof(); nodes.moveNext())
            built.push_back({CnvLngVal(nodes.value(0)), CnvLngVal(nodes.value(1))});
        for (const auto& [code, kind] : built) {
            const QString table = kind == 5 ? QStringLiteral("T_MAN") : QStringLiteral("T_TATE");
            hdb.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK) "
                                       "VALUES (?, ?, ?, 1)")
                            .arg(table),
                        {vb::Variant(GetNewCode(hdb, table)), vb::Variant(report), vb::Variant(code)});
            hdb.execute(QStringLiteral("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI, "
                                       "F_KEN_NENGO, F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_HON_ZEN_NEN) "
                                       "VALUES (?, ?, ?, 1, 0, '令和', 1, 4, 1, 100, 30)"),
                        {vb::Variant(GetNewCode(hdb, QStringLiteral("T_KENTIKU"))), vb::Variant(report),
                         vb::Variant(code)});
        }
        CloseDB(hdb);
    }
    window.open(data, report, QSize(1366, 768));
    walkEveryScreen();
}

// Tab from the field before each table that the screen's rules give no stop
// goes past it, and Shift+Tab from the field after it goes back past it; a
// click would still focus it.
TEST_F(EnterWalkTest, TabPassesEveryTableThatTakesNoStop)
{
    // The tab stop next to the grid in Tab's order, within the screen.
    const auto neighbour = [](ReportScreenFrame* screen, SpreadGrid* g, bool forward) -> QWidget* {
        for (QWidget* w = forward ? g->nextInFocusChain() : g->previousInFocusChain(); w && w != g;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (!screen->isAncestorOf(w) || g->isAncestorOf(w) || ctl::isPartOfControl(w) || !w->isVisibleTo(screen) ||
                !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !ctl::isFieldKind(w))
                continue;
            return w;
        }
        return nullptr;
    };
    QSet<QString> seen;
    int passed = 0;
    for (QTreeWidgetItem* n : allItems()) {
        const QString name = screenNameOf(n);
        if (name.isEmpty() || seen.contains(name) || EnterWalk::noStopTables(name).isEmpty())
            continue;
        auto* screen = qobject_cast<ReportScreenFrame*>(openFromTree(n));
        if (!screen)
            continue;
        seen << name;
        keys::showActive(window.main);
        for (const int index : EnterWalk::noStopTables(name)) {
            SpreadGrid* g = nullptr;
            for (SpreadGrid* c : screen->findChildren<SpreadGrid*>())
                if (c->objectName() == QLatin1String("vaSpread1") && ctl::arrayIndex(c) == index)
                    g = c;
            ASSERT_TRUE(g && g->isVisibleTo(screen)) << name.toStdString() << " vaSpread1(" << index << ")";
            for (const bool forward : {true, false}) {
                QWidget* from = neighbour(screen, g, !forward);
                if (!from)
                    continue;
                keys::showActive(screen->window());
                from->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                // Tab in a grid walks its cells; Ctrl+Tab leaves it.
                const Qt::KeyboardModifiers mods = (forward ? Qt::NoModifier : Qt::ShiftModifier) |
                                                   (qobject_cast<SpreadGrid*>(from) ? Qt::ControlModifier : Qt::NoModifier);
                keys::press(forward ? Qt::Key_Tab : Qt::Key_Backtab, mods, QString(), QApplication::focusWidget());
                QWidget* now = QApplication::focusWidget();
                ++passed;
                EXPECT_FALSE(now && (now == g || g->isAncestorOf(now)))
                    << name.toStdString() << " (" << n->text(0).toStdString() << "): "
                    << (forward ? "Tab from " : "Shift+Tab from ") << EnterWalk::label(from).toStdString()
                    << " stopped in the table " << EnterWalk::label(g).toStdString() << ", which takes no stop";
            }
        }
    }
    for (const screenrules::ScreenRules& r : screenrules::all())
        EXPECT_TRUE(EnterWalk::noStopTables(QString::fromUtf8(r.screen)).isEmpty() || seen.contains(QString::fromUtf8(r.screen)))
            << r.screen << " was not tried";
    EXPECT_GE(passed, 12);
}

}  // namespace
