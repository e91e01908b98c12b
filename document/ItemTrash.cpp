/*
 * Moves items into and out of the trash and deletes them for good. A move copies the item to its
 * destination, deletes it at the source, and deletes the copy again when that second step fails.
 * The public functions choose the copy function, the kind, the direction and the two texts of the
 * copy's registry row. Deleting a report reads the picture names while its rows still exist,
 * removes the rows in one transaction, and only then removes the files, which no rollback could
 * bring back.
 */
#include "document/ItemTrash.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/ItemCopy.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "records/ClsTMokuroku.h"
#include "records/SchemaRegistry.h"

#include <QFileInfo>

namespace {

// The picture names of the report's catalogue rows, each once: two rows may show the same picture.
QStringList pictureNames(dao::Database& db, std::int32_t code)
{
    const QString file = QString::fromLatin1(ClsTMokuroku::name("F_FILE_NAME"));
    // %1 fills both places of the file column; the code goes in as a parameter. Comparing Null
    // with '' is not true in SQL, so rows with a Null name are left out along with the empty ones.
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 <> ''")
            .arg(file, QLatin1String(ClsTMokuroku::tableDef().tableName), QLatin1String(ClsTMokuroku::name("F_LINK_CODE"))),
        {vb::Variant(code)});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    names.removeDuplicates();
    return names;
}

QString databaseFolder(const dao::Database& db)
{
    // absolutePath leaves off the closing slash: C:/work/a.mdb gives C:/work/ here.
    return QFileInfo(db.path()).absolutePath() + QLatin1Char('/');
}

void deletePictures(dao::Database& db, const QStringList& names, std::int32_t code)
{
    const QString folder = databaseFolder(db);
    QStringList failed;
    // One failure does not stop the rest; the names are gathered so that the user sees a single
    // box. Coming from deleteItem the report's own rows are already gone, coming from
    // DeleteImageFiles they still exist.
    for (const QString& name : names) {
        if (!ClsTMokuroku::DeletePicture(db, folder, name, code))
            failed << name;
    }
    if (!failed.isEmpty())
        ui::msgBox(failed.join(QLatin1Char(',')) + QStringLiteral("の削除に失敗しました。"), ui::MsgIcon::Critical,
                   ui::MsgButtons::Ok);
}

// Deletes the item's registry row and its rows in every other table of the kind.
void deleteItemRows(dao::Database& db, schema::DbKind kind, std::int32_t code)
{
    dao::Transaction tx(db);
    for (const schema::TableDef* def : schema::tables(kind)) {
        // The registry row is found by its own code, rows of the other tables by the link column.
        // Deleting item 7 by the code column everywhere would hit rows numbered 7 that belong to
        // other items.
        if (def == &ClsTProp::tableDef())
            TableRecord::DeleteRows(db, QString::fromLatin1(def->tableName),
                                    {{QString::fromLatin1(schema::kCodeColumn), vb::Variant(code)}});
        else
            DeleteLinkRows(db, *def, code);
    }
    tx.commit();
}

// DeleteHyoka and DeleteHyojun; false when the rows could not be deleted (shown).
bool deleteItem(const QString& folder, const QString& kind, std::int32_t code)
{
    dao::Database db;
    // The false result matters to moveItem: the item is still at the source, so its copy has to
    // go.
    if (!OpenProjectDB(db, folder, kind, false)) {
        CloseDB(db);
        return false;
    }
    const bool report = kind == QLatin1String("H");
    try {
        // Pictures go only after their rows are gone for good.
        const QStringList pictures = report ? pictureNames(db, code) : QStringList();
        // The rows are committed when this returns. A picture that DeletePicture answers with
        // false is reported but leaves the result true, so a move keeps its copy.
        deleteItemRows(db, report ? schema::DbKind::Report : schema::DbKind::StandardLot, code);
        deletePictures(db, pictures, code);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        CloseDB(db);
        return false;
    }
    CloseDB(db);
    return true;
}

using CopyFn = std::int32_t (*)(const QString&, const QString&, std::int32_t, const QString&, const QString&,
                                const QString&);

// Copies the item, then deletes it from where it was; a failed delete takes the copy back.
void moveItem(CopyFn copyItem, const QString& kind, const QString& from, const QString& to, std::int32_t code,
              const QString& folderText, const QString& deleteText)
{
    const std::int32_t copy = copyItem(from, to, code, folderText, deleteText, QString());
    // 0 means that nothing reached the destination, so the source must not be deleted.
    if (copy == 0)
        return;
    // The copy has drawn its own code: item 5 may be 12 at the destination, and deleting 5 there
    // would remove a different item.
    if (!deleteItem(from, kind, code))
        deleteItem(to, kind, copy);
}

}  // namespace

void MoveHyokaToTrash(const QString& folder, std::int32_t code)
{
    // The copy's registry row notes the folder the item came from and the time it was moved.
    moveItem(CopyHyoka, QStringLiteral("H"), folder, TrashFolder(), code, folder, registryTimeText());
}

void MoveHyojunToTrash(const QString& folder, std::int32_t code)
{
    moveItem(CopyHyojun, QStringLiteral("K"), folder, TrashFolder(), code, folder, registryTimeText());
}

void RestoreHyokaFromTrash(const QString& folder, std::int32_t code)
{
    // Both texts are empty, so the restored row no longer carries the folder and time noted by the
    // move. The target folder comes from the caller and is not read from the trash row.
    moveItem(CopyHyoka, QStringLiteral("H"), TrashFolder(), folder, code, QString(), QString());
}

void RestoreHyojunFromTrash(const QString& folder, std::int32_t code)
{
    moveItem(CopyHyojun, QStringLiteral("K"), TrashFolder(), folder, code, QString(), QString());
}

void DeleteHyoka(const QString& folder, std::int32_t code)
{
    deleteItem(folder, QStringLiteral("H"), code);
}

void DeleteHyojun(const QString& folder, std::int32_t code)
{
    deleteItem(folder, QStringLiteral("K"), code);
}

void DeleteImageFiles(dao::Database& db, std::int32_t code)
{
    // The names come from the report's catalogue rows, so call this while those rows still exist.
    deletePictures(db, pictureNames(db, code), code);
}

bool DeleteLinkRows(dao::Database& db, const schema::TableDef& table, std::int32_t code)
{
    // For tables that carry the link column. The registry is keyed by its code column and is
    // handled apart in deleteItemRows. No transaction is opened here; the caller's applies.
    TableRecord::DeleteRows(db, QString::fromLatin1(table.tableName),
                            {{QString::fromLatin1(schema::kLinkColumn), vb::Variant(code)}});
    return true;
}
