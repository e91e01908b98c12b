#pragma once

// Writes small report databases through the record classes, for the printing
// tests and the look checks: the heading, tree nodes (groups, lots,
// properties), detail rows of any record, owners and option settings. Node
// codes and rows are given out in order, so a test names the nodes it builds
// by the codes returned. Needs the document library.

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/ItemRegistry.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTTree.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class ReportBuilder {
public:
    using Values = std::vector<std::pair<int, vb::Variant>>;

    // Creates the report `name` ("H" kind) in the open report database; raises
    // when it cannot be created.
    ReportBuilder(dao::Database& db, const QString& name) : db_(db)
    {
        report = CreateNewHyoka(db, QStringLiteral("H"), name);
        if (report == 0)
            throw vb::VbError(5, QStringLiteral("report not created"));
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_ROW FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0"),
            {vb::Variant(report)});
        root = CnvLngVal(rs.value(0));
        nextRow_ = CnvLngVal(rs.value(1)) + 1;
        nextCode_ = GetNewCode(db, QStringLiteral("T_TREE"));
    }

    // Heading columns of T_HYODAI (the row the report was created with).
    void heading(const Values& values) { writeHeading(db_, report, values); }
    // The same for a report built before.
    static void writeHeading(dao::Database& db, std::int32_t report, const Values& values)
    {
        ClsTHyodai h;
        ReadHyodai(db, report, h);
        for (const auto& [col, v] : values)
            h.COLDATA(col, v);
        h.WriteLinkRow(db, {vb::Variant(report), h.COLDATA(ClsTHyodai::col("F_BUKKEN_CODE"))});
    }

    // A tree node under `parent` (the root when 0); its group is the parent's
    // group (the group itself for a group's children); F_TOTI_TYPE and the
    // parent's F_CHILDREN follow the tree. Evaluated unless a value says
    // otherwise; `values` are further T_TREE columns.
    std::int32_t node(std::int16_t kind, const QString& title, std::int32_t parent = 0, const Values& values = {})
    {
        if (parent == 0)
            parent = root;
        const std::int32_t code = nextCode_++;
        ClsTTree n;
        n.Clear();
        // A group's own F_GROUP_NO is its parent, as the tree window stores it.
        const std::int32_t group = kind == 1 ? parent : groupOf(parent);
        const Values base{
            {ClsTTree::col("F_CODE"), vb::Variant(code)},          {ClsTTree::col("F_LINK_CODE"), vb::Variant(report)},
            {ClsTTree::col("F_TITLE"), vb::Variant(title)},        {ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind)},
            {ClsTTree::col("F_ROW"), vb::Variant(nextRow_++)},     {ClsTTree::col("F_PARENT_NO"), vb::Variant(parent)},
            {ClsTTree::col("F_GROUP_NO"), vb::Variant(group)},     {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t{1})},
            {ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType(kind, parent))},
        };
        for (const auto& [col, v] : base)
            n.COLDATA(col, v);
        for (const auto& [col, v] : values)
            n.COLDATA(col, v);
        dao::Recordset rs = db_.openTable(QStringLiteral("T_TREE"));
        rs.addNew();
        n.ObjToRs(rs);
        rs.update();
        groups_.push_back({code, kind == 1 ? code : group});
        kinds_.push_back({code, kind});
        // The parent's child count, as the tree window keeps it.
        db_.execute(QStringLiteral("UPDATE T_TREE SET F_CHILDREN = COALESCE(F_CHILDREN, 0) + 1 WHERE F_CODE = ?"),
                    {vb::Variant(parent)});
        if (kind == 2 && kindOf(parent) == 2)  // a member lot makes its parent a unified lot
            db_.execute(QStringLiteral("UPDATE T_TREE SET F_TOTI_TYPE = 1 WHERE F_CODE = ?"), {vb::Variant(parent)});
        return code;
    }
    // A group (kind 1) of the report format.
    std::int32_t group(const QString& title, std::int16_t format, const Values& values = {})
    {
        Values all = values;
        all.push_back({ClsTTree::col("F_SHOSIKI_TYPE"), vb::Variant(format)});
        return node(1, title, 0, all);
    }

    // One row of the record's table for the node (further rows of a node too).
    template <class Rec>
    std::int32_t row(std::int32_t nodeCode, const Values& values = {})
    {
        Rec r;
        r.Clear();
        const QString table = r.TableName();
        const std::int32_t code = GetNewCode(db_, table);
        r.COLDATA(Rec::col("F_CODE"), vb::Variant(code));
        r.COLDATA(Rec::col("F_LINK_CODE"), vb::Variant(report));
        r.COLDATA(Rec::col("F_BUKKEN_CODE"), vb::Variant(nodeCode));
        for (const auto& [col, v] : values)
            r.COLDATA(col, v);
        dao::Recordset rs = db_.openTable(table);
        rs.addNew();
        r.ObjToRs(rs);
        rs.update();
        return code;
    }

    // An owner line of the node.
    std::int32_t owner(std::int32_t nodeCode, const Values& values) { return row<ClsTShoyusha>(nodeCode, values); }

    // Option settings of the node (0: the report root), the rest as the node
    // inherits them, stored as adopted rows.
    void option(std::int32_t nodeCode, const std::vector<std::pair<QString, std::int32_t>>& settings)
    {
        clsOption o;
        ReadOptionList(o, db_, report, nodeCode);
        for (const auto& [item, settei] : settings)
            o.Settei(clsOption::Ref(item), settei);
        WriteOptionList(o, db_, report, nodeCode == 0 ? root : nodeCode, true);
    }

    std::int32_t report = 0;
    std::int32_t root = 0;

private:
    // F_TOTI_TYPE as the tree window stores it: 0 a land, building or unit, 2 a
    // land under a land, -1 every other kind.
    std::int16_t totiType(std::int16_t kind, std::int32_t parent) const
    {
        if (kind == 2)
            return kindOf(parent) == 2 ? 2 : 0;
        return kind == 3 || kind == 5 ? 0 : -1;
    }
    std::int32_t kindOf(std::int32_t node) const
    {
        for (const auto& [code, kind] : kinds_)
            if (code == node)
                return kind;
        return 0;
    }
    std::int32_t groupOf(std::int32_t node) const
    {
        for (const auto& [code, group] : groups_)
            if (code == node)
                return group;
        return 0;
    }

    dao::Database& db_;
    std::int32_t nextRow_ = 2;
    std::int32_t nextCode_ = 1;
    std::vector<std::pair<std::int32_t, std::int32_t>> groups_;  // node, its group
    std::vector<std::pair<std::int32_t, std::int32_t>> kinds_;   // node, its kind
};
