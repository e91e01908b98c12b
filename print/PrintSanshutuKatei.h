#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapter 5 of an evaluated group: clears the row-sign lists, sets the
// group's format and property counts on the run and runs the sequence of the
// group's format (a format outside 1 to 20 runs format 0's).
void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group);
// The group's closing paragraph (その他文章); nothing for an empty text.
void PrintSonotaBun(clsPrintRpt& run, std::int32_t group);
// Section ３ of format 2: the value decision of the integrated condominium.
void PrintManIttaiHantei(clsPrintRpt& run, std::int32_t group);
