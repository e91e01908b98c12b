#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// Chapter 4 of a group: a new page, the chapter title, the group's name line
// (with more than one evaluated group and "グループ名印刷" 0), the section
// heading and the framed items of the group row in the layout of its land kind
// F_TOTI_KBN (1 農地, 2 林地, 3 宅地 new, 4 農地 new, 5 山林 new, any other 宅地).
// A missing group row prints empty items.
void PrintItiKankyo(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoTakuchi(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoNochi(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoRinchi(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoTakuchiNew(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoNochiNew(clsPrintRpt& run, std::int32_t group);
void PrintItiKankyoSanrinNew(clsPrintRpt& run, std::int32_t group);

// The section heading by the group's format, naming the property numbers in
// brackets unless the heading's F_GAIYO_BKNNO_CHK is set.
QString GetItiKankyoTitle(clsPrintRpt& run, std::int32_t group);
