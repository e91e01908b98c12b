#pragma once

#include "db/TableRecord.h"

// One row of a master table; every master kind has these columns, the caller names the table.
class ClsTMst : public TableRecord {
public:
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
