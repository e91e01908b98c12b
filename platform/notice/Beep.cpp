/*
 * Sends a beep to the installed handler, or to the presenter when there is none; with neither it
 * is silent. setBeepHandler returns the previous handler so a caller can restore it.
 */
#include "platform/notice/Beep.h"

namespace ui {

namespace {

BeepHandler& beepHandler()
{
    static BeepHandler handler;
    return handler;
}

BeepHandler& beepPresenter()
{
    static BeepHandler presenter;
    return presenter;
}

}  // namespace

void beep()
{
    // Called through a copy, so a handler may replace itself while running.
    const BeepHandler handler = beepHandler();
    if (handler) {
        handler();
        return;
    }
    const BeepHandler sound = beepPresenter();
    if (sound)
        sound();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(beepHandler());
    beepHandler() = std::move(handler);
    return previous;
}

void setBeepPresenter(BeepHandler presenter) { beepPresenter() = std::move(presenter); }

}  // namespace ui
