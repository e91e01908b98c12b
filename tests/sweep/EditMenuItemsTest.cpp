// The right-button edit menu of every screen the tree opens (and of the
// standard-lot master screen the home screen opens), read as the user sees it
// after a right click in a text field: 置換文字列(&R)... stands only on the
// screens that have phrase fields. And the site screens' header picture,
// which follows the node's kind. And the right button on every box and grid
// of each screen, by its row of the screens' rules.
#include "sweep/TreeWindowsFixture.h"

#include "common/widgets/PropertyIcons.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "support/GridKeys.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "sweep/ModalDriver.h"
#include "sweep/ScreenRules.h"
#include "sweep/SubScreen.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <utility>

namespace {

// Whether a screen's edit menu offers 置換文字列(&R)...; a screen the tree
// opens that is not listed offers it (the value and income screens).
const std::map<QString, bool> kRepTextItem = {
    {"frmH10", true},  {"frmH12", true},  {"frmH13", true},  {"frmH01", false}, {"frmH11", false},
    {"frmH14", true},  {"frmH15", true},  {"frmH20", false}, {"frmH30", false}, {"frmH32", false},
    {"frmH33", false}, {"frmH34", true},  {"frmH80", false}, {"frmMstH01", false},
    {"frmH40", true},  {"frmH50", true},  {"frmH60", true},  {"frmH42", true},  {"frmH201", false},
    {"frmH90", true},
};

// Screens without a text field: no right click can show their menu.
const QSet<QString> kNoTextField = {QStringLiteral("frmH01")};

// The first text field of the screen a user can reach.
ctl::ImText* reachableText(ReportScreenFrame* s)
{
    for (const auto& [i, f] : s->ImText1) {
        ctl::ImText* t = f.data();
        if (t && t->isVisibleTo(s) && t->isEnabled() && !t->isReadOnly() && s->Container()->canvas()->isAncestorOf(t))
            return t;
    }
    return nullptr;
}

// The user's right click in the middle of the field, delivered to the editor
// under the mouse.
void rightClick(QWidget* field)
{
    const QPoint at = field->rect().center();
    QWidget* target = field->childAt(at);
    if (!target)
        target = field;
    mouse::click(target, target->mapFrom(field, at), Qt::RightButton);
}

// The captions the shown menu offers, separators as "-".
QStringList shownItems(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

// The edit menu after a right click in a text field of the screen; empty
// when it did not show.
QStringList menuAfterRightClick(ReportScreenFrame* s)
{
    ctl::ImText* field = reachableText(s);
    if (!field)
        return {};
    keys::focus(field);
    rightClick(field);
    QMenu* menu = s->EditMenu();
    if (!menu->isVisible())
        return {};
    const QStringList items = shownItems(menu);
    keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), menu);
    menu->hide();
    return items;
}

// --- the right button on every box and grid, by the screen's rule --------------------

using screenrules::Menu;

// The enabled states of the items a right click may change.
struct MenuStates {
    bool show = false, add = false, paste = false;
    bool operator==(const MenuStates&) const = default;
};

MenuStates statesOf(ReportScreenFrame* s)
{
    return {s->MenuAction(QStringLiteral("マスタ表示(&M)"))->isEnabled(),
            s->MenuAction(QStringLiteral("マスタへ逆登録"))->isEnabled(),
            s->MenuAction(QStringLiteral("貼り付け(&V)"))->isEnabled()};
}

QString nameOf(const QWidget* w)
{
    const int index = ctl::arrayIndex(w);
    return index >= 0 ? QStringLiteral("%1(%2)").arg(w->objectName()).arg(index) : w->objectName();
}

// The screen's own controls a user can reach: shown and enabled, not those
// of a window opened inside it.
template <class T>
QList<T*> reachable(ReportScreenFrame* s)
{
    QList<T*> out;
    for (T* w : s->findChildren<T*>()) {
        QWidget* owner = w->parentWidget();
        while (owner && !qobject_cast<ReportScreenFrame*>(owner))
            owner = owner->parentWidget();
        if (owner == s && w->window() == s->window() && w->isVisible() && w->isEnabled())
            out << w;
    }
    return out;
}

// The user's right-button press and release at a point of the widget: the
// press gives the focus as the window system's does.
void rightPress(QWidget* w, QPoint at)
{
    QWidget* target = mouse::pressTarget(w, at);
    mouse::click(target, target->mapFrom(w, at), Qt::RightButton);
}

// Whether the right click showed the edit menu; the menu is closed again.
bool menuShownAndClosed(ReportScreenFrame* s)
{
    QMenu* menu = s->EditMenu();
    const bool shown = menu->isVisible();
    if (shown) {
        keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), menu);
        menu->hide();
    }
    return shown;
}

// A visible cell of the grid other than its active one, the last first; false when none.
bool otherCell(SpreadGrid* g, int& col, int& row)
{
    for (row = g->maxRows(); row >= 1; --row)
        for (col = g->maxCols(); col >= 1; --col)
            if (!g->isRowHidden(row) && !g->isColHidden(col) && (col != g->activeCol() || row != g->activeRow()))
                return true;
    return false;
}

// Right clicks on every box and one cell of every grid of the screen, checked
// against its row of the rules; what breaks them goes into `faults`.
void rightClickEverything(ReportScreenFrame* s, const QString& screen, QStringList& faults, int& clicks)
{
    const screenrules::ScreenRules* rules = screenrules::of(screen);
    if (!rules) {
        faults << QStringLiteral("%1: no row in the table of the screens' rules").arg(screen);
        return;
    }
    auto fault = [&](const QWidget* w, const QString& what, const char* words) {
        faults << QStringLiteral("%1 %2: %3 (\"%4\")").arg(screen, nameOf(w), what, QString::fromUtf8(words));
    };
    for (ctl::ImEdit* box : reachable<ctl::ImEdit>(s)) {
        const bool number = qobject_cast<ctl::ImNumber*>(box) != nullptr;
        const screenrules::Rule<Menu>& rule = number ? rules->number : rules->text;
        const MenuStates before = statesOf(s);
        rightPress(box, box->rect().center());
        ++clicks;
        const MenuStates after = statesOf(s);
        const bool shown = menuShownAndClosed(s);
        const bool master = s->CurrentMasterIndex() > 0;
        if (rule.is == Menu::NoRule)
            continue;
        const bool wanted = rule.is == Menu::Refreshed || (rule.is == Menu::WithMaster && master);
        if (shown != wanted) {
            fault(box, shown ? QStringLiteral("a menu shows") : QStringLiteral("no menu"), rule.words);
            continue;
        }
        if (!shown)
            continue;
        if (rule.is == Menu::WithMaster) {
            if (after != before)
                fault(box, QStringLiteral("menu states changed"), rule.words);
            continue;
        }
        if (after.show != master)
            fault(box, QStringLiteral("マスタ表示 not as the box's master"), rule.words);
        if (after.add != (master && !number))
            fault(box, number ? QStringLiteral("マスタへ逆登録 enabled on a number box")
                              : QStringLiteral("マスタへ逆登録 not as the box's master"),
                  rule.words);
    }
    if (rules->grid.is == Menu::NoRule)
        return;
    for (SpreadGrid* g : reachable<SpreadGrid>(s)) {
        int col = 0, row = 0;
        if (!otherCell(g, col, row))
            continue;
        const QPoint at = mouse::cellPoint(g, col, row);
        if (at.isNull())
            continue;
        const MenuStates before = statesOf(s);
        rightPress(g->viewport(), at);
        ++clicks;
        const MenuStates after = statesOf(s);
        const bool shown = menuShownAndClosed(s);
        if (rules->grid.is == Menu::None) {
            if (shown)
                fault(g, QStringLiteral("a menu shows"), rules->grid.words);
            continue;
        }
        if (!shown) {
            fault(g, QStringLiteral("no menu"), rules->grid.words);
            continue;
        }
        QWidget* focused = QApplication::focusWidget();
        if (focused != g && !g->isAncestorOf(focused))  // the cell's editor, in a grid that edits at once
            fault(g, QStringLiteral("not focused but %1").arg(focused ? nameOf(focused) + QLatin1Char(' ') + QString::fromUtf8(focused->metaObject()->className()) : QStringLiteral("nothing")), rules->grid.words);
        if (g->activeCol() != col || g->activeRow() != row)
            fault(g, QStringLiteral("cell %1,%2 not made active").arg(col).arg(row), rules->grid.words);
        const bool master = s->MasterIndexOf(g) > 0;
        if (rules->grid.is == Menu::Refreshed && (after.show != master || after.add != master))
            fault(g, QStringLiteral("マスタ表示 / マスタへ逆登録 not as the cell's master"), rules->grid.words);
        if (rules->grid.is == Menu::AsItStands && after != before)
            fault(g, QStringLiteral("menu states changed"), rules->grid.words);
    }
}

using EditMenuItemsTest = TreeWindowsTest;

}  // namespace

TEST_F(EditMenuItemsTest, ReplacementPhrasesAreOfferedOnlyWhereTheScreenHasThem)
{
    const QString item = QStringLiteral("置換文字列(&R)...");
    QSet<QString> seen;
    for (QTreeWidgetItem* node : allItems()) {
        const QString name = screenNameOf(node);
        if (name.isEmpty() || seen.contains(name))
            continue;
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
        if (!s)
            continue;  // the navigation screen, no frame of its own
        SCOPED_TRACE(name.toStdString());
        if (kNoTextField.contains(name)) {
            seen << name;
            EXPECT_EQ(reachableText(s), nullptr);
            continue;
        }
        // A land with lands under it takes no input: another node of the screen does.
        if (!reachableText(s))
            continue;
        seen << name;
        const QStringList items = menuAfterRightClick(s);
        ASSERT_FALSE(items.isEmpty()) << "no menu after the right click";
        const auto it = kRepTextItem.find(name);
        const bool offered = it == kRepTextItem.end() || it->second;
        EXPECT_EQ(items.contains(item), offered) << items.join(QLatin1Char(' ')).toStdString();
        // The rest of the menu is the same everywhere.
        QStringList common = items;
        common.removeAll(item);
        EXPECT_EQ(common, (QStringList{"コピー(&C)", "貼り付け(&V)", "削除(&D)", "-", "全て選択(&S)", "選択の解除(&E)",
                                       "-", "マスタ表示(&M)", "マスタへ逆登録"}));
    }
    // The value and income screens were read too.
    EXPECT_GT(seen.size(), kRepTextItem.size());
    for (const auto& [name, offered] : kRepTextItem) {
        const bool fromTree = name != QLatin1String("frmMstH01");
        EXPECT_TRUE(!fromTree || seen.contains(name)) << name.toStdString() << " was not opened from the tree";
    }

    // The standard-lot master screen, opened as the home screen opens an item.
    window.close();
    auto* master = qobject_cast<ReportScreenFrame*>(NewFormByName(QStringLiteral("frmMstH01")));
    ASSERT_NE(master, nullptr);
    master->ShowForm(folder("H01"), 0, 0);
    ASSERT_TRUE(keys::showActive(master));
    const QStringList items = menuAfterRightClick(master);
    ASSERT_FALSE(items.isEmpty()) << "no menu after the right click";
    EXPECT_FALSE(items.contains(item)) << items.join(QLatin1Char(' ')).toStdString();
    UnloadForm(master);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// A site outside the case shows the tree's picture of its kind in the
// screen's header, one outside the petition the other.
TEST_F(EditMenuItemsTest, SiteScreenHeaderShowsThePictureOfTheNodesKind)
{
    const struct {
        const char* title;
        const char* picture;
    } cases[] = {{"件外敷地：3", "ID_SIKITI"}, {"申立外：4", "ID_MOUSITATE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItem* n : allItems())
            if (n->text(0) == QString::fromUtf8(c.title))
                node = n;
        ASSERT_NE(node, nullptr);
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
        ASSERT_NE(s, nullptr);
        ctl::PictureBox* header = s->HeaderImage();
        ASSERT_TRUE(header->isVisible());
        const QImage shown = header->picture().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, PropertyPicture(QString::fromLatin1(c.picture), shown.width()).toImage());
        // Not the other kind's.
        const char* other = QByteArray(c.picture) == "ID_SIKITI" ? "ID_MOUSITATE" : "ID_SIKITI";
        EXPECT_NE(shown, PropertyPicture(QString::fromLatin1(other), shown.width()).toImage());
        // Drawn where the header shows it.
        EXPECT_TRUE(s->findChild<QWidget*>(QStringLiteral("picTitle"))->isAncestorOf(header));
    }
    // Other screens show none: the land's.
    QTreeWidgetItem* landNode = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (!landNode && screenNameOf(n) == QLatin1String("frmH30"))
            landNode = n;
    ASSERT_NE(landNode, nullptr);
    auto* land = qobject_cast<ReportScreenFrame*>(openFromTree(landNode));
    ASSERT_NE(land, nullptr);
    EXPECT_FALSE(land->HeaderImage()->isVisible());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

namespace {

// Every screen with its row of the rules: each the tree opens (a screen once,
// where it takes input), the sub-screens as their buttons open them and the
// standard-lot master screen as the home screen opens it; `visit` runs on each
// while it is shown. A screen without a row, or a row whose screen was not
// opened, goes into `faults`.
class ScreenRulesTest : public TreeWindowsTest {
protected:
    using Visit = std::function<void(ReportScreenFrame* s, const QString& name)>;

    void visitEveryScreen(const Visit& visit, QStringList& faults)
    {
        QSet<QString> seen, opened;
        ModalDriver modal;
        for (QTreeWidgetItem* node : allItems()) {
            const QString name = screenNameOf(node);
            if (name.isEmpty() || seen.contains(name))
                continue;
            auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
            if (!s)
                continue;  // the navigation screen
            if (!screenrules::of(name))
                faults << QStringLiteral("%1: no row in the table of the screens' rules").arg(name);
            opened << name;
            if (reachable<ctl::ImEdit>(s).isEmpty())
                continue;  // a land with lands under it: another node of the screen takes input
            seen << name;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(keys::showActive(s->window()));
            visit(s, name);
            for (const screenrules::ScreenRules& sub : screenrules::all()) {
                if (!sub.openedBy || name != QLatin1String(sub.openedBy))
                    continue;
                const QString subName = QString::fromUtf8(sub.screen);
                EXPECT_TRUE(openSubScreen(s, sub, modal, [&](ReportScreenFrame* screen) {
                    opened << subName;
                    visit(screen, subName);
                })) << sub.button;
            }
        }
        // The standard-lot master screen, opened as the home screen opens an item.
        window.close();
        auto* master = qobject_cast<ReportScreenFrame*>(NewFormByName(QStringLiteral("frmMstH01")));
        ASSERT_NE(master, nullptr);
        master->ShowForm(folder("H01"), 0, 0);
        ASSERT_TRUE(keys::showActive(master));
        opened << QStringLiteral("frmMstH01");
        visit(master, QStringLiteral("frmMstH01"));
        UnloadForm(master);

        for (const screenrules::ScreenRules& r : screenrules::all())
            if (!opened.contains(QString::fromUtf8(r.screen)))
                faults << QStringLiteral("%1 was not opened").arg(QString::fromUtf8(r.screen));
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(QLatin1Char(' ')).toStdString();
    }

};

}  // namespace

// Each screen's right-button rule from the table: every shown box and one
// cell of every shown grid.
TEST_F(ScreenRulesTest, RightClickOnEveryBoxAndGridFollowsTheScreensRule)
{
    QStringList faults;
    int clicks = 0;
    visitEveryScreen([&](ReportScreenFrame* s, const QString& name) { rightClickEverything(s, name, faults, clicks); },
                     faults);
    EXPECT_GT(clicks, 500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// Up or Down in the first box of each screen whose pick list shows: into the
// list, or the focus stays in the box, as the screen's row says.
TEST_F(ScreenRulesTest, UpOrDownInABoxWithItsListFollowsTheScreensRule)
{
    QStringList faults;
    int tried = 0;
    visitEveryScreen(
        [&](ReportScreenFrame* s, const QString& name) {
            const screenrules::ScreenRules* rules = screenrules::of(name);
            if (!rules)
                return;
            bool floats = false;
            const auto untried = qScopeGuard([&] {
                // Offscreen a list may take the focus as it shows; a screen's own rule must be tried.
                if (floats && rules->arrows.from == screenrules::From::Screen)
                    faults << QStringLiteral("%1: no box with its list could be tried").arg(name);
            });
            for (ctl::ImEdit* box : reachable<ctl::ImEdit>(s)) {
                if (!s->PickList()->Floats(box))
                    continue;
                floats = true;
                mouse::clickInto(box, box->rect().center());
                // The offscreen platform hands the focus to a floating list as it shows.
                frmListBox* list = s->PickList()->List();
                if (!list->isVisible()) {
                    faults << QStringLiteral("%1 %2: no list").arg(name, nameOf(box));
                    continue;
                }
                keys::showActive(s->window());
                box->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                if (!box->hasFocus() && !box->isAncestorOf(QApplication::focusWidget()))
                    continue;  // taken by the list as it showed: the next box
                ++tried;
                keys::press(Qt::Key_Down, Qt::NoModifier, QString(), QApplication::focusWidget());
                const auto inList = [list] {
                    QWidget* now = QApplication::focusWidget();
                    return now && (now == list || list->isAncestorOf(now));
                };
                // Into the list: wait for the window system to hand the focus over. Staying
                // cannot be seen happen, so that case only lets the pending events run.
                if (rules->arrows.is)
                    desktop::waitUntil(inList, 5000);
                else
                    for (int i = 0; i < 100 && !inList(); ++i)
                        QCoreApplication::processEvents();
                const bool intoList = inList();
                if (intoList != rules->arrows.is)
                    faults << QStringLiteral("%1 %2: Down %3 (\"%4\")")
                                  .arg(name, nameOf(box),
                                       intoList ? QStringLiteral("moved into the list") : QStringLiteral("stayed in the box"),
                                       QString::fromUtf8(rules->arrows.words));
                s->PickList()->Close();
                floats = false;
                return;  // one box a screen
            }
        },
        faults);
    EXPECT_GT(tried, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The screen's grid of that index.
SpreadGrid* gridOf(ReportScreenFrame* s, int index)
{
    for (SpreadGrid* g : reachable<SpreadGrid>(s))
        if (g->objectName() == QLatin1String("vaSpread1") && ctl::arrayIndex(g) == index)
            return g;
    return nullptr;
}

// A right click on the cell, then a click on the menu's item.
void chooseOnCell(ReportScreenFrame* s, SpreadGrid* g, int col, int row, const char* item)
{
    rightPress(g->viewport(), mouse::cellPoint(g, col, row));
    QMenu* menu = s->EditMenu();
    ASSERT_TRUE(menu->isVisible()) << item;
    QAction* action = s->MenuAction(QString::fromUtf8(item));
    ASSERT_TRUE(action->isEnabled()) << item;
    mouse::click(menu, menu->actionGeometry(action).center());
}

}  // namespace

// The items of the menu a lot's text cell shows act on that cell: コピー
// copies it, マスタへ逆登録 adds it to the cell's master, 削除 empties it and
// マスタ表示 puts back the row chosen in the master.
TEST_F(EditMenuItemsTest, MenuItemsActOnTheRightClickedLotTextCell)
{
    const struct {
        const char* screen;
        int grid, col;
        const char* master;
    } cases[] = {
        {"frmH21", 7, 6, "土地補正率文章"}, {"frmH21", 8, 5, "土地評価文章"},
        {"frmH22", 8, 5, "土地評価文章"},   {"frmH23", 7, 6, "土地補正率文章"},
    };
    ModalDriver modal;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.master);
        QTreeWidgetItem* node = firstNodeOf(QLatin1String(c.screen));
        ASSERT_NE(node, nullptr);
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
        ASSERT_NE(s, nullptr);
        // The window system gives the main window back its focus once the
        // master editor of the case before has gone; the screen's focus,
        // restored then, must not land after the cell is made active.
        ASSERT_TRUE(desktop::showActive(s->window()));
        SpreadGrid* g = gridOf(s, c.grid);
        ASSERT_NE(g, nullptr);
        ASSERT_GE(g->maxRows(), 1);
        const QString word = QStringLiteral("右クリックの文章%1").arg(++n);
        keys::typeGridCell(s->window(), g, c.col, 1, word);
        ASSERT_EQ(g->getTextAt(c.col, 1), word);
        ASSERT_TRUE(g->activeCol() != c.col || g->activeRow() != 1);

        QApplication::clipboard()->clear();
        chooseOnCell(s, g, c.col, 1, "コピー(&C)");
        EXPECT_EQ(s->MasterTitleOf(g), QString::fromUtf8(c.master));
        EXPECT_EQ(QApplication::clipboard()->text().trimmed(), word);

        chooseOnCell(s, g, c.col, 1, "マスタへ逆登録");
        chooseOnCell(s, g, c.col, 1, "削除(&D)");
        EXPECT_EQ(g->getTextAt(c.col, 1), QString());

        // The master editor lists the registered word: it is chosen.
        QString asked;
        const bool shown = modal.run([&] { chooseOnCell(s, g, c.col, 1, "マスタ表示(&M)"); }, [&](QWidget* m) {
            asked = m->windowTitle();
            SpreadGrid* rows = m->findChild<SpreadGrid*>();
            ASSERT_NE(rows, nullptr);
            int found = 0, foundCol = 0;
            for (int r = 1; r <= rows->maxRows() && !found; ++r)
                for (int col = 1; col <= rows->maxCols() && !found; ++col)
                    if (rows->getTextAt(col, r) == word) {
                        found = r;
                        foundCol = col;
                    }
            ASSERT_NE(found, 0) << "the word is not in the master";
            ASSERT_TRUE(mouse::clickCell(rows, foundCol, found));
            QPushButton* pick = m->findChild<QPushButton*>(QStringLiteral("cmdPick"));
            ASSERT_NE(pick, nullptr);
            mouse::click(pick);
        });
        ASSERT_TRUE(shown) << "no master editor";
        EXPECT_EQ(g->getTextAt(c.col, 1), word) << asked.toStdString();
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(QLatin1Char(' ')).toStdString();
    }
}

namespace {

// The menus shown now.
QList<QMenu*> shownMenus()
{
    QList<QMenu*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            shown << m;
    return shown;
}

}  // namespace

// A right click on the cell being typed in, by the window system's mouse:
// the screen's edit menu shows alone, the typing goes on, and 貼り付け puts
// the clipboard at the caret.
TEST_F(EditMenuItemsTest, RightClickOnTheCellBeingTypedInShowsTheEditMenu)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const struct {
        const char* screen;
        int grid, col;
    } cases[] = {{"frmH21", 8, 5}, {"frmH22", 8, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QTreeWidgetItem* node = firstNodeOf(QLatin1String(c.screen));
        ASSERT_NE(node, nullptr);
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(desktop::showActive(s->window()));
        SpreadGrid* g = gridOf(s, c.grid);
        ASSERT_NE(g, nullptr);
        // Tabbed to first, so that the page shows the grid under the mouse.
        g->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(desktop::waitFocus(g));
        const QPoint at = mouse::cellPoint(g, c.col, 1);
        ASSERT_FALSE(at.isNull());
        desktop::click(g->viewport(), at);
        desktop::type(QStringLiteral("abc"));
        ASSERT_TRUE(desktop::waitUntil([g] { return g->editMode(); }));
        QApplication::clipboard()->setText(QStringLiteral("XYZ"));

        desktop::rightClick(g->viewport(), at);
        QMenu* menu = s->EditMenu();
        ASSERT_TRUE(desktop::waitUntil([] { return !shownMenus().isEmpty(); }));
        const QList<QMenu*> shown = shownMenus();
        EXPECT_EQ(shown, QList<QMenu*>{menu}) << shown.size() << " menus";
        if (shown != QList<QMenu*>{menu}) {
            for (QMenu* m : shown)
                m->hide();
            continue;
        }
        EXPECT_TRUE(g->editMode());
        EXPECT_EQ(g->activeCol(), c.col);
        QAction* paste = s->MenuAction(QStringLiteral("貼り付け(&V)"));
        ASSERT_TRUE(paste->isEnabled());
        desktop::click(menu, menu->actionGeometry(paste).center());
        ASSERT_TRUE(desktop::waitUntil([menu] { return !menu->isVisible(); }));
        ASSERT_TRUE(g->editMode());
        desktop::enter();
        EXPECT_TRUE(desktop::waitUntil([&] { return g->getTextAt(c.col, 1) == QLatin1String("abcXYZ"); }))
            << g->getTextAt(c.col, 1).toStdString();
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// 全て選択 and 選択の解除 on the cell being typed in act on its text: the
// whole text is selected, so that typing replaces it, and the caret goes to
// the start.
TEST_F(EditMenuItemsTest, SelectAllAndDeselectActOnTheCellBeingTypedIn)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    QTreeWidgetItem* node = firstNodeOf(QStringLiteral("frmH21"));
    ASSERT_NE(node, nullptr);
    auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(desktop::showActive(s->window()));
    SpreadGrid* g = gridOf(s, 8);
    ASSERT_NE(g, nullptr);
    g->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(desktop::waitFocus(g));
    const QPoint at = mouse::cellPoint(g, 5, 1);
    ASSERT_FALSE(at.isNull());
    desktop::click(g->viewport(), at);
    desktop::type(QStringLiteral("abc"));
    ASSERT_TRUE(desktop::waitUntil([g] { return g->editMode() && g->editTextLength() == 3; }));

    QMenu* menu = s->EditMenu();
    const auto choose = [&](const char* item) {
        desktop::rightClick(g->viewport(), at);
        ASSERT_TRUE(desktop::waitUntil([menu] { return menu->isVisible(); })) << item;
        QAction* action = s->MenuAction(QString::fromUtf8(item));
        desktop::click(menu, menu->actionGeometry(action).center());
        ASSERT_TRUE(desktop::waitUntil([menu] { return !menu->isVisible(); })) << item;
        ASSERT_TRUE(g->editMode()) << item;
    };
    choose("全て選択(&S)");
    EXPECT_EQ(g->selText(), QStringLiteral("abc"));
    desktop::type(QStringLiteral("xy"));
    ASSERT_TRUE(desktop::waitUntil([g] { return g->editTextLength() == 2; })) << g->editTextLength();
    choose("全て選択(&S)");
    choose("選択の解除(&E)");
    EXPECT_EQ(g->selLength(), 0);
    EXPECT_EQ(g->selStart(), 0);
    desktop::type(QStringLiteral("p"));
    desktop::enter();
    EXPECT_TRUE(desktop::waitUntil([g] { return g->getTextAt(5, 1) == QLatin1String("pxy"); }))
        << g->getTextAt(5, 1).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

namespace {

// The item of the main window's 編集 tool clicked by the window system's
// mouse (the bar's menu runs its own loop while it shows); false when the
// menu did not offer it.
bool chooseFromEditTool(MainWindowTree& window, const QString& item)
{
    QToolButton* edit = window.toolButton(QStringLiteral("ID_EDIT_MENU"));
    if (!edit)
        return false;
    bool offered = false;
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        pick.stop();
        for (QAction* a : menu->actions())
            if (a->text() == item && a->isEnabled()) {
                offered = true;
                desktop::click(menu, menu->actionGeometry(a).center());
                return;
            }
        menu->hide();
    });
    pick.start();
    desktop::click(edit);
    return desktop::waitUntil([] { return !QApplication::activePopupWidget(); }) && offered;
}

}  // namespace

// 編集's すべて選択 on a grid not being typed in selects the grid's current
// block and ends its block mode; a コピー after it puts on the clipboard only
// the columns the grid shows, never its hidden node and kind codes.
TEST_F(EditMenuItemsTest, SelectAllOnAGridSelectsItsCurrentBlockAndCopiesOnlyItsShownColumns)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    QTreeWidgetItem* node = firstNodeOf(QStringLiteral("frmH11"));
    ASSERT_NE(node, nullptr);
    auto* s = qobject_cast<frmH11*>(openFromTree(node));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(desktop::showActive(s->window()));
    SpreadGrid* g = s->vaSpread1(frmH11::GridOfPage(frmH11Model::kList));
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->maxRows(), 3);
    ASSERT_TRUE(g->isColHidden(1) && g->isColHidden(4)) << "物件ID and 物件種類番号 are hidden";
    s->ScrollToControl(g, 5, 2);
    desktop::click(g->viewport(), mouse::cellPoint(g, 5, 2));
    ASSERT_TRUE(desktop::waitUntil([g] { return g->hasFocus() && g->activeCol() == 5 && g->activeRow() == 2; }));
    // The block the screen last addressed.
    const auto bounds = [g](int a, int b, int max) {
        return a == -1 || b == -1 ? std::pair(1, max) : std::pair(std::min(a, b), std::max(a, b));
    };
    const auto [c1, c2] = bounds(g->col(), g->col2(), g->maxCols());
    const auto [r1, r2] = bounds(g->row(), g->row2(), g->maxRows());
    QSet<std::pair<int, int>> block;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            block.insert({c, r});

    ASSERT_TRUE(chooseFromEditTool(window, QStringLiteral("すべて選択(&A)")));
    QSet<std::pair<int, int>> selected;
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes())
        selected.insert({i.column() + 1, i.row() + 1});
    EXPECT_EQ(selected, block) << selected.size() << " cells selected, the block (" << c1 << "," << r1 << ")-(" << c2
                               << "," << r2 << ") holds " << block.size();
    EXPECT_FALSE(g->blockMode());

    QApplication::clipboard()->clear();
    ASSERT_TRUE(chooseFromEditTool(window, QStringLiteral("コピー(&C)")));
    int sc1 = INT_MAX, sr1 = INT_MAX, sc2 = 0, sr2 = 0;
    for (const auto& [c, r] : selected) {
        sc1 = std::min(sc1, c), sc2 = std::max(sc2, c);
        sr1 = std::min(sr1, r), sr2 = std::max(sr2, r);
    }
    QString shown;
    int hiddenInBlock = 0;
    for (int r = sr1; r <= sr2; ++r) {
        QStringList line;
        for (int c = sc1; c <= sc2; ++c)
            if (!g->isColHidden(c))
                line << g->getTextAt(c, r);
            else
                hiddenInBlock += r == sr1;
        shown += line.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    EXPECT_GT(hiddenInBlock, 0) << "the copied block spans no hidden column";
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), shown.toStdString());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
