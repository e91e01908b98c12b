/*
 * Rounds numbers and turns them into the two texts of a cell. The kept text is cut to its shortest
 * form, while the shown text is rounded first and then built from sign, currency, grouped digits
 * and decimals. Both work on the fixed-point text from QString::number, so no exponent can appear.
 */
#include "platform/vb/SpreadNumber.h"

#include <cmath>

namespace spread {

double decimalScale(int decimals)
{
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    return kScale[decimals];
}

double roundHalfAway(double v, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 10)
        decimals = 10;
    const double scale = decimalScale(decimals);
    const double scaled = v * scale;
    // Near 9.0e15 neighbouring doubles lie about 1 apart, so no fraction is left to round. NaN and
    // infinities leave here too.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e15)
        return v;  // beyond the precision a double can round at
    return std::round(scaled) / scale;
}

QString plainNumber(double v, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    QString s = QString::number(v, 'f', decimals);
    // Zeros go only after a point; otherwise 100 would shrink to 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // Must follow the trimming: -0.001 at two places is "-0.00", and only now "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

namespace {

QString groupedDigits(const QString& digits, QChar sep)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: 1234567 gets separators before the 2 (6 left) and the 5
        // (3 left).
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

}  // namespace

QString shownNumber(double v, int decimals, QChar separator, QChar point, const QString& currency)
{
    decimals = decimals < 0 ? 0 : decimals > 10 ? 10 : decimals;
    const double r = roundHalfAway(v, decimals);
    const QString s = QString::number(std::fabs(r), 'f', decimals);
    QString intPart = s, frac;
    const auto dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = s.left(dot);
        frac = s.mid(dot + 1);
    }
    if (!separator.isNull())
        intPart = groupedDigits(intPart, separator);
    bool allZero = true;
    for (QChar c : s)
        allZero = allZero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
    QString out;
    if (r < 0 && !allZero)
        out += QLatin1Char('-');
    out += currency;
    out += intPart;
    if (decimals > 0)
        out += point + frac;
    return out;
}

}  // namespace spread
