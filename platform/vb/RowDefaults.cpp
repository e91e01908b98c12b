/*
 * Holds one default text per column in a vector kept sorted by column, with no column twice and no
 * empty text. The constructor and later changes both go through set, which keeps those rules.
 * Lookups scan the vector, and the listing simply follows its order.
 */
#include "platform/vb/RowDefaults.h"

#include <QStringList>
#include <algorithm>

namespace spread {

RowDefaults::RowDefaults(std::initializer_list<std::pair<int, QString>> cells)
{
    // A repeated column takes its last entry, and a last entry that is empty leaves it without a
    // default.
    for (const auto& [column, data] : cells)
        set(column, data);
}

void RowDefaults::set(int column, const QString& data)
{
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), column,
                                     [](const std::pair<int, QString>& c, int col) { return c.first < col; });
    const bool found = at != cells_.end() && at->first == column;
    if (data.isEmpty()) {
        if (found)
            cells_.erase(at);
    } else if (found) {
        at->second = data;
    } else {
        cells_.insert(at, {column, data});
    }
}

bool RowDefaults::has(int column) const
{
    return std::any_of(cells_.begin(), cells_.end(), [column](const auto& c) { return c.first == column; });
}

QString RowDefaults::value(int column) const
{
    for (const auto& [col, data] : cells_)
        if (col == column)
            return data;
    return QString();
}

bool RowDefaults::isDefault(int column, const QString& data) const
{
    // Without the empty check, an empty cell would match a column that has no default, since value
    // gives "" there.
    return !data.isEmpty() && value(column) == data;
}

QString RowDefaults::toString() const
{
    QStringList parts;
    for (const auto& [column, data] : cells_)
        parts << QStringLiteral("%1=%2").arg(column).arg(data);
    return parts.join(QLatin1Char(' '));
}

}  // namespace spread
