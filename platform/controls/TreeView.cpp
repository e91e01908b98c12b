/*
 * Presents a tree whose nodes are found by string key, with byKey_ kept in step as nodes are
 * added, removed and cleared. Clicks and key moves come out as nodeClick. A press on a check box
 * is kept from the base class and remembered; only a release on the same box changes it, which
 * reaches nodeCheck through itemChanged. Label edits use that same signal, so inEdit_, set by
 * startLabelEdit and cleared by the commit or closeEditor, tells the two kinds of change apart.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/LabelEdit.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace ctl {

namespace {

constexpr int kTreeKeyRole = Qt::UserRole + 1;
constexpr int kTreeImageRole = Qt::UserRole + 2;

// The item delegate, telling where it draws a check box.
class TreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QRect checkRect(QStyleOptionViewItem option, const QModelIndex& index) const
    {
        // Fills in the features that tell whether the index has a check box; it is protected in
        // the base class, so only a subclass can call it.
        initStyleOption(&option, index);
        if (!(option.features & QStyleOptionViewItem::HasCheckIndicator))
            return QRect();
        const QWidget* w = option.widget;
        return (w ? w->style() : QApplication::style())
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
    }
};

}  // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // checkBoxRect casts the delegate to TreeDelegate unchecked, so another delegate must not be
    // set on this tree.
    setItemDelegate(new TreeDelegate(this));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { emit nodeClick(n); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
        if (inEdit_) {
            // Cleared before finishLabelEdit runs, so that an itemChanged raised meanwhile is not
            // taken for a second commit.
            inEdit_ = false;
            finishLabelEdit(*this, n, editOld_,
                            [this, n](QString& text, bool& cancel) { emit afterLabelEdit(n, text, cancel); });
            return;
        }
        if (checkBoxes_)
            emit nodeCheck(n);
    });
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    Node* was = currentItem();
    QTreeWidget::keyPressEvent(event);
    // The base class has moved the current item by now; a key that leaves it in place raises
    // nothing.
    if (Node* now = currentItem(); now && now != was) {
        byKeys_ = true;
        emit nodeClick(now);
        byKeys_ = false;
    }
}

// The node whose check box lies under the left button's point, nullptr for none.
static TreeView::Node* checkBoxAt(const TreeView& tree, QMouseEvent* event)
{
    if (!tree.checkBoxes() || event->button() != Qt::LeftButton)
        return nullptr;
    const QPoint at = event->position().toPoint();
    TreeView::Node* n = tree.itemAt(at);
    return n && tree.checkBoxRect(n).contains(at) ? n : nullptr;
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    checkPressed_ = QPersistentModelIndex();
    eatRelease_ = false;
    if (Node* n = checkBoxAt(*this, event)) {
        // A persistent index turns invalid if the node is removed before the release, where a
        // plain pointer would dangle. The base class never sees this press, so the selection
        // stays.
        checkPressed_ = indexFromItem(n);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class did not get the press, so it must not start a drag selection from the moves.
    if (checkPressed_.isValid() || eatRelease_) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(eatRelease_, false)) {
        event->accept();
        return;
    }
    if (!checkPressed_.isValid()) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    const QPersistentModelIndex pressed = checkPressed_;
    checkPressed_ = QPersistentModelIndex();
    event->accept();
    // Released off the box: no change, as a button released off itself.
    Node* n = checkBoxAt(*this, event);
    if (n && indexFromItem(n) == pressed)
        setChecked(n, !isChecked(n));
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a box is one gesture: its first click has changed the
    // check; the second press and its release change nothing more (twice would
    // leave the box as it was, and a group's nodes unchecked by the first).
    if (checkBoxAt(*this, event)) {
        checkPressed_ = QPersistentModelIndex();
        // Qt sends the double click in place of a second press, so mousePressEvent does not run in
        // between to reset this flag before the release.
        eatRelease_ = true;
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

TreeView::Node* TreeView::addNode(const QString& relativeKey, Relation relation, const QString& key,
                                  const QString& text, const QString& imageKey)
{
    // Both errors are raised before the node is created, so a failed call leaves the tree as it
    // was. A node with an empty key is shown but not entered in byKey_, so removeNode and
    // nodeCount do not know it.
    if (!key.isEmpty() && byKey_.contains(key))
        throw vb::VbError(35602, QStringLiteral("Key is not unique in collection"));
    Node* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = byKey_.value(relativeKey);
        if (!relative)
            throw vb::VbError(35601, QStringLiteral("Element not found"));
    }
    auto* n = new Node;
    n->setText(0, text);
    n->setData(0, kTreeKeyRole, key);
    n->setFlags(n->flags() | Qt::ItemIsEditable);
    if (checkBoxes_)
        n->setCheckState(0, Qt::Unchecked);
    // Keeps the widget's own signals quiet while the node goes in; the model behind it still
    // reports the insertion, so the view is updated.
    const QSignalBlocker block(this);
    if (!relative) {
        addTopLevelItem(n);
    } else if (relation == Relation::Child) {
        relative->addChild(n);
    } else {
        Node* parent = relative->parent();
        const int at = parent ? parent->indexOfChild(relative) : indexOfTopLevelItem(relative);
        // Inserting at the relative's own index puts the node before it, which serves Previous.
        // For the second of three siblings, Previous gives 1, Next 2, First 0 and Last 3.
        int index = at;
        if (relation == Relation::Next)
            index = at + 1;
        else if (relation == Relation::First)
            index = 0;
        else if (relation == Relation::Last)
            index = parent ? parent->childCount() : topLevelItemCount();
        if (parent)
            parent->insertChild(index, n);
        else
            insertTopLevelItem(index, n);
    }
    setImageKey(n, imageKey);
    if (!key.isEmpty())
        byKey_.insert(key, n);
    return n;
}

void TreeView::forget(Node* n)
{
    // Covers the whole subtree, because deleting an item deletes its children too and their keys
    // would then lead to freed nodes.
    for (int i = 0; i < n->childCount(); ++i)
        forget(n->child(i));
    byKey_.remove(key(n));
}

void TreeView::removeNode(const QString& k)
{
    Node* n = byKey_.value(k);
    if (!n)
        throw vb::VbError(35601, QStringLiteral("Element not found"));
    forget(n);
    delete n;
}

void TreeView::clearNodes()
{
    byKey_.clear();
    clear();
}

QString TreeView::key(const Node* n)
{
    return n ? n->data(0, kTreeKeyRole).toString() : QString();
}

QString TreeView::imageKey(const Node* n)
{
    return n ? n->data(0, kTreeImageRole).toString() : QString();
}

void TreeView::setImageKey(Node* n, const QString& image)
{
    const QSignalBlocker block(this);
    n->setData(0, kTreeImageRole, image);
    // An unknown image key gives an empty icon. The icon is looked up now, so a picture set later
    // does not reach this node.
    n->setIcon(0, images_.value(image));
}

bool TreeView::isBold(const Node* n)
{
    return n->font(0).bold();
}

void TreeView::setBold(Node* n, bool bold)
{
    QFont f = n->font(0);
    f.setBold(bold);
    n->setFont(0, f);
}

bool TreeView::isChecked(const Node* n)
{
    return n->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TreeView::setChecked(Node* n, bool checked)
{
    // No signals are blocked, so with check boxes on, a change made from code raises nodeCheck as
    // well.
    n->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TreeView::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    const QSignalBlocker block(this);
    for (Node* n : byKey_) {
        if (on && !n->data(0, Qt::CheckStateRole).isValid())
            n->setCheckState(0, Qt::Unchecked);
        else if (!on)
            n->setData(0, Qt::CheckStateRole, QVariant());
    }
}

QRect TreeView::checkBoxRect(const Node* n) const
{
    if (!n || !checkBoxes_)
        return QRect();
    const QModelIndex index = indexFromItem(n);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<const TreeDelegate*>(itemDelegate())->checkRect(option, index);
}

QString TreeView::fullPath(const Node* n) const
{
    QStringList parts;
    // Climbs from the node to the top, so each text goes in front: C under B under A gives A\B\C
    // with the default separator.
    for (; n; n = n->parent())
        parts.prepend(n->text(0));
    return parts.join(separator_);
}

void TreeView::selectNode(Node* n)
{
    // Raises no nodeClick, which comes only from clicks and key moves.
    setCurrentItem(n);
}

QString TreeView::selectedNodeKey() const
{
    return key(currentItem());
}

TreeView::Node* TreeView::nextSibling(const Node* n) const
{
    if (!n)
        return nullptr;
    if (Node* p = n->parent()) {
        const int i = p->indexOfChild(const_cast<Node*>(n));
        return i + 1 < p->childCount() ? p->child(i + 1) : nullptr;
    }
    const int i = indexOfTopLevelItem(const_cast<Node*>(n));
    return i + 1 < topLevelItemCount() ? topLevelItem(i + 1) : nullptr;
}

TreeView::Node* TreeView::previousSibling(const Node* n) const
{
    if (!n)
        return nullptr;
    if (Node* p = n->parent()) {
        const int i = p->indexOfChild(const_cast<Node*>(n));
        return i > 0 ? p->child(i - 1) : nullptr;
    }
    const int i = indexOfTopLevelItem(const_cast<Node*>(n));
    return i > 0 ? topLevelItem(i - 1) : nullptr;
}

TreeView::Node* TreeView::rootOf(const Node* n) const
{
    Node* r = const_cast<Node*>(n);
    while (r && r->parent())
        r = r->parent();
    return r;
}

void TreeView::startLabelEdit(Node* n)
{
    if (!n)
        n = currentItem();
    if (!n || !labelEdit_)
        return;
    bool cancel = false;
    emit beforeLabelEdit(n, cancel);
    if (cancel)
        return;
    // The old text and the flag are set before the editor opens, as the itemChanged handler relies
    // on both when the edit is committed.
    editOld_ = n->text(0);
    inEdit_ = true;
    editItem(n, 0);
}

void TreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate commits before it closes the editor, so a changed label has already passed
    // through itemChanged with inEdit_ still set.
    QTreeWidget::closeEditor(editor, hint);
    inEdit_ = false;  // left unchanged or with Escape
}

}  // namespace ctl
