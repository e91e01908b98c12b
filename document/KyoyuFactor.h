#pragma once

#include <QString>

// The co-ownership share as one factor of a price's formula text:
// " * " numerator " / " denominator, both in plain numbers, so that the text
// still evaluates to the price. Building, annex, unit and land prices write
// their share this one way.
QString KyoyuFactorText(double numerator, double denominator);
