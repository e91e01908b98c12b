#pragma once

#include <QChar>
#include <QString>

// How a grid's number cell rounds what it keeps and writes what it shows:
// the widget-free core of the grid's cell texts, so that a screen model keeps
// and shows a cell's number exactly as the grid does.
namespace spread {

// 10 to the power `decimals` (0 to 10), exactly; read from a table, as a
// grid rounds every number it takes.
double decimalScale(int decimals);
// v rounded to `decimals` (0 to 10) places, half away from zero; a number
// too large to round at that precision comes back unchanged.
double roundHalfAway(double v, int decimals);
// The plain text a cell keeps: `decimals` places at most, no trailing zeros,
// no "-0".
QString plainNumber(double v, int decimals);
// The text a cell shows: v rounded to `decimals` (0 to 10), the integer part
// grouped by `separator` unless it is null, `point` before the decimals, the
// currency text after the sign; no "-" for a value that shows as zero.
QString shownNumber(double v, int decimals, QChar separator, QChar point = QLatin1Char('.'),
                    const QString& currency = QString());

}  // namespace spread
