/*
 * Reads the properties of a report in their stored order and writes a new order back, with no
 * widgets involved. LoadRows collects the nodes from T_TREE and then looks up label and number for
 * each; SaveOrder numbers the codes it is given in the order they come.
 */
#include "shell/frmDlgBknSortModel.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTTree.h"

std::vector<frmDlgBknSortModel::Row> frmDlgBknSortModel::LoadRows(dao::Database& db, std::int32_t report)
{
    // F_MOKUTEKI_PRN 1 is the second choice, 印字しない（未登記）, in the property panel of frmDlgHOption,
    // so properties set that way are missing from the list. SaveOrder is then not given their
    // codes, and they keep their old F_SORT_NO.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO > 0 "
        "AND F_MOKUTEKI_PRN <> 1 AND ((F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 1) OR (F_BUKKEN_TYPE = 14) "
        "OR (F_BUKKEN_TYPE = 4)) ORDER BY F_SORT_NO, F_TITLE, F_TITLE_EDA, F_ROW");
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;  // code, kind
    {
        // The codes are collected first so that the recordset is gone before the lookups below
        // send their own queries over the same connection.
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    std::vector<Row> rows;
    rows.reserve(nodes.size());
    for (const auto& [code, kind] : nodes) {
        Row r;
        r.code = code;
        r.kindLabel = GetBukkenKindLabel(db, report, kind);
        r.number = GetBukkenNo(db, code);
        r.numeric = NumericText(r.number);
        rows.push_back(r);
    }
    return rows;
}

// Takes the leading number: "１２" is narrowed to "12" and gives "12", "3-2" gives "3". Text without
// a leading number counts as 0 and gives an empty string, as does "0".
QString frmDlgBknSortModel::NumericText(const QString& number)
{
    const double value = vb::Val(vb::StrConvNarrow(number));
    return value == 0 ? QString() : vb::CStr(value);
}

void frmDlgBknSortModel::SaveOrder(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& codes)
{
    if (report == 0)
        return;
    static constexpr RecordSql<ClsTTree> sql("UPDATE T_TREE SET F_SORT_NO = ? WHERE F_CODE = ?");
    // The numbers and the report's update stamp share one transaction, so a new order is not
    // stored without its stamp. Codes 40, 12, 7 get the positions 1, 2, 3.
    dao::Transaction tx(db);
    std::int32_t position = 0;
    for (std::int32_t code : codes)
        db.execute(sql, {vb::Variant(++position), vb::Variant(code)});
    TouchPropUpdate(db, report);
    tx.commit();
}
