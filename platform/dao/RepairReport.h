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
    // SQLite's recovery could not run (its shell or our page table missing,
    // or stopped by its limits): the rows were read by the repair alone, and
    // a reinstallation may bring more of them back.
    bool withoutPageReader = false;
};

}  // namespace dao
