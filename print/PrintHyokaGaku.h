#pragma once

#include <QString>

class clsPrintRpt;

// Chapters 1 (appraised values: a framed value block per group, or per lot
// when the group is valued lot by lot, and the report total) and 2 (the
// conditions text), on the pages after the title page.
void PrintHyokaGaku(clsPrintRpt& run);
// A caption row of the given height, the text centred.
void PrintHyokaGakuCaption(clsPrintRpt& run, const QString& text, double height);
// A property row: the label left of the divider, the amount right-aligned at
// 180 mm; without a label no divider and the amount lower.
void PrintHyokaGakuRow(clsPrintRpt& run, double height, const QString& label, const QString& amount);
void DrawHyokaGakuBox(clsPrintRpt& run, double height, bool divider);
// "金" and the amount in full-width "#,##0" with "円", the note and a
// full-width space, right-aligned in 26 bytes when it fits.
QString HyokaGakuAmount(double value, const QString& note = QString());
