#include "document/StorageIndexes.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/IndexDef.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

struct StorageIndex {
    const char* table;
    const char* name;
    std::initializer_list<const char*> fields;
};

const StorageIndex kStorageIndexes[] = {
    {"T_TREE", "F_PARENT_NO", {"F_PARENT_NO", "F_LINK_CODE"}},
    {"T_TATE", "F_SIKITI_KAKAKU", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_SIKITI_KAKAKU"}},
    {"T_MAN", "F_SIKITI_KAKAKU", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_SIKITI_KAKAKU"}},
};

}  // namespace

void EnsureStorageIndexes(dao::Database& db)
{
    if (db.isReadOnly() || sqlite3_db_readonly(db.connection()->db(), "main") == 1)
        return;
    // Every open asks: one look at the schema's index names, not each table's definition.
    {
        dao::Statement present = db.connection()->prepare(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN (?, ?, ?)"));
        int i = 0;
        for (const StorageIndex& ix : kStorageIndexes)
            present.bind(++i, vb::Variant(dao::SchemaSql::physicalIndexName(QString::fromLatin1(ix.table),
                                                                               QString::fromLatin1(ix.name))));
        if (present.step() && present.columnInt(0) == std::int64_t(std::size(kStorageIndexes)))
            return;
    }
    for (const StorageIndex& ix : kStorageIndexes) {
        const QString table = QString::fromLatin1(ix.table);
        if (!db.tableExists(table))
            continue;
        const dao::TableDef def = db.tableDef(table);
        dao::IndexDef index(QString::fromLatin1(ix.name), {});
        for (const char* field : ix.fields)
            index.fields << QString::fromLatin1(field);
        // A file older than the columns: its ladder adds them before this runs.
        if (def.index(index.name) ||
            std::any_of(index.fields.begin(), index.fields.end(), [&](const QString& f) { return !def.field(f); }))
            continue;
        try {
            db.createIndex(table, index);
        } catch (const vb::VbError&) {
            // Another program writing the file, a full disk: the file opens
            // without it, and the next open tries again.
            return;
        }
    }
}
