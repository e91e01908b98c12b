#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapter 5 of the farmland (format 10) and forest (format 11) groups, valued
// lot by lot, each on a new page after the chapter heading with the heading
// counter from 1. Farmland: per lot its land heading and reason, then its
// table. Forest: per lot "イ　土地の評価" and its table, then, unless the
// heading leaves out trees of no value and the lot's trees sum to 0, "ロ　立木
// の評価" with the tree texts and "ハ　土地及び立木" with the lot's summary;
// then the group's tree breakdown text. Both end with the closing text.
void PrintNotiKatei(clsPrintRpt& run, std::int32_t group);
void PrintSanrinKatei(clsPrintRpt& run, std::int32_t group);
