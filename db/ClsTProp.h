#pragma once

#include "db/TableRecordOf.h"

// One row of the item registry T_PROPATY: one report, standard lot or master kind.
class ClsTProp : public TableRecordOf<ClsTProp> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {2, "F_KEY", "名前", "String", 60, 255},
        {3, "F_FOLDER", "フォルダ名", "String", 60, 255},
        {4, "F_CREATE", "作成日時", "String", 20, 255},
        {5, "F_UPDATE", "更新日時", "String", 20, 255},
        {6, "F_DELETE", "削除日時", "String", 20, 255},
    };

    ClsTProp();
    static const schema::TableDef& tableDef();
};
