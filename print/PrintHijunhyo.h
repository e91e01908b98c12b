#pragma once

#include <cstdint>

class clsPrintRpt;

// The comparison sheet of a condominium group: the first evaluated comparison
// node's text, its table of correction rates and its closing text.
void PrintGroupHijunhyo(clsPrintRpt& run, std::int32_t group);
void PrintHijunhyo(clsPrintRpt& run, std::int32_t node);
// The 17 mm caption rows of the table at the current height (a new page when
// they and one row do not fit), and the rules of one row; `fractions` draws
// the bar of each rate column.
void PrintHijunTableHead(clsPrintRpt& run);
void DrawHijunTableRow(clsPrintRpt& run, double height, bool fractions);
// The group's first evaluated comparison node; 0 when it has none.
std::int32_t FirstHijunNode(clsPrintRpt& run, std::int32_t group);
