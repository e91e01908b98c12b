/*
 * Walks a folder, optionally with its sub-folders, and converts the database file of one kind in
 * each. Run turns the kind into a letter and hands over to the recursive convert, which asks about
 * stopping, reports progress, calls ConvertOne and then goes through what SubFolders lists.
 * ConvertOne answers with text for the log, so a folder that fails does not end the walk; a
 * confirmed stop does, by returning false up through the levels. CountFolders makes the same
 * descent without converting, which gives the number of steps to expect.
 */
#include "transfer/wizards/ConvertDbFolder.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/jet/JetFile.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "transfer/frame/StopConfirmed.h"
#include "transfer/legacy/ConvertJet.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kErrPathAccess = 75;

const QString kConverted = QStringLiteral("　コンバート完了");
const QString kConvertFailed = QStringLiteral("　コンバートに失敗しました。");
const QString kNoFile = QStringLiteral("　ファイルが存在しません。");

// The master file opened by its own path: the opener's "M" would always open
// the configured master instead.
bool openMasterAt(const QString& path)
{
    dao::Database db;
    bool opened = false;
    try {
        opened = OpenDB(db, path, false);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    // ConvertMstDB runs only on a database that opened. The box below is limited to that case too,
    // because an error thrown by OpenDB has already been shown.
    const bool current = opened && ConvertMstDB(db);
    if (opened && !current)
        ui::msgBox(QStringLiteral("コンバートに失敗しました。"), ui::MsgIcon::Exclamation);
    CloseDB(db);
    return current;
}

}  // namespace

QString ConvertDbFolder::Letter(int kind)
{
    // Any kind other than 1 and 2 ends up as "H", so no value is rejected here.
    return kind == 1 ? QStringLiteral("M") : kind == 2 ? QStringLiteral("K") : QStringLiteral("H");
}

QString ConvertDbFolder::FileName(const QString& letter)
{
    if (letter == QLatin1String("M"))
        return QStringLiteral("QsMST.mdb");
    if (letter == QLatin1String("K"))
        return QStringLiteral("QsMSTH01.mdb");
    return QStringLiteral("QsHyoka.mdb");
}

QStringList ConvertDbFolder::SubFolders(const QString& folder)
{
    const QDir dir(folder);
    // QDir lists a missing or unreadable folder as empty, which would look like a folder without
    // sub-folders. The throw keeps the two cases apart for the callers.
    if (!dir.exists() || !dir.isReadable())
        throw vb::VbError(kErrPathAccess, QStringLiteral("パス名が無効です。") + folder);
    QStringList out;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& fi : entries)
        out << AddBackSlash(fi.filePath());
    return out;
}

int ConvertDbFolder::CountFolders(const QString& folder, bool subFolders)
{
    // The folder counts itself, and each child adds its own total. With two children, one of which
    // holds one more folder, the sum is 1 + 1 + 2 = 4.
    int n = 1;
    if (!subFolders)
        return n;
    QStringList children;
    try {
        children = SubFolders(AddBackSlash(folder));
    } catch (const vb::VbError&) {
        return n;  // told when the walk reaches it
    }
    for (const QString& c : children)
        n += CountFolders(c, true);
    return n;
}

QString ConvertDbFolder::ConvertOne(const QString& folder, const QString& letter)
{
    const QString dir = AddBackSlash(folder);
    const QString file = dir + FileName(letter);
    if (!FileExists(file))
        return kNoFile;
    // A Jet file is made a database of ours first; a failed conversion replaces nothing.
    // Only this kind's file counts: another kind's file that fails stays for its own run.
    if (jet::isJetFile(file)) {
        // The conversion is given the whole folder, not just this file. Success is therefore read
        // from the file itself: if it is still a Jet file afterwards, this kind has failed,
        // whatever happened to the others.
        const LegacyConvertResult converted = ConvertJetInFolder(dir);
        if (jet::isJetFile(file)) {
            // Which file stopped it and why: the log's last line.
            const QString why = converted.log.isEmpty() ? QString() : converted.log.last();
            return why.isEmpty() ? kConvertFailed : kConvertFailed + QStringLiteral("（") + why + QStringLiteral("）");
        }
    }
    if (letter == QLatin1String("M"))
        return openMasterAt(file) ? kConverted : kConvertFailed;
    dao::Database db;
    // The database is opened for the effect of opening it and closed at once; only whether it
    // opened is kept.
    const bool opened = OpenProjectDB(db, dir, letter, false, false);
    CloseDB(db);
    return opened ? kConverted : kConvertFailed;
}

ConvertDbFolder::Outcome ConvertDbFolder::Run(const QString& folder, int kind, bool subFolders)
{
    const bool finished = convert(AddBackSlash(folder), Letter(kind), subFolders);
    return finished ? Outcome::Done : Outcome::Stopped;
}

bool ConvertDbFolder::convert(const QString& folder, const QString& letter, bool subFolders)
{
    // Asked before anything is done in the folder, so a stop leaves this folder untouched and
    // unlogged.
    if (StopConfirmed(yield, stop_))
        return false;
    if (stepProgress)
        stepProgress();
    if (status)
        status(folder + QStringLiteral("をコンバートしています..."));
    const QString outcome = ConvertOne(folder, letter);
    if (log)
        log(folder, outcome);
    if (!subFolders)
        return true;
    QStringList children;
    try {
        children = SubFolders(folder);
    } catch (const vb::VbError& e) {
        // A folder that cannot be listed is told once; its neighbours still run.
        ShowErrMsg(e);
        return true;
    }
    // A false from any depth ends the loop at each level above it, so no further sibling is
    // visited after a stop.
    for (const QString& c : children)
        if (!convert(c, letter, true))
            return false;
    return true;
}
