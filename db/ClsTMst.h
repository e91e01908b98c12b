#pragma once

#include "db/TableRecordOf.h"

// One row of a master table; every master kind has these columns, the caller names the table.
class ClsTMst : public TableRecordOf<ClsTMst> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "内部ｺｰﾄﾞ", "Long", 0, 0},
        {2, "F_KBN", "区分番号", "Long", 0, 0},
        {3, "F_ROW", "行番号", "Long", 0, 0},
        {4, "F_COL1", "列1", "Memo", 20, 0},
        {5, "F_COL2", "列2", "Memo", 20, 0},
        {6, "F_COL3", "列3", "Memo", 20, 0},
        {7, "F_COL4", "列4", "Memo", 20, 0},
        {8, "F_COL5", "列5", "Memo", 20, 0},
        {9, "F_COL6", "列6", "Memo", 20, 0},
        {10, "F_COL7", "列7", "Memo", 20, 0},
        {11, "F_COL8", "列8", "Memo", 20, 0},
        {12, "F_COL9", "列9", "Memo", 20, 0},
        {13, "F_COL10", "列10", "Memo", 20, 0},
    };

    ClsTMst();
    static const schema::TableDef& tableDef();

    // The master table the row belongs to; empty until the caller sets it.
    QString TableName() const override;
    void TableName(const QString& name);

    // Loads the first row of the table whose listed columns (names separated by
    // ",", e.g. "F_ROW,F_KBN,F_COL1") equal the record's own values; false,
    // columns unchanged, when there is none, the table name is not set or valid,
    // or the list names a column the record lacks.
    using TableRecord::ReadOtherKey;

private:
    QString tableName_;
};
