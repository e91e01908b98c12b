#pragma once

#include "db/TableRecordOf.h"

// One row of T_KAKUTI: one unified lot of a valuation group.
class ClsTKakuti : public TableRecordOf<ClsTKakuti> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_KAKUTI_NO", "画地番号", "String", 20, 100},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_TOTI_RIYU_BUN", "土地価格の評価理由", "Memo", 0, 0},
        {7, "F_HOSEI_BUN", "補正率文章", "Memo", 0, 0},
        {8, "F_HYOJUN_CODE", "標準画地コード", "Long", 0, 0},
        {9, "F_TOTI_KEI", "土地価格計", "Double", 0, 0},
        {10, "F_RYUBOKU_KEI", "立木価格計", "Double", 0, 0},
        {11, "F_IKKATU_KAKAKU", "一括価格", "Double", 0, 0},
        {12, "F_DEL_FLG", "削除フラグ", "Integer", 0, 0},
    };

    ClsTKakuti();
    static const schema::TableDef& tableDef();
};
