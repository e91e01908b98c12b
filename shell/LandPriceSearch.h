#pragma once

#include "shell/SqlCondition.h"

#include <QString>
#include <cstdint>

// What the public land-price search asks for. Texts take part when not
// empty, numbers when not 0, the case kind when chosen (0 to 2, -1 none).
struct LandPriceFields {
    std::int32_t jireiKbn = -1;
    QString kenName;
    QString sikuName;
    QString pointLabel;
    std::int32_t useCode = 0;
    std::int32_t serial = 0;
    QString era;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    QString address;
    QString timoku;
};

// The condition on the standard-lot rows, its terms in the dialog's order.
SqlCondition LandPriceCondition(const LandPriceFields& fields);
