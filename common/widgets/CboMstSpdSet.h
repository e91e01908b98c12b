#pragma once

#include <cstdint>

class ClaSpread;

// Appends every era name, oldest first, to the item list of the combo cell
// (col, row) of the wrapper's grid (-1 for a whole column or row, as the grid
// takes it). Stops silently at the first failure, as when no grid is attached.
void Cbo_Mst_SpdSet(ClaSpread& spread, std::int32_t col, std::int32_t row);
