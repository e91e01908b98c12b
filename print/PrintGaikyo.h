#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The overviews of chapter 4, each a framed item table on a new page.

// A building or annex (its kind read from the tree): headed by
// "２　建物の概況及び利用状況" when first, and by the number unless the heading's
// F_GAIYO_BKNNO_CHK is set ("（物件", for an annex "（附属建物", or "（" when
// the main building's F_FUZOKU_TITLE_PRN is not 0).
void PrintTateGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first,
                     std::int32_t fuzokuTitlePrn);
// The whole condominium building from the group row; sets the run's format.
void PrintIttouGaikyo(clsPrintRpt& run, std::int32_t group, const QString& unitNumbers);
// A condominium unit; its sub-heading (when first) and maintenance caption
// follow the format of the unit's own group.
void PrintSenyuGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first);
// Every evaluated machinery item of the group whose overview is printed,
// under the number of the property it stands under.
void PrintKikaiGaikyo(clsPrintRpt& run, std::int32_t group);
// The construction-time row of a building, a group or a machinery item; no
// row when the time is empty.
void PrintKentikuJiki(clsPrintRpt& run, std::int32_t node);
