/*
 * Registers with SQLite a layer that hands its calls on to an existing one and changes only the
 * size reported for a main database file. WholePagesVfs::over builds and registers the layer;
 * after that SQLite calls vfsOpen, which sets up a File in front of the real layer's own file
 * object, and the file functions reach that object through realOf. The trimming itself happens in
 * fileSize. The registered layers live in one map, guarded by a mutex and kept for the life of the
 * process.
 */
#include "platform/dao/WholePagesVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace dao {

namespace {

// Sits at the start of the block SQLite allocates for a file; real points just behind it in the
// same block, so neither part is freed here.
struct File {
    sqlite3_file base;  // first: SQLite sees this
    sqlite3_file* real;
    // Set from the open flags; files opened as anything but a main database report their size
    // untouched.
    bool mainDb;
};

// pAppData is set to the underlying layer in over, before the layer is registered.
sqlite3_vfs* realOf(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// The cast holds because base is the first member of File and vfsOpen has filled in real.
sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

// Clearing the method table makes a second close do nothing and return SQLITE_OK.
int fileClose(sqlite3_file* f)
{
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    real->pMethods = nullptr;
    return rc;
}

// Offsets are not checked against the trimmed size: a read inside a partial last page still gets
// the real layer's answer.
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), out, amount, offset);
}

int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xWrite(realOf(f), in, amount, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int fileSync(sqlite3_file* f, int flags)
{
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}

// A database file's size in whole pages, by the page size its header gives.
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods->xFileSize(real, size);
    // The page size is in bytes 16 and 17 of the header, so a file under 18 bytes has none to
    // read.
    if (rc != SQLITE_OK || !reinterpret_cast<File*>(f)->mainDb || *size < 18)
        return rc;
    unsigned char header[2] = {0, 0};
    // When the header can't be read, the full size stands and the call still succeeds, as rc is
    // that of the size query.
    if (real->pMethods->xRead(real, header, 2, 16) != SQLITE_OK)
        return rc;
    // The two bytes are big-endian: 10 00 is 4096.
    sqlite3_int64 page = (header[0] << 8) | header[1];
    // 65536 does not fit in two bytes, so SQLite's file format writes it as 1.
    if (page == 1)
        page = 65536;
    // Only a power of two from 512 to 65536 is believed, which also keeps zero out of the
    // remainder. With pages of 4096, a size of 10000 loses 1808 and is given as 8192. Without a
    // valid page size the full size stands.
    if (page >= 512 && page <= 65536 && (page & (page - 1)) == 0)
        *size -= *size % page;
    return rc;
}

// Locks are taken by the real layer on the real file, so they also count against connections that
// open the file without this layer.
int fileLock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int fileUnlock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int fileSectorSize(sqlite3_file* f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// The four shared memory functions are listed in methodsV2 alone, which vfsOpen picks only when
// the real file's methods are version 2 or later and so have these members.
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}

int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}

int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

// Version 1 without shared memory, 2 with it; never memory-mapped reads
// (version 3), which would go round the size given here.
const sqlite3_io_methods methodsV1 = {1,
                                      fileClose,
                                      fileRead,
                                      fileWrite,
                                      fileTruncate,
                                      fileSync,
                                      fileSize,
                                      fileLock,
                                      fileUnlock,
                                      fileCheckReservedLock,
                                      fileControl,
                                      fileSectorSize,
                                      fileDeviceCharacteristics,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
// The last two entries are the memory-mapping calls; they may be null because SQLite does not use
// them below version 3.
const sqlite3_io_methods methodsV2 = {2,
                                      fileClose,
                                      fileRead,
                                      fileWrite,
                                      fileTruncate,
                                      fileSync,
                                      fileSize,
                                      fileLock,
                                      fileUnlock,
                                      fileCheckReservedLock,
                                      fileControl,
                                      fileSectorSize,
                                      fileDeviceCharacteristics,
                                      fileShmMap,
                                      fileShmLock,
                                      fileShmBarrier,
                                      fileShmUnmap,
                                      nullptr,
                                      nullptr};

// Opens the real file in the memory behind File. That memory is there because over sets szOsFile
// to the sum of both sizes.
int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    sqlite3_vfs* base = realOf(vfs);
    auto* file = reinterpret_cast<File*>(f);
    std::memset(file, 0, sizeof(File));
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<unsigned char*>(f) + sizeof(File));
    // Zeroed so that the test of pMethods below means something even when the real open fails
    // before setting it.
    std::memset(file->real, 0, static_cast<std::size_t>(base->szOsFile));
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // The name goes on as the same pointer, not a copy, since SQLite keeps a file's URI parameters
    // in the memory around it.
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // A failed open may still have set the real methods, and then the real file must be closed
    // here. With base.pMethods null SQLite won't call fileClose on it.
    if (rc != SQLITE_OK || !file->real->pMethods) {
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        file->base.pMethods = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    file->base.pMethods = file->real->pMethods->iVersion >= 2 ? &methodsV2 : &methodsV1;
    return SQLITE_OK;
}

// Like the other forwards, this passes the underlying layer as the first argument, because that
// layer expects its own object and its own pAppData.
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    return realOf(vfs)->xDelete(realOf(vfs), name, syncDir);
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    return realOf(vfs)->xAccess(realOf(vfs), name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return realOf(vfs)->xFullPathname(realOf(vfs), name, size, out);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* name)
{
    return realOf(vfs)->xDlOpen(realOf(vfs), name);
}

void vfsDlError(sqlite3_vfs* vfs, int size, char* out)
{
    realOf(vfs)->xDlError(realOf(vfs), size, out);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return realOf(vfs)->xDlSym(realOf(vfs), handle, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* handle)
{
    realOf(vfs)->xDlClose(realOf(vfs), handle);
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out)
{
    return realOf(vfs)->xRandomness(realOf(vfs), size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return realOf(vfs)->xSleep(realOf(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* out)
{
    return realOf(vfs)->xCurrentTime(realOf(vfs), out);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out)
{
    // The base may lack this function; 0 is returned then and out is left as it was.
    return realOf(vfs)->xGetLastError ? realOf(vfs)->xGetLastError(realOf(vfs), size, out) : 0;
}

// A base without the integer clock gives days as a double, turned here into milliseconds:
// 2460000.5 days become 212544043200000.
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    sqlite3_vfs* base = realOf(vfs);
    if (base->iVersion >= 2 && base->xCurrentTimeInt64)
        return base->xCurrentTimeInt64(base, out);
    double now = 0;
    const int rc = base->xCurrentTime(base, &now);
    *out = static_cast<sqlite3_int64>(now * 86400000.0);
    return rc;
}

// The name and the layer that points to it are held together. SQLite keeps the address of vfs, so
// a registered entry must not be moved or freed.
struct Made {
    std::string name;
    sqlite3_vfs vfs;
};

}  // namespace

const char* WholePagesVfs::over(const char* base)
{
    static std::mutex guard;
    // SQLite keeps a registered layer until the process ends: never freed.
    static auto& made = *new std::map<std::string, std::unique_ptr<Made>>;
    // Held from lookup to insertion, so that two threads asking for the same base can't both
    // register a layer.
    std::lock_guard<std::mutex> lock(guard);
    // A null base is kept under the empty key, and its layer takes the name ending in "default".
    const std::string key = base ? base : "";
    if (const auto it = made.find(key); it != made.end())
        return it->second->name.c_str();
    sqlite3_vfs* real = sqlite3_vfs_find(base);
    if (!real)
        return base;  // no such layer: the open fails as it would without this one
    auto entry = std::make_unique<Made>();
    entry->name = "qs-whole-pages-" + (key.empty() ? std::string("default") : key);
    std::memset(&entry->vfs, 0, sizeof(sqlite3_vfs));
    // Version 2 ends with xCurrentTimeInt64; the system call members of version 3 are not offered.
    entry->vfs.iVersion = 2;
    entry->vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    entry->vfs.mxPathname = real->mxPathname;
    // Points into the entry's own string, which must not change from here on.
    entry->vfs.zName = entry->name.c_str();
    entry->vfs.pAppData = real;
    entry->vfs.xOpen = vfsOpen;
    entry->vfs.xDelete = vfsDelete;
    entry->vfs.xAccess = vfsAccess;
    entry->vfs.xFullPathname = vfsFullPathname;
    entry->vfs.xDlOpen = vfsDlOpen;
    entry->vfs.xDlError = vfsDlError;
    entry->vfs.xDlSym = vfsDlSym;
    entry->vfs.xDlClose = vfsDlClose;
    entry->vfs.xRandomness = vfsRandomness;
    entry->vfs.xSleep = vfsSleep;
    entry->vfs.xCurrentTime = vfsCurrentTime;
    entry->vfs.xGetLastError = vfsGetLastError;
    entry->vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 keeps SQLite's default layer as it is, so only opens that name this one use it. If
    // registration fails the caller gets base back and works without the trimming.
    if (sqlite3_vfs_register(&entry->vfs, 0) != SQLITE_OK)
        return base;
    // Taken before the entry is moved from; the move passes on ownership only, so the string stays
    // at the same address.
    const char* name = entry->name.c_str();
    made.emplace(key, std::move(entry));
    return name;
}

}  // namespace dao
