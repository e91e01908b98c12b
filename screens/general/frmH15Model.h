#pragma once

#include "screens/general/ScreenRow.h"

#include <QStringList>
#include <vector>

namespace dao {
class Database;
}

// The lease relations of a valuation group without widgets: the screen's
// columns of the group's T_GROUP row and the Western date kept beside each
// era date.
namespace frmH15Model {

// The columns of one era date and of its derived "yyyy/mm/dd" text.
struct DateColumns {
    const char* era;
    const char* year;
    const char* month;
    const char* day;
    const char* western;
};
// The eleven dates of the screen, in page order.
const std::vector<DateColumns>& Dates();
// Every column the screen writes, the derived dates among them.
QStringList Columns();
// The group's row of the screen.
ScreenRow NewRow();
// Sets each date's derived column from its era, year, month and day through
// the era table of the master database (null or unopened: empty dates).
void SetWesternDates(ScreenRow& row, dao::Database* master);

}  // namespace frmH15Model
