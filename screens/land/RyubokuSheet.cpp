#include "screens/land/RyubokuSheet.h"

#include "platform/vb/SpreadNumber.h"

#include <QLocale>
#include <cmath>

namespace {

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

RyubokuSheet::RyubokuSheet(int columns) : columns_(static_cast<std::size_t>(columns < 0 ? 1 : columns + 1))
{
    setRowCount(1);
}

RyubokuSheet::Column& RyubokuSheet::column(int c)
{
    return columns_.at(static_cast<std::size_t>(c));
}

const RyubokuSheet::Column& RyubokuSheet::column(int c) const
{
    return columns_.at(static_cast<std::size_t>(c));
}

void RyubokuSheet::setRowCount(int n)
{
    const int before = rowCount();
    rows_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int r = before; r < rowCount(); ++r) {
        QStringList& line = rows_[static_cast<std::size_t>(r)];
        while (line.size() < static_cast<int>(columns_.size()))
            line << QString();
    }
}

void RyubokuSheet::insertRow(int before)
{
    if (before < 1 || before > rowCount())
        return;
    QStringList line;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        line << QString();
    rows_.insert(rows_.begin() + (before - 1), line);
}

void RyubokuSheet::deleteRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    rows_.erase(rows_.begin() + (row - 1));
}

void RyubokuSheet::reset()
{
    setRowCount(0);
    setRowCount(1);
    for (int c = 1; c <= columnCount(); ++c) {
        if (column(c).factor)
            rows_[0][c] = QStringLiteral("1");
    }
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
        cell = spread::plainNumber(spread::roundHalfAway(v, f.decimals), f.decimals);
        return;
    }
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
    return spread::shownNumber(v, f.decimals, f.separator ? QLatin1Char(',') : QChar());
}

bool RyubokuSheet::rowHoldsData(int r) const
{
    if (r < 1 || r > rowCount())
        return false;
    for (int c = 1; c <= columnCount(); ++c) {
        const Column& f = column(c);
        const QString& d = rows_[static_cast<std::size_t>(r - 1)][c];
        if (d.isEmpty() || f.computed || f.unused)
            continue;
        if (f.factor && d == QLatin1String("1"))
            continue;
        return true;
    }
    return false;
}

int RyubokuSheet::filledRows() const
{
    for (int r = rowCount(); r >= 1; --r) {
        if (rowHoldsData(r))
            return r;
    }
    return 0;
}

bool RyubokuSheet::ensureFreeRow()
{
    if (filledRows() < rowCount())
        return false;
    setRowCount(rowCount() + 1);
    return true;
}
