#pragma once

#include <cstdint>

class ValueGrid;
namespace dao {
class Database;
}

// The site-right cell of the land rows of a condominium cost table: the
// land gives its site right up, so the loaded price is negated; a vacant
// land (F_RUIKEI 1) has none and shows a blank cell that counts 0.
class ManLandSites {
public:
    static void SignLandRows(dao::Database& db, std::int32_t report, ValueGrid& t, int siteCol);
};
