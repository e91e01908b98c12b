/*
 * Translates Qt's key, mouse and focus events into the numbers and yes-or-no answers that key and
 * mouse handlers work with. A key press is read twice and independently: vbKeyCode looks at which
 * key it is, vbKeyAscii at what it types, and either may be 0 while the other is not. Nothing is
 * stored between calls, so the functions can be called in any order.
 */
#include "platform/controls/KeyCodes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ctl {

namespace {

// Adds up the mask bits: Shift with Ctrl gives 1 + 2 = 3. Other modifiers, such as Meta or the
// keypad flag, leave no trace.
int shiftOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ShiftKey;
    if (m & Qt::ControlModifier)
        s |= CtrlKey;
    if (m & Qt::AltModifier)
        s |= AltKey;
    return s;
}

}  // namespace

int vbKeyCode(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;  // Qt's codes of A-Z are the ASCII capitals, as the key codes are
    // The 5 of the main row stays 53; with the keypad modifier it becomes 96 + 5 = 101.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    // Relies on Qt numbering the function keys in sequence: F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return KeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return KeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Shift: return KeyShift;
    case Qt::Key_Control: return KeyControl;
    case Qt::Key_Alt: return KeyMenu;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return KeyInsert;
    case Qt::Key_Delete: return KeyDelete;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (e.modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (e.modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

int vbKeyAscii(const QKeyEvent& e)
{
    const int k = e.key();
    const bool ctrl = e.modifiers() & Qt::ControlModifier;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return ctrl ? 10 : 13;
    if (k == Qt::Key_Backspace)
        return 8;
    if (k == Qt::Key_Escape)
        return 27;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
        return 0;  // Tab moves the focus; it types nothing
    // Worked out from the key, not the text: Ctrl+C gives 67 - 65 + 1 = 3. It must stay ahead of
    // the control character test below, which would turn such a character into 0.
    if (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    // Only the first UTF-16 unit counts, so of a surrogate pair the caller gets the high half.
    const QChar c = t.at(0);
    if (c.unicode() < 32 || c.unicode() == 127)
        return 0;
    return c.unicode();
}

int vbShift(const QKeyEvent& e) { return shiftOf(e.modifiers()); }
int vbShift(const QMouseEvent& e) { return shiftOf(e.modifiers()); }

int vbButton(const QMouseEvent& e)
{
    switch (e.button()) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

bool isClick(const QWidget& w, const QMouseEvent& e)
{
    // The position is relative to the widget that received the event, so w must be that widget.
    // Dragging off it before letting go makes no click.
    return e.button() == Qt::LeftButton && w.rect().contains(e.position().toPoint());
}

bool isControlFocusChange(const QFocusEvent& e)
{
    // A menu bar takes the keyboard while its menu is opened by its key and
    // gives it back when the menu closes: the control is not left, and keeps
    // its caret and selection for the menu's command, as with a pop-up menu.
    return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason &&
           e.reason() != Qt::MenuBarFocusReason;
}

bool isModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_AltGr
           || qtKey == Qt::Key_Meta;
}

bool typesText(const QKeyEvent& e)
{
    const QString typed = e.text();
    // The empty test guards front(). Shift is left out of the refused modifiers, so capitals count
    // as typing, and a space is printable too.
    return !typed.isEmpty() && typed.front().isPrint()
           && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace ctl
