#pragma once

#include "screens/value/ManScreenDesc.h"

#include <cstdint>

class clsOption;
class ValueGrid;
namespace dao {
class Database;
}

// The building table of the cost-and-comparison condominium screens
// (formats 4 and 5): one row per valued unit directly under the group with
// its building price as its own screen stored it, and the present-value
// rate of the method the unit adopted. Display only.
class ManTateTable {
public:
    enum Col { kSaichotatu = 4, kMenseki = 5, kBunsi = 6, kBunbo = 7, kGenka = 8, kSijo = 9, kPrice = 10 };

    static ManScreenDesc::Grid Grid(int index, const char* areaCaption);
    // The market column only with "市場性修正率" 1 or 2; the co-ownership
    // columns with "共有持分割合" 1 when `kyoyuByOption`, else never.
    static void Setup(ValueGrid& t, const clsOption& group, bool kyoyuByOption);
};
