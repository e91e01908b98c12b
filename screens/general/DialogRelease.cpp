#include "screens/general/DialogRelease.h"

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "db/MduDBCom.h"
#include "masters/PickListOwner.h"
#include "platform/dao/Database.h"

void CloseReportDatabases(PickListOwner* pick, dao::Database* report, dao::Database* master)
{
    if (pick)
        pick->SetDatabase(nullptr);
    if (report)
        CloseDB(*report);
    if (master)
        CloseDB(*master);
}

void ReleaseDialog(ClsIME& ime, clsFocus& focus, PickListOwner* pick, dao::Database* report, dao::Database* master)
{
    ime.ReleaseContext();
    focus.ClearControl();
    CloseReportDatabases(pick, report, master);
}
