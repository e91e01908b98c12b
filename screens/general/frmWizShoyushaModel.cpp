/*
 * Finds the nodes of a report that can carry owners and writes a list of names to the chosen ones.
 * Check wants at least one node and one non-empty name before Apply runs. Apply keys a row by
 * report, node, position in the list and a fixed 0, so the order of the names decides which stored
 * row is changed.
 */
#include "screens/general/frmWizShoyushaModel.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTTree.h"

namespace frmWizShoyushaModel {

std::vector<WizardItem> Items(dao::Database& db, std::int32_t report)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_TOTI_TYPE IN (0, 1) "
        "AND F_BUKKEN_TYPE IN (2, 3, 5) ORDER BY F_ROW");
    // Codes and kinds are gathered first, so the recordset is gone before the number and label
    // lookups query the database.
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
    {
        dao::Recordset rs = db.openSnapshot(QString::fromUtf8(sql.text), {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    std::vector<WizardItem> out;
    for (const auto& [node, kind] : nodes)
        out.push_back({node, GetBukkenNo(db, node), GetBukkenKindLabel(db, report, kind)});
    return out;
}

std::optional<WizardRefusal> Check(std::size_t checkedCount, const QStringList& names)
{
    if (checkedCount == 0)
        return WizardRefusal{QStringLiteral("物件が選択されていません。"), 1};
    bool any = false;
    // One filled row is enough, and a name made of spaces counts as filled.
    for (const QString& n : names)
        any = any || !n.isEmpty();
    if (!any)
        return WizardRefusal{QStringLiteral("所有者名が入力されていません。"), 2};
    return std::nullopt;
}

void Apply(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& nodes, const QStringList& names)
{
    dao::Transaction tx(db);
    for (std::int32_t node : nodes) {
        for (int i = 0; i < names.size(); ++i) {
            // A blank is skipped but still uses up its number: A, blank, C writes rows 1 and 3 and
            // leaves row 2 alone.
            if (names[i].isEmpty())
                continue;
            const std::vector<vb::Variant> keys = {vb::Variant(report), vb::Variant(node),
                                                   vb::Variant(std::int32_t(i + 1)),
                                                   vb::Variant(static_cast<std::int16_t>(0))};
            ClsTShoyusha owner;
            owner.Clear();
            // The stored row is read before the name is set, so its other columns are written back
            // unchanged.
            owner.ReadLinkRow(db, keys);
            owner.COLDATA(ClsTShoyusha::col("F_SHOYUSHA"), vb::Variant(names[i]));
            owner.WriteLinkRow(db, keys);
        }
    }
    tx.commit();
}

}  // namespace frmWizShoyushaModel
