/*
 * Turns a case date, a price date and a change rate into a rounded time-point rate. The dates
 * become month starts, the months between them go into an annual or monthly formula, and the
 * option's setting rounds the result. Exceptions from the date and rounding steps are absorbed, so
 * an unusable date means 0 months and a rate that starts from 100.
 */
#include "screens/land/JitenRitu.h"

#include "common/Rounding.h"
#include "document/WarekiDates.h"
#include "document/clsOption.h"

#include <exception>

namespace {

// A date moved to its month start, "" when it cannot be.
QString jitenMonthStart(const QString& date, int mode)
{
    if (date.isEmpty())
        return QString();
    try {
        return RoundDateToMonth(date, mode);
    } catch (const std::exception&) {
        return QString();
    }
}

}  // namespace

JitenRitu CalcJitenRituCore(const clsOption& option, const QString& caseDate, const QString& priceDate, bool yearly,
                            double rate, const QString& rateText)
{
    JitenRitu r;
    const clsOption::Ref item("時点修正率");
    r.mode = option.Waseki(item);
    const QString d1 = jitenMonthStart(caseDate, r.mode);
    const QString d2 = jitenMonthStart(priceDate, r.mode);
    if (!d1.isEmpty() && !d2.isEmpty()) {
        try {
            double m = DiffMonths(d1, d2);
            std::int16_t position = 0;
            r.months = static_cast<std::int32_t>(HasuShori(m, 0, position));
            r.dated = true;
        } catch (const std::exception&) {
            r.months = 0;
        }
    }
    r.monthsTag = d1 + QStringLiteral("～") + d2;

    double j = 0;
    if (yearly) {
        // The 12.0 keeps the fraction: 7 months at 3 give 101.75, where integer division would
        // give 100.
        j = 100 + rate * (r.months / 12.0);
        r.formula = QStringLiteral("100 + (%1 / 12) * ").arg(r.months) + rateText;
    } else {
        j = 100 + rate * r.months;
        r.formula = QStringLiteral("100 + (%1 * ").arg(r.months) + rateText + QLatin1Char(')');
    }
    // j is assigned only after HasuShori returns, so an exception leaves the unrounded rate in
    // place.
    try {
        std::int16_t position = option.RoundKeta(item, j);
        double v = j;
        j = HasuShori(v, option.Round(item, 0), position);
    } catch (const std::exception&) {
    }
    r.rate = j;
    return r;
}
