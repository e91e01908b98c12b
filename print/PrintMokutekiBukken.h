#pragma once

#include <QString>

class clsPrintRpt;

// Chapter 3, target properties: the register table of the lands, buildings
// and condominium units (registered beside current), the special notes, the
// closing text, the catalogue pictures and the machinery catalogue. The
// table lies between x 33 and 192 mm: number 33-45, item 45-74, registered
// 74-134, current 134-192; a 9 mm head row and 6 mm body rows.
void PrintMokutekiBukken(clsPrintRpt& run);

// The column-head row at the current height; y ends under it.
void PrintMokutekiHead(clsPrintRpt& run);
// The vertical rules of one row of `height` mm at y, y unchanged: all
// columns, number and text (neither flag), outer only, or merged (the item
// and registered columns as one cell). A row that does not fit first closes
// the table and starts a page with the heads.
void DrawMokutekiRowRules(clsPrintRpt& run, double height, bool allColumns, bool outerOnly = false,
                          bool merged = false);
// A caption row over the item and registered columns.
void PrintMokutekiCaption(clsPrintRpt& run, const QString& text, bool bold);
// When a row of `height` mm does not fit: the table closed by a rule and
// continued on a new page under a rule, the heads and a second rule.
void MokutekiPageBreak(clsPrintRpt& run, double height);

// The special notes, per property or as the report's one free text.
void PrintTokkiJiko(clsPrintRpt& run);
void PrintTokkiHead(clsPrintRpt& run, bool freeText);

// A 12 pt line at x on the current row, y unchanged.
void PrintMokutekiText(clsPrintRpt& run, double x, const QString& text, bool bold = false);
// Whether a free text holds anything besides line breaks.
bool HasMokutekiText(const QString& text);
