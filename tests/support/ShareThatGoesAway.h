/*
 * Wraps SQLite's default VFS so that tests can make file I/O fail on demand. The constructor
 * registers a changed copy as the new default; databases opened afterwards without naming a VFS go
 * through open(), which pairs each file with the real one. The failing methods check the switches
 * on each call, so files already open are affected too. Databases opened through it must be closed
 * before it is destroyed.
 */
#pragma once

#include <sqlite3.h>

// The default file layer with a switch: while it is on, every read, write and
// lock fails as on a share that went away. Another fails only the read of a
// database's 100-byte header by itself, as the file's change mark is read
// (the engine reads it so only when it opens the file).
class ShareThatGoesAway {
public:
    ShareThatGoesAway()
    {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "share-that-goes-away";
        // Room for File with the default layer's own file object right behind it; SQLite allocates
        // this many bytes per open file.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.pAppData = this;
        self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ShareThatGoesAway()
    {
        // The old default is restored first, as unregistering the current default would leave
        // SQLite to pick another one.
        sqlite3_vfs_register(base_, 1);
        sqlite3_vfs_unregister(&vfs_);
        self() = nullptr;
    }
    void setGone(bool gone) { gone_ = gone; }
    void setHeaderUnreadable(bool unreadable) { headerUnreadable_ = unreadable; }

private:
    struct File {
        sqlite3_file file;
        sqlite3_file* real;
    };
    // The I/O methods receive a file but no VFS, so they find the switches through this pointer;
    // it holds one instance at a time.
    static ShareThatGoesAway*& self()
    {
        static ShareThatGoesAway* s = nullptr;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool gone() { return self() && self()->gone_; }
    static bool unreadable(int n, sqlite3_int64 o)
    {
        return gone() || (self() && self()->headerUnreadable_ && n == 100 && o == 0);
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* s = static_cast<ShareThatGoesAway*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = s->base_->xOpen(s->base_, name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so a null from
        // the real layer has to be passed on.
        file->file.pMethods = file->real->pMethods ? &methods() : nullptr;
        return rc;
    }
    static const sqlite3_io_methods& methods()
    {
        // Version 1 keeps SQLite from calling the shared-memory and mapping entries, which are
        // null here. Unlock and close are forwarded even while the share is gone, so locks and
        // handles are still released.
        static const sqlite3_io_methods m = {
            1,
            [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return unreadable(n, o) ? SQLITE_IOERR_READ : real(f)->pMethods->xRead(real(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return gone() ? SQLITE_IOERR_WRITE : real(f)->pMethods->xWrite(real(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 n) {
                return gone() ? SQLITE_IOERR_TRUNCATE : real(f)->pMethods->xTruncate(real(f), n);
            },
            [](sqlite3_file* f, int flags) {
                return gone() ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* n) {
                return gone() ? SQLITE_IOERR_FSTAT : real(f)->pMethods->xFileSize(real(f), n);
            },
            [](sqlite3_file* f, int l) { return gone() ? SQLITE_IOERR_LOCK : real(f)->pMethods->xLock(real(f), l); },
            [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
            [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
            [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        };
        return m;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    bool gone_ = false;
    bool headerUnreadable_ = false;
};

