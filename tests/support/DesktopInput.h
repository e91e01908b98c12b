#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

class QMdiSubWindow;
class QWidget;

// Keys and clicks as a person gives them on a real X server under a window
// manager: they go in through the server, which hands them to whichever window
// it has focused, and every step waits until the program has received it.
// Only for test programs run by tests/support/with_desktop.sh.
namespace desktop {

// True when the program runs on an X server (the wrapper's).
bool available();

// Runs the event loop until done() holds, for at most boundMs; the bound only
// ends a wait for something that never comes.
bool waitUntil(const std::function<bool()>& done, int boundMs = 15000);

// True when the X server has the keyboard's input focus in the window: the
// keys sent now go to it.
bool holdsInputFocus(QWidget* window);
// Until the window manager has made the window the active one and the X
// server has given it the input focus.
bool waitActive(QWidget* window);
// Until the widget has the keyboard focus.
bool waitFocus(QWidget* widget);
// Until the window is mapped and its frame extents are known (a window
// without decorations: until the window manager has taken it in).
bool waitFramed(QWidget* window);
// What the window manager draws around the window once it has taken it in:
// each side's breadth; none for a window shown without decorations.
QMargins decorations(QWidget* window);
// The window's frame as the X server has it now (after the window manager's
// last move), in screen pixels; empty when the window has none.
QRect frameOnServer(QWidget* window);
// True when the window manager stacks the first window's frame above the second's.
bool stackedAbove(QWidget* upper, QWidget* lower);
// Shows the window, asks the window manager to activate it and waits for both.
bool showActive(QWidget* window);

// The widget as a failure names it: class, name and array index.
std::string describe(const QWidget* widget);
// Where the X server has the keyboard focus, as a failure names it: the
// program's window that holds it, or what else does.
std::string focusOnServer();

// A key by its X key symbol (XK_Return, XK_Down, '7', ...), with Ctrl or Shift held.
void key(unsigned long keysym, bool ctrl = false, bool shift = false);
// A letter or digit with Alt held, as an access key is given.
void alt(unsigned long keysym);
inline void enter() { key(0xff0d); }
inline void tab() { key(0xff09); }
inline void escape() { key(0xff1b); }
inline void down() { key(0xff54); }
inline void up() { key(0xff52); }
// Types ASCII letters, digits and '.', '-' as keys of their own.
void type(const QString& ascii);
// A field clicked, and once it has the focus its last `erase` characters
// taken back by End and BackSpace and the text typed in their place; false
// when the click gave the field no focus.
bool typeOver(QWidget* field, const QString& ascii, int erase = 12);

// A click (or double click) of the left button at a point of the widget, its middle by default.
void click(QWidget* widget, QPoint at = QPoint(-1, -1));
void doubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
void rightClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// The right button pressed at a point and, apart from it, released: where the
// pointer is, or after the pointer has been moved, button held, to a point of
// a widget (any widget, the pressed one's or not).
void rightPress(QWidget* widget, QPoint at = QPoint(-1, -1));
void rightRelease(QWidget* widget = nullptr, QPoint at = QPoint(-1, -1));
// The same with the left button: a press, then a release where told (off a
// button, it is no click).
void press(QWidget* widget, QPoint at = QPoint(-1, -1));
void release(QWidget* widget = nullptr, QPoint at = QPoint(-1, -1));

// The window's close box: asks the window manager to close the window, which
// then sends it the close request as a click on the frame's button does.
void closeBox(QWidget* window);
// The close button on the title bar a sub-window of the main window's work
// area draws itself, in the sub-window's coordinates.
QPoint closeButtonOf(QMdiSubWindow* sub);

}  // namespace desktop
