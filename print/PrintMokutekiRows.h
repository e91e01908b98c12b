#pragma once

#include <cstdint>

class TableRecord;
class clsPrintRpt;

// Floor-area and owner rows of chapter 3's register blocks. Each printed row
// also prints the line queue's next line in the current column.

// The node's floors (T_YUKAMEN), registered beside current, with the totals
// and settings of `record` (T_TATE, T_MAN or the whole building's T_GROUP):
// one line per floor, or one line for a column of fewer than two floors.
void PrintYukaMenRows(clsPrintRpt& run, std::int32_t node, const TableRecord& record);
// The node's owners and their shares (T_SHOYUSHA) as the node's owner print
// mode asks.
void PrintShoyushaRows(clsPrintRpt& run, std::int32_t node);
