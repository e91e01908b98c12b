#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapter 5 of the older condominium formats, each from a new page: the unit
// and site valued as one (一体) or the site share valued apart (分離), by
// cost, by cost and comparison, or by comparison alone. Their numbered
// headings run on the run's section number, so a part left out leaves no gap.
void PrintManIttaiKatei(clsPrintRpt& run, std::int32_t group);       // format 2, before its value section
void PrintManBunriKatei(clsPrintRpt& run, std::int32_t group);       // format 3
void PrintManIttaiHijunKatei(clsPrintRpt& run, std::int32_t group);  // format 4
void PrintManBunriHijunKatei(clsPrintRpt& run, std::int32_t group);  // format 5
void PrintManIttaiJireiKatei(clsPrintRpt& run, std::int32_t group);  // format 6
void PrintManBunriJireiKatei(clsPrintRpt& run, std::int32_t group);  // format 7
