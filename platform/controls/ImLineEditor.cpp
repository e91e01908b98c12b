#include "platform/controls/ImLineEditor.h"

#include "platform/controls/ImEdit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ctl {

ImLineEditor::ImLineEditor(ImEdit* owner) : QLineEdit(owner), owner_(owner)
{
    // The box holds the focus and hands the editor its events.
    setFocusPolicy(Qt::NoFocus);
    // A line edit shows its caret again after a selection only while it has
    // the focus itself; the box's focus counts here.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (owner_->hasFocus() && !hasSelectedText()) {
            QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&in);
        } else if (!owner_->hasFocus() && hasSelectedText()) {
            hideCaret();
        }
    });
}

void ImLineEditor::hideCaret()
{
    // The reason a line edit keeps its selection for.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&out);
}

bool ImLineEditor::event(QEvent* e)
{
    // A line edit drops its selection when its window comes back unless it
    // holds the focus itself, which this editor never does: the box keeps
    // its selection then, as it does when the focus leaves.
    const bool handled = e->type() == QEvent::WindowActivate ? QWidget::event(e) : QLineEdit::event(e);
    owner_->editorEventDone(e);
    return handled;
}

void ImLineEditor::keyPressEvent(QKeyEvent* e)
{
    owner_->editorKeyPress(e);
}

void ImLineEditor::focusInEvent(QFocusEvent* e)
{
    // A line edit selects everything on Tab; the box decides that itself.
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusInEvent(e);
    if (start >= 0)
        setSelection(start == caret ? start + length : start, start == caret ? -length : length);
    else
        setCursorPosition(caret);
}

void ImLineEditor::focusOutEvent(QFocusEvent* e)
{
    // The selection stays when the focus leaves, as it does in a text editor.
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(e);
    if (start >= 0 && !hasSelectedText())
        setSelection(start == caret ? start + length : start, start == caret ? -length : length);
    hideCaret();
}

void ImLineEditor::mousePressEvent(QMouseEvent* e)
{
    owner_->editorMouseDown(e);
    QLineEdit::mousePressEvent(e);
}

void ImLineEditor::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && owner_->selectsAllOnDoubleClick()) {
        selectAll();
        e->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

void ImLineEditor::contextMenuEvent(QContextMenuEvent* e)
{
    if (owner_->showContextMenu())
        QLineEdit::contextMenuEvent(e);
    else
        e->accept();
}

}  // namespace ctl
