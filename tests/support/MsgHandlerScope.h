#pragma once

#include "platform/notice/MessageBox.h"

#include <utility>

// For tests: while alive, boxes go to the given handler; the one before is
// put back when it goes.
class MsgHandlerScope {
public:
    explicit MsgHandlerScope(ui::MsgHandler handler) : before_(ui::setMsgHandler(std::move(handler))) {}
    ~MsgHandlerScope() { ui::setMsgHandler(std::move(before_)); }
    MsgHandlerScope(const MsgHandlerScope&) = delete;
    MsgHandlerScope& operator=(const MsgHandlerScope&) = delete;

private:
    ui::MsgHandler before_;
};
