/*
 * Declares the T_RYUBOKU record, whose one column list serves both the summary and the sheet
 * lines. Several rows can belong to one property, so F_INDEX and F_ROW join the report and
 * property codes in the link index. The entries run from 1 to 31 without a gap, and only the two
 * market rates, 16 and 17, carry a default, the Integer 1.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_RYUBOKU: the summary or one sheet line of a standing-tree property.
class ClsTRyuboku : public TableRecordOf<ClsTRyuboku> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_INDEX", "シート番号", "Long", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_NAME", "名前", "String", 60, 255},
        {7, "F_TANKA_TXT", "単価説明", "String", 60, 255},
        {8, "F_TANKA", "単価", "Double", 0, 0},
        {9, "F_SEICHO_RITU", "成長性", "Double", 0, 0},
        {10, "F_KEISITU_RITU", "形質", "Double", 0, 0},
        {11, "F_BUIKU_RITU", "撫育", "Double", 0, 0},
        {12, "F_TIRI_RITU", "地利", "Double", 0, 0},
        {13, "F_RINSO_RITU", "林相割合", "Double", 0, 0},
        {14, "F_RYUBOKU_RITU", "立木度", "Double", 0, 0},
        {15, "F_MEN", "面積", "Double", 0, 0},
        {16, "F_SIJO_RITU", "市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {17, "F_QUELBO_RITU", "競売市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {18, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
        {19, "F_HYOKAGAKU", "評価額", "Double", 0, 0},
        {20, "F_IKKATU_SISAN_KAKAKU", "一括試算価格", "Double", 0, 0},
        {21, "F_IKKATU_KAKAKU", "一括価格", "Double", 0, 0},
        {22, "F_RYUBOKU_BUN", "立木文章", "Memo", 0, 0},
        {23, "F_RIYO_RITU", "利用率", "Double", 0, 0},
        {24, "F_RIYO_ZAI", "利用材積", "Double", 0, 0},
        {25, "F_SIJO_TANKA", "市場単価", "Double", 0, 0},
        {26, "F_SIJO_KEIHI", "市場経費", "Double", 0, 0},
        {27, "F_JIGYO_KAKAKU", "伐出事業費", "Double", 0, 0},
        {28, "F_SANGEN_TANKA", "山元立木単価", "Double", 0, 0},
        {29, "F_SANGEN_TANK_HON", "山元立木単価本数", "Double", 0, 0},
        {30, "F_HONSU", "本数", "Double", 0, 0},
        {31, "F_HON_TANKA", "本単価", "Double", 0, 0},
    };

    // Binds the record to the T_RYUBOKU schema with the Converting get kind; the caller chooses
    // neither.
    ClsTRyuboku();
    // Gives the same schema object that records are built on, without needing a record.
    static const schema::TableDef& tableDef();
};
