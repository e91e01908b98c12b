#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The entries of the property pick dialog, without widgets: the report's
// nodes of one kind (kind 2: every land-like node but unified lots),
// optionally of one group, evaluated or not, in tree order.
class frmDlgListBknModel {
public:
    struct Item {
        std::int32_t code = 0;
        QString key;      // "$" + code
        QString text;     // GetBukkenNo
        QString iconKey;  // by kind; "" for a kind without a picture
        bool ticked = false;
    };

    // Group 0: every group. `defaultCodes` ("12,15") ticks the entries of those
    // codes; codes not listed are ignored. Nothing for report 0. Database
    // failures reach the caller.
    static std::vector<Item> LoadItems(dao::Database& db, std::int32_t report, std::int32_t kind,
                                       std::int32_t group, const QString& defaultCodes);

    static QString IconKeyOfKind(std::int32_t kind);
    // The code an entry's key carries ("$15" gives "15").
    static QString CodeOfKey(const QString& key);
    // The codes of the keys, in order, joined with ",".
    static QString JoinCodes(const QStringList& keys);
};
