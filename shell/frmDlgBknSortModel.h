#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The rows of the property sort dialog and the saving of their order, without
// widgets. Listed are the report's target properties that the report orders:
// plain and unified lots (never their members), buildings, condominium units,
// annexes and shared-use items.
class frmDlgBknSortModel {
public:
    struct Row {
        std::int32_t code = 0;
        QString kindLabel;  // GetBukkenKindLabel
        QString number;     // GetBukkenNo
        QString numeric;    // the number's value, made half-width first; "" for 0
    };

    // In the stored listing order (F_SORT_NO, number, branch, tree order).
    // Database failures reach the caller.
    static std::vector<Row> LoadRows(dao::Database& db, std::int32_t report);

    // Writes each code's position (from 1) as its F_SORT_NO in one
    // transaction, a code without a node keeping its place unused, and stamps
    // the report's update time. Nothing is written for report 0; on a failure
    // nothing is written at all.
    static void SaveOrder(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& codes);

    static QString NumericText(const QString& number);
};
