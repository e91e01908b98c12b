#pragma once

#include "db/LineTable.h"

// One row of T_SONOTA_KOJO: one line of a deduction grid of a property (report,
// node), told apart by the grid kind F_KBN (0 other deductions, 1 arrears of
// management fees, 2 future additional management fees) and numbered by F_ROW.
class ClsTSonotaKojo : public LineTable<ClsTSonotaKojo, "F_ROW", "F_KBN"> {
public:
    // Columns of T_SONOTA_KOJO in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_KBN", "区分", "Integer", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_DATA", "内容", "String", 100, 255},
        {7, "F_KIN", "金額", "Double", 0, 0},
    };

    ClsTSonotaKojo();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the grid (report, node, kind) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    using LineTable::SaveLines;
    // A snapshot of the rows of the grid (report, node, kind) ordered by F_ROW.
    using LineTable::SelectLines;
};
