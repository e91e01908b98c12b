#pragma once

#include "db/TableRecord.h"
#include "platform/vb/Variant.h"

#include <vector>

// One row of T_SHYODAI: the settings and header data of the DCF sheet of an
// income node (report, node); one row per node, read and written through the
// index "F_LINK_CODE" (ReadLinkRow, WriteLinkRow). The record has no defaults
// and is not cleared when it is created: its values stay unset (read as 0 or "")
// until set. F_TIKA_KAI holds the floors above ground and F_TIJO_KAI those
// below, as their titles say; F_FUKURI_SHUKA holds the discount rate in percent.
class ClsTSHyodai : public TableRecord {
public:
    ClsTSHyodai();
    static const schema::TableDef& tableDef();

    // One cell of the document print's overview grid.
    struct PrintCell {
        int col;  // grid column (1-based)
        int row;  // grid row (1-based)
        vb::Variant value;
    };
    // The record laid out as title and value pairs: columns 1 to 30 of the
    // record into grid columns 1 (ColTitle) and 2 (COLDATA), 31 to 60 into
    // columns 3 and 4, and so on; record column k stands in grid row
    // (k - 1) mod 30 + 1.
    std::vector<PrintCell> DocumentPrintCells() const;
    static constexpr int kPrintRowsPerPair = 30;

    // F_HYOKA_TYPE as the screen reads it: 0 existing rental building, any
    // other value 1 vacant land.
    static int HyokaTypeCode(double hyokaType);
    // F_FORMAT_KBN as the screen reads it: only 1 is 1 ("調査"), anything else 0 ("公示").
    static int FormatKbnCode(double formatKbn);
    // F_GANRI_RITU: i + i / ((1 + i)^n - 1), i the loan rate as a fraction, n the
    // loan period in years; 0 when the divisor is 0.
    static double GanriRitu(double loanRatePercent, double loanYears);
};
