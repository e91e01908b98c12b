#pragma once

#include <cstdint>

class clsPrintRpt;

// The cost tables of the separated condominium formats: the cost price with
// the site-use right added or deducted (`ratioColumn` for the comparison
// format), the cost price by individual factor, and the land-price table.
void PrintSekisanKagen(clsPrintRpt& run, std::int32_t group, bool ratioColumn);
void PrintSekisanKobetu(clsPrintRpt& run, std::int32_t group);
void PrintTotiKakakuSa(clsPrintRpt& run, std::int32_t group);
