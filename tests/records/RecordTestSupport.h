#pragma once

#include "db/ClsTMst.h"
#include "db/TableRecord.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <memory>

// Factories for tables of records looked at one kind at a time.
template <class T>
std::unique_ptr<TableRecord> make()
{
    return std::make_unique<T>();
}

// A master row on the era table, the master every database has.
inline std::unique_ptr<TableRecord> makeMst()
{
    auto m = std::make_unique<ClsTMst>();
    m->TableName("T_WAREKI");
    return m;
}

inline int rowCount(dao::Database& db, const QString& table)
{
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return rs.value(0).toLong();
}
