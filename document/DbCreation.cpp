/*
 * Builds a new database file out of the schema registry. Both public creators pass a file name and
 * a schema kind to one helper, which creates the file, makes the tables in a single transaction
 * and closes the database again.
 */
#include "document/DbCreation.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "db/MduDBCom.h"
#include "document/StorageIndexes.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/SchemaRegistry.h"

#include <QFile>

namespace {

void createFromRegistry(const QString& folder, const QString& fileName, schema::DbKind kind)
{
    const QString path = AddBackSlash(folder) + fileName;
    if (FileExists(path))
        return;
    dao::Database db;
    if (!CreateDB(db, path))
        return;  // CreateDB has said why
    try {
        dao::Transaction tx(db);
        for (const schema::TableDef* def : schema::tables(kind))
            CreateTableFromCls(db, *def);
        // The indexes need the tables made above, and inside the same transaction they are undone
        // together with them.
        if (kind == schema::DbKind::Report)
            EnsureStorageIndexes(db);
        tx.commit();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        // The transaction ended with the try block, so nothing is pending here; the database is
        // closed before its file is removed.
        CloseDB(db);
        QFile::remove(path);
        return;
    }
    CloseDB(db);
}

}  // namespace

bool CreateTableFromCls(dao::Database& db, const schema::TableDef& def)
{
    db.createTable(schema::toDaoTableDef(def));
    return true;
}

void CreateHyokaDB(const QString& folder)
{
    createFromRegistry(folder, QStringLiteral("QsHyoka.mdb"), schema::DbKind::Report);
}

void CreateMstH01DB(const QString& folder)
{
    createFromRegistry(folder, QStringLiteral("QsMSTH01.mdb"), schema::DbKind::StandardLot);
}
