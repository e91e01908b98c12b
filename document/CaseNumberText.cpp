/*
 * Pads the short parts with blanks on the left and cuts them from the right.
 */
#include "document/CaseNumberText.h"

QString CaseNumberText(const QString& era, std::int32_t year, const QString& symbol, const QString& number)
{
    if (era.isEmpty() && year == 0 && symbol.isEmpty() && number.isEmpty())
        return QString();
    const QString blanks(10, QLatin1Char(' '));
    // right(6) would cut the front off a longer number, so one of six or more characters bypasses
    // it.
    const QString no = number.size() < 6 ? (blanks + number).right(6) : number;
    return era + (blanks + QString::number(year)).right(2) + QStringLiteral("年") + symbol + QStringLiteral("第") + no +
           QStringLiteral("号");
}
