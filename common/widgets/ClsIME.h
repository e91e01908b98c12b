#pragma once

#include <QPointer>
#include <QWidget>

// The input method of one window, switched on for text fields and off for
// number fields and most grid cells.
//
// On Linux the program cannot force an input method open or closed: the
// input-method frameworks leave that to the user. "Open" here lets the focused
// field take input-method text with no hints; "closed" turns input-method
// text off for the focused field and asks for Latin, digit-friendly input,
// which the frameworks honour as far as they can.
class ClsIME {
public:
    ClsIME() = default;
    ~ClsIME();
    ClsIME(const ClsIME&) = delete;
    ClsIME& operator=(const ClsIME&) = delete;

    // Keeps the window; false when there is none. Clears the released state.
    bool SetContext(QWidget* window);
    // Gives the window back; true also when already released.
    bool ReleaseContext();
    // Opens (true) or closes (false) the input method for the window's
    // focused field; false, doing nothing, once released.
    bool SetIMEMode(bool open);

    // The state last set; true before any call.
    bool IsOpen() const { return open_; }

private:
    QPointer<QWidget> window_;
    bool released_ = false;
    bool open_ = true;
};
