#pragma once

#include "transfer/frame/TransferItem.h"
#include "transfer/frame/TransferRun.h"
#include "transfer/wizards/OverwriteAnswers.h"

#include <QString>
#include <vector>

class ArchiveMedia;

// The import's run, without widgets: each checked item of the work folder's
// database is copied into the destination under a new code. An item whose
// name the destination already holds (letter case ignored) is asked about
// through the answers; an overwrite copies the new item first and moves the
// old one into the trash or deletes it only after that copy committed, so a
// failed, skipped or stopped copy keeps the old item.
class ItemImportRun {
public:
    // `kind` 0 reports into `destination`, 1 standard lots, always into MstH01Folder().
    ItemImportRun(TransferRun& run, int kind, const QString& destination, OverwriteAnswers& answers)
        : run_(run), kind_(kind), destination_(destination), answers_(answers)
    {
    }

    TransferRun::Outcome RunImport(const std::vector<TransferItem>& items);
    TransferRun::Outcome ImportReports(const std::vector<TransferItem>& items);
    TransferRun::Outcome ImportStandardLots(const std::vector<TransferItem>& items);

    // Empties the work folder and unpacks the set of the kind from the source
    // folder into it; true when the reader was called. The reader tells its
    // own failures.
    static bool RestoreImportArchive(int kind, const QString& source, ArchiveMedia* media = nullptr);

private:
    TransferRun::Outcome importKind(const std::vector<TransferItem>& items, bool standardLots);

    TransferRun& run_;
    int kind_;
    QString destination_;
    OverwriteAnswers& answers_;
};
