/*
 * Reads the groups and lands of a report from T_TREE and writes the entered rates to the chosen
 * lands. Lands joins each tree node with its label, number and current T_TOTI rates for display.
 * Apply takes the picked node codes back, merges the non-zero rates into each row and calls
 * CopyBreakdown for the kinds concerned, all within one transaction. Throughout, a rate of 0 means
 * "not entered".
 */
#include "screens/general/frmWizKobetuModel.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <memory>

namespace frmWizKobetuModel {

std::vector<Group> Groups(dao::Database& db, std::int32_t report)
{
    // Groups are the tree nodes of type 1 linked to the report; the column order must match the
    // value(0) and value(1) reads below.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_TITLE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 ORDER BY F_ROW");
    std::vector<Group> out;
    dao::Recordset rs = db.openSnapshot(QString::fromUtf8(sql.text), {vb::Variant(report)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), CnvStrVal(rs.value(1))});
    return out;
}

std::vector<Land> Lands(dao::Database& db, std::int32_t report, std::int32_t group)
{
    // The brackets around the OR are needed: AND binds tighter, so without them nodes of types 10,
    // 15 and 12 from other reports and groups would be listed too. A type 2 node whose F_TOTI_TYPE
    // is NULL is left out as well, since NULL <> 1 is not true in SQL.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND "
        "((F_BUKKEN_TYPE = 2 AND F_TOTI_TYPE <> 1) OR F_BUKKEN_TYPE IN (10, 15, 12)) ORDER BY F_ROW");
    std::vector<Land> out;
    dao::Recordset rs = db.openSnapshot(QString::fromUtf8(sql.text), {vb::Variant(report), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext()) {
        Land land;
        land.node = CnvLngVal(rs.value(0));
        land.kind = static_cast<std::int16_t>(CnvLngVal(rs.value(1)));
        out.push_back(land);
    }
    for (Land& land : out) {
        land.kindLabel = GetBukkenKindLabel(db, report, land.kind);
        land.number = GetBukkenNo(db, land.node);
        // A new, cleared record for each land keeps one land's rates from showing up on the next
        // when that one has no row to read.
        ClsTToti toti;
        toti.Clear();
        toti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(land.node)});
        land.kobetu = CnvNumVal(toti.COLDATA(ClsTToti::col("F_KOBETU_RITU")));
        land.tate = CnvNumVal(toti.COLDATA(ClsTToti::col("F_TATE_RITU")));
        land.sijo = CnvNumVal(toti.COLDATA(ClsTToti::col("F_TOTI_SIJO_RITU")));
        land.quelbo = CnvNumVal(toti.COLDATA(ClsTToti::col("F_QUELBO_RITU")));
    }
    return out;
}

// The rates are tested first, so with nothing entered and nothing checked only the rate message
// appears. With sijo at 0.9 and no land checked, the first test passes and the second refuses. The
// numbers 3 and 2 match the wizard steps holding the rates and the land list.
std::optional<WizardRefusal> Check(const Rates& rates, std::size_t checkedCount)
{
    if (rates.kobetu == 0 && rates.tate == 0 && rates.sijo == 0 && rates.quelbo == 0)
        return WizardRefusal{QStringLiteral("いずれの格差も入力されていません。"), 3};
    if (checkedCount == 0)
        return WizardRefusal{QStringLiteral("物件が選択されていません。"), 2};
    return std::nullopt;
}

void CopyBreakdown(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t node,
                   std::int16_t kind)
{
    const auto source = TableRecord::ownerKey(report, group, ClsTKobetu::name("F_KAKUSA_KBN"), kind);
    std::vector<std::unique_ptr<ClsTKobetu>> rows;
    {
        dao::Recordset rs = TableRecord::OpenLines(db, ClsTKobetu::tableDef(), source,
                                                   {ClsTKobetu::name("F_COL"), ClsTKobetu::name("F_ROW")});
        for (; !rs.eof(); rs.moveNext()) {
            auto row = std::make_unique<ClsTKobetu>();
            row->Clear();
            row->RsToObj(rs);
            rows.push_back(std::move(row));
        }
    }
    // `lines` only borrows the records; `rows` owns them and must outlive the call below. A group
    // without breakdown rows leads to a call with an empty list.
    std::vector<const TableRecord*> lines;
    for (const auto& row : rows)
        lines.push_back(row.get());
    TableRecord::ReplaceLines(db, ClsTKobetu::tableDef(),
                              TableRecord::ownerKey(report, node, ClsTKobetu::name("F_KAKUSA_KBN"), kind), lines);
}

void Apply(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<std::int32_t>& nodes,
           const Rates& rates, bool copyKobetu)
{
    dao::Transaction tx(db);
    for (std::int32_t node : nodes) {
        const std::vector<vb::Variant> keys = {vb::Variant(report), vb::Variant(node)};
        ClsTToti toti;
        toti.Clear();
        // Reading the stored row first matters because the whole record is written back: with
        // kobetu 0.9 and the others 0, only F_KOBETU_RITU changes and the other three keep what
        // was read.
        toti.ReadLinkRow(db, keys);
        const std::pair<double, int> columns[] = {
            {rates.kobetu, ClsTToti::col("F_KOBETU_RITU")},
            {rates.tate, ClsTToti::col("F_TATE_RITU")},
            {rates.sijo, ClsTToti::col("F_TOTI_SIJO_RITU")},
            {rates.quelbo, ClsTToti::col("F_QUELBO_RITU")},
        };
        for (const auto& [rate, col] : columns) {
            if (rate != 0)
                toti.COLDATA(col, vb::Variant(rate));
        }
        toti.WriteLinkRow(db, keys);
        // `copyKobetu` governs kind 0 alone; the kind 3 breakdown goes along whenever a sijo rate
        // is entered.
        if (rates.kobetu != 0 && copyKobetu)
            CopyBreakdown(db, report, group, node, 0);
        if (rates.sijo != 0)
            CopyBreakdown(db, report, group, node, 3);
    }
    // Reached only after every node has been written; an error in the loop leaves the function
    // before the commit.
    tx.commit();
}

}  // namespace frmWizKobetuModel
