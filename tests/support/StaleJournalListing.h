#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <utility>

// The default file layer as a share's client that answers from its cache: it
// lists a database's journal that an open by name does not find, as when the
// server has removed it since (SQLite finds it with xAccess, and its xOpen
// fails with SQLITE_CANTOPEN, errno ENOENT). After a given number of such
// opens (never when negative) it shows the folder as it is again.
class StaleJournalListing {
public:
    StaleJournalListing(const QString& databasePath, int opensUntilCaughtUp)
        : journal_(QFile::encodeName(QFileInfo(databasePath).fileName() + QStringLiteral("-journal"))),
          opensLeft_(opensUntilCaughtUp)
    {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "stale-journal-listing";
        vfs_.xOpen = &open;
        vfs_.xAccess = &access;
        vfs_.pAppData = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~StaleJournalListing()
    {
        sqlite3_vfs_register(base_, 1);
        sqlite3_vfs_unregister(&vfs_);
    }
    StaleJournalListing(const StaleJournalListing&) = delete;
    StaleJournalListing& operator=(const StaleJournalListing&) = delete;

    // Run at each open that fails, as the other machine's step between two of this one.
    void meanwhile(std::function<void()> step) { meanwhile_ = std::move(step); }
    int failedOpens() const { return failedOpens_; }

private:
    static StaleJournalListing& of(sqlite3_vfs* vfs) { return *static_cast<StaleJournalListing*>(vfs->pAppData); }

    bool stale(const char* name) const
    {
        if (!name || opensLeft_ == 0)
            return false;
        const QByteArray n(name);
        return n.endsWith('/' + journal_);
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        StaleJournalListing& s = of(vfs);
        if (!s.stale(name))
            return s.base_->xOpen(s.base_, name, f, flags, outFlags);
        f->pMethods = nullptr;
        ++s.failedOpens_;
        if (s.opensLeft_ > 0)
            --s.opensLeft_;
        if (s.meanwhile_)
            s.meanwhile_();
        errno = ENOENT;
        return SQLITE_CANTOPEN;
    }

    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out)
    {
        StaleJournalListing& s = of(vfs);
        if (flags == SQLITE_ACCESS_EXISTS && s.stale(name)) {
            *out = 1;
            return SQLITE_OK;
        }
        return s.base_->xAccess(s.base_, name, flags, out);
    }

    QByteArray journal_;
    int opensLeft_;
    int failedOpens_ = 0;
    std::function<void()> meanwhile_;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};
