#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Files and folders. Paths use "/"; a folder path the program composes ends in
// "/" (AddBackSlash) and file names are appended to it directly.

// ---- Existence and path parts -------------------------------------------------

// False for "" and on any failure.
bool FileExists(const QString& path);    // a file or a folder
bool FolderExists(const QString& path);  // a folder

// Appends "/" unless the path is empty or, without trailing blanks, already ends in "/".
QString AddBackSlash(const QString& path);
QString GetFolderPart(const QString& path);     // up to and including the last "/"
QString GetFileNamePart(const QString& path);   // after the last "/"; "" without one
QString RemoveExtension(const QString& path);   // before the last "." anywhere
QString GetExtension(const QString& path);      // of the last component, without the dot
QString GetPathHead(const QString& path);       // before the last "/"; "" without one
QString GetPathTail(const QString& path);       // after the last "/"; all without one
// A file name proposed from an item's name (a report's, say): "/", which a
// file name here cannot hold, becomes "／"; the name itself is not changed.
QString FileNameOfItem(const QString& name);
// The mount point (with "/") of the volume holding an absolute path (see Drives);
// "" for a relative one.
QString GetDriveRoot(const QString& path);
QString GetCurrentDriveRoot();
// There are no short names here: an existing path is its own short form; "" when missing.
QString GetShortPath(const QString& path);

// ---- Files and folders --------------------------------------------------------

// Deletes the files (not folders) matching the path; "*" and "?" in the last
// component, "*.*" meaning every file. Failures are ignored.
void RemoveFile(const QString& pattern);
// Creates every missing folder along the path; true when it exists afterwards.
bool MakeFolders(const QString& folder);
// Files directly in the folder (hidden ones included); 0 for "" or a missing folder.
std::int32_t CountFiles(const QString& folder);
// Folders directly in the folder; a missing folder raises vb::VbError 76.
std::int32_t CountSubFolders(const QString& folder);
// Deletes the folder's files, then the folder; failures are ignored.
void DeleteFolder(const QString& folder);
// True only when afterwards the old path is gone and the new one exists.
bool RenameFile(const QString& oldPath, const QString& newPath);
// Copies every file directly in source into target under the same name,
// replacing files there; failures are ignored. Always 0.
std::int32_t CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder);

// ---- Shell file operations ----------------------------------------------------

// Flags, with the values the callers pass.
enum ShellFlag : int {
    FOF_MULTIDESTFILES = 0x1,    // the target is the item's new path, not a folder to copy into
    FOF_NOCONFIRMATION = 0x10,   // answer every question with yes
    FOF_ALLOWUNDO = 0x40,        // delete into the trash
    FOF_FILESONLY = 0x80,        // a wildcard matches files only
    FOF_NOCONFIRMMKDIR = 0x200,  // create target folders without asking
    FOF_NOERRORUI = 0x400,       // no error box
};

// Results: 0 success, anything else a failure.
enum ShellResult : int {
    ShellOk = 0,
    ShellErrFileNotFound = 2,
    ShellErrAccessDenied = 5,
    ShellErrSameFile = 0x71,
    ShellErrDestSubtree = 0x76,
    ShellErrAlreadyExists = 183,
    ShellErrCancelled = 1223,
};

// The source is a file, a folder or a folder followed by a wildcard pattern.
// Without FOF_NOCONFIRMATION the user is asked before anything is replaced or
// deleted; without FOF_NOERRORUI a failure is shown in a box.
std::int32_t ShellCopy(const QString& source, const QString& target, int flags);
std::int32_t ShellMove(const QString& source, const QString& target, int flags);
std::int32_t ShellRename(const QString& source, const QString& target, int flags);
std::int32_t ShellDelete(const QString& source, int flags);

// ---- Drives -------------------------------------------------------------------

enum DriveKind : std::int16_t {
    DriveUnknown = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6,
};

// The drive queries answer for the volume holding an absolute path (or the
// nearest existing folder above it). The mount table names the volume's root,
// file-system type and device; what it leaves out (a chroot's or a container's
// table may name no volume, or a root without a type) is asked of the path
// itself: the root is its mount point (the outermost folder above it on the
// same device, "/" at most), the type the one its file system reports. Sizes
// always come from the path itself. A relative path gives DriveUnknown and 0.
std::int16_t GetDriveKind(const QString& path);
double GetDriveTotalBytes(const QString& path);
double GetDriveFreeBytes(const QString& path);  // the bytes this user may still write

// The mount table's entry for the volume holding an existing path.
struct MountEntry {
    QString root;               // the mount point
    QByteArray fileSystemType;  // "ext4"
    QByteArray device;          // "/dev/sda2"
};
// Looks an existing path up in the mount table; no value when the table does not name it.
using MountLookup = std::function<std::optional<MountEntry>(const QString& existingPath)>;
// Replaces the lookup (tests hand one that names nothing, as a chroot's table
// does); an empty one restores the system's. Returns the previous one.
MountLookup SetMountLookup(MountLookup lookup);

// The kind from a file-system type and device ("ext4", "/dev/sdb1"), reading
// the removable flag under sysBlockDir (normally "/sys/block").
std::int16_t DriveKindOf(const QByteArray& fileSystemType, const QByteArray& device,
                         const QString& sysBlockDir);

// The root (with "/") of the first mounted volume of kind DriveRemovable, in
// the mount table's order; "" when none is mounted. The second form looks
// among the given mounts, reading the removable flags under sysBlockDir.
QString FindRemovableDrive();
QString FindRemovableDrive(const std::vector<MountEntry>& mounts, const QString& sysBlockDir);

// Formatting is not offered: shows the refusal box and returns false.
bool FormatFloppy(const QString& path, int& option);

// ---- Handing over to the desktop ------------------------------------------------

