#pragma once

#include "transfer/archive/ArchiveStatus.h"
#include "transfer/frame/TransferItem.h"
#include "transfer/frame/TransferRun.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ArchiveMedia;

// What the export wizard's pages hold when 開始 is pressed.
struct ExportSettings {
    int kind = 0;  // 0 reports, 1 standard lots
    QString source;
    QString destination;
    bool split = true;
    QString splitSizeText = QStringLiteral("1.0");
    bool clearDestination = false;
};

// The export's run, without widgets: the work folder is emptied, each checked
// item is copied into a fresh database there, and the work folder is packed
// as an archive set into the destination. A stop leaves the destination as
// it was; a cancelled or failed archive step ends the run as failed, so no
// success is told after it.
class ItemExportRun {
public:
    ItemExportRun(TransferRun& run, ExportSettings settings) : run_(run), settings_(std::move(settings)) {}

    // The disks of the set; the program's own when null.
    ArchiveMedia* media = nullptr;

    TransferRun::Outcome RunExport(const std::vector<TransferItem>& items);
    TransferRun::Outcome ExportReports(const std::vector<TransferItem>& items);
    TransferRun::Outcome ExportStandardLots(const std::vector<TransferItem>& items);

    // The set's name by kind: "QsQuelboKOUKI" for standard lots, else "QsQuelboHyoka".
    static QString ArchiveName(int kind);
    // Empties the work folder into the trash without a question (created when missing).
    static void EmptyWorkFolder();
    // Whether the folder is the work folder or lies inside it.
    static bool InsideWorkFolder(const QString& folder);
    // Whether two existing folders are one.
    static bool SameFolder(const QString& a, const QString& b);
    // Megabytes a piece: the number the size text begins with when splitting,
    // else 0; 0 too for a size more than a piece's 32-bit byte count holds.
    static double SplitSize(bool split, const QString& sizeText);
    // Asks before emptying the destination when `clearDestination`, then
    // writes the set. False when the user cancelled or an error came before
    // the writer; the writer's own result goes to `written`.
    static bool ArchiveExportFolder(const QString& work, const QString& destination, const QString& archiveName,
                                    double splitSize, bool clearDestination, ArchiveStatus* written = nullptr,
                                    ArchiveMedia* media = nullptr);

private:
    using Copy = std::function<std::int32_t(const QString&, const QString&, std::int32_t, const QString&,
                                            const QString&, const QString&)>;
    TransferRun::Outcome exportWith(const std::vector<TransferItem>& items, const Copy& copy, const QString& kind,
                                    const QString& name);

    TransferRun& run_;
    ExportSettings settings_;
};
