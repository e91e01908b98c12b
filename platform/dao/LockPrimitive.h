#pragma once

#include <functional>

namespace dao {

// The file system's own locks, as this layer takes them: flock on its lock
// files and SQLite's POSIX byte-range locks on the databases. On many shares
// (NFS mounted "nolock", CIFS "nobrl", FUSE mounts) they hold only within one
// machine, which is why a database's lock file (DbLockFile) never relies on
// them alone. Tests and trials put in locks that do not reach another process,
// to stand for such a share on one machine, and may act as the other machine
// between two steps of a lock file's holder or taker (setStepHook).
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

    // The points between two steps on a lock file where the other machine's
    // step may fall.
    enum class Step {
        OwnLockRead,  // a holder read its lock by name, found it its own, and is about to rewrite or remove it
        MovedAside,   // a lock was moved aside to be compared: nothing is at its name
        Making,       // a new lock is written beside its name, not yet put there
        NoWholeLock,  // a reader found no whole lock at the name and is to read it again
        AwaitingJournal,  // a taker waits for the journal of the holder it took over from to come to rest
        TakerSeen,    // a holder's time rewrite found another's lock at the name, and notes who
    };
    using StepHook = std::function<void(Step)>;
    // Called at each such point (on the thread taking the step); none by default.
    static void setStepHook(StepHook hook);
    static void step(Step step);
};

}  // namespace dao
