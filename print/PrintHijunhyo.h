#pragma once

#include <cstdint>

class clsPrintRpt;

// The comparison sheet of a condominium group: the first evaluated comparison
// node's text, its table of correction rates and its closing text.
void PrintGroupHijunhyo(clsPrintRpt& run, std::int32_t group);
void PrintHijunhyo(clsPrintRpt& run, std::int32_t node);
