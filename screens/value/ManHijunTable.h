#pragma once

#include "screens/value/ManScreenDesc.h"

#include <QString>

class clsOption;
class ValueGrid;

// The comparison table of the cost-and-comparison condominium screens
// (formats 4 and 5): one row per valued unit directly under the group with
// the parts of the comparison price its own screen stored, and their total.
// Display only: nothing of it is saved from these screens.
class ManHijunTable {
public:
    enum Col { kHyojun = 4, kMenseki = 5, kKobetu = 6, kBunsi = 7, kBunbo = 8, kSijo = 9, kPrice = 10 };

    static ManScreenDesc::Grid Grid(int index);
    // The co-ownership columns only with "共有持分割合" 1.
    static void Setup(ValueGrid& t, const clsOption& group);
    // The comparison total with " + " and each price.
    static double Total(const ValueGrid& t, QString* formula);
};
