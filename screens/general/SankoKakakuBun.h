#pragma once

#include <QString>
#include <cstdint>

class ClsTHyojun;
namespace dao {
class Database;
}

// The reference-price text of a valuation group, composed from the public
// land prices and cases its standard lots carry: one numbered block per lot
// in tree order, lines joined by CR LF. Labels line up in code page 932
// bytes, so their blanks are full- or half-width as written. Without widgets.

// The group's text through the report's punctuation option; "" for a group
// without standard lots. Database failures reach the caller, so a caller that
// puts the text only after a return keeps its old text on failure.
QString MakeSankoKakakuBun(dao::Database& db, std::int32_t report, std::int32_t group);

// The forest-land block of one lot (use numbers 13 and 20), without the
// heading and without punctuation.
QString MakeRinchiBun(const ClsTHyojun& lot);
