#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Waits, after a top-level window has been hidden, until the window system
// has taken the hiding: the server has unmapped it and a window manager that
// framed it has let it go again. Mapped before that, the window manager's
// late letting-go leaves it unmapped while Qt counts it shown. Gone with
// its window (it is the window's child).
class WithdrawWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Calls `done` once the hidden window is withdrawn: at once where it is
    // (or off X), else from the event loop.
    static void whenWithdrawn(QWidget* window, std::function<void()> done);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WithdrawWatch(QWidget* window, unsigned id, bool unmapped, bool released, std::function<void()> done);
    ~WithdrawWatch() override;
    void finishIfWithdrawn();

    unsigned id_;
    bool unmapped_;
    bool released_;
    std::function<void()> done_;
};

}  // namespace ui
