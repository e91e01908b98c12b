#include "document/WarekiDates.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::int32_t warekiNumber(const QString& text)
{
    return static_cast<std::int32_t>(CnvNumVal(vb::Variant(text)));
}

QString warekiText(const vb::Variant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A number with at least `digits` digits, the sign before them: -12 in four
// digits is -0012, not -012.
QString warekiPadded(std::int64_t n, int digits)
{
    const QString magnitude = QString::number(n).remove(QLatin1Char('-'));
    return (n < 0 ? QStringLiteral("-") : QString()) + magnitude.rightJustified(digits, QLatin1Char('0'));
}

QDate warekiDateOf(const QString& text)
{
    const QDate d = DateFromText(text);
    if (!d.isValid())
        vb::raise(vb::ErrTypeMismatch);
    return d;
}

}  // namespace

QString WarekiToDate(dao::Database& db, const QString& era, std::int64_t year, std::int64_t month,
                     std::int64_t day)
{
    if (!db.isOpen() || era.isEmpty() || year == 0 || month == 0 || day == 0)
        return QString();
    dao::Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT F_COL2 FROM T_WAREKI WHERE F_COL1 = ?"), {vb::Variant(era)});
    if (rs.eof())
        return QString();
    const std::int32_t start = warekiNumber(warekiText(rs.value(0)).left(4));
    // Any era year a box holds gives its year, a calendar's or not; only a
    // sum past 64 bits, which no box holds, is no date.
    std::int64_t western = 0;
    if (__builtin_add_overflow(year, std::int64_t{start} - 1, &western))
        return QString();
    return warekiPadded(western, 4) + QLatin1Char('/') + warekiPadded(month, 2) + QLatin1Char('/') +
           warekiPadded(day, 2);
}

QString DateToWareki(dao::Database& db, const QString& date, QString& era, std::int32_t& eraYear,
                     std::int32_t& month, std::int32_t& day)
{
    era.clear();
    eraYear = 0;
    month = 0;
    day = 0;
    if (!db.isOpen() || date.isEmpty())
        return date;
    const QString digits = QString(date).remove(QLatin1Char('/'));
    const std::int32_t year = warekiNumber(digits.mid(0, 4));
    month = warekiNumber(digits.mid(4, 2));
    day = warekiNumber(digits.mid(6, 2));

    // The latest era whose boundary lies strictly before the day, both read
    // as texts yyyymmdd: a boundary typed with fewer digits ("1868") sorts by
    // what it has, not as a small number before every date.
    struct Row {
        QString name;
        QString start;
    };
    std::vector<Row> rows;
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_COL1, F_COL2 FROM T_WAREKI"));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({warekiText(rs.value(0)), warekiText(rs.value(1))});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.start > b.start; });
    eraYear = year;
    for (const Row& r : rows) {
        if (r.start < digits) {
            era = r.name;
            eraYear = year - warekiNumber(r.start.left(4)) + 1;
            break;
        }
    }
    return era + QString::number(eraYear) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月") +
           QString::number(day) + QStringLiteral("日");
}

std::int32_t DiffMonths(const QString& first, const QString& second)
{
    const QDate a = warekiDateOf(first);
    const QDate b = warekiDateOf(second);
    const std::int32_t m = 12 * (b.year() - a.year()) + (b.month() - a.month());
    const QDate c = a.addMonths(m);  // the day is cut to a shorter month's last
    const double d = static_cast<double>(c.daysTo(b));
    return m + static_cast<std::int32_t>(std::floor(d / b.daysInMonth()));
}

QString RoundDateToMonth(const QString& date, std::int32_t mode)
{
    if (date.isEmpty())
        return date;
    const QDate d = warekiDateOf(date);
    const bool ownMonth = mode != 1 && d.day() <= (d.month() == 2 ? 14 : 15);
    QDate first(d.year(), d.month(), 1);
    if (!ownMonth)
        first = first.addMonths(1);
    return first.toString(QStringLiteral("yyyy/MM/dd"));
}
