/*
 * Lets go of what a report window holds on closing, and opens its two databases afresh. Both ways
 * go through CloseReportDatabases, so the pick list is detached before the master it reads is
 * closed.
 */
#include "screens/general/DialogRelease.h"

#include "common/Folders.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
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

bool ReopenReportDatabases(PickListOwner* pick, std::unique_ptr<dao::Database>& report,
                           std::unique_ptr<dao::Database>& master, const QString& folder, const QString& kind,
                           bool create)
{
    // This leaves the pick list without a database, and nothing below gives it one again; the
    // caller has to.
    CloseReportDatabases(pick, report.get(), master.get());
    // Opened again in the same objects: what a screen loaded (its models,
    // their date conversions) keeps pointing at live connections.
    for (std::unique_ptr<dao::Database>* db : {&report, &master}) {
        if (*db)
            **db = dao::Database();
        else
            *db = std::make_unique<dao::Database>();
    }
    // Each result is taken on its own line: joined directly by &&, a report that fails to open
    // would keep the master from being opened at all.
    const bool reportOpen = OpenProjectDB(*report, folder, kind, create);
    const bool masterOpen = OpenProjectDB(*master, MstFolder(), QStringLiteral("M"), create);
    return reportOpen && masterOpen;
}
