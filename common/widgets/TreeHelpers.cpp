/*
 * Searches tree and list views and sorts a list view by column. The tree searches share walkNodes,
 * whose visitor ends the walk by returning true; the list searches count items from 1. The sort
 * column, the order and the header's picture key are stored on the list view itself, so
 * SortListViewByColumn continues from what its last call left there.
 */
#include "common/widgets/TreeHelpers.h"

#include "common/ErrorBoxes.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/vb/VbError.h"

#include <QHeaderView>
#include <functional>

namespace {

const char* const kSortColumnProperty = "qsSortColumn";
const char* const kSortOrderProperty = "qsSortOrder";
// The picture's key is kept under this role beside the icon, since a QIcon does not give back the
// key it was chosen by.
constexpr int kHeaderPictureRole = Qt::UserRole + 9;

// Visits every node depth first, each before its children; stops when the
// visitor gives true. True when it stopped.
bool walkNodes(const ctl::TreeView& tree, const std::function<bool(QTreeWidgetItem*)>& visit)
{
    const std::function<bool(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        if (visit(n))
            return true;
        for (int i = 0; i < n->childCount(); ++i)
            if (walk(n->child(i)))
                return true;
        return false;
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (walk(tree.topLevelItem(i)))
            return true;
    return false;
}

}  // namespace

bool SelectListItem(ctl::ListView& list, const QString& value, int matchKind)
{
    // The old selection is dropped before the value is looked at, so an empty value or a failed
    // search leaves nothing selected.
    list.clearSelection();
    list.setCurrentItem(nullptr);
    if (list.itemCount() == 0 || value.isEmpty())
        return false;
    for (int i = 1; i <= list.itemCount(); ++i) {
        ctl::ListView::Item* item = list.itemAt(i);
        const bool match = (matchKind == 0 && item->text(0) == value)
                           || (matchKind == 1 && ctl::ListView::key(item) == value)
                           || (matchKind == 3 && ctl::ListView::tag(item) == value);
        if (match) {
            list.setCurrentItem(item);
            item->setSelected(true);
            break;
        }
    }
    return !list.selectedItems().isEmpty();
}

bool NodeExists(const ctl::TreeView& tree, const QString& value, const QString& picture, int matchKind)
{
    if (tree.topLevelItemCount() == 0 || value.isEmpty())
        return false;
    return walkNodes(tree, [&](QTreeWidgetItem* n) {
        const bool match = (matchKind == 0 && n->text(0) == value) || (matchKind == 1 && ctl::TreeView::key(n) == value)
                           || (matchKind == 2 && tree.fullPath(n) == value);
        // A node that matches but has another picture does not end the walk, so a later node with
        // the same text can still be found.
        return match && (picture.isEmpty() || ctl::TreeView::imageKey(n) == picture);
    });
}

bool ListItemExists(const ctl::ListView& list, const QString& value, const QString& icon, int matchKind)
{
    if (list.itemCount() == 0 || value.isEmpty())
        return false;
    for (int i = 1; i <= list.itemCount(); ++i) {
        const ctl::ListView::Item* item = list.itemAt(i);
        const bool match = (matchKind == 0 && item->text(0) == value) || (matchKind == 1 && ctl::ListView::key(item) == value);
        if (match && (icon.isEmpty() || ctl::ListView::iconKey(item) == icon))
            return true;
    }
    return false;
}

QTreeWidgetItem* FindNodeByText(const ctl::TreeView& tree, const QString& text)
{
    QTreeWidgetItem* found = nullptr;
    walkNodes(tree, [&](QTreeWidgetItem* n) {
        if (n->text(0) == text)
            found = n;
        // The walk is never stopped, so each later match replaces the earlier one.
        return false;
    });
    return found;
}

QTreeWidgetItem* GetNeighbourNode(const ctl::TreeView& tree, const QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    // The node must still be in the tree when this is asked; once taken out, it has no siblings or
    // parent to offer.
    if (QTreeWidgetItem* n = tree.nextSibling(node))
        return n;
    if (QTreeWidgetItem* n = tree.previousSibling(node))
        return n;
    if (QTreeWidgetItem* n = node->parent())
        return n;
    QTreeWidgetItem* root = tree.rootOf(node);
    return root == node ? nullptr : root;
}

int FindNodeByKey(const ctl::TreeView& tree, const QString& key)
{
    int count = 0;
    walkNodes(tree, [&](QTreeWidgetItem* n) {
        // Counted before the test, so the match itself is included. With A holding B and C,
        // followed by D, the key of C gives 3; an unknown key gives 4, just as the key of D does.
        ++count;
        return ctl::TreeView::key(n) == key;
    });
    return count;
}

int SortColumnOf(const ctl::ListView& list)
{
    const QVariant v = list.property(kSortColumnProperty);
    // An unset property has to be told apart from column 0, because toInt() gives 0 for both.
    return v.isValid() ? v.toInt() : -1;
}

int SortOrderOf(const ctl::ListView& list)
{
    // Before any sort toInt() gives 0, which reads as ascending.
    return list.property(kSortOrderProperty).toInt();
}

QString ColumnPictureOf(const ctl::ListView& list, int column)
{
    return list.headerItem()->data(column, kHeaderPictureRole).toString();
}

void SortListViewByColumn(ctl::ListView& list, int column)
{
    try {
        // Checked before anything is changed, so a bad column leaves the sort as it was. The error
        // is shown by the handler below and does not reach the caller.
        if (column < 0 || column >= list.columnCount())
            throw vb::VbError(35600, QStringLiteral("Index out of bounds"));
        QTreeWidgetItem* header = list.headerItem();
        const int current = SortColumnOf(list);
        int order = 0;
        if (column != current) {
            // The old column may be gone if columns were removed since it was sorted.
            if (current >= 0 && current < list.columnCount()) {
                header->setIcon(current, QIcon());
                header->setData(current, kHeaderPictureRole, QString());
            }
        } else {
            // On an unsorted list, a click on column 2 gives order 0, a second click 1 and a third
            // 0. A click on another column starts again at 0.
            order = SortOrderOf(list) == 0 ? 1 : 0;
        }
        list.setProperty(kSortColumnProperty, column);
        list.setProperty(kSortOrderProperty, order);
        list.setSorted(true, column, order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
        const QString picture = order == 1 ? QStringLiteral("ID_DEC") : QStringLiteral("ID_ACE");
        header->setIcon(column, list.image(picture));
        header->setData(column, kHeaderPictureRole, picture);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}
