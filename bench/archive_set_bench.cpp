// Times an archive set of a generated data folder in 1.44 MB pieces: the
// backup onto scripted disks and the restore from them, beside a plain
// archive and extraction of the same folder by our LHA writer and reader.
// Size in MB from the first argument or ARCHIVE_SET_BENCH_MB (default 200).
// The disks are files moved between a shelf and the drive, so the set takes
// its room once; everything is removed at the end. Prints the figures.
#include "BenchFolderData.h"
#include "BenchTiming.h"
#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"
#include "platform/notice/MessageBox.h"
#include "transfer/archive/ArchiveMedia.h"
#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/RestoreLzh.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString kSetName = QStringLiteral("QsQuelboHyoka");
constexpr double kFloppyBytes = 1457664;

void moveFiles(const QString& from, const QString& to, const QStringList& names)
{
    for (const QString& n : names)
        QFile::rename(from + n, to + n);
}

// Disks as files: the set writer's disk leaves the drive for the shelf, the
// reader's comes from it; a floppy's room is all a disk has.
class ShelfMedia : public ArchiveMedia {
public:
    ShelfMedia(const QString& drive, const QString& shelf) : drive_(drive), shelf_(shelf) {}

    void ejectAll() { moveFiles(drive_, shelf_, QDir(drive_).entryList(QDir::Files)); }
    void insert(int disk)
    {
        ejectAll();
        QStringList names{kSetName + QStringLiteral(".%1").arg(disk - 1, 3, 10, QLatin1Char('0'))};
        if (disk == 1)
            names << kSetName + QStringLiteral(".LST");
        moveFiles(shelf_, drive_, names);
    }
    void setReading(bool reading) { reading_ = reading; }
    int disksAsked() const { return asked_; }

    bool askForDisk(const QString& place, int number) override
    {
        ++asked_;
        if (reading_)
            insert(number);
        else
            ejectAll();
        return true;
    }
    double freeBytes(const QString&) override { return kFloppyBytes; }

private:
    QString drive_;
    QString shelf_;
    bool reading_ = false;
    int asked_ = 0;
};

bool sameFiles(const QString& a, const QString& b, const QStringList& names)
{
    for (const QString& n : names) {
        QFile fa(a + n);
        QFile fb(b + n);
        if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
            return false;
        while (!fa.atEnd())
            if (fa.read(1 << 20) != fb.read(1 << 20))
                return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mb = bench_folder::megabytesWanted(argc, argv, "ARCHIVE_SET_BENCH_MB", bench::pick(200, 20));
    // Every prompt is answered OK, as the user setting each disk would.
    ui::setMsgHandler([](const ui::MsgRequest& r) { return ui::buttonResult(r.buttons, 0); });

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("archive_set_bench: no temporary folder\n");
        return 1;
    }
    // At most: the folder, its restored copy, the set on the shelf and, while
    // restoring, its pieces and joined archive (each no larger than the folder).
    const qint64 total = mb * 1024 * 1024;
    const qint64 room = QStorageInfo(dir.path()).bytesAvailable();
    if (room < 5 * total + (64 << 20)) {
        std::printf("archive_set_bench: %lld MB free, %lld MB needed; skipped\n", room >> 20, (5 * total) >> 20);
        return 0;
    }
    const QString root = dir.path() + QLatin1Char('/');
    const QString src = root + QStringLiteral("data/");
    const QString drive = root + QStringLiteral("drive/");
    const QString shelf = root + QStringLiteral("shelf/");
    const QString restored = root + QStringLiteral("restored/");
    for (const QString& f : {src, drive, shelf, root + QStringLiteral("app/")})
        QDir().mkpath(f);
    SetAppFolder(root + QStringLiteral("app/"));

    qint64 made = 0;
    const QStringList names = bench_folder::makeFolder(src.chopped(1), total, &made);
    if (names.isEmpty()) {
        std::printf("archive_set_bench: cannot write the folder\n");
        return 1;
    }
    std::printf("archive_set_bench: %d files, %.1f MB, pieces of 1.44 MB\n", int(names.size()),
                double(made) / 1048576.0);

    // The plain archive and extraction, removed before the set is made.
    std::vector<lha::ArchiveFile> files;
    for (const QString& n : names)
        files.push_back({src + n, n});
    const QString plain = root + QStringLiteral("plain.lzh");
    bool plainOk = false;
    const double plainPack = millis([&] { plainOk = lha::archiveFiles(files, plain).done(); });
    const qint64 plainSize = QFileInfo(plain).size();
    const QString plainOut = root + QStringLiteral("plain_out");
    QDir().mkpath(plainOut);
    const double plainExtract =
        millis([&] { plainOk = plainOk && lha::extractAll(plain, plainOut, lha::PathRule::BareNames).done(); });
    QFile::remove(plain);
    QDir(plainOut).removeRecursively();
    std::printf("  plain   archive %8.0f ms, extract %8.0f ms, %lld bytes%s\n", plainPack, plainExtract, plainSize,
                plainOk ? "" : " (FAILED)");

    ShelfMedia media(drive, shelf);
    QString list;
    ArchiveStatus backedUp = ArchiveStatus::Failed;
    const double backup = millis([&] { backedUp = BackupLzh(src, drive, kSetName, 1.44, list, 0, &media); });
    media.ejectAll();
    const int disks = media.disksAsked() + 1;
    // The writer leaves its archive and pieces in the data folder.
    RemoveFile(src + kSetName + QStringLiteral(".*"));

    media.insert(1);
    media.setReading(true);
    ArchiveStatus restoredStatus = ArchiveStatus::Failed;
    const double restore = millis([&] { restoredStatus = RestoreLzh(drive, restored, kSetName, &media); });
    // The joined archive stays beside the files it held.
    const bool same = restoredStatus == ArchiveStatus::Done && sameFiles(src, restored, names) &&
                      QFileInfo::exists(restored + kSetName + QStringLiteral(".lzh")) &&
                      QDir(restored).entryList(QDir::Files).size() == names.size() + 1;
    std::printf("  set     backup  %8.0f ms, restore %8.0f ms, %d disks%s%s\n", backup, restore, disks,
                backedUp == ArchiveStatus::Done ? "" : " (BACKUP FAILED)", same ? "" : " (RESTORE DIFFERS)");
    if (plainPack > 0 && plainExtract > 0)
        std::printf("  set / plain: backup %.2fx, restore %.2fx\n", backup / plainPack, restore / plainExtract);
    return backedUp == ArchiveStatus::Done && same && plainOk ? 0 : 1;
}
