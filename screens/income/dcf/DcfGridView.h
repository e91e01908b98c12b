#pragma once

class ClaSpread;
class DcfSheet;
class SpreadGrid;

// A cell table on its grid and back: size, cell kinds, locks, colours and
// contents shown, with the headers, widths, hidden lines and rules of a
// sheet that has them, and the cells' formulas and hints on the grid's
// wrapper; what the user typed read back into the table.
namespace dcfgrid {
void Show(const DcfSheet& sheet, SpreadGrid& grid, ClaSpread* spread = nullptr);
void Read(const SpreadGrid& grid, DcfSheet& sheet);
}  // namespace dcfgrid
