#pragma once

#include "db/TableRecordOf.h"

// One row of T_SETUMEN: one frontage road of a valuation group.
class ClsTSetumen : public TableRecordOf<ClsTSetumen> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_HOUI", "方位", "String", 100, 255},
        {6, "F_FUKUIN_YAKU", "幅員約", "String", 2, 100},
        {7, "F_FUKUIN", "幅員", "Double", 0, 0},
        {8, "F_HOSO", "舗装", "String", 10, 255},
        {9, "F_DORO", "道路の種別", "String", 10, 20},
        {10, "F_KENTIKU_KIJUN", "建築基準法", "String", 50, 255},
    };

    ClsTSetumen();
    static const schema::TableDef& tableDef();
};
