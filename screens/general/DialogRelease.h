#pragma once

#include <memory>

class ClsIME;
class QString;
class PickListOwner;
class clsFocus;
namespace dao {
class Database;
}

// What a report window or dialog lets go of when it closes, and its databases
// opened afresh. Each window keeps its own order of closing its pick list and
// saving; these are the steps that are the same everywhere.

// The report and master databases closed (either may be null), the pick list
// first stopped reading the master.
void CloseReportDatabases(PickListOwner* pick, dao::Database* report, dao::Database* master);

// A dialog's last steps once its list is closed (and its answers saved, where
// it saves on closing): the input method and focus order released, then the
// databases closed.
void ReleaseDialog(ClsIME& ime, clsFocus& focus, PickListOwner* pick, dao::Database* report, dao::Database* master);

// The former databases closed as above, then the folder's database of the
// kind given ("H" for a report) and the master database opened anew; a
// database whose file is missing stays closed (without `create`, a missing
// folder or file is not made). Whether both are open.
bool ReopenReportDatabases(PickListOwner* pick, std::unique_ptr<dao::Database>& report,
                           std::unique_ptr<dao::Database>& master, const QString& folder, const QString& kind,
                           bool create = true);
