#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ctl {

// A window's view of the keys before its controls see them: the window's
// handlers get the key down and key press of whatever control has the focus
// (the control, not its inner editor) and may set the code or character to 0
// to swallow the key, or change the character.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(QWidget* window);
    ~KeyPreview() override;

    QWidget* window() const { return window_; }

signals:
    void keyDown(QWidget* control, int& keyCode, int shift);
    void keyPress(QWidget* control, int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> window_;
    bool resending_ = false;
};

}  // namespace ctl
