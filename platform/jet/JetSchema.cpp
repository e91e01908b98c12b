/*
 * Turns a column type into a readable label, and keeps a number without an enumerator visible
 * instead of failing on it.
 */
#include "platform/jet/JetSchema.h"

namespace jet {

QString columnTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean: return QStringLiteral("Boolean");
    case ColumnType::Byte: return QStringLiteral("Byte");
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::Long: return QStringLiteral("Long");
    case ColumnType::Currency: return QStringLiteral("Currency");
    case ColumnType::Single: return QStringLiteral("Single");
    case ColumnType::Double: return QStringLiteral("Double");
    case ColumnType::Date: return QStringLiteral("Date");
    case ColumnType::Binary: return QStringLiteral("Binary");
    case ColumnType::Text: return QStringLiteral("Text");
    case ColumnType::Ole: return QStringLiteral("OLE Object");
    case ColumnType::Memo: return QStringLiteral("Memo");
    case ColumnType::Guid: return QStringLiteral("Replication ID");
    case ColumnType::Decimal: return QStringLiteral("Decimal");
    case ColumnType::Complex: return QStringLiteral("Complex");
    }
    // The switch has no default, so a value cast from a file's raw type number can fall through to
    // here: 17 has no enumerator and becomes "type 17".
    return QStringLiteral("type %1").arg(static_cast<int>(type));
}

}  // namespace jet
