#pragma once

namespace dao {

// The file system's own locks, as this layer takes them: flock on its lock
// files and SQLite's POSIX byte-range locks on the databases. On many shares
// (NFS mounted "nolock", CIFS "nobrl", FUSE mounts) they hold only within one
// machine, which is why a database's lock file (DbLockFile) never relies on
// them alone. Tests and trials put in locks that do not reach another process,
// to stand for such a share on one machine.
class LockPrimitive {
public:
    enum class Reach {
        OtherProcesses,   // the system's locks (the default)
        ThisProcessOnly,  // none across processes: a share whose locks do not reach the other machine
    };
    static void setReach(Reach reach);
    static Reach reach();

    // flock(2) on fd; 0 without calling it when locks do not reach.
    static int flockFile(int fd, int operation);
    // The SQLite VFS to open databases with: nullptr for the default, "unix-none" when locks do not reach.
    static const char* sqliteVfs();
};

}  // namespace dao
