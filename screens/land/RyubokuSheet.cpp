/*
 * Keeps a sheet as rows of strings and converts them to and from numbers: setData and setNumber
 * store the rounded plain form, value reads it back and text dresses it for display. Slot 0 of
 * columns_ and of each row is filler, so a column number is its own index, while row r is rows_[r
 * - 1]. Column settings are made from outside through column(c). A row receives its factor 1s when
 * it is created, so rows made before a factor flag was set lack them; call reset() after setting
 * up the columns.
 */
#include "screens/land/RyubokuSheet.h"

#include "platform/vb/SpreadNumber.h"

#include <QLocale>
#include <cmath>

namespace {

// Commas are dropped wherever they stand, and the C locale fixes the point as decimal sign: "
// 1,234.5 " reads as 1234.5. On failure *v is left untouched.
bool readSheetNumber(QString s, double* v)
{
    s = s.trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    *v = d;
    return true;
}

}  // namespace

// One slot more than the columns, for the unused index 0; a negative count is taken as no columns.
RyubokuSheet::RyubokuSheet(int columns) : columns_(static_cast<std::size_t>(columns < 0 ? 1 : columns + 1))
{
    setRowCount(1);
}

RyubokuSheet::Column& RyubokuSheet::column(int c)
{
    // at() throws for a column beyond the last, and for a negative one, which the cast turns into
    // a huge index.
    return columns_.at(static_cast<std::size_t>(c));
}

const RyubokuSheet::Column& RyubokuSheet::column(int c) const
{
    return columns_.at(static_cast<std::size_t>(c));
}

spread::RowDefaults RyubokuSheet::rowDefaults() const
{
    spread::RowDefaults d;
    for (int c = 1; c <= columnCount(); ++c)
        if (column(c).factor)
            d.set(c, QStringLiteral("1"));
    return d;
}

QStringList RyubokuSheet::blankRow() const
{
    QStringList line;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        line << QString();
    return line;
}

void RyubokuSheet::setRowCount(int n)
{
    spread::resizeRows(rows_, n, rowDefaults(), blankRow());
}

void RyubokuSheet::insertRow(int before)
{
    spread::insertRow(rows_, before, rowDefaults(), blankRow());
}

void RyubokuSheet::deleteRow(int row)
{
    spread::deleteRow(rows_, row, rowDefaults(), blankRow());
}

void RyubokuSheet::reset()
{
    // Cleared first because setRowCount(1) alone would keep the contents of the first row.
    rows_.clear();
    setRowCount(1);
}

QString RyubokuSheet::data(int c, int r) const
{
    if (c < 1 || c > columnCount() || r < 1 || r > rowCount())
        return QString();
    return rows_[static_cast<std::size_t>(r - 1)][c];
}

void RyubokuSheet::setData(int c, int r, const QString& input)
{
    if (c < 1 || c > columnCount() || r < 1 || r > rowCount())
        return;
    QString& cell = rows_[static_cast<std::size_t>(r - 1)][c];
    const Column& f = column(c);
    double v = 0;
    if (f.number && readSheetNumber(input, &v)) {
        // With one decimal, "1,234.56" is stored as "1234.6".
        cell = spread::plainNumber(spread::roundHalfAway(v, f.decimals), f.decimals);
        return;
    }
    // Text that is no number stays in a number column without its outer blanks; other columns keep
    // the input exactly.
    cell = f.number ? input.trimmed() : input;
}

void RyubokuSheet::setNumber(int c, int r, double v)
{
    if (c < 1 || c > columnCount() || r < 1 || r > rowCount())
        return;
    const Column& f = column(c);
    rows_[static_cast<std::size_t>(r - 1)][c] =
        std::isfinite(v) ? spread::plainNumber(spread::roundHalfAway(v, f.decimals), f.decimals) : QString();
}

double RyubokuSheet::value(int c, int r) const
{
    double v = 0;
    return readSheetNumber(data(c, r), &v) ? v : 0.0;
}

QString RyubokuSheet::text(int c, int r) const
{
    const QString d = data(c, r);
    if (d.isEmpty() || c < 1 || c > columnCount() || !column(c).number)
        return d;
    double v = 0;
    if (!readSheetNumber(d, &v))
        return d;
    const Column& f = column(c);
    // A null QChar stands for no separator.
    return spread::shownNumber(v, f.decimals, f.separator ? QLatin1Char(',') : QChar());
}

bool RyubokuSheet::rowHoldsData(int r) const
{
    if (r < 1 || r > rowCount())
        return false;
    const spread::RowDefaults fresh = rowDefaults();
    for (int c = 1; c <= columnCount(); ++c) {
        const Column& f = column(c);
        const QString& d = rows_[static_cast<std::size_t>(r - 1)][c];
        // A factor cell still at its default does not count, but one changed to 2 does, even if
        // the rest of the row is empty.
        if (d.isEmpty() || f.computed || f.unused || fresh.isDefault(c, d))
            continue;
        return true;
    }
    return false;
}

int RyubokuSheet::filledRows() const
{
    // Searched from the bottom, so gaps count: data in rows 1 and 4 gives 4.
    for (int r = rowCount(); r >= 1; --r) {
        if (rowHoldsData(r))
            return r;
    }
    return 0;
}

bool RyubokuSheet::ensureFreeRow()
{
    // The added row holds no data, so a second call adds nothing until that row is filled.
    if (filledRows() < rowCount())
        return false;
    setRowCount(rowCount() + 1);
    return true;
}
