#pragma once

class ClaSpread;
class DcfSheet;
class SpreadGrid;

// A cell table on its grid and back: size, cell kinds, locks, colours and
// contents shown, with the headers, widths, hidden lines and rules of a
// sheet that has them, and the cells' formulas and hints on the grid's
// wrapper; what the user typed read back into the table. Given the table as
// it was last shown on the grid, only the cells that differ are shown again
// while size and header lines are the same.
namespace dcfgrid {
void Show(const DcfSheet& sheet, SpreadGrid& grid, ClaSpread* spread = nullptr, const DcfSheet* last = nullptr);
void Read(const SpreadGrid& grid, DcfSheet& sheet);
}  // namespace dcfgrid
