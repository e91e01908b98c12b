#pragma once

#include "db/TableRecordOf.h"

// One row of T_YUKAMEN: one floor line of a floor-area table (F_MEN_KBN 0 registered, 1 actual).
class ClsTYukaMen : public TableRecordOf<ClsTYukaMen> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_MEN_KBN", "面積区分", "Integer", 0, 0},
        {6, "F_KAI_KBN", "階数区分", "String", 20, 100},
        {7, "F_SITA", "下階", "Integer", 0, 0},
        {8, "F_UE", "上階", "Integer", 0, 0},
        {9, "F_YUKA_MEN", "床面積", "Double", 0, 0},
        {10, "F_YAKU_CHK", "床面積約チェック", "Integer", 0, 0},
    };

    ClsTYukaMen();
    static const schema::TableDef& tableDef();
};
