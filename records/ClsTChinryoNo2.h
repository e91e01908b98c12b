#pragma once

#include "db/LineTable.h"

// One row of T_CHINRYONO2: one row of the rent roll of the second income sheet
// of an income node (report, node): data rows F_ROW 1, 2, ..., totals row F_ROW 0.
class ClsTChinryoNo2 : public LineTable<ClsTChinryoNo2, "F_ROW"> {
public:
    // Columns of T_CHINRYONO2 in record order; the list is also the table's schema.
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
        {11, "F_YUKA_MEN", "床面積", "Double", 0, 0},
        {12, "F_CHIN_MEN", "賃貸面積", "Double", 0, 0},
        {13, "F_TUKIGAKU_CHIN", "月額支払賃料", "Double", 0, 0},
        {14, "F_KYOUEKIHI", "共益費等", "Double", 0, 0},
        {15, "F_SOUTEI_CHIN", "想定賃料", "Double", 0, 0},
        {16, "F_SAIYOU_CHIN", "採用賃料", "Double", 0, 0},
    };

    ClsTChinryoNo2();
    static const schema::TableDef& tableDef();

    // Replaces the rent roll of the node (report, node) in one transaction: the
    // data rows in grid order with F_ROW 1, 2, ..., then the totals row (the
    // grid's last row) with F_ROW 0, each with the next free F_CODE. On failure
    // the old rows stay and the error reaches the caller.
    static void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                             std::vector<ClsTChinryoNo2> dataRows, ClsTChinryoNo2 totals);
    // A snapshot of the rent roll's rows ordered by F_ROW (the totals row, 0, first).
    using LineTable::SelectLines;
};
