/*
 * Gathers the checked items in a fresh work database and packs the work folder into an archive set
 * at the destination. RunExport empties the work folder and picks the kind; both kinds then go
 * through exportWith, which hands TransferRun three callbacks: open both databases, copy one item,
 * and close and pack. The databases stay open across all copies and must be closed before packing.
 * A failed copy or archive step marks the run as failed instead of raising an error to the caller.
 */
#include "transfer/wizards/ItemExportRun.h"

#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/BackupRestoreModel.h"

#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ItemCopy.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDir>
#include <QFileInfo>

QString ItemExportRun::ArchiveName(int kind)
{
    return kind == 1 ? QStringLiteral("QsQuelboKOUKI") : QStringLiteral("QsQuelboHyoka");
}

void ItemExportRun::EmptyWorkFolder()
{
    // A missing folder would make the delete report a failure.
    MakeFolders(WorkFolder());
    ShellDelete(AddBackSlash(WorkFolder()) + QStringLiteral("*.*"), FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
}

// Both paths are compared in canonical form, so links and relative parts do not hide a match. A
// folder that does not exist has no canonical path and counts as outside. The separator added to
// the work folder keeps a neighbour apart: with /tmp/work, the folder /tmp/work/a is inside but
// /tmp/work2 is not.
bool ItemExportRun::InsideWorkFolder(const QString& folder)
{
    const QString work = QFileInfo(WorkFolder()).canonicalFilePath();
    const QString path = QFileInfo(folder).canonicalFilePath();
    if (work.isEmpty() || path.isEmpty())
        return false;
    return path == work || path.startsWith(AddBackSlash(work));
}

bool ItemExportRun::SameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // Without the empty test, two missing folders would both resolve to an empty path and be taken
    // for one.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

double ItemExportRun::SplitSize(bool split, const QString& sizeText)
{
    // The backup dialog's rule: a size beyond the number's range, or beyond
    // what a piece's byte count holds, splits nothing.
    return BackupRestoreModel::splitMegabytes(split, sizeText);
}

bool ItemExportRun::ArchiveExportFolder(const QString& work, const QString& destination, const QString& archiveName,
                                        double splitSize, bool clearDestination, ArchiveStatus* written,
                                        ArchiveMedia* media)
{
    // The question comes before any change, so Cancel leaves the destination untouched. No skips
    // the deletion and still writes the set. An error raised while deleting or packing ends as
    // false, the same answer as Cancel.
    try {
        const QString dest = AddBackSlash(destination);
        if (clearDestination) {
            const auto answer = ui::msgBox(dest + QStringLiteral("\r\n"
                                                                 "の中身を削除します。よろしいですか？\r\n"
                                                                 "『はい』を押すと削除を実行してバックアップを行います。\r\n"
                                                                 "『いいえ』を押すと削除を実行せずにバックアップを行います。\r\n"
                                                                 "『キャンセル』を押すと処理を中止します。"),
                                           ui::MsgIcon::Question, ui::MsgButtons::YesNoCancel, QString(), 2);
            if (answer == ui::MsgResult::Cancel) {
                ui::msgBox(QStringLiteral("処理を中断しました。"), ui::MsgIcon::Information);
                return false;
            }
            if (answer == ui::MsgResult::Yes)
                RemoveFile(dest + QStringLiteral("*.*"));
        }
        QString fileList;
        // Reaching the return below says only that the writer came back; whether the set is good
        // must be read from the status.
        const ArchiveStatus status = BackupLzh(work, dest, archiveName, splitSize, fileList, 0, media);
        if (written)
            *written = status;
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

TransferRun::Outcome ItemExportRun::RunExport(const std::vector<TransferItem>& items)
{
    // Everything in the work folder goes into the set, so items left from an earlier export or
    // listing have to be gone before the first copy.
    EmptyWorkFolder();
    return settings_.kind == 1 ? ExportStandardLots(items) : ExportReports(items);
}

TransferRun::Outcome ItemExportRun::ExportReports(const std::vector<TransferItem>& items)
{
    return exportWith(items, CopyHyoka, QStringLiteral("H"), ArchiveName(0));
}

TransferRun::Outcome ItemExportRun::ExportStandardLots(const std::vector<TransferItem>& items)
{
    return exportWith(items, CopyHyojun, QStringLiteral("K"), ArchiveName(1));
}

// The shared run of both kinds, which differ only in the copy function, the database kind letter
// and the set's name. The callbacks capture the local paths and databases by reference, so these
// must outlive the call of Run below.
TransferRun::Outcome ItemExportRun::exportWith(const std::vector<TransferItem>& items, const Copy& copy,
                                               const QString& kind, const QString& name)
{
    QString source;
    QString work;
    // Held open for the run, so that each copy finds both connections open
    // instead of opening and checking both files again.
    dao::Database sourceDb;
    dao::Database workDb;
    const auto prepare = [&] {
        run_.Guard([&] {
            source = AddBackSlash(settings_.source);
            work = AddBackSlash(WorkFolder());
        });
        run_.Guard([&] { OpenProjectDB(sourceDb, source, kind, false); });
        run_.Guard([&] { OpenProjectDB(workDb, work, kind, true); });
    };
    const auto step = [&](const TransferItem&, std::int32_t code) {
        // Starts at zero so that a copy ended by an error inside the guard, which assigns nothing,
        // counts as failed just like one that returns zero.
        std::int32_t copied = 0;
        run_.Guard([&] { copied = copy(source, work, code, QString(), QString(), QString()); });
        // The copy told its failure; the run goes on, but tells no success at its end.
        if (copied == 0)
            run_.MarkFailed();
    };
    const auto finish = [&] {
        // The set takes the database file as closed.
        CloseDB(sourceDb);
        CloseDB(workDb);
        if (run_.status)
            run_.status(QStringLiteral("エクスポート先へコピーしています..."));
        // Preset to Failed: if packing ends before the writer gives a status, the test below still
        // marks the run.
        ArchiveStatus written = ArchiveStatus::Failed;
        const bool called = ArchiveExportFolder(work, settings_.destination, name,
                                                SplitSize(settings_.split, settings_.splitSizeText),
                                                settings_.clearDestination, &written, media);
        if (!called)
            ui::msgBox(QStringLiteral("エクスポートに失敗しました。"), ui::MsgIcon::Critical);
        // The writer told its own failure; no success may follow either.
        if (!called || written != ArchiveStatus::Done)
            run_.MarkFailed();
    };
    const TransferRun::Outcome outcome = run_.Run(items, step, prepare, finish);
    // A run that ends early may not reach finish, so both databases are closed here too. After a
    // normal run they are already closed at this point.
    CloseDB(sourceDb);
    CloseDB(workDb);
    return outcome;
}
