#pragma once

class TableRecord;
class clsPrintRpt;

// The DCF summary of an income record (T_SHUEKI): how the present values of
// the yearly net income and of the reversion add up to the income price. A
// caption block of 30 mm and a value row of 17 mm from x 33 to 188; amounts
// in thousand yen once one of them reaches a billion yen.
void PrintDcfTable(clsPrintRpt& run, const TableRecord& rec, double x = 33);
void PrintDcfTableHead(clsPrintRpt& run, const TableRecord& rec, bool thousands);
// The rules of one row at the current height; `subHeading` opens the caption
// row's band over the reversion columns.
void DrawDcfTableRow(clsPrintRpt& run, double height, bool subHeading);
