#pragma once

#include <QString>

class TableRecord;
class clsOption;
class clsPrintRpt;

// Caption words and value texts the tables share, from the run's heading,
// group format, property counts and option set. Nothing is drawn.

// The property-number column's title, on one line or two.
QString GetBknNoTitle(const clsPrintRpt& run, bool oneLine);
// Whether a table of the group shows the property-number column for a
// property of the kind.
bool NeedBknNoColumn(const clsPrintRpt& run, int kind);
// The caption with the mark and the result sign, unless the mark is empty or
// the heading prints no equals sign.
QString AppendTogoResult(const clsPrintRpt& run, const QString& caption, const QString& mark, const QString& sign);
// The row-number list in brackets, without its trailing comma; empty when
// longer than 30 bytes or when the heading prints no equals sign.
QString MakeRowNoNote(const clsPrintRpt& run, const QString& list);
QString GetRituSuffix(const clsPrintRpt& run);
QString GetKojoSuffix(const clsPrintRpt& run, int kojoKind);
// Land area and floor area of a record as printed ("約" in front on request).
QString FmtTiseki(const TableRecord& land);
QString FmtYukaMen(const TableRecord& record);
QString GetRiyokenWord(const clsPrintRpt& run, bool plain);
// The other-deductions cell; only a land record shows "－　" for zero.
QString GetKojoText(const TableRecord& record, const clsOption& option);
QString GetTateKakakuTitle(const clsPrintRpt& run);
