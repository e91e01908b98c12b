#pragma once

class QString;

namespace dao {

// Error numbers of the database engine that callers test.
enum JetErr : int {
    ErrInvalidArgument = 3001,
    ErrTableExists = 3010,
    ErrIndexNotFound = 3015,
    ErrNoIndex = 3019,
    ErrUpdateWithoutEdit = 3020,
    ErrNoCurrentRecord = 3021,
    ErrDuplicateKey = 3022,
    ErrFileNotFound = 3024,
    ErrDiskFull = 3026,
    ErrReadOnly = 3027,
    ErrNoTransaction = 3034,
    ErrDiskIo = 3043,
    ErrBadPath = 3044,
    ErrFileInUse = 3045,
    ErrCorrupt = 3049,
    ErrNullKey = 3058,
    ErrTooFewParams = 3061,
    ErrSyntax = 3075,
    ErrNoSuchTable = 3078,
    ErrFieldNotUpdatable = 3164,
    ErrRecordDeleted = 3167,
    ErrFieldExists = 3191,
    ErrDbExists = 3204,
    ErrNotSupported = 3251,
    ErrLocked = 3260,
    ErrItemNotFound = 3265,
    ErrIndexExists = 3284,
    ErrNotDatabase = 3343,
    ErrTypeConversion = 3421,
    ErrNotAnIndex = 3800,
};

// The engine's description of a number ("%1" in it stands for the item named).
QString jetDescription(int number);
// Throws vb::VbError with the number and its description, the item put in.
[[noreturn]] void raiseJet(int number, const QString& item);
[[noreturn]] void raiseJet(int number);
// The number for a SQLite result code that concerns a database file as a
// whole when it is opened or copied (not a database, corrupt, disk full, in
// use, read-only, I/O error); 0 for any other code.
int fileFailureNumber(int sqliteResult);

}  // namespace dao
