#pragma once

class QWidget;

namespace ctl {

// Ends the edit of every grid cell being typed in `scope` or below it, taking
// what was typed into the grid as a click on another control would. A command
// run from a tool bar, a menu or a key takes no focus from the cell, so
// without this it would work on the value the cell held before.
void endGridEdits(QWidget* scope);

}  // namespace ctl
