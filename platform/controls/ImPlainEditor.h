#pragma once

#include <QPlainTextEdit>

namespace ctl {

class ImEdit;

// The inner editor of a multi-line box. The box keeps the focus and hands it
// the keys and focus changes; its mouse, menu, paste and drop go through the
// box, which raises the screens' events and filters the edits.
class ImPlainEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ImPlainEditor(ImEdit* owner);

    // The editor's own key handling, after the box's.
    void editorKeyPress(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    ImEdit* owner_;
};

}  // namespace ctl
