#pragma once

#include <QString>

class QTreeWidgetItem;
namespace ctl {
class ListView;
class TreeView;
}

// Finding nodes and list items by text, key, tag, path or picture, the node to
// show after one is removed, a node's place in tree order and the column-click
// sort of a list view.
//
// Match kinds: 0 the text, 1 the key, 2 a node's full path, 3 a list item's
// tag (compared as text). Each finder accepts the kinds it names; any other
// kind matches nothing.

// Deselects the list, then selects the first item whose text (0), key (1) or
// tag (3) equals the value. Whether an item is now selected.
bool SelectListItem(ctl::ListView& list, const QString& value, int matchKind);

// Whether a node's text (0), key (1) or full path (2) equals the value and,
// when a picture is given, its image key equals the picture.
bool NodeExists(const ctl::TreeView& tree, const QString& value, const QString& picture, int matchKind);
// The same for list items on text (0) or key (1) and icon.
bool ListItemExists(const ctl::ListView& list, const QString& value, const QString& icon, int matchKind);

// The last node in tree order whose text equals the text; nullptr when none.
QTreeWidgetItem* FindNodeByText(const ctl::TreeView& tree, const QString& text);

// The next sibling, else the previous sibling, else the parent, else the top
// node of the node's tree (nullptr when that is the node itself or no node).
QTreeWidgetItem* GetNeighbourNode(const ctl::TreeView& tree, const QTreeWidgetItem* node);

// The 1-based position of the keyed node in a depth-first walk where every node
// comes before its children; 0 for an empty tree, and the number of nodes
// walked when no node has the key.
int FindNodeByKey(const ctl::TreeView& tree, const QString& key);

// A click on a column header: a new column sorts ascending (the old column's
// picture is cleared), the same column flips the order; the header shows
// "ID_ACE" ascending and "ID_DEC" descending. The sort column and order are
// kept on the list view itself (SortColumnOf, SortOrderOf).
void SortListViewByColumn(ctl::ListView& list, int column);
// The list view's sort column (-1 before any sort) and order (0 ascending, 1 descending).
int SortColumnOf(const ctl::ListView& list);
int SortOrderOf(const ctl::ListView& list);
// The picture key a column header shows ("" for none).
QString ColumnPictureOf(const ctl::ListView& list, int column);
