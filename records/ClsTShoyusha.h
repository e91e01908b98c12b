#pragma once

#include "db/TableRecordOf.h"

// One row of T_SHOYUSHA: one owner of a property with the share (F_KBN 0 registered, 1 actual).
class ClsTShoyusha : public TableRecordOf<ClsTShoyusha> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_KBN", "区分", "Integer", 0, 0},
        {6, "F_SHOYUSHA", "所有者", "String", 28, 100},
        {7, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {8, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    };

    ClsTShoyusha();
    static const schema::TableDef& tableDef();
};
