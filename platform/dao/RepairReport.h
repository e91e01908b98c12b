#pragma once

#include <QString>
#include <vector>

namespace dao {

// What a repair of a damaged database file could not bring over, and where
// the damaged original was kept (the only copy of what was lost).
struct RepairReport {
    struct TableLoss {
        QString table;
        // Rows that could not be read; -1 when no sound index tells how many.
        qint64 rows = -1;
    };
    std::vector<TableLoss> losses;
    QString keptOriginal;
};

}  // namespace dao
