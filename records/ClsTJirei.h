#pragma once

#include "db/LineTable.h"

// One row of T_JIREI: one comparable sale of a comparison node (report, node),
// numbered by F_ROW from 1 in the order of the case grid.
class ClsTJirei : public LineTable<ClsTJirei, "F_ROW"> {
public:
    // Columns of T_JIREI in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_KANRI_NO1", "管理番号1", "String", 60, 255},
        {6, "F_KANRI_NO2", "管理番号2", "Long", 0, 0},
        {7, "F_JIREI_NO1", "事例番号1", "String", 60, 255},
        {8, "F_JIREI_NO2", "事例番号2", "Long", 0, 0},
        {9, "F_JIREI_NO3", "事例番号3", "Long", 0, 0},
        {10, "F_JIREI_KIGO", "事例記号", "String", 4, 100},
        {11, "F_JIREI_KAKAKU", "事例価格", "Double", 0, 0},
        {12, "F_JITEN_NENGO_CODE", "価格時点年号コード", "Long", 0, 0},
        {13, "F_JITEN_NENGO", "価格時点年号", "String", 20, 100},
        {14, "F_JITEN_NEN", "価格時点年", "Long", 0, 0},
        {15, "F_JITEN_TUKI", "価格時点月", "Integer", 0, 0},
        {16, "F_JITEN_HI", "価格時点日", "Integer", 0, 0},
        {17, "F_JIJO_RITU", "事情補正", "Double", 0, 0},
        {18, "F_HENDO_KBN", "変動率区分", "Integer", 0, 0},
        {19, "F_TUKISU", "月数", "Long", 0, 0},
        {20, "F_HENDO_RITU", "変動率", "Double", 0, 0},
        {21, "F_JITEN_RITU", "時点修正率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {22, "F_HYOJUN_RITU", "標準化補正率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {23, "F_TIIKI_RITU", "地域格差率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {24, "F_HINTO_RITU", "建物品等", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {25, "F_SISAN_KAKAKU", "試算価格", "Double", 0, 0},
    };

    ClsTJirei();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the node (report, node) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    using LineTable::SaveLines;
    // A snapshot of the rows of the node (report, node) ordered by F_ROW.
    using LineTable::SelectLines;
};
