#pragma once

class OverwriteAnswers;
class QWidget;

// Gives the answers the program's dialogs, called by name: "frmMsgUpdate"
// (Disp(text)) and "frmMsgTrash" (Disp()). The window is repainted after
// each. A dialog that is not registered stops the run (overwrite) or keeps
// the old item in the trash (trash), so nothing is lost unasked.
void UseNamedOverwriteDialogs(OverwriteAnswers& answers, QWidget* window);
