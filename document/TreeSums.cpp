/*
 * Adds up amounts held in the tables joined to the property tree (T_TREE) and stores some of the
 * totals back. The Sum functions that return a value run one query over the evaluated nodes or
 * group rows, except the one that walks the tree child by child. SumParentHyokagaku and
 * SetSikitiKakaku write instead, each inside a single transaction, and take their figures from
 * rows already stored, so members' values and site rows have to be saved before they are called.
 * SumChildHyokagaku shows a database error and goes on; the others let it reach the caller.
 */
#include "document/TreeSums.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/SqlName.h"
#include "document/TreeQueries.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"
#include "platform/dao/ValueCodec.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <sqlite3.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Reads the first column of the first row, which suits the single-aggregate queries here. A SUM
// without GROUP BY yields one row even when nothing matched, with NULL in it, so an empty match
// normally goes through CnvNumVal and not through the eof branch.
double treeSumOf(dao::Database& db, const QString& sql, const dao::Params& params)
{
    dao::Recordset rs = db.openSnapshot(sql, params);
    return rs.eof() ? 0.0 : CnvNumVal(rs.value(0));
}

}  // namespace

// The column name is put into the text because SQL cannot bind an identifier, while the report
// stays a bound value. Every group node (kind 1) of the report takes part, evaluated or not; a
// group without a T_GROUP row joins as NULL, which SUM skips.
double SumGroupField(dao::Database& db, std::int32_t report, const QString& column)
{
    if (column.isEmpty())
        return 0.0;
    static constexpr RecordSql<ClsTTree, ClsTGroup> sql(
        "SELECT SUM(T_GROUP.%1) AS AF_TOTAL FROM T_TREE LEFT JOIN T_GROUP "
        "ON T_TREE.F_LINK_CODE = T_GROUP.F_LINK_CODE AND T_TREE.F_CODE = T_GROUP.F_BUKKEN_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_BUKKEN_TYPE = 1");
    return treeSumOf(db, sql.str().arg(quotedPlainName(column)), {vb::Variant(report)});
}

// An empty lotNo is a real condition here: COALESCE turns a NULL lot into '', so "" selects the
// nodes that have no lot, not the whole group. The test on T_RYUBOKU.F_ROW stands in WHERE, so
// tree nodes without a matching row drop out despite the LEFT JOIN, and only the row numbered 0 of
// a node is added.
double SumRyubokuField(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                       const QString& column)
{
    if (column.isEmpty())
        return 0.0;
    static constexpr RecordSql<ClsTTree, ClsTRyuboku> sql(
        "SELECT SUM(T_RYUBOKU.%1) AS AF_TOTAL FROM T_TREE LEFT JOIN T_RYUBOKU "
        "ON T_TREE.F_LINK_CODE = T_RYUBOKU.F_LINK_CODE AND T_TREE.F_CODE = T_RYUBOKU.F_BUKKEN_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_HYOKA_CHK <> 0 "
        "AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT AND T_RYUBOKU.F_ROW = 0");
    return treeSumOf(db, sql.str().arg(quotedPlainName(column)),
                 {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
}

// An empty lotNo means the whole group, unlike in SumRyubokuField. Unified lots (F_TOTI_TYPE 1)
// are left out while their member lots stay in, so the area of a unified lot is not added on top
// of its members'.
double SumTisekiCalc(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo)
{
    QString sql = RecordSql<ClsTTree, ClsTToti>(
        "SELECT SUM(T_TOTI.F_TISEKI_CALC) AS AF_SUM FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TREE.F_LINK_CODE = T_TOTI.F_LINK_CODE AND T_TREE.F_CODE = T_TOTI.F_BUKKEN_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ?");
    dao::Params params{vb::Variant(report), vb::Variant(group)};
    if (!lotNo.isEmpty()) {
        sql += RecordSql<ClsTTree>(" AND T_TREE.F_KAKUTI_NO = ?").str();
        // The parameters are positional: the lot is the third placeholder, so it is appended
        // together with its condition. The text added afterwards has no placeholder of its own.
        params.emplace_back(lotNo);
    }
    sql += RecordSql<ClsTTree>(" AND (T_TREE.F_BUKKEN_TYPE = 2 OR T_TREE.F_BUKKEN_TYPE = 10 "
                               "OR T_TREE.F_BUKKEN_TYPE = 15 OR T_TREE.F_BUKKEN_TYPE = 12) "
                               "AND T_TREE.F_TOTI_TYPE <> 1 AND T_TREE.F_HYOKA_CHK = 1")
               .str();
    return treeSumOf(db, sql, params);
}

// Walks down from the node through children of kinds 2 and 4, evaluated or not, and adds the
// F_HYOKAGAKU of the evaluated kind 14 items it meets. The flag must equal the stored one; -1 is
// no wildcard here as it is in CountMokurokuBukken. With flag 1, an item of 100 directly below
// and, under a kind 4 child, items of 50 (flag 1) and 30 (flag 0) give 150.
double SumChildHyokagaku(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t catalogueFlag)
{
    double sum = 0.0;
    try {
        static constexpr RecordSql<ClsTTree> sql("SELECT F_CODE, F_BUKKEN_TYPE, F_HYOKA_CHK FROM T_TREE "
                                                 "WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? ORDER BY F_ROW");
        struct Child {
            std::int32_t code, kind, hyokaChk;
        };
        // The children are copied out and the recordset goes out of scope before the descent, so
        // no level keeps a cursor open while deeper ones run their queries.
        std::vector<Child> children;
        {
            dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(node)});
            for (; !rs.eof(); rs.moveNext())
                children.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)), CnvLngVal(rs.value(2))});
        }
        for (const Child& c : children) {
            if (c.kind == 2 || c.kind == 4) {
                sum += SumChildHyokagaku(db, report, c.code, catalogueFlag);
            } else if (c.kind == 14 && c.hyokaChk != 0) {
                std::unique_ptr<TableRecord> item;
                ReadBukkenRec(db, c.kind, report, c.code, item);
                // An item whose record could not be had adds nothing, hence the null test before
                // the columns are read.
                if (item && CnvNumVal(item->COLDATA(ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"))) == catalogueFlag)
                    sum += CnvNumVal(item->COLDATA(ClsTKyoyo::col("F_HYOKAGAKU")));
            }
        }
    } catch (const vb::VbError& e) {
        // Each level of the recursion catches for itself: a failure below a child shows the box
        // there, that child returns what it had added so far, and the parent goes on with the next
        // one.
        ShowErrMsg(e);
    }
    return sum;
}

// Gives each evaluated unified lot directly under the node the sum of its evaluated children's
// F_HYOKAGAKU. A lot with no evaluated child is written too, so an earlier total does not linger.
// An unopened database is passed over silently.
void SumParentHyokagaku(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (!db.isOpen())
        return;
    static constexpr RecordSql<ClsTTree> lotsSql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? AND F_TOTI_TYPE = 1 "
        "AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree, ClsTToti> memberSql(
        "SELECT SUM(T_TOTI.F_HYOKAGAKU) AS AF_SUM FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TREE.F_LINK_CODE = T_TOTI.F_LINK_CODE AND T_TREE.F_CODE = T_TOTI.F_BUKKEN_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_PARENT_NO = ? AND T_TREE.F_HYOKA_CHK = 1");
    std::vector<std::int32_t> lots;
    {
        dao::Recordset rs = db.openSnapshot(lotsSql, {vb::Variant(report), vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            lots.push_back(CnvLngVal(rs.value(0)));
    }
    // One transaction spans all lots, so their new totals are committed together; an error on any
    // lot leaves the function before the commit.
    dao::Transaction tx(db);
    for (std::int32_t lot : lots) {
        const double sum = treeSumOf(db, memberSql, {vb::Variant(report), vb::Variant(lot)});
        ClsTToti row;
        row.Clear();
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(lot)};
        // The stored row is loaded first and a single column changed, then it is written back
        // under the same report and lot keys.
        row.ReadLinkRow(db, keys);
        row.COLDATA(ClsTToti::col("F_HYOKAGAKU"), vb::Variant(sum));
        row.WriteLinkRow(db, keys);
    }
    tx.commit();
}

// Two sources: for a group of format 11, unless `properties` is set, the amount comes from the
// lot's own row in T_KAKUTI; otherwise it is added up from the evaluated nodes of the lot. Unified
// lots are left out of the second, so only their members count.
double SumGroupHyokagaku(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                         const QString& column, bool properties)
{
    if (column.isEmpty())
        return 0.0;
    constexpr int kForestFormat = 11;
    if (GetShosikiType(db, group) == kForestFormat && !properties) {
        QString lotColumn = column;
        // T_KAKUTI is asked for F_IKKATU_KAKAKU where the caller named F_HYOKAGAKU; any other
        // column name is used unchanged and so has to exist in that table.
        if (lotColumn == QLatin1String(ClsTToti::name("F_HYOKAGAKU")))
            lotColumn = QString::fromLatin1(ClsTKakuti::name("F_IKKATU_KAKAKU"));
        static constexpr RecordSql<ClsTKakuti> lotSql(
            "SELECT SUM(%1) AS AF_TOTAL FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
            "AND F_KAKUTI_NO = ?");
        return treeSumOf(db, lotSql.str().arg(quotedPlainName(lotColumn)),
                     {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    }
    // Standing trees always add F_HYOKAGAKU, whatever column was asked.
    static constexpr RecordSql<ClsTTree, ClsTToti, ClsTTate, ClsTMan, ClsTRyuboku> sql(
        "SELECT SUM(T_TOTI.%1) AS AF_TOTI, SUM(T_TATE.%1) AS AF_TATE, SUM(T_MAN.%1) AS AF_MAN, "
        "SUM(T_RYUBOKU.F_HYOKAGAKU) AS AF_RYU FROM (((T_TREE "
        "LEFT JOIN T_TOTI ON T_TREE.F_LINK_CODE = T_TOTI.F_LINK_CODE AND T_TREE.F_CODE = T_TOTI.F_BUKKEN_CODE) "
        "LEFT JOIN T_TATE ON T_TREE.F_LINK_CODE = T_TATE.F_LINK_CODE AND T_TREE.F_CODE = T_TATE.F_BUKKEN_CODE) "
        "LEFT JOIN T_MAN ON T_TREE.F_LINK_CODE = T_MAN.F_LINK_CODE AND T_TREE.F_CODE = T_MAN.F_BUKKEN_CODE) "
        "LEFT JOIN T_RYUBOKU ON T_TREE.F_LINK_CODE = T_RYUBOKU.F_LINK_CODE "
        "AND T_TREE.F_CODE = T_RYUBOKU.F_BUKKEN_CODE "
        "WHERE T_TREE.F_GROUP_NO = ? AND (T_TREE.F_TOTI_TYPE = 0 OR T_TREE.F_TOTI_TYPE = 2) "
        "AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT");
    // One arg() call replaces every %1, so the column has to exist in T_TOTI, T_TATE and T_MAN
    // alike.
    dao::Recordset rs = db.openSnapshot(sql.str().arg(quotedPlainName(column)), {vb::Variant(group), vb::Variant(lotNo)});
    if (rs.eof())
        return 0.0;
    // The tables are summed apart and added here because a node may have a row in just one of
    // them. A land of 100 and a building of 50 give 100 and 50 with the other two sums NULL, 150
    // in all; adding inside the SQL would turn the total into NULL.
    return CnvNumVal(rs.value(0)) + CnvNumVal(rs.value(1)) + CnvNumVal(rs.value(2)) + CnvNumVal(rs.value(3));
}

// Stores the land's site value in every site row that refers to it, then brings the totals of
// buildings and units in line with their rows. The column pushed, F_TOTI_SIKITI_KAKAKU, is not the
// one summed, F_SIKITI_KAKAKU: the totals follow what the rows already hold there.
void SetSikitiKakaku(dao::Database& db, std::int32_t report, std::int32_t land, double siteValue)
{
    static constexpr RecordSql<ClsTSikiti> pushSql(
        "UPDATE T_SIKITI SET F_TOTI_SIKITI_KAKAKU = ? WHERE F_LINK_CODE = ? AND F_SANSHO_BUKKEN_CODE = ?");
    // Every building's and unit's rows summed, every stored site value and
    // every evaluated building and unit, each read once in a pass of its own:
    // those whose value is not their rows' sum (an empty or text value is
    // none) are written. Every building is summed again for each land saved;
    // a statement per building, or a search of the sums per building, grows
    // with the square of the report.
    static constexpr RecordSql<ClsTSikiti> sumSql(
        "SELECT F_BUKKEN_CODE, SUM(F_SIKITI_KAKAKU) FROM T_SIKITI WHERE F_LINK_CODE = ? GROUP BY F_BUKKEN_CODE");
    static constexpr RecordSql<ClsTTate> tateValuesSql(
        "SELECT F_BUKKEN_CODE, F_SIKITI_KAKAKU FROM T_TATE WHERE F_LINK_CODE = ?");
    static constexpr RecordSql<ClsTMan> manValuesSql(
        "SELECT F_BUKKEN_CODE, F_SIKITI_KAKAKU FROM T_MAN WHERE F_LINK_CODE = ?");
    // The split comparison format's value step gives its buildings and units
    // the site-right prices of its own split of the lump sum, the prices their
    // appraised values contain; their site rows know nothing of them.
    static constexpr RecordSql<ClsTTree> nodesSql(
        "SELECT T_TREE.F_CODE, T_TREE.F_BUKKEN_TYPE FROM T_TREE LEFT JOIN T_TREE AS GROUP_NODE "
        "ON GROUP_NODE.F_LINK_CODE = T_TREE.F_LINK_CODE AND GROUP_NODE.F_CODE = T_TREE.F_GROUP_NO "
        "WHERE T_TREE.F_LINK_CODE = ? AND (T_TREE.F_BUKKEN_TYPE = 3 OR T_TREE.F_BUKKEN_TYPE = 5) "
        "AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(GROUP_NODE.F_SHOSIKI_TYPE, 0) <> ? ORDER BY T_TREE.F_ROW");
    constexpr std::int16_t kSplitFormat = 7;
    static constexpr RecordSql<ClsTTate> tateSql(
        "UPDATE T_TATE SET F_SIKITI_KAKAKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?");
    static constexpr RecordSql<ClsTMan> manSql(
        "UPDATE T_MAN SET F_SIKITI_KAKAKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?");

    dao::Transaction tx(db);
    db.execute(pushSql, {vb::Variant(siteValue), vb::Variant(report), vb::Variant(land)});
    dao::Connection& conn = *db.connection();
    std::unordered_map<std::int32_t, double> sums;
    {
        dao::Statement st = conn.prepare(sumSql.str());
        st.bindInt(1, report);
        while (st.step())
            sums[std::int32_t(st.columnInt(0))] =
                CnvNumVal(dao::ValueCodec::read(st.raw(), 1, dao::FieldType::Double));
    }
    // A node without site rows has no entry and counts as 0, so a total left from rows since
    // removed is reset to 0.
    const auto sumOf = [&](std::int32_t node) {
        const auto it = sums.find(node);
        return it == sums.end() ? 0.0 : it->second;
    };
    // The nodes (by kind 3 or 5) one of whose rows holds another value.
    std::unordered_set<std::int32_t> staleTate, staleMan;
    const auto findStale = [&](const QString& sql, std::unordered_set<std::int32_t>& stale) {
        dao::Statement st = conn.prepare(sql);
        st.bindInt(1, report);
        while (st.step()) {
            const std::int32_t node = std::int32_t(st.columnInt(0));
            const int type = sqlite3_column_type(st.raw(), 1);
            // The type is tested first because SQLite reads NULL, and text that is no number, as
            // 0.0, which would pass for equal when the sum is 0. The comparison is exact: with
            // rows of 300 and 200, a stored 500 is left alone and a stored 450 marks the node.
            if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || sqlite3_column_double(st.raw(), 1) != sumOf(node))
                stale.insert(node);
        }
    };
    findStale(tateValuesSql.str(), staleTate);
    findStale(manValuesSql.str(), staleMan);
    if (staleTate.empty() && staleMan.empty()) {
        // The land's value has already been pushed in this transaction, so it must be committed
        // even when no total changes.
        tx.commit();
        return;
    }
    struct Stale {
        std::int32_t node;
        bool tate;
    };
    std::vector<Stale> stale;
    {
        dao::Statement st = conn.prepare(nodesSql.str());
        st.bindInt(1, report);
        st.bindInt(2, kSplitFormat);
        while (st.step()) {
            const std::int32_t node = std::int32_t(st.columnInt(0));
            const bool tate = st.columnInt(1) == 3;
            // The stale sets were built from the value tables alone; this pass keeps the nodes
            // that are also evaluated and outside format 7. They are collected first so that the
            // statement is finished before the updates start.
            if ((tate ? staleTate : staleMan).contains(node))
                stale.push_back({node, tate});
        }
    }
    for (const Stale& b : stale)
        db.execute(b.tate ? tateSql.str() : manSql.str(),
                   {vb::Variant(sumOf(b.node)), vb::Variant(report), vb::Variant(b.node)});
    tx.commit();
}

// Tells whether the node is an evaluated one in a group of format 7, the format whose buildings
// and units SetSikitiKakaku leaves untouched; the 7 here and kSplitFormat there must stay the
// same. A missing F_TOTI_TYPE counts as 0 and is accepted, while a missing group node gives format
// 0 and so false.
bool SplitValueStepPrices(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // The rows the value step's valuation table selects: valued lands and
    // properties of the group whose kind of land is 0 or 2.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COALESCE(GROUP_NODE.F_SHOSIKI_TYPE, 0) FROM T_TREE LEFT JOIN T_TREE AS GROUP_NODE "
        "ON GROUP_NODE.F_LINK_CODE = T_TREE.F_LINK_CODE AND GROUP_NODE.F_CODE = T_TREE.F_GROUP_NO "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_CODE = ? AND T_TREE.F_HYOKA_CHK = 1 "
        "AND COALESCE(T_TREE.F_TOTI_TYPE, 0) IN (0, 2)");
    if (report == 0 || node == 0)
        return false;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(node)});
    return !rs.eof() && CnvLngVal(rs.value(0)) == 7;
}
