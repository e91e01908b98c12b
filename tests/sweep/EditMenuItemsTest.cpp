// The right-button edit menu of every screen the tree opens (and of the
// standard-lot master screen the home screen opens), read as the user sees it
// after a right click in a text field: 置換文字列(&R)... stands only on the
// screens that have phrase fields. And the site screens' header picture,
// which follows the node's kind.
#include "sweep/TreeWindowsFixture.h"

#include "common/widgets/PropertyIcons.h"
#include "platform/controls/ImText.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "screens/general/ReportScreenFrame.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>

#include <map>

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
    const QPoint local = target->mapFrom(field, at);
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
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
