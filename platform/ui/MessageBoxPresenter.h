#pragma once

namespace ui {

// Shows the program's message boxes as modal QMessageBox windows. The program
// installs it at start-up; without it a box is only logged. The warning
// sound (ui::beep) is installed with it.
void installMessageBoxes();

}  // namespace ui
