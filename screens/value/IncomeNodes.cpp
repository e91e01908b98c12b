/*
 * Selects nodes from the tree table, reads each one's detail record, and gives the loaders rows
 * and cell values from them. The constructor does all the selecting and record reading; afterwards
 * a loader walks nodes(), opens a row with start and fills it with put. A statement passed in must
 * take two parameters, the report and then the group, and return the node code and the kind as its
 * first two columns. The object keeps a reference to the database for the labels and numbers, so
 * the database must outlive it.
 */
#include "screens/value/IncomeNodes.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "screens/value/ValueScreenModel.h"

namespace {

// Both statements take only nodes marked for valuation. By SQL's rules a NULL F_TOTI_TYPE
// satisfies neither comparison, so such a node appears in neither list.
QString incomeNodesSql(IncomeNodes::Selection selection)
{
    static constexpr RecordSql<ClsTTree> lands(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE IN (2, 10, 15) AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    static constexpr RecordSql<ClsTTree> valued(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    return selection == IncomeNodes::Lands ? QString(lands) : QString(valued);
}

}  // namespace

// A node without a record reads as 0, the same as a stored 0; a caller that must tell them apart
// has to test rec.
double IncomeNodes::Node::num(const char* column) const
{
    return rec ? CnvNumVal(rec->COLDATA(QString::fromLatin1(column))) : 0.0;
}

IncomeNodes::IncomeNodes(dao::Database& db, const ValueScreenModel& m, const QString& sql) : db_(db), report_(m.report)
{
    // The codes are collected first and the recordset closed by the inner block, so the detail
    // records are not read while the snapshot is still open.
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(m.report), vb::Variant(m.group)});
        for (; !rs.eof(); rs.moveNext())
            found.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    for (const auto& [code, kind] : found) {
        Node n{code, kind, nullptr};
        ReadBukkenRec(db, kind, m.report, code, n.rec);
        // Node owns its record through a unique_ptr and so can only be moved.
        nodes_.push_back(std::move(n));
    }
}

IncomeNodes::IncomeNodes(dao::Database& db, const ValueScreenModel& m, Selection selection)
    : IncomeNodes(db, m, incomeNodesSql(selection))
{
}

// Defined here, where TableRecord is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the records.
IncomeNodes::~IncomeNodes() = default;

double IncomeNodes::IncomeTotal(dao::Database& db, const ValueScreenModel& m)
{
    // The second parameter is still the group, but it is compared with the parent number, so only
    // nodes directly under the group count. One without a detail record adds 0.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND F_BUKKEN_TYPE = 6 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    double sum = 0;
    const IncomeNodes incomes(db, m, sql);
    for (const Node& n : incomes.nodes())
        sum += n.num("F_SHUEKI_KAKAKU");
    return sum;
}

int IncomeNodes::start(ValueGrid& t, const Node& n)
{
    // The kind label is looked up once for each kind and instance, whereas the property number is
    // asked for each row.
    auto label = labels_.find(n.kind);
    if (label == labels_.end())
        label = labels_.emplace(n.kind, GetBukkenKindLabel(db_, report_, n.kind)).first;
    return t.addRow(n.code, n.kind, label->second, GetBukkenNo(db_, n.code));
}

// Writes all the listed cells, with 0 when the node has no record.
void IncomeNodes::put(ValueGrid& t, int row, const Node& n, const std::vector<std::pair<int, const char*>>& cols)
{
    for (const auto& [col, name] : cols)
        t.setValue(col, row, n.num(name));
}
