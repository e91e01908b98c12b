/*
 * Lays out a tree node's row as a compile-time column list that the source file turns into the
 * table definition. Nodes hang together through columns of the row itself, such as the parent
 * number and the order, not through pointers between records. A few columns declare defaults: the
 * evaluation check is on, the owner print check is off, and the lot number and owner label start
 * with fixed texts.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_TREE: one node of a report's property tree.
class ClsTTree : public TableRecordOf<ClsTTree> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_TITLE", "物件番号", "String", 20, 100},
        {4, "F_TITLE_EDA", "物件枝番", "String", 20, 100},
        {5, "F_BUKKEN_TYPE", "物件種類", "Integer", 0, 0},
        {6, "F_ROW", "順序", "Long", 0, 0},
        {7, "F_PARENT_NO", "親番号", "Long", 0, 0},
        {8, "F_HYOKA_CHK", "評価チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {9, "F_GROUP_NO", "グループ番号", "Long", 0, 0},
        {10, "F_MOKUTEKI_PRN", "目的物件印字", "Integer", 0, 0},
        {11, "F_GAIKYO_PRN", "物件概況印字", "Integer", 0, 0},
        {12, "F_SHOSIKI_TYPE", "書式タイプ", "Integer", 0, 0},
        {13, "F_DEL_FLG", "削除フラグ", "Integer", 0, 0},
        {14, "F_TOTI_TYPE", "土地タイプ", "Integer", 0, 0},
        {15, "F_CHILDREN", "子供数", "Long", 0, 0},
        {16, "F_SORT_NO", "ソート順", "Long", 0, 0},
        {17, "F_SHOYUSHA_PRN_CHK", "所有者印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
        {18, "F_KAKUTI_NO", "画地番号", "String", 20, 100, schema::DefaultKind::Text, 0, "a"},
        {19, "F_SHOYUSHA_LABEL", "所有者ラベル", "String", 20, 255, schema::DefaultKind::Text, 0, "所有者"},
    };

    ClsTTree();
    // The schema registry holds this definition by address and places it in the report's creation
    // order by its table name.
    static const schema::TableDef& tableDef();
};
