#pragma once

class QKeyEvent;
class QWidget;
class clsFocus;

// Enter in a dialog: the focus moves on through the dialog's Enter order from
// its focused control (a grid moves between its cells itself and lets Enter
// through only past its last). Whether the key was taken; the dialog passes
// any other key on.
bool DialogEnterMovesOn(QWidget* dialog, clsFocus& focus, QKeyEvent* e);
