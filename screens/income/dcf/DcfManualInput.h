#pragma once

class DcfSheet;

// The manual-input boxes ("…を手入力する") of the income and expense pages
// and the grid columns each governs, without widgets: with the box set its
// inputs (rates, months) are locked grey and its results typed in black;
// cleared, the inputs are typed and the results locked in red or dark blue.
class DcfManualInput {
public:
    // The grid a box governs, 0 for a box that governs none.
    static int Grid(int box);
    // Locks and colours the governed columns of every row but `pinnedRow`
    // (0 none), a totals row that keeps its own look.
    static void Apply(int box, bool set, DcfSheet& sheet, int pinnedRow = 0);
};
