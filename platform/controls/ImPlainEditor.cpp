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
    // What the editor leaves goes on to the box and its parents; the box
    // must not hand it back.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        if (!e->isAccepted())
            owner_->eventPassedUp(e);
        break;
    default:
        break;
    }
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
    data->setText(owner_->clipboardText());
    return data;
}

}  // namespace ctl
