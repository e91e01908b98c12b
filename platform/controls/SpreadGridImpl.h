#pragma once

#include "platform/controls/SpreadTarget.h"
#include "platform/vb/VbError.h"

#include <algorithm>

// What the SpreadGrid*.cpp files share: the twips units and default sizes,
// the range check of the settings, the guard that marks a change as the
// program's own, and the resolution of an address into a block of cells.
namespace spread::gridimpl {

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kDefaultColWidth = 64 * kTwipsPerPixel;
inline constexpr double kDefaultRowHeight = 20 * kTwipsPerPixel;
inline constexpr double kDefaultRowHeaderWidth = 40 * kTwipsPerPixel;
inline constexpr double kDefaultColHeaderHeight = 20 * kTwipsPerPixel;

inline int toPixels(double twips)
{
    return std::max(0, static_cast<int>(twips / kTwipsPerPixel + 0.5));
}

// Marks what happens while it lives as the program's doing, not the user's.
struct Counter {
    explicit Counter(int& n) : n_(n) { ++n_; }
    ~Counter() { --n_; }
    int& n_;
};

// A setting outside low..high raises 380.
inline int checked(int value, int low, int high)
{
    if (value < low || value > high)
        vb::raise(vb::ErrInvalidProperty);
    return value;
}

// The cells from (c1, r1) to (c2, r2), -1 standing for every column or row;
// an address outside the sheet raises 380.
inline SpreadTarget resolveTarget(int c1, int r1, int c2, int r2, int maxCols, int maxRows)
{
    auto bad = [](int v, int max) { return v < -1 || v > max; };
    if (bad(c1, maxCols) || bad(c2, maxCols) || bad(r1, maxRows) || bad(r2, maxRows))
        vb::raise(vb::ErrInvalidProperty);
    SpreadTarget t;
    if (c1 == -1 || c2 == -1) {
        t.col1 = 1;
        t.col2 = maxCols;
        t.allCols = true;
    } else {
        t.col1 = std::min(c1, c2);
        t.col2 = std::max(c1, c2);
    }
    if (r1 == -1 || r2 == -1) {
        t.row1 = 1;
        t.row2 = maxRows;
        t.allRows = true;
    } else {
        t.row1 = std::min(r1, r2);
        t.row2 = std::max(r1, r2);
    }
    return t;
}

}  // namespace spread::gridimpl
