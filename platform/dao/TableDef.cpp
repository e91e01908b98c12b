/*
 * Looks up fields and indexes by scanning the definition's vectors; the first match wins, and its
 * pointer is good only while that vector is unchanged.
 */
#include "platform/dao/TableDef.h"

namespace dao {

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& ix : indexes) {
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &ix;
    }
    return nullptr;
}

}  // namespace dao
