/*
 * Carries out trash, restore, delete, rename and paste for rows of the home list. A row names its
 * item by its icon, which gives the database kind, by its folder in sub-item 2 and by its code.
 * After a move or delete the result is read from the registry the item should have left, through
 * ItemExists, and not from the call that did the work.
 */
#include "shell/HomeOps.h"

#include "common/CsvFields.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "db/TableSchema.h"
#include "document/ItemCopy.h"
#include "document/ItemRegistry.h"
#include "document/ItemTrash.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"

#include <QDir>

namespace {

// Seeks the registry row of the code; the set is positioned on it unless noMatch().
dao::Recordset seekItemRow(dao::Database& db, std::int32_t code, bool readOnly)
{
    dao::Recordset rs = db.openTable(QString::fromLatin1(ClsTProp::tableDef().tableName), readOnly);
    // seek searches by the current index, so the index has to be set first.
    rs.setIndex(QString::fromLatin1(schema::kPrimaryIndex));
    rs.seek(QStringLiteral("="), {vb::Variant(code)});
    return rs;
}

}  // namespace

bool HomeOps::ItemExists(const QString& folder, const QString& kind, std::int32_t code)
{
    dao::Database db;
    if (!OpenProjectDB(db, AddBackSlash(folder), kind, false))
        return false;
    return !seekItemRow(db, code, true).noMatch();
}

bool HomeOps::MoveToTrash(const HomeRow& row)
{
    const QString kind = HomeListModel::KindOfIcon(row.icon);
    const QString folder = row.subItem(2);
    if (kind == QLatin1String("H"))
        MoveHyokaToTrash(folder, row.code);
    else if (kind == QLatin1String("K"))
        MoveHyojunToTrash(folder, row.code);
    else
        return false;
    return !ItemExists(folder, kind, row.code);
}

// For a row that is neither a report nor a standard lot nothing happens and folderMade keeps its
// old value. The folder is made before the item is touched, so an error 76 leaves the item in the
// trash.
bool HomeOps::Restore(const HomeRow& row, bool* folderMade)
{
    const QString kind = HomeListModel::KindOfIcon(row.icon);
    if (kind != QLatin1String("H") && kind != QLatin1String("K"))
        return false;
    const QString dest = row.subItem(2);
    if (folderMade)
        *folderMade = false;
    if (dest.isEmpty())
        vb::raise(76);
    if (!FolderExists(dest)) {
        // One level only: a missing parent means the origin is gone too.
        if (!QDir().mkdir(dest))
            vb::raise(76);
        if (folderMade)
            *folderMade = true;
    }
    if (kind == QLatin1String("H"))
        RestoreHyokaFromTrash(dest, row.code);
    else
        RestoreHyojunFromTrash(dest, row.code);
    return !ItemExists(TrashFolder(), kind, row.code);
}

// Works in the trash folder and not in sub-item 2, which for a trash row is the folder it came
// from. Only rows of the trash list may be passed, since the same code from elsewhere can name
// another item there.
bool HomeOps::DeleteForGood(const HomeRow& row)
{
    const QString kind = HomeListModel::KindOfIcon(row.icon);
    if (kind == QLatin1String("H"))
        DeleteHyoka(TrashFolder(), row.code);
    else if (kind == QLatin1String("K"))
        DeleteHyojun(TrashFolder(), row.code);
    else
        return false;
    return !ItemExists(TrashFolder(), kind, row.code);
}

HomeOps::RenameResult HomeOps::RenameItem(const QString& folder, const QString& kind, std::int32_t code,
                                          const QString& name)
{
    dao::Database db;
    if (kind.isEmpty() || !OpenProjectDB(db, AddBackSlash(folder), kind, false))
        return RenameResult::NoDatabase;
    dao::Recordset rs = seekItemRow(db, code, false);
    if (rs.noMatch())
        return RenameResult::NotFound;
    // The row must be put into edit mode before a value is set, and only update() stores it.
    rs.edit();
    rs.setValue(QString::fromLatin1(ClsTProp::name("F_KEY")), vb::Variant(name));
    rs.update();
    return RenameResult::Renamed;
}

QList<HomeRow> HomeOps::PasteRows(const QString& clipboardText, const QString& folder)
{
    QList<HomeRow> out;
    const QString dest = AddBackSlash(folder);
    const HomeFolderKind where = FolderKindOf(dest);
    const int subs = int(HomeListModel::Layout(where).size()) - 1;
    for (const QString& line : clipboardText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList f;
        // Field 4 is sub-item 2, the folder to copy from, so a line needs at least five fields.
        if (!SplitCsvLine(line, f) || f.size() < 5)
            continue;
        const QString kind = HomeListModel::KindOfIcon(f.at(0));
        bool ok = false;
        const std::int32_t code = f.at(1).toInt(&ok);
        if (!ok)
            continue;
        if (kind == QLatin1String("H") ? where != HomeFolderKind::Data
                                       : !(kind == QLatin1String("K") && where == HomeFolderKind::StandardLot))
            continue;
        QString newName;
        {
            // The new name is settled and this database let go before the copy starts.
            dao::Database db;
            if (!OpenProjectDB(db, dest, kind, true))
                continue;
            newName = MakeNewPropName(db, kind, f.at(2));
        }
        const std::int32_t newCode = kind == QLatin1String("H")
                                         ? CopyHyoka(f.at(4), dest, code, QString(), QString(), newName)
                                         : CopyHyojun(f.at(4), dest, code, QString(), QString(), newName);
        // A code of 0 gives no row, but the lines after it are still pasted, so the result can be
        // shorter than the clipboard.
        if (newCode == 0)
            continue;
        HomeRow row;
        row.icon = f.at(0);
        row.code = newCode;
        row.name = newName;
        // Sub-item 1 is field 3, hence i + 2; fields the line lacks become empty. The place is
        // then replaced by the target in both its columns: in a data folder subs is 8, so these
        // are sub[1] and sub[6].
        for (int i = 1; i <= subs; ++i)
            row.sub << f.value(i + 2);
        row.sub[1] = dest;
        row.sub[subs - 2] = dest;
        out << row;
    }
    return out;
}
