#pragma once

class QWidget;

// Opens the replacement-text picker and puts the chosen marker into the
// control: at the caret of a multi-line text box that may be edited, at the
// caret of a multi-line edit cell being edited (its selection replaced), or at
// the end of such a cell's text when it is not being edited. A locked or
// single-line cell, a read-only or single-line box and any other control
// receive nothing; so does a cancelled pick.
void ShowRepText(QWidget* control);
