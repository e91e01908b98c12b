#pragma once

class DcfSheet;
class SpreadGrid;

// A cell table on its grid and back: size, cell kinds, locks, colours and
// contents shown; what the user typed read back into the table.
namespace dcfgrid {
void Show(const DcfSheet& sheet, SpreadGrid& grid);
void Read(const SpreadGrid& grid, DcfSheet& sheet);
}  // namespace dcfgrid
