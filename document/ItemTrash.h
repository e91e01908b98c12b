#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}
namespace schema {
struct TableDef;
}

// Moving reports and standard lots into the trash (the report and standard-lot
// databases of TrashFolder()), restoring them and deleting them for good.
//
// A move or restore copies the item (one transaction on the destination) and
// only then deletes it from where it was; when the copy fails nothing changes,
// and when the delete fails the copy is taken back. Every failure is shown.

void MoveHyokaToTrash(const QString& folder, std::int32_t code);
void MoveHyojunToTrash(const QString& folder, std::int32_t code);
// Restores trash item `code` into the folder (its database created when missing).
void RestoreHyokaFromTrash(const QString& folder, std::int32_t code);
void RestoreHyojunFromTrash(const QString& folder, std::int32_t code);

// Deletes the report's registry row and its rows in every report table in one
// transaction, then its pictures. Nothing happens when the folder has no
// report database; a database failure is shown and deletes nothing.
void DeleteHyoka(const QString& folder, std::int32_t code);
// The same for a standard lot of the folder's standard-lot database.
void DeleteHyojun(const QString& folder, std::int32_t code);

// Deletes the pictures named by the report's T_MOKUROKU rows from the folder of
// the database (a picture another report also names stays); the names it could
// not delete are shown in one message, followed by "の削除に失敗しました。".
void DeleteImageFiles(dao::Database& db, std::int32_t code);

// Deletes every row of the report in the table. True.
bool DeleteLinkRows(dao::Database& db, const schema::TableDef& table, std::int32_t code);
