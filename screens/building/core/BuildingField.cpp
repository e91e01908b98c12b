/*
 * Switches a field's value and empty flag together; the three looks change only lock, border and
 * colour, so a cleared field keeps its look.
 */
#include "screens/building/core/BuildingField.h"

#include "platform/vb/VbRuntime.h"

#include <cmath>

QString BuildingField::text() const
{
    return empty ? QString() : vb::Format(value, format);
}

bool BuildingField::setValue(double v)
{
    // NaN compares false with both limits, so the range tests alone would let it through.
    if (!std::isfinite(v) || v < minValue || v > maxValue)
        return false;
    value = v;
    empty = false;
    return true;
}

void BuildingField::clear()
{
    value = 0;
    empty = true;
}

void BuildingField::showComputed()
{
    locked = true;
    border = 0;
    foreColor = kRed;
}

void BuildingField::showTyped()
{
    locked = false;
    border = 1;
    foreColor = kBlack;
}

void BuildingField::showSummed()
{
    locked = true;
    border = 0;
    foreColor = kBlue;
}

void BuildingFields::resetSlots()
{
    slots_.fill(QStringLiteral("＝"));
}
