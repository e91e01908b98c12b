#pragma once

#include "db/LineTable.h"

// One row of T_CHINRYO: one row of the rent roll of a node (report, node): data
// rows F_ROW 1, 2, ... and the totals row F_ROW 0.
class ClsTChinryo : public LineTable<ClsTChinryo, "F_ROW"> {
public:
    // Columns of T_CHINRYO in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_ROW", "行番号", "Long", 0, 0},
        {5, "F_MEISHO", "名称", "String", 20, 255},
        {6, "F_KIJUN_KBN", "基準階区分", "Integer", 0, 0},
        {7, "F_KUBUN", "区分", "String", 20, 20},
        {8, "F_UE", "上階", "Double", 0, 0},
        {9, "F_SITA", "下階", "Double", 0, 0},
        {10, "F_BAI", "階数倍", "Double", 0, 0},
        {11, "F_TOKI_MEN", "登記簿面積", "Double", 0, 0},
        {12, "F_TIN_MEN", "賃貸面積", "Double", 0, 0},
        {13, "F_TIN_TAN_1", "可能月額賃料㎡単価", "Double", 0, 0},
        {14, "F_TIN_KIN_1", "可能月額賃料", "Double", 0, 0},
        {15, "F_KYOEKI_TAN_1", "可能共益費㎡単価", "Double", 0, 0},
        {16, "F_KYOEKI_KIN_1", "可能共益費", "Double", 0, 0},
        {17, "F_TIN_TOTAL_1", "可能賃料合計", "Double", 0, 0},
        {18, "F_TIN_TAN_2", "実際月額賃料㎡単価", "Double", 0, 0},
        {19, "F_TIN_KIN_2", "実際月額賃料", "Double", 0, 0},
        {20, "F_KYOEKI_TAN_2", "実際共益費㎡単価", "Double", 0, 0},
        {21, "F_KYOEKI_KIN_2", "実際共益費", "Double", 0, 0},
        {22, "F_TIN_TOTAL_2", "実際賃料合計", "Double", 0, 0},
        {23, "F_TIN_TAN_3", "自用月額賃料㎡単価", "Double", 0, 0},
        {24, "F_TIN_KIN_3", "自用月額賃料", "Double", 0, 0},
        {25, "F_KYOEKI_TAN_3", "自用共益費㎡単価", "Double", 0, 0},
        {26, "F_KYOEKI_KIN_3", "自用共益費", "Double", 0, 0},
        {27, "F_TIN_TOTAL_3", "自用賃料合計", "Double", 0, 0},
        {28, "F_KUSITU_RITU", "空室率", "Double", 0, 0},
        {29, "F_KUSITU_RITU2", "空室率自用含まず", "Double", 0, 0},
        {30, "F_KU_CHK", "空室チェック", "Integer", 0, 0},
        {31, "F_YATIN_TXT", "家賃内容", "String", 20, 255},
        {32, "F_SIKI_TUKI", "敷金月数", "Double", 0, 0},
        {33, "F_SIKI_KIN", "敷金", "Double", 0, 0},
        {34, "F_JIKI_TXT", "賃貸借時期", "String", 30, 255},
        {35, "F_TOKKI", "特記事項", "String", 30, 255},
        {36, "F_HOSHO_MON_1", "可能保証月数", "Double", 0, 0},
        {37, "F_HOSHO_KIN_1", "可能保証金", "Double", 0, 0},
        {38, "F_KEN_MON_1", "可能権利月数", "Double", 0, 0},
        {39, "F_KEN_KIN_1", "可能権利金", "Double", 0, 0},
        {40, "F_HOSHO_MON_2", "実際保証月数", "Double", 0, 0},
        {41, "F_HOSHO_KIN_2", "実際保証金", "Double", 0, 0},
        {42, "F_KEN_MON_2", "実際権利月数", "Double", 0, 0},
        {43, "F_KEN_KIN_2", "実際権利金", "Double", 0, 0},
        {44, "F_HOSHO_MON_3", "自用保証月数", "Double", 0, 0},
        {45, "F_HOSHO_KIN_3", "自用保証金", "Double", 0, 0},
        {46, "F_KEN_MON_3", "自用権利月数", "Double", 0, 0},
        {47, "F_KEN_KIN_3", "自用権利金", "Double", 0, 0},
    };

    ClsTChinryo();
    static const schema::TableDef& tableDef();

    // Replaces the rent roll of the node (report, node) in one transaction: the
    // data rows in grid order with F_ROW 1, 2, ..., then the totals row (the
    // grid's last row) with F_ROW 0, each with the next free F_CODE. On failure
    // the old rows stay and the error reaches the caller.
    static void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                             std::vector<ClsTChinryo> dataRows, ClsTChinryo totals);
    // A snapshot of the rent roll's rows ordered by F_ROW (the totals row, 0, first).
    using LineTable::SelectLines;
};
