#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The steps of the valuation chapter whose printers are not built yet. Each
// is called by name where its sequence calls it and prints nothing, except
// that a step which opens the chapter starts its page with the chapter
// heading; each names itself and its arguments in the run's StubLog when one
// is set, so the order of the calls can be checked. Each is replaced by its
// own file when it is built.

// Sequence openings (new page and "第５　評価額算出の過程").
void PrintManIttaiKatei(clsPrintRpt& run, std::int32_t group);
void PrintManBunriKatei(clsPrintRpt& run, std::int32_t group);
void PrintManIttaiHijunKatei(clsPrintRpt& run, std::int32_t group);
void PrintManBunriHijunKatei(clsPrintRpt& run, std::int32_t group);
void PrintManIttaiJireiKatei(clsPrintRpt& run, std::int32_t group);
void PrintManBunriJireiKatei(clsPrintRpt& run, std::int32_t group);
void PrintManShinKatei(clsPrintRpt& run, std::int32_t group);
void PrintManHyojunKatei(clsPrintRpt& run, std::int32_t group);
void PrintManHyojunKateiKai(clsPrintRpt& run, std::int32_t group);
void PrintManBunriHyojunKatei(clsPrintRpt& run, std::int32_t group);
void PrintManHaiguKatei(clsPrintRpt& run, std::int32_t group);

