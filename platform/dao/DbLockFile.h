#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>

class QTimer;

namespace dao {

// Who holds a database, as its lock file names them.
struct LockHolder {
    QString machine;
    QString user;
    qint64 pid = 0;
    QString since;  // when it was taken, local time
    qint64 refreshedAt = 0;  // when its holder last wrote it, seconds since the epoch (0: unknown)
    bool known() const { return !machine.isEmpty(); }
};

// The lock of our own beside a database while one process has it open (or
// compacts or replaces it): "<database>.lock", naming machine, user, process,
// time and a token of its own, removed when the holder lets go. It is written
// whole beside its name and linked to it, which fails when a lock is there
// (O_CREAT | O_EXCL where the share makes no links), so no reader sees half a
// lock and two takers cannot both win. It does not depend on the file
// system's byte-range locks, which many shares do not carry to the other
// machine; where they do work (LockPrimitive) they only add certainty that a
// holder is alive. A lock of a process of this machine that has ended is
// taken over; another machine's only when the user confirms that machine is
// off, and the question says how long ago its holder last wrote it: a live
// holder rewrites its time every kRefreshSecs (on a timer where this thread
// runs the event loop, and whenever it checks the lock). Taking over removes
// nothing but the lock file itself: what it names (a compaction's work file)
// is the caller's to judge.
// A holder decides that the lock is its own by what a fresh read by its name
// shows (its token), never by a file identity a share may keep in its cache:
// it rewrites its time or note in place (fixed widths, so the record stays
// whole) through the descriptor it read its own record by, and lets go by
// moving the file aside and comparing it there, putting back a lock that
// turns out another's.
class DbLockFile {
public:
    enum class Result {
        Locked,
        Busy,         // another holder has it (holder() names them when known)
        Unavailable,  // no lock file can be made here (a read-only folder)
    };

    enum class Check {
        Held,        // still this holder's
        Taken,       // someone took it over or removed it (holder() names them when known)
        Unreadable,  // the lock file cannot be read (the share went away)
    };

    // While one lives in this thread, a lock of another holder is not asked
    // about, and the open fails without a box (RepeatedRefusal): what a
    // window does only because it was brought to the front is no command of
    // the user's, who is asked at their next one.
    class Unasked {
    public:
        Unasked();
        ~Unasked();
        Unasked(const Unasked&) = delete;
        Unasked& operator=(const Unasked&) = delete;
        static bool now();
    };

    DbLockFile();
    ~DbLockFile();  // release()
    DbLockFile(const DbLockFile&) = delete;
    DbLockFile& operator=(const DbLockFile&) = delete;

    // Takes the lock of the database at databasePath (canonical). A lock of
    // another machine is taken over only when askAboutOtherMachine and the
    // user answers yes (the notice service; the default answer is no), and
    // then it returns only once the database's journal is gone or has stayed
    // unchanged for a while: a holder that was not off after all finishes or
    // undoes its save through it.
    Result acquire(const QString& databasePath, bool askAboutOtherMachine = true);
    // acquire, raising 3045 naming the holder when busy; false when no lock
    // file can be made (only this process's own rules hold then).
    bool acquireOrRaise(const QString& databasePath);
    bool isLocked() const { return fd_ >= 0; }
    // After Busy: who is in the way; after Locked: whose lock was taken over
    // (none when there was none).
    const LockHolder& holder() const { return holder_; }
    // The last holder whose lock was seen in place of this one's (by check()
    // or by the time's rewrite), kept after it let go: who changed the file
    // meanwhile, as far as this holder can tell.
    const LockHolder& lastTaker() const { return lastTaker_; }
    // After Busy: the user was not asked, having said no to taking this lock
    // over and been shown the refusal (refusalShown) already, their "No"
    // standing until their next action (askAgain); or being asked now in
    // another open.
    bool refusedAsBefore() const { return refusedAsBefore_; }
    // After Locked: another machine's lock was taken over on the user's word.
    bool tookOverOnUsersWord() const { return tookOverOnWord_; }
    // Raises 3045 for databasePath, naming holder() when known; a
    // RepeatedRefusal after refusedAsBefore().
    [[noreturn]] void raiseInUse(const QString& databasePath) const;
    // The user's "No" to taking over a lock no longer stands: the next open
    // asks again. Called on the user's next key press or click outside a
    // message box, and when the user opens a report.
    static void askAgain();
    // The refusal of the database after the user's "No" has been shown them:
    // opens until their next action fail without another box (RepeatedRefusal).
    // An open that fails quietly (one that only looks) leaves it to the next.
    static void refusalShown(const QString& databasePath);
    // After check() found another's lock in place of this one: the user is
    // shown this holder's refusal, and is not asked to take the file back
    // before their next command.
    void refusedAsTaken() const;

    // The work file the lock taken over named (a compaction its holder left
    // midway); empty when none or when no lock was taken over.
    QByteArray takenOverNote() const { return takenOverNote_; }
    // Names a compaction's work file in the lock (a name of at most
    // kNoteBytes bytes): while it is written, or a left one that another
    // process holds and the next holder is to remove. A lock let go with a
    // name in it stays as that name alone, which holds nobody. False when it
    // cannot be written.
    bool setNote(const QByteArray& name);
    // True while the lock file is still this holder's (nobody took it over),
    // as a fresh read by its name shows.
    bool stillHeld() const;
    // Reads the lock file afresh by its name (one open and read when it is
    // whole: a holder asks before each write) and rewrites its time when that
    // is due. No whole lock there (a taker comparing it has moved it aside for
    // a moment) is read again for up to kNoWholeLockWaitMs; only a whole lock
    // of another, or none all that while, is Taken.
    Check check();
    // Rewrites this holder's time now, if the lock at its name is its own.
    void refresh();

    void release() noexcept;
    // Lets go of every lock this process holds, with nothing but calls that
    // are safe in a signal handler: for a program ended at once, before its
    // own way out could let go (a second signal while the first end waits).
    // Only a lock still its holder's, as its name shows, goes; one naming a
    // compaction's work file stays for the next holder, who removes the work.
    static void releaseAllAtOnce() noexcept;

    // "<name>.lock" beside the database.
    static QString lockPathOf(const QString& databasePath);
    // The name this process gives as its machine (its host name by default).
    // A trial or test stands for another machine with it.
    static void setThisMachine(const QString& name);

    static constexpr int kNoteBytes = 255;
    static constexpr int kRefreshSecs = 5;
    static constexpr int kNoWholeLockWaitMs = 10000;
    // Shortens that wait (0: as above), for a test whose other machine is
    // known to move no lock aside: its take-back need not wait ten seconds.
    static void setNoWholeLockWait(int ms);
    // Shortens the time rewrites (0: every kRefreshSecs), for a test whose
    // other machine takes the lock over while this holder watches: the
    // holder's next rewrite, which sees the taker, need not be seconds away.
    // Set before the lock is taken.
    static void setRefreshInterval(int ms);

private:
    int fd_ = -1;      // the file made, held open for the system's lock where it reaches
    QByteArray path_;  // native
    QByteArray token_;
    QByteArray note_;
    QElapsedTimer sinceRefresh_;
    std::unique_ptr<QTimer> refresher_;
    LockHolder holder_;
    QByteArray takenOverNote_;
    bool refusedAsBefore_ = false;
    bool tookOverOnWord_ = false;
    QByteArray takerToken_;  // of the lock found in place of this one
    LockHolder lastTaker_;

    void refreshIfDue();
};

}  // namespace dao
