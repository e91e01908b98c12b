/*
 * Keeps the settings of one backup or restore, words its messages and starts it. In both modes
 * `first` is where data comes from and `second` where it goes, so load() puts the caller's data
 * folder into `first` for a backup and into `second` for a restore. run() neither checks the
 * folders nor asks for confirmation, so refusal() and confirm() belong before it. A restore goes
 * straight to RestoreLzh; a backup passes through runBackup(), which turns the fields into a piece
 * size and a file list for BackupLzh.
 */
#include "transfer/archive/BackupRestoreModel.h"

#include "transfer/archive/ArchiveProgress.h"
#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/RestoreLzh.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/IniFiles.h"
#include "platform/notice/MessageBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <limits>

namespace {

const QString kSection = QStringLiteral("Path");
const QString kCrLf = QStringLiteral("\r\n");

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A stored check box: the number at the start of the text; the default when none is stored.
bool storedFlag(const QString& file, const QString& key, bool byDefault)
{
    const QString text = ReadIni(kSection, key, file, QString());
    if (text.isEmpty())
        return byDefault;
    try {
        // Any number other than zero is on, so a stored "0" switches off even a box that is on by
        // default. A number that CInt cannot hold falls back to the default.
        return vb::CInt(vb::Val(text)) != 0;
    } catch (const vb::VbError&) {
        return byDefault;
    }
}

QString storedText(const QString& file, const QString& key, const QString& byDefault)
{
    const QString text = ReadIni(kSection, key, file, QString());
    return text.isEmpty() ? byDefault : text;
}

// Characters of a name that the writer's patterns would take as wildcards or
// quotes; a pattern holds "?" in their place, so no file is passed over.
QString patternSafe(QString extension)
{
    for (QChar& c : extension)
        if (QStringLiteral("*?[]\"\\").contains(c))
            c = QLatin1Char('?');
    return extension;
}

// Resolves links and ".." so that two spellings of one folder compare equal. The canonical path is
// empty for a path that does not exist; the cleaned text then stands in.
QString samePlace(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The folder, or one below it.
bool insideOrSame(const QString& path, const QString& folder)
{
    const QString p = samePlace(path);
    const QString f = samePlace(folder);
    // The prefix must end in a slash, or "/data2" would count as lying inside "/data". The root
    // already ends in one and must not get a second.
    return p == f || p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

}  // namespace

BackupRestoreModel::BackupRestoreModel(int mode, const QString& archiveName) : mode_(mode), archiveName_(archiveName) {}

QString BackupRestoreModel::caption() const
{
    return (isBackup() ? QStringLiteral("バックアップ　[") : QStringLiteral("復元　[")) + archiveName_ +
           QStringLiteral("]");
}

QString BackupRestoreModel::firstLabel() const
{
    return isBackup() ? QStringLiteral("バックアップするフォルダ：") : QStringLiteral("復元ﾃﾞｰﾀの入っているフォルダ：");
}

QString BackupRestoreModel::secondLabel() const
{
    return isBackup() ? QStringLiteral("バックアップ保存先：") : QStringLiteral("復元先フォルダ：");
}

QString BackupRestoreModel::settingsFile()
{
    return AppFolder() + QStringLiteral("QsSystem.ini");
}

// Fills only the fields of the current mode. The data folder comes from the caller each time:
// save() also writes BackupMoto and RestoreSaki, but they are not read back here. With no stored
// place for the archive set, the removable drive is proposed.
void BackupRestoreModel::load(const QString& file, const QString& dataFolder)
{
    if (isBackup()) {
        first = dataFolder;
        second = storedText(file, QStringLiteral("BackupSaki"), QString());
        if (second.isEmpty())
            second = FindRemovableDrive();
        divide = storedFlag(file, QStringLiteral("Divide"), true);
        divideSize = shownDivideSize(ReadIni(kSection, QStringLiteral("DivideSize"), file, QString()));
        subFolders = storedFlag(file, QStringLiteral("SubDir"), false);
        clearDestination = storedFlag(file, QStringLiteral("ClearDir"), false);
        leaveOutImages = storedFlag(file, QStringLiteral("ChkOpt(2)"), false);
    } else {
        first = storedText(file, QStringLiteral("RestoreMoto"), QString());
        if (first.isEmpty())
            first = FindRemovableDrive();
        second = dataFolder;
    }
}

void BackupRestoreModel::save(const QString& file) const
{
    if (isBackup()) {
        WriteIni(kSection, QStringLiteral("BackupMoto"), file, first);
        WriteIni(kSection, QStringLiteral("BackupSaki"), file, second);
        WriteIni(kSection, QStringLiteral("Divide"), file, flagText(divide));
        WriteIni(kSection, QStringLiteral("DivideSize"), file, divideSize);
        WriteIni(kSection, QStringLiteral("SubDir"), file, flagText(subFolders));
        WriteIni(kSection, QStringLiteral("ClearDir"), file, flagText(clearDestination));
        WriteIni(kSection, QStringLiteral("ChkOpt(2)"), file, flagText(leaveOutImages));
    } else {
        WriteIni(kSection, QStringLiteral("RestoreMoto"), file, first);
        WriteIni(kSection, QStringLiteral("RestoreSaki"), file, second);
    }
}

// Builds the text for either folder box: `firstBox` and the mode choose the label, `empty` chooses
// between "not entered" and "wrong".
QString BackupRestoreModel::checkMessage(bool firstBox, const QString& text, bool empty) const
{
    const QString label = firstBox ? (isBackup() ? QStringLiteral("バックアップ元") : QStringLiteral("復元元"))
                                   : (isBackup() ? QStringLiteral("バックアップ先") : QStringLiteral("復元先"));
    return label + kCrLf + text + kCrLf +
           (empty ? QStringLiteral("が未入力です。設定してください。") : QStringLiteral("に誤りがあります。設定してください。")) +
           kCrLf + QStringLiteral("『参照』ボタンを使うと設定が簡単です。");
}

// Returns the first objection, or an empty text when the run may start. Existence is checked
// before the nesting test, so that test compares canonical paths of folders that are there.
QString BackupRestoreModel::refusal() const
{
    if (first.isEmpty())
        return checkMessage(true, first, true);
    if (!usableFolder(first))
        return checkMessage(true, first, false);
    if (second.isEmpty())
        return checkMessage(false, second, true);
    if (!usableFolder(second))
        return checkMessage(false, second, false);
    // Backed up into itself, the delete option would erase the data first
    // and the pieces would be copied onto themselves; below it, the set
    // would be backed up with the folder and the restore's folder swap would take it.
    if (isBackup() && insideOrSame(second, first))
        return QStringLiteral("バックアップ先") + kCrLf + second + kCrLf +
               QStringLiteral("はバックアップするフォルダの中にあります。別のフォルダを設定してください。") + kCrLf +
               QStringLiteral("『参照』ボタンを使うと設定が簡単です。");
    return QString();
}

QString BackupRestoreModel::confirmation() const
{
    if (!isBackup())
        return QStringLiteral("復元を実行します。") + kCrLf + QStringLiteral("よろしいですか？");
    QString text = QStringLiteral("バックアップを実行します。") + kCrLf;
    if (subFolders || clearDestination) {
        text += kCrLf;
        if (subFolders)
            text += QStringLiteral("※サブフォルダもバックアップ対象となります。") + kCrLf;
        if (clearDestination)
            text += QStringLiteral("※バックアップ保存先を全て削除してバックアップします。") + kCrLf;
        text += kCrLf;
    }
    return text + QStringLiteral("よろしいですか？");
}

bool BackupRestoreModel::confirm() const
{
    return ui::msgBox(confirmation(), ui::MsgIcon::Question, ui::MsgButtons::YesNo, QString(), 1) ==
           ui::MsgResult::Yes;
}

QString BackupRestoreModel::completion() const
{
    return isBackup() ? QStringLiteral("バックアップが完了しました。") : QStringLiteral("復元が完了しました。");
}

QString BackupRestoreModel::clearQuestion(const QString& destination)
{
    return destination + kCrLf + QStringLiteral("の中身を削除します。よろしいですか？") + kCrLf +
           QStringLiteral("『はい』を押すと削除を実行してバックアップを行います。") + kCrLf +
           QStringLiteral("『いいえ』を押すと削除を実行せずにバックアップを行います。") + kCrLf +
           QStringLiteral("『キャンセル』を押すと処理を中断します。");
}

ArchiveStatus BackupRestoreModel::run(const ArchiveProgress* progress, ArchiveMedia* media) const
{
    if (isBackup())
        return runBackup(progress, media);
    return RestoreLzh(first, second, archiveName_, media, progress);
}

// The deletion is asked about and done before anything is packed, so Cancel here leaves both
// folders untouched. No goes on with the backup and keeps the destination's files.
ArchiveStatus BackupRestoreModel::runBackup(const ArchiveProgress* progress, ArchiveMedia* media) const
{
    const double split = splitMegabytes(divide, divideSize);
    if (clearDestination) {
        const ui::MsgResult answer = ui::msgBox(clearQuestion(second), ui::MsgIcon::Question,
                                                ui::MsgButtons::YesNoCancel, QString(), 2);
        if (answer == ui::MsgResult::Cancel) {
            ui::msgBox(QStringLiteral("処理を中断しました。"), ui::MsgIcon::Information);
            return ArchiveStatus::Cancelled;
        }
        if (answer == ui::MsgResult::Yes)
            RemoveFile(AddBackSlash(second) + QStringLiteral("*.*"));
    }
    // Needs to be a variable because BackupLzh takes the list by reference and fills in an empty
    // one; backupFileList() returns at least one pattern, so that does not happen here.
    QString fileList = backupFileList(first, leaveOutImages);
    return BackupLzh(first, second, archiveName_, split, fileList, subFolders ? -1 : 0, media, progress);
}

QString BackupRestoreModel::backupFileList(const QString& folder, bool leaveOutImages)
{
    const QString base = AddBackSlash(folder);
    const QString all = QStringLiteral(" \"") + base + QStringLiteral("*.*\"");
    if (!leaveOutImages)
        return all;
    // In the order the file system lists them; extensions compared as met, in their case.
    QStringList extensions;
    const QStringList names = QDir(base).entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Only the part after the last dot counts: "a.tar.gz" gives "gz". "mdb" and "MDB" each get a
    // pattern, which does no harm since the writer takes a file only once. Subfolder names add
    // patterns too, but the writer matches only files.
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
        if (!extensions.contains(extension) && !isImageExtension(extension))
            extensions.append(extension);
    }
    // An empty folder or one holding only images ends here. Returning an empty list would give the
    // same result, as BackupLzh replaces it with every file.
    if (extensions.isEmpty())
        return all;
    QString list;
    for (const QString& extension : extensions)
        list += QStringLiteral(" \"") + base + QStringLiteral("*.") + patternSafe(extension) + QLatin1Char('"');
    return list;
}

bool BackupRestoreModel::isImageExtension(const QString& extension)
{
    static const QStringList images = {QStringLiteral("BMP"), QStringLiteral("TIF"), QStringLiteral("JPG"),
                                       QStringLiteral("JPEG"), QStringLiteral("PNG")};
    // Upper-cased first, so "jpg" and "Jpg" are images as well.
    return images.contains(extension.toUpper());
}

// The piece size in megabytes of 1,000,000 bytes, where 0 asks BackupLzh for a single piece. Text
// without a usable positive number gives 0 as well.
double BackupRestoreModel::splitMegabytes(bool divide, const QString& sizeText)
{
    if (!divide)
        return 0;
    double megabytes = 0;
    try {
        megabytes = vb::Val(sizeText);
    } catch (const vb::VbError&) {
        return 0;
    }
    // The writer counts a piece's bytes in 32 bits.
    const double most = double(std::numeric_limits<std::int32_t>::max()) / 1000000.0;
    // The limit is 2147483647 / 1000000 = 2147.483647, so "1.4" stays 1.4 (1,400,000 bytes a
    // piece) while "2148" becomes 0 and the archive is not cut.
    return megabytes > 0 && megabytes <= most ? megabytes : 0;
}

// Brings the stored size to one decimal for the box: "2" becomes "2.0" and "1.44" becomes "1.4".
// The result lands in divideSize, which is also what runBackup() splits by and save() writes.
QString BackupRestoreModel::shownDivideSize(const QString& stored)
{
    if (stored.isEmpty())
        return QStringLiteral("1.0");
    try {
        return vb::Format(vb::Val(stored), QStringLiteral("#0.0"));
    } catch (const vb::VbError&) {
        return QStringLiteral("1.0");
    }
}

// The path must survive a round trip through code page 932; a character outside it comes back
// changed and the folder is refused. A double quote would end the quoted pattern early when the
// writer takes the file list apart.
bool BackupRestoreModel::usableFolder(const QString& path)
{
    return FolderExists(path) && cp932::decode(cp932::encode(path)) == path && !path.contains(QLatin1Char('"'));
}
