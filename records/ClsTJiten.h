#pragma once

#include "db/TableRecordOf.h"

#include <cstdint>
#include <vector>

// One row of T_JITEN: the time-point correction table of a standard-lot node
// (report, node): the settings row F_COL 0 and one row per period F_COL 1, 2, ...
// The settings row keeps two codes as texts: the interval of the periods in
// F_DATE_START and the basis of the change rates in F_DATE_END.
class ClsTJiten : public TableRecordOf<ClsTJiten> {
public:
    // Columns of T_JITEN in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_COL", "列番号", "Long", 0, 0},
        {5, "F_DATE_START", "開始日", "String", 20, 100},
        {6, "F_DATE_END", "終了日", "String", 20, 100},
        {7, "F_MONTH", "月数", "Double", 0, 0},
        {8, "F_HENDO_RITU", "変動率", "Double", 0, 0},
        {9, "F_JITEN_RITU", "時点修正率", "Double", 0, 0},
    };

    ClsTJiten();
    static const schema::TableDef& tableDef();

    // Replaces the node's table in one transaction: the settings row with F_COL 0,
    // then the periods with F_COL 1, 2, ..., each with the next free F_CODE. On
    // failure the old rows stay and the error reaches the caller.
    static void SaveTable(dao::Database& db, std::int32_t report, std::int32_t node,
                          ClsTJiten settings, std::vector<ClsTJiten> periods);
    // A snapshot of the node's rows ordered by F_COL (the settings row first).
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node);

    // The settings row's interval code (F_DATE_START): 1 half year, 2 quarter,
    // any other value one year (0).
    static int IntervalCode(const vb::Variant& dateStart);
    // The settings row's rate basis (F_DATE_END): 1 yearly, any other value monthly (0).
    static int RateBasisCode(const vb::Variant& dateEnd);
};
