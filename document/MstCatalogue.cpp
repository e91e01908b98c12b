/*
 * Turns the stored kind rows into a catalogue indexed by kind code, searches it, and copies one
 * kind between master databases. CopyMstTable opens both databases and turns an error into a
 * message and 0, while CopyMstKind does the work and lets errors through. The catalogue position
 * ties it together: it is the registry's F_CODE and it leads to the table to copy.
 */
#include "document/MstCatalogue.h"

#include "common/ErrorBoxes.h"
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/MduDBCom.h"
#include "document/MstCatalogueData.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>

namespace {

// Two separate handles can still be one file, so canonical paths are compared as well. Qt gives an
// empty canonical path for a file that does not exist, and two empty paths must not count as
// equal.
bool mstCatalogueSameFile(const dao::Database& a, const dao::Database& b)
{
    if (a.connection() == b.connection())
        return true;
    const QString pa = QFileInfo(a.path()).canonicalFilePath();
    return !pa.isEmpty() && pa == QFileInfo(b.path()).canonicalFilePath();
}

}  // namespace

std::int32_t GetMstCatalogue(std::vector<MstKind>& catalogue)
{
    // Decoded once: every screen asks for it, and the copies share the texts.
    static const std::vector<MstKind> decoded = [] {
        std::vector<MstKind> all;
        all.reserve(kMstKindCount + 1);
        // The empty entry shifts the rows by one, so kMstKindRows[0] lands at position 1 and the
        // last row at 190.
        all.emplace_back();
        for (const MstKindRow& r : kMstKindRows) {
            all.push_back(MstKind{QString::fromUtf8(r.title), QString::fromUtf8(r.table), r.kindFlag, r.colCount,
                                  QString::fromUtf8(r.colTitles), QString::fromUtf8(r.colWidths)});
        }
        return all;
    }();
    catalogue = decoded;
    return kMstKindCount;
}

std::int32_t FindMstIndex(const std::vector<MstKind>& catalogue, std::int32_t count, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Position 0 makes the size one more than the last position: 191 entries cut a count of 500 to
    // 190. An empty vector gives -1 and the loop does not run.
    const std::int32_t last = std::min<std::int32_t>(count, static_cast<std::int32_t>(catalogue.size()) - 1);
    for (std::int32_t i = 1; i <= last; ++i) {
        const MstKind& k = catalogue[static_cast<std::size_t>(i)];
        if (k.Title == text || k.Table == text)
            return i;
    }
    return 0;
}

std::int32_t CopyMstKind(dao::Database& source, dao::Database& target, std::int32_t kind,
                         const QString& folderText, const QString& deleteText)
{
    std::vector<MstKind> catalogue;
    // The call that gives the upper limit also fills catalogue, which is indexed further down.
    if (kind < 1 || kind > GetMstCatalogue(catalogue))
        return 0;
    // Deleting the target's rows first would delete the very rows to be copied.
    if (mstCatalogueSameFile(source, target)) {
        ui::msgBox(QStringLiteral("コピー元とコピー先が同じマスタのため、コピーしませんでした。"),
                   ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
        return 0;
    }
    const QString table = catalogue[static_cast<std::size_t>(kind)].Table;
    const QString registry = QString::fromUtf8(ClsTProp::tableDef().tableName);
    const QString codeColumn = QString::fromLatin1(ClsTProp::name("F_CODE"));

    // The registry row is read before the target is touched, so a missing row returns 0 with
    // nothing deleted.
    ClsTProp prop;
    {
        dao::Recordset rs = source.openSnapshot(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                .arg(dao::SchemaSql::quote(registry), dao::SchemaSql::quote(codeColumn)),
            {vb::Variant(kind)});
        if (rs.eof())
            return 0;
        prop.RsToObj(rs);
    }
    prop.COLDATA(ClsTProp::col("F_CODE"), vb::Variant(kind));
    prop.COLDATA(ClsTProp::col("F_FOLDER"), vb::Variant(folderText));
    prop.COLDATA(ClsTProp::col("F_DELETE"), vb::Variant(deleteText));

    // Registry row and table contents are replaced together; neither change stands without the
    // commit at the end.
    dao::Transaction tx(target);
    target.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(dao::SchemaSql::quote(registry), dao::SchemaSql::quote(codeColumn)),
                   {vb::Variant(kind)});
    {
        dao::Recordset rs = target.openTable(registry);
        rs.addNew();
        prop.ObjToRs(rs);
        rs.update();
    }
    target.execute(QStringLiteral("DELETE FROM %1").arg(dao::SchemaSql::quote(table)));
    {
        dao::Recordset from = source.openSnapshot(QStringLiteral("SELECT * FROM %1").arg(dao::SchemaSql::quote(table)));
        dao::Recordset to = target.openTable(table);
        ClsTMst row;
        row.TableName(table);
        for (; !from.eof(); from.moveNext()) {
            // One row object serves the whole loop, so it is cleared to keep a value from the
            // previous record out of the next.
            row.Clear();
            row.RsToObj(from);
            to.addNew();
            row.ObjToRs(to);
            to.update();
        }
    }
    tx.commit();
    return kind;
}

std::int32_t CopyMstTable(const QString& sourceFolder, const QString& targetFolder, std::int32_t kind,
                          const QString& folderText, const QString& deleteText)
{
    dao::Database source;
    dao::Database target;
    std::int32_t result = 0;
    try {
        // The target is opened only once the source is open; if either fails, result stays 0.
        if (OpenProjectDB(source, sourceFolder, QStringLiteral("M"), false) &&
            OpenProjectDB(target, targetFolder, QStringLiteral("M"), true))
            result = CopyMstKind(source, target, kind, folderText, deleteText);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        result = 0;
    }
    CloseDB(target);
    CloseDB(source);
    return result;
}
