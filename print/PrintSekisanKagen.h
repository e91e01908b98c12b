#pragma once

#include <cstdint>

class clsPrintRpt;

// The cost tables of the separated condominium formats: the cost price with
// the site-use right added or deducted (`ratioColumn` for the comparison
// format), the cost price by individual factor, and the land-price table.
void PrintSekisanKagen(clsPrintRpt& run, std::int32_t group, bool ratioColumn);
void PrintSekisanKobetu(clsPrintRpt& run, std::int32_t group);
void PrintTotiKakakuSa(clsPrintRpt& run, std::int32_t group);
// Their caption rows at the current height (a new page when they and one row
// do not fit; 21, 21 and 17 mm) and the rules of one row.
void PrintSekisanKagenHead(clsPrintRpt& run, bool ratioColumn);
void DrawSekisanKagenRow(clsPrintRpt& run, bool ratioColumn, double height, bool inner);
void PrintSekisanKobetuHead(clsPrintRpt& run);
void DrawSekisanKobetuRow(clsPrintRpt& run, double height, bool inner);
void PrintTotiKakakuSaHead(clsPrintRpt& run);
void DrawTotiKakakuSaRow(clsPrintRpt& run, double height, bool inner);
