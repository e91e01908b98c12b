#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}
namespace schema {
struct TableDef;
}
class TableRecord;

// Deleting and copying one property with every row kept for it. The tables of
// a property are all report tables whose rows are keyed by report and node
// (F_LINK_CODE, F_BUKKEN_CODE), as the schema registry lists them: node codes
// are drawn again after a deletion, so a row left behind would pass to the
// next node of that code. Each operation is one transaction on the database it
// writes: a failing statement undoes it and reaches the caller, whose handler
// shows the shared error box.

// The report tables keyed by report and node, in the registry's order.
std::vector<const schema::TableDef*> BukkenTables();

// Deletes the node's T_TREE row and its rows in every property table, the
// site-use-right rows of other properties that refer to it, and clears the
// references to it (standard lot in T_TOTI, T_SIKITI and T_KAKUTI; the attached
// property of shared-use items). Child nodes are the caller's: it deletes a
// subtree deepest first. Nothing happens for an unopened database, report 0,
// node 0 or kind 0 (the report root).
void DeleteBukken(dao::Database& db, std::int32_t report, std::int32_t property, std::int32_t kind);

// Replaces the destination property's rows in every property table with copies
// of the source's, each under a new F_CODE. Not copied: the group's lot rows
// T_KAKUTI and the report heading; site-use-right rows only within one group
// of one report of one file (elsewhere the lands they name do not exist, and
// the destination's are just deleted). A land copied out of its group, report
// or file loses its standard lot. Nothing happens for an unopened destination,
// destination report or node 0, kind 0, or a property copied onto itself.
void CopyBukkenData(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                    std::int32_t dstReport, std::int32_t dstProperty, std::int32_t kind);

// The same for one table: the destination's rows of the property are deleted,
// then each source row is added with a new F_CODE and the destination's report
// and node; every other column keeps the source's value. Nothing happens
// unless both databases are open, or for a property copied onto itself.
void CopyBukkenTable(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                     std::int32_t dstReport, std::int32_t dstProperty, const schema::TableDef& table);
void CopyBukkenTable(dao::Database& src, std::int32_t srcReport, std::int32_t srcProperty, dao::Database& dst,
                     std::int32_t dstReport, std::int32_t dstProperty, const TableRecord& record);
