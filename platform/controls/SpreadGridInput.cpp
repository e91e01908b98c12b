#include "platform/controls/SpreadGrid.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QToolTip>

using namespace spread;

// ---------------------------------------------------------------- input events

int SpreadGrid::colAtPos(const QPoint& p) const
{
    const int c = columnAt(p.x());
    return c < 0 ? 0 : c + 1;
}

int SpreadGrid::rowAtPos(const QPoint& p) const
{
    const int r = rowAt(p.y());
    return r < 0 ? 0 : r + 1;
}

void SpreadGrid::toggleCheck(int col, int row)
{
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType != TypeCheckBox || (f.lock && model_->protect()) || operationMode_ == OperationReadOnly)
        return;
    const bool on = model_->value(col, row) != QLatin1String("1");
    model_->setValue(col, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    emit buttonClicked(col, row, on ? 1 : 0);
}

void SpreadGrid::pressButton(int col, int row)
{
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType != TypeButton || (f.lock && model_->protect()))
        return;
    emit buttonClicked(col, row, 0);
}

void SpreadGrid::keyPressEvent(QKeyEvent* event)
{
    attachView();
    // A key after a click is what the person does next: the click no longer
    // opens the cell (a key that types opens it itself, with that key).
    if (!ctl::isModifierKey(event->key())) {
        clickEdit_.stop();
        // A key that types nothing ends a run of refused typing.
        if (!ctl::typesText(*event))
            refusingTyped_ = false;
    }
    int code = ctl::vbKeyCode(*event);
    const int original = code;
    if (code != 0)
        emit keyDown(code, ctl::vbShift(*event));
    if (original != 0 && code == 0) {
        event->accept();
        return;
    }
    const int c = activeCol(), r = activeRow();
    const int type = (c > 0 && r > 0) ? model_->format(c, r).cellType : -1;
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveByEnterAction(enterAction_);
        event->accept();
        return;
    case Qt::Key_Space:
        if (type == TypeCheckBox) {
            toggleCheck(c, r);
            event->accept();
            return;
        }
        if (type == TypeButton) {
            pressButton(c, r);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (type >= 0 && model_->isEditable(c, r)) {
            if (model_->setValue(c, r, QString()))
                emit change(c, r);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab leaves a grid whose Tab walks the cells.
        if (mods & Qt::ControlModifier) {
            QTableView::focusNextPrevChild(event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
            event->accept();
            return;
        }
        break;
    case Qt::Key_F4:
    case Qt::Key_Down:
        if (type == TypeComboBox && (event->key() == Qt::Key_F4 || (mods & Qt::AltModifier))) {
            popupOnOpen_ = true;
            edit(currentIndex(), EditKeyPressed, nullptr);
            popupOnOpen_ = false;
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection(false);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        copySelection(true);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool SpreadGrid::focusNextPrevChild(bool next)
{
    if (!tabWalksCells())
        return QTableView::focusNextPrevChild(next);
    int code = ctl::KeyTab;
    emit keyDown(code, next ? 0 : 1);
    if (code != 0)
        tabWalk(next);
    return true;
}

bool SpreadGrid::tabWalksCells() const
{
    if (!isEnabled() || (operationMode_ != OperationNormal && operationMode_ != OperationRowMode))
        return false;
    for (int r = 1; r <= maxRows(); ++r) {
        if (model_->rowLine(r).hidden)
            continue;
        for (int c = 1; c <= maxCols(); ++c)
            if (!model_->colLine(c).hidden && model_->takesInput(c, r))
                return true;
    }
    return false;
}

void SpreadGrid::keyboardSearch(const QString&)
{
    // Typing never jumps to a matching cell: it starts editing or does nothing.
}

void SpreadGrid::mousePressEvent(QMouseEvent* event)
{
    attachView();
    clickEdit_.stop();
    refusingTyped_ = false;
    const QPoint pos = event->position().toPoint();
    const int c = colAtPos(pos), r = rowAtPos(pos);
    if (event->button() == Qt::RightButton) {
        if (c > 0 && r > 0)
            emit rightClick(c, r);
        event->accept();
        return;
    }
    // The row of a grid in row mode, or a block, is selected as a whole: a
    // click on another of its cells makes that cell active, it does not open it.
    pressedActive_ = c > 0 && r > 0 && currentIndex() == model_->index(r - 1, c - 1) ? currentIndex() : QModelIndex();
    if (event->button() == Qt::LeftButton && c > 0 && r > 0) {
        const SpreadCellFormat& f = model_->format(c, r);
        if (f.cellType == TypeButton && !(f.lock && model_->protect())) {
            pressedButtonCol_ = c;
            pressedButtonRow_ = r;
        }
    }
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || c <= 0 || r <= 0)
        return;
    const QModelIndex idx = model_->index(r - 1, c - 1);
    if (pressedButtonCol_)
        viewport()->update(visualRect(idx));
    // A press on a combo cell's arrow drops its list down, and its release
    // leaves it down.
    if (model_->format(c, r).cellType == TypeComboBox && currentIndex() == idx
        && pos.x() >= visualRect(idx).right() - SpreadDelegate::comboArrowWidth() && state() != EditingState
        && edit(idx, EditKeyPressed, nullptr)) {
        if (auto* combo = qobject_cast<QComboBox*>(editor_.data()))
            delegate_->dropByPress(combo);
    }
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent* event)
{
    attachView();
    const QPoint pos = event->position().toPoint();
    const int c = colAtPos(pos), r = rowAtPos(pos);
    const int bc = pressedButtonCol_, br = pressedButtonRow_;
    pressedButtonCol_ = pressedButtonRow_ = 0;
    QTableView::mouseReleaseEvent(event);
    if (bc)
        viewport()->update(visualRect(model_->index(br - 1, bc - 1)));
    if (event->button() != Qt::LeftButton || c <= 0 || r <= 0)
        return;
    if (bc == c && br == r && currentIndex() == model_->index(r - 1, c - 1))
        pressButton(c, r);
    else if (model_->format(c, r).cellType == TypeCheckBox && currentIndex() == model_->index(r - 1, c - 1))
        toggleCheck(c, r);
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    attachView();
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // The active cell moved between the two presses (Enter, another key, a
    // refused move): the second press is the click of a cell of its own, not
    // a double click on the one the first press made active, which the view
    // would open in place of the cell under the mouse.
    // So is a press on a list cell's arrow soon after a click there (its
    // list was dropped and put away meanwhile): it drops the list again.
    const QPoint pos = event->position().toPoint();
    const int c = colAtPos(pos), r = rowAtPos(pos);
    const bool onArrow = c > 0 && r > 0 && model_->format(c, r).cellType == TypeComboBox && state() != EditingState
                         && pos.x() >= visualRect(model_->index(r - 1, c - 1)).right() - SpreadDelegate::comboArrowWidth();
    if (event->button() == Qt::LeftButton && c > 0 && r > 0
        && (currentIndex() != model_->index(r - 1, c - 1) || onArrow)) {
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        mousePressEvent(&press);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void SpreadGrid::takeEditorRightButton(QWidget* editor)
{
    editor->installEventFilter(this);
    // The parts under the mouse: a multi-line editor's page, a combo's text.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(editor))
        area->viewport()->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool SpreadGrid::isOtherGridsCells(const QObject* watched) const
{
    auto* other = watched ? qobject_cast<const SpreadGrid*>(watched->parent()) : nullptr;
    return other && other != this && other->viewport() == watched;
}

bool SpreadGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A cell being edited is still the grid's cell: where the grid's right
    // click is taken, the editor offers no menu of its own.
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && watched == closingWindow_ && closingWindow_ != this) {
        setEditMode(false);
        return false;
    }
    // While a cell is typed in, the application's events come here too: a
    // button of this window pressed by its access key takes no focus from
    // the cell, so the typed text is taken first, as a click would take it.
    if (type == QEvent::Shortcut && editMode() && qobject_cast<QAbstractButton*>(watched)
        && static_cast<QWidget*>(watched)->window() == window()) {
        setEditMode(false);
        return false;
    }
    // So is a press on a button of the window that takes no focus (most of a
    // screen's own buttons): its click would otherwise act on the value the
    // cell held before. Taken at the press, before any click can act.
    // Another grid's cells too: a grid that does not take the focus by a
    // click would run its button cell on the old value.
    if (type == QEvent::MouseButtonPress && editMode()
        && (qobject_cast<QAbstractButton*>(watched) || isOtherGridsCells(watched))) {
        auto* button = static_cast<QWidget*>(watched);
        if (button->window() == window() && !isAncestorOf(button)) {
            setEditMode(false);
            return false;
        }
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && editor_ && (w == editor_ || editor_->isAncestorOf(w))
        && isSignalConnected(QMetaMethod::fromSignal(&SpreadGrid::rightClick))) {
        if (type == QEvent::ContextMenu
            && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (type == QEvent::MouseButtonPress)
                emit rightClick(activeCol(), activeRow());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void SpreadGrid::focusOutEvent(QFocusEvent* event)
{
    // A cell clicked just before the focus went elsewhere stays closed.
    clickEdit_.stop();
    refusingTyped_ = false;
    QTableView::focusOutEvent(event);
    if (retainSelBlock_)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!now || (now != this && !isAncestorOf(now)))
        clearSelection();
}

bool SpreadGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        attachView();
        auto* he = static_cast<QHelpEvent*>(event);
        const int c = colAtPos(he->pos()), r = rowAtPos(he->pos());
        QString tip;
        if (c > 0 && r > 0)
            emit textTipFetch(c, r, tip);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), tip, viewport(), visualRect(model_->index(r - 1, c - 1)));
        return true;
    }
    return QTableView::viewportEvent(event);
}
