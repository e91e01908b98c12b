/*
 * Checks the helpers that find, select and sort entries in tree and list controls. Small fixed
 * trees and lists are filled first, then each helper is asked for hits, misses and the empty
 * control. The search helpers take a number that chooses what is compared, such as text or key.
 * Sorting keeps its state on the list itself, so the order of the sort calls within a test
 * matters.
 */
#include "common/widgets/TreeHelpers.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/notice/MsgRecorder.h"

#include <gtest/gtest.h>

namespace {

using Rel = ctl::TreeView::Relation;

// A ─┬ A1 ─ A11
//    └ A2
// B ── B1 (text "同じ")
// C (text "同じ", image ID_X)
void fillTree(ctl::TreeView& t)
{
    // Only A, A1 and C get a picture, so a search that also asks for a picture can fail on a node
    // whose text matches.
    t.addNode({}, Rel::Last, "A", "a", "ID_TOTI");
    t.addNode("A", Rel::Child, "A1", "a1", "ID_TOTI");
    t.addNode("A1", Rel::Child, "A11", "a11");
    t.addNode("A", Rel::Child, "A2", "a2");
    t.addNode({}, Rel::Last, "B", "b");
    t.addNode("B", Rel::Child, "B1", "同じ");
    t.addNode({}, Rel::Last, "C", "同じ", "ID_X");
}

void fillList(ctl::ListView& l)
{
    l.addColumn("c0", "名前", 1500);
    l.addColumn("c1", "番号", 1500);
    // Names and numbers sort into different row orders, so a sort by the wrong column shows up.
    // The tag repeats the number, not the key: tag "2" belongs to "$1".
    const char* rows[][3] = {{"$1", "ろ", "2"}, {"$2", "い", "3"}, {"$3", "は", "1"}};
    for (const auto& r : rows) {
        ctl::ListView::Item* i = l.addItem(r[0], r[1], "ID_TOTI");
        ctl::ListView::setSubItem(i, 1, r[2]);
        ctl::ListView::setTag(i, r[2]);
    }
}

QStringList column(const ctl::ListView& l, int c)
{
    QStringList out;
    // List items are counted from 1, while columns are counted from 0.
    for (int i = 1; i <= l.itemCount(); ++i)
        out << l.itemAt(i)->text(c);
    return out;
}

}  // namespace

TEST(TreeHelpers, FindNodeByKeyCountsEveryNodeBeforeItsChildren)
{
    ctl::TreeView t;
    EXPECT_EQ(FindNodeByKey(t, "A"), 0);
    fillTree(t);
    EXPECT_EQ(FindNodeByKey(t, "A"), 1);
    EXPECT_EQ(FindNodeByKey(t, "A1"), 2);
    EXPECT_EQ(FindNodeByKey(t, "A11"), 3);
    // The second top-level node: one more than the size of the first one's subtree.
    EXPECT_EQ(FindNodeByKey(t, "B"), 1 + 4);
    EXPECT_EQ(FindNodeByKey(t, "C"), 7);
    // An unknown key gives the count of all nodes, 7, which is also the position of C. The result
    // alone cannot tell a miss from the last node.
    EXPECT_EQ(FindNodeByKey(t, "none"), 7);
}

TEST(TreeHelpers, NodeExistsByTextKeyPathAndPicture)
{
    ctl::TreeView t;
    EXPECT_FALSE(NodeExists(t, "a", {}, 0));
    fillTree(t);
    // Kind 0 compares the text, 1 the key and 2 the full path of texts from the top, joined by
    // backslashes; kind 4 matches nothing. An empty picture means the picture is not compared, and
    // an empty text finds no node.
    const struct {
        const char* value;
        const char* picture;
        int kind;
        bool found;
    } cases[] = {
        {"a1", "", 0, true},       {"a1", "ID_TOTI", 0, true}, {"a2", "ID_TOTI", 0, false},
        {"A2", "", 1, true},       {"a2", "", 1, false},       {"a\\a1\\a11", "", 2, true},
        {"a11", "", 2, false},     {"A", "", 4, false},        {"", "", 0, false},
        {"同じ", "ID_X", 0, true},  // the second node of that text has the picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeExists(t, QString::fromUtf8(c.value), QString::fromUtf8(c.picture), c.kind), c.found)
            << c.value << " " << c.picture << " " << c.kind;
}

TEST(TreeHelpers, FindNodeByTextGivesTheLaterOfTwoAndNeighboursFollowSiblingsThenParent)
{
    ctl::TreeView t;
    fillTree(t);
    // B1 and C share this text; C comes later in the tree and wins.
    EXPECT_EQ(FindNodeByText(t, "同じ"), t.node("C"));
    EXPECT_EQ(FindNodeByText(t, "なし"), nullptr);

    EXPECT_EQ(GetNeighbourNode(t, t.node("A1")), t.node("A2"));  // next sibling
    EXPECT_EQ(GetNeighbourNode(t, t.node("A2")), t.node("A1"));  // the last child: previous sibling
    EXPECT_EQ(GetNeighbourNode(t, t.node("A11")), t.node("A1")); // an only child: its parent
    EXPECT_EQ(GetNeighbourNode(t, t.node("C")), t.node("B"));
    EXPECT_EQ(GetNeighbourNode(t, nullptr), nullptr);
    // With neither sibling nor parent there is no neighbour to give.
    ctl::TreeView single;
    single.addNode({}, Rel::Last, "X", "x");
    EXPECT_EQ(GetNeighbourNode(single, single.node("X")), nullptr);
}

TEST(TreeHelpers, ListItemsAreFoundAndSelectedByTextKeyOrTag)
{
    ctl::ListView l;
    EXPECT_FALSE(SelectListItem(l, "い", 0));
    fillList(l);
    // Kind 0 looks at the text, 1 at the key and 3 at the tag. Kind 2 finds nothing, even for a
    // key that exists.
    EXPECT_TRUE(SelectListItem(l, "い", 0));
    EXPECT_EQ(l.currentItem(), l.item("$2"));
    EXPECT_TRUE(SelectListItem(l, "$3", 1));
    EXPECT_EQ(l.currentItem(), l.item("$3"));
    EXPECT_TRUE(SelectListItem(l, "2", 3));
    EXPECT_EQ(l.currentItem(), l.item("$1"));
    // No match leaves nothing selected.
    EXPECT_FALSE(SelectListItem(l, "に", 0));
    EXPECT_TRUE(l.selectedItems().isEmpty());
    EXPECT_FALSE(SelectListItem(l, "$1", 2));
    EXPECT_FALSE(SelectListItem(l, "", 0));

    EXPECT_TRUE(ListItemExists(l, "$2", {}, 1));
    EXPECT_TRUE(ListItemExists(l, "ろ", "ID_TOTI", 0));
    EXPECT_FALSE(ListItemExists(l, "ろ", "ID_TATE", 0));
    // The existence check does not look at tags, although selecting by kind 3 finds this same
    // value.
    EXPECT_FALSE(ListItemExists(l, "2", {}, 3));
}

TEST(TreeHelpers, SameHeaderTwiceSortsAscendingThenDescendingAnotherClearsThePicture)
{
    ctl::ListView l;
    fillList(l);
    // Before the first sort the sort column reads as -1.
    EXPECT_EQ(SortColumnOf(l), -1);
    SortListViewByColumn(l, 0);
    EXPECT_EQ(column(l, 0), QStringList({"い", "は", "ろ"}));
    EXPECT_EQ(ColumnPictureOf(l, 0), "ID_ACE");
    SortListViewByColumn(l, 0);
    EXPECT_EQ(column(l, 0), QStringList({"ろ", "は", "い"}));
    EXPECT_EQ(SortOrderOf(l), 1);
    EXPECT_EQ(ColumnPictureOf(l, 0), "ID_DEC");
    // A new column starts ascending again, whatever order the previous one had.
    SortListViewByColumn(l, 1);
    EXPECT_EQ(column(l, 1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(SortColumnOf(l), 1);
    EXPECT_EQ(ColumnPictureOf(l, 1), "ID_ACE");
    EXPECT_EQ(ColumnPictureOf(l, 0), "");

    ui::MsgRecorder boxes;
    // The list has columns 0 and 1 only. A column out of range shows one message box, caught by
    // the recorder, and leaves the sort state as it was.
    SortListViewByColumn(l, 5);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(SortColumnOf(l), 1);
}
