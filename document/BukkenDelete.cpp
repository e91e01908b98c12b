/*
 * Deletes one property's rows from a report database or replaces them with copies of another
 * property's. Both paths take their table list from BukkenTables, which picks tables by their
 * columns, so a registered report table with both key columns takes part without a change here.
 * DeleteBukken then handles the rows that point at the node from elsewhere. CopyBukkenData runs
 * CopyBukkenTable table by table and afterwards clears what holds only within the source's group.
 * Writes sit in a Transaction on the database written, and an exception before commit leaves it
 * uncommitted.
 */
#include "document/BukkenDelete.h"

#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/SchemaRegistry.h"

#include <cstring>

namespace {

bool hasBukkenColumn(const schema::TableDef& def, const char* name)
{
    for (int i = 0; i < def.columnCount; ++i) {
        if (std::strcmp(def.columns[i].name, name) == 0)
            return true;
    }
    return false;
}

// Any row of a table, read and written by name through the table's column list.
class BukkenCopyRow final : public TableRecord {
public:
    explicit BukkenCopyRow(const schema::TableDef& def) : TableRecord(def, GetKind::Raw) {}
    void addTo(dao::Recordset& rs) { addWithNextCode(rs); }
};

// The path counts because codes repeat between files: report 1, node 5 in two files are two
// different properties.
bool sameBukken(const dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty,
                const dao::Database& dst, std::int32_t dstReport, std::int32_t dstProperty)
{
    return src.path() == dst.path() && srcReport == dstReport && srcProperty == dstProperty;
}

}  // namespace

std::vector<const schema::TableDef*> BukkenTables()
{
    // The pointers are the registry's own, not copies; CopyBukkenData compares them by address
    // with the records' tableDef().
    std::vector<const schema::TableDef*> out;
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        if (hasBukkenColumn(*def, schema::kLinkColumn) && hasBukkenColumn(*def, schema::kNodeColumn))
            out.push_back(def);
    }
    return out;
}

void DeleteBukken(dao::Database& db, std::int32_t report, std::int32_t property, std::int32_t kind)
{
    // The kind is only tested against 0. No statement depends on it, since the rows leave every
    // property table whatever the kind.
    if (!db.isOpen() || report == 0 || property == 0 || kind == 0)
        return;
    static constexpr RecordSql<ClsTTree> treeSql("DELETE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?");
    // The node's own T_SIKITI rows go by F_BUKKEN_CODE in the loop below; this catches rows kept
    // under other nodes that name it in F_SANSHO_BUKKEN_CODE.
    static constexpr RecordSql<ClsTSikiti> referringSql(
        "DELETE FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_SANSHO_BUKKEN_CODE = ?");
    // The price is zeroed with the code, so no price stays behind from a lot that is gone.
    static constexpr RecordSql<ClsTToti> totiSql(
        "UPDATE T_TOTI SET F_HYOJUN_CODE = 0, F_HYOJUN_KAKAKU = 0 WHERE F_LINK_CODE = ? AND F_HYOJUN_CODE = ?");
    static constexpr RecordSql<ClsTSikiti> sikitiSql(
        "UPDATE T_SIKITI SET F_HYOJUN_CODE = 0, F_HYOJUN_KAKAKU = 0 WHERE F_LINK_CODE = ? AND F_HYOJUN_CODE = ?");
    static constexpr RecordSql<ClsTKakuti> kakutiSql(
        "UPDATE T_KAKUTI SET F_HYOJUN_CODE = 0 WHERE F_LINK_CODE = ? AND F_HYOJUN_CODE = ?");
    static constexpr RecordSql<ClsTKyoyo> kyoyoSql(
        "UPDATE T_KYOYO SET F_MOKU_BUKKEN_CODE = 0 WHERE F_LINK_CODE = ? AND F_MOKU_BUKKEN_CODE = ?");

    // One key serves all six statements, so each must have its placeholders in the order report,
    // node. Both are plain integers: a swapped pair would match other rows without raising an
    // error.
    const dao::Params key{vb::Variant(report), vb::Variant(property)};
    dao::Transaction tx(db);
    db.execute(treeSql, key);
    for (const schema::TableDef* def : BukkenTables())
        TableRecord::DeleteRows(db, QString::fromLatin1(def->tableName), TableRecord::ownerKey(report, property));
    db.execute(referringSql, key);
    db.execute(totiSql, key);
    db.execute(sikitiSql, key);
    db.execute(kakutiSql, key);
    db.execute(kyoyoSql, key);
    tx.commit();
}

void CopyBukkenTable(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                     std::int32_t dstReport, std::int32_t dstProperty, const schema::TableDef& table)
{
    // The same-property test has to come before the delete, which would otherwise remove the very
    // rows about to be read.
    if (!src.isOpen() || !dst.isOpen() || sameBukken(src, srcReport, srcProperty, dst, dstReport, dstProperty))
        return;
    const QString name = QString::fromLatin1(table.tableName);
    dao::Transaction tx(dst);
    // The delete runs even if the source has no rows; the destination then ends up empty too.
    TableRecord::DeleteRows(dst, name, TableRecord::ownerKey(dstReport, dstProperty));
    dao::Recordset from = TableRecord::OpenLines(src, name, TableRecord::ownerKey(srcReport, srcProperty),
                                                 {QString::fromLatin1(schema::kCodeColumn)});
    if (!from.eof()) {
        dao::Recordset to = dst.openTable(name);
        BukkenCopyRow row(table);
        // Within one file, reading and adding work on the same table. The added rows carry the
        // destination's key, so they do not meet the source's selection.
        for (; !from.eof(); from.moveNext()) {
            row.Clear();
            row.RsToObj(from);
            // The two keys are set after RsToObj because it loads the source's values into them;
            // set earlier, they would be overwritten and the copy would land on the source
            // property.
            row.COLDATA(QString::fromLatin1(schema::kLinkColumn), vb::Variant(dstReport));
            row.COLDATA(QString::fromLatin1(schema::kNodeColumn), vb::Variant(dstProperty));
            row.addTo(to);
        }
    }
    CloseRs(from);
    tx.commit();
}

void CopyBukkenTable(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                     std::int32_t dstReport, std::int32_t dstProperty, const TableRecord& record)
{
    // The record only tells which table is meant; its column values are not used.
    CopyBukkenTable(src, srcReport, srcProperty, dst, dstReport, dstProperty, record.tableDef());
}

void CopyBukkenData(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                    std::int32_t dstReport, std::int32_t dstProperty, std::int32_t kind)
{
    if (!dst.isOpen() || dstReport == 0 || dstProperty == 0 || kind == 0)
        return;
    if (sameBukken(src, srcReport, srcProperty, dst, dstReport, dstProperty))
        return;
    const bool sameFile = src.isOpen() && src.path() == dst.path();
    // Group numbers are compared only within one report of one file, as equal numbers elsewhere
    // mean nothing: group 3 of report 1 is not group 3 of report 2. The && order also spares both
    // look-ups in those cases.
    const bool sameGroup = sameFile && srcReport == dstReport &&
                           GetGroupNo(src, srcReport, srcProperty) == GetGroupNo(dst, dstReport, dstProperty);

    // The kind's own table goes first and is skipped in the loop, so it is copied once. For a kind
    // without a table, such as 7, detail is null and the loop alone fills the list.
    const schema::TableDef* detail = BukkenTableDef(kind);
    std::vector<const schema::TableDef*> tables;
    if (detail)
        tables.push_back(detail);
    for (const schema::TableDef* def : BukkenTables()) {
        // The lot rows and their standard lot belong to the source group; the
        // heading is the root's alone.
        if (def != detail && def != &ClsTKakuti::tableDef() && def != &ClsTHyodai::tableDef())
            tables.push_back(def);
    }

    // This outer transaction joins all tables into one operation; CopyBukkenTable opens a further
    // one on the same database for each table.
    dao::Transaction tx(dst);
    for (const schema::TableDef* def : tables) {
        if (def == &ClsTSikiti::tableDef() && !sameGroup)
            TableRecord::DeleteRows(dst, QString::fromLatin1(def->tableName),
                                    TableRecord::ownerKey(dstReport, dstProperty));
        else
            CopyBukkenTable(src, srcReport, srcProperty, dst, dstReport, dstProperty, *def);
    }
    // This must follow the loop, because the copied T_TOTI rows bring the source's standard lot
    // and price with them. Within the same group the reference still holds and is kept.
    if (!sameGroup) {
        static constexpr RecordSql<ClsTToti> sql("UPDATE T_TOTI SET F_HYOJUN_CODE = 0, F_HYOJUN_KAKAKU = 0 "
                                                 "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?");
        dst.execute(sql, {vb::Variant(dstReport), vb::Variant(dstProperty)});
    }
    tx.commit();
}
