#pragma once

#include "db/TableRecordOf.h"

#include <cstdint>
#include <vector>

// One row of T_KOBETU: one cell pair (data text and difference) of a
// difference-rate grid of a property (report, node) and a kind F_KAKUSA_KBN,
// placed by F_COL (3, 5, ... for case 1, 2, ...) and F_ROW (1 to the total row).
// In the standard-lot master database the keys are (item, 1).
class ClsTKobetu : public TableRecordOf<ClsTKobetu> {
public:
    // Columns of T_KOBETU in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_KAKUSA_KBN", "格差区分", "Integer", 0, 0},
        {5, "F_COL", "列番号", "Long", 0, 0},
        {6, "F_ROW", "行番号", "Long", 0, 0},
        {7, "F_YOIN_JOKEN_CODE", "条件コード", "Long", 0, 0},
        {8, "F_YOIN_JOKEN", "条件名", "String", 10, 255},
        {9, "F_WASEKI_KBN", "和積区分", "Integer", 0, 0},
        {10, "F_JIREI_DATA", "事例データ", "String", 100, 255},
        {11, "F_KAKUSA", "格差", "String", 10, 20},
    };

    ClsTKobetu();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;

    // Replaces the grid (report, node, kind) in one transaction: cases[k][r] is
    // written with F_COL 2k + 3 and F_ROW r + 1, each with the next free F_CODE;
    // the other kinds of the property stay. On failure the old rows stay and the
    // error reaches the caller.
    static void SaveGrid(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
                         const std::vector<std::vector<ClsTKobetu>>& cases);
    // A snapshot of the grid's rows ordered by F_COL, F_ROW.
    static dao::Recordset SelectGrid(dao::Database& db, std::int32_t report, std::int32_t node,
                                     std::int16_t kind);

    // The dialog's caption of a kind 0 to 5; the empty text for any other.
    static QString KakusaCaption(int kakusaKbn);
};
