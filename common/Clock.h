#pragma once

#include <QDateTime>

// The one source of "now" for dates and time stamps. The program reads the
// system clock; tests fix it so that date defaults and stamps are repeatable.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    // now() as text in a format of whole seconds or coarser ("yyyy/MM/dd HH:mm:ss").
    static QString nowText(const QString& format);

    // Fixes the clock at the given local date and time until reset() is called.
    static void setFixed(const QDateTime& at);
    // Returns to the system clock.
    static void reset();
};
