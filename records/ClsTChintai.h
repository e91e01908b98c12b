#pragma once

#include "db/LineTable.h"

// One row of T_CHINTAI: one lease of a condominium unit (report, node),
// numbered by F_ROW from 1; there is no totals row.
class ClsTChintai : public LineTable<ClsTChintai, "F_ROW"> {
public:
    // Columns of T_CHINTAI in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_SENYU_NENGO_CODE", "占有年号コード", "Long", 0, 0},
        {6, "F_SENYU_NENGO", "占有年号", "String", 20, 100},
        {7, "F_SENYU_NEN", "占有年", "Long", 0, 0},
        {8, "F_SENYU_TUKI", "占有月", "Integer", 0, 0},
        {9, "F_SENYU_HI", "占有日", "Integer", 0, 0},
        {10, "F_KEIYAKU_NENGO_CODE", "契約年号コード", "Long", 0, 0},
        {11, "F_KEIYAKU_NENGO", "契約年号", "String", 20, 100},
        {12, "F_KEIYAKU_NEN", "契約年", "Long", 0, 0},
        {13, "F_KEIYAKU_TUKI", "契約月", "Integer", 0, 0},
        {14, "F_KEIYAKU_HI", "契約日", "Integer", 0, 0},
        {15, "F_SENYU_KENGEN", "占有権原", "String", 20, 100},
        {16, "F_KEIYAKU_NENSU", "契約年数", "Double", 0, 0},
        {17, "F_SAISIN1_NENGO_CODE", "最新1年号コード", "Long", 0, 0},
        {18, "F_SAISIN1_NENGO", "最新1年号", "String", 20, 100},
        {19, "F_SAISIN1_NEN", "最新1年", "Long", 0, 0},
        {20, "F_SAISIN1_TUKI", "最新1月", "Integer", 0, 0},
        {21, "F_SAISIN1_HI", "最新1日", "Integer", 0, 0},
        {22, "F_SAISIN2_NENGO_CODE", "最新2年号コード", "Long", 0, 0},
        {23, "F_SAISIN2_NENGO", "最新2年号", "String", 20, 100},
        {24, "F_SAISIN2_NEN", "最新2年", "Long", 0, 0},
        {25, "F_SAISIN2_TUKI", "最新2月", "Integer", 0, 0},
        {26, "F_SAISIN2_HI", "最新2日", "Integer", 0, 0},
        {27, "F_KOSIN_KBN", "更新種別", "String", 20, 100},
        {28, "F_KASI_NAME", "貸主", "String", 28, 100},
        {29, "F_KARI_NAME", "借主", "String", 28, 100},
        {30, "F_SENYU_NAME", "占有者", "String", 28, 100},
        {31, "F_TUKI_TINRYO", "月額賃料", "Double", 0, 0},
        {32, "F_ITIJI_KIN", "一時金", "Double", 0, 0},
        {33, "F_HENKAN", "返還", "String", 40, 255},
        {34, "F_TOKU_BUN", "特約", "Memo", 0, 0},
        {35, "F_BIKO_BUN", "備考", "Memo", 0, 0},
    };

    ClsTChintai();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the node (report, node) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    using LineTable::SaveLines;
    // A snapshot of the rows of the node (report, node) ordered by F_ROW.
    using LineTable::SelectLines;
};
