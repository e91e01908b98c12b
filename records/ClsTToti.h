#pragma once

#include "db/TableRecord.h"

// One row of T_TOTI: the land data of one land property.
class ClsTToti : public TableRecord {
public:
    ClsTToti();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's (seek on "PrimaryKey"); false, with the
    // columns unchanged, when there is none or on any failure.
    bool ReadPrimary(dao::Database& db);
    // The first row of the record's F_LINK_CODE and F_BUKKEN_CODE (seek on
    // "F_LINK_CODE"); false, columns unchanged, when there is none.
    bool ReadSecond(dao::Database& db);
    // Writes the record as the row of its F_CODE; when no row has that code the
    // record takes a new code (GetNewCode) and the row is added. False on any
    // failure, with nothing written.
    bool UpdatePrimary(dao::Database& db);
};
