/*
 * Answers questions about the property tree, whose T_TREE rows are linked through F_PARENT_NO: a
 * node's fields and ancestors, its number label, and counts and comma-joined lists of nodes.
 * Lookups read a TreeNodeRow; most lists first collect codes and then have joinBukkenNos turn them
 * into labels through GetBukkenNo. The only state kept between calls is a per-thread map from
 * report to root code. Error handling differs by function: some labels swallow a VbError, some
 * functions show it, and the rest let it reach the caller.
 */
#include "document/TreeQueries.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <QStringList>

#include <unordered_map>

namespace {

// The columns of a node that the queries read, in this order.
#define TREE_NODE_COLUMNS \
    "SELECT F_CODE, F_TITLE, F_BUKKEN_TYPE, F_PARENT_NO, F_GROUP_NO, F_SHOSIKI_TYPE, F_TOTI_TYPE, F_CHILDREN FROM T_TREE"

struct TreeNodeRow {
    // Tells a missing node from a report's root, since both have kind 0.
    bool found = false;
    std::int32_t code = 0;
    QString title;
    std::int32_t kind = 0;  // a missing node reads as the cleared record: kind 0
    std::int32_t parent = 0;
    std::int32_t group = 0;
    std::int32_t shosiki = 0;
    std::int32_t totiType = 0;
    std::int32_t children = 0;
};

// Reads the current row by position, so the order here must stay that of TREE_NODE_COLUMNS; a new
// column belongs at the end of both. An empty recordset gives the defaults with `found` false.
TreeNodeRow treeNodeFrom(dao::Recordset& rs)
{
    TreeNodeRow n;
    if (rs.eof())
        return n;
    n.found = true;
    n.code = CnvLngVal(rs.value(0));
    n.title = CnvStrVal(rs.value(1));
    n.kind = CnvLngVal(rs.value(2));
    n.parent = CnvLngVal(rs.value(3));
    n.group = CnvLngVal(rs.value(4));
    n.shosiki = CnvLngVal(rs.value(5));
    n.totiType = CnvLngVal(rs.value(6));
    n.children = CnvLngVal(rs.value(7));
    return n;
}

// The node of that code, whatever report holds it (codes are unique in a database).
TreeNodeRow readTreeNode(dao::Database& db, std::int32_t node)
{
    static constexpr RecordSql<ClsTTree> sql(TREE_NODE_COLUMNS " WHERE F_CODE = ?");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(node)});
    return treeNodeFrom(rs);
}

// The node of the report; node 0 reads the report's root.
TreeNodeRow readTreeNodeIn(dao::Database& db, std::int32_t report, std::int32_t node)
{
    static constexpr RecordSql<ClsTTree> byCode(TREE_NODE_COLUMNS " WHERE F_LINK_CODE = ? AND F_CODE = ?");
    static constexpr RecordSql<ClsTTree> root(TREE_NODE_COLUMNS " WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0");
    if (node != 0) {
        dao::Recordset rs = db.openSnapshot(byCode, {vb::Variant(report), vb::Variant(node)});
        return treeNodeFrom(rs);
    }
    // A report has one root, made with it. Nothing indexes the tree by kind,
    // so finding it walks the report's whole tree: once found, it is read by
    // its code and taken while that row is still the report's root (in any
    // file: a root read elsewhere is checked here like any other).
    thread_local std::unordered_map<std::int32_t, std::int32_t> roots;
    if (const auto it = roots.find(report); it != roots.end()) {
        dao::Recordset rs = db.openSnapshot(byCode, {vb::Variant(report), vb::Variant(it->second)});
        TreeNodeRow n = treeNodeFrom(rs);
        // The kind is tested too, because the same report and node codes can belong to an ordinary
        // node in another database.
        if (n.found && n.kind == 0)
            return n;
        roots.erase(it);
    }
    dao::Recordset rs = db.openSnapshot(root, {vb::Variant(report)});
    TreeNodeRow n = treeNodeFrom(rs);
    // Only a root that was found is remembered, so a report without one is searched again on the
    // next call.
    if (n.found)
        roots[report] = n.code;
    return n;
}

#undef TREE_NODE_COLUMNS

// The number texts of the nodes, in order, joined with ",".
QString joinBukkenNos(dao::Database& db, const std::vector<std::int32_t>& nodes)
{
    // Each number is looked up with its own queries, one for the node and a second for its parent
    // where GetBukkenNo needs it. An empty number keeps its place, leaving two commas side by
    // side.
    QStringList texts;
    for (std::int32_t node : nodes)
        texts << GetBukkenNo(db, node);
    return texts.join(QLatin1Char(','));
}

// Finds F_CODE by name, so the query may select it at any position. The recordset is read to its
// end.
std::vector<std::int32_t> treeCodesOf(dao::Recordset& rs)
{
    std::vector<std::int32_t> codes;
    const int at = rs.fieldIndex(QString::fromLatin1(ClsTTree::name("F_CODE")));
    for (; !rs.eof(); rs.moveNext())
        codes.push_back(CnvLngVal(rs.value(at)));
    return codes;
}

// Expects the count in the first column.
std::int32_t treeCountOf(dao::Recordset& rs)
{
    return rs.eof() ? 0 : CnvLngVal(rs.value(0));
}

}  // namespace

// --- lookups -------------------------------------------------------------------

std::int32_t GetBukkenType(dao::Database& db, std::int32_t report, std::int32_t node)
{
    // A missing node gives -1 because 0 is a real kind, that of the report's root.
    if (!db.isOpen())
        return -1;
    static constexpr RecordSql<ClsTTree> sql("SELECT F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(node)});
    return rs.eof() ? -1 : CnvLngVal(rs.value(0));
}

// Looks the node up by code alone, without a report. A missing node gives 0, which a caller cannot
// tell from a stored 0; the same holds for GetTotiType.
std::int32_t GetShosikiType(dao::Database& db, std::int32_t node)
{
    return db.isOpen() ? readTreeNode(db, node).shosiki : 0;
}

std::int32_t GetTotiType(dao::Database& db, std::int32_t node)
{
    return db.isOpen() ? readTreeNode(db, node).totiType : 0;
}

std::int32_t GetParentNo(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0 || !db.isOpen())
        return 0;
    const TreeNodeRow n = readTreeNodeIn(db, report, node);
    // The root counts as its own parent. Node 0 therefore gives the root's code, and a missing
    // node, which also has kind 0, gives its cleared code 0.
    return n.kind == 0 ? n.code : n.parent;
}

std::int32_t GetGroupNo(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0 || !db.isOpen())
        return 0;
    const TreeNodeRow n = readTreeNodeIn(db, report, node);
    // The same rule as in GetParentNo: the root's own code stands in for its group.
    return n.kind == 0 ? n.code : n.group;
}

// Climbs to the nearest ancestor whose F_TOTI_TYPE is not -1. With node 30 under 20 (type -1)
// under 10 (type 0), the parent 20 is passed over and the call repeats for 20, whose parent gives
// 10. The type of the starting node itself is not tested.
std::int32_t GetTopBukken(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0 || !db.isOpen())
        return 0;
    const TreeNodeRow n = readTreeNodeIn(db, report, node);
    if (n.kind == 0)
        return n.code;
    const TreeNodeRow parent = readTreeNode(db, n.parent);
    // Without a row for the parent there is nothing further to climb, so the stored parent code is
    // the answer.
    if (!parent.found)
        return n.parent;
    if (parent.totiType != -1)
        return parent.code;
    return GetTopBukken(db, report, parent.code);
}

std::int32_t GetFirstBukkenCode(dao::Database& db, std::int32_t report)
{
    if (report == 0 || !db.isOpen())
        return 0;
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 ORDER BY F_ROW LIMIT 1");
    // The group with the lowest F_ROW is taken; 0 means the report has no group.
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
    return rs.eof() ? 0 : CnvLngVal(rs.value(0));
}

std::int32_t GetChildCount(dao::Database& db, std::int32_t report, std::int32_t parent, std::int32_t kind)
{
    if (report == 0 || !db.isOpen())
        return 0;
    // For kind -1 the answer is the stored F_CHILDREN and not a count of rows, so it is only as
    // current as that column. Parent 0 reads the root here.
    if (kind == -1)
        return readTreeNodeIn(db, report, parent).children;
    // Parent 0 stands for the level above the root, so the root rows are counted and `kind` plays
    // no part.
    if (parent == 0) {
        static constexpr RecordSql<ClsTTree> root(
            "SELECT COUNT(*) AS AF_COUNT FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0");
        dao::Recordset rs = db.openSnapshot(root, {vb::Variant(report)});
        return treeCountOf(rs);
    }
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COUNT(*) AS AF_COUNT FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = ?");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(parent), vb::Variant(kind)});
    return treeCountOf(rs);
}

// --- texts -----------------------------------------------------------------------

QString GetBukkenNo(dao::Database& db, std::int32_t node, bool ownOnly)
{
    QString text;
    if (!db.isOpen() || node == 0)
        return text;
    try {
        const TreeNodeRow n = readTreeNode(db, node);
        // Set before the parent is read, so that a failure there still leaves the node's own
        // number.
        text = n.title;
        // Such nodes are numbered within their parent: "1" under "3" reads "3-1". With `ownOnly`
        // it stays "1".
        if (n.kind == 4 || n.totiType == 2) {
            const TreeNodeRow parent = readTreeNode(db, n.parent);
            if (!ownOnly)
                text = parent.title + QLatin1Char('-') + n.title;
        }
    } catch (const vb::VbError&) {
        // The number is a label: what was read stands.
    }
    return text;
}

// Gives the number of an ancestor and not of the node itself. Parents with F_TOTI_TYPE 2 are
// climbed over: for node 7 under 5 (type 2) under 3 (type 0), the call repeats for 5, whose parent
// 3 supplies the number.
QString GetBukkenFullNo(dao::Database& db, std::int32_t node, bool ownOnly)
{
    QString text;
    if (!db.isOpen() || node == 0)
        return text;
    try {
        const TreeNodeRow n = readTreeNode(db, node);
        const TreeNodeRow parent = readTreeNode(db, n.parent);
        // A node without a parent row has no ancestor to name, so the text stays empty.
        if (!parent.found)
            return text;
        text = parent.totiType == 2 ? GetBukkenFullNo(db, parent.code, ownOnly)
                                    : GetBukkenNo(db, parent.code, ownOnly);
    } catch (const vb::VbError&) {
    }
    return text;
}

QString GetBukkenKindLabel(dao::Database& db, std::int32_t report, std::int32_t kind, bool longForm)
{
    switch (kind) {
    case 0:
        return QStringLiteral("評価書");
    case 1:
        return QStringLiteral("グループ");
    case 2:
        return QStringLiteral("土地");
    case 3:
        return QStringLiteral("建物");
    case 4:
        return QStringLiteral("附属");
    case 5:
        return QStringLiteral("ﾏﾝｼｮﾝ");
    case 6:
        return QStringLiteral("収益");
    case 9:
        return QStringLiteral("標準画地");
    case 10: {
        // Only this kind reads the database, so only here does `report` matter and can a database
        // error come out of the function.
        ClsTHyodai heading;
        ReadHyodai(db, report, heading);
        const double chk = CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_KENGAI_CHK")));
        if (chk == 1)
            return QStringLiteral("目的外土地");
        if (chk == 2)
            return QStringLiteral("申立外土地");
        return QStringLiteral("件外敷地");
    }
    case 11:
        return QStringLiteral("比準");
    case 12:
        return QStringLiteral("ﾏﾝｼｮﾝ敷地符号");
    case 13:
        return QStringLiteral("立木");
    case 14:
        return QStringLiteral("供用");
    case 15:
        // The long form is the same word that kind 10 gets with F_KENGAI_CHK 2, so it cannot be
        // turned back into 15: GetBukkenTypeCode reads it as 10.
        return longForm ? QStringLiteral("申立外土地") : QStringLiteral("申立外");
    default:
        return QString();
    }
}

std::int32_t GetBukkenTypeCode(const QString& label)
{
    // Accepts all the labels GetBukkenKindLabel can give, so the three words of kind 10 lead to
    // the same code. "一棟" is taken for a group as well, although that function does not produce
    // it. A label added there needs an entry here.
    static const struct {
        const char* label;
        std::int32_t kind;
    } kinds[] = {
        {"評価書", 0},   {"グループ", 1}, {"土地", 2},         {"建物", 3},         {"附属", 4},
        {"供用", 14},    {"ﾏﾝｼｮﾝ", 5},    {"収益", 6},         {"標準画地", 9},     {"件外敷地", 10},
        {"目的外土地", 10}, {"申立外土地", 10}, {"申立外", 15}, {"比準", 11}, {"ﾏﾝｼｮﾝ敷地符号", 12},
        {"立木", 13},    {"一棟", 1},
    };
    for (const auto& k : kinds) {
        if (label == QString::fromUtf8(k.label))
            return k.kind;
    }
    // An unknown label gives 0, the same as "評価書", so the result alone does not show that the
    // label was recognised.
    return 0;
}

QString GetGroupTitle(dao::Database& db, std::int32_t report, std::int32_t node)
{
    QString text;
    if (!db.isOpen() || node == 0)
        return text;
    try {
        static constexpr RecordSql<ClsTTree> sql(
            "SELECT COUNT(*) AS AF_COUNT FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 AND F_HYOKA_CHK = 1");
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
        // The title serves to tell groups apart, so it is given only when at least two groups have
        // F_HYOKA_CHK 1; with one the text is empty. The title is that of `node` as passed, which
        // is not checked to be one of those groups.
        if (treeCountOf(rs) > 1)
            text = readTreeNode(db, node).title;
    } catch (const vb::VbError&) {
    }
    return text;
}

QString GetMansionTitle(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0)
        return QString();
    try {
        // Any node of the group may be passed, as the T_GROUP row is found through the node's
        // group number.
        const std::int32_t group = GetGroupNo(db, report, node);
        ClsTGroup row;
        if (row.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)}))
            return CnvStrVal(row.COLDATA(ClsTGroup::col("F_MANSION_TITLE")));
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return QString();
}

// --- counts and lists ----------------------------------------------------------

std::int32_t CountBukken(dao::Database& db, std::int32_t group, std::int32_t kind, const QString& lotNo,
                         std::int32_t report)
{
    // The fixed condition lets each filter be added with AND. A report or group of 0, a kind of -1
    // and an empty lot number mean no filter; the kind uses -1 because 0 is the root's kind.
    QString sql = RecordSql<ClsTTree>("SELECT COUNT(*) AS AF_COUNT FROM T_TREE WHERE F_LINK_CODE > 0");
    dao::Params params;
    if (report != 0) {
        // Each filter adds its question mark and its parameter together; the two orders must stay
        // the same, as parameters are bound by position.
        sql += RecordSql<ClsTTree>(" AND F_LINK_CODE = ?").str();
        params.emplace_back(report);
    }
    if (group != 0) {
        sql += RecordSql<ClsTTree>(" AND F_GROUP_NO = ?").str();
        params.emplace_back(group);
    }
    if (kind != -1) {
        sql += RecordSql<ClsTTree>(" AND F_BUKKEN_TYPE = ?").str();
        params.emplace_back(kind);
    }
    if (!lotNo.isEmpty()) {
        sql += RecordSql<ClsTTree>(" AND F_KAKUTI_NO = ?").str();
        params.emplace_back(lotNo);
    }
    dao::Recordset rs = db.openSnapshot(sql, params);
    return treeCountOf(rs);
}

std::int32_t CountTotiTateMan(dao::Database& db, std::int32_t report)
{
    // Kinds 2, 3 and 5 are added up from three queries, as CountBukken takes one kind at a time.
    // Annexes, kind 4, are not included.
    return CountBukken(db, 0, 2, QString(), report) + CountBukken(db, 0, 3, QString(), report) +
           CountBukken(db, 0, 5, QString(), report);
}

std::int32_t CountGroupShosiki(dao::Database& db, std::int32_t report)
{
    // Grouping gives one row for each distinct F_SHOSIKI_TYPE, and the answer is the number of
    // rows, not AF_COUNT: groups with types 1, 1 and 2 give 2.
    static constexpr RecordSql<ClsTTree> sql("SELECT COUNT(*) AS AF_COUNT FROM T_TREE WHERE F_LINK_CODE = ? "
                                             "AND F_BUKKEN_TYPE = 1 GROUP BY F_SHOSIKI_TYPE");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
    return rs.eof() ? 0 : rs.recordCount();
}

double CountTotiInKakuti(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo)
{
    // Takes types 0 and 2 and so leaves out 1 and -1. Neither the kind nor F_HYOKA_CHK is tested,
    // so the result can differ from the number of entries in ListKakutiBukken. The lot number is
    // compared even when empty, unlike in CountBukken.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COUNT(T_TREE.F_CODE) AS AF_COUNT FROM T_TREE WHERE T_TREE.F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    return rs.eof() ? 0.0 : CnvNumVal(rs.value(0));
}

namespace {

// `raise` passes a failure on; otherwise each level shows it and keeps what it counted.
std::int32_t countMokuroku(dao::Database& db, std::int32_t report, std::int32_t parent, std::int32_t catalogueFlag,
                           bool throughAnnexes, const QString& extra, const dao::Params& extraParams, bool raise)
{
    std::int32_t count = 0;
    try {
        QString sql = RecordSql<ClsTTree>("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? "
                                          "AND F_PARENT_NO = ?");
        dao::Params params{vb::Variant(report), vb::Variant(parent)};
        // `extra` is SQL text, put in parentheses so that an OR inside it cannot loosen the report
        // and parent conditions. Its question marks come after those two, hence its parameters go
        // last.
        if (!extra.isEmpty()) {
            sql += QStringLiteral(" AND (%1)").arg(extra);
            params.insert(params.end(), extraParams.begin(), extraParams.end());
        }
        sql += RecordSql<ClsTTree>(" ORDER BY F_ROW").str();
        // The children are copied out and the recordset closed before the loop, which opens
        // further queries for items and deeper levels.
        std::vector<std::pair<std::int32_t, std::int32_t>> children;
        {
            dao::Recordset rs = db.openSnapshot(sql, params);
            for (; !rs.eof(); rs.moveNext())
                children.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
        }
        for (const auto& [code, kind] : children) {
            if (kind == 14) {
                if (MokurokuItemCounts(db, report, code, catalogueFlag))
                    ++count;
            } else if (MokurokuEntered(kind, throughAnnexes)) {
                // Below the first level annexes are entered in any case and `extra` is dropped, so
                // both arguments limit only the direct children of the starting parent. With
                // `throughAnnexes` false, an annex directly under it is skipped, but one under a
                // land below it is entered.
                count += countMokuroku(db, report, code, catalogueFlag, true, QString(), {}, raise);
            }
        }
    } catch (const vb::VbError& e) {
        if (raise)
            throw;
        // The failure ends only this level: the caller above adds the partial count and goes on
        // with its next child.
        ShowErrMsg(e);
    }
    return count;
}

}  // namespace

// Decides which nodes are descended into, not what is counted. The starting parent is not put to
// this test, so a building can be the start although kind 3 is not entered from above.
bool MokurokuEntered(std::int32_t kind, bool throughAnnexes)
{
    return kind == 2 || (kind == 4 && throughAnnexes);
}

bool MokurokuItemCounts(dao::Database& db, std::int32_t report, std::int32_t item, std::int32_t catalogueFlag)
{
    // With -1 every item counts, and its record is not even read.
    if (catalogueFlag == -1)
        return true;
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(db, 14, report, item, rec);
    // An item without a record does not count, whichever flag is asked for.
    return rec && CnvNumVal(rec->COLDATA(ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"))) == catalogueFlag;
}

std::int32_t CountMokurokuBukken(dao::Database& db, std::int32_t report, std::int32_t parent,
                                 std::int32_t catalogueFlag, bool throughAnnexes, const QString& extra,
                                 const dao::Params& extraParams)
{
    // After an error box the count may be too low, since the failed level keeps only what it had.
    // Callers that need a full count or an error use CountMokurokuBukkenRaising.
    return countMokuroku(db, report, parent, catalogueFlag, throughAnnexes, extra, extraParams, false);
}

std::int32_t CountMokurokuBukkenRaising(dao::Database& db, std::int32_t report, std::int32_t parent,
                                        std::int32_t catalogueFlag, bool throughAnnexes)
{
    return countMokuroku(db, report, parent, catalogueFlag, throughAnnexes, QString(), {}, true);
}

QString ListGroupBukkenNo(dao::Database& db, std::int32_t report, std::int32_t group)
{
    // An item's own F_TOTI_TYPE is -1, so in practice the parent is always taken.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT IIF(T_TREE.F_TOTI_TYPE = 2, T_TREE_1.F_PARENT_NO, T_TREE.F_PARENT_NO) AS BKN_NO "
        "FROM T_TREE LEFT JOIN T_TREE AS T_TREE_1 ON T_TREE.F_PARENT_NO = T_TREE_1.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_HYOKA_CHK = 1 "
        "AND T_TREE.F_BUKKEN_TYPE = 14 "
        "GROUP BY IIF(T_TREE.F_TOTI_TYPE = 2, T_TREE_1.F_PARENT_NO, T_TREE.F_PARENT_NO) "
        "ORDER BY FIRST(T_TREE.F_ROW)");
    // Grouping names each property once: items under 10, 10 and 12 give two numbers. The codes are
    // collected first so that the recordset is closed before joinBukkenNos runs its own queries.
    std::vector<std::int32_t> nodes;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            nodes.push_back(CnvLngVal(rs.value(0)));
    }
    return joinBukkenNos(db, nodes);
}

QString ListKakutiBukken(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                         std::int32_t kind)
{
    QString sql = RecordSql<ClsTTree>("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
                                      "AND COALESCE(F_KAKUTI_NO, '') = ? COLLATE JETTEXT AND F_HYOKA_CHK = 1");
    dao::Params params{vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)};
    // Kind -1 stands for the four land kinds together, the same set that GetRuikei counts.
    if (kind == -1) {
        sql += RecordSql<ClsTTree>(" AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 "
                                   "OR F_BUKKEN_TYPE = 12)")
                   .str();
    } else {
        sql += RecordSql<ClsTTree>(" AND F_BUKKEN_TYPE = ?").str();
        params.emplace_back(kind);
    }
    // Added after the optional part because ORDER BY must end the statement. The exclusion of type
    // 1 holds for every choice of `kind`.
    sql += RecordSql<ClsTTree>(" AND F_TOTI_TYPE <> 1 ORDER BY F_ROW").str();
    std::vector<std::int32_t> nodes;
    {
        dao::Recordset rs = db.openSnapshot(sql, params);
        nodes = treeCodesOf(rs);
    }
    return joinBukkenNos(db, nodes);
}

// Unlike the other lists this gives the stored codes and not number labels. Repeated codes stay,
// and after an error box the codes read so far are returned.
QString ListSanshoBukken(dao::Database& db, std::int32_t report, std::int32_t property)
{
    QStringList codes;
    if (!db.isOpen())
        return QString();
    try {
        static constexpr RecordSql<ClsTSikiti> sql(
            "SELECT F_SANSHO_BUKKEN_CODE FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW");
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(property)});
        for (; !rs.eof(); rs.moveNext())
            codes << QString::number(CnvLngVal(rs.value(0)));
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return codes.join(QLatin1Char(','));
}

QString ListHyojunTiti(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t kind,
                       bool withoutUnified, std::int32_t landClass, std::int32_t hyojunCode)
{
    QString sql = RecordSql<ClsTTree>("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? "
                                      "AND F_GROUP_NO = ?");
    dao::Params params{vb::Variant(report), vb::Variant(group)};
    switch (kind) {
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
        break;  // kinds without a sub-type of their own
    // A negative kind arrives here too, so the sub-type condition then applies to rows of all
    // kinds.
    default:
        // With `withoutUnified` types -1 and 1 are left out, so type 2 passes; without it exactly
        // 0 and 1 pass.
        sql += withoutUnified ? RecordSql<ClsTTree>(" AND F_TOTI_TYPE <> -1 AND F_TOTI_TYPE <> 1").str()
                              : RecordSql<ClsTTree>(" AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 1)").str();
    }
    sql += RecordSql<ClsTTree>(" AND F_HYOKA_CHK = 1").str();
    if (kind >= 0) {
        sql += RecordSql<ClsTTree>(" AND F_BUKKEN_TYPE = ?").str();
        params.emplace_back(kind);
    }
    sql += RecordSql<ClsTTree>(" ORDER BY F_ROW").str();

    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    {
        dao::Recordset rs = db.openSnapshot(sql, params);
        for (; !rs.eof(); rs.moveNext())
            rows.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    }
    // The columns are addressed by name because the record class depends on the row's kind, so a
    // fixed column number of T_TOTI would not fit every record.
    const QString hyojunColumn = QString::fromLatin1(ClsTToti::name("F_HYOJUN_CODE"));
    const QString ruikeiColumn = QString::fromLatin1(ClsTToti::name("F_RUIKEI"));
    std::vector<std::int32_t> taken;
    for (const auto& [code, rowKind] : rows) {
        // With `hyojunCode` 0 no records are read, and `landClass` has no effect either.
        if (hyojunCode != 0) {
            // Only a record that names a standard lot can be compared with one.
            std::unique_ptr<TableRecord> rec;
            ReadBukkenRec(db, rowKind, report, code, rec);
            // Rows without a record, or whose record lacks one of the two columns, are left out
            // before any value is read.
            if (!rec || !rec->CheckIndex(hyojunColumn) || !rec->CheckIndex(ruikeiColumn))
                continue;
            if (CnvLngVal(rec->COLDATA(hyojunColumn)) != hyojunCode)
                continue;
            const std::int32_t ruikei = CnvLngVal(rec->COLDATA(ruikeiColumn));
            // Classes 0 and 2 take lands whose F_RUIKEI is not 1, class 1 takes those where it is
            // 1, and any other class takes all. A land with F_RUIKEI 2 thus passes for 0 and 2 but
            // not for 1.
            const bool fits = (landClass == 0 || landClass == 2) ? ruikei != 1 : landClass == 1 ? ruikei == 1 : true;
            if (!fits)
                continue;
        }
        taken.push_back(code);
    }
    return joinBukkenNos(db, taken);
}
