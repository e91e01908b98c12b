/*
 * Brings the data of an older installation into the current folders: reports, the master, the
 * standard-lot master or the report settings, by kind. Run checks the folders, creates the
 * destination, offers one chance to stop and then calls migrate. Reports are copied as a whole and
 * then renamed and converted in place; the other kinds are single database files, converted in the
 * work folder first when they are Jet files. Notes collect in details_ during the work and go to
 * the log with the final outcome.
 */
#include "transfer/wizards/MigrateOldFolder.h"

#include "common/AppFolder.h"
#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "platform/jet/JetFile.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "transfer/frame/StopConfirmed.h"
#include "transfer/legacy/ConvertJet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kErrFileExists = 58;
constexpr int kSettingsFolders = 12;  // option folders 00 to 11 take the old settings

struct OldName {
    const char* old;
    const char* current;
};
// The order matters: migrate picks the standard-lot master as entry 1 and the master as entry 2.
constexpr OldName kOldNames[] = {
    {"Hyoka.mdb", "QsHyoka.mdb"},
    {"MSTH01.mdb", "QsMSTH01.mdb"},
    {"MST.mdb", "QsMST.mdb"},
};

// Folders are compared as the user typed them, without regard to case, and
// also as the file system resolves them.
bool sameFolder(const QString& a, const QString& b)
{
    if (AddBackSlash(a).toLower() == AddBackSlash(b).toLower())
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    // The empty test keeps two folders that do not exist, and so both resolve to nothing, from
    // being equal.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The folder as the file system resolves it, with a trailing "/"; as typed when it does not exist yet.
QString resolvedFolder(const QString& folder)
{
    // canonicalFilePath is empty for a missing folder, and a destination often does not exist yet.
    // The cleaned absolute path then stands in, so it can still be compared.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return AddBackSlash(canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical);
}

// Whether `inner` lies below `outer` (not the folder itself), as typed or as resolved.
bool liesInside(const QString& inner, const QString& outer)
{
    // The added separator makes the prefix test work on whole folder names: C:/data/out lies
    // inside C:/data, but C:/data2 does not. Cleaning first removes "." and ".." parts that would
    // spoil the comparison.
    const QString typedInner = AddBackSlash(QDir::cleanPath(inner)).toLower();
    const QString typedOuter = AddBackSlash(QDir::cleanPath(outer)).toLower();
    if (typedInner != typedOuter && typedInner.startsWith(typedOuter))
        return true;
    // The second look catches what the typed text hides, such as a relative path or a link leading
    // into the other folder.
    const QString a = resolvedFolder(inner);
    const QString b = resolvedFolder(outer);
    return a != b && a.startsWith(b);
}

// The file of the name in the folder, found without regard to letter case; "" when none.
QString findNoCase(const QString& folder, const QString& name)
{
    // Needed where the file system tells upper from lower case and an old file may be spelled
    // hyoka.MDB. The name returned is the one on disk, not the one asked for. If several spellings
    // exist, the first in the listing wins.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : files)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return AddBackSlash(folder) + f;
    return {};
}

// The folder and, with `deep`, every folder below it.
QStringList foldersOf(const QString& folder, bool deep)
{
    QStringList out{AddBackSlash(folder)};
    if (!deep)
        return out;
    // Links are left out, so a link back to a parent cannot make the recursion endless. Each
    // folder comes before the folders below it.
    const QFileInfoList dirs = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& d : dirs)
        out += foldersOf(d.filePath(), true);
    return out;
}

// Gives the older database names of the folder the current ones; the names
// that could not be renamed (each told in the shared error box; the others
// are still renamed).
QStringList renameOldFiles(const QString& folder)
{
    QStringList failed;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : files) {
        for (const OldName& n : kOldNames) {
            if (f.compare(QString::fromLatin1(n.old), Qt::CaseInsensitive) != 0)
                continue;
            // Folder and name are joined without a separator, so the folder must come with its
            // trailing slash, as foldersOf returns it.
            const QString target = folder + QString::fromLatin1(n.current);
            if (!RenameFile(folder + f, target)) {
                ShowErrMsg(vb::VbError(kErrFileExists, QStringLiteral("ファイル名 ") + folder + f +
                                                           QStringLiteral(" を ") + target +
                                                           QStringLiteral(" に変更できません。")));
                failed << f;
            }
        }
    }
    return failed;
}

// What a conversion said of its failure, on one line.
QString conversionReason(const LegacyConvertResult& result)
{
    QStringList lines = result.log;
    // Blank log lines are dropped so that the joined text has no empty pieces; if nothing remains,
    // a fixed text says that the reason is unknown.
    lines.removeAll(QString());
    return lines.isEmpty() ? QStringLiteral("理由は不明です") : lines.join(QStringLiteral(" / "));
}

// A Jet file is converted into the work folder; the file to copy, or "" when
// the conversion failed (`why` then says why).
QString readableCopyOf(const QString& file, const QString& currentName, QString* why)
{
    // A file that is not Jet is returned under its own path. Callers tell a temporary copy from
    // the user's file by this path, and delete only the former.
    if (!jet::isJetFile(file))
        return file;
    if (!MakeFolders(WorkFolder())) {
        *why = WorkFolder() + QStringLiteral(" が作成できません");
        return {};
    }
    const QString work = WorkFolder() + currentName;
    // Clears a file left under this name by an earlier conversion, so what is found there
    // afterwards comes from this one.
    QFile::remove(work);
    try {
        const LegacyConvertResult converted = ConvertJetToSqlite(file, work);
        if (converted.ok)
            return work;
        *why = conversionReason(converted);
    } catch (const vb::VbError& e) {
        *why = e.description();
    }
    // Reached only after a failure, since success has already returned; it removes a half-written
    // result.
    QFile::remove(work);
    return {};
}

// The databases of the folder that are Jet files, by name.
QStringList jetDatabasesIn(const QString& folder)
{
    QStringList out;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Name and content must both match: a known database that is already in the current format is
    // not listed.
    for (const QString& f : files)
        if (LegacyDatabaseNames().contains(f, Qt::CaseInsensitive) && jet::isJetFile(AddBackSlash(folder) + f))
            out << f;
    return out;
}

}  // namespace

QString MigrateOldFolder::Failed()
{
    return QStringLiteral("　移行に失敗しました。");
}

QString MigrateOldFolder::Completed()
{
    return QStringLiteral("　完了しました！");
}

QString MigrateOldFolder::NothingCopied()
{
    return QStringLiteral("　移行しませんでした。");
}

QString MigrateOldFolder::PartlyFailed()
{
    return QStringLiteral("　一部を移行できませんでした。");
}

QString MigrateOldFolder::OldBase()
{
    // No setting, no older installation: the program's own folder is never proposed.
    const QString value =
        GetAppSetting(QStringLiteral("Brinmor"), QStringLiteral("Quelbo"), QStringLiteral("AppPath"), QString());
    // A setting that points to a folder which has since gone counts the same as no setting.
    if (value.trimmed().isEmpty() || !FolderExists(value))
        return {};
    return QDir::cleanPath(value);
}

QString MigrateOldFolder::KindWord(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("マスタ");
    case 2: return QStringLiteral("標準画地マスタ");
    case 3: return QStringLiteral("評価書設定");
    default: return QStringLiteral("評価書");
    }
}

QString MigrateOldFolder::Hint(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("マスタの場合は規定値：C:\\Brinmor\\Quelbo\\Mst");
    case 2: return QStringLiteral("標準画地マスタの場合は規定値：C:\\Brinmor\\Quelbo\\MstH01");
    case 3: return QStringLiteral("評価書設定の場合は規定値：C:\\Brinmor\\Quelbo");
    default: return QStringLiteral("評価書の場合は規定値：C:\\Brinmor\\Quelbo\\Dat");
    }
}

QString MigrateOldFolder::ProposedSource(int kind, const QString& base)
{
    // Without this, an empty base would turn into a proposal made of the bare subfolder name.
    if (base.isEmpty())
        return {};
    switch (kind) {
    case 1: return AddBackSlash(base) + QStringLiteral("MST");
    case 2: return AddBackSlash(base) + QStringLiteral("MSTH01");
    case 3: return base;
    default: return AddBackSlash(base) + QStringLiteral("Dat");
    }
}

// Kinds 1 to 3 have fixed folders and ignore the other arguments. For reports with makeFolder, the
// last part of the source path is added to the chosen folder: D:/Cases with a source of C:/Old/Dat
// gives D:/Cases/Dat. If the source has no such part, the chosen folder itself is used.
QString MigrateOldFolder::Destination(int kind, const QString& opening, const QString& sourceText, bool makeFolder)
{
    switch (kind) {
    case 1: return MstFolder();
    case 2: return MstH01Folder();
    case 3: return OptionFolder();
    default: break;
    }
    const QString open = AddBackSlash(opening);
    if (makeFolder && !sourceText.isEmpty()) {
        const QString tail = GetPathTail(sourceText);
        if (!tail.isEmpty())
            return open + tail;
    }
    return open;
}

int MigrateOldFolder::Flags(bool subFolders)
{
    // FOF_FILESONLY limits a *.* copy to the files directly in the folder. Both forms suppress the
    // shell's own confirmations, so the questions to the user have to be asked before the copy.
    return subFolders ? FOF_MULTIDESTFILES | FOF_NOCONFIRMATION : FOF_NOCONFIRMATION | FOF_FILESONLY;
}

// Returns the message to show, or an empty text when the input is acceptable. sourceFault may be
// null; it is set only when the source folder itself is missing or blank, so a caller can tell
// that case from a conflict between the two folders.
QString MigrateOldFolder::CheckInput(int kind, const QString& sourceText, const QString& destination,
                                     bool* sourceFault)
{
    if (sourceFault)
        *sourceFault = false;
    const QString source = AddBackSlash(sourceText);
    if (sourceText.trimmed().isEmpty() || !FolderExists(source)) {
        if (sourceFault)
            *sourceFault = true;
        return QStringLiteral("フォルダが指定されていないか、正しくありません。");
    }
    if (sameFolder(destination, source))
        return QStringLiteral("移行元と移行先のフォルダが同じです。");
    // A copy into itself would go on copying what it has just copied.
    if (liesInside(destination, source))
        return QStringLiteral("移行先のフォルダが移行元のフォルダの中にあります。\r\n"
                              "移行元の外のフォルダを選択してください。");
    if (liesInside(source, destination))
        return QStringLiteral("移行元のフォルダが移行先のフォルダの中にあります。\r\n"
                              "移行先の外のフォルダを選択してください。");
    // After copying reports, migrate renames and converts the databases it finds in the
    // destination folders. Files already lying there would be treated as migrated ones, so the
    // folder must be empty. The other kinds write into standing folders and skip this test.
    if (kind == 0 && FolderExists(destination)) {
        std::int32_t held = CountFiles(destination);
        try {
            held += CountSubFolders(destination);
        } catch (const vb::VbError&) {
            held += 1;  // a folder it cannot read is not taken for empty
        }
        if (held > 0)
            return QStringLiteral("移行先には既にファイルまたはフォルダが存在します。\r\n"
                                  "先に削除するか、別のフォルダを選択してください。");
    }
    return {};
}

// Refused means the input check failed and nothing was touched; Stopped means the user stopped
// before the copy. Done says only that the attempt is over, and its success or failure is told by
// messages and the log.
MigrateOldFolder::Outcome MigrateOldFolder::Run(int kind, const QString& sourceText, const QString& destination,
                                                bool subFolders)
{
    const QString refusal = CheckInput(kind, sourceText, destination);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal, ui::MsgIcon::Exclamation);
        return Outcome::Refused;
    }
    const QString source = AddBackSlash(sourceText);
    // Counts as failed until migrate returns, so an error raised on the way is logged as a
    // failure.
    int result = -1;
    details_.clear();
    try {
        if (startProgress)
            startProgress(CountSubFolders(source) + CountFiles(source));
        if (!MakeFolders(destination)) {
            ui::msgBox(QStringLiteral("移行先フォルダが作成できません！"), ui::MsgIcon::Critical);
            return Outcome::Done;
        }
        // The one place where Run takes a stop. The destination folder may have been created by
        // now, but nothing has been copied into it.
        if (StopConfirmed(yield, stop_))
            return Outcome::Stopped;
        if (stepProgress)
            stepProgress();
        if (status)
            status(source + QStringLiteral("を移行しています..."));
        result = migrate(kind, source, destination, subFolders);
    } catch (const vb::VbError& e) {
        // A folder that cannot be read: told, logged as a failure, and the window goes back to idle.
        ShowErrMsg(e);
        result = -1;
    }
    // Turns migrate's code into words: 0 completed, 1 nothing copied, 2 partly failed, anything
    // else failed. The outcome line is added last, so it follows the notes on the single folders
    // or files.
    if (log) {
        const QString outcome = result == 0   ? Completed()
                                : result == 1 ? NothingCopied()
                                : result == 2 ? PartlyFailed()
                                              : Failed();
        details_ << outcome;
        log(source, details_.join(QLatin1Char('\n')));
    }
    return Outcome::Done;
}

void MigrateOldFolder::note(const QString& what, const QString& outcome)
{
    details_ << QStringLiteral("　") + what + QStringLiteral("：") + outcome;
}

bool MigrateOldFolder::migrateCopiedFolder(const QString& folder, const QString& shownAs)
{
    // Renaming comes first so that the list below holds the names the files keep. That list is
    // taken before the conversion, because converted files no longer test as Jet and could not be
    // named in the note.
    const QStringList notRenamed = renameOldFiles(folder);
    const QStringList jet = jetDatabasesIn(folder);
    QString why;
    if (!jet.isEmpty()) {
        try {
            const LegacyConvertResult converted = ConvertJetInFolder(folder);
            if (!converted.ok)
                why = conversionReason(converted);
        } catch (const vb::VbError& e) {
            why = e.description();
        }
    }
    // Each folder gets exactly one note. A conversion failure takes precedence over a failed
    // rename, which the user has already seen in the error box. Either one makes the folder count
    // as failed, though its files stay copied.
    if (!why.isEmpty()) {
        note(shownAs, QStringLiteral("複写しましたが、変換できませんでした。変換前のまま残しました（") + why +
                          QStringLiteral("）"));
        return false;
    }
    if (!notRenamed.isEmpty()) {
        note(shownAs, QStringLiteral("複写しましたが、名前を変更できませんでした（") +
                          notRenamed.join(QStringLiteral("、")) + QStringLiteral("）"));
        return false;
    }
    note(shownAs, jet.isEmpty() ? QStringLiteral("複写しました。")
                                : QStringLiteral("複写し、変換しました（") + jet.join(QStringLiteral("、")) +
                                      QStringLiteral("）。"));
    return true;
}

// Returns 0 when all went well, 1 when the user declined or there was nothing to copy, 2 when only
// some report folders failed, and -1 on failure. The source must already end in a slash, since
// names are appended to it directly.
int MigrateOldFolder::migrate(int kind, const QString& source, const QString& destination, bool subFolders)
{
    const int flags = Flags(subFolders);
    const QString dest = AddBackSlash(destination);
    if (kind == 0) {
        if (ShellCopy(source + QStringLiteral("*.*"), dest, flags) != ShellOk)
            return -1;
        // Each folder is told by where it came from, so the user can tell which cases came over.
        int failed = 0;
        // Walks the destination to the same depth as the copy: with subFolders off, only the top
        // folder is handled.
        const QStringList folders = foldersOf(dest, subFolders);
        for (const QString& f : folders) {
            // Maps a copied folder back to its origin. With source C:/Old/Dat/ and destination
            // D:/Cases/, the folder D:/Cases/A/B/ gives A/B and is shown as C:/Old/Dat/A/B/. The
            // destination itself gives "." and is shown as the plain source.
            const QString below = QDir(dest).relativeFilePath(f);
            if (!migrateCopiedFolder(f, below == QLatin1String(".") ? source : source + below + QLatin1Char('/')))
                ++failed;
        }
        if (failed == 0)
            return 0;
        // With three folders, one or two failures give 2 and three give -1; a single folder that
        // fails is therefore a full failure.
        return failed == folders.size() ? -1 : 2;
    }
    if (kind == 1 || kind == 2) {
        const OldName& n = kOldNames[kind == 1 ? 2 : 1];
        const QString current = QString::fromLatin1(n.current);
        // Asked before the conversion, so declining leaves both the old file and the existing one
        // as they are.
        if (FileExists(dest + current) &&
            ui::msgBox(dest + QStringLiteral("には既にファイルが存在します。上書きしてもよろしいですか？"),
                       ui::MsgIcon::Question, ui::MsgButtons::OkCancel, QString(), 1) != ui::MsgResult::Ok)
            return 1;
        const QString found = findNoCase(source, QString::fromLatin1(n.old));
        // A missing file is left for the copy to tell.
        QString why;
        const QString from =
            found.isEmpty() ? source + QString::fromLatin1(n.old) : readableCopyOf(found, current, &why);
        if (from.isEmpty()) {
            note(found, QStringLiteral("変換できませんでした。何も複写していません（") + why + QStringLiteral("）"));
            return -1;
        }
        // The target is a full file name, so the copy also gives the file its current name; the
        // old installation keeps its own.
        const int rc = ShellCopy(from, dest + current, flags);
        // Only the temporary conversion lies in the work folder. A file that needed no conversion
        // is still the user's original and must not be deleted.
        if (from.startsWith(WorkFolder()))
            QFile::remove(from);
        return rc == ShellOk ? 0 : -1;
    }
    const QString found = findNoCase(source, QStringLiteral("Hyoka.mdb"));
    if (found.isEmpty()) {
        ui::msgBox(QStringLiteral("移行元には評価書設定ファイルが存在しません。"), ui::MsgIcon::Exclamation);
        return 1;
    }
    const QString current = QStringLiteral("QsHyoka.mdb");
    QString why;
    // Converted once, before the loop, and the one result is then copied into each option folder.
    const QString from = readableCopyOf(found, current, &why);
    if (from.isEmpty()) {
        note(found, QStringLiteral("変換できませんでした。何も複写していません（") + why + QStringLiteral("）"));
        return -1;
    }
    int result = 0;
    for (int i = 0; i < kSettingsFolders; ++i) {
        // Two digits padded with zero: 7 gives 07, and the last value, 11, gives 11.
        const QString folder = dest + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!FolderExists(folder) && !MakeFolders(folder)) {
            ui::msgBox(folder + QStringLiteral(" 作成に失敗しました。"), ui::MsgIcon::Exclamation);
            break;
        }
        // A copy that failed is not hidden by a later one that worked.
        if (ShellCopy(from, AddBackSlash(folder) + current, flags) != ShellOk)
            result = -1;
    }
    // A differing path means a converted copy was made; equal paths mean the source file itself
    // was used, and that has to stay.
    if (from != found)
        QFile::remove(from);
    return result;
}
