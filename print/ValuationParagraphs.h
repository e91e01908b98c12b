#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The explanatory paragraphs of chapter 5 that the format sequences print in
// fixed places, each with its heading where it has one; each leaves the
// current height below what it printed. A lot without its T_KAKUTI row
// prints no lot text.

// Format 2: the numbered bold heading of the building price (the counter in
// full-width digits) and the group's building reason; nothing, and the
// counter unmoved, for a group without buildings and units.
void PrintTateKakakuRiyu(clsPrintRpt& run, std::int32_t group);
// Format 2: the lot's land reason at x 35, no heading.
void PrintKakutiRiyuBun(clsPrintRpt& run, std::int32_t group, const QString& lot);
// Format 17: "（２）" with the short site-use-right word and "価格", the
// group's text on it, then the site-use-right section, its counter from 1.
void PrintRiyokenKakaku(clsPrintRpt& run, std::int32_t group);
// Forest: "イ　土地の評価" and the lot's land reason at x 29.
void PrintTotiHyoka(clsPrintRpt& run, std::int32_t group, const QString& lot);
// Forest: the texts of the lot's evaluated standing trees; nothing, and the
// height unmoved, for a lot without them.
void PrintRyubokuBun(clsPrintRpt& run, std::int32_t group, const QString& lot);
// Forest: the lot's two summary lines, land + standing trees = value.
void PrintKakutiHyokagaku(clsPrintRpt& run, std::int32_t group, const QString& lot);
// The two lines of that summary, captions first, each an 8-byte blank and
// three right-aligned fields as wide as the widest of the six texts, at
// least 14 bytes, so that no amount is ever cut.
QString KakutiHyokagakuLines(double land, double trees, double value);
