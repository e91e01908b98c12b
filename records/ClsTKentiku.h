/*
 * Describes one construction-date line as a record whose column list is also the table's schema. A
 * property can have several lines, told apart by F_ROW, and the date, the shares, the useful lives
 * and the depreciation rates of a line are kept together in its row.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_KENTIKU: one line of a construction-date table.
class ClsTKentiku : public TableRecordOf<ClsTKentiku> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_DATE_TYPE", "日付種類", "String", 10, 100},
        {6, "F_KEN_NENGO_CODE", "建築年号コード", "Long", 0, 0},
        {7, "F_KEN_NENGO", "建築年号", "String", 20, 100},
        {8, "F_KEN_NEN", "建築年", "Long", 0, 0},
        {9, "F_KEN_TUKI", "建築月", "Integer", 0, 0},
        {10, "F_KEN_HI", "建築日", "Integer", 0, 0},
        {11, "F_KENTIKU_FUMEI", "建築年月日不明", "Integer", 0, 0},
        {12, "F_KEIKA_NEN", "経過年数", "Double", 0, 0},
        {13, "F_HON_WARI", "躯体割合", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {14, "F_SETU_WARI", "設備割合", "Double", 0, 0},
        {15, "F_TATE_WARI", "増築部分の構成割合", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {16, "F_HON_ZANZON_NEN", "本体経済的残存耐用年数", "Double", 0, 0},
        {17, "F_SETU_ZANZON_NEN", "設備経済的残存耐用年数", "Double", 0, 0},
        {18, "F_HON_ZEN_NEN", "本体経済的全耐用年数", "Double", 0, 0},
        {19, "F_SETU_ZEN_NEN", "設備経済的全耐用年数", "Double", 0, 0},
        {20, "F_KEIKA_RITU", "経過減価", "Double", 0, 0},
        {21, "F_TEIRITU_RITU", "定率現価率", "Double", 0, 0},
        {22, "F_TUIKI_BUN", "追記文章", "Memo", 0, 0},
        {23, "F_KEIKA_YAKU_CHK", "経過年数約チェック", "Integer", 0, 0},
        {24, "F_ZANZON_YAKU_CHK", "残存約チェック", "Integer", 0, 0},
    };

    // Sets no values itself. In the column list F_HON_WARI and F_TATE_WARI have the default 100,
    // while F_SETU_WARI has none.
    ClsTKentiku();
    // Needs no record; the definition comes from kColumns, so a new column is added there.
    static const schema::TableDef& tableDef();
};
