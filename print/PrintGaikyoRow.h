#pragma once

#include <QString>

class clsPrintRpt;

// The framed item row of the overview tables of chapter 4 (x 29 to 191 mm):
// the caption spread over 32 mm, the text beside it (or the text in a narrow
// cell and the second text in a wide one), the note in 10 pt under the text.
// The row is as tall as its lines, at least `minHeight` mm unless the heading's
// F_GAIKYO_WAKU is 1; a row too long for a page is printed in pieces, each
// with the caption, the note under the last, which leaves it room. An empty text (and note) is slashed when F_SLASH_FLG is on.
void PrintGaikyoRow(clsPrintRpt& run, double minHeight, const QString& caption, const QString& text,
                    const QString& text2 = QString(), const QString& note = QString());

// The CR LF lines of a text 4.7 mm apart from (x + 1, y), each in `width` mm;
// spread: characters spread over the width, the whole text in 10 pt when a line
// is wider. Nothing for an empty text; the font size is restored, not bold.
void PrintCellLines(clsPrintRpt& run, const QString& text, double x, double y, double width, bool spread);
