#pragma once

#include <cstdint>

class TableRecord;
class clsPrintRpt;

// The sheet "分析期間中のキャッシュフロー" of a DCF income record (T_SHUEKI): the
// item column and one 25 mm column per year up to the resale year, four years
// a page, from the DCF screen's cash-flow grid. Nothing without the node's
// T_SHYODAI row. `PrintCashFlowTable` is the layout of formats 0 to 11 (17
// lines), `PrintCashFlowTableStd` that of the later formats (21 lines).
void PrintCashFlowTable(clsPrintRpt& run, const TableRecord& rec);
void PrintCashFlowTableStd(clsPrintRpt& run, const TableRecord& rec);

// The item column at x 33 to 88 from the current height; the standard one
// shows the discount rate (%) in its line オ.
void PrintCashFlowKomoku(clsPrintRpt& run);
void PrintCashFlowKomokuStd(clsPrintRpt& run, double discountRate);
// The frame of one column at x from the current height, `pitch` mm a line:
// 55 mm wide for the item column, else 25.
void DrawCashFlowColumn(clsPrintRpt& run, double x, double pitch, bool itemColumn);
void DrawCashFlowColumnStd(clsPrintRpt& run, double x, double pitch, bool itemColumn);

// 0.001 when a cell of the node's grid holds a billion or more, else 1.
double GetCashFlowScale(clsPrintRpt& run, std::int32_t report, std::int32_t node, int grid);
// A cell of the node's grid as a number; 0 when it is absent or empty.
double GetDListValue(clsPrintRpt& run, std::int32_t report, std::int32_t node, int grid, int column, int row);
