/*
 * Lays out the site-use-right row as a compile-time column list, from which the source file builds
 * the table definition. The ratio columns declare a default of 1, so a new line starts with
 * factors that leave a product unchanged and with numerator and denominator pairs reading 1/1.
 * Codes, areas and prices declare no default.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_SIKITI: one line of the site-use-right grid of a building or unit.
class ClsTSikiti : public TableRecordOf<ClsTSikiti> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_SANSHO_BUKKEN_CODE", "参照物件番号", "Long", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_HYOJUN_CODE", "標準画地コード", "Long", 0, 0},
        {7, "F_HYOJUN_KAKAKU", "標準価格", "Double", 0, 0},
        {8, "F_KOBETU_RITU", "個別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {9, "F_TATE_RITU", "建付減価補正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {10, "F_SIKITI_RITU", "敷地利用権等割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {11, "F_SIKITI_RITU2", "敷地利用権等割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {12, "F_SHAKUTI_RITU", "借地権割合", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {13, "F_TISEKI_CHK", "地積チェック", "Integer", 0, 0},
        {14, "F_TISEKI", "地積", "Double", 0, 0},
        {15, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {16, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {17, "F_TOTI_SIJO_RITU", "土地市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {18, "F_TOTI_SIKITI_KAKAKU", "土地敷地利用権価格", "Double", 0, 0},
        {19, "F_HANI_RITU", "範囲割合", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {20, "F_SIKITI_KAKAKU", "敷地利用権価格", "Double", 0, 0},
    };

    // Binds the record to the definition that tableDef() returns, with values fetched in the
    // Converting manner.
    ClsTSikiti();
    // Returns a reference to the one shared definition; the schema registry keeps its address when
    // listing the report tables.
    static const schema::TableDef& tableDef();
};
