#pragma once

class QAbstractButton;
class QWidget;

// Makes `cancel` the window's cancel button, as a Windows dialog has one: Esc
// pressed anywhere in the window, and not taken by the control that has the
// focus (a cell being edited, an open list), clicks it. While the button is
// hidden or disabled Esc does nothing. The close box is left as it is: it
// keeps closing the window the window's own way.
void SetCancelButton(QWidget* window, QAbstractButton* cancel);
// A window without a cancel button: Esc pressed in it does nothing, so that it
// never answers a question on the user's behalf. The close box is left as it is.
void SetNoCancelButton(QWidget* window);
