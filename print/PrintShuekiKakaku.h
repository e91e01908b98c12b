#pragma once

#include <QString>
#include <cstdint>

class TableRecord;
class clsPrintRpt;

// Part "収益価格の試算" of the income formats: a new page, the heading when the
// group has an evaluated income property, and for each such property its
// method, explanation, calculation table, supplementary text and, for the DCF
// method, its cash-flow sheet.
void PrintShuekiKakaku(clsPrintRpt& run, std::int32_t group, const QString& numeral);

// The direct-capitalisation tables of an income record (T_SHUEKI): one caption
// row of 20 mm and one value row of 9 mm from x 33 to 188, the income price
// framed bold. Their columns are data; with "収益家賃等補正" 1 a rent column
// narrows the rate column.
void PrintJunShuekiTable(clsPrintRpt& run, const TableRecord& rec, double x = 33);
void PrintSoHiyoTable(clsPrintRpt& run, const TableRecord& rec, double x = 33);
void PrintAraRimawariTable(clsPrintRpt& run, const TableRecord& rec, double x = 33);
void PrintJunShuekiTableHead(clsPrintRpt& run, int hyokaKbn);
void PrintSoHiyoTableHead(clsPrintRpt& run, int hyokaKbn);
void PrintAraRimawariTableHead(clsPrintRpt& run, int hyokaKbn);
void DrawJunShuekiTableRow(clsPrintRpt& run, double height, bool inner);
void DrawSoHiyoTableRow(clsPrintRpt& run, double height, bool inner);
void DrawAraRimawariTableRow(clsPrintRpt& run, double height, bool inner);
