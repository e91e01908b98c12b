#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapter 5 of the newer and standard condominium formats, each from a new
// page: the cost part, the comparison part only with comparison nodes, the
// income part only with income nodes, then the value decision, the parts
// numbered on without gaps (Ⅰ, Ⅱ … in formats 8 and 13, １, ２ … else).
void PrintManShinKatei(clsPrintRpt& run, std::int32_t group);         // format 8
void PrintManHyojunKatei(clsPrintRpt& run, std::int32_t group);       // format 13
void PrintManHyojunKateiKai(clsPrintRpt& run, std::int32_t group);    // format 16
void PrintManHaiguKatei(clsPrintRpt& run, std::int32_t group);        // format 20
void PrintManBunriHyojunKatei(clsPrintRpt& run, std::int32_t group);  // format 17
