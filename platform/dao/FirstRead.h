#pragma once

struct sqlite3;

namespace dao {

// The first read of a database just opened, in which SQLite rolls back a
// journal that a crash left beside it. A share's client may list a journal
// from its cache that its server no longer has (a holder of another machine
// saved and removed it a moment ago): SQLite takes it for a crash's and
// cannot open it. While the journal is listed but an open by that name finds
// no such file, the read is tried again, for up to kListedJournalWaitMs; a
// journal that opens is rolled back as ever. The caller holds the database's
// lock, so nobody writes another journal meanwhile. Returns SQLite's result,
// a file that could not be opened as SQLITE_IOERR: the database itself is
// open, so what failed is no wrong path but the disk or the network.
int readAfterOpen(sqlite3* db);

// SQLite's check of every page: damage shows when the file is opened, not as
// a read that ends early (PRAGMA quick_check; with `indexes`, integrity_check,
// which also compares every index with its table). SQLITE_OK when sound,
// SQLITE_CORRUPT when not, else the failure of the check itself. Report files
// are small: a quick check takes a few milliseconds for 3,000 rows (0.5 MB),
// about 60 for ten times that.
int checkPages(sqlite3* db, bool indexes = false);

// Whether the main file holds exactly the pages its header counts, each
// whole. SQLite reads a last page cut short as if its missing bytes were
// zeros, and the checks above pass it: the rows on it would read values that
// were never written. SQLITE_OK when whole, SQLITE_CORRUPT when not, else the
// failure of the read. With a write-ahead log holding pages, only whole pages
// are asked for (the log counts the pages then).
int checkWholePages(sqlite3* db);

// A share's client learns that a name is gone within a second or two once an
// open by it fails (sshfs: its cache entry goes, the kernel's lasts a second).
constexpr int kListedJournalWaitMs = 5000;

}  // namespace dao
