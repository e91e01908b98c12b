#pragma once

class frmH74Model;

// The forecast table (sheet 20) without widgets: two rows of period dates,
// then a block of four rows per rent-roll row (its totals row last) with the
// year's rent, lump sums and special expenditure in thousands of yen.
class DcfForecast {
public:
    static constexpr int kGrid = 20;

    // Columns for the present n, one block per rent-roll row; cells that still fit kept.
    static void Layout(frmH74Model& m);
    static void Make(frmH74Model& m);
};
