#pragma once

#include "screens/building/core/BuildingEngine.h"

#include <vector>

class ClaSpread;

// The annex grid of the building screen: one read-only row per evaluated
// annex, the share columns shown only when the share applies, the ratio and
// market-rate columns in the option set's decimals.
class FuzokuGridBinder {
public:
    explicit FuzokuGridBinder(ClaSpread& spread) : spread_(spread) {}

    void Setup();
    void Show(const BuildingEngine& engine);

private:
    ClaSpread& spread_;
};
