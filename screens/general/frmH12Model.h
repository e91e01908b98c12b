#pragma once

#include "screens/general/ScreenRow.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The appraised-value list without widgets: the rows of the list built from
// the tree and the properties' records, and the heading columns the screen
// keeps (the kind-of-price text and the style columns it writes back).
namespace frmH12Model {

// One line of the list; a sub-line ("うち供用") has no code, kind or number.
struct ValueRow {
    std::int32_t code = 0;
    QString kind;
    QString number;
    QString label;
    double price = 0;
};

// The list's column headings, left to right.
QStringList Headings();
// The report's valued groups and properties in tree order. Rows built before
// a failure stay in `rows`; the failure reaches the caller.
void HyokaList(dao::Database& db, std::int32_t report, std::vector<ValueRow>& rows);
// The heading columns the screen reads and writes.
QStringList Columns();
ScreenRow NewRow();

}  // namespace frmH12Model
