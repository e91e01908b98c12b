#pragma once

#include "screens/building/core/SikitiRows.h"

class ClaSpread;
class clsOption;

// The site-use-right grid of the building and unit screens: the row model
// shown with its cell buttons (土地参照, 参照解除), the 手入力 check, the
// factor columns in the option set's formats and the share columns shown
// only when the share applies; a changed cell read back into the model.
// A building's typed area is editable only under 手入力 and its price only
// when the option types it; a unit's price is editable only under 手入力 and
// its copies of the land are not editable at all, since every load refreshes
// them from the land.
class SikitiGridBinder {
public:
    explicit SikitiGridBinder(ClaSpread& spread, SikitiRows::Layout layout = SikitiRows::Layout::Building)
        : spread_(spread), layout_(layout)
    {
    }

    void Setup();
    void Show(const SikitiRows& rows, const clsOption& option);
    void Read(SikitiRows& rows, int col, int row) const;

private:
    bool unit() const { return layout_ == SikitiRows::Layout::Unit; }
    void showBuilding(const SikitiRows& rows, const clsOption& option);
    void showUnit(const SikitiRows& rows, const clsOption& option);
    // A number column in the option item's decimals and limits, or a general
    // one ("" item) with `decimals` places.
    void number(int col, const clsOption& option, const QString& item, int decimals = 2, bool separator = true);

    ClaSpread& spread_;
    SikitiRows::Layout layout_;
};
