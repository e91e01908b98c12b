/*
 * Builds the appraised-value list in one pass over the report's valued tree nodes, and supplies
 * the heading row the screen reads and writes. HyokaList takes each node's price from its own
 * record, while a label set by the last group passed is carried down to the properties that
 * follow, so the result depends on the F_ROW order of the query. Shared-use sub-lines are added
 * straight after the property they belong to.
 */
#include "screens/general/frmH12Model.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/MokurokuCounter.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"
#include "screens/general/frmH13Model.h"

namespace frmH12Model {

namespace {

constexpr std::int32_t kGroupKind = 1;

// A node without a record is still listed, at price 0.
double priceOf(const TableRecord* rec, const char* column)
{
    return rec ? CnvNumVal(rec->COLDATA(QString::fromLatin1(column))) : 0.0;
}

}  // namespace

QStringList Headings()
{
    return {QStringLiteral("物件ID"), QStringLiteral("種類"), QStringLiteral("グループ名物件番号"),
            QStringLiteral("種類"), QStringLiteral("価格(円)")};
}

void HyokaList(dao::Database& db, std::int32_t report, std::vector<ValueRow>& rows)
{
    if (report == 0)
        return;
    // The root carries F_TOTI_TYPE 0 from its creation but no value of its own.
    static constexpr RecordSql<ClsTTree> kNodes(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_CHILDREN FROM T_TREE WHERE F_LINK_CODE = ? AND F_HYOKA_CHK = 1 "
        "AND F_BUKKEN_TYPE <> 0 AND (F_BUKKEN_TYPE = 1 OR F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 1) ORDER BY F_ROW");
    dao::Recordset rs = db.openSnapshot(kNodes, {vb::Variant(report)});
    MokurokuCounter shared(db, report);
    QString label;
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t code = CnvLngVal(rs.value(0));
        const std::int32_t kind = CnvLngVal(rs.value(1));
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(db, kind, report, code, rec);
        // A missing group record counts as flag 1, so the group gets no line. Flag 0 with 3
        // children gives a lump-sum line and members labelled 内訳価格; flag 0 with 1 child gives no
        // line and the label 評価額.
        if (kind == kGroupKind) {
            // A group valued as a whole of more than one property heads its members.
            if (CnvNumVal(rec ? rec->COLDATA(ClsTGroup::name("F_IKKATU_CHK")) : vb::Variant(1)) != 0
                || CnvLngVal(rs.value(2)) <= 1) {
                label = QStringLiteral("評価額");
                continue;
            }
            rows.push_back({code, GetBukkenKindLabel(db, report, kind), GetBukkenNo(db, code),
                            QStringLiteral("一括価格"), priceOf(rec.get(), "F_IKKATU_KAKAKU")});
            label = QStringLiteral("内訳価格");
            continue;
        }
        // The label is still empty for a property that comes before any group.
        rows.push_back({code, GetBukkenKindLabel(db, report, kind), GetBukkenNo(db, code), label,
                        priceOf(rec.get(), "F_HYOKAGAKU")});
        // Only kinds 2 to 5 can have sub-lines; one, both or neither may appear, as a zero count
        // adds nothing.
        if (kind < 2 || kind > 5)
            continue;
        // Shared-use items beneath: the listed ones' sum first, then the others'.
        for (const std::int32_t listed : {1, 0}) {
            if (shared.count(code, listed) > 0)
                rows.push_back({0, QString(), QString(), QStringLiteral("うち供用"),
                                SumChildHyokagaku(db, report, code, listed)});
        }
    }
}

QStringList Columns()
{
    static constexpr auto kOwn = ClsTHyodai::names("F_HYOKA_BUN", "F_FONT_NAME", "F_PAGE_NO_CHK", "F_PAGE_NO_FORMAT",
                                                   "F_PAGE_ALGIN", "F_PAGE_START", "F_PRINT_SCALE");
    QStringList out;
    for (const char* n : kOwn.names)
        out << QString::fromLatin1(n);
    return out;
}

ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTHyodai>(); }, Columns());
}

}  // namespace frmH12Model
