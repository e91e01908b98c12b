/*
 * Runs the path, folder, drive and shell-style file operations against real files in a temporary
 * folder that each test makes for itself. Results are judged by return codes, by listing folders
 * and by reading bytes back, while a MsgRecorder answers and counts the boxes the shell operations
 * raise. The drive tests swap in a mount table or a made-up block device tree, so their answers do
 * not depend on the machine. Within a test the steps build on each other: later expectations count
 * files that earlier steps left behind, so inserting or moving a step can change the numbers
 * further down.
 */
#include "common/FileOps.h"

#include "platform/notice/MsgRecorder.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The ASSERT leaves only this helper, not the calling test. The failure is still recorded, but the
// test goes on without the file.
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    ASSERT_TRUE(writeFileContents(path, bytes)) << path.toStdString();
}

// Hidden entries are included and the list is sorted by name, so whole listings can be compared
// with a fixed list. A missing folder gives an empty list, the same as an empty one.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The drive queries see this mount table while the object lives; without an
// entry the table names nothing, as a minimal chroot's does.
class ScopedMountTable {
public:
    // SetMountLookup hands back the lookup it replaces, which is kept for the destructor. The
    // lambda holds its own copy of the entry and gives that same answer for whatever path it is
    // asked about.
    explicit ScopedMountTable(std::optional<MountEntry> entry = std::nullopt)
        : previous_(SetMountLookup([entry](const QString&) { return entry; }))
    {
    }
    // Restores whatever was active at construction, so nested objects must end in reverse order,
    // as scopes see to.
    ~ScopedMountTable() { SetMountLookup(previous_); }
    // A copy would put the old lookup back when it ended, while the original was still meant to be
    // in force.
    ScopedMountTable(const ScopedMountTable&) = delete;
    ScopedMountTable& operator=(const ScopedMountTable&) = delete;

private:
    MountLookup previous_;
};

// Gives the device number of the volume that holds the path, or dev_t(-1) when stat fails. Two
// failing paths would compare equal, so a caller has to know that at least one of them exists.
dev_t deviceOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

}  // namespace

TEST(PathParts, TableOfCases)
{
    // One row holds a path and the result expected from each of the seven functions, so their
    // differences can be read across. For "/data" the folder part is "/" but the head is empty;
    // for "/data/" the folder part keeps its slash and the head drops it.
    struct Case {
        const char* path;
        const char* addBackSlash;
        const char* folderPart;
        const char* fileNamePart;
        const char* removeExtension;
        const char* extension;
        const char* head;
        const char* tail;
    };
    // Trailing blanks do not hide a slash: "/data/  " gets no second one, and its file name part
    // is the two blanks. Only the last dot separates an extension, so "archive.tar.gz" loses just
    // "gz". For "/a.b/c/file" GetExtension finds nothing, while RemoveExtension cuts at the dot in
    // the folder name and leaves "/a".
    const Case cases[] = {
        {"", "", "", "", "", "", "", ""},
        {"/data/", "/data/", "/data/", "", "/data/", "", "/data", ""},
        {"/data/  ", "/data/  ", "/data/", "  ", "/data/  ", "", "/data", "  "},
        {"/data", "/data/", "/", "data", "/data", "", "", "data"},
        {"report.mdb", "report.mdb/", "", "", "report", "mdb", "", "report.mdb"},
        {"README", "README/", "", "", "README", "", "", "README"},
        {"/a.b/c/QsHyoka.mdb", "/a.b/c/QsHyoka.mdb/", "/a.b/c/", "QsHyoka.mdb", "/a.b/c/QsHyoka", "mdb",
         "/a.b/c", "QsHyoka.mdb"},
        {"/a.b/c/file", "/a.b/c/file/", "/a.b/c/", "file", "/a", "", "/a.b/c", "file"},
        {"/x/archive.tar.gz", "/x/archive.tar.gz/", "/x/", "archive.tar.gz", "/x/archive.tar", "gz", "/x",
         "archive.tar.gz"},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AddBackSlash(p), QString::fromUtf8(c.addBackSlash));
        EXPECT_EQ(GetFolderPart(p), QString::fromUtf8(c.folderPart));
        EXPECT_EQ(GetFileNamePart(p), QString::fromUtf8(c.fileNamePart));
        EXPECT_EQ(RemoveExtension(p), QString::fromUtf8(c.removeExtension));
        EXPECT_EQ(GetExtension(p), QString::fromUtf8(c.extension));
        EXPECT_EQ(GetPathHead(p), QString::fromUtf8(c.head));
        EXPECT_EQ(GetPathTail(p), QString::fromUtf8(c.tail));
    }
}

TEST(PathParts, ExistenceDriveRootAndShortPath)
{
    TempDir tmp;
    writeFile(tmp.file("a.txt"));
    EXPECT_TRUE(FileExists(tmp.file("a.txt")));
    EXPECT_TRUE(FileExists(tmp.path()));  // a folder counts as existing
    EXPECT_FALSE(FolderExists(tmp.file("a.txt")));
    EXPECT_TRUE(FolderExists(tmp.path()));
    EXPECT_TRUE(FolderExists(tmp.path() + "/"));
    EXPECT_FALSE(FileExists(tmp.file("missing")));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FolderExists(QString()));

    EXPECT_EQ(GetShortPath(tmp.file("a.txt")), tmp.file("a.txt"));
    // b.txt was never written: a path that does not exist gives an empty string, not the path
    // itself.
    EXPECT_EQ(GetShortPath(tmp.file("b.txt")), QString());

    // The drive queries answer wherever the path exists, whatever the mount
    // table says of it.
    const struct {
        const char* table;
        // False leaves the system's own lookup in force, and the entry of that row is then not
        // used.
        bool replaced;
        std::optional<MountEntry> entry;
    } tables[] = {
        {"the system's mount table", false, std::nullopt},
        {"a table that names nothing (a chroot)", true, std::nullopt},
        {"a root without type or device (Qt without /proc)", true, MountEntry{"/", "", ""}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        // The optional lets a round go without a replacement. It ends with the round, so the
        // system's lookup is back before the next one begins.
        std::optional<ScopedMountTable> replaced;
        if (t.replaced)
            replaced.emplace(t.entry);
        // Neither the file nor its folders exist, yet a root is still expected for the path.
        const QString root = GetDriveRoot(tmp.file("not/yet/there.txt"));
        EXPECT_TRUE(root.startsWith("/") && root.endsWith("/")) << root.toStdString();
        // The root's closing slash is cut off before the comparison, because the temporary
        // folder's path has none at its end and could itself be the root. For "/" this leaves an
        // empty string, which every path starts with.
        EXPECT_TRUE(tmp.path().startsWith(root.left(root.size() - 1)));
        EXPECT_EQ(GetDriveRoot("relative/path"), QString());
        EXPECT_FALSE(GetCurrentDriveRoot().isEmpty());

        EXPECT_GT(GetDriveTotalBytes(tmp.path()), 0.0);
        EXPECT_GT(GetDriveFreeBytes(tmp.file("new/file")), 0.0);
        // A relative path is no error for the drive queries: the size is 0 and the kind unknown.
        EXPECT_EQ(GetDriveTotalBytes("relative"), 0.0);
        EXPECT_EQ(GetDriveKind("relative"), DriveUnknown);
        EXPECT_NE(GetDriveKind(tmp.path()), DriveUnknown);
    }
}

TEST(Drives, WithoutTheMountTableTheRootIsThePathsMountPoint)
{
    TempDir tmp;
    // Every lookup now names nothing, so the root has to be found from the path's own folders.
    ScopedMountTable noTable;
    EXPECT_EQ(GetDriveRoot("/"), "/");
    const QString root = GetDriveRoot(tmp.file("new/file"));
    ASSERT_TRUE(root.endsWith("/")) << root.toStdString();
    // stat and the parent lookup below want the folder without its closing slash. "/" is left
    // alone, since cutting it would leave an empty path.
    const QString mountPoint = root.size() > 1 ? root.chopped(1) : root;
    EXPECT_TRUE(FolderExists(mountPoint));
    EXPECT_EQ(deviceOf(mountPoint), deviceOf(tmp.path())) << "on the path's volume";
    // A mount point lies on another device than its parent: for "/mnt/disk" the device of "/mnt"
    // is compared. The root has no parent to compare with, so it is left out.
    if (mountPoint != "/") {
        EXPECT_NE(deviceOf(QFileInfo(mountPoint).absolutePath()), deviceOf(mountPoint))
            << "and its outermost folder there";
    }
}

TEST(Drives, AnEntryOfTheMountTableGivesRootAndKindButNotTheSizes)
{
    TempDir tmp;
    // Read before the table is replaced, so this is the size the system reports for the real
    // volume, to be compared with the answer given under the replaced table.
    const double total = GetDriveTotalBytes(tmp.path());
    ScopedMountTable share(MountEntry{"/net/share", "nfs4", "server:/export"});
    // The entry's folder has no closing slash; the root returned for it does.
    EXPECT_EQ(GetDriveRoot(tmp.file("x")), "/net/share/");
    EXPECT_EQ(GetDriveKind(tmp.path()), DriveRemote);
    EXPECT_EQ(GetDriveTotalBytes(tmp.path()), total) << "the sizes are the path's own";
    EXPECT_EQ(GetDriveRoot("relative"), QString()) << "a relative path is never looked up";
}

// Builds one tree step by step: a/b/c first, then three files directly in a. The counts and
// deletions that follow rely on exactly these entries.
TEST(Folders, MakeFoldersCountAndDelete)
{
    TempDir tmp;
    EXPECT_TRUE(MakeFolders(tmp.path()));                   // exists already
    EXPECT_TRUE(MakeFolders(tmp.file("a/b/c/")));           // three levels, trailing "/"
    EXPECT_TRUE(FolderExists(tmp.file("a/b/c")));
    EXPECT_FALSE(MakeFolders("no-such-drive-here/x/y"));    // no part of a relative path exists
    EXPECT_FALSE(MakeFolders(QString()));
    writeFile(tmp.file("a/file"));
    EXPECT_FALSE(MakeFolders(tmp.file("a/file/sub")));      // a file in the way
    EXPECT_FALSE(FolderExists(tmp.file("a/file/sub")));

    writeFile(tmp.file("a/.hidden"));
    writeFile(tmp.file("a/two.TXT"));
    // The three are file, .hidden and two.TXT. Hidden files count, and the sub-folder b does not.
    EXPECT_EQ(CountFiles(tmp.file("a")), 3);
    EXPECT_EQ(CountFiles(tmp.file("a/b/c")), 0);
    EXPECT_EQ(CountFiles(QString()), 0);
    EXPECT_EQ(CountFiles(tmp.file("missing")), 0);
    EXPECT_EQ(CountSubFolders(tmp.file("a")), 1);
    // The two counters treat a missing folder differently: CountFiles gives 0, while
    // CountSubFolders raises error 76, whose number errorOf hands back.
    EXPECT_EQ(errorOf([&] { CountSubFolders(tmp.file("missing")); }), 76);

    // Files go, the folder stays while it still holds a sub-folder.
    DeleteFolder(tmp.file("a"));
    EXPECT_EQ(entries(tmp.file("a")), QStringList{"b"});
    // c is empty, so here the folder itself goes too, unlike a, which still held b.
    DeleteFolder(tmp.file("a/b/c"));
    EXPECT_FALSE(FileExists(tmp.file("a/b/c")));
}

TEST(Files, RemoveFileMatchesFilesOnly)
{
    TempDir tmp;
    for (const char* n : {"x.mdb", "Y.MDB", "z.ldb", "noext", ".hid"})
        writeFile(tmp.file(n));
    // A folder whose name fits the pattern, to show that neither "*.mdb" nor its exact name
    // removes it.
    QDir().mkdir(tmp.file("dir.mdb"));

    // Letter case does not matter to the pattern: Y.MDB goes along with x.mdb.
    RemoveFile(tmp.file("*.mdb"));
    EXPECT_EQ(entries(tmp.path()), (QStringList{".hid", "dir.mdb", "noext", "z.ldb"}));
    RemoveFile(tmp.file("z.ldb"));
    RemoveFile(tmp.file("missing.ldb"));  // ignored
    EXPECT_EQ(entries(tmp.path()), (QStringList{".hid", "dir.mdb", "noext"}));
    RemoveFile(tmp.file("*.*"));          // every file, with or without a dot
    EXPECT_EQ(entries(tmp.path()), QStringList{"dir.mdb"});
    RemoveFile(tmp.file("dir.mdb"));      // a folder is never deleted
    EXPECT_TRUE(FolderExists(tmp.file("dir.mdb")));
}

// Each refused rename must leave old.txt where it is, since the successful one near the end uses
// the same file.
TEST(Files, RenameFileSucceedsOnlyWhenSourceGoneAndTargetThere)
{
    TempDir tmp;
    writeFile(tmp.file("old.txt"), "old");
    writeFile(tmp.file("taken.txt"), "taken");

    EXPECT_FALSE(RenameFile(tmp.file("old.txt"), tmp.file("taken.txt")));  // would overwrite
    // Both files are read back, because a refusal must change neither the target nor the source.
    EXPECT_EQ(fileContents(tmp.file("taken.txt")), "taken");
    EXPECT_EQ(fileContents(tmp.file("old.txt")), "old");
    EXPECT_FALSE(RenameFile(tmp.file("missing.txt"), tmp.file("new.txt")));
    EXPECT_FALSE(RenameFile(tmp.file("old.txt"), tmp.file("nofolder/new.txt")));
    // Renaming a file to its own name counts as a failure, as the source would not be gone
    // afterwards.
    EXPECT_FALSE(RenameFile(tmp.file("old.txt"), tmp.file("old.txt")));
    EXPECT_TRUE(RenameFile(tmp.file("old.txt"), tmp.file("new.txt")));
    EXPECT_EQ(fileContents(tmp.file("new.txt")), "old");
    EXPECT_FALSE(FileExists(tmp.file("old.txt")));
}

TEST(Files, CopyFolderFilesCopiesFilesNotFolders)
{
    TempDir tmp;
    MakeFolders(tmp.file("src/sub"));
    MakeFolders(tmp.file("dst"));
    writeFile(tmp.file("src/a.mdb"), "new");
    writeFile(tmp.file("src/.b"), "b");
    // Different bytes under the same name in the target, so that an overwrite can be told from a
    // skipped file.
    writeFile(tmp.file("dst/a.mdb"), "old");
    // The target is given with a closing slash here and without one in the last call; both forms
    // are accepted. The folder src/sub must not turn up in the listing that follows.
    EXPECT_EQ(CopyFolderFiles(tmp.file("src"), tmp.file("dst/")), 0);
    EXPECT_EQ(entries(tmp.file("dst")), (QStringList{".b", "a.mdb"}));
    EXPECT_EQ(fileContents(tmp.file("dst/a.mdb")), "new");
    // A missing source folder also gives 0, so the result does not tell whether anything was
    // copied.
    EXPECT_EQ(CopyFolderFiles(tmp.file("none"), tmp.file("dst")), 0);
}

// The whole test shares one set of files and one recorder. First come copies that must raise no
// box, then the replace question with both answers, then the failures with their codes.
TEST(ShellOps, CopyCases)
{
    TempDir tmp;
    ui::MsgRecorder rec;
    MakeFolders(tmp.file("src/sub"));
    writeFile(tmp.file("src/a.csv"), "A");
    writeFile(tmp.file("src/sub/b.csv"), "B");
    writeFile(tmp.file("one.mdb"), "ONE");

    // One file onto a new name, then over it without confirmation.
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("copy.mdb"), FOF_NOCONFIRMATION), 0);
    // The source changes between the two copies, so "TWO" in the target can only come from the
    // second.
    writeFile(tmp.file("one.mdb"), "TWO");
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("copy.mdb"), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(fileContents(tmp.file("copy.mdb")), "TWO");
    // Into an existing folder.
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("src/"), FOF_NOCONFIRMATION), 0);
    // The file keeps its name inside the folder. src now holds one.mdb besides a.csv, which is why
    // the pattern copy further down yields two files.
    EXPECT_EQ(fileContents(tmp.file("src/one.mdb")), "TWO");
    // A folder to a new path (several destinations, folders made without asking).
    EXPECT_EQ(ShellCopy(tmp.file("src"), tmp.file("backup/2024/src2"), 529), 0);
    // Neither backup nor 2024 existed before: the missing parents are made, and the contents of
    // the sub-folder come along.
    EXPECT_EQ(fileContents(tmp.file("backup/2024/src2/sub/b.csv")), "B");
    // A pattern, files only: the sub-folder stays behind; the target folder is created.
    EXPECT_EQ(ShellCopy(tmp.file("src/*.*"), tmp.file("flat"), 144), 0);
    EXPECT_EQ(entries(tmp.file("flat")), (QStringList{"a.csv", "one.mdb"}));
    EXPECT_EQ(rec.count(), 0);

    // Asked before replacing; declining keeps the file and reports the abort.
    writeFile(tmp.file("one.mdb"), "THREE");
    // The answer has to be set before the call that asks, because the question is put and answered
    // inside ShellCopy.
    rec.answer(ui::MsgResult::No);
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("copy.mdb"), 0), ShellErrCancelled);
    EXPECT_EQ(fileContents(tmp.file("copy.mdb")), "TWO");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().buttons, ui::MsgButtons::YesNo);
    rec.answer(ui::MsgResult::Yes);
    // The flags are 0 in both calls, so only the answer decides whether the file is replaced.
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("copy.mdb"), 0), 0);
    EXPECT_EQ(fileContents(tmp.file("copy.mdb")), "THREE");
    // Empties the record, so that the count of 4 below covers the failures alone.
    rec.clear();

    // Failures give non-zero codes and the shell's own error box.
    EXPECT_EQ(ShellCopy(tmp.file("missing.mdb"), tmp.file("x.mdb"), FOF_NOCONFIRMATION), ShellErrFileNotFound);
    EXPECT_EQ(ShellCopy(tmp.file("one.mdb"), tmp.file("one.mdb"), FOF_NOCONFIRMATION), ShellErrSameFile);
    // The target lies inside the folder being copied, so the copy would have to include its own
    // output; it is refused with a code of its own.
    EXPECT_EQ(ShellCopy(tmp.file("src"), tmp.file("src/sub/deeper"), 529), ShellErrDestSubtree);
    EXPECT_EQ(ShellCopy(tmp.file("nofolder/*.*"), tmp.file("x"), FOF_NOCONFIRMATION), ShellErrFileNotFound);
    // Four failing calls, one box for each.
    EXPECT_EQ(rec.count(), 4);
    EXPECT_EQ(rec.requests()[0].icon, ui::MsgIcon::Critical);
    // FOF_NOERRORUI suppresses the box but not the code, so the count stays at 4.
    EXPECT_EQ(ShellCopy(tmp.file("missing.mdb"), tmp.file("x.mdb"), FOF_NOCONFIRMATION | FOF_NOERRORUI),
              ShellErrFileNotFound);
    EXPECT_EQ(rec.count(), 4);
    // A pattern that matches nothing in an existing folder has nothing to do.
    EXPECT_EQ(ShellCopy(tmp.file("src/*.zip"), tmp.file("zips"), FOF_NOCONFIRMATION), 0);
}

// Follows one folder and one file through moves and renames, then provokes three failures.
// FOF_NOCONFIRMATION is given throughout, so the boxes counted at the end are error boxes and not
// questions.
TEST(ShellOps, MoveAndRename)
{
    TempDir tmp;
    ui::MsgRecorder rec;
    MakeFolders(tmp.file("a/inner"));
    writeFile(tmp.file("a/inner/f.txt"), "F");
    writeFile(tmp.file("g.txt"), "G");
    MakeFolders(tmp.file("b"));

    // b exists, so a is placed inside it as b/a. In the next move b/h.txt does not exist, and
    // g.txt takes that name.
    EXPECT_EQ(ShellMove(tmp.file("a"), tmp.file("b"), FOF_NOCONFIRMATION), 0);  // into b
    EXPECT_EQ(fileContents(tmp.file("b/a/inner/f.txt")), "F");
    EXPECT_FALSE(FileExists(tmp.file("a")));
    EXPECT_EQ(ShellMove(tmp.file("g.txt"), tmp.file("b/h.txt"), FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(fileContents(tmp.file("b/h.txt")), "G");
    // The same move again fails, because the first one took g.txt away.
    EXPECT_EQ(ShellMove(tmp.file("g.txt"), tmp.file("b/h.txt"), FOF_NOCONFIRMATION), ShellErrFileNotFound);

    EXPECT_EQ(ShellRename(tmp.file("b/a"), tmp.file("b/renamed"), FOF_NOCONFIRMATION), 0);
    EXPECT_TRUE(FolderExists(tmp.file("b/renamed/inner")));
    // A file now holds the wanted name. ShellRename refuses it even with FOF_NOCONFIRMATION, where
    // ShellCopy with that flag replaces an existing file.
    writeFile(tmp.file("b/other"));
    EXPECT_EQ(ShellRename(tmp.file("b/renamed"), tmp.file("b/other"), FOF_NOCONFIRMATION),
              ShellErrAlreadyExists);
    EXPECT_TRUE(FolderExists(tmp.file("b/renamed")));
    EXPECT_EQ(ShellRename(tmp.file("b/none"), tmp.file("b/x"), FOF_NOCONFIRMATION), ShellErrFileNotFound);
    EXPECT_EQ(rec.count(), 3);  // each failure shown once
}

TEST(ShellOps, DeleteForGoodAndToTrash)
{
    TempDir tmp;
    // The data folder is made before the environment variable points to it. The variable is
    // restored before the temporary folder goes, since it was declared later.
    MakeFolders(tmp.file("share"));
    // Moves to the trash go to a trash folder inside the test's own folder.
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file("share").toLocal8Bit());
    ui::MsgRecorder rec;
    MakeFolders(tmp.file("work/sub"));
    writeFile(tmp.file("work/a.lzh"));
    writeFile(tmp.file("work/b.lzh"));
    writeFile(tmp.file("work/sub/c"));
    writeFile(tmp.file("single"));

    // Asked first; "no" leaves everything.
    rec.answer(ui::MsgResult::No);
    EXPECT_EQ(ShellDelete(tmp.file("work/*.*"), FOF_ALLOWUNDO), ShellErrCancelled);
    ASSERT_EQ(rec.count(), 1);
    // The three items are a.lzh, b.lzh and the folder sub: without FOF_FILESONLY a matching folder
    // counts as an item.
    EXPECT_EQ(rec.last().text, QStringLiteral("これらの 3 個の項目をごみ箱に移しますか？"));
    EXPECT_EQ(entries(tmp.file("work")).size(), 3);

    // Files only, into the trash, without a question: the sub-folder stays.
    EXPECT_EQ(ShellDelete(tmp.file("work/*.*"), FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_FILESONLY), 0);
    EXPECT_EQ(entries(tmp.file("work")), QStringList{"sub"});
    // Only the two .lzh files have reached the trash so far.
    EXPECT_EQ(entries(tmp.file("share/Trash/files")).size(), 2);

    // Everything, sub-folders included.
    EXPECT_EQ(ShellDelete(tmp.file("work/*.*"), 0x50), 0);
    EXPECT_TRUE(entries(tmp.file("work")).isEmpty());
    // A pattern without a match in an existing folder is a success, whereas a missing plain name,
    // as in the last call of this test, gives ShellErrFileNotFound.
    EXPECT_EQ(ShellDelete(tmp.file("work/*.*"), 0x50), 0);  // nothing left to do

    // For good, after the question.
    rec.answer(ui::MsgResult::Yes);
    EXPECT_EQ(ShellDelete(tmp.file("single"), 0), 0);
    // Without FOF_ALLOWUNDO the question speaks of deleting and not of the trash, and a single
    // item is named where several are counted.
    EXPECT_EQ(rec.last().text, QStringLiteral("「single」を削除しますか？"));
    EXPECT_FALSE(FileExists(tmp.file("single")));
    EXPECT_EQ(ShellDelete(tmp.file("single"), FOF_NOCONFIRMATION), ShellErrFileNotFound);
}

TEST(Drives, KindFromFileSystemAndBlockDevice)
{
    TempDir tmp;
    // A fake /sys/block: sda fixed, sdb removable, sdc a stick on the USB bus.
    const QString sys = tmp.file("block");
    for (const char* d : {"sda", "sdb", "mmcblk0"})
        MakeFolders(sys + "/" + d);
    // The removable file of sdc says 0, so only the usb1 folder in the link's target can show that
    // it is a stick. Entries in the real /sys/block are links into the device tree in the same
    // way.
    MakeFolders(tmp.file("devices/usb1/sdc"));
    QFile::link(tmp.file("devices/usb1/sdc"), sys + "/sdc");
    writeFile(sys + "/sda/removable", "0\n");
    writeFile(sys + "/sdb/removable", "1\n");
    writeFile(sys + "/mmcblk0/removable", "1\n");
    writeFile(tmp.file("devices/usb1/sdc/removable"), "0\n");

    struct Case {
        const char* fs;
        const char* device;
        int kind;
    };
    // Partition names must lead back to the disk: sdb1 to sdb, and mmcblk0p1 to mmcblk0 with the
    // "p" dropped as well. The nfs4, cifs, iso9660, udf and tmpfs rows have no device folder here
    // and are told by file system alone. /dev/mapper/root has none either and counts as fixed.
    const Case cases[] = {
        {"ext4", "/dev/sda2", DriveFixed},       {"vfat", "/dev/sdb1", DriveRemovable},
        {"vfat", "/dev/sdc1", DriveRemovable},   {"exfat", "/dev/mmcblk0p1", DriveRemovable},
        {"nfs4", "server:/export", DriveRemote}, {"cifs", "//server/share", DriveRemote},
        {"iso9660", "/dev/sr0", DriveCdRom},     {"udf", "/dev/sr1", DriveCdRom},
        {"tmpfs", "tmpfs", DriveRamDisk},        {"overlay", "overlay", DriveFixed},
        {"ext4", "/dev/mapper/root", DriveFixed}, {"proc", "proc", DriveUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriveKindOf(c.fs, c.device, sys), c.kind) << c.fs << " " << c.device;
}

TEST(Drives, TheFirstRemovableMountIsFound)
{
    TempDir tmp;
    const QString sys = tmp.file("block");
    for (const char* d : {"sda", "sdb", "sdc"})
        MakeFolders(sys + "/" + d);
    writeFile(sys + "/sda/removable", "0\n");
    writeFile(sys + "/sdb/removable", "1\n");
    writeFile(sys + "/sdc/removable", "1\n");
    // The tree above marks sdb and sdc as removable and sda as fixed, so of these four mounts only
    // stick and card qualify.
    const MountEntry root{"/", "ext4", "/dev/sda2"};
    const MountEntry stick{"/media/user/STICK", "vfat", "/dev/sdb1"};
    const MountEntry card{"/media/user/CARD", "vfat", "/dev/sdc1"};
    const MountEntry share{"/net/share", "nfs4", "server:/export"};
    struct Case {
        std::vector<MountEntry> mounts;
        const char* found;
    };
    // The order of the list decides: with the card before the stick, the card is found. The result
    // gets a closing slash, and it is empty when no mount qualifies or the list is empty.
    const Case cases[] = {
        {{root, stick, card}, "/media/user/STICK/"},
        {{root, share, card, stick}, "/media/user/CARD/"},
        {{root, share}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRemovableDrive(c.mounts, sys), QString::fromUtf8(c.found)) << c.found;
}

TEST(Drives, FormatFloppyIsRefused)
{
    ui::MsgRecorder rec;
    int option = 0;
    // The refusal shows twice: in the false result and in a single critical box.
    EXPECT_FALSE(FormatFloppy("/media/floppy", option));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text,
              QStringLiteral("フロッピー以外はフォーマットできません。\nドライブを確認して下さい。"));
    EXPECT_EQ(rec.last().icon, ui::MsgIcon::Critical);
}
