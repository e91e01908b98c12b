#pragma once

class ClsIME;
class PickListOwner;
class clsFocus;
namespace dao {
class Database;
}

// What a report window or dialog lets go of when it closes. Each window keeps
// its own order of closing its pick list and saving; these are the steps that
// are the same everywhere.

// The report and master databases closed (either may be null), the pick list
// first stopped reading the master.
void CloseReportDatabases(PickListOwner* pick, dao::Database* report, dao::Database* master);

// A dialog's last steps once its list is closed (and its answers saved, where
// it saves on closing): the input method and focus order released, then the
// databases closed.
void ReleaseDialog(ClsIME& ime, clsFocus& focus, PickListOwner* pick, dao::Database* report, dao::Database* master);
