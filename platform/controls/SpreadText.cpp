/*
 * Turns what a user types or pastes into the plain data a grid cell stores, and that data back
 * into the text shown or edited, all steered by the cell's format. Input passes through
 * normalizeData, which reads numbers with parseNumber and dates with parseDate; inRange then
 * judges the stored form, and displayText formats it. typedNumberFits and pastedFits decide
 * earlier whether text is let in at all. Callers holding a number as a double use roundNumber,
 * numberData and displayNumber, which share numberDecimals with the text path so that both round
 * alike. The functions keep no state between calls.
 */
#include "platform/controls/SpreadText.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/vb/SpreadNumber.h"
#include "platform/vb/VbDate.h"

#include <QDate>
#include <QLocale>
#include <QVector>

#include <cmath>

namespace spread {

namespace {

// Full-width digits, signs and point typed through the input method.
QChar narrowChar(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(u - 0xFF10 + '0');
    switch (u) {
    case 0xFF0D:  // －
    case 0x2212:  // −
        return QLatin1Char('-');
    case 0xFF0B:
        return QLatin1Char('+');
    case 0xFF0E:
        return QLatin1Char('.');
    case 0xFF0C:
        return QLatin1Char(',');
    default:
        return c;
    }
}

// Backslash is in the list because Japanese code pages show the yen sign at its code. parseNumber
// narrows each character before asking, so a full-width comma is dropped there too.
bool isIgnoredInNumber(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == 0x3000 || u == ',' || u == '\\' || u == 0x00A5 || u == 0xFFE5
        || u == '$';
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "yyyymmdd" of a typed date, "" when it is not a date.
QString parseDate(const SpreadCellFormat& f, const QString& input)
{
    QString s;
    for (QChar c : input)
        s += narrowChar(c);
    s = s.trimmed();
    bool allDigits = !s.isEmpty();
    for (QChar c : s)
        allDigits = allDigits && c.isDigit();
    int y = 0, m = 0, d = 0;
    // Eight digits without separators are cut by position in the cell's order: 03052024 is 5 March
    // 2024 in a DateMMDDYY cell and 3 May 2024 in a DateDDMMYY one. Any other input must split
    // into three parts.
    if (allDigits && s.size() == 8) {
        if (f.dateFormat == DateMMDDYY) {
            m = s.mid(0, 2).toInt();
            d = s.mid(2, 2).toInt();
            y = s.mid(4, 4).toInt();
        } else if (f.dateFormat == DateDDMMYY || f.dateFormat == DateDDMONYY) {
            d = s.mid(0, 2).toInt();
            m = s.mid(2, 2).toInt();
            y = s.mid(4, 4).toInt();
        } else {
            y = s.mid(0, 4).toInt();
            m = s.mid(4, 2).toInt();
            d = s.mid(6, 2).toInt();
        }
    } else {
        // Split into digit runs and letter runs (a month name).
        QStringList parts;
        QString cur;
        auto flush = [&] {
            if (!cur.isEmpty())
                parts << cur;
            cur.clear();
        };
        for (QChar c : s) {
            if (c.isDigit() || c.isLetter()) {
                // A change between digits and letters ends a part even without a separator, so
                // 5Mar2024 splits into 5, Mar and 2024.
                if (!cur.isEmpty() && cur.back().isDigit() != c.isDigit())
                    flush();
                cur += c;
            } else {
                flush();
            }
        }
        flush();
        if (parts.size() != 3)
            return QString();
        QString ys, ms, ds;
        switch (f.dateFormat) {
        case DateMMDDYY:
            ms = parts[0], ds = parts[1], ys = parts[2];
            break;
        case DateDDMMYY:
        case DateDDMONYY:
            ds = parts[0], ms = parts[1], ys = parts[2];
            break;
        default:
            ys = parts[0], ms = parts[1], ds = parts[2];
            break;
        }
        bool okY = false, okM = false, okD = false;
        y = ys.toInt(&okY);
        d = ds.toInt(&okD);
        m = ms.toInt(&okM);
        // A month that is not a number may be an English three-letter name, in any case and
        // whatever the cell's date order.
        if (!okM) {
            for (int i = 0; i < 12; ++i) {
                if (ms.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0) {
                    m = i + 1;
                    okM = true;
                }
            }
        }
        if (!okY || !okM || !okD)
            return QString();
        // Judged by the characters typed, not the value: 24 goes through WindowYear, while 0024
        // stays the year 24.
        if (ys.size() <= 2)
            y = vb::WindowYear(y);
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return QString();
    // Zero padding gives the fixed yyyymmdd width, 5 March 2024 becoming 20240305, which
    // displayText cuts by position and inRange compares as text.
    return QStringLiteral("%1%2%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

bool isNumberType(int t)
{
    return t == TypeFloat || t == TypeInteger;
}

}  // namespace

bool parseNumber(const QString& text, double* value)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        c = narrowChar(c);
        if (!isIgnoredInNumber(c))
            s += c;
    }
    if (s.isEmpty())
        return false;
    // Only plain decimal notation with an optional exponent.
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E'))
            return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    // Written only on success, so a failed read leaves the caller's variable as it was; a null
    // pointer just tests the text.
    if (value)
        *value = v;
    return true;
}

QString normalizeData(const SpreadCellFormat& f, const QString& input, bool* ok)
{
    if (ok)
        *ok = true;
    switch (f.cellType) {
    case TypeFloat:
    case TypeInteger: {
        if (input.trimmed().isEmpty())
            return QString();
        double v = 0;
        if (!parseNumber(input, &v)) {
            if (ok)
                *ok = false;
            return QString();
        }
        const int decimals = numberDecimals(f);
        // Rounded before it is written: 2.5 typed into an integer cell is kept as 3, and -2.5 as
        // -3.
        return plainNumber(roundHalfAway(v, decimals), decimals);
    }
    case TypeDate: {
        if (input.trimmed().isEmpty())
            return QString();
        const QString d = parseDate(f, input);
        if (d.isEmpty() && ok)
            *ok = false;
        return d;
    }
    case TypeCheckBox: {
        const QString t = input.trimmed();
        if (t.isEmpty())
            return QString();
        if (t == QLatin1String("1") || t == QLatin1String("0"))
            return t;
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        // Other text never fails here: a nonzero number such as 2 checks the box, while 0.0, false
        // or unreadable text gives 0.
        double v = 0;
        return (parseNumber(t, &v) && v != 0) ? QStringLiteral("1") : QStringLiteral("0");
    }
    default:
        return input;
    }
}

bool inRange(const SpreadCellFormat& f, const QString& data)
{
    if (data.isEmpty())
        return true;
    if (isNumberType(f.cellType)) {
        double v = 0;
        if (!parseNumber(data, &v))
            return false;
        if (f.cellType == TypeInteger)
            return v >= f.integerMin && v <= f.integerMax;
        return v >= f.floatMin && v <= f.floatMax;
    }
    // Compared as text, which follows the calendar for bounds written in the same yyyymmdd form;
    // both ends are included.
    if (f.cellType == TypeDate)
        return data >= f.dateMin && data <= f.dateMax;
    return true;
}

QString displayText(const SpreadCellFormat& f, const QString& data)
{
    switch (f.cellType) {
    case TypeFloat: {
        if (data.isEmpty())
            return QString();
        double v = 0;
        if (!parseNumber(data, &v))
            return data;
        return displayNumber(f, v);
    }
    case TypeDate: {
        if (data.size() != 8)
            return data;
        const QString yyyy = data.left(4), mm = data.mid(4, 2), dd = data.mid(6, 2);
        const QString yy = f.dateCentury ? yyyy : yyyy.right(2);
        // A null QChar would make a one-character string, so a missing separator has to become an
        // empty string.
        const QString sep = f.dateSeparator.isNull() ? QString() : QString(f.dateSeparator);
        switch (f.dateFormat) {
        // 20240305 with a hyphen and no century shows as 05-Mar-24; a month outside 1 to 12 keeps
        // its digits.
        case DateDDMONYY: {
            const int m = mm.toInt();
            const QString mon = (m >= 1 && m <= 12) ? QLatin1String(kMonths[m - 1]) : mm;
            return dd + sep + mon + sep + yy;
        }
        case DateDDMMYY:
            return dd + sep + mm + sep + yy;
        case DateMMDDYY:
            return mm + sep + dd + sep + yy;
        default:
            return yy + sep + mm + sep + dd;
        }
    }
    case TypeButton:
        return QString();
    default:
        return data;
    }
}

QString editText(const SpreadCellFormat& f, const QString& data)
{
    if (f.cellType == TypeDate)
        return displayText(f, data);
    return data;
}

bool typedNumberFits(const SpreadCellFormat& f, const QString& text)
{
    const int decimals = numberDecimals(f);
    const bool negatives = f.cellType == TypeInteger ? f.integerMin < 0 : f.floatMin < 0;
    // -1 until a point is met, then the count of digits after it: with two decimals, 1.234 is
    // refused at the 4, when the count reaches 3.
    int afterPoint = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = narrowChar(text.at(i));
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (i != 0 || (c == QLatin1Char('-') && !negatives))
                return false;
        } else if (c == QLatin1Char('.')) {
            if (afterPoint >= 0 || decimals <= 0)
                return false;
            afterPoint = 0;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (afterPoint >= 0 && ++afterPoint > decimals)
                return false;
        } else if (c != QLatin1Char(',') || afterPoint >= 0) {
            return false;
        }
    }
    // Unfinished text passes too, such as an empty editor or, where negatives are allowed, a lone
    // minus.
    return true;
}

bool pastedFits(const SpreadCellFormat& f, const QString& field)
{
    if (field.trimmed().isEmpty())
        return true;
    QString number;
    switch (f.cellType) {
    case TypeFloat:
    case TypeInteger:
        // Blanks and currency signs go, but commas stay so that typedNumberFits can refuse one
        // after the point.
        for (const QChar c : field)
            if (c == QLatin1Char(',') || !isIgnoredInNumber(c))
                number += c;
        if (!typedNumberFits(f, number))
            return false;
        // The number must also normalize and lie in range, as a date must. Its decimals had to be
        // checked on the text, since normalizeData would round 1.234 to 1.23 instead of refusing
        // it.
        [[fallthrough]];
    case TypeDate: {
        bool ok = false;
        const QString data = normalizeData(f, field, &ok);
        return ok && inRange(f, data);
    }
    default:
        return true;
    }
}

QString pastedText(const SpreadCellFormat& f, const QString& field)
{
    if ((f.cellType == TypeEdit || f.cellType == TypeComboBox) && f.maxEditLen > 0)
        return field.left(f.maxEditLen);
    return field;
}

int numberDecimals(const SpreadCellFormat& f)
{
    return f.cellType == TypeInteger ? 0 : f.floatDecimalPlaces;
}

namespace {

// Below 2^52 a number rounded to d decimals (d up to 10) is the double
// nearest to its d-decimal text, so that text reads back as the same number.
constexpr double kExactDecimals = 4503599627370496.0;

}  // namespace

bool roundNumber(const SpreadCellFormat& f, double v, double* rounded)
{
    const int decimals = numberDecimals(f);
    double r = roundHalfAway(v, decimals);
    if (r == 0)
        r = 0;  // no negative zero
    *rounded = r;
    // The rounded value is already stored when this is false, so the caller can pass it to
    // numberData for the text to keep. The decimals are tested first, so decimalScale is asked
    // only for 0 to 10.
    return decimals >= 0 && decimals <= 10 && std::isfinite(r)
        && std::fabs(r * decimalScale(decimals)) < kExactDecimals;
}

bool roundsAsItsText(const SpreadCellFormat& f, double v)
{
    const int decimals = numberDecimals(f);
    if (decimals < 0 || decimals > 10 || !std::isfinite(v))
        return false;
    // With two decimals, 1.234 scales to 123.4, well away from a tie, and passes; 1.005 scales to
    // about 100.5, inside the tolerance of about 1e-11, and fails. The tolerance grows with the
    // number and reaches one half near 5e12, beyond which nothing passes.
    const double scaled = std::fabs(v * decimalScale(decimals));
    if (scaled >= kExactDecimals)
        return false;
    // The 15-digit text lies within a few parts in 10^15 of v: only a tie
    // that close can round the two apart.
    return std::fabs(scaled - std::floor(scaled) - 0.5) > (scaled + 1) * 1e-13;
}

QString numberData(const SpreadCellFormat& f, double rounded)
{
    return plainNumber(rounded, numberDecimals(f));
}

QString displayNumber(const SpreadCellFormat& f, double v)
{
    if (f.cellType != TypeFloat)
        return numberData(f, v);
    return shownNumber(v, f.floatDecimalPlaces, f.floatSeparator ? f.floatSepChar : QChar(),
                       f.floatDecimalChar, f.floatMoney ? f.floatCurrencyChar : QString());
}

}  // namespace spread
