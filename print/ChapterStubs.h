#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The chapters whose printers are not built yet. Each is called by name where
// the run calls it and prints nothing; it names itself and its arguments in
// the run's StubLog when one is set, so the order of the calls can be checked.
// Each is replaced by its own file when its chapter is built.

// Chapter 4 of a group: location and environment.
void PrintItiKankyo(clsPrintRpt& run, std::int32_t group);
// The condominium building overview; the unit numbers are empty unless listed.
void PrintIttouGaikyo(clsPrintRpt& run, std::int32_t group, const QString& unitNumbers);
// Lease tables of a group or a property.
void PrintChinshaku(clsPrintRpt& run, std::int32_t node);
void PrintTateGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first,
                     std::int32_t fuzokuTitlePrn);
void PrintSenyuGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first);
void PrintKikaiGaikyo(clsPrintRpt& run, std::int32_t group);
// Chapter 5 of a group.
void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group);
// The lease-terms table of farmland.
void PrintChintaiTaiyo(clsPrintRpt& run, std::int32_t group);
