/*
 * Converts between date serials, Qt dates and texts. Reading a serial goes through split, which
 * rounds to whole seconds and carries into the day, so the calendar day, the time test and both
 * text forms agree on the same moment. The other direction counts days from the epoch and attaches
 * the time as a fraction pointing away from zero. DateSerial and DateFromText build dates from
 * parts, sharing WindowYear for short years.
 */
#include "platform/vb/VbDate.h"

#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vb {

namespace {

const QDate& epoch()
{
    static const QDate d(1899, 12, 30);
    return d;
}

struct Split {
    qint64 days = 0;     // calendar day relative to the epoch
    qint64 seconds = 0;  // 0 .. 86399
};

Split split(double serial)
{
    // trunc, not floor, because the fraction of a negative serial is a forward time: -1.25 gives
    // day -1 and 0.25 of a day, 21600 seconds or 06:00.
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    qint64 seconds = std::llround(frac * 86400.0);
    Split s;
    s.days = static_cast<qint64>(whole);
    // Rounding can reach a full day: 1.999999 gives 86399.91 seconds, rounded to 86400, which
    // becomes day 2 at midnight. This keeps seconds within 0 to 86399.
    if (seconds >= 86400) {
        seconds -= 86400;
        s.days += 1;  // the time runs forward whatever the sign of the day
    }
    s.seconds = seconds;
    return s;
}

}  // namespace

DateValue dateFromQDate(const QDate& d)
{
    return DateValue{static_cast<double>(epoch().daysTo(d))};
}

DateValue dateFromQDateTime(const QDateTime& dt)
{
    const qint64 days = epoch().daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // The inverse of split: 06:00 on the day before the epoch has days -1 and fraction 0.25, so it
    // must be -1.25 and not -0.75.
    return DateValue{days >= 0 ? days + frac : days - frac};
}

QDate toQDate(DateValue v)
{
    return epoch().addDays(split(v.serial).days);
}

QDateTime toQDateTime(DateValue v)
{
    const Split s = split(v.serial);
    return QDateTime(epoch().addDays(s.days), QTime(0, 0).addSecs(static_cast<int>(s.seconds)));
}

bool hasTimePart(DateValue v)
{
    // A remainder that rounds to zero seconds counts as midnight, just as dateText leaves it out.
    return split(v.serial).seconds != 0;
}

QString dateText(DateValue v)
{
    const Split s = split(v.serial);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(s.seconds / 3600)
                             .arg((s.seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(s.seconds % 60, 2, 10, QLatin1Char('0'));
    // Serial 0.5 is "12:00:00", and serial 0 is "0:00:00" rather than an empty text.
    if (s.days == 0)
        return time;
    const QDate d = epoch().addDays(s.days);
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(d.year(), 4, 10, QLatin1Char('0'))
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'));
    if (s.seconds != 0)
        text += u' ' + time;
    return text;
}

int WindowYear(int year)
{
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    return year;
}

bool DateFromText(const QString& text, QDateTime& out)
{
    // The \2 demands the same separator twice, so "2024/1-5" fails. Time needs hours and minutes
    // together, seconds being optional.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4})\s*([/-])\s*(\d{1,2})\s*\2\s*(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(1).toInt();
    // The number of digits written decides, not the value: "29" becomes 2029 while "0029" stays
    // year 29.
    if (m.capturedLength(1) <= 2)
        year = WindowYear(year);
    const QDate d(year, m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    if (m.capturedLength(5) > 0) {
        t = QTime(m.captured(5).toInt(), m.captured(6).toInt(),
                  m.capturedLength(7) > 0 ? m.captured(7).toInt() : 0);
        if (!t.isValid())
            return false;
    }
    // Written only once date and time have both proved valid, so a failed call leaves the caller's
    // value alone.
    out = QDateTime(d, t);
    return true;
}

DateValue DateSerial(int year, int month, int day)
{
    year = WindowYear(year);
    // Roll the month into the year first, then count the days from the 1st.
    qint64 m0 = static_cast<qint64>(month) - 1;
    // Division rounded down, so months before January borrow from the year. Month 0 gives m0 = -1,
    // the year before and m = 12; month 13 gives m0 = 12, the next year and m = 1.
    qint64 y = year + (m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12));
    qint64 m = m0 - (y - year) * 12 + 1;
    if (y < 100 || y > 9999)
        raise(ErrInvalidCall);
    const QDate first(static_cast<int>(y), static_cast<int>(m), 1);
    const QDate d = first.addDays(static_cast<qint64>(day) - 1);
    // A second range check, since a large or negative day count can carry a valid first of the
    // month out of range.
    if (!d.isValid() || d < QDate(100, 1, 1) || d > QDate(9999, 12, 31))
        raise(ErrInvalidCall);
    return dateFromQDate(d);
}

}  // namespace vb

namespace vb {

// Walks the picture in runs of one repeated letter, ignoring case, and writes each run as a date
// part or as it stands.
QString FormatDate(DateValue v, const QString& picture)
{
    static const char* const kWeekJa[] = {"月", "火", "水", "木", "金", "土", "日"};
    const QDateTime dt = toQDateTime(v);
    const QDate d = dt.date();
    const QTime t = dt.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    // Set by an hour token so that a following m or mm means minutes. Other date and time tokens
    // clear it, but literal text does not, so the colon in "hh:mm" keeps it.
    bool afterHour = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        const char16_t lc = c.toLower().unicode();
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run).toLower() == c.toLower())
            ++run;
        switch (lc) {
        case u'"': {
            const qsizetype end = picture.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the picture as literal text.
            const qsizetype stop = end < 0 ? picture.size() : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            // The quote and backslash cases move i themselves, so they must skip the i += run
            // below.
            continue;
        }
        case u'\\':
            if (i + 1 < picture.size())
                out += picture.at(i + 1);
            i += 2;
            continue;
        case u'y':
            if (run >= 3)
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            else if (run == 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.dayOfYear());
            afterHour = false;
            break;
        case u'm':
            if (afterHour && run <= 2)
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
            else if (run >= 4)
                out += QLocale::c().monthName(d.month(), QLocale::LongFormat);
            else if (run == 3)
                out += QLocale::c().monthName(d.month(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.month()) : QString::number(d.month());
            afterHour = false;
            break;
        case u'd':
            if (run >= 4)
                out += QLocale::c().dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 3)
                out += QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(d.day()) : QString::number(d.day());
            afterHour = false;
            break;
        case u'a':
            if (run >= 3) {
                // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the shift by one into
                // the table.
                out += QString::fromUtf8(kWeekJa[d.dayOfWeek() - 1]);
                if (run >= 4)
                    out += QStringLiteral("曜日");
            } else {
                out += picture.mid(i, run);
            }
            afterHour = false;
            break;
        case u'h':
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            afterHour = true;
            break;
        case u'n':
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            afterHour = false;
            break;
        case u's':
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            afterHour = false;
            break;
        default:
            out += picture.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

}  // namespace vb
