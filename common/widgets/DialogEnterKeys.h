#pragma once

class QWidget;
class clsFocus;

// Enter in a dialog, seen before its controls: a button with the focus is
// pressed, as the system's buttons are (no button is the window's default, so
// Enter in a field presses none). With an Enter order, Enter in a field moves
// the focus to the next field of that order; a list or a grid keeps its own
// Enter. Without one (nullptr), a field keeps its Enter too.
void SetDialogEnterKeys(QWidget* window, clsFocus* order);
