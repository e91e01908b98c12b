#include "transfer/archive/RestoreLzh.h"

#include "transfer/archive/ArchiveFault.h"
#include "transfer/archive/ArchiveMedia.h"
#include "transfer/archive/FilePieces.h"
#include "transfer/archive/OpenErrorRetry.h"
#include "transfer/archive/RawFile.h"
#include "transfer/archive/SetFiles.h"
#include "transfer/legacy/ConvertJet.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DbLockFile.h"
#include "platform/lha/LhaReader.h"
#include "platform/notice/MessageBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kNotFirstDisk = QStringLiteral(" にはバックアップファイルは存在しないか、１枚目のディスクではありません！");

// The file's lines as the run time reads them: ended by CR, LF or CR LF.
QStringList linesOfFile(const QString& path)
{
    RawFile in(path, RawFile::Mode::Read);
    QByteArray bytes;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n == 0)
            break;
        bytes.append(block.constData(), n);
    }
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(cp932::decode(bytes.mid(start, i - start)));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(cp932::decode(bytes.mid(start)));
    return lines;
}

// Moves a staged file in over a file of its name.
void moveInto(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        RawFile::raise(errno, to);
    RawFile::copy(from, to, true);
    RawFile::remove(from);
}

// A second name for the file, or a copy where the volume allows none.
void linkOrCopy(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    RawFile::copy(from, to, true);
}

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A staging folder beside the destination, so the moves into it stay on one
// volume; in the collection folder when nothing can be written there.
std::unique_ptr<QTemporaryDir> stagingFor(const QString& destination, const QString& collection)
{
    const QFileInfo dest(withoutTrailingSlashes(destination));
    auto beside = std::make_unique<QTemporaryDir>(dest.absolutePath() + QStringLiteral("/.") + dest.fileName() +
                                                  QStringLiteral("-restore-XXXXXX"));
    if (beside->isValid())
        return beside;
    return std::make_unique<QTemporaryDir>(collection + QStringLiteral("staging-XXXXXX"));
}

// Whether a rename from one folder to the other stays on one volume; when
// either cannot be read, as if it did not. A bind mount shares its device
// with the folder it shows, yet nothing renames across it.
bool onOneVolume(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && QStorageInfo(a).rootPath() == QStorageInfo(b).rootPath();
}

// A database of the program, or any file that is one.
bool isDatabaseFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return true;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The lock files the archive holds (a backup taken while a report was open)
// name a holder of another time: never restored.
bool isLockOfRestored(const QString& name, const QStringList& restored)
{
    const QString lockSuffix = dao::DbLockFile::lockPathOf(QString());
    return name.endsWith(lockSuffix) && restored.contains(name.chopped(lockSuffix.size()));
}

using DatabaseLocks = std::vector<std::unique_ptr<dao::DbLockFile>>;

// Takes the lock of each database among names in the folder, as opening it
// would, so that none is replaced under a program that has it open, here or
// on another machine. False, once the user is told who has one, when one is held.
bool lockDatabases(const QString& folder, const QStringList& names, const QString& staged, DatabaseLocks& locks)
{
    for (const QString& name : names) {
        if (!isDatabaseFile(folder + name) && !isDatabaseFile(staged + name))
            continue;
        auto lock = std::make_unique<dao::DbLockFile>();
        const QString path = dao::Connection::normalisePath(folder + name);
        if (lock->acquire(path) == dao::DbLockFile::Result::Busy || dao::Connection::isHeld(path)) {
            try {
                lock->raiseInUse(folder + name);
            } catch (const vb::VbError& e) {
                ui::msgBox(e.description(), ui::MsgIcon::Exclamation);
            }
            return false;
        }
        locks.push_back(std::move(lock));
    }
    return true;
}

// The reason, when there is one, goes on the line after the message.
void restoreFailed(const QString& reason = QString())
{
    ui::msgBox(QStringLiteral("復元に失敗しました。") +
                   (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
               ui::MsgIcon::Critical);
}

// The folder a path names: through a link to it, and without a trailing "."
// or "..", so that the work folder beside it is not in it and はい sends the
// folder to the trash, not a link to it.
QString folderNamed(const QString& path)
{
    const QFileInfo info(withoutTrailingSlashes(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// One folder, as the file system resolves it (as written when it does not exist).
bool sameFolder(const QString& a, const QString& b)
{
    const auto resolved = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
    };
    return resolved(a) == resolved(b);
}

// The set as the user knows it: its pieces in the source folder.
QString setLabel(const QString& source, const QString& archiveName, int diskCount)
{
    QString label = source + set_files::pieceName(archiveName, 0);
    if (diskCount > 1)
        label += QStringLiteral(" ～ ") + set_files::pieceName(archiveName, diskCount - 1);
    return label;
}

}  // namespace

ArchiveStatus RestoreLzh(const QString& sourceFolder, const QString& destinationFolder, const QString& archiveName,
                         ArchiveMedia* media, const ArchiveProgress* progress)
{
    ArchiveMedia& disks = media ? *media : ArchiveMedia::standard();
    const ArchiveProgress none;
    const ArchiveProgress& run = progress ? *progress : none;
    const QString source = AddBackSlash(sourceFolder);
    // The collection folder is emptied before the pieces are gathered into it.
    const QString collection = AppFolder() + QStringLiteral("RestBack/");
    if (sameFolder(source, collection) || sameFolder(destinationFolder, collection)) {
        restoreFailed(collection + QStringLiteral(" は復元の作業に使うフォルダのため、指定できません"));
        return ArchiveStatus::Failed;
    }
    const QString listName = archiveName + QStringLiteral(".LST");
    const QString listPath = set_files::findNoCase(source, listName);
    if (listPath.isEmpty()) {
        ui::msgBox(source + listName + kNotFirstDisk, ui::MsgIcon::Exclamation);
        return ArchiveStatus::Failed;
    }

    bool firstDisk = true;
    int diskCount = 0;
    if (!runWithOpenErrorRetry([&] {
            const QStringList lines = linesOfFile(listPath);
            if (lines.size() < 4)
                vb::raise(62);  // input past the end of the file
            const qsizetype eq = lines[3].indexOf(QLatin1Char('='));
            firstDisk = eq >= 0;
            if (firstDisk)
                diskCount = vb::CLng(vb::Val(lines[3].mid(eq + 1)));
        }))
        return ArchiveStatus::Failed;
    if (!firstDisk) {
        ui::msgBox(sourceFolder + QStringLiteral("\r\n") + kNotFirstDisk, ui::MsgIcon::Exclamation);
        return ArchiveStatus::Failed;
    }

    // The question is asked here; what it allows is done only once the new files are whole.
    const QString destination = AddBackSlash(folderNamed(destinationFolder));
    ui::MsgResult answer = ui::MsgResult::Ok;  // no question: nothing of the old folder to replace
    if (!FolderExists(destination)) {
        if (!runWithOpenErrorRetry([&] {
                if (!QDir().mkdir(destination) && !FolderExists(destination))
                    vb::raise(FolderExists(GetPathHead(withoutTrailingSlashes(destination))) ? 75 : 76);
            }))
            return ArchiveStatus::Failed;
    } else if (!set_files::ordinaryFiles(destination).isEmpty()) {
        answer = ui::msgBox(QStringLiteral("注意！\r\n'") + destinationFolder +
                                QStringLiteral("'フォルダには既にデータが存在します。\r\n"
                                               "この処理を実行すると復元データで上書きされます。\r\n\r\n"
                                               "このフォルダをごみ箱へ移動してもよろしいですか？"),
                            ui::MsgIcon::Question, ui::MsgButtons::YesNoCancel);
        if (answer == ui::MsgResult::Cancel)
            return ArchiveStatus::Cancelled;
    }

    if (!runWithOpenErrorRetry([&] {
            if (!MakeFolders(collection))
                vb::raise(76);
            const QStringList old = QDir(collection).entryList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QString& name : old)
                RawFile::remove(collection + name);
        }))
        return ArchiveStatus::Failed;
    if (!runWithOpenErrorRetry([&] {
            for (const QString& name : set_files::ordinaryFiles(source))
                RawFile::copy(source + name, collection + name);
        }))
        return ArchiveStatus::Failed;

    for (int disk = 1; disk <= diskCount; ++disk) {
        run.reportDisk(disk, diskCount);
        if (run.stopped())
            return ArchiveStatus::Cancelled;
        if (disk >= 2 && !disks.askForDisk(sourceFolder, disk)) {
            restoreFailed(QStringLiteral("%1 枚目のディスク（%2）が読まれませんでした")
                              .arg(disk)
                              .arg(set_files::pieceName(archiveName, disk - 1)));
            return ArchiveStatus::Cancelled;
        }
        const QString pieceName = set_files::pieceName(archiveName, disk - 1);
        bool missing = false;
        if (!runWithOpenErrorRetry([&] {
                const QString piece = set_files::findNoCase(source, pieceName);
                missing = piece.isEmpty() && FolderExists(source);
                if (piece.isEmpty())
                    vb::raise(FolderExists(source) ? 53 : 71);
                RawFile::copy(piece, collection + pieceName);
            })) {
            if (missing)
                restoreFailed(source + pieceName + QStringLiteral(" がありません（%1 枚中 %2 枚目）").arg(diskCount).arg(disk));
            return ArchiveStatus::Failed;
        }
    }

    // Joined in the collection folder, not in the destination, which stays untouched until the end.
    const QString archive = collection + archiveName + QStringLiteral(".lzh");
    std::int16_t joined = 0;
    if (!runWithOpenErrorRetry(
            [&] { joined = JoinFileParts(archive, collection + set_files::pieceName(archiveName, 0)); }))
        return ArchiveStatus::Failed;
    if (joined != 0) {
        ui::msgBox(QStringLiteral("ﾌｧｲﾙの結合に失敗しました。") +
                       (joined == -2 ? QStringLiteral("\r\n") + collection + set_files::pieceName(archiveName, 0) +
                                           QStringLiteral(" がありません")
                                     : QString()),
                   ui::MsgIcon::Critical);
        return ArchiveStatus::Failed;
    }

    const std::unique_ptr<QTemporaryDir> staging = stagingFor(destination, collection);
    const lha::Status unpacked =
        staging->isValid()
            ? lha::extractAll(archive, staging->path(), lha::PathRule::BareNames, run.archiverOptions())
            : lha::Status{lha::StatusCode::WriteFailed, QString(), QString()};
    // The last moment a stop is heeded: from here on the destination is being replaced.
    if (unpacked.code == lha::StatusCode::Cancelled || run.stopped())
        return ArchiveStatus::Cancelled;
    if (!unpacked.done()) {
        restoreFailed(staging->isValid() ? archiveFaultText(unpacked, setLabel(source, archiveName, diskCount))
                                         : QStringLiteral("作業フォルダが作成できません"));
        return ArchiveStatus::Failed;
    }
    // An earlier installation's Jet databases become the program's own before anything is replaced.
    QString notConverted;
    try {
        const LegacyConvertResult converted = ConvertJetInFolder(staging->path());
        // The log's last line names the file that stopped it and why; what it said of
        // files converted before it is of no use once nothing is restored.
        if (!converted.ok && !converted.log.isEmpty())
            notConverted = converted.log.last();
        if (!converted.ok && notConverted.isEmpty())
            notConverted = setLabel(source, archiveName, diskCount);
    } catch (const vb::VbError& e) {
        notConverted = e.description();
    }
    if (!notConverted.isEmpty()) {
        ui::msgBox(QStringLiteral("コンバートに失敗しました。\r\n") + notConverted, ui::MsgIcon::Critical);
        return ArchiveStatus::Failed;
    }

    const QString staged = staging->path() + QLatin1Char('/');
    QStringList restored = QDir(staged).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const QStringList unpackedNames = restored;
    restored.removeIf([&](const QString& name) { return isLockOfRestored(name, unpackedNames); });
    // The joined archive ends beside the files it held (a restored file of
    // its name is theirs). It comes over with them, so that a disk too small
    // for it stops the restore before an old file is replaced, and stays with
    // the pieces until the restore is done.
    const QString joinedName = archiveName + QStringLiteral(".lzh");
    const bool archiveComes = !restored.contains(joinedName);
    if (archiveComes) {
        if (!runWithOpenErrorRetry([&] { linkOrCopy(archive, staged + joinedName); }))
            return ArchiveStatus::Failed;
        restored.append(joinedName);
    }
    // Where the old folder stays, a restored file cannot take the place of a
    // sub-folder it keeps: found before anything is replaced.
    if (answer != ui::MsgResult::Yes) {
        for (const QString& name : restored) {
            const QFileInfo there(destination + name);
            if (there.exists() && !there.isFile()) {
                restoreFailed(destination + name + QStringLiteral(" と同じ名前のフォルダがあるため、ファイルを復元できません"));
                return ArchiveStatus::Failed;
            }
        }
    }
    const QStringList before = set_files::ordinaryFiles(destination);
    // Nothing is replaced while a database of the folder is open anywhere.
    DatabaseLocks locks;
    QStringList replaced = before + restored;
    replaced.removeDuplicates();
    if (!lockDatabases(destination, replaced, staged, locks))
        return ArchiveStatus::Failed;
    if (answer == ui::MsgResult::Yes) {
        // A mount's root cannot leave its place, and deleting it for good
        // would empty it and then fail: what it holds goes to the trash instead.
        const QString folder = withoutTrailingSlashes(destination);
        struct stat old {};
        const bool oldRead = ::stat(QFile::encodeName(folder).constData(), &old) == 0;
        const bool mountRoot = QStorageInfo(folder).rootPath() == QFileInfo(folder).canonicalFilePath();
        if (ShellDelete(mountRoot ? destination + QStringLiteral("*") : folder, FOF_ALLOWUNDO | FOF_NOCONFIRMATION) !=
            ShellOk) {
            restoreFailed(destinationFolder + QStringLiteral(" をごみ箱へ移動できません"));
            return ArchiveStatus::Failed;
        }
        if (!runWithOpenErrorRetry([&] {
                if (!MakeFolders(destination))
                    vb::raise(76);
            }))
            return ArchiveStatus::Failed;
        // The new folder is the old one's to whoever shared it; where the
        // system refuses, it stays as made.
        if (oldRead) {
            const QByteArray path = QFile::encodeName(folder);
            if (::chown(path.constData(), uid_t(-1), old.st_gid) != 0) {
                // not of that group: the folder keeps the user's
            }
            if (::chmod(path.constData(), old.st_mode & 07777) != 0) {
                // as made
            }
        }
        // The locks went with the old folder: the new one's databases are locked before they arrive.
        locks.clear();
        if (!lockDatabases(destination, restored, staged, locks))
            return ArchiveStatus::Failed;
    }
    // Staged on another volume (the destination is a mount's root, or nothing
    // could be written beside it), the files first come over whole into the
    // destination, so that a disk that fills stops the restore before an old
    // file is replaced by a part of its new one.
    QString from = staged;
    std::unique_ptr<QTemporaryDir> arriving;
    if (!onOneVolume(staged, destination)) {
        arriving = std::make_unique<QTemporaryDir>(destination + QStringLiteral(".restore-XXXXXX"));
        if (!arriving->isValid()) {
            restoreFailed(QStringLiteral("作業フォルダが作成できません"));
            return ArchiveStatus::Failed;
        }
        from = arriving->path() + QLatin1Char('/');
        for (const QString& name : restored)
            if (!runWithOpenErrorRetry([&] { RawFile::copy(staged + name, from + name, true); }))
                return ArchiveStatus::Failed;
    }
    for (const QString& name : restored)
        if (!runWithOpenErrorRetry([&] { moveInto(from + name, destination + name); }))
            return ArchiveStatus::Failed;
    if (answer == ui::MsgResult::No) {
        // The old files the restore did not replace; errors are ignored, as deleting them always was.
        const QSet<QString> replaced(restored.begin(), restored.end());
        for (const QString& name : before)
            if (!replaced.contains(name))
                QFile::remove(destination + name);
    }
    // Only the pieces stay in the collection folder.
    if (archiveComes)
        QFile::remove(archive);
    return ArchiveStatus::Done;
}
