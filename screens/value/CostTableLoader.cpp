/*
 * Fills a ValueScreenModel's grids from stored records and computes no prices itself. Apart from
 * LoadKakuti, which hands over to KakutiRows, each loader empties its tables, lists the wanted
 * T_TREE nodes, then reads one detail record per node and adds a row whose cells are addressed by
 * column number. The grids belong to the model, so rows added before a database error are still
 * there when the caller handles it.
 */
#include "screens/value/CostTableLoader.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "screens/value/LandValueLayout.h"
#include "screens/value/KakutiRows.h"
#include "screens/value/ValueScreenModel.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace value;

namespace {

struct TreeNode {
    std::int32_t code = 0;
    std::int32_t kind = 0;
};

// The parameters are bound by position: a query passed in must take the report as its first ? and
// the group as its second, and select code and kind in that order. The list is finished and the
// snapshot out of scope before the callers read detail records.
std::vector<TreeNode> treeNodes(dao::Database& db, const QString& sql, const ValueScreenModel& m)
{
    std::vector<TreeNode> nodes;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(m.report), vb::Variant(m.group)});
    for (; !rs.eof(); rs.moveNext())
        nodes.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1))});
    return nodes;
}

// A node's detail record; cleared (every column 0 or empty) when the row is
// missing or the kind has none.
class DetailRow {
public:
    DetailRow(dao::Database& db, const ValueScreenModel& m, const TreeNode& n)
    {
        ReadBukkenRec(db, n.kind, m.report, n.code, rec_);
    }
    double num(const char* column) const
    {
        // Without a record this gives 0, so a caller cannot tell a missing record from a stored
        // zero.
        return rec_ ? CnvNumVal(rec_->COLDATA(QString::fromLatin1(column))) : 0.0;
    }
    QString str(const char* column) const
    {
        return rec_ ? CnvStrVal(rec_->COLDATA(QString::fromLatin1(column))) : QString();
    }

private:
    std::unique_ptr<TableRecord> rec_;
};

// Adds the node's row: code, kind label, number text; labels asked once per kind.
class RowStarter {
public:
    RowStarter(dao::Database& db, std::int32_t report) : db_(db), report_(report) {}
    int add(ValueGrid& t, const TreeNode& n)
    {
        auto it = labels_.find(n.kind);
        if (it == labels_.end())
            it = labels_.emplace(n.kind, GetBukkenKindLabel(db_, report_, n.kind)).first;
        return t.addRow(n.code, n.kind, it->second, GetBukkenNo(db_, n.code));
    }

private:
    dao::Database& db_;
    std::int32_t report_;
    std::map<std::int32_t, QString> labels_;
};

void setColumns(ValueGrid& t, int row, const DetailRow& d, std::initializer_list<std::pair<int, const char*>> cols)
{
    for (const auto& [col, column] : cols)
        t.setValue(col, row, d.num(column));
}

// Empties the tables; false when there is no group to read them from.
bool startTables(ValueScreenModel& m, std::initializer_list<int> grids)
{
    // Emptying comes before the check, so a screen without report or group shows empty tables
    // instead of the rows of the previous load.
    for (int g : grids)
        m.grid(g).clearRows();
    return m.report != 0 && m.group != 0;
}

}  // namespace

void CostTableLoader::LoadToti(ValueScreenModel& m, dao::Database& db)
{
    if (!startTables(m, {kToti, kSikiti}))
        return;
    ValueGrid& toti = m.grid(kToti);
    ValueGrid& sikiti = m.grid(kSikiti);
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15) AND F_TOTI_TYPE <> 1 "
        "AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    RowStarter start(db, m.report);
    for (const TreeNode& n : treeNodes(db, sql, m)) {
        const DetailRow d(db, m, n);
        if (n.kind == 2) {
            const int r = start.add(toti, n);
            setColumns(toti, r, d,
                       {{4, "F_HYOJUN_KAKAKU"}, {5, "F_KOBETU_RITU"}, {6, "F_TISEKI_CALC"}, {7, "F_TATE_RITU"},
                        {8, "F_KYOYU_BUNSI"}, {9, "F_KYOYU_BUNBO"}, {10, "F_TOTI_SIJO_RITU"}, {11, "F_KISO_KAKAKU"}});
        }
        // Land of kind 2 can stand in both tables: with F_RUIKEI 0 it gets a row in each, with
        // F_RUIKEI 1 in the land table only. Kinds 10 and 15 never reach the land table. A missing
        // record reads as 0 and is therefore listed here.
        if (d.num("F_RUIKEI") != 1) {
            const int r = start.add(sikiti, n);
            setColumns(sikiti, r, d, {{4, "F_KISO_KAKAKU"}, {5, "F_SIKITI_RITU"}, {7, "F_SIKITI_KAKAKU"}});
            sikiti.setText(6, r, d.str("F_SIKITI_NAIYO"));
        }
    }
}

void CostTableLoader::LoadTate(ValueScreenModel& m, dao::Database& db, bool children)
{
    if (!startTables(m, {kTate}))
        return;
    ValueGrid& t = m.grid(kTate);
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 3 OR F_BUKKEN_TYPE = 5) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> childSql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND (F_BUKKEN_TYPE = 3 OR F_BUKKEN_TYPE = 5) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    RowStarter start(db, m.report);
    // The two queries differ only in matching F_PARENT_NO or F_GROUP_NO; the model's group number
    // is bound in both cases.
    for (const TreeNode& n : treeNodes(db, children ? childSql : sql, m)) {
        const DetailRow d(db, m, n);
        const int r = start.add(t, n);
        setColumns(t, r, d,
                   {{4, "F_SAICHITATU_GENKA"}, {5, "F_YUKA_MEN_CALC"}, {6, "F_KYOYU_BUNSI"}, {7, "F_KYOYU_BUNBO"},
                    {9, "F_TATE_SIJO_RITU"}, {10, "F_KISO_KAKAKU"}});
        const double method = d.num("F_SAIYO_GENKA_CHK");
        // F_SAIYO_GENKA_CHK chooses which stored rate is shown: 1 takes F_TEI_GENKA_RITU, 2
        // F_SONOTA_GENKA_RITU, and any other value, including the 0 of a missing record,
        // F_GENKA_RITU.
        t.setValue(8, r, d.num(method == 1 ? "F_TEI_GENKA_RITU" : method == 2 ? "F_SONOTA_GENKA_RITU" : "F_GENKA_RITU"));
    }
}

void CostTableLoader::LoadHyoka(ValueScreenModel& m, dao::Database& db)
{
    if (!startTables(m, {kHyoka}))
        return;
    ValueGrid& t = m.grid(kHyoka);
    const HyokaColumns& c = m.hyoka();
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    RowStarter start(db, m.report);
    for (const TreeNode& n : treeNodes(db, sql, m)) {
        const DetailRow d(db, m, n);
        const int r = start.add(t, n);
        setColumns(t, r, d,
                   {{c.kiso, "F_KISO_KAKAKU"}, {c.sikiti, "F_SIKITI_KAKAKU"}, {c.bunsi, "F_KYOYU_BUNSI"},
                    {c.bunbo, "F_KYOYU_BUNBO"}, {c.sijo, "F_SIJO_RITU"}, {c.quelbo, "F_QUELBO_RITU"},
                    {c.senyuGaku, "F_SENYU_GAKU"}, {c.kojoRitu, "F_KOJO_RITU"}, {c.kojoGaku, "F_KOJO_GAKU"},
                    {c.sisan, "F_SISAN_KAKAKU"}, {c.hyoka, "F_HYOKAGAKU"}});
        if (c.haigu)
            t.setValue(c.haigu, r, d.num("F_HAIGU_RITU"));
        // Vacant land has no site-use right amount.
        if (n.kind == 2 && d.num("F_RUIKEI") == 1) {
            // This has to follow setColumns, which has just written F_SIKITI_KAKAKU into the cell:
            // a stored 500 becomes 0 here, so that nothing computed from the row can pick it up.
            ValueGrid::Cell& x = t.cell(c.sikiti, r);
            x.blank = true;
            x.locked = true;
            x.value = 0;
        }
        for (int col : {c.senyuBefore, c.senyuAfter, c.senyuGaku})
            t.cell(col, r).locked = false;
        // There is one stored rate but two columns for it: it goes into the first, or into the
        // second when the first is hidden.
        t.setValue(t.hidden(c.senyuBefore) ? c.senyuAfter : c.senyuBefore, r, d.num("F_SENYU_RITU"));
        // The row's appraised value follows the property's own options.
        m.PropertyOption(db, n.code);
    }
}

void CostTableLoader::LoadLandValues(ValueScreenModel& m, dao::Database& db)
{
    if (!startTables(m, {kToti}))
        return;
    ValueGrid& t = m.grid(kToti);
    const LandColumns c = landColumns(m.kind());
    // Sites outside the case or the petition are listed in the lot tables only.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE = 2 AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_KAKUTI_NO, F_ROW");
    std::vector<int> rateCols;
    // With a senyuShusei column the same rate is repeated in each of the three columns that is
    // shown, and in none if all are hidden. Without one, exactly one column gets it: senyu, or
    // senyuAfter when senyu is hidden. The choice depends on the grid alone, so it is made once
    // before the rows.
    if (c.senyuShusei) {
        for (int col : {c.senyu, c.senyuAfter, c.senyuShusei})
            if (!t.hidden(col))
                rateCols.push_back(col);
    } else {
        rateCols.push_back(t.hidden(c.senyu) ? c.senyuAfter : c.senyu);
    }
    RowStarter start(db, m.report);
    for (const TreeNode& n : treeNodes(db, sql, m)) {
        const DetailRow d(db, m, n);
        const int r = start.add(t, n);
        setColumns(t, r, d,
                   {{c.hyojun, "F_HYOJUN_KAKAKU"}, {c.kobetu, "F_KOBETU_RITU"}, {c.tiseki, "F_TISEKI_CALC"},
                    {c.tate, "F_TATE_RITU"}, {c.bunsi, "F_KYOYU_BUNSI"}, {c.bunbo, "F_KYOYU_BUNBO"},
                    {c.sijo, "F_TOTI_SIJO_RITU"}, {c.quelbo, "F_QUELBO_RITU"}, {c.senyuGaku, "F_SENYU_GAKU"},
                    {c.kojoRitu, "F_KOJO_RITU"}, {c.kojoGaku, "F_KOJO_GAKU"}, {c.hyoka, "F_KISO_KAKAKU"}});
        // The occupancy cells stay locked: nothing reads a typed value back.
        for (int col : rateCols)
            t.setValue(col, r, d.num("F_SENYU_RITU"));
    }
}

void CostTableLoader::LoadKakuti(ValueScreenModel& m, dao::Database& db, const LotRow& perLot)
{
    KakutiRows::Load(db, m.report, m.group, m.grid(kHosei), m.grid(kKakutiBun), perLot);
}
