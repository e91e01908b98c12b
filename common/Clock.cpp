#include "common/Clock.h"

#include <limits>

namespace {
bool g_fixed = false;
QDateTime g_at;

// The system clock's local date and texts of the current second, worked out
// once a second: a local time reads the time zone (glibc checks the zone
// file at every call), which code stamping thousands of rows a second would
// pay for each row. Within one second of the clock they cannot differ.
struct ClockSecond {
    qint64 second = std::numeric_limits<qint64>::min();
    QDateTime at;
    QString format;
    QString text;
};

ClockSecond& clockSecond()
{
    thread_local ClockSecond cache;
    // Read before the local time: a second that ends in between leaves an
    // entry no later call matches.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (cache.second != second) {
        cache.at = QDateTime::currentDateTime();
        cache.second = second;
        cache.format.clear();
        cache.text.clear();
    }
    return cache;
}
}  // namespace

QDateTime Clock::now()
{
    return g_fixed ? g_at : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return g_fixed ? g_at.date() : clockSecond().at.date();
}

QString Clock::nowText(const QString& format)
{
    if (g_fixed)
        return g_at.toString(format);
    ClockSecond& c = clockSecond();
    if (c.format != format || c.text.isEmpty()) {
        c.text = c.at.toString(format);
        c.format = format;
    }
    return c.text;
}

void Clock::setFixed(const QDateTime& at)
{
    g_at = at;
    g_fixed = true;
}

void Clock::reset()
{
    g_fixed = false;
    g_at = QDateTime();
}
