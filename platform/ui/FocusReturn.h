#pragma once

class QWidget;

namespace ui {

// From now on the keyboard focus follows the program, not the order in which
// the window system happens to activate windows:
// - a modal window (a dialog, a message box, a modal screen) gives the focus
//   back, when it closes, to the control that had it when the window opened
//   (a caller that moves it on afterwards still has its way); a message box
//   shown when a dialog's button was pressed (a refusal of OK) gives it back
//   to the field last used in the dialog, so the next key mends the input;
//   the focus given after a message box (there, or by its caller) reaches
//   the control as the program's, not as the window's return, also when the
//   window system activates the window only later: a box selects its figure;
// - a window that the window system activates again gets the focus on the
//   control the program last gave it in that window, also where a part of
//   the window (a sub-window of the main window) would put back the control
//   it had before.
// Called by the program and the widget test main; calling it again changes
// nothing.
void installFocusReturn();

// Asks the window system to make the window the active one, as the user's
// last key or click asked for it (a choice made in a floating list gives its
// owner's window back): the request carries that input's time, which a window
// manager that keeps windows from taking the focus on their own accepts.
void activateWindow(QWidget* window);

}  // namespace ui
