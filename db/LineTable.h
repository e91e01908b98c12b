#pragma once

#include "db/TableRecordOf.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <cstdint>
#include <vector>

// The base of a record whose table holds the lines of one owner: the rows of a
// node (F_LINK_CODE = report, F_BUKKEN_CODE = node), told further apart by the
// kind columns `Kind` (16-bit values, none for most tables) and numbered by the
// column `Line` in line order. A line table is its column table and this key:
//
//     class ClsTRate : public LineTable<ClsTRate, "F_ROW", "F_KBN"> { ... };
//
// The key columns are checked against the column table while compiling. The
// record publishes the members it offers with `using LineTable::SaveLines;`.
template <class Self, schema::ColumnName Line, schema::ColumnName... Kind>
class LineTable : public TableRecordOf<Self> {
    template <schema::ColumnName>
    using KindValue = std::int16_t;

protected:
    LineTable(const schema::TableDef& def, TableRecord::GetKind kind) : TableRecordOf<Self>(def, kind)
    {
        static_assert(Self::col(schema::kLinkColumn) > 0 && Self::col(schema::kNodeColumn) > 0);
        static_assert(Self::col(Line.view()) > 0);
        static_assert(((Self::col(Kind.view()) > 0) && ...));
    }

    // Replaces the owner's rows by `lines` in one transaction: each is written
    // in order with the next free F_CODE, the owner's keys and `Line` 1, 2, ...
    // On failure the old rows stay and the error reaches the caller.
    static void SaveLines(dao::Database& db, std::int32_t report, std::int32_t node, KindValue<Kind>... kind,
                          std::vector<Self> lines)
    {
        replace(db, owner(report, node, kind...), lines, nullptr);
    }
    // As SaveLines, then `totals` as one more row with `Line` 0.
    static void SaveLinesAndTotals(dao::Database& db, std::int32_t report, std::int32_t node,
                                   KindValue<Kind>... kind, std::vector<Self> lines, Self totals)
    {
        replace(db, owner(report, node, kind...), lines, &totals);
    }
    // A snapshot of the owner's rows ordered by `Line`.
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node,
                                      KindValue<Kind>... kind)
    {
        return TableRecord::OpenLines(db, Self::tableDef(), owner(report, node, kind...),
                                      {QString::fromUtf8(Self::name(Line.view()))});
    }

private:
    static TableRecord::OwnerKey owner(std::int32_t report, std::int32_t node, KindValue<Kind>... kind)
    {
        TableRecord::OwnerKey key = TableRecord::ownerKey(report, node);
        (key.emplace_back(QString::fromUtf8(Self::name(Kind.view())), vb::Variant(kind)), ...);
        return key;
    }

    static void replace(dao::Database& db, const TableRecord::OwnerKey& owner, std::vector<Self>& lines,
                        Self* totals)
    {
        std::vector<const TableRecord*> rows = TableRecord::numberLines(lines, Self::name(Line.view()));
        if (totals) {
            totals->COLDATA(Self::col(Line.view()), vb::Variant(std::int32_t{0}));
            rows.push_back(totals);
        }
        TableRecord::ReplaceLines(db, Self::tableDef(), owner, rows);
    }
};
