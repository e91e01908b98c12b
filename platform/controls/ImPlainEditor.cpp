/*
 * Passes the editor's keys, mouse presses, menu requests, pastes and copies to the owning box,
 * which decides what becomes of them; the stock editor acts on a press after the box and on a menu
 * request only if the box allows it.
 */
#include "platform/controls/ImPlainEditor.h"

#include "platform/controls/ImEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace ctl {

ImPlainEditor::ImPlainEditor(ImEdit* owner) : QPlainTextEdit(owner), owner_(owner)
{
    setTabChangesFocus(true);
    // The box holds the focus and hands the editor its events.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
}

bool ImPlainEditor::event(QEvent* e)
{
    const bool handled = QPlainTextEdit::event(e);
    // Told last, so the box sees the editor as the event left it.
    owner_->editorEventDone(e);
    return handled;
}

void ImPlainEditor::keyPressEvent(QKeyEvent* e)
{
    owner_->editorKeyPress(e);
}

void ImPlainEditor::mousePressEvent(QMouseEvent* e)
{
    owner_->editorMouseDown(e);
    QPlainTextEdit::mousePressEvent(e);
}

void ImPlainEditor::contextMenuEvent(QContextMenuEvent* e)
{
    if (owner_->showContextMenu())
        QPlainTextEdit::contextMenuEvent(e);
    else
        e->accept();
}

void ImPlainEditor::insertFromMimeData(const QMimeData* source)
{
    owner_->editorInsert(source);
}

QMimeData* ImPlainEditor::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // Only plain text is offered, in the box's wording rather than the raw selection.
    data->setText(owner_->clipboardText());
    return data;
}

}  // namespace ctl
