#pragma once

#include "platform/vb/Variant.h"

#include <QString>

namespace dao {

// Field types with the numbers of the engine's type constants, which callers
// also use as type codes ("Long" is 4, "Text" 10, "Memo" 12).
enum class FieldType : int {
    Unknown = 0,
    Boolean = 1,
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,     // with a declared size
    Memo = 12,
};

// One field of a table definition. Stored in the declared type of the column:
// Long INTEGER, Integer SMALLINT, Byte TINYINT, Boolean BIT, Single REAL,
// Double DOUBLE, Currency CURRENCY, Date DATETIME, Text VARCHAR(n), Memo LONGTEXT.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0;                  // Text: the declared size (schema metadata only)
    bool autoIncrement = false;    // a counter; only on the primary key field
    vb::Variant defaultValue;      // unset: no default; a number or a text otherwise

    FieldDef() = default;
    FieldDef(QString n, FieldType t, int sz = 0) : name(std::move(n)), type(t), size(sz) {}
};

}  // namespace dao
