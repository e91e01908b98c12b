/*
 * Path-string helpers, plain file operations, shell-style copy, move, rename and delete, and
 * queries about the volume that holds a path. Copy and move share one road: the source is expanded
 * to a list of items, each item gets its target path and is checked against it, then a recursive
 * copy or a rename does the work, and a failure code passes through a single reporting function
 * that may show a box. The drive queries climb to the nearest existing folder, gather the volume's
 * data there, and classify it by file-system type and block device. The one piece of shared state
 * is the replaceable mount lookup those queries consult.
 */
#include "common/FileOps.h"

#include "common/HomeTrash.h"

#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#endif

namespace {

const QChar kSep = QLatin1Char('/');

// Drops only the half-width blank; tabs and full-width blanks at the end stay.
QString rtrimBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Callers pass the last path part only, so a * or ? in a folder name is taken as it stands.
bool hasWildcard(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

// "dir/" and "dir" name the same item; the root stays "/".
QString withoutTrailingSlash(const QString& path)
{
    QString p = path;
    // The size test keeps "/" from becoming "", so "///" ends as "/".
    while (p.size() > 1 && p.endsWith(kSep))
        p.chop(1);
    return p;
}

// The folder part of a pattern, for listing: "" is the current folder, "/x" lives in "/".
QString listingFolder(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(kSep);
    if (slash < 0)
        return QStringLiteral(".");
    // For "/x*" the slash is at index 0 and left(0) would give "", which is not the root.
    if (slash == 0)
        return QStringLiteral("/");
    return pattern.left(slash);
}

// "*.*" means every name, as the callers write it.
QString namePattern(const QString& tail)
{
    // QDir would match "*.*" only against names that hold a dot, so a file such as "README" would
    // be missed.
    return tail == QLatin1String("*.*") ? QStringLiteral("*") : tail;
}

// exists() follows links and is false for a link whose target is gone; the second test lets such a
// link still be found, deleted, or counted as occupying a target name.
bool existsOrLink(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// A link to a folder counts as a file here. Deleting or copying recursively therefore does not
// descend through a link into a folder that lies elsewhere.
bool isRealDir(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isDir() && !fi.isSymLink();
}

// The items a shell operation works on: the source itself, or what its
// wildcard matches.
struct Sources {
    bool wildcard = false;
    bool folderMissing = false;  // the folder a wildcard searches does not exist
    QStringList items;
};

Sources expandSources(const QString& source, bool filesOnly)
{
    Sources s;
    const QString tail = GetPathTail(source);
    if (!hasWildcard(tail)) {
        const QString item = withoutTrailingSlash(source);
        if (!item.isEmpty() && existsOrLink(item))
            s.items.append(item);
        return s;
    }
    s.wildcard = true;
    s.folderMissing = !isRealDir(listingFolder(source));
    QDir dir(listingFolder(source));
    // Hidden is needed for names that start with a dot, System for broken links and special files.
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (!filesOnly)
        filters |= QDir::Dirs;
    const QFileInfoList entries = dir.entryInfoList({namePattern(tail)}, filters, QDir::Name);
    for (const QFileInfo& fi : entries)
        s.items.append(fi.filePath());
    return s;
}

// A link to a folder goes to QFile::remove, which takes away the link and leaves the folder behind
// it alone.
bool removeForGood(const QString& path)
{
    if (isRealDir(path))
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// The system call is used because it replaces an existing target file in one step, where
// QFile::rename refuses. It also leaves errno set, which moveItem reads to recognise a move
// between file systems.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Copies one file, replacing the target only once the copy is complete.
bool copyFileOver(const QString& from, const QString& to)
{
    // The temporary file lies beside the target, hence on the same file system, so the final
    // rename does not have to copy. A leftover of the same name is removed first because
    // QFile::copy does not overwrite.
    const QString tmp = to + QStringLiteral(".copy-tmp");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp))
        return false;
    if (!renameOver(tmp, to)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Tells whether inner is outer itself or lies below it, with links resolved on both sides. For
// outer "/a" and a not yet existing "/a/b/new", the climb stops at "/a/b", which starts with
// "/a/". The added separator keeps "/ab" from counting as inside "/a".
bool isInside(const QString& inner, const QString& outer)
{
    const QString o = QFileInfo(outer).canonicalFilePath();
    QString i = QFileInfo(inner).absoluteFilePath();
    // The inner path may not exist yet: compare with its nearest existing ancestor.
    while (!QFileInfo::exists(i) && i != QLatin1String("/"))
        i = QFileInfo(i).absolutePath();
    i = QFileInfo(i).canonicalFilePath();
    return !o.isEmpty() && (i == o || i.startsWith(o + kSep));
}

// canonicalFilePath gives "" for a missing path. Without the empty test two missing paths would
// count as the same file; with it, a target that does not exist yet is simply different.
bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Picks the wording of the failure box, and in copyOrMove the choice between copying and moving.
enum class Op { Copy, Move, Rename, Delete };

// Codes without a text of their own, ShellErrAccessDenied among them, read as "access denied".
QString reasonText(int code)
{
    switch (code) {
    case ShellErrFileNotFound: return QStringLiteral("指定されたファイルが見つかりません。");
    case ShellErrSameFile: return QStringLiteral("元のファイルと同じファイルです。");
    case ShellErrDestSubtree: return QStringLiteral("送り先のフォルダは、送り元のフォルダのサブフォルダです。");
    case ShellErrAlreadyExists: return QStringLiteral("同じ名前のファイルが既に存在します。");
    default: return QStringLiteral("アクセスが拒否されました。");
    }
}

// Hands the code back unchanged, so callers can report and return in one statement. Success, a
// cancel by the user and FOF_NOERRORUI pass through without a box.
int reportFailure(Op op, const QString& item, int code, int flags)
{
    if (code == ShellOk || code == ShellErrCancelled || (flags & FOF_NOERRORUI))
        return code;
    const QString name = GetPathTail(withoutTrailingSlash(item));
    QString text, caption;
    switch (op) {
    case Op::Copy:
        text = QStringLiteral("「%1」をコピーできません。");
        caption = QStringLiteral("ファイルのコピー エラー");
        break;
    case Op::Move:
        text = QStringLiteral("「%1」を移動できません。");
        caption = QStringLiteral("ファイルの移動 エラー");
        break;
    case Op::Rename:
        text = QStringLiteral("「%1」の名前を変更できません。");
        caption = QStringLiteral("ファイル名の変更 エラー");
        break;
    case Op::Delete:
        text = QStringLiteral("「%1」を削除できません。");
        caption = QStringLiteral("ファイルの削除 エラー");
        break;
    }
    ui::msgBox(text.arg(name) + QLatin1Char('\n') + reasonText(code), ui::MsgIcon::Critical,
               ui::MsgButtons::Ok, caption);
    return code;
}

// Asks before an existing file is replaced; false when the user declines.
bool confirmReplace(const QString& target, int flags)
{
    // With this flag an existing file is replaced as if the user had said yes.
    if (flags & FOF_NOCONFIRMATION)
        return true;
    return ui::msgBox(QStringLiteral("「%1」は既に存在します。\n置き換えますか？").arg(GetPathTail(target)),
                      ui::MsgIcon::Question, ui::MsgButtons::YesNo,
                      QStringLiteral("ファイルの置き換えの確認"))
           == ui::MsgResult::Yes;
}

// Copies a file, or a folder with its contents, merging into a folder that already exists. The
// first failure ends the whole copy and what was copied until then stays. A file the user declines
// to replace is skipped and the rest goes on; declined is only ever set to true, so one variable
// can serve a whole tree or several items.
int copyTree(const QString& from, const QString& to, int flags, bool& declined)
{
    if (isRealDir(from)) {
        const QFileInfo target(to);
        // exists() and isDir() follow links, so a link to a folder is accepted as the target.
        // mkdir makes one level only, which is enough because each parent is made before its
        // entries are visited.
        if (target.exists() && !target.isDir())
            return ShellErrAlreadyExists;
        if (!target.exists() && !QDir().mkdir(to))
            return ShellErrAccessDenied;
        const QFileInfoList entries = QDir(from).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : entries) {
            const int rc = copyTree(fi.filePath(), to + kSep + fi.fileName(), flags, declined);
            if (rc != ShellOk)
                return rc;
        }
        return ShellOk;
    }
    if (existsOrLink(to)) {
        // A file does not replace a folder, whatever the flags say.
        if (isRealDir(to))
            return ShellErrAlreadyExists;
        if (!confirmReplace(to, flags)) {
            declined = true;
            return ShellOk;
        }
    }
    return copyFileOver(from, to) ? ShellOk : ShellErrAccessDenied;
}

// Takes one of three ways: two folders are merged by copying, a file may replace a file after the
// question, and a free target is reached by a plain rename. A folder meeting a file, in either
// direction, is refused.
int moveItem(const QString& from, const QString& to, int flags, bool& declined)
{
    if (existsOrLink(to)) {
        if (isRealDir(from) && isRealDir(to)) {
            // Folders are merged, as the copy does, and the source removed after.
            const int rc = copyTree(from, to, flags, declined);
            if (rc != ShellOk)
                return rc;
            // One declined file keeps the entire source folder, since removing it would lose that
            // file. The files that were copied then exist in both places.
            if (!declined && !QDir(from).removeRecursively())
                return ShellErrAccessDenied;
            return ShellOk;
        }
        if (isRealDir(from) || isRealDir(to))
            return ShellErrAlreadyExists;
        if (!confirmReplace(to, flags)) {
            declined = true;
            return ShellOk;
        }
    }
    if (renameOver(from, to))
        return ShellOk;
    // EXDEV means that source and target are on different file systems, which rename cannot
    // bridge. The copy that follows gets FOF_NOCONFIRMATION because the replacement question was
    // already answered above.
    if (errno != EXDEV)
        return ShellErrAccessDenied;
    // Another file system: copy, then remove the source.
    const int rc = copyTree(from, to, flags | FOF_NOCONFIRMATION, declined);
    if (rc != ShellOk)
        return rc;
    // The source is removed only after a complete copy, so a failure before this point leaves it
    // whole.
    return removeForGood(from) ? ShellOk : ShellErrAccessDenied;
}

// Common body of ShellCopy and ShellMove. Items are handled in order and the first failure stops
// the run; items already copied or moved are not put back.
int copyOrMove(Op op, const QString& source, const QString& target, int flags)
{
    const Sources src = expandSources(source, flags & FOF_FILESONLY);
    // A wildcard that matches nothing in an existing folder is a success with nothing to do. A
    // missing item or a missing search folder is reported as not found.
    if (src.items.isEmpty())
        return src.wildcard && !src.folderMissing ? ShellOk
                                                  : reportFailure(op, source, ShellErrFileNotFound, flags);
    const QString dest = withoutTrailingSlash(target);
    if (dest.isEmpty())
        return reportFailure(op, source, ShellErrAccessDenied, flags);

    // The target is a folder to put the items into, or (one item) the item's new path.
    const bool intoFolder =
        src.wildcard || src.items.size() > 1 || (!(flags & FOF_MULTIDESTFILES) && isRealDir(dest));
    // With source "/a/x.txt" and target "/b", an existing folder "/b" gives "/b/x.txt"; otherwise,
    // or with FOF_MULTIDESTFILES, "/b" is itself the new path. A wildcard source needs a folder,
    // so the target is created when it is missing.
    if (intoFolder && !isRealDir(dest) && !MakeFolders(dest))
        return reportFailure(op, dest, ShellErrAccessDenied, flags);

    bool declined = false;
    for (const QString& item : src.items) {
        const QString to = intoFolder ? dest + kSep + GetPathTail(item) : dest;
        // Both checks must come before any work on the item. A copy of a folder into its own
        // subtree would meet the new folder among its entries and descend into it again and again.
        if (samePath(item, to))
            return reportFailure(op, item, ShellErrSameFile, flags);
        if (isRealDir(item) && isInside(to, item))
            return reportFailure(op, item, ShellErrDestSubtree, flags);
        // An item with a new path gets its parent folders made first. The head is "" for a bare
        // name and for "/x", where there is nothing to make.
        if (!intoFolder && !GetPathHead(to).isEmpty() && !MakeFolders(GetPathHead(to)))
            return reportFailure(op, to, ShellErrAccessDenied, flags);
        const int rc = op == Op::Copy ? copyTree(item, to, flags, declined)
                                      : moveItem(item, to, flags, declined);
        if (rc != ShellOk)
            return reportFailure(op, item, rc, flags);
    }
    // One declined replacement makes the whole result "cancelled", even though the other items
    // were carried out.
    return declined ? ShellErrCancelled : ShellOk;
}

// The nearest existing folder of an absolute path; "" for a relative one.
QString existingAncestor(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    // cleanPath resolves "." and ".." in the text, so each step of the climb removes a real folder
    // name. With only "/mnt" present, "/mnt/a/b" ends at "/mnt".
    QString p = QDir::cleanPath(path);
    while (!QFileInfo::exists(p) && p != QLatin1String("/"))
        p = QFileInfo(p).absolutePath();
    return p;
}

// Asks Qt for the volume. Without a value, volumeOf falls back to finding the root, type and
// device from the path itself.
std::optional<MountEntry> systemMountEntry(const QString& existingPath)
{
    const QStorageInfo info(existingPath);
    if (!info.isValid())
        return std::nullopt;
    return MountEntry{info.rootPath(), info.fileSystemType(), info.device()};
}

// Holds the lookup used by volumeOf; an empty one means systemMountEntry is asked. It is returned
// by reference so that SetMountLookup can exchange it.
MountLookup& mountLookup()
{
    static MountLookup lookup;
    return lookup;
}

// The outermost folder above an existing path that is on the path's device:
// its mount point found without the mount table; "/" at most.
QString mountPointOf(const QString& existingPath)
{
    // Links are resolved first, so the climb goes through the folders where the path really lies.
    QString p = QFileInfo(existingPath).canonicalFilePath();
    struct stat st {};
    if (p.isEmpty() || ::stat(QFile::encodeName(p).constData(), &st) != 0)
        return QStringLiteral("/");
    // A change of device number marks the mount point. If "/mnt/usb/docs" and "/mnt/usb" share a
    // device and "/mnt" has another, the loop stops with "/mnt/usb".
    while (p != QLatin1String("/")) {
        const QString up = QFileInfo(p).absolutePath();
        struct stat upSt {};
        if (::stat(QFile::encodeName(up).constData(), &upSt) != 0 || upSt.st_dev != st.st_dev)
            break;
        p = up;
    }
    return p;
}

// The file-system type of an existing path by the number the file system
// reports, named as the mount table names it; "" when unknown.
QByteArray fileSystemTypeOf(const QString& existingPath)
{
#ifdef __linux__
    struct statfs fs {};
    if (::statfs(QFile::encodeName(existingPath).constData(), &fs) != 0)
        return QByteArray();
    // The names must be ones DriveKindOf knows, since it compares by name. ext2 and ext3 report
    // the same number as ext4 and come out as "ext4", which leads to the same drive kind.
    static const struct {
        unsigned long magic;
        const char* name;
    } known[] = {
        {EXT4_SUPER_MAGIC, "ext4"}, {BTRFS_SUPER_MAGIC, "btrfs"}, {XFS_SUPER_MAGIC, "xfs"},
        {F2FS_SUPER_MAGIC, "f2fs"}, {REISERFS_SUPER_MAGIC, "reiserfs"}, {OVERLAYFS_SUPER_MAGIC, "overlay"},
        {MSDOS_SUPER_MAGIC, "vfat"}, {EXFAT_SUPER_MAGIC, "exfat"}, {0x5346544eUL, "ntfs"},
        {0x482bUL, "hfsplus"}, {0x3153464aUL, "jfs"}, {0x2fc12fc1UL, "zfs"},
        {TMPFS_MAGIC, "tmpfs"}, {RAMFS_MAGIC, "ramfs"}, {ISOFS_SUPER_MAGIC, "iso9660"},
        {UDF_SUPER_MAGIC, "udf"}, {NFS_SUPER_MAGIC, "nfs"}, {SMB_SUPER_MAGIC, "smbfs"},
        {CIFS_SUPER_MAGIC, "cifs"}, {SMB2_SUPER_MAGIC, "smb3"}, {NCP_SUPER_MAGIC, "ncpfs"},
        {AFS_SUPER_MAGIC, "afs"}, {AFS_FS_MAGIC, "afs"}, {V9FS_MAGIC, "9p"},
    };
    // The type and sign of f_type differ between platforms. Keeping the low 32 bits lets a number
    // with its top bit set compare equal even if it was sign-extended.
    const unsigned long magic = static_cast<unsigned long>(fs.f_type) & 0xffffffffUL;
    for (const auto& k : known) {
        if (k.magic == magic)
            return k.name;
    }
#endif
    return QByteArray();
}

// The block device ("/dev/sda2") of an existing path, through /sys/dev/block;
// "" for a volume without one (tmpfs, overlay, a network share).
QByteArray blockDeviceOf(const QString& existingPath)
{
#ifdef __linux__
    struct stat st {};
    // Major number 0 is what Linux gives to volumes without a block device.
    if (::stat(QFile::encodeName(existingPath).constData(), &st) != 0 || major(st.st_dev) == 0)
        return QByteArray();
    // The entry is a link into the device tree: "8:2" may resolve to a folder ending in
    // "sda/sda2", whose last part is the device name.
    const QString node = QFileInfo(QStringLiteral("/sys/dev/block/%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev)))
                             .canonicalFilePath();
    if (!node.isEmpty())
        return "/dev/" + QFile::encodeName(QFileInfo(node).fileName());
#endif
    return QByteArray();
}

// What the drive queries report of the volume holding a path.
struct Volume {
    // False only for an empty or relative path. It is true even when the sizes could not be read,
    // and they then stay 0.
    bool valid = false;
    QString root;  // with "/"
    QByteArray fileSystemType;
    QByteArray device;
    double totalBytes = 0;
    double freeBytes = 0;
};

// Gathers everything the drive queries need. A path that does not exist yet is answered for its
// nearest existing folder, so the free space for a file still to be written can be asked.
Volume volumeOf(const QString& path)
{
    Volume v;
    const QString at = existingAncestor(path);
    if (at.isEmpty())
        return v;
    v.valid = true;
    struct statvfs sv {};
    if (::statvfs(QFile::encodeName(at).constData(), &sv) == 0) {
        // f_frsize is the unit of both block counts. The factors are converted first so that the
        // product is formed in double and cannot overflow an integer: 1000 blocks of 4096 give
        // 4096000.
        v.totalBytes = static_cast<double>(sv.f_blocks) * static_cast<double>(sv.f_frsize);
        // f_bavail leaves out the blocks reserved for the superuser, so this can be less than
        // total minus used.
        v.freeBytes = static_cast<double>(sv.f_bavail) * static_cast<double>(sv.f_frsize);
    }
    // What the mount table does not say is asked of the path itself; without
    // /proc the table may give a root but no type (Qt then takes "/").
    const MountLookup& lookup = mountLookup();
    // A lookup that is set replaces the system's answer entirely. No answer becomes an empty
    // entry, which sends the root and the type to their fallbacks separately.
    const MountEntry entry = (lookup ? lookup(at) : systemMountEntry(at)).value_or(MountEntry());
    v.root = AddBackSlash(entry.root.isEmpty() ? mountPointOf(at) : entry.root);
    // Type and device are taken from the same source, so a type from the mount table is not paired
    // with a device found another way.
    if (!entry.fileSystemType.isEmpty()) {
        v.fileSystemType = entry.fileSystemType;
        v.device = entry.device;
    } else {
        v.fileSystemType = fileSystemTypeOf(at);
        v.device = blockDeviceOf(at);
    }
    return v;
}

}  // namespace

// ---- Existence and path parts -------------------------------------------------

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// Follows links, unlike isRealDir: a link to a folder is a folder here.
bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Blanks after a final slash are ignored in the test but kept in the result, so "/a/ " comes back
// as it is. "" stays "" and does not turn into the root.
QString AddBackSlash(const QString& path)
{
    if (path.isEmpty() || rtrimBlanks(path).endsWith(kSep))
        return path;
    return path + kSep;
}

// Keeps the slash: "/a/b.txt" gives "/a/". GetPathHead gives "/a" for the same path.
QString GetFolderPart(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    return i < 0 ? QString() : path.left(i + 1);
}

// A bare "b.txt" gives "" here, whereas GetPathTail returns "b.txt".
QString GetFileNamePart(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    return i < 0 ? QString() : path.mid(i + 1);
}

QString RemoveExtension(const QString& path)
{
    const qsizetype i = path.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? path : path.left(i);
}

// Searches the last path part only, so a dot in a folder name does not count. The result has no
// dot: "/a.d/b" gives "", "b.tar.gz" gives "gz".
QString GetExtension(const QString& path)
{
    const QString last = GetPathTail(path);
    const qsizetype i = last.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? QString() : last.mid(i + 1);
}

// "/x" and a bare "x" both give "". A caller that needs the root must look at the first character,
// as MakeFolders does.
QString GetPathHead(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    return i < 0 ? QString() : path.left(i);
}

// A path that ends in a slash gives "", so take off the trailing slash first when the folder's own
// name is wanted.
QString GetPathTail(const QString& path)
{
    const qsizetype i = path.lastIndexOf(kSep);
    return i < 0 ? path : path.mid(i + 1);
}

// Slash and the null character are the two that a Linux file name cannot hold. The slash becomes
// its full-width form, so the name still reads the same.
QString FileNameOfItem(const QString& name)
{
    QString file = name;
    file.replace(kSep, QChar(0xFF0F));
    file.remove(QChar(0));
    return file;
}

// Ends with "/"; it is "" for an empty or relative path.
QString GetDriveRoot(const QString& path)
{
    return volumeOf(path).root;
}

QString GetCurrentDriveRoot() { return GetDriveRoot(QDir::currentPath()); }

// The path itself serves as its short form; a missing one gives "".
QString GetShortPath(const QString& path) { return FileExists(path) ? path : QString(); }

// ---- Files and folders --------------------------------------------------------

void RemoveFile(const QString& pattern)
{
    if (pattern.isEmpty())
        return;
    const QString tail = GetPathTail(pattern);
    if (!hasWildcard(tail)) {
        // A folder named without a wildcard is left alone, while a link to a folder is removed as
        // a file.
        if (!isRealDir(pattern))
            QFile::remove(pattern);
        return;
    }
    // Matching folders are not listed, so they stay. A file that cannot be removed is passed over
    // without notice.
    QDir dir(listingFolder(pattern));
    const QFileInfoList entries = dir.entryInfoList(
        {namePattern(tail)}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries)
        QFile::remove(fi.filePath());
}

// Climbs until a folder exists, noting the missing names, then makes them from the outside in. For
// "/a/b/c" with only "/a" present the list is c, b, and "/a/b" is made before "/a/b/c". True also
// when the folder was there already.
bool MakeFolders(const QString& folder)
{
    QString current = withoutTrailingSlash(folder);
    if (current.isEmpty())
        return false;
    QStringList missing;  // innermost first
    while (!FolderExists(current)) {
        if (existsOrLink(current))
            return false;  // a file stands where a folder must go
        missing.append(GetPathTail(current));
        QString head = GetPathHead(current);
        if (head.isEmpty()) {
            // A relative path whose first part does not exist has no known folder to start from.
            // For an absolute one such as "/x" the empty head stands for the root.
            if (!current.startsWith(kSep))
                return false;
            head = QStringLiteral("/");
        }
        current = head;
    }
    for (qsizetype i = missing.size() - 1; i >= 0; --i) {
        // Doubled slashes leave empty names in the list: "/a//b" gives b, "", a.
        if (missing[i].isEmpty())
            continue;
        current = AddBackSlash(current) + missing[i];
        // mkdir also fails when another program made the folder in the meantime; the second test
        // accepts that.
        if (!QDir().mkdir(current) && !FolderExists(current))
            return false;
    }
    return FolderExists(current);
}

// Counts the files directly in the folder, hidden ones included. A missing folder counts as 0,
// whereas CountSubFolders raises an error for it.
std::int32_t CountFiles(const QString& folder)
{
    if (folder.isEmpty() || !FolderExists(folder))
        return 0;
    return static_cast<std::int32_t>(
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

// Direct subfolders only, hidden ones included.
std::int32_t CountSubFolders(const QString& folder)
{
    if (!FolderExists(folder))
        throw vb::VbError(76, QStringLiteral("パスが見つかりません。"));
    return static_cast<std::int32_t>(
        QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

void DeleteFolder(const QString& folder)
{
    RemoveFile(AddBackSlash(folder) + QStringLiteral("*.*"));
    // rmdir takes only an empty folder. If subfolders or files that could not be removed are left,
    // the folder stays, and the caller is not told.
    QDir().rmdir(folder);
}

// The answer is read from the disk afterwards, not from the rename: true needs the old name gone
// and the new one present. An existing target, or two equal paths, therefore gives false with
// nothing changed.
bool RenameFile(const QString& oldPath, const QString& newPath)
{
    if (oldPath.isEmpty() || newPath.isEmpty() || !existsOrLink(oldPath))
        return false;
    // The system call would replace an existing target; never do that here.
    if (!existsOrLink(newPath))
        renameOver(oldPath, newPath);
    return !existsOrLink(oldPath) && existsOrLink(newPath);
}

// Copies the direct files only and replaces existing ones without asking. A failed copy does not
// stop the loop, and the result is 0 on every path, so it tells nothing about success.
std::int32_t CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder)
{
    if (!FolderExists(sourceFolder) || !FolderExists(targetFolder))
        return 0;
    const QFileInfoList entries = QDir(sourceFolder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        const QString to = AddBackSlash(targetFolder) + fi.fileName();
        // A file cannot take the place of a folder of the same name, so it is skipped.
        if (!isRealDir(to))
            copyFileOver(fi.filePath(), to);
    }
    return 0;
}

// ---- Shell file operations ----------------------------------------------------

std::int32_t ShellCopy(const QString& source, const QString& target, int flags)
{
    return copyOrMove(Op::Copy, source, target, flags);
}

std::int32_t ShellMove(const QString& source, const QString& target, int flags)
{
    return copyOrMove(Op::Move, source, target, flags);
}

// Stricter than ShellMove: one item, no wildcard, an existing target is an error instead of a
// question, and missing parent folders are not made. A target on another file system ends as
// "access denied", since there is no copy to fall back on.
std::int32_t ShellRename(const QString& source, const QString& target, int flags)
{
    const QString from = withoutTrailingSlash(source);
    const QString to = withoutTrailingSlash(target);
    if (from.isEmpty() || hasWildcard(GetPathTail(from)) || !existsOrLink(from))
        return reportFailure(Op::Rename, source, ShellErrFileNotFound, flags);
    // Must come before the test for an existing target, which equal paths would fail.
    if (from == to)
        return ShellOk;
    if (to.isEmpty())
        return reportFailure(Op::Rename, source, ShellErrAccessDenied, flags);
    if (existsOrLink(to))
        return reportFailure(Op::Rename, source, ShellErrAlreadyExists, flags);
    if (!renameOver(from, to))
        return reportFailure(Op::Rename, source, ShellErrAccessDenied, flags);
    return ShellOk;
}

// Asks once for all items together, then deletes them one by one. A failure or a refusal on the
// way stops the run, and the items before it are already gone.
std::int32_t ShellDelete(const QString& source, int flags)
{
    const Sources src = expandSources(source, flags & FOF_FILESONLY);
    if (src.items.isEmpty())
        return src.wildcard && !src.folderMissing
                   ? ShellOk
                   : reportFailure(Op::Delete, source, ShellErrFileNotFound, flags);

    const bool toTrash = flags & FOF_ALLOWUNDO;
    if (!(flags & FOF_NOCONFIRMATION)) {
        QString text;
        if (src.items.size() == 1)
            text = (toTrash ? QStringLiteral("「%1」をごみ箱に移しますか？") : QStringLiteral("「%1」を削除しますか？"))
                       .arg(GetPathTail(src.items.first()));
        else
            text = (toTrash ? QStringLiteral("これらの %1 個の項目をごみ箱に移しますか？")
                            : QStringLiteral("これらの %1 個の項目を削除しますか？"))
                       .arg(src.items.size());
        if (ui::msgBox(text, ui::MsgIcon::Question, ui::MsgButtons::YesNo,
                       QStringLiteral("ファイルの削除の確認"))
            != ui::MsgResult::Yes)
            return ShellErrCancelled;
    }

    for (const QString& item : src.items) {
        if (toTrash && MoveToHomeTrash(item))
            continue;
        // Reached when the trash did not take the item. Under FOF_NOCONFIRMATION this question is
        // left out and the item is deleted for good.
        if (toTrash && !(flags & FOF_NOCONFIRMATION)) {
            // Nowhere to put it: deleting for good needs the user's word.
            const auto answer = ui::msgBox(
                QStringLiteral("「%1」はごみ箱に移せません。\n完全に削除しますか？").arg(GetPathTail(item)),
                ui::MsgIcon::Exclamation, ui::MsgButtons::YesNo, QStringLiteral("ファイルの削除の確認"));
            if (answer != ui::MsgResult::Yes)
                return ShellErrCancelled;
        }
        if (!removeForGood(item))
            return reportFailure(Op::Delete, item, ShellErrAccessDenied, flags);
    }
    return ShellOk;
}

// ---- Drives -------------------------------------------------------------------

std::int16_t DriveKindOf(const QByteArray& fileSystemType, const QByteArray& device,
                         const QString& sysBlockDir)
{
    // The type decides first, because network, disc and memory volumes are known by it alone. Next
    // comes a "/dev/" device, whose disk is looked up in sysBlockDir, and the list of local types
    // serves only volumes with no such device.
    const QByteArray fs = fileSystemType.toLower();
    static const char* const remote[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs",
                                         "9p", "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2"};
    for (const char* r : remote)
        if (fs == r)
            return DriveRemote;
    if (fs == "iso9660" || fs == "udf")
        return DriveCdRom;
    if (fs == "tmpfs" || fs == "ramfs")
        return DriveRamDisk;

    if (device.startsWith("/dev/")) {
        QString name = QString::fromLocal8Bit(device.mid(5));
        // Linux names optical drives sr0, sr1 and so on, whatever file system the disc carries.
        if (name.startsWith(QLatin1String("sr")))
            return DriveCdRom;
        // The whole disk of a partition: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
        QStringList candidates{name};
        // "sdb1" loses its digits and gives "sdb". "mmcblk0p1" gives "mmcblk0p", whose p after a
        // digit is a partition mark, so "mmcblk0" is added. "sdp1" gives "sdp", where p follows a
        // letter and belongs to the disk's name.
        QString disk = name;
        while (!disk.isEmpty() && disk.back().isDigit())
            disk.chop(1);
        if (disk != name && !disk.isEmpty())
            candidates.append(disk);
        if (disk.size() > 1 && disk.back() == QLatin1Char('p') && disk.at(disk.size() - 2).isDigit())
            candidates.append(disk.left(disk.size() - 1));
        for (const QString& c : candidates) {
            const QString base = sysBlockDir + kSep + c;
            QFile flag(base + QStringLiteral("/removable"));
            // Candidates without a readable flag file are passed over; the first one that has it
            // decides.
            if (!flag.open(QIODevice::ReadOnly))
                continue;
            if (flag.readAll().trimmed() == "1")
                return DriveRemovable;
            // Memory sticks often call themselves fixed; the bus tells the truth.
            if (QFileInfo(base).canonicalFilePath().contains(QLatin1String("/usb")))
                return DriveRemovable;
            return DriveFixed;
        }
        // A device with no flag file under any candidate name counts as fixed.
        return DriveFixed;
    }
    static const char* const local[] = {"ext2", "ext3", "ext4", "btrfs", "xfs", "f2fs", "jfs",
                                        "reiserfs", "zfs", "overlay", "vfat", "exfat", "ntfs",
                                        "ntfs3", "fuseblk", "hfsplus"};
    for (const char* l : local)
        if (fs == l)
            return DriveFixed;
    return DriveUnknown;
}

// The first removable volume in the order of the given list wins; "" when there is none. The mount
// list and the block folder are parameters, so the choice depends on nothing else than what is
// passed in.
QString FindRemovableDrive(const std::vector<MountEntry>& mounts, const QString& sysBlockDir)
{
    for (const MountEntry& m : mounts)
        if (!m.root.isEmpty() && DriveKindOf(m.fileSystemType, m.device, sysBlockDir) == DriveRemovable)
            return AddBackSlash(m.root);
    return QString();
}

QString FindRemovableDrive()
{
    std::vector<MountEntry> mounts;
    // Volumes that are not ready cannot be used, so they are not offered.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            mounts.push_back({v.rootPath(), v.fileSystemType(), v.device()});
    return FindRemovableDrive(mounts, QStringLiteral("/sys/block"));
}

// DriveUnknown for an empty or relative path, and for a volume whose type and device both say
// nothing.
std::int16_t GetDriveKind(const QString& path)
{
    const Volume v = volumeOf(path);
    if (!v.valid)
        return DriveUnknown;
    return DriveKindOf(v.fileSystemType, v.device, QStringLiteral("/sys/block"));
}

// 0 when the path is empty or relative, or when the system gives no figures.
double GetDriveTotalBytes(const QString& path)
{
    return volumeOf(path).totalBytes;
}

// The space an ordinary user can still fill; 0 under the same conditions as the total.
double GetDriveFreeBytes(const QString& path)
{
    return volumeOf(path).freeBytes;
}

// Returns the former lookup so that the caller can put it back later. Passing an empty one returns
// the queries to the system's own mount data.
MountLookup SetMountLookup(MountLookup lookup)
{
    MountLookup previous = std::move(mountLookup());
    mountLookup() = std::move(lookup);
    return previous;
}

// Formats nothing: it tells the user so and returns false, and option keeps its value.
bool FormatFloppy(const QString& path, int& option)
{
    ui::msgBox(QStringLiteral("フロッピー以外はフォーマットできません。\nドライブを確認して下さい。"),
               ui::MsgIcon::Critical, ui::MsgButtons::Ok);
    return false;
}
