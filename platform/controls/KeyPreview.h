#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ctl {

// A window's view of the keys before its controls see them. The window's
// handlers get the key down and key press of whatever control has the focus
// (the control, not its inner editor) and may set the code or character to 0
// to swallow the key, or change the character. The order is the window's key
// down, the control's key down, the window's key press, the control's key
// press, so a control's own key-down handler still sees an Enter that the
// window then takes for the Enter order.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(QWidget* window);
    ~KeyPreview() override;

    QWidget* window() const { return window_; }
    // The key preview of the nearest window holding the widget (a window
    // placed inside another counts), within its top-level window; nullptr
    // when there is none.
    static KeyPreview* of(const QWidget* w);

    struct Result {
        int originalCode = 0;
        int code = 0;
        int originalAscii = 0;
        int ascii = 0;
        bool swallowed = false;  // a handler set the key to 0
    };
    // For the controls that raise key events themselves: marks the control
    // (in its constructor) so the window's filter leaves its keys alone, and
    // gives a key its way through the window's preview and the control's own
    // handlers.
    static void routesOwnKeys(QWidget* control);
    static Result route(QWidget* control, const QKeyEvent& e,
                        const std::function<void(int&, int)>& ownKeyDown,
                        const std::function<void(int&)>& ownKeyPress);
    // route() from a control's key press handler: a swallowed key is accepted
    // here, so the control only has to return.
    static Result routeKey(QWidget* control, QKeyEvent& e,
                           const std::function<void(int&, int)>& ownKeyDown,
                           const std::function<void(int&)>& ownKeyPress);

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
