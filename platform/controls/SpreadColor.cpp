/*
 * Turns a colour number held by a cell into a QColor. The top bit decides the path: without it the
 * number is a plain colour and goes to fromVbColor, with it the low byte picks a role of the
 * application palette. It keeps no state, and each system colour is looked up afresh, so a later
 * call follows a changed palette.
 */
#include "platform/controls/SpreadColor.h"

#include "platform/controls/ControlProps.h"

#include <QGuiApplication>
#include <QPalette>

namespace spread {

QColor spreadColor(int colorNumber)
{
    // System colours are negative as an int, so the bits are tested unsigned: -2147483633 is
    // 0x8000000F, and its low byte 0x0F gives the Button colour.
    const auto u = static_cast<unsigned>(colorNumber);
    if ((u & 0x80000000u) == 0)
        return ctl::fromVbColor(u);
    const QPalette pal = QGuiApplication::palette();
    switch (u & 0xFF) {
    case 0x05:  // window
        return pal.color(QPalette::Active, QPalette::Base);
    case 0x08:  // window text
    case 0x07:  // menu text
        return pal.color(QPalette::Active, QPalette::Text);
    case 0x0D:  // highlight
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 0x0E:  // highlight text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 0x0F:  // button face
    case 0x04:  // menu
        return pal.color(QPalette::Active, QPalette::Button);
    case 0x10:  // button shadow
        return pal.color(QPalette::Active, QPalette::Mid);
    case 0x11:  // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12:  // button text
        return pal.color(QPalette::Active, QPalette::ButtonText);
    case 0x14:  // button highlight
        return pal.color(QPalette::Active, QPalette::Light);
    case 0x15:  // dark shadow
        return pal.color(QPalette::Active, QPalette::Dark);
    case 0x17:  // tool-tip text
        return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 0x18:  // tool-tip background
        return pal.color(QPalette::Active, QPalette::ToolTipBase);
    case 0x0C:  // application workspace
    case 0x01:  // desktop
        return pal.color(QPalette::Active, QPalette::Dark);
    // A system number with no case above, such as 0x06, still gets a usable colour.
    default:
        return pal.color(QPalette::Active, QPalette::Window);
    }
}

}  // namespace spread
