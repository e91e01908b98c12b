#pragma once

#include <QString>
#include <functional>

namespace ui {

// A wait of seconds in which the program answers nothing (a lock file looked
// for again and again): while one lives, the window layer shows the busy
// pointer and the text in the status bar. Layers without widgets say so
// through here; only the presenter the main window installs shows anything.
class BusyNotice {
public:
    explicit BusyNotice(const QString& text);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

    // A longer work (a minute or more) says, now and then, how far it is: the
    // text shown becomes text, and the windows are drawn again (exposed,
    // resized, updated) at once, the user's clicks and keys left waiting.
    void working(const QString& text);

private:
    bool shown_ = false;
    QString text_;
};

// begins: true with the text when a wait starts (again, with a new text, while
// it lasts: the text changes), false when it ends.
using BusyPresenter = std::function<void(const QString& text, bool begins)>;
// Replaces the presenter (empty: none); returns the previous one.
BusyPresenter setBusyPresenter(BusyPresenter presenter);

}  // namespace ui
