/*
 * Unpacks an archive set into the work folder and copies chosen items from its database into the
 * destination database. Both kinds share importKind, which selects the copy, trash and delete
 * functions once and then works item by item. Items are matched by name across the two databases,
 * since a code has meaning only in its own. RestoreImportArchive has to run first, because the
 * codes passed to RunImport are looked up in the database it unpacks.
 */
#include "transfer/wizards/ItemImportRun.h"

#include "transfer/archive/RestoreLzh.h"
#include "transfer/wizards/ItemExportRun.h"

#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ItemCopy.h"
#include "document/ItemRegistry.h"
#include "document/ItemTrash.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"

bool ItemImportRun::RestoreImportArchive(int kind, const QString& source, ArchiveMedia* media)
{
    try {
        // Emptied first, so that the work folder does not mix this set with files of an earlier
        // one.
        ItemExportRun::EmptyWorkFolder();
        // The name comes from the same function the export uses, so kind 1 looks for QsQuelboKOUKI
        // and a report set in the same folder is not picked up.
        RestoreLzh(AddBackSlash(source), AddBackSlash(WorkFolder()), ItemExportRun::ArchiveName(kind), media);
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

TransferRun::Outcome ItemImportRun::RunImport(const std::vector<TransferItem>& items)
{
    return kind_ == 1 ? ImportStandardLots(items) : ImportReports(items);
}

TransferRun::Outcome ItemImportRun::ImportReports(const std::vector<TransferItem>& items)
{
    return importKind(items, false);
}

TransferRun::Outcome ItemImportRun::ImportStandardLots(const std::vector<TransferItem>& items)
{
    return importKind(items, true);
}

TransferRun::Outcome ItemImportRun::importKind(const std::vector<TransferItem>& items, bool standardLots)
{
    const QString kind = standardLots ? QStringLiteral("K") : QStringLiteral("H");
    const auto copy = standardLots ? CopyHyojun : CopyHyoka;
    const auto toTrash = standardLots ? MoveHyojunToTrash : MoveHyokaToTrash;
    const auto remove = standardLots ? DeleteHyojun : DeleteHyoka;

    QString work;
    QString destination;
    dao::Database workDb;
    dao::Database destinationDb;
    bool opened = false;
    const auto prepare = [&] {
        // The answers belong to the caller and outlive this run; without the reset, one kept from
        // an earlier import could decide for this one.
        answers_.Reset();
        work = AddBackSlash(WorkFolder());
        destination = AddBackSlash(standardLots ? MstH01Folder() : destination_);
        bool workOpen = false;
        bool destinationOpen = false;
        run_.Guard([&] { workOpen = OpenProjectDB(workDb, work, kind, true); });
        run_.Guard([&] { destinationOpen = OpenProjectDB(destinationDb, destination, kind, true); });
        opened = workOpen && destinationOpen;
        // The opener told why; without both databases no item can be looked up.
        if (!opened)
            run_.MarkFailed();
    };
    const auto step = [&](const TransferItem&, std::int32_t code) {
        if (!opened)
            return;
        QString name;
        if (!run_.Guard([&] { name = GetPropKey(workDb, code); }))
            return;
        // For example, code 5 in the work database may be named A while the destination holds A
        // under code 12: existing becomes 12. Zero means the name is free and nothing is asked.
        std::int32_t existing = 0;
        if (!run_.Guard([&] { existing = GetPropCode(destinationDb, name); }))
            return;
        // A placeholder for the case without a name clash; the step returns before reading it when
        // existing is zero.
        OverwriteAnswers::Action action = OverwriteAnswers::Action::Skip;
        if (existing != 0) {
            action = answers_.Decide(name);
            if (action == OverwriteAnswers::Action::Skip)
                return;
            if (action == OverwriteAnswers::Action::Stop)
                run_.EndStopped();
        }
        // Stays zero if the guarded copy raises an error, so that case also leaves the old item in
        // place.
        std::int32_t copied = 0;
        run_.Guard([&] { copied = copy(work, destination, code, QString(), QString(), QString()); });
        if (copied == 0) {
            // The copy told its failure; no success may follow it.
            run_.MarkFailed();
            return;
        }
        // The old item goes only once its replacement is in.
        if (existing == 0)
            return;
        // The old item is addressed by the code found before the copy. By now both items carry the
        // same name, so looking it up again could hit the new one.
        if (action == OverwriteAnswers::Action::ReplaceIntoTrash)
            run_.Guard([&] { toTrash(destination, existing); });
        else
            run_.Guard([&] { remove(destination, existing); });
    };
    const TransferRun::Outcome outcome = run_.Run(items, step, prepare);
    CloseDB(workDb);
    CloseDB(destinationDb);
    return outcome;
}
