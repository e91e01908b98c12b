#pragma once

#include "db/LineTable.h"

// One row of T_RATE_ROW: one item of a yield build-up list of a node (report,
// node), per kind F_KBN (0 capitalisation rate, 1 gross yield, 2 terminal
// capitalisation rate), numbered by F_ROW from 1.
class ClsTRate : public LineTable<ClsTRate, "F_ROW", "F_KBN"> {
public:
    // Columns of T_RATE_ROW in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_KBN", "区分", "Integer", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_DATA", "内容", "String", 100, 255},
        {7, "F_RATE", "利回り", "Double", 0, 0},
    };

    ClsTRate();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the list (report, node, kind) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    using LineTable::SaveLines;
    // A snapshot of the rows of the list (report, node, kind) ordered by F_ROW.
    using LineTable::SelectLines;
};
