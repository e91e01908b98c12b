#pragma once

#include "screens/general/QuickInputDialog.h"
#include "support/ModalPoll.h"

#include <QWidget>

#include <functional>

// Runs `open` and, once the window manager has the quick-input dialog it
// opens active, `drive` in it; whatever `drive` leaves open is shut. True
// when the dialog was driven.
inline bool OnQuickInput(const std::function<void()>& open, const std::function<void(QuickInputDialog*)>& drive)
{
    ModalPoll quick(ModalPoll::Active, [](QWidget* m) { return qobject_cast<QuickInputDialog*>(m) != nullptr; });
    quick.closeBoundMs = 0;
    return quick.run(open, [&drive](QWidget* m) { drive(static_cast<QuickInputDialog*>(m)); });
}
