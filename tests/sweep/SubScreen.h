#pragma once

// A sub-screen of the screens' rules opened as a person opens it: by the
// button of its screen, a method whose button is off being chosen first.
#include "platform/controls/OptionButton.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "sweep/ModalDriver.h"
#include "sweep/ScreenRules.h"

#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

// `drive` runs on the sub-screen while it shows; false when it did not open.
inline bool openSubScreen(ReportScreenFrame* s, const screenrules::ScreenRules& sub, ModalDriver& modal,
                          const std::function<void(ReportScreenFrame*)>& drive)
{
    const QString caption = QString::fromUtf8(sub.button);
    QPushButton* button = nullptr;
    for (QPushButton* b : s->findChildren<QPushButton*>())
        if (b->text() == caption)
            button = b;
    if (!button) {
        ADD_FAILURE() << "no button " << sub.button;
        return false;
    }
    for (ctl::OptionButton* o : s->findChildren<ctl::OptionButton*>()) {
        if (button->isVisible() && button->isEnabled())
            break;
        if (o->isVisible() && o->isEnabled() && o->window() == s->window())
            mouse::clickInto(o, QPoint(o->height() / 2, o->height() / 2));  // on its circle
    }
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << sub.button << " stays off";
        return false;
    }
    return modal.run([&] { mouse::click(button); }, [&](QWidget* m) {
        auto* screen = qobject_cast<ReportScreenFrame*>(m);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(keys::showActive(m));
        drive(screen);
    });
}
