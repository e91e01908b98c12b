/*
 * Defines the T_SHYODAI schema without defaults, lays a record out for the document print, and
 * turns stored codes and loan terms into the values the DCF sheet uses.
 */
#include "records/ClsTSHyodai.h"

#include "platform/vb/Variant.h"

#include <cmath>

namespace {

const schema::TableDef kSHyodaiTable = schema::makeTable("T_SHYODAI", ClsTSHyodai::kColumns, {
    {schema::kLinkIndex, ClsTSHyodai::names("F_LINK_CODE", "F_BUKKEN_CODE")},
}, /*hasDefaults=*/false);

}  // namespace

ClsTSHyodai::ClsTSHyodai() : TableRecordOf(kSHyodaiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTSHyodai::tableDef()
{
    return kSHyodaiTable;
}

std::vector<ClsTSHyodai::PrintCell> ClsTSHyodai::DocumentPrintCells() const
{
    std::vector<PrintCell> cells;
    const int n = ItemCount();
    cells.reserve(static_cast<std::size_t>(n) * 2);
    for (int k = 1; k <= n; ++k) {
        // Column 31 gives pair 1 and row 1, so its title goes to grid column 3 and its value to 4.
        const int pair = (k - 1) / kPrintRowsPerPair;
        const int row = (k - 1) % kPrintRowsPerPair + 1;
        cells.push_back({2 * pair + 1, row, vb::Variant(ColTitle(k))});
        cells.push_back({2 * pair + 2, row, COLDATA(k)});
    }
    return cells;
}

int ClsTSHyodai::HyokaTypeCode(double hyokaType)
{
    return hyokaType == 0 ? 0 : 1;
}

int ClsTSHyodai::FormatKbnCode(double formatKbn)
{
    return formatKbn == 1 ? 1 : 0;
}

double ClsTSHyodai::GanriRitu(double loanRatePercent, double loanYears)
{
    const double i = loanRatePercent / 100.0;
    const double divisor = std::pow(1.0 + i, loanYears) - 1.0;
    // A zero rate or zero period makes the divisor 0, and a huge period overflows it; both give 0.
    // At 10 percent over 2 years it is 0.21, and the result about 0.576.
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    return i + i / divisor;
}
