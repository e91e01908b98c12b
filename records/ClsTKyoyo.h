/*
 * Declares the T_KYOYO record as a column list, a constructor and a schema accessor; the rest
 * comes from the base template, which takes the class itself as its argument. The entries are
 * numbered 1 to 47 without a gap, so inserting a column means renumbering those after it. Five
 * rate columns (33, 38, 39, 40 and 42) carry an Integer default of 1, and the others name no
 * default. The source file picks its index columns by name, so renaming F_LINK_CODE or
 * F_BUKKEN_CODE must be done there too.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_KYOYO: one shared-use item (machinery and equipment).
class ClsTKyoyo : public TableRecordOf<ClsTKyoyo> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_MOKUROKU_UMU_KBN", "目録記載有無区分", "Integer", 0, 0},
        {5, "F_SHURUI", "種類", "String", 208, 100},
        {6, "F_KOZO", "構造", "String", 208, 100},
        {7, "F_KASUTO", "箇数等", "String", 208, 100},
        {8, "F_SEISAKUSHA", "製作者名等", "String", 208, 100},
        {9, "F_SEIZO_NENGO_CODE", "製造年号コード", "Long", 0, 0},
        {10, "F_SEIZO_NENGO", "製造年号", "String", 20, 100},
        {11, "F_SEIZO_NEN", "製造年", "Long", 0, 0},
        {12, "F_SEIZO_TUKI", "製造月", "Integer", 0, 0},
        {13, "F_SEIZO_HI", "製造日", "Integer", 0, 0},
        {14, "F_KIGOBANGO", "記号番号", "String", 208, 100},
        {15, "F_SONOTA", "その他", "Memo", 0, 0},
        {16, "F_GENKYO", "現況", "Memo", 0, 0},
        {17, "F_KIKAIKBN", "機械器具等の区分", "String", 208, 100},
        {18, "F_RIYOJOKYO", "管理及び利用状況", "Memo", 0, 0},
        {19, "F_KENTIKU_BUN", "建築年数文章", "Memo", 0, 0},
        {20, "F_SHUTOKU_KAKAKU", "取得価格", "Double", 0, 0},
        {21, "F_SAIYO_GENKA_CHK", "採用現価率", "Integer", 0, 0},
        {22, "F_KEIKA_RITU", "経過減価", "Double", 0, 0},
        {23, "F_TEIRITU_KEI", "定率現価計", "Double", 0, 0},
        {24, "F_KAN_GENKA", "観察減価", "Double", 0, 0},
        {25, "F_ZANKA_RITU", "残価率", "Double", 0, 0},
        {26, "F_GENKA_RITU", "定額法による現価率", "Double", 0, 0},
        {27, "F_TEIRITU_GENKA", "定率現価率", "Double", 0, 0},
        {28, "F_TEI_GENKA_HOSEI_RITU", "定率現価補正率", "Double", 0, 0},
        {29, "F_TEI_GENKA_RITU", "定率法による現価率", "Double", 0, 0},
        {30, "F_TEI_GENKA_NAIYO", "定率現価率補正内容", "String", 20, 100},
        {31, "F_SONOTA_GENKA_RITU", "その他現価率", "Double", 0, 0},
        {32, "F_GENKA_BUN", "現価率文章", "Memo", 0, 0},
        {33, "F_KISO_SIJO_RITU", "基礎市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {34, "F_TATE_KAKAKU", "定額法建物価格", "Double", 0, 0},
        {35, "F_TEI_TATE_KAKAKU", "定率法建物価格", "Double", 0, 0},
        {36, "F_KISO_KAKAKU", "機械器具等の価格", "Double", 0, 0},
        {37, "F_SEKI_KAKAKU", "積算価格", "Double", 0, 0},
        {38, "F_SIJO_RITU", "市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {39, "F_QUELBO_RITU", "競売市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {40, "F_SENYU_RITU", "占有減価率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {41, "F_SENYU_GAKU", "占有減価額", "Double", 0, 0},
        {42, "F_KOJO_RITU", "その他の控除率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {43, "F_KOJO_GAKU", "その他の控除額", "Double", 0, 0},
        {44, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
        {45, "F_HYOKAGAKU", "評価額", "Double", 0, 0},
        {46, "F_MOKU_BUKKEN_CODE", "目的物件番号", "Long", 0, 0},
        {47, "F_SAIYO_DATE_CHK", "採用日付", "Integer", 0, 0},
    };

    // Takes no table argument: the definition hands the base the T_KYOYO schema and the Converting
    // get kind, so a caller cannot pair the record with another table.
    ClsTKyoyo();
    // Returns a reference to the same object the constructor passes to the base, so the schema
    // seen here and the one behind a record cannot differ. Being static, it needs no record.
    static const schema::TableDef& tableDef();
};
