// The raw pages of an open database as a table, "sqlite_dbpage(schema)" with
// the columns pgno and data, for the sqlite3 shell's .recover, which reads a
// damaged file page by page through it. Debian's SQLite library is built
// without its own such table, so the shell loads this one (.load) before it
// recovers. Read-only: pages come straight from the database's open file, so
// a file cut short gives its pages up to where it ends, whatever its header
// says, and no page past it.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <cstring>

namespace {

struct PageTable {
    sqlite3_vtab base;
    sqlite3* db;
};

struct PageCursor {
    sqlite3_vtab_cursor base;
    sqlite3_file* file;
    sqlite3_int64 page;
    sqlite3_int64 last;
    int pageSize;
};

enum Column { Pgno = 0, Data = 1, Schema = 2 };
enum Plan { SchemaGiven = 1, PageGiven = 2 };

int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(pgno INTEGER, data BLOB, schema HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto* table = static_cast<PageTable*>(sqlite3_malloc(sizeof(PageTable)));
    if (!table)
        return SQLITE_NOMEM;
    std::memset(table, 0, sizeof(*table));
    table->db = db;
    *out = &table->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    int schema = -1;
    int page = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (c.iColumn == Schema) {
            if (!c.usable)
                return SQLITE_CONSTRAINT;  // the schema first, then the scan
            schema = i;
        } else if (c.iColumn == Pgno && c.usable) {
            page = i;
        }
    }
    int argument = 0;
    info->idxNum = 0;
    if (schema >= 0) {
        info->aConstraintUsage[schema].argvIndex = ++argument;
        info->aConstraintUsage[schema].omit = 1;
        info->idxNum |= SchemaGiven;
    }
    if (page >= 0) {
        info->aConstraintUsage[page].argvIndex = ++argument;
        info->aConstraintUsage[page].omit = 1;
        info->idxNum |= PageGiven;
        info->estimatedCost = 1;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
    } else {
        info->estimatedCost = 1e6;
    }
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* cursor = static_cast<PageCursor*>(sqlite3_malloc(sizeof(PageCursor)));
    if (!cursor)
        return SQLITE_NOMEM;
    std::memset(cursor, 0, sizeof(*cursor));
    *out = &cursor->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor)
{
    sqlite3_free(cursor);
    return SQLITE_OK;
}

// Nothing to read (no such schema, no file, no sound page size): no rows.
int filter(sqlite3_vtab_cursor* base, int plan, const char*, int, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<PageCursor*>(base);
    const auto* table = reinterpret_cast<const PageTable*>(base->pVtab);
    cursor->page = 1;
    cursor->last = 0;
    cursor->file = nullptr;
    const char* schema = "main";
    int argument = 0;
    if (plan & SchemaGiven) {
        if (const auto* named = sqlite3_value_text(argv[argument]))
            schema = reinterpret_cast<const char*>(named);
        ++argument;
    }
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(table->db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return SQLITE_OK;
    unsigned char header[2] = {0, 0};
    if (file->pMethods->xRead(file, header, 2, 16) != SQLITE_OK)
        return SQLITE_OK;
    int size = (header[0] << 8) | header[1];
    if (size == 1)
        size = 65536;
    if (size < 512 || (size & (size - 1)) != 0)
        return SQLITE_OK;
    sqlite3_int64 bytes = 0;
    if (file->pMethods->xFileSize(file, &bytes) != SQLITE_OK)
        return SQLITE_OK;
    cursor->file = file;
    cursor->pageSize = size;
    cursor->last = bytes / size;
    if (plan & PageGiven) {
        const sqlite3_int64 wanted = sqlite3_value_int64(argv[argument]);
        if (wanted < 1 || wanted > cursor->last)
            cursor->last = 0;
        else
            cursor->page = cursor->last = wanted;
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base)
{
    ++reinterpret_cast<PageCursor*>(base)->page;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base)
{
    const auto* cursor = reinterpret_cast<const PageCursor*>(base);
    return cursor->page > cursor->last;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int col)
{
    const auto* cursor = reinterpret_cast<const PageCursor*>(base);
    if (col == Pgno) {
        sqlite3_result_int64(context, cursor->page);
        return SQLITE_OK;
    }
    if (col == Schema) {
        sqlite3_result_text(context, "main", -1, SQLITE_STATIC);
        return SQLITE_OK;
    }
    void* data = sqlite3_malloc(cursor->pageSize);
    if (!data)
        return SQLITE_NOMEM;
    const int rc = cursor->file->pMethods->xRead(cursor->file, data, cursor->pageSize,
                                                 (cursor->page - 1) * sqlite3_int64(cursor->pageSize));
    // A short read fills the rest with zeros, as SQLite itself reads a page.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) {
        sqlite3_free(data);
        return rc;
    }
    sqlite3_result_blob(context, data, cursor->pageSize, sqlite3_free);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out)
{
    *out = reinterpret_cast<const PageCursor*>(base)->page;
    return SQLITE_OK;
}

// Eponymous only (no xCreate): it cannot be made a table of any database.
sqlite3_module pageModule = {
    0,       nullptr, connect, bestIndex, disconnect, disconnect, open,    close,
    filter,  next,    eof,     column,    rowid,      nullptr,    nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr,   nullptr,    nullptr,    nullptr, nullptr,
};

// The recovery makes the file's tables afresh in a scratch database of its
// own, which holds no rows: a collation that the schema names (ours, JETTEXT)
// need only exist there, in any order.
int compareBytes(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    const int common = leftSize < rightSize ? leftSize : rightSize;
    const int order = common > 0 ? std::memcmp(left, right, static_cast<std::size_t>(common)) : 0;
    return order != 0 ? order : leftSize - rightSize;
}

void collationNeeded(void*, sqlite3* db, int encoding, const char* name)
{
    sqlite3_create_collation(db, name, encoding, nullptr, compareBytes);
}

int onConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_collation_needed(db, nullptr, collationNeeded);
    return SQLITE_OK;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**,
                                                                             const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    // Every connection the shell opens from here on, the recovery's own among them.
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(onConnection));
    onConnection(db, nullptr, api);
    return sqlite3_create_module(db, "sqlite_dbpage", &pageModule, nullptr);
}
