#include "platform/controls/SpreadGrid.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadText.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/Beep.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimerEvent>

#include <algorithm>

using namespace spread;

namespace {

// The line editor of a cell editor: the editor itself or a combo box's own.
QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        return cb->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

}  // namespace

// ---------------------------------------------------------------- editing

bool SpreadGrid::editMode() const
{
    return state() == EditingState && editor_;
}

void SpreadGrid::setEditMode(bool on)
{
    if (on) {
        if (!editMode() && currentIndex().isValid())
            edit(currentIndex(), AllEditTriggers, nullptr);
        return;
    }
    // An editor already closed (not yet deleted) has nothing left to take.
    if (QWidget* e = editor_; e && editMode()) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

bool SpreadGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    attachView();
    // Any other way into the cell (a key, a double click, the program) ends
    // the wait of a click.
    if (trigger != SelectedClicked)
        clickEdit_.stop();
    if (!index.isValid())
        return false;
    if (state() == EditingState && index == currentIndex() && editor_)
        return QTableView::edit(index, trigger, event);
    if (operationMode_ != OperationNormal && operationMode_ != OperationRowMode)
        return false;
    if (!model_->isEditable(index.column() + 1, index.row() + 1))
        return false;
    if (trigger == SelectedClicked) {
        if (index != pressedActive_)
            return false;
        // The view's own wait for a double click refuses every key typed
        // meanwhile, and its editor would then replace the one a key opened:
        // the grid waits itself, and a key ends the wait (keyPressEvent).
        clickEditCell_ = index;
        clickEdit_.start(QApplication::doubleClickInterval(), this);
        return true;
    }
    const SpreadCellFormat& f = model_->format(index.column() + 1, index.row() + 1);
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        // A number or date cell opens only for a key it can take.
        const auto* ke = static_cast<QKeyEvent*>(event);
        const QString typed = ke->text();
        if ((f.cellType == TypeFloat || f.cellType == TypeInteger) && ctl::typesText(*ke)) {
            if (refuseTyped(f, typed))
                return false;
        } else if (f.cellType == TypeDate && !typed.isEmpty()) {
            if (!typed.front().isDigit())
                return false;
        }
    }
    // Typing into a cell replaces its contents; other ways into edit mode
    // keep them. A list cell opens with its list up only by its arrow, F4 or
    // Alt+Down (popupOnOpen_): entered any other way it takes typed keys.
    replaceOnOpen_ = trigger == AnyKeyPressed;
    // While the editor is open it hears of every change at once, and no
    // block notice sent later can reset what is being typed.
    model_->setImmediateNotices(true);
    const bool ok = QTableView::edit(index, trigger, event);
    model_->setImmediateNotices(state() == EditingState);
    // An access key of the window is heard while the cell is typed in (eventFilter).
    if (state() == EditingState)
        qApp->installEventFilter(this);
    replaceOnOpen_ = false;
    // The view selects a line editor's whole text; F2 and the mouse put the
    // caret at the end unless the grid replaces on entry.
    if (ok && trigger != AnyKeyPressed && !editModeReplace_) {
        if (QLineEdit* le = lineEditOf(editor_))
            le->setCursorPosition(static_cast<int>(le->text().size()));
    }
    return ok;
}

bool SpreadGrid::refuseTyped(const SpreadCellFormat& f, const QString& text)
{
    if (!refusingTyped_ && typedNumberFits(f, text))
        return false;
    refusingTyped_ = true;
    ui::beep();
    return true;
}

void SpreadGrid::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != clickEdit_.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    clickEdit_.stop();
    // The active cell moved meanwhile (a handler of the click moved it back):
    // the cell clicked is no longer the one that would open.
    if (state() == EditingState || !clickEditCell_.isValid() || currentIndex() != clickEditCell_)
        return;
    edit(currentIndex(), AllEditTriggers, nullptr);
}

void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    model_->setImmediateNotices(state() == EditingState);
    if (state() != EditingState)
        qApp->removeEventFilter(this);
}

void SpreadGrid::commitInput(int col, int row, const QString& input, int comboItem, bool fromList)
{
    if (!model_->isCell(col, row))
        return;
    const SpreadCellFormat& f = model_->format(col, row);
    if (f.cellType == TypeComboBox) {
        if (fromList) {
            // A pick is the user's change of the cell, as typing is: the pick
            // is told first, then the change.
            if (model_->setComboIndex(col, row, comboItem)) {
                emit comboSelChange(col, row);
                emit change(col, row);
            }
            return;
        }
        if (model_->setValue(col, row, input))
            emit change(col, row);
        return;
    }
    bool ok = true;
    const QString data = normalizeData(f, input, &ok);
    if (!ok || !inRange(f, data)) {
        QApplication::beep();
        return;
    }
    if (model_->setValue(col, row, data))
        emit change(col, row);
}

void SpreadGrid::editorKey(QWidget* editor, const QKeyEvent& event)
{
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    int code = ctl::vbKeyCode(event);
    emit keyDown(code, ctl::vbShift(event));
    if (code == 0)
        return;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveByEnterAction(enterAction_);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool next = event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
        if (tabWalksCells() && !(event.modifiers() & Qt::ControlModifier))
            tabWalk(next);
        else
            QTableView::focusNextPrevChild(next);
        break;
    }
    case Qt::Key_Up:
        moveByEnterAction(EnterUp);
        break;
    case Qt::Key_Down:
        moveByEnterAction(EnterDown);
        break;
    default:
        break;
    }
}

QString SpreadGrid::selText() const
{
    if (!editMode())
        return QString();
    if (QLineEdit* le = lineEditOf(editor_))
        return le->selectedText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QString t = e->textCursor().selectedText();
        t.replace(QChar(0x2029), QLatin1String("\r\n"));
        return t;
    }
    return QString();
}

void SpreadGrid::setSelText(const QString& text)
{
    if (!editMode())
        return;
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->insert(text);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->insertPlainText(t);
    }
}

int SpreadGrid::editTextLength() const
{
    if (!editMode())
        return 0;
    if (QLineEdit* le = lineEditOf(editor_))
        return static_cast<int>(le->text().size());
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data()))
        return static_cast<int>(e->toPlainText().size());
    return 0;
}

int SpreadGrid::selStart() const
{
    if (!editMode())
        return 0;
    if (QLineEdit* le = lineEditOf(editor_))
        return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data()))
        return e->textCursor().selectionStart();
    return 0;
}

void SpreadGrid::setSelStart(int pos)
{
    if (!editMode())
        return;
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->setCursorPosition(pos);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QTextCursor c = e->textCursor();
        c.setPosition(std::clamp(pos, 0, static_cast<int>(e->toPlainText().size())));
        e->setTextCursor(c);
    }
}

int SpreadGrid::selLength() const
{
    if (!editMode())
        return 0;
    if (QLineEdit* le = lineEditOf(editor_))
        return static_cast<int>(le->selectedText().size());
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data()))
        return e->textCursor().selectionEnd() - e->textCursor().selectionStart();
    return 0;
}

void SpreadGrid::setSelLength(int length)
{
    if (!editMode())
        return;
    const int start = selStart();
    if (QLineEdit* le = lineEditOf(editor_)) {
        le->setSelection(start, length);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        QTextCursor c = e->textCursor();
        const int size = static_cast<int>(e->toPlainText().size());
        c.setPosition(std::clamp(start, 0, size));
        c.setPosition(std::clamp(start + length, 0, size), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}
