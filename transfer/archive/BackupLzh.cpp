#include "transfer/archive/BackupLzh.h"

#include "transfer/archive/ArchiveFault.h"
#include "transfer/archive/ArchiveMedia.h"
#include "transfer/archive/FilePieces.h"
#include "transfer/archive/OpenErrorRetry.h"
#include "transfer/archive/RawFile.h"
#include "transfer/archive/SetFiles.h"

#include "common/FileOps.h"
#include "common/ProgramVersion.h"
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"
#include "platform/notice/MessageBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>
#include <vector>

namespace {

// The quoted patterns of a file list; an unquoted word counts as one too.
QStringList patternsOf(const QString& fileList)
{
    QStringList out;
    QString current;
    bool quoted = false;
    auto push = [&] {
        if (!current.isEmpty())
            out.append(current);
        current.clear();
    };
    for (const QChar c : fileList) {
        if (c == QLatin1Char('"')) {
            push();
            quoted = !quoted;
        } else if (!quoted && c.isSpace()) {
            push();
        } else {
            current += c;
        }
    }
    push();
    return out;
}

// The ordinary files the patterns match, each once, under its bare name.
std::vector<lha::ArchiveFile> filesOfList(const QString& fileList)
{
    std::vector<lha::ArchiveFile> files;
    QSet<QString> seen;
    for (const QString& pattern : patternsOf(fileList)) {
        const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
        QString name = pattern.mid(slash + 1);
        if (name == QLatin1String("*.*"))
            name = QStringLiteral("*");
        // "*." is Windows' pattern of the names without an extension.
        const bool withoutDot = name == QLatin1String("*.");
        if (withoutDot)
            name = QStringLiteral("*");
        const QFileInfoList found = QDir(folder).entryInfoList({name}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : found) {
            const QString path = fi.absoluteFilePath();
            if (seen.contains(path) || (withoutDot && fi.fileName().contains(QLatin1Char('.'))))
                continue;
            seen.insert(path);
            files.push_back({path, fi.fileName()});
        }
    }
    return files;
}

void writeListFile(const QString& path, int diskCount)
{
    RawFile out(path, RawFile::Mode::Write);
    out.write(archiveListFile(diskCount));
    out.sync();
    out.close();
}

// The reason, when there is one, goes on the line after the message.
void backupFailed(const QString& reason = QString())
{
    ui::msgBox(QStringLiteral("バックアップに失敗しました。") +
                   (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
               ui::MsgIcon::Critical);
}

}  // namespace

QByteArray archiveListFile(int diskCount)
{
    const ProgramVersion v = GetProgramVersion();
    const QString text = QStringLiteral("AppTitle = クエルボ\r\n"
                                        "AppVersion = %1.%2.%3\r\n"
                                        "FileType = \r\n"
                                        "BackUpDiskCount = %4\r\n")
                             .arg(v.major)
                             .arg(v.minor)
                             .arg(v.revision)
                             .arg(diskCount);
    return cp932::encode(text);
}

ArchiveStatus BackupLzh(const QString& sourceFolder, const QString& destination, const QString& archiveName,
                        double splitMegabytes, QString& fileList, std::int16_t subFolders, ArchiveMedia* media,
                        const ArchiveProgress* progress)
{
    ArchiveMedia& disks = media ? *media : ArchiveMedia::standard();
    const ArchiveProgress none;
    const ArchiveProgress& run = progress ? *progress : none;
    if (sourceFolder.isEmpty())
        return ArchiveStatus::Failed;
    const QString source = AddBackSlash(sourceFolder);
    if (set_files::ordinaryFiles(source).isEmpty())
        return ArchiveStatus::Failed;

    // An earlier archive and its pieces.
    RemoveFile(source + archiveName + QStringLiteral(".*"));
    if (fileList.isEmpty())
        fileList = QStringLiteral(" \"") + source + QStringLiteral("*.*\"");

    const QString archive = source + archiveName + QStringLiteral(".lzh");
    const std::vector<lha::ArchiveFile> files = filesOfList(fileList);
    const lha::Status packed = files.empty() ? lha::Status{lha::StatusCode::ReadFailed, QString(), QString()}
                                             : lha::archiveFiles(files, archive, run.archiverOptions());
    if (packed.code == lha::StatusCode::Cancelled)
        return ArchiveStatus::Cancelled;
    if (!packed.done()) {
        backupFailed(files.empty() ? QString() : archiveFaultText(packed, archive, true));
        return ArchiveStatus::Failed;
    }
    // Nothing is called done that the reader would refuse: every member is
    // decoded back to its CRC before the pieces are cut and copied.
    lha::Options checking = run.archiverOptions();
    if (run.bytes)  // the bar stays full and the window answers while the archive is read back
        checking.progress = [&run](qint64, qint64 total) { run.bytes(total, total); };
    const lha::Status readBack = lha::LhaReader(archive).verify(checking);
    if (readBack.code == lha::StatusCode::Cancelled)
        return ArchiveStatus::Cancelled;
    if (!readBack.done()) {
        backupFailed(archiveFaultText(readBack, archive));
        return ArchiveStatus::Failed;
    }

    // The disk count is the number of pieces made: the count computed from the
    // archive's length asks for a piece that does not exist when the piece
    // size is no multiple of the splitter's block.
    // A piece size its 32-bit count cannot hold asks for no cut: an overflow
    // raised in the retried step would only come back after every OK.
    int pieces = 0;
    const double splitBytes = splitMegabytes * 1000000.0;
    const bool split = splitMegabytes > 0 && splitBytes < double(std::numeric_limits<std::int32_t>::max());
    if (!runWithOpenErrorRetry([&] {
            const std::int32_t pieceBytes = split ? vb::CLng(splitBytes) : 0;
            pieces = 0;
            if (pieceBytes > 0) {
                QString target = source;
                std::int16_t mode = 2;
                std::int32_t size = pieceBytes;
                const std::int16_t result = SplitFileToParts(archive, target, mode, size, &pieces);
                if (result == 0)
                    return;
                if (result != -4) {
                    pieces = 0;
                    return;
                }
            }
            RawFile::copy(archive, source + set_files::pieceName(archiveName, 0));
            pieces = 1;
        }))
        return ArchiveStatus::Failed;
    if (pieces == 0) {
        backupFailed();
        return ArchiveStatus::Failed;
    }

    QString place = destination;
    if (place.endsWith(QLatin1Char('/')) && place.size() > 1)
        place.chop(1);
    const QString target = place.endsWith(QLatin1Char('/')) ? place : place + QLatin1Char('/');

    for (int disk = 1; disk <= pieces; ++disk) {
        run.reportDisk(disk, pieces);
        if (run.stopped())
            return ArchiveStatus::Cancelled;
        if (disk >= 2 && !disks.askForDisk(place, disk)) {
            ui::msgBox(QStringLiteral("バックアップファイルは正しく作成されませんでした。"));
            return ArchiveStatus::Cancelled;
        }
        const QString pieceName = set_files::pieceName(archiveName, disk - 1);
        qint64 length = 0;
        if (!runWithOpenErrorRetry([&] { length = RawFile::lengthOf(source + pieceName); }))
            return ArchiveStatus::Failed;
        for (;;) {
            const double free = disks.freeBytes(target);
            if (free == 0 || free >= double(length))
                break;
            if (!disks.askForRoom(place))
                return ArchiveStatus::Cancelled;
        }
        if (disk == 1 && !runWithOpenErrorRetry([&] {
                const QString listName = archiveName + QStringLiteral(".LST");
                set_files::removeNoCase(target, listName);
                writeListFile(target + listName, pieces);
            }))
            return ArchiveStatus::Failed;
        if (!runWithOpenErrorRetry([&] {
                set_files::removeNoCase(target, pieceName);
                RawFile::copy(source + pieceName, target + pieceName, true);
            }))
            return ArchiveStatus::Failed;
        // Read back while the disk is still in: the piece must be the one that was checked.
        QString why;
        if (!sameFileBytes(source + pieceName, target + pieceName, &why)) {
            backupFailed(why);
            return ArchiveStatus::Failed;
        }
    }
    return ArchiveStatus::Done;
}
