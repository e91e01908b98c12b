#pragma once

#include <QString>
#include <QStringList>

namespace jet {

// Column types with the engine's own type numbers.
enum class ColumnType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit
    Currency = 5,  // 64-bit scaled by 10,000
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,    // up to 255 bytes
    Text = 10,
    Ole = 11,      // long binary
    Memo = 12,
    Guid = 15,     // replication id
    Decimal = 16,
    Complex = 18,  // attachment and multi-value fields of later formats
};

QString columnTypeName(ColumnType type);

struct Column {
    QString name;
    ColumnType type = ColumnType::Long;
    int size = 0;               // Text: characters; others: bytes of the fixed value
    bool nullable = true;
    bool autoIncrement = false;
};

// An index as the table keeps it; references to other tables are not listed.
struct Index {
    QString name;
    QStringList fields;  // in key order
    bool primary = false;
    bool unique = false;  // primary implies unique
};

}  // namespace jet
