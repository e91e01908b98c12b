#pragma once

#include "platform/dao/FieldDef.h"

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;

namespace dao {

// How values travel between vb::Variant and SQLite, and the engine's coercion
// of a value written into a field.
class ValueCodec {
public:
    // Empty and Null bind NULL; booleans -1/0; currency and dates as REAL.
    // A text is made UTF-8 in `buffer` when one is given and bound from there
    // without the engine's own copy: the caller keeps the buffer unchanged
    // until the statement is reset and unbound.
    static void bind(sqlite3_stmt* stmt, int index1, const vb::Variant& v, QByteArray* buffer = nullptr);
    // A column as the field type gives it (Long a 32-bit integer, Text a text...);
    // a value stored in another class (a foreign writer) is given as it is stored.
    static vb::Variant read(sqlite3_stmt* stmt, int col, FieldType type);
    // The value a field of the type takes for v: numeric texts read with the run
    // time's rules ("1,234" is 1234), ties to even into integer fields; a text that
    // is no number raises 3421, a number out of range 6. Empty becomes Null.
    static vb::Variant coerce(const vb::Variant& v, FieldType type);
    // True when v already is what a field of the type holds: coerce gives it back unchanged.
    static bool keeps(const vb::Variant& v, FieldType type);

    // Declared types and back.
    static QString declaredType(FieldType type, int size);
    static FieldType typeOfDeclared(const QString& declared, int* size);
};

}  // namespace dao
