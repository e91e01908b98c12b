/*
 * Switches grid columns between typed and computed when a manual-input box changes. Apply looks
 * the box up in kDcfBoxes, asks dcfRole what each column means to that box, and writes lock and
 * colour into the cells of the sheet it is handed. No state is kept between calls, so the caller
 * has to pass the sheet that Grid names for the same box.
 */
#include "screens/income/dcf/DcfManualInput.h"

#include "screens/income/dcf/DcfSheet.h"

namespace {

enum class DcfRole { None, Input, Result };

struct DcfBoxColumns {
    int box;
    int grid;
    int resultColor;  // a result's colour while the box is cleared
};

constexpr DcfBoxColumns kDcfBoxes[] = {
    {0, 9, DcfSheet::kRed},   {1, 3, DcfSheet::kRed},   {2, 4, DcfSheet::kBlue},  {3, 5, DcfSheet::kRed},
    {4, 6, DcfSheet::kBlue},  {5, 7, DcfSheet::kBlue},  {6, 8, DcfSheet::kBlue},  {8, 10, DcfSheet::kRed},
    {9, 11, DcfSheet::kRed},  {11, 2, DcfSheet::kBlue}, {13, 13, DcfSheet::kRed}, {14, 14, DcfSheet::kRed},
    {17, 18, DcfSheet::kBlue},
};

const DcfBoxColumns* dcfBox(int box)
{
    for (const DcfBoxColumns& b : kDcfBoxes) {
        if (b.box == box)
            return &b;
    }
    return nullptr;
}

// Every `step` columns from `first` on.
bool dcfEvery(int col, int first, int step)
{
    // The lower bound matters because a negative difference can also leave remainder 0: with first
    // 6 and step 2, column 4 would pass without it.
    return col >= first && (col - first) % step == 0;
}

DcfRole dcfRole(int box, int col, int cols)
{
    switch (box) {
    case 11:  // rates 2y + 2, monthly rents 2y + 3, from year 2
        return dcfEvery(col, 6, 2) ? DcfRole::Input : dcfEvery(col, 7, 2) ? DcfRole::Result : DcfRole::None;
    case 1:
    case 3:  // months or rates 3y + 3, losses 3y + 4
        return dcfEvery(col, 6, 3) ? DcfRole::Input : dcfEvery(col, 7, 3) ? DcfRole::Result : DcfRole::None;
    case 2:  // rates 5y + 1, changed charges 5y + 2
        return dcfEvery(col, 6, 5) ? DcfRole::Input : dcfEvery(col, 7, 5) ? DcfRole::Result : DcfRole::None;
    case 4:
        return dcfEvery(col, 6, 3) ? DcfRole::Input : dcfEvery(col, 7, 3) ? DcfRole::Result : DcfRole::None;
    case 5:  // the last column is no year's
        // Without this test a last column that fits the step would be taken for a year's: with 5
        // columns, column 5 matches 2, 5, 8 and would become an input.
        if (col >= cols)
            return DcfRole::None;
        return dcfEvery(col, 2, 3) ? DcfRole::Input : dcfEvery(col, 3, 3) ? DcfRole::Result : DcfRole::None;
    case 6:
        return col == 2 || col == 3 || col == 6 || col == 7 ? DcfRole::Input
               : col == 4 || col == 8                       ? DcfRole::Result
                                                            : DcfRole::None;
    case 17:
        return col == 2 ? DcfRole::Input : col >= 3 && col <= 5 ? DcfRole::Result : DcfRole::None;
    // Boxes 0, 8, 9, 13 and 14 end here; they have no input column, so setting one just frees its
    // last column for typing.
    default:  // the one result in the last column
        return col == cols ? DcfRole::Result : DcfRole::None;
    }
}

}  // namespace

int DcfManualInput::Grid(int box)
{
    const DcfBoxColumns* b = dcfBox(box);
    return b ? b->grid : 0;
}

void DcfManualInput::Apply(int box, bool set, DcfSheet& sheet, int pinnedRow)
{
    const DcfBoxColumns* b = dcfBox(box);
    if (!b)
        return;
    for (int c = 1; c <= sheet.Cols(); ++c) {
        const DcfRole role = dcfRole(box, c, sheet.Cols());
        if (role == DcfRole::None)
            continue;
        const bool input = role == DcfRole::Input;
        // Inputs lock when the box is set and results when it is cleared, so one comparison serves
        // both. Box 11 set locks column 6 in grey and frees column 7 with colour 0; cleared,
        // column 6 is free and column 7 is locked in blue.
        const bool locked = input == set;
        const int color = !locked ? 0 : input ? DcfSheet::kGrey : b->resultColor;
        for (int r = 1; r <= sheet.Rows(); ++r) {
            if (r == pinnedRow)
                continue;
            DcfSheet::Cell& cell = sheet.At(c, r);
            cell.locked = locked;
            cell.color = color;
        }
    }
}
