#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What a conversion carried: rows per table, in the source's order, the
// tables and rows the source's catalogue lists (what the result is checked
// against), and a log of anything it did not carry or that stopped it.
struct LegacyConvertResult {
    struct TableCount {
        QString table;
        long long rows = 0;
    };
    bool ok = false;
    std::vector<TableCount> counts;
    std::vector<TableCount> catalogue;
    QStringList log;

    long long rowsOf(const QString& table) const
    {
        for (const TableCount& c : counts)
            if (c.table == table)
                return c.rows;
        return -1;
    }
};
