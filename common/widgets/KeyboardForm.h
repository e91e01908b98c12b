#pragma once

class QWidget;
class clsFocus;

// Enter in a window that is a keyboard form: in an input field it moves the
// focus on through the window's Enter order and presses no button, so a
// person typing field after field never closes the window or starts its run
// by the key; on the last field it stays. A button with the focus is pressed
// by Enter, as the system's buttons are. On any other control that is no
// field (a list view, a tree, tabs) Enter goes on to the field after it; list
// boxes keep the key for themselves or the window's default button, a grid
// walks its cells and from its last goes on to the next field.
// The window's key preview (ctl::KeyPreview) sees the key first; the order is
// the window's own, taken afresh at each Enter, or `focus` when the window
// keeps one.
void MakeKeyboardForm(QWidget* window, clsFocus* focus = nullptr);

// A window shown with no field focused (the focus on its tabs, or nowhere)
// puts it in its first shown field, so that typing and Enter work at once.
void FocusFirstField(QWidget* window);

// Enter in a grid at the end of its walk of the cells belongs to the window:
// the edit of the cell ends (what was typed counts) and the focus goes on to
// the next field of the order. Whether the control was such a grid.
bool GridPassesEnter(QWidget* control, clsFocus& order);
