/*
 * Moves a rent roll between the store's text rows and a sheet of typed cells, and computes the
 * amounts, totals and vacancy ratios of its rows. Put gives the sheet one row more than there are
 * units and styles a row before filling it, because the cell's kind decides how the text is taken;
 * Rows walks the same layout back. Calc works in place and takes the last row for the totals, so
 * that row has to exist before it runs. The records are a vector parallel to the sheet's rows, and
 * whoever inserts or deletes a row must change both.
 */
#include "screens/income/dcf/DcfRentRoll.h"

#include "common/Rounding.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryo.h"
#include "screens/income/BreakdownCalc.h"
#include "screens/income/dcf/DcfSheet.h"

#include <algorithm>
#include <map>

namespace {

using DR = DcfRentRoll;

const QString kDcfParking = QStringLiteral("駐車場");

struct DcfRentFormat {
    const char* format;
    double limit;
};

// StyleRow uses the limit for both signs, so a vacancy ratio runs from -999.9 to 999.9. The rents,
// charges and totals have no case of their own and fall to the default, whole numbers of up to
// nine digits.
DcfRentFormat dcfRentFormat(int col)
{
    switch (col) {
    case DR::kBai:
        return {"#,##0", 999};
    case DR::kTokiMen:
    case DR::kTinMen:
        return {"#,##0.00", 999999};
    case DR::kKusitu:
    case DR::kKusitu2:
        return {"#,##0.0", 999.9};
    default:
        return {"#,##0", 999999999};
    }
}

}  // namespace

// The position in the list is the column number: seven fixed entries fill 0 to 6, the three bases
// add fifteen at 7 to 21, and the two vacancy ratios end it at 22 and 23. The second empty entry
// is the mark column's.
QStringList DR::Headings()
{
    QStringList h = {QString(), QString(), QStringLiteral("区分"), QStringLiteral("内容 階数・号数・テナント等"),
                     QStringLiteral("階数倍"), QStringLiteral("登記簿面積 (㎡)"), QStringLiteral("① 賃貸面積 (㎡)")};
    const char* const marks[kBases][5] = {
        {"②可能", "②可能", "③可能", "③可能", "④可能"},
        {"⑤実際", "⑤実際", "⑥実際", "⑥実際", "⑦実際"},
        {"⑧自用", "⑧自用", "⑨自用", "⑨自用", "⑩自用"},
    };
    const char* const parts[5] = {"月額賃料 (円／㎡)", "月額賃料 (円)", "共益費 (円／㎡)", "共益費 (円)",
                                  "賃料等合計 (円)"};
    for (int s = 0; s < kBases; ++s)
        for (int i = 0; i < 5; ++i)
            h << QString::fromUtf8(marks[s][i]) + QLatin1Char(' ') + QString::fromUtf8(parts[i]);
    h << QStringLiteral("空室率 (％)") << QStringLiteral("空室率 自用含まず (％)");
    return h;
}

// Built once, on the first call. The flag is true for the columns StyleRow makes number cells and
// false for the two text columns; the mark column has no binding.
const std::vector<RentRollBinding>& DR::Bindings()
{
    static const std::vector<RentRollBinding> bindings = [] {
        std::vector<RentRollBinding> b = {
            {kKubun, "F_KUBUN", false}, {kMeisho, "F_MEISHO", false}, {kBai, "F_BAI", true},
            {kTokiMen, "F_TOKI_MEN", true}, {kTinMen, "F_TIN_MEN", true},
        };
        static const char* const sets[kBases][5] = {
            {"F_TIN_TAN_1", "F_TIN_KIN_1", "F_KYOEKI_TAN_1", "F_KYOEKI_KIN_1", "F_TIN_TOTAL_1"},
            {"F_TIN_TAN_2", "F_TIN_KIN_2", "F_KYOEKI_TAN_2", "F_KYOEKI_KIN_2", "F_TIN_TOTAL_2"},
            {"F_TIN_TAN_3", "F_TIN_KIN_3", "F_KYOEKI_TAN_3", "F_KYOEKI_KIN_3", "F_TIN_TOTAL_3"},
        };
        // Base s and item i give the column: s = 1 and i = 2 lead to 7 + 5 + 2 = 14, bound to
        // F_KYOEKI_TAN_2. The order inside a set must therefore stay that of the Column enum.
        for (int s = 0; s < kBases; ++s)
            for (int i = 0; i < 5; ++i)
                b.push_back({kTan + s * kSetStep + i, sets[s][i], true});
        b.push_back({kKusitu, "F_KUSITU_RITU", true});
        b.push_back({kKusitu2, "F_KUSITU_RITU2", true});
        return b;
    }();
    return bindings;
}

bool DR::Computed(int col)
{
    return col == kTotal || col == kTotal + kSetStep || col == kTotal + 2 * kSetStep || col == kKusitu ||
           col == kKusitu2;
}

void DR::StyleRow(DcfSheet& sheet, int row, bool totals)
{
    static const ClsTChinryo rec;
    // Both bounds are needed: columns past the known ones have no style, and At throws for a
    // column the sheet lacks.
    for (int c = 1; c <= kColumnCount && c <= sheet.Cols(); ++c) {
        DcfSheet::Cell& cell = sheet.At(c, row);
        if (c == kMark || c == kMeisho) {
            cell.kind = DcfSheet::Kind::Edit;
            cell.maxLength = c == kMeisho ? rec.FieldDBLength("F_MEISHO") : DcfSheet::kMaxText;
        } else if (c == kKubun) {
            // "計" has no choice to make.
            cell.kind = totals ? DcfSheet::Kind::Static : DcfSheet::Kind::Combo;
            cell.maxLength = rec.FieldDBLength("F_KUBUN");
        } else {
            const DcfRentFormat f = dcfRentFormat(c);
            cell.kind = DcfSheet::Kind::Number;
            cell.format = QString::fromLatin1(f.format);
            cell.minValue = -f.limit;
            cell.maxValue = f.limit;
        }
        cell.locked = totals || Computed(c);
        cell.color = cell.locked ? DcfSheet::kRed : 0;
    }
}

// Values go first and the style second, since StyleRow leaves contents alone. The multiplier comes
// last, because SetNumber writes its shown text with the format the style has just set.
void DR::EmptyRow(DcfSheet& sheet, int row)
{
    for (int c = 1; c <= sheet.Cols(); ++c) {
        DcfSheet::Cell& cell = sheet.At(c, row);
        cell.value = 0;
        cell.text.clear();
        cell.tag.clear();
    }
    StyleRow(sheet, row, false);
    sheet.SetNumber(kBai, row, 1);
}

void DR::Put(DcfSheet& sheet, std::vector<Record>& records, const RentRollRows& roll)
{
    const int rows = int(roll.rows.size()) + 1;
    // Resize keeps the cells that still fit, so the sheet is emptied first. Without this, a number
    // missing from the new roll would keep the old roll's value, as the loop below skips empty
    // numbers.
    sheet.Resize(0, 0);
    sheet.Resize(rows, kColumnCount);
    records.assign(std::size_t(rows), Record());
    for (int r = 1; r <= rows; ++r) {
        const bool totals = r == rows;
        const QStringList& cells = totals ? roll.totals : roll.rows[std::size_t(r - 1)];
        StyleRow(sheet, r, totals);
        for (int c = 1; c <= kColumnCount; ++c) {
            // A list shorter than the columns reads as empty text. An empty number is not set at
            // all, so its cell shows nothing instead of 0.
            const QString text = c < cells.size() ? cells[c] : QString();
            DcfSheet::Cell& cell = sheet.At(c, r);
            if (cell.kind != DcfSheet::Kind::Number)
                sheet.SetText(c, r, text);
            else if (!text.isEmpty())
                sheet.SetNumber(c, r, vb::Val(text));
        }
        if (totals)
            records.back() = roll.totalsRecord;
        else if (std::size_t(r - 1) < roll.records.size())
            records[std::size_t(r - 1)] = roll.records[std::size_t(r - 1)];
    }
}

RentRollRows DR::Rows(const DcfSheet& sheet, const std::vector<Record>& records)
{
    auto cells = [&sheet](int r) {
        // The leading empty entry makes the list index equal the column number, as Put expects.
        QStringList out{QString()};
        for (int c = 1; c <= kColumnCount; ++c) {
            if (c > sheet.Cols()) {
                out << QString();
                continue;
            }
            const DcfSheet::Cell& cell = sheet.At(c, r);
            if (cell.kind != DcfSheet::Kind::Number)
                out << cell.text;
            else
                out << (cell.text.isEmpty() && cell.value == 0 ? QString() : vb::CStr(cell.value));
        }
        return out;
    };
    RentRollRows roll;
    const int rows = sheet.Rows();
    for (int r = 1; r < rows; ++r) {
        roll.rows.push_back(cells(r));
        roll.records.push_back(std::size_t(r - 1) < records.size() ? records[std::size_t(r - 1)] : Record());
    }
    if (rows >= 1) {
        roll.totals = cells(rows);
        // The last record belongs to the totals row only when there are as many records as rows.
        // With one fewer it would be the last unit's record.
        if (std::size_t(rows) == records.size())
            roll.totalsRecord = records.back();
    }
    return roll;
}

double DR::Times(double bai)
{
    double m = 0;
    // A conversion that fails inside the step leaves m at 0, and 0 becomes 1 below. Negative
    // multipliers pass through unchanged.
    BreakdownStep([&] { m = vb::CInt(bai); });
    return m == 0 ? 1 : m;
}

DR::Sums DR::Calc(DcfSheet& sheet, bool actual)
{
    // sum[0] the rows other than parking, sum[1] the parking rows.
    std::map<int, double> sum[2];
    const int totalsRow = sheet.Rows();
    for (int r = 1; r < totalsRow; ++r) {
        const double m = Times(sheet.Number(kBai, r));
        // Only the exact text counts as parking; any other entry puts the row among the rest.
        const int p = sheet.Text(kKubun, r) == kDcfParking ? 1 : 0;
        const double a = sheet.Number(kTinMen, r);
        sum[p][kTinMen] += a * m;
        for (int s = 0; s < kBases; ++s) {
            const int o = s * kSetStep;
            // A unit price gives the amount; without one the typed amount stands.
            auto amount = [&](int unitCol, int amountCol) {
                double v = sheet.Number(amountCol, r);
                // With a unit price of 3,000 and an area of 50 the amount cell becomes 150,000.
                // The multiplier is not in that cell: at 3 the row adds 450,000 to the sums.
                if (sheet.Number(unitCol, r) != 0) {
                    v = sheet.Number(unitCol, r) * a;
                    sheet.SetNumber(amountCol, r, v);
                }
                return v;
            };
            const double rent = amount(kTan + o, kKin + o);
            const double charge = amount(kKyoTan + o, kKyoKin + o);
            sum[p][kKin + o] += rent * m;
            sum[p][kKyoKin + o] += charge * m;
            BreakdownStep([&] {
                // Unlike the amount cells, the row's total includes the multiplier. If the
                // rounding fails, neither the cell nor the sum is touched.
                const double t = BreakdownRound(rent * m + charge * m, 0, 0);
                sheet.SetNumber(kTotal + o, r, t);
                sum[p][kTotal + o] += t;
            });
        }
        const double potential = sheet.Number(kTotal, r);
        const double let = sheet.Number(kTotal + kSetStep, r);
        const double own = sheet.Number(kTotal + 2 * kSetStep, r);
        double v1 = 0, v2 = 0;
        // For a potential income of 1,000,000, 700,000 let and 100,000 used by the owner, the
        // ratios before rounding are 0.2 and 0.3. Without potential income both stay 0, which
        // avoids the division by zero.
        if (potential != 0) {
            BreakdownStep([&] { v1 = BreakdownRound((potential - let - own) / potential, 0, -1); });
            BreakdownStep([&] { v2 = BreakdownRound((potential - let) / potential, 0, -1); });
        }
        sheet.SetNumber(kKusitu, r, v1);
        sheet.SetNumber(kKusitu2, r, v2);
    }
    if (totalsRow >= 1) {
        for (int c = 1; c <= std::min(kColumnCount, sheet.Cols()); ++c) {
            // Parking is left out here and reaches the caller through the returned sums. Columns
            // that are never summed, such as unit prices and vacancy ratios, come out as 0 and are
            // emptied.
            const double v = sum[0].count(c) ? sum[0][c] : 0.0;
            if (v != 0) {
                sheet.SetNumber(c, totalsRow, v);
            } else {
                DcfSheet::Cell& cell = sheet.At(c, totalsRow);
                cell.value = 0;
                cell.text.clear();
            }
        }
    }
    Sums out;
    out.floorArea = sum[0][kTinMen] + sum[1][kTinMen];
    // The basis moves the rent column from 8 to 13; the owner's own parking rent in column 18 is
    // taken off in both cases.
    const int rentCol = actual ? kKin + kSetStep : kKin;
    out.parkingMonthly = sum[1][rentCol] - sum[1][kKin + 2 * kSetStep];
    return out;
}
