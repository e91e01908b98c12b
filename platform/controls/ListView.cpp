/*
 * Keeps keyed rows and columns on top of QTreeWidget, with widths in twips. A row's key, tag, icon
 * key and ghost flag live in data roles of its column 0, and byKey_ leads from a key to its row,
 * so both must change together. itemChanged serves two purposes: while inEdit_ is set, a change of
 * column 0 ends a label edit; otherwise it reports a check when check boxes are on. Adding rows,
 * setting icons and ghosting block this widget's signals, so they pass for neither.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/LabelEdit.h"
#include "platform/vb/VbError.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

namespace ctl {

namespace {

constexpr int kListKeyRole = Qt::UserRole + 1;
constexpr int kListTagRole = Qt::UserRole + 2;
constexpr int kListIconRole = Qt::UserRole + 3;
constexpr int kListGhostRole = Qt::UserRole + 4;
constexpr double kListTwipsPerPixel = 15.0;

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // A new QTreeWidget has one column; without this the first addColumn would land at index 1.
    setColumnCount(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    // The owner sorts on a header click; Qt's own sorting stays off, and with
    // it the header would take no clicks.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) { emit columnClick(c); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int column) {
        if (inEdit_ && column == 0) {
            // Cleared before the owner's handler can run, so a change of text made there is not
            // taken for a second edit.
            inEdit_ = false;
            finishLabelEdit(*this, i, editOld_,
                            [this, i](QString& text, bool& cancel) { emit afterLabelEdit(i, text, cancel); });
            return;
        }
        if (checkBoxes_)
            emit itemCheck(i);
    });
}

void ListView::addColumn(const QString& key, const QString& title, double widthTwips, const QString& iconKey)
{
    const int c = QTreeWidget::columnCount();
    // -1 means there is no earlier column, or none with a width on record. With a first column of
    // 1500 twips, adding the second gives 1500 here, and column 0 goes back to 100 pixels.
    const double lastOwn = c > 0 && c - 1 < ownTwips_.size() ? ownTwips_[c - 1] : -1;
    setColumnCount(c + 1);
    columnKeys_ << key;
    QTreeWidgetItem* h = headerItem();
    h->setText(c, title);
    if (!iconKey.isEmpty())
        h->setIcon(c, images_.value(iconKey));
    // The column that was last was stretched to the list's edge: it gets its
    // own width back now that it is no longer last.
    if (lastOwn >= 0)
        setColumnWidthTwips(c - 1, lastOwn);
    setColumnWidthTwips(c, widthTwips);
}

void ListView::clearColumns()
{
    columnKeys_.clear();
    ownTwips_.clear();
    setColumnCount(0);
}

int ListView::columnIndex(const QString& key) const
{
    return int(columnKeys_.indexOf(key));
}

bool ListView::isStretchedColumn(int column) const
{
    const QHeaderView* h = header();
    if (!h->stretchLastSection())
        return false;
    // Visual order counts, not the logical index: Qt stretches the rightmost section that is not
    // hidden. If the last of three is hidden, the middle one is the match.
    for (int v = h->count() - 1; v >= 0; --v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            return logical == column;
    }
    return false;
}

double ListView::columnWidthTwips(int column) const
{
    // A stretched last column shows the list's spare room, not a width of its own.
    if (isStretchedColumn(column) && column >= 0 && column < ownTwips_.size())
        return ownTwips_[column];
    return columnWidth(column) * kListTwipsPerPixel;
}

void ListView::setColumnWidthTwips(int column, double twips)
{
    if (column >= 0) {
        // Gaps before the column are padded with 0. The exact twips are kept because pixels round:
        // 1000 twips become 67 pixels, which read back as 1005 when the column is not stretched.
        while (ownTwips_.size() <= column)
            ownTwips_.append(0);
        ownTwips_[column] = twips;
    }
    setColumnWidth(column, qRound(twips / kListTwipsPerPixel));
}

ListView::Item* ListView::addItem(const QString& key, const QString& text, const QString& iconKey)
{
    // Checked before the item is made, so a refusal leaves the list unchanged. An empty key is not
    // indexed, so several rows may have none.
    if (!key.isEmpty() && byKey_.contains(key))
        throw vb::VbError(35602, QStringLiteral("Key is not unique in collection"));
    auto* i = new Item;
    i->setText(0, text);
    i->setData(0, kListKeyRole, key);
    // Qt items are not editable by default, and editItem would open no editor without this flag.
    i->setFlags(i->flags() | Qt::ItemIsEditable);
    if (checkBoxes_)
        i->setCheckState(0, Qt::Unchecked);
    const QSignalBlocker block(this);
    addTopLevelItem(i);
    setIconKey(i, iconKey);
    if (!key.isEmpty())
        byKey_.insert(key, i);
    return i;
}

void ListView::removeItem(const QString& k)
{
    // The key leaves the hash before the item is deleted, so no lookup can return a dead item.
    // Rows without a key cannot be removed this way: an empty k finds nothing and raises 35601.
    Item* i = byKey_.take(k);
    if (!i)
        throw vb::VbError(35601, QStringLiteral("Element not found"));
    delete i;
}

void ListView::clearItems()
{
    // Emptied first, since clear() deletes the items the hash points to.
    byKey_.clear();
    clear();
}

QString ListView::key(const Item* i)
{
    return i ? i->data(0, kListKeyRole).toString() : QString();
}

QString ListView::tag(const Item* i)
{
    return i ? i->data(0, kListTagRole).toString() : QString();
}

void ListView::setTag(Item* i, const QString& tag)
{
    i->setData(0, kListTagRole, tag);
}

QString ListView::iconKey(const Item* i)
{
    return i ? i->data(0, kListIconRole).toString() : QString();
}

void ListView::setIconKey(Item* i, const QString& icon)
{
    const QSignalBlocker block(this);
    i->setData(0, kListIconRole, icon);
    // An icon key without an image gives an empty icon. Rows do not follow a later setImage, so
    // images go in before the rows that use them.
    i->setIcon(0, images_.value(icon));
}

bool ListView::isGhosted(const Item* i)
{
    return i->data(0, kListGhostRole).toBool();
}

void ListView::setGhosted(Item* i, bool ghosted)
{
    const QSignalBlocker block(this);
    i->setData(0, kListGhostRole, ghosted);
    // A ghosted item (cut, or in the trash) is drawn dimmed.
    const QBrush brush = ghosted ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush();
    for (int c = 0; c < QTreeWidget::columnCount(); ++c)
        i->setForeground(c, brush);
}

bool ListView::isChecked(const Item* i)
{
    return i->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ListView::setChecked(Item* i, bool checked)
{
    i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    const QSignalBlocker block(this);
    for (int r = 0; r < topLevelItemCount(); ++r) {
        Item* i = topLevelItem(r);
        // Rows that already have a check state keep it. Turning the boxes off deletes the states,
        // so off and on again leaves the rows unchecked.
        if (on && !i->data(0, Qt::CheckStateRole).isValid())
            i->setCheckState(0, Qt::Unchecked);
        else if (!on)
            i->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void ListView::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setSorted(bool on, int column, Qt::SortOrder order)
{
    setSortingEnabled(false);
    // Turning sorting off also stops header clicks in Qt, and columnClick needs them.
    header()->setSectionsClickable(true);
    // This sorts once and sets no standing order: rows added later go to the end.
    if (on)
        sortItems(column, order);
}

void ListView::startLabelEdit(Item* i)
{
    if (!i)
        i = currentItem();
    if (!i || !labelEdit_)
        return;
    bool cancel = false;
    emit beforeLabelEdit(i, cancel);
    if (cancel)
        return;
    // The old text and the flag are set before the editor opens, as the itemChanged handler needs
    // both when the new text arrives.
    editOld_ = i->text(0);
    inEdit_ = true;
    editItem(i, 0);
    if (labelMaxLength_ > 0)
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(indexFromItem(i, 0))))
            editor->setMaxLength(labelMaxLength_);
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    selectCurrentRow(this, current);
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    // A cancelled edit, or one that leaves the text as it was, sends no itemChanged. Without this
    // the next change of column 0 would count as the end of that edit.
    inEdit_ = false;
}

// The right button chooses the rows at its press, as the system's list does:
// a row not selected becomes the selection, a selected one keeps the rows
// chosen with it, an empty part clears them. Its release, wherever the pointer
// went meanwhile, leaves them to the menu it asks for.
void ListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && selectionMode() == QAbstractItemView::ExtendedSelection &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
        !indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QTreeWidget::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (event && event->type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton)
        return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
}

QList<ListViewControl::Item> ListView::selectedItems() const
{
    QList<ListViewControl::Item> out;
    // Rows come in list order, not in the order they were selected. Empty sub-items are kept, so
    // with three columns a row has two sub-item texts.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        const Item* i = topLevelItem(r);
        if (!i->isSelected())
            continue;
        ListViewControl::Item row;
        row.icon = iconKey(i);
        row.tag = tag(i);
        row.text = i->text(0);
        for (int c = 1; c < QTreeWidget::columnCount(); ++c)
            row.subItems << i->text(c);
        out << row;
    }
    return out;
}

}  // namespace ctl
