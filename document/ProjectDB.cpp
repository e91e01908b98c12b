/*
 * Finds, creates and opens the database files, and puts the template copies in place.
 * OpenProjectDB makes the folder first, then the file, then opens it and runs the conversion, and
 * each stage needs the one before it. HoldProjectDB works out the same paths but stops at the
 * plain open. Failures end as a false result or a message box.
 */
#include "document/ProjectDB.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DbCreation.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QFile>

namespace {

const QString kHyokaFile = QStringLiteral("QsHyoka.mdb");
const QString kMstH01File = QStringLiteral("QsMSTH01.mdb");
const QString kMstFile = QStringLiteral("QsMST.mdb");

void folderNotMade(const QString& folder)
{
    ui::msgBox(folder + QStringLiteral(" 作成に失敗しました。"), ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
}

void convertFailed()
{
    ui::msgBox(QStringLiteral("コンバートに失敗しました。"), ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
}

// A copied template may carry the read-only flag; the copy must be writable.
void makeWritable(const QString& path)
{
    // Adds the owner's write permission to those the file already has, so the others stay as
    // copied.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// OpenDB, whose repair path raises when the repaired file does not open either.
bool openShared(dao::Database& db, const QString& path)
{
    try {
        return OpenDB(db, path, false);
    } catch (const vb::VbError& e) {
        // An error raised by OpenDB is shown here and becomes a false result, like an open that
        // simply failed.
        ShowErrMsg(e);
        return false;
    }
}

}  // namespace

bool HoldProjectDB(dao::Database& db, const QString& folder, const QString& kind)
{
    QString path;
    if (kind == QLatin1String("H") || kind == QLatin1String("K"))
        path = AddBackSlash(folder) + (kind == QLatin1String("H") ? kHyokaFile : kMstH01File);
    else if (kind == QLatin1String("M"))
        path = AddBackSlash(MstFolder()) + kMstFile;
    // An unknown kind leaves the path empty and is refused here, before anything is opened.
    if (folder.isEmpty() || path.isEmpty() || !FileExists(path))
        return false;
    try {
        db = dao::Database::open(path);
        return true;
    } catch (const vb::VbError&) {
        // The windows that open it next report what is wrong with it.
        return false;
    }
}

bool OpenProjectDB(dao::Database& db, const QString& folder, const QString& kind, bool create,
                   bool totenDefault)
{
    if (folder.isEmpty())
        return false;
    if (!FolderExists(folder)) {
        if (!create)
            return false;
        if (!MakeFolders(folder)) {
            folderNotMade(folder);
            return false;
        }
    }
    const QString dir = AddBackSlash(folder);

    if (kind == QLatin1String("H") || kind == QLatin1String("K")) {
        const bool report = kind == QLatin1String("H");
        const QString path = dir + (report ? kHyokaFile : kMstH01File);
        if (!FileExists(path)) {
            if (!create)
                return false;
            // A database made here goes through the same open and conversion as one that already
            // existed.
            if (report)
                CreateHyokaDB(dir);
            else
                CreateMstH01DB(dir);
        }
        const bool opened = openShared(db, path);
        // The conversion stands left of &&, so it is called whatever openShared returned; the
        // result needs both. Unlike the other two kinds, a failed conversion of the report
        // database shows no message here.
        if (report)
            return ConvertHyokaDB(db, totenDefault) && opened;
        if (!ConvertMstH01DB(db)) {
            convertFailed();
            return false;
        }
        return opened;
    }
    if (kind == QLatin1String("M")) {
        const QString path = AddBackSlash(MstFolder()) + kMstFile;
        if (!FileExists(path)) {
            if (!create)
                return false;
            CopyMstDB(MstFolder());
        }
        const bool opened = openShared(db, path);
        if (!ConvertMstDB(db)) {
            convertFailed();
            return false;
        }
        return opened;
    }
    return false;
}

void CopyMstDB(const QString& folder)
{
    const QString target = AddBackSlash(folder) + kMstFile;
    // OpenProjectDB passes MstFolder() itself, so both tests then look at the same file. For
    // another folder, a database in MstFolder() is enough to skip the copy.
    if (FileExists(target) || FileExists(AddBackSlash(MstFolder()) + kMstFile))
        return;
    // FOF_MULTIDESTFILES makes the shell take the target as a file name. CreateOptionFolders
    // leaves it out because its target is a folder.
    if (ShellCopy(KihonFolder() + kMstFile, target, FOF_NOCONFIRMATION | FOF_MULTIDESTFILES) == ShellOk)
        makeWritable(target);
}

void CreateOptionFolders()
{
    for (int nn = 0; nn <= 20; ++nn) {
        // Two digits, padded with zeros: 7 gives "07", 20 gives "20".
        const QString number = QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
        const QString source = KihonFolder() + QStringLiteral("Option/") + number + QLatin1Char('/');
        const QString target = OptionFolder() + number;
        if (!FolderExists(target) && !MakeFolders(target)) {
            folderNotMade(target);
            return;
        }
        const QString copy = AddBackSlash(target) + kHyokaFile;
        if (FileExists(copy))
            continue;
        // Our own message names the template; the copy's box would only repeat it.
        if (ShellCopy(source + kHyokaFile, target, FOF_NOCONFIRMATION | FOF_FILESONLY | FOF_NOERRORUI) != ShellOk) {
            ui::msgBox(QStringLiteral("[") + source + kHyokaFile + QStringLiteral("]が存在しないかコピーできません。"),
                       ui::MsgIcon::Critical, ui::MsgButtons::Ok);
            continue;
        }
        makeWritable(copy);
    }
}
