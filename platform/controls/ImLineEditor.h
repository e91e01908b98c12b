#pragma once

#include <QLineEdit>

namespace ctl {

class ImEdit;

// The inner editor of a one-line box. The box keeps the focus and hands it
// the keys and focus changes; its mouse and menu go through the box, which
// raises the screens' events and filters the edits.
class ImLineEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit ImLineEditor(ImEdit* owner);

    // The line edit's own key handling, after the box's.
    void editorKeyPress(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // A line edit turns its caret on with a selection, focus or not.
    void hideCaret();

    ImEdit* owner_;
};

}  // namespace ctl
