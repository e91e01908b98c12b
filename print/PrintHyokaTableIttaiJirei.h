#pragma once

#include <cstdint>

class clsPrintRpt;

// The value table of the one-piece comparison format.
void PrintHyokaTableIttaiJirei(clsPrintRpt& run, std::int32_t group);
