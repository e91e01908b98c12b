#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class clsPrintRpt;

// What the chapter-5 sequences of the condominium formats share: the
// chapter's opening, the property line, the numbered headings on the run's
// section number, the lots of a kind, the lot reason, the group's texts and
// the two correction paragraphs. Headings are 12 pt, one 6 mm line each.

// A new page, the heading counter at 1, the bold chapter title at x 23 and
// the property line.
void OpenCondoChapter(clsPrintRpt& run, std::int32_t group, const QString& title);
// "物件" and the group's evaluated property numbers at x 29, only when the
// report prints property numbers under its headings (F_KISO_BKNNO_CHK 0).
void PrintCondoBknLine(clsPrintRpt& run, std::int32_t group);
// The run's section number followed by the words (bold at x 29 for a
// sub-section, not bold for a part heading); the number then advances.
void PrintSectionHeading(clsPrintRpt& run, double x, const QString& words, bool bold);
// The distinct lots of the group's evaluated nodes of the kind, in text order.
QStringList ListCondoLots(clsPrintRpt& run, std::int32_t group, int kind);
// The lot's land-price reason at x 29, 5 mm pitch, an empty line after it.
void PrintCondoLotReason(clsPrintRpt& run, std::int32_t group, const QString& lot);
// A text of the group's T_GROUP row; empty without the row.
QString CondoGroupText(clsPrintRpt& run, std::int32_t group, const char* column);
// A group text at x in the correction size (86 units a line at 10.5 pt, else
// 88), 6 mm pitch, an empty line after it; then 12 pt.
void PrintCondoHoseiSizeBun(clsPrintRpt& run, std::int32_t group, const char* column, double x);
// The comparison correction paragraph (F_HIJUN_HOSEI_BUN) at x.
void PrintHijunHoseiBun(clsPrintRpt& run, std::int32_t group, double x);
// The correction paragraph (F_TOTI_HOSEI_BUN) at x 33, 5 mm pitch.
void PrintCondoHoseiBun(clsPrintRpt& run, std::int32_t group);
// A group text as a paragraph at x 35, 12 pt, 74 units, 6 mm pitch, an empty
// line after it.
void PrintCondoBun35(clsPrintRpt& run, std::int32_t group, const char* column);
// The group's nodes of the kind, evaluated or not.
std::int32_t CountCondoKind(clsPrintRpt& run, std::int32_t group, int kind);
