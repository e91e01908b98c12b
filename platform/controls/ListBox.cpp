/*
 * A single-selection list that reports row changes, double clicks, keys and focus as its own
 * signals. setListIndex and a row picked by the user both end in currentRowChanged, which emits
 * click. An item's text is its own and its number sits in its Qt::UserRole data; a row outside the
 * list reads as an empty text or 0, and writing a number to it does nothing.
 */
#include "platform/controls/ListBox.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "platform/vb/VbError.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ctl {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    KeyPreview::routesOwnKeys(this);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { emit click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { emit dblClick(); });
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        vb::raise(vb::ErrInvalidProperty);
    // Qt signals a change of row: with row 2 current, setting 2 again emits no click.
    setCurrentRow(index);
    if (index == -1)
        clearSelection();
}

QString ListBox::list(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

QString ListBox::text() const
{
    return list(currentRow());
}

int ListBox::listItemData(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setListItemData(int i, int data)
{
    if (QListWidgetItem* it = item(i))
        it->setData(Qt::UserRole, data);
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListWidget::currentChanged(current, previous);
    selectCurrentRow(this, current);
}

void ListBox::keyPressEvent(QKeyEvent* e)
{
    // A key that routeKey swallows never reaches the list's own navigation and search.
    if (!KeyPreview::routeKey(this, *e, nullptr, [this](int& ascii) { emit keyPress(ascii); }).swallowed)
        QListWidget::keyPressEvent(e);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (isControlFocusChange(*e))
        emit gotFocus();
}

void ListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

}  // namespace ctl
