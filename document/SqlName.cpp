/*
 * Prepares names that must stand in SQL text, where no parameter can be bound.
 */
#include "document/SqlName.h"

#include "db/TableRecord.h"
#include "platform/dao/SchemaSql.h"
#include "platform/vb/VbError.h"

QString quotedPlainName(const QString& name)
{
    if (!TableRecord::isPlainName(name))
        vb::raise(vb::ErrInvalidCall);
    return dao::SchemaSql::quote(name);
}
