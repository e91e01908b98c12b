/*
 * Keeps construction rows as text cells and turns them into numbers or shown text on demand. Input
 * is normalised once, on the way in: setData and setNumber round a number to its column's
 * decimals, and number and text later parse that stored string again, so both work from the same
 * rounded value. Rows and columns count from 1, with slot 0 of a row unused. The shared flag given
 * at construction fixes the starting row count, the item list of Fumei and what counts as a filled
 * row.
 */
#include "screens/building/core/KentikuGrid.h"

#include "platform/vb/SpreadNumber.h"
#include "platform/vb/VbError.h"

#include <QLocale>
#include <cmath>

namespace {

// Building column -> shared-use column (the 約 columns have none).
constexpr int kSharedOf[KentikuGrid::kColumns + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 8, 9,
                                                      10, 11, 12, 13, 0, 14, 15, 16, 17, 18};

// Parses in the C locale, so the decimal sign is a point whatever the user's system uses. On
// empty, malformed or non-finite text it gives false and leaves *v as it was.
bool readKentikuNumber(const QString& data, double* v)
{
    if (data.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(data, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    *v = d;
    return true;
}

}  // namespace

QStringList KentikuGrid::fumeiItems(bool shared)
{
    QStringList items{QStringLiteral("0-明記"), QStringLiteral("1-日不詳"), QStringLiteral("2-月日不詳"),
                      QStringLiteral("3-年月日不詳"), QStringLiteral("4-追記文章のみ")};
    if (shared)
        items << QStringLiteral("5-年月不詳") << QStringLiteral("6-月不詳");
    return items;
}

int KentikuGrid::sharedColumn(int buildingColumn)
{
    return buildingColumn >= 0 && buildingColumn <= kColumns ? kSharedOf[buildingColumn] : 0;
}

int KentikuGrid::buildingColumn(int sharedColumn)
{
    // Searches the same table backwards, so the two mappings cannot drift apart: shared column 14
    // is found at building column 16. A number above 18 matches nothing and gives 0.
    for (int c = 1; c <= kColumns; ++c) {
        if (kSharedOf[c] == sharedColumn)
            return c;
    }
    return 0;
}

bool KentikuGrid::isNumberColumn(int column)
{
    return (column >= Nen && column <= Hi) || (column >= Keika && column <= SetuZen) ||
           (column >= HonZanzon && column <= Teiritu);
}

KentikuGrid::KentikuGrid(bool shared) : shared_(shared)
{
    // The date parts are whole numbers; the other columns keep the two decimals ColumnFormat
    // starts with.
    for (int c = 0; c <= kColumns; ++c) {
        if (c == Nen || c == Tuki || c == Hi)
            formats_[static_cast<std::size_t>(c)].decimals = 0;
    }
    setRowCount(shared ? 2 : 1);
}

void KentikuGrid::setRowCount(int n)
{
    spread::resizeRows(rows_, n, defaults_);
}

void KentikuGrid::insertRow(int before)
{
    spread::insertRow(rows_, before, defaults_);
}

void KentikuGrid::deleteRow(int row)
{
    spread::deleteRow(rows_, row, defaults_);
}

void KentikuGrid::reset()
{
    spread::resetRows(rows_, defaults_);
}

KentikuGrid::Row& KentikuGrid::rowAt(int row)
{
    // An out-of-range row raises a subscript error, whereas data and setData quietly pass over an
    // out-of-range column.
    if (row < 1 || row > rowCount())
        vb::raise(vb::ErrSubscript);
    return rows_[static_cast<std::size_t>(row - 1)];
}

const KentikuGrid::Row& KentikuGrid::rowAt(int row) const
{
    if (row < 1 || row > rowCount())
        vb::raise(vb::ErrSubscript);
    return rows_[static_cast<std::size_t>(row - 1)];
}

QString KentikuGrid::data(int column, int row) const
{
    if (column < 1 || column > kColumns)
        return QString();
    return rowAt(row)[static_cast<std::size_t>(column)];
}

void KentikuGrid::setData(int column, int row, const QString& input)
{
    if (column < 1 || column > kColumns)
        return;
    QString& cell = rowAt(row)[static_cast<std::size_t>(column)];
    if (isNumberColumn(column)) {
        double v = 0;
        // Thousands separators are stripped before parsing, so text copied from a formatted cell
        // is accepted. A year typed as 12.6 is kept as 13, and text that is no number clears the
        // old value instead of leaving it.
        QString plain = input.trimmed();
        plain.remove(QLatin1Char(','));
        if (!readKentikuNumber(plain, &v)) {
            cell.clear();
            return;
        }
        const int d = format(column).decimals;
        cell = spread::plainNumber(spread::roundHalfAway(v, d), d);
        return;
    }
    cell = input;
}

bool KentikuGrid::setNumber(int column, int row, double v)
{
    // The column test comes first because format() throws on an index outside its array.
    if (!std::isfinite(v) || !isNumberColumn(column))
        return false;
    const int d = format(column).decimals;
    rowAt(row)[static_cast<std::size_t>(column)] = spread::plainNumber(spread::roundHalfAway(v, d), d);
    return true;
}

bool KentikuGrid::number(int column, int row, double* v) const
{
    return readKentikuNumber(data(column, row), v);
}

double KentikuGrid::numberOrZero(int column, int row) const
{
    double v = 0;
    return number(column, row, &v) ? v : 0.0;
}

QString KentikuGrid::text(int column, int row) const
{
    const QString d = data(column, row);
    if (d.isEmpty())
        return d;
    if (isNumberColumn(column)) {
        double v = 0;
        if (!readKentikuNumber(d, &v))
            return d;
        const ColumnFormat& f = format(column);
        return spread::shownNumber(v, f.decimals, f.separator ? QLatin1Char(',') : QChar());
    }
    if (column == Fumei) {
        // The cell holds an index, and the list length depends on the grid: 5 shows 5-年月不詳 on the
        // shared-use grid but nothing on a building grid.
        const QStringList items = fumeiItems(shared_);
        bool ok = false;
        const int i = d.toInt(&ok);
        return ok && i >= 0 && i < items.size() ? items[i] : QString();
    }
    return d;
}

bool KentikuGrid::rowHoldsData(int row) const
{
    const Row& r = rowAt(row);
    for (int c = 1; c <= kColumns; ++c) {
        const QString& d = r[static_cast<std::size_t>(c)];
        if (d.isEmpty())
            continue;
        // On the building grids a value equal to the fresh row's default does not count, otherwise
        // an untouched row would be saved.
        if (!shared_ && defaults_.isDefault(c, d))
            continue;
        return true;
    }
    return false;
}

int KentikuGrid::filledRows() const
{
    if (shared_)
        return rowCount();
    // Searching from the bottom finds the last used row, so blank rows above it stay inside the
    // range and keep their positions.
    for (int r = rowCount(); r >= 1; --r) {
        if (rowHoldsData(r))
            return r;
    }
    return 0;
}
