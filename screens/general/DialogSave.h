#pragma once

#include <functional>

class ShownAtRead;

namespace dao {
class Database;
class ReadMark;
}

// A dialog's save as the user sees it: the hourglass, the main window's
// status "保存しています..." and its progress bar (0 of 3, one step after
// `save`), a failure shown in the shared error box; all reset afterwards.
// Whether `save` ran through.
bool RunDialogSave(const std::function<void()>& save);

// The same for rows the dialog read through `mark`: `save` in one
// transaction, nothing of it stored when another machine changed the report
// since the read unless the user says so in the shared box; without that,
// `readAgain` reads the dialog again from the file. Nothing typed since the
// read (`untouched`), the other machine's change stays with no box and the
// dialog is read again as well, so that what it hands on is the file's.
// Whether stored, or kept with nothing typed: the dialog may close.
bool RunDialogSave(dao::Database& db, dao::ReadMark& mark, const std::function<void()>& save,
                   const std::function<void()>& readAgain, const std::function<bool()>& untouched);

// The same, for a dialog whose `shown` is taken at each read (`readAgain`
// among them): what was typed since the read is laid over the file as it is
// now and stored, asked about only where the other machine changed the same
// value (grid row) too.
bool RunDialogSave(dao::Database& db, dao::ReadMark& mark, const std::function<void()>& save,
                   const std::function<void()>& readAgain, ShownAtRead& shown);
