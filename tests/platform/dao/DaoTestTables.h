#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <ostream>

namespace vb {
// Readable failures: the type code and the value as text.
inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << "VarType " << static_cast<int>(v.type());
    if (!v.isNull() && !v.isEmpty())
        *os << " " << v.toString().toStdString();
}
}  // namespace vb

// A Long value.
inline vb::Variant L(int v) { return vb::Variant(std::int32_t(v)); }

// Report-like tables for the layer's tests: a primary key on F_CODE and a
// non-unique "F_LINK_CODE" index, one field of every type.
inline dao::TableDef sampleTable(const QString& name)
{
    using dao::FieldType;
    dao::TableDef def;
    def.name = name;
    auto add = [&](const char* n, FieldType t, int size = 0, bool zero = false) {
        dao::FieldDef f(QString::fromLatin1(n), t, size);
        if (zero)
            f.defaultValue = vb::Variant(std::int32_t(0));
        def.fields.push_back(f);
    };
    add("F_CODE", FieldType::Long, 0, true);
    add("F_LINK_CODE", FieldType::Long, 0, true);
    add("F_BUKKEN_CODE", FieldType::Long, 0, true);
    add("F_NAME", FieldType::Text, 20);
    add("F_MEMO", FieldType::Memo);
    add("F_AREA", FieldType::Double, 0, true);
    add("F_PRICE", FieldType::Currency, 0, true);
    add("F_FLAG", FieldType::Boolean);
    add("F_KBN", FieldType::Integer, 0, true);
    add("F_BYTE", FieldType::Byte);
    add("F_RATE", FieldType::Single, 0, true);
    add("F_DATE", FieldType::Date);
    def.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_CODE")}, true, true);
    def.indexes.emplace_back(QStringLiteral("F_LINK_CODE"),
                             QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_BUKKEN_CODE")});
    return def;
}

// Adds a row with the given codes and name through a table-type set.
inline void addRow(dao::Database& db, const QString& table, int code, int link, int bukken,
                   const QString& name = QString())
{
    dao::Recordset rs = db.openTable(table);
    rs.addNew();
    rs.setValue(QStringLiteral("F_CODE"), vb::Variant(std::int32_t(code)));
    rs.setValue(QStringLiteral("F_LINK_CODE"), vb::Variant(std::int32_t(link)));
    rs.setValue(QStringLiteral("F_BUKKEN_CODE"), vb::Variant(std::int32_t(bukken)));
    if (!name.isNull())
        rs.setValue(QStringLiteral("F_NAME"), vb::Variant(name));
    rs.update();
}
