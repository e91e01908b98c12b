#pragma once

#include <functional>

// A dialog's save as the user sees it: the hourglass, the main window's
// status "保存しています..." and its progress bar (0 of 3, one step after
// `save`), a failure shown in the shared error box; all reset afterwards.
// Whether `save` ran through.
bool RunDialogSave(const std::function<void()>& save);
