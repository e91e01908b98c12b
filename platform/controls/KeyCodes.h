#pragma once

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// Keys and buttons as the screens' key and mouse handlers see them: the
// virtual key codes of KeyDown, the character codes of KeyPress and the
// shift and button masks; likewise clicks and focus changes.
namespace ctl {

enum ShiftMask : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// Virtual key codes of the keys the screens test.
enum KeyCode : int {
    KeyBack = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyMenu = 18,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    KeyF1 = 112,
};

// The key code of a key event: letters 65-90, digits 48-57, keypad digits
// 96-105, F1 112 and on, 0 for keys without a code.
int vbKeyCode(const QKeyEvent& e);
// The character code of a key event: Enter 13, Ctrl+Enter 10, Backspace 8,
// Escape 27, Ctrl+letter 1-26, otherwise the typed character (its UTF-16
// unit); 0 when the key types nothing (arrows, function keys, Tab).
int vbKeyAscii(const QKeyEvent& e);
// ShiftKey | CtrlKey | AltKey of the event's modifiers.
int vbShift(const QKeyEvent& e);
int vbShift(const QMouseEvent& e);
// LeftButton, RightButton or MiddleButton of the button that changed.
int vbButton(const QMouseEvent& e);
// Whether a key is a modifier alone (Shift, Ctrl, Alt, AltGr, Meta): held for
// another key, it interrupts nothing.
bool isModifierKey(int qtKey);
// Whether a key event types a character into a field: printable text and no
// Ctrl, Alt or Meta.
bool typesText(const QKeyEvent& e);
// Whether a mouse release is a click of the widget: the left button released
// over it.
bool isClick(const QWidget& w, const QMouseEvent& e);
// Whether a focus change is one the screens' GotFocus and LostFocus see: not
// the window being activated or left, nor a popup or a menu bar's menu
// opening or closing.
bool isControlFocusChange(const QFocusEvent& e);

}  // namespace ctl
