#pragma once

#include <cstdint>
#include <functional>

namespace dao {
class Database;
}

// A dialog's save as the user sees it: the hourglass, the main window's
// status "保存しています..." and its progress bar (0 of 3, one step after
// `save`), a failure shown in the shared error box; all reset afterwards.
// Whether `save` ran through.
bool RunDialogSave(const std::function<void()>& save);

// The report's change generation that a dialog's rows are read in, noted as
// it reads them: what another machine saved before is compared first
// (Database::compareMark), so it is no change after the read.
std::uint64_t NoteReportRead(dao::Database& db);

// The save of a dialog whose rows were read from db in generation readAt.
// Its transaction is begun first, so the report is had again; when another
// machine changed the report since the read, nothing is written over that
// change: one box names the machine and asks whether to store what the
// dialog shows over it, its default (いいえ, Esc) storing nothing. Whether
// the rows were stored.
bool RunDialogSave(dao::Database& db, std::uint64_t& readAt, const std::function<void()>& save);
