#pragma once

#include <cstdint>

class clsPrintRpt;

// The allocation of a group's price to its valued properties, one 9 mm row
// each from x 33 to 188. The breakdown (formats 9 and 15): the lump-sum
// price × the share = the breakdown price, closed by the stored total; the
// apportionment (format 17): the adjusted price × the price share = the
// apportioned price, without a total.
void PrintUtiwakeTable(clsPrintRpt& run, std::int32_t group);
void PrintUtiwakeHead(clsPrintRpt& run);
void DrawUtiwakeRow(clsPrintRpt& run, double height, bool inner);
void PrintAnbunTable(clsPrintRpt& run, std::int32_t group);
void PrintAnbunHead(clsPrintRpt& run);
void DrawAnbunRow(clsPrintRpt& run, double height, bool inner);
