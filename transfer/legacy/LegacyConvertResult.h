#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What a conversion carried: rows per table, in the source's order, and a
// log of anything it did not carry or that stopped it.
struct LegacyConvertResult {
    struct TableCount {
        QString table;
        long long rows = 0;
    };
    bool ok = false;
    std::vector<TableCount> counts;
    QStringList log;

    long long rowsOf(const QString& table) const
    {
        for (const TableCount& c : counts)
            if (c.table == table)
                return c.rows;
        return -1;
    }
};
