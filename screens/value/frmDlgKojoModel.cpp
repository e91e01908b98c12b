/*
 * Keeps the cells of a deduction dialog in memory, one fixed-size grid per kind, and derives a
 * deduction total and a rate from them. Grids and rows count from 1, and line() turns them into
 * vector positions after checking the range. Nothing recomputes by itself: after a load, an edit,
 * a row move or a new price or number of decimals, Calc() has to run before Gokei() and Ritu() are
 * right.
 */
#include "screens/value/frmDlgKojoModel.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "records/ClsTSonotaKojo.h"

#include <cmath>

// col() counts from 1 and the array from 0. The build stops if the cut made in SetNaiyo() and the
// length of the column ever differ.
static_assert(frmDlgKojoModel::kNaiyoChars == ClsTSonotaKojo::kColumns[ClsTSonotaKojo::col("F_DATA") - 1].length);

const QString& frmDlgKojoModel::MonthsLabel()
{
    static const QString label = QStringLiteral("月数（ヶ月）");
    return label;
}

const QString& frmDlgKojoModel::TotalLabel()
{
    static const QString label = QStringLiteral("合計");
    return label;
}

// months_ must be set before the body runs, since RowCount() and setLabels() both read it.
frmDlgKojoModel::frmDlgKojoModel(const KojoDialogKind& kind) : months_(kind.monthsAndTotal)
{
    for (const KojoGridKind& g : kind.grids) {
        Grid grid;
        grid.kbn = g.kbn;
        grid.lines.resize(static_cast<std::size_t>(RowCount()));
        setLabels(grid);
        grids_.push_back(std::move(grid));
    }
}

void frmDlgKojoModel::setLabels(Grid& g) const
{
    if (!months_)
        return;
    g.lines[kMonthsRow - 1].naiyo = MonthsLabel();
    g.lines[kTotalRow - 1].naiyo = TotalLabel();
}

std::int16_t frmDlgKojoModel::Kbn(int grid) const
{
    return grid >= 1 && grid <= GridCount() ? grids_[static_cast<std::size_t>(grid - 1)].kbn : std::int16_t{0};
}

frmDlgKojoModel::Line* frmDlgKojoModel::line(int grid, int row)
{
    if (grid < 1 || grid > GridCount() || row < 1 || row > RowCount())
        return nullptr;
    return &grids_[static_cast<std::size_t>(grid - 1)].lines[static_cast<std::size_t>(row - 1)];
}

const frmDlgKojoModel::Line* frmDlgKojoModel::line(int grid, int row) const
{
    return const_cast<frmDlgKojoModel*>(this)->line(grid, row);
}

QString frmDlgKojoModel::Naiyo(int grid, int row) const
{
    const Line* l = line(grid, row);
    return l ? l->naiyo : QString();
}

void frmDlgKojoModel::SetNaiyo(int grid, int row, const QString& text)
{
    // Rows 11 and 12 fail IsDataRow(), so loading their stored texts leaves the fixed labels as
    // they are.
    if (Line* l = line(grid, row); l && IsDataRow(row))
        l->naiyo = text.left(kNaiyoChars);
}

std::optional<double> frmDlgKojoModel::Kin(int grid, int row) const
{
    const Line* l = line(grid, row);
    return l ? l->kin : std::nullopt;
}

void frmDlgKojoModel::SetKin(int grid, int row, std::optional<double> kin)
{
    // A stored total that LoadKojoRows() passes in is dropped here as well; the total row stays
    // empty until Calc() fills it.
    if (Line* l = line(grid, row); l && row != kTotalRow)
        l->kin = kin;
}

double frmDlgKojoModel::GridTotal(int grid) const
{
    if (grid < 1 || grid > GridCount())
        return 0;
    // With months this reads what Calc() last wrote, so it lags behind edits; without months the
    // sum is taken fresh.
    if (months_)
        return Kin(grid, kTotalRow).value_or(0);
    double sum = 0;
    for (int r = 1; r <= kDataRows; ++r)
        sum += Kin(grid, r).value_or(0);
    return sum;
}

void frmDlgKojoModel::Calc()
{
    gokei_ = 0;
    for (int g = 1; g <= GridCount(); ++g) {
        // Amounts of 30,000 and 20,000 with 3 months give a total row of 150,000.
        if (months_) {
            double sum = 0;
            for (int r = 1; r <= kDataRows; ++r)
                sum += Kin(g, r).value_or(0);
            // An empty months cell counts as 0 months.
            line(g, kTotalRow)->kin = sum * Kin(g, kMonthsRow).value_or(0);
        }
        gokei_ += GridTotal(g);
    }
    ritu_ = KojoRitu(gokei_, price_, keta_);
}

double frmDlgKojoModel::KojoRitu(double total, double price, int keta)
{
    if (total >= price)
        return kFloorRitu;
    if (price == 0)
        return 1;
    // A total of 1,234 on a price of 10,000 with 2 decimals is a share of 0.1234, rounded up to
    // 0.13, which gives a rate of 0.87.
    double share = total / price;
    std::int16_t position = static_cast<std::int16_t>(-keta);
    share = HasuShori(share, 2, position);
    // A share rounded up to the whole price deducts all of it, as a total
    // at the price does; a rate of 0 would read as no deduction.
    if (share >= 1)
        return kFloorRitu;
    // The subtraction can leave a binary remainder, so the rate is rounded once more to its
    // decimals.
    const double scale = std::pow(10.0, keta);
    return std::round((1 - share) * scale) / scale;
}

bool frmDlgKojoModel::InsertRow(int grid, int row)
{
    if (!IsDataRow(row) || grid < 1 || grid > GridCount())
        return false;
    // Goes from the bottom up so that each line is copied before it is overwritten. For row 10 the
    // loop does not run and the row is just emptied.
    for (int r = kDataRows; r > row; --r)
        *line(grid, r) = *line(grid, r - 1);
    *line(grid, row) = Line{};
    return true;
}

bool frmDlgKojoModel::DeleteRow(int grid, int row)
{
    if (!IsDataRow(row) || grid < 1 || grid > GridCount())
        return false;
    for (int r = row; r < kDataRows; ++r)
        *line(grid, r) = *line(grid, r + 1);
    *line(grid, kDataRows) = Line{};
    return true;
}

void frmDlgKojoModel::Clear()
{
    for (Grid& g : grids_) {
        // This wipes the label texts too, hence setLabels() afterwards. Price and decimals are
        // kept.
        for (Line& l : g.lines)
            l = Line{};
        setLabels(g);
    }
    gokei_ = 0;
    ritu_ = 0;
}

void frmDlgKojoModel::LoadKojoRows(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0 || node == 0)
        return;
    for (int g = 1; g <= GridCount(); ++g) {
        dao::Recordset rs = ClsTSonotaKojo::SelectLines(db, report, node, Kbn(g));
        ClsTSonotaKojo rec;
        for (; !rs.eof(); rs.moveNext()) {
            rec.RsToObj(rs);
            const std::int32_t row = CnvLngVal(rec.COLDATA(ClsTSonotaKojo::col("F_ROW")));
            // Skips, among others, stored rows 11 and 12 when the dialog has no months. Grid rows
            // without a record keep their present content.
            if (row <= 0 || row > RowCount())
                continue;
            SetNaiyo(g, row, CnvStrVal(rec.COLDATA(ClsTSonotaKojo::col("F_DATA"))));
            const double kin = CnvNumVal(rec.COLDATA(ClsTSonotaKojo::col("F_KIN")));
            SetKin(g, row, kin != 0 ? std::optional<double>(kin) : std::nullopt);
        }
    }
}

void frmDlgKojoModel::SaveKojoRows(dao::Database& db, std::int32_t report, std::int32_t node) const
{
    if (report == 0 || node == 0)
        return;
    dao::Transaction tx(db);
    for (int g = 1; g <= GridCount(); ++g) {
        std::vector<ClsTSonotaKojo> lines;
        // The records get no F_ROW here, just their order, so empty rows are passed on too. An
        // empty amount is stored as 0 and comes back empty.
        for (int r = 1; r <= RowCount(); ++r) {
            ClsTSonotaKojo rec;
            rec.Clear();
            rec.COLDATA(ClsTSonotaKojo::col("F_DATA"), vb::Variant(Naiyo(g, r)));
            rec.COLDATA(ClsTSonotaKojo::col("F_KIN"), vb::Variant(Kin(g, r).value_or(0)));
            lines.push_back(std::move(rec));
        }
        ClsTSonotaKojo::SaveLines(db, report, node, Kbn(g), std::move(lines));
    }
    TouchPropUpdate(db, report);
    tx.commit();
}
