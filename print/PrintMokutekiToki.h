#pragma once

#include <QString>
#include <cstdint>

class TableRecord;
class clsPrintRpt;

// The register blocks of chapter 3: each property's registered particulars
// beside its current ones, in 6 mm rows of the chapter's table. The current
// free text of a block fills the current column line by line through the
// run's line queue; the registered free text gets rows of its own.

void PrintTotiToki(clsPrintRpt& run, const TableRecord& land, std::int32_t code);
// A building and, after it, its annexes.
void PrintTateToki(clsPrintRpt& run, const TableRecord& building, std::int32_t code);
// A condominium unit under its whole building, with its annexes, site
// rights and registered free text; `note` stands under the unit's caption.
void PrintManToki(clsPrintRpt& run, const TableRecord& unit, std::int32_t code, const QString& note);
// `titleFlag` is the parent's F_FUZOKU_TITLE_PRN (0 prints the title row);
// print mode 2 gives the annex four rows without values.
void PrintFuzokuToki(clsPrintRpt& run, const TableRecord& annex, std::int32_t code, std::int32_t titleFlag,
                     std::int32_t printMode);
// The site lands of a unit's site rights, then the rights themselves.
void PrintSikitikenToki(clsPrintRpt& run, std::int32_t unit);

// One register row, as many 6 mm lines high as its longer text (26 bytes a
// line), the label beside the first. `blankable` values are left out under
// the blank-entry switch; the current value gives way to the line queue.
void PrintTokiRow(clsPrintRpt& run, const QString& label, QString registered, QString current, bool bold,
                  bool blankable);
// F_TOKI_FREE in rows of 40 bytes over the item and registered columns.
void PrintTokiFree(clsPrintRpt& run, const TableRecord& record);
// The line queue from F_GEN_FREE (26 bytes a line), empty for a blank text.
void PrepareGenFree(clsPrintRpt& run, const TableRecord& record);
// The queue's next line in the current column of the row at y, if any.
void PrintGenFreeLine(clsPrintRpt& run);
// Empty rows until the queue's lines are printed.
void FlushGenFree(clsPrintRpt& run);
