#include "common/widgets/EditCommands.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/vb/VbError.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using ctl::ListView;
using ctl::TreeView;

namespace {

// Types the text into the open label editor and presses Enter.
void CommitLabel(QAbstractItemView& view, const QString& text)
{
    // Editors closed before are deleted later: take the open one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view.findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
}

int RaisedNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(TreeView, NodesByKeyWithRelationsPathsAndNavigation)
{
    TreeView tree;
    tree.addNode({}, TreeView::Relation::Last, "$1", "評価書", "ID_HYOKA");
    tree.addNode("$1", TreeView::Relation::Child, "$2", "土地：1", "ID_TOTI");
    tree.addNode("$1", TreeView::Relation::Child, "$4", "建物：2", "ID_TATE");
    tree.addNode("$4", TreeView::Relation::Previous, "$3", "附属：1", "ID_FUZOKU");
    tree.addNode("$1", TreeView::Relation::First, "$NAVI", "ナビゲーション", "ID_NAVI");
    tree.addNode("$2", TreeView::Relation::Child, "$5", "土地：1-1", "ID_TOTI");

    EXPECT_EQ(RaisedNumber([&] { tree.addNode({}, TreeView::Relation::Last, "$2", "x"); }), 35602);
    EXPECT_EQ(RaisedNumber([&] { tree.addNode("$9", TreeView::Relation::Child, "$10", "x"); }), 35601);

    TreeView::Node* land = tree.node("$2");
    EXPECT_EQ(TreeView::key(TreeView::parentNode(land)), "$1");
    EXPECT_EQ(TreeView::key(tree.nextSibling(land)), "$3");
    EXPECT_EQ(TreeView::key(tree.previousSibling(tree.node("$4"))), "$3");
    EXPECT_EQ(tree.nextSibling(tree.node("$4")), nullptr);
    EXPECT_EQ(TreeView::key(tree.previousSibling(tree.node("$1"))), "$NAVI");
    EXPECT_EQ(TreeView::key(tree.rootOf(tree.node("$5"))), "$1");
    EXPECT_EQ(TreeView::imageKey(tree.node("$3")), "ID_FUZOKU");
    EXPECT_EQ(tree.fullPath(tree.node("$5")), "評価書\\土地：1\\土地：1-1");

    tree.setCheckBoxes(true);
    TreeView::setChecked(land, true);
    TreeView::setBold(land, true);
    EXPECT_TRUE(TreeView::isChecked(land));
    EXPECT_FALSE(TreeView::isChecked(tree.node("$3")));
    EXPECT_TRUE(TreeView::isBold(land));

    // The copy command takes the selected node's key.
    tree.selectNode(land);
    QWidget* c = &tree;
    CopyActiveControl(c);
    EXPECT_EQ(QApplication::clipboard()->text(), "$2");

    // Removing a node forgets its descendants' keys, so they can be used again.
    tree.removeNode("$2");
    EXPECT_EQ(tree.node("$5"), nullptr);
    EXPECT_NO_THROW(tree.addNode("$1", TreeView::Relation::Child, "$5", "土地：5"));
}

TEST(TreeView, LabelEditCanBeRefusedOrUndoneByTheOwner)
{
    TreeView tree;
    tree.show();
    TreeView::Node* n = tree.addNode({}, TreeView::Relation::Last, "$1", "旧名");
    tree.selectNode(n);
    bool refuse = true;
    bool undo = false;
    QObject::connect(&tree, &TreeView::beforeLabelEdit, [&](QTreeWidgetItem*, bool& cancel) { cancel = refuse; });
    QObject::connect(&tree, &TreeView::afterLabelEdit, [&](QTreeWidgetItem*, QString& text, bool& cancel) {
        cancel = undo;
        text = text.trimmed();
    });
    tree.startLabelEdit();
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);  // refused: no editor

    refuse = false;
    tree.startLabelEdit();
    CommitLabel(tree, " 新名 ");
    EXPECT_EQ(n->text(0), "新名");

    undo = true;
    tree.startLabelEdit();
    CommitLabel(tree, "別名");
    EXPECT_EQ(n->text(0), "新名");
}

TEST(ListView, ColumnsItemsSortingSelectionAndGhosts)
{
    ListView list;
    list.addColumn("NAME", "名前", 3000);
    list.addColumn("DATE", "更新日", 1500);
    EXPECT_EQ(list.columnWidth(0), 200);
    EXPECT_DOUBLE_EQ(list.columnWidthTwips(1), 1500);
    EXPECT_EQ(list.columnIndex("DATE"), 1);
    EXPECT_EQ(list.columnIndex("NONE"), -1);

    const struct {
        const char* key;
        const char* text;
        const char* date;
    } rows[] = {{"$3", "うえ", "2024/01/03"}, {"$1", "あい", "2024/01/01"}, {"$2", "いろ", "2024/01/02"}};
    for (const auto& r : rows) {
        ListView::Item* i = list.addItem(r.key, r.text, "ID_HYOKA");
        ListView::setSubItem(i, 1, r.date);
        ListView::setTag(i, QString::fromUtf8(r.key).mid(1));
    }
    EXPECT_EQ(RaisedNumber([&] { list.addItem("$1", "dup"); }), 35602);

    list.setSorted(true, 1, Qt::DescendingOrder);
    EXPECT_EQ(ListView::key(list.itemAt(1)), "$3");
    EXPECT_EQ(ListView::key(list.itemAt(3)), "$1");
    list.setSorted(true, 0);
    EXPECT_EQ(ListView::key(list.itemAt(1)), "$1");

    list.setMultiSelect(true);
    list.item("$1")->setSelected(true);
    list.item("$3")->setSelected(true);
    const auto sel = list.selectedItems();
    ASSERT_EQ(sel.size(), 2);
    EXPECT_EQ(sel[0].text, "あい");
    EXPECT_EQ(sel[0].tag, "1");
    EXPECT_EQ(sel[0].icon, "ID_HYOKA");
    EXPECT_EQ(sel[1].subItems, QStringList{"2024/01/03"});

    list.setGhosted(list.item("$2"), true);
    EXPECT_TRUE(ListView::isGhosted(list.item("$2")));
    EXPECT_FALSE(ListView::isGhosted(list.item("$1")));

    list.setCheckBoxes(true);
    ListView::setChecked(list.item("$2"), true);
    EXPECT_TRUE(ListView::isChecked(list.item("$2")));
    EXPECT_FALSE(ListView::isChecked(list.item("$1")));

    list.removeItem("$2");
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.item("$2"), nullptr);
}

// A click on a column's header tells the owner which column it was, also
// after the list was sorted by code; the owner sorts.
TEST(ListView, HeaderClicksReachTheOwnerBeforeAndAfterASort)
{
    ListView list;
    list.addColumn("NAME", "名前", 1500);
    list.addColumn("DATE", "更新日", 1500);
    list.addColumn("KIND", "種類", 1500);
    list.addItem("$1", "あ");
    list.show();
    QList<int> clicked;
    QObject::connect(&list, &ListView::columnClick, [&](int c) {
        clicked << c;
        list.setSorted(true, c);
    });
    for (int c : {1, 1, 0, 2})
        mouse::clickSection(list.header(), c);
    EXPECT_EQ(clicked, (QList<int>{1, 1, 0, 2}));
    // Switched off, the list keeps the order of adding and the header still clicks.
    list.setSorted(false);
    mouse::clickSection(list.header(), 0);
    EXPECT_EQ(clicked.size(), 5);
}

TEST(ListView, LabelEditUndoneByTheOwner)
{
    ListView list;
    list.addColumn("NAME", "名前", 3000);
    list.show();
    ListView::Item* i = list.addItem("$1", "旧名");
    list.setCurrentItem(i);
    QObject::connect(&list, &ListView::afterLabelEdit,
                     [](QTreeWidgetItem*, QString& text, bool& cancel) { cancel = text.contains(','); });
    list.startLabelEdit();
    CommitLabel(list, "a,b");
    EXPECT_EQ(i->text(0), "旧名");
    list.startLabelEdit();
    CommitLabel(list, "新名");
    EXPECT_EQ(i->text(0), "新名");
}

// The last column stretches to fill the list; that width is the list's, not
// the column's: it is not reported as the column's width, and a column that
// was last when its width was set keeps its own width once others follow.
TEST(ListView, AStretchedLastColumnKeepsItsOwnWidth)
{
    ListView list;
    list.resize(800, 300);
    list.show();
    QApplication::processEvents();
    const struct {
        const char* key;
        double twips;
    } cols[] = {{"name", 3000}, {"kind", 1500}, {"court", 1950}, {"date", 1800}};
    for (const auto& c : cols) {
        list.addColumn(QString::fromLatin1(c.key), QString::fromLatin1(c.key), c.twips);
        QApplication::processEvents();
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(list.columnWidthTwips(i), cols[i].twips) << cols[i].key;
    EXPECT_EQ(list.columnWidth(1), 100);

    // The layout of another folder with fewer columns, then this one again from
    // the widths read back, as the home list stores and reloads them.
    QList<double> stored;
    list.clearColumns();
    list.addColumn(QStringLiteral("name"), QString(), 3000);
    list.addColumn(QStringLiteral("kind"), QString(), 1500);
    QApplication::processEvents();
    ASSERT_GT(list.columnWidth(1), 100);  // stretched on screen
    for (int i = 0; i < list.columnCount(); ++i)
        stored << list.columnWidthTwips(i);
    EXPECT_EQ(stored, QList<double>({3000, 1500}));

    // A column shown stretched at the end of a list whose later columns are hidden.
    list.clearColumns();
    for (const auto& c : cols)
        list.addColumn(QString::fromLatin1(c.key), QString(), c.twips);
    list.setColumnHidden(2, true);
    list.setColumnHidden(3, true);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(list.columnWidthTwips(1), 1500);
    list.setColumnHidden(2, false);
    list.setColumnHidden(3, false);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(1), 100);
}

// The row a one-choice list draws as current is the row it answers with,
// however it became current: by the focus coming in, by the program, by keys.
TEST(ListView, TheCurrentRowOfAOneChoiceListIsTheSelectedRow)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new ListView(&window);
    auto* box = new ctl::ListBox(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(list), static_cast<QWidget*>(box)})
        layout->addWidget(w);
    list->addColumn("NAME", "名前", 3000);
    ListView::Item* only = list->addItem("$1", "標準画地A");
    ListView::setTag(only, "17");
    box->addItemText("0-四捨五入");
    box->addItemText("1-切り捨て");
    ASSERT_TRUE(keys::showActive(&window));
    before->setFocus();

    keys::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentItem(), only);
    EXPECT_TRUE(only->isSelected());
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0].tag, "17");

    keys::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->listIndex(), 0);
    ASSERT_EQ(box->selectedItems().size(), 1);
    EXPECT_EQ(box->selectedItems()[0]->text(), "0-四捨五入");
    box->setListIndex(1);
    EXPECT_TRUE(box->item(1)->isSelected());
    box->setListIndex(-1);
    EXPECT_TRUE(box->selectedItems().isEmpty());

    // A list of several choices keeps its own selection.
    list->setMultiSelect(true);
    ListView::Item* second = list->addItem("$2", "標準画地B");
    list->setCurrentItem(second, 0, QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(second->isSelected());
}
