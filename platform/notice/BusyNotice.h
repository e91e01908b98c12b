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

private:
    bool shown_ = false;
};

// begins: true with the text when a wait starts, false when it ends.
using BusyPresenter = std::function<void(const QString& text, bool begins)>;
// Replaces the presenter (empty: none); returns the previous one.
BusyPresenter setBusyPresenter(BusyPresenter presenter);

}  // namespace ui
