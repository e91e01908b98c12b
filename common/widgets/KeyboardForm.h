#pragma once

class QWidget;
class clsFocus;

// Enter in a window that is a keyboard form: in an input field it moves the
// focus on through the window's Enter order and presses no button, so a
// person typing field after field never closes the window or starts its run
// by the key; on the last field it stays. A button with the focus is pressed
// by Enter, as the system's buttons are. On any other control that is no
// field (a list view, a tree, tabs) Enter goes on to the field after it; list
// boxes and grids keep the key for themselves or the window's default button.
// The window's key preview (ctl::KeyPreview) sees the key first; the order is
// the window's own, taken afresh at each Enter, or `focus` when the window
// keeps one.
void MakeKeyboardForm(QWidget* window, clsFocus* focus = nullptr);
