#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <cstdint>
#include <memory>

class TableRecord;
class ClsTHyodai;
namespace schema {
struct TableDef;
}

// The one answer to which table holds a property's own data, by its kind:
// 0 T_HYODAI, 1 T_GROUP, 2/10/12/15 T_TOTI, 3/4 T_TATE, 5 T_MAN, 6 T_SHUEKI,
// 9 T_HYOJUN, 11 T_HIJUN, 13 T_RYUBOKU, 14 T_KYOYO. Other kinds have none.

// A new, cleared record of the kind's class; nullptr for a kind without a table.
std::unique_ptr<TableRecord> NewBukkenRec(std::int32_t kind);
// A property's first row as its own screen adds it at its first save: the
// record at its defaults, and for a building, an annex or a shared-use item
// the four rates 市場性, 競売, 占有 and その他の控除 1. StartBukkenRow makes
// `rec` (of the kind's class) that row; NewBukkenRow gives a new one, nullptr
// for a kind without a table.
void StartBukkenRow(std::int32_t kind, TableRecord& rec);
std::unique_ptr<TableRecord> NewBukkenRow(std::int32_t kind);

// The node's row for a save to write into: the stored row, or, for a node
// still in the report's tree without one, its first row (`added` true; the
// caller's write adds it with the next free F_CODE). nullptr for a kind
// without a table or a node no longer in the tree. Database failures reach
// the caller.
std::unique_ptr<TableRecord> BukkenRowToWrite(dao::Database& db, std::int32_t kind, std::int32_t report,
                                              std::int32_t node, bool* added = nullptr);

// The kind's table; nullptr for a kind without one.
const schema::TableDef* BukkenTableDef(std::int32_t kind);

// Reads the node's detail row. `rec` receives a new, cleared record of the
// kind's class (a reference kept to the old one does not see the data); for a
// kind without a table the caller's record stays and its own table is read,
// and without one the result is false. With `extra` empty the row is sought on
// the index "F_LINK_CODE"; otherwise the first row of the property that also
// meets the condition (a fragment written by the program, e.g. "F_ROW = 0",
// with `extraParams` bound to its "?") is taken. False when nothing was found
// (the record stays cleared) or the database is not open (the record is left
// unchanged). Database failures reach the caller.
bool ReadBukkenRec(dao::Database& db, std::int32_t kind, std::int32_t report, std::int32_t node,
                   std::unique_ptr<TableRecord>& rec, const QString& extra = QString(),
                   const dao::Params& extraParams = {});

// One column of the node's detail row (as the record's COLDATA gives it); an
// empty text for an empty column name, a node not in the report or a node
// without a row. A column the kind's record lacks raises error 9.
vb::Variant GetBukkenField(dao::Database& db, std::int32_t report, std::int32_t node, const QString& column);

// The report's heading (the row of the root node). The record is cleared first
// in every case, so that a failed read leaves its defaults (F_TOTEN_CHK 1).
// False for an unopened database, report 0 or a missing row.
bool ReadHyodai(dao::Database& db, std::int32_t report, ClsTHyodai& heading);
