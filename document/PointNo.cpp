/*
 * Joins place, use and serial into one text, with a hyphen only before a serial or branch. The
 * helpers turn a zero into an empty text, so the two land-price builders can append each part
 * without testing it. Nothing is stored between calls.
 */
#include "document/PointNo.h"

#include "platform/vb/VbRuntime.h"

#include <QStringList>

namespace {

bool isForestPointUse(double use)
{
    return use == 13 || use == 20;
}

bool pointEndsWithMark(const QString& place, const QStringList& marks)
{
    for (const QString& mark : marks) {
        if (place.endsWith(mark))
            return true;
    }
    return false;
}

QString forestPointPlace(const QString& place)
{
    static const QStringList forest{QStringLiteral("(林)"), QStringLiteral("（林）")};
    return pointEndsWithMark(place, forest) ? place : place + QStringLiteral("(林)");
}

QString pointUseText(double use)
{
    return use == 0 ? QString() : QString::number(vb::CLng(use));
}

QString pointSerialText(double serial)
{
    return serial == 0 ? QString() : QLatin1Char('-') + vb::CStr(serial);
}

}  // namespace

QString MakePointNo(const QString& place, std::int32_t number, std::int32_t branch)
{
    QString text = place;
    if (number != 0)
        text += QString::number(number);
    if (branch != 0)
        text += QLatin1Char('-') + QString::number(branch);
    return text;
}

// The prefecture is not read here; the parameter gives both land-price builders the same argument
// list.
QString MakeKojiPointNo(const QString& place, double use, double serial, double /*prefecture*/)
{
    if (place.isEmpty() && use == 0 && serial == 0)
        return QString();
    const QString head = isForestPointUse(use) ? forestPointPlace(place) : place + pointUseText(use);
    return head + pointSerialText(serial);
}

QString MakeChosaPointNo(const QString& place, double use, double serial, double prefecture)
{
    if (place.isEmpty() && use == 0 && serial == 0)
        return QString();
    // Forest uses leave before a prefecture mark is chosen: place "A", use 13 and serial 2 give
    // "A(林)-2".
    if (isForestPointUse(use))
        return forestPointPlace(place) + pointSerialText(serial);
    static const QStringList marks{
        QStringLiteral("(道)"), QStringLiteral("（道）"), QStringLiteral("(府)"), QStringLiteral("（府）"),
        QStringLiteral("(都)"), QStringLiteral("（都）"), QStringLiteral("(県)"), QStringLiteral("（県）"),
        QStringLiteral("(林)"), QStringLiteral("（林）"),
    };
    QString head = place;
    // Place "A", use 5, serial 1 and prefecture 27 give "A(府)5-1". A place that already ends in
    // "(県)" keeps that mark whatever the prefecture code is.
    if (!pointEndsWithMark(place, marks)) {
        if (prefecture == 1)
            head += QStringLiteral("(道)");
        else if (prefecture == 13)
            head += QStringLiteral("(都)");
        else if (prefecture == 26 || prefecture == 27)
            head += QStringLiteral("(府)");
        else
            head += QStringLiteral("(県)");
    }
    return head + pointUseText(use) + pointSerialText(serial);
}
