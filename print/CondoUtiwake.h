#pragma once

#include <cstdint>

class clsPrintRpt;

// The value-breakdown tables of the condominium formats: one row per valued
// property from its starting price through each correction to 評価額, with
// the lump-sum rows the group's F_IKKATU_CHK asks for.
void PrintStdUtiwake(clsPrintRpt& run, std::int32_t group);
void PrintAnbunUtiwake(clsPrintRpt& run, std::int32_t group);
void PrintHaiguUtiwake(clsPrintRpt& run, std::int32_t group);
void PrintShinUtiwake(clsPrintRpt& run, std::int32_t group);
// Prints its own heading, texts and closing paragraphs too.
void PrintIttaiUtiwake(clsPrintRpt& run, std::int32_t group);
void PrintBunriUtiwake(clsPrintRpt& run, std::int32_t group);
// `allocated` prints F_WARI_KAKAKU under the adjusted price's caption.
void PrintChoseiUtiwake(clsPrintRpt& run, std::int32_t group, bool allocated);
void PrintKagenUtiwake(clsPrintRpt& run, std::int32_t group);
