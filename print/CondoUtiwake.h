#pragma once

#include "print/UtiwakeLayout.h"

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

// The caption blocks at the current height (the current height moves below
// them) and the rules of one row (`inner` adds the column lines); `share`
// is the composition-share column (two or more land, building and unit
// nodes in the group).
void PrintHyokaHeadHyojun(clsPrintRpt& run, bool share);
void DrawHyokaRowHyojun(clsPrintRpt& run, double height, bool inner, bool share);
void PrintHyokaHeadAnbun(clsPrintRpt& run, bool share);
void DrawHyokaRowAnbun(clsPrintRpt& run, double height, bool inner, bool share);
void PrintHyokaHeadHaigu(clsPrintRpt& run, bool share);
void DrawHyokaRowHaigu(clsPrintRpt& run, double height, bool inner, bool share);
void PrintHyokaHeadShin(clsPrintRpt& run, bool share);
void DrawHyokaRowShin(clsPrintRpt& run, double height, bool inner, bool share);
void PrintHyokaHeadIttai(clsPrintRpt& run);
void DrawHyokaRowIttai(clsPrintRpt& run, double height, bool inner);
void PrintHyokaHeadBunri(clsPrintRpt& run);
void DrawHyokaRowBunri(clsPrintRpt& run, double height, bool inner);
void PrintHyokaHeadBunriJirei(clsPrintRpt& run);
void DrawHyokaRowBunriJirei(clsPrintRpt& run, double height, bool inner);

// The columns of each table by the group's options.
enum class StdUtiwakeKind { Std, Anbun, Haigu, Shin };
UtiwakeLayout StdUtiwakeLayout(const clsPrintRpt& run, StdUtiwakeKind kind, bool share);
// Formats 3, 4 and 5 (`allocated` for format 5's prices); any other format
// the one-row table of a group valued as a whole.
UtiwakeLayout ChoseiUtiwakeLayout(const clsPrintRpt& run, int format, bool allocated);
UtiwakeLayout IttaiUtiwakeLayout(const clsPrintRpt& run);
UtiwakeLayout KagenUtiwakeLayout(const clsPrintRpt& run);
