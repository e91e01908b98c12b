#pragma once

#include "db/TableRecordOf.h"

// One row of T_OPTION: one item (F_ROW 1 to 57) of the option set of a report,
// group or property node.
class ClsTOption : public TableRecordOf<ClsTOption> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_SAIYO_CHK", "採用チェック", "Integer", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_NAIYO", "内容", "String", 20, 100},
        {7, "F_KETA_KBN", "桁区分", "Integer", 0, 0},
        {8, "F_KETA", "桁数", "Long", 0, 0},
        {9, "F_ROUND", "端数処理方法", "Integer", 0, 0},
        {10, "F_WASEKI", "和積区分", "Integer", 0, 0},
        {11, "F_SETTEI1", "設定1", "Long", 0, 0},
        {12, "F_SETTEI2", "設定2", "Long", 0, 0},
    };

    ClsTOption();
    static const schema::TableDef& tableDef();
};
