/*
 * Holds the nine rows in memory and moves them between the grid's dialog and the rate table. Rows
 * are numbered from 1 outside and from 0 in the array. Load lays the stored records over what is
 * there, so the caller clears first; Save writes the full set back under the same report, node and
 * kind.
 */
#include "screens/income/frmDlgRateKModel.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "records/ClsTRate.h"

#include <vector>

// col() counts columns from 1 and the array from 0, hence the - 1.
const int frmDlgRateKModel::kDataChars = ClsTRate::kColumns[ClsTRate::col("F_DATA") - 1].length;

QString frmDlgRateKModel::Title(std::int16_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("粗利回り");
    case 2:
        return QStringLiteral("最終利回り");
    default:
        return QStringLiteral("還元利回り");
    }
}

QString frmDlgRateKModel::Caption(std::int16_t kind, int row)
{
    static const QString captions[kCaptionRows] = {
        QStringLiteral("基本利率"),
        QStringLiteral("償却率（建物価値減少率）"),
        QStringLiteral("賃料変動リスク"),
        QStringLiteral("建物等瑕疵のリスク"),
        QStringLiteral("テナントに関するリスク"),
        QStringLiteral("利用状況に関するリスク"),
    };
    if (kind != 0 || row < 1 || row > kCaptionRows)
        return QString();
    return captions[row - 1];
}

const frmDlgRateKModel::Row& frmDlgRateKModel::At(int row) const
{
    // This check also guards SetData and SetRate, which call At() for it alone and drop the
    // result.
    if (row < 1 || row > kRows)
        vb::raise(vb::ErrSubscript);
    return rows_[std::size_t(row - 1)];
}

void frmDlgRateKModel::SetData(int row, const QString& data)
{
    At(row);
    rows_[std::size_t(row - 1)].data = data;
}

void frmDlgRateKModel::SetRate(int row, std::optional<double> rate)
{
    At(row);
    rows_[std::size_t(row - 1)].rate = rate;
}

void frmDlgRateKModel::Clear()
{
    rows_.fill(Row{});
}

double frmDlgRateKModel::Total() const
{
    double sum = 0;
    for (const Row& r : rows_)
        sum += r.rate.value_or(0.0);
    return sum;
}

void frmDlgRateKModel::Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (report == 0 || node == 0)
        return;
    dao::Recordset rs = ClsTRate::SelectLines(db, report, node, kind_);
    for (; !rs.eof(); rs.moveNext()) {
        ClsTRate r;
        r.RsToObj(rs);
        const std::int32_t row = CnvLngVal(r.COLDATA(ClsTRate::col("F_ROW")));
        // A record with a row number outside 1 to 9 is passed over, as it has no place in the
        // array.
        if (row < 1 || row > kRows)
            continue;
        Row& line = rows_[std::size_t(row - 1)];
        line.data = CnvStrVal(r.COLDATA(ClsTRate::col("F_DATA")));
        // A row with a record always gets a rate; "none" is left only where no record was found.
        line.rate = CnvNumVal(r.COLDATA(ClsTRate::col("F_RATE")));
    }
}

void frmDlgRateKModel::Save(dao::Database& db, std::int32_t report, std::int32_t node) const
{
    if (report == 0 || node == 0)
        return;
    std::vector<ClsTRate> lines(kRows);
    for (int i = 0; i < kRows; ++i) {
        ClsTRate& r = lines[std::size_t(i)];
        r.Clear();
        r.COLDATA(ClsTRate::col("F_DATA"), vb::Variant(rows_[std::size_t(i)].data));
        // An empty rate is written as 0.0, so after the next Load the row has a rate of 0 instead
        // of none.
        r.COLDATA(ClsTRate::col("F_RATE"), vb::Variant(rows_[std::size_t(i)].rate.value_or(0.0)));
    }
    // Covers the rows and the report's stamp together, so neither is stored without the other.
    dao::Transaction tx(db);
    ClsTRate::SaveLines(db, report, node, kind_, std::move(lines));
    TouchPropUpdate(db, report);
    tx.commit();
}
