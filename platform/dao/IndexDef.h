#pragma once

#include <QString>
#include <QStringList>

namespace dao {

// One index of a table definition. Names are per table ("PrimaryKey",
// "F_LINK_CODE"); fields are in key order, all ascending.
struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;   // primary implies unique

    IndexDef() = default;
    IndexDef(QString n, QStringList f, bool isPrimary = false, bool isUnique = false)
        : name(std::move(n)), fields(std::move(f)), primary(isPrimary), unique(isUnique || isPrimary)
    {
    }
};

}  // namespace dao
