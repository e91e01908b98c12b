/*
 * Reads dates written in several Western and era forms, and writes dates and the current time as
 * text. Era work uses a new ClsDate for each call, so it rests on the built-in table and carries
 * no state from one call to the next. Whatever needs the present takes it from Clock, so fixing
 * that clock fixes these texts too. Unusable input mostly gives an empty text, an invalid date or
 * 0, but WarekiTextToSeireki can raise an error, which DateFromText catches and FormatWareki lets
 * through.
 */
#include "common/EraDates.h"

#include <QRegularExpression>

#include "common/ClsDate.h"
#include "common/Clock.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

namespace {

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Full-width Latin letters compare as their half-width forms, letter case ignored.
QChar foldChar(QChar c)
{
    // The full-width forms lie exactly 0xFEE0 above their ASCII counterparts: U+FF2D, the wide M,
    // becomes U+004D and then "m".
    const ushort u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        c = QChar(static_cast<ushort>(u - 0xFEE0));
    return c.toLower();
}

bool matchesFolded(const QString& s, int at, const QString& token)
{
    if (at + token.size() > s.size())
        return false;
    for (int i = 0; i < token.size(); ++i) {
        // Only the text is folded, so the token itself must already be lower-case and half-width
        // to match.
        if (foldChar(s[at + i]) != token[i])
            return false;
    }
    return true;
}

// Removes every occurrence of token (lower-case ASCII) from s, ignoring case
// and character width.
QString removeToken(const QString& s, const QString& token)
{
    QString out;
    int i = 0;
    while (i < s.size()) {
        if (matchesFolded(s, i, token)) {
            i += token.size();
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

// A yyyymmdd text as a date; invalid unless it is eight digits of a real date.
QDate dateFromDigits(const QString& s)
{
    // Without the Unicode option \d matches 0 to 9 only, so full-width digits give no date. QDate
    // then turns away days that do not exist, such as 20240230.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("\\d{8}")));
    if (!re.match(s).hasMatch())
        return QDate();
    return QDate(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
}

int expandYear(const QString& digits)
{
    const int y = digits.toInt();
    // The number of digits typed decides, not the value: "98" goes through the two-digit year
    // window, while "0098" stays the year 98.
    return digits.size() <= 2 ? vb::WindowYear(y) : y;
}

QString fieldOfTwo(const QString& s)
{
    // Two blanks in front and the last two characters kept: "5" becomes " 5", and an empty text
    // becomes two blanks.
    return vb::Right(QStringLiteral("  ") + s, 2);
}

}  // namespace

QStringList EraNameList()
{
    const ClsDate cd;
    QStringList names;
    for (std::int32_t i = 1; i <= cd.TBLCnt(); ++i)
        names << cd.EraTBL(i);
    return names;
}

QDate DateFromText(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return QDate();
    static const QRegularExpression kanji(
        QStringLiteral("^(\\d{1,4})\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日$"));
    // The readings are tried in turn and the first that fits wins: the general VB one, then digits
    // with 年月日 and no era, then an era text. An impossible day in the second form ends the search
    // with an invalid date.
    QDateTime western;
    if (vb::DateFromText(s, western))
        return western.date();
    const QRegularExpressionMatch m = kanji.match(s);
    if (m.hasMatch())
        return QDate(expandYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt());
    if (ClsDate().IsWareki(s)) {
        try {
            // WarekiTextToSeireki only puts digits together. Month 13 of 令和6年 comes back as
            // "20241301" and is stopped by the check for a real date.
            return dateFromDigits(WarekiTextToSeireki(s));
        } catch (const vb::VbError&) {
            return QDate();
        }
    }
    return QDate();
}

QDate DateFromVariant(const vb::Variant& value)
{
    // Only a Date or a text is taken; a plain number gives an invalid date and is not read as a
    // day count.
    if (value.type() == vb::VarType::Date)
        return vb::toQDate(vb::DateValue{value.doubleValue()});
    if (value.isText())
        return DateFromText(value.stringValue());
    return QDate();
}

QString WarekiTextToSeireki(const QString& text)
{
    QString s = vb::Trim(text);
    s.remove(QLatin1Char(' '));
    // Narrowed before the era is looked for, so that a full-width mark or full-width digits match
    // the half-width table and can be read as numbers.
    s = vb::StrConvNarrow(s);

    ClsDate cd;
    QString era;
    for (std::int32_t i = 1; i <= cd.TBLCnt(); ++i) {
        const QString name = cd.EraTBL(i);
        const QString mark = cd.EraMarkTBL(i);
        if (!name.isEmpty() && s.startsWith(name)) {
            era = name;
            s = s.mid(name.size());
            break;
        }
        if (!mark.isEmpty() && s.startsWith(mark)) {
            era = name;
            s = s.mid(mark.size());
            break;
        }
    }

    QString numbers[3];
    int index = 0;
    for (const QChar c : s) {
        if (c == QChar(u'年') || c == QChar(u'月') || c == QChar(u'日') || c == QLatin1Char('/')) {
            ++index;
            continue;
        }
        // A closing 日 moves the index to 3, which does no harm when nothing follows. A further
        // character would have no place in the array, so it raises an error instead.
        if (index >= 3)
            vb::raise(vb::ErrSubscript);
        numbers[index] += c;
    }
    // Tested after the split, so a text with too many parts raises an error even when it names no
    // era.
    if (era.isEmpty())
        return QString();

    // The first year of an era is written 元.
    const double year = numbers[0] == QStringLiteral("元") ? 1 : vb::Val(numbers[0]);
    // Missing parts become "00": 令和6年 gives "060000" and in the end "20240000", from which
    // FormatWareki leaves out the month and the day.
    const QString wareki = vb::Format(year, QStringLiteral("00")) +
                           vb::Format(vb::Val(numbers[1]), QStringLiteral("00")) +
                           vb::Format(vb::Val(numbers[2]), QStringLiteral("00"));
    cd.setEra(era);
    cd.setWarekiDate(wareki);
    cd.GetSeireki();
    return cd.SeirekiDate();
}

QString FormatWareki(const QString& date, const QString& format)
{
    if (date.isEmpty())
        return QString();
    if (format.isEmpty())
        return date;

    // Lower case lets "YYYY" and "yyyy" select the same token; Latin letters that are not tokens
    // come out in lower case as well.
    QString fmt = format.toLower();
    QString d = vb::Trim(date);
    ClsDate cd;
    if (cd.IsWareki(d))
        d = WarekiTextToSeireki(d);
    if (d.contains(QLatin1Char('/'))) {
        // Going through a real date pads the parts. Merely dropping the slashes would turn
        // 2024/1/5 into "202415" instead of "20240105".
        const QDate q = DateFromText(d);
        if (q.isValid())
            d = q.toString(QStringLiteral("yyyyMMdd"));
        d.remove(QLatin1Char('/'));
    }
    cd.setSeirekiDate(d);
    cd.GetWareki();

    // A part of 0 means that there is nothing to write. When no era covers the date, the era year,
    // month and day are all 0, while the Western year is still there.
    const std::int32_t eraYear = cd.WarekiYY();
    const std::int32_t month = cd.WarekiMM();
    const std::int32_t day = cd.WarekiDD();
    const std::int32_t western = cd.SeirekiYYYY();

    // The first match is taken, so longer tokens must stand before the shorter ones they begin
    // with; otherwise "ggg" would be read as "g" and give the mark instead of the name.
    static const QString tokens[] = {
        QStringLiteral("ggg"), QStringLiteral("g"),    QStringLiteral("eee"), QStringLiteral("ee"),
        QStringLiteral("e"),   QStringLiteral("yyyy"), QStringLiteral("mm"),  QStringLiteral("m"),
        QStringLiteral("dd"),  QStringLiteral("d"),
    };
    QString out;
    while (!fmt.isEmpty()) {
        const QString* token = nullptr;
        for (const QString& t : tokens) {
            if (fmt.startsWith(t)) {
                token = &t;
                break;
            }
        }
        if (!token) {
            out += fmt[0];
            fmt.remove(0, 1);
            continue;
        }
        // Takes the token out of the whole remaining format, not just its front, so a token that
        // is repeated is written once, at its first place.
        fmt = removeToken(fmt, *token);
        // Looks at what is left of the format, so 年 has to follow the year token. In year 1, "e年"
        // gives 元年 while "e" alone gives 1; "eee" writes 元 either way.
        const bool gannenAllowed = fmt.contains(QStringLiteral("年"));
        const QString& t = *token;
        if (t == QLatin1String("ggg")) {
            out += cd.Era();
        } else if (t == QLatin1String("g")) {
            out += cd.EraMark();
        } else if (t.startsWith(QLatin1Char('e'))) {
            if (eraYear == 0)
                continue;
            if (eraYear == 1 && (t == QLatin1String("eee") || gannenAllowed))
                out += QStringLiteral("元");
            else
                out += t == QLatin1String("ee") ? twoDigits(eraYear) : QString::number(eraYear);
        } else if (t == QLatin1String("yyyy")) {
            if (western != 0)
                out += QString::number(western);
        } else if (t.startsWith(QLatin1Char('m'))) {
            if (month != 0)
                out += t.size() == 2 ? twoDigits(month) : QString::number(month);
        } else {
            if (day != 0)
                out += t.size() == 2 ? twoDigits(day) : QString::number(day);
        }
    }
    return out;
}

QString GetTodayText()
{
    return Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
}

QString GetTodayGengo()
{
    return FormatWareki(GetTodayText(), QStringLiteral("ggg"));
}

QString GetTodayEraYear()
{
    // The format holds no 年, so the first year of an era comes out as 1 and not as 元.
    return FormatWareki(GetTodayText(), QStringLiteral("e"));
}

QString FormatGannen(const QString& number, const QString& format)
{
    if (vb::Val(number) == 1)
        return QStringLiteral("元");
    if (!format.isEmpty())
        return vb::Format(vb::Val(number), format);
    return number;
}

QString FormatNenGappi(const QString& prefix, std::int16_t year, std::int16_t month,
                       std::int16_t day, bool force)
{
    // Comes before force is looked at: with no prefix and no numbers the result is empty even when
    // force is set.
    if (prefix.isEmpty() && year == 0 && month == 0 && day == 0)
        return QString();
    QString out = vb::Trim(prefix);
    auto field = [](std::int16_t n) {
        return fieldOfTwo(n == 0 ? QString() : QString::number(n));
    };
    // A forced part of 0 keeps its place as two blanks: 令和 with year 6 and nothing else gives "令和
    // 6年  月  日".
    if (year != 0 || force)
        out += (year == 1 ? QStringLiteral("元") : field(year)) + QStringLiteral("年");
    if (month != 0 || force)
        out += field(month) + QStringLiteral("月");
    if (day != 0 || force)
        out += field(day) + QStringLiteral("日");
    return out;
}

QString NowStamp()
{
    return Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString NowStampSlash()
{
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString TodayShortText()
{
    return Clock::today().toString(QStringLiteral("yy/MM/dd"));
}

QString TodayShortStamp()
{
    return Clock::now().toString(QStringLiteral("yy/MM/dd HH:mm"));
}

QString NowText()
{
    // The single H writes the hour without a leading zero, as in 9:05:00, unlike the other stamps
    // here.
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

std::int32_t TodayNumber()
{
    const QDate t = Clock::today();
    // 5 January 2024 becomes 20240105, the same form as the era start dates, so such numbers
    // compare in date order.
    return t.year() * 10000 + t.month() * 100 + t.day();
}

QString SlashDate(const QString& yyyymmdd)
{
    if (yyyymmdd.isEmpty())
        return QString();
    // The digits are not checked, and a short text leaves its last part empty: "202401" gives
    // "2024/01/".
    return yyyymmdd.left(4) + QLatin1Char('/') + yyyymmdd.mid(4, 2) + QLatin1Char('/') +
           yyyymmdd.mid(6, 2);
}

QString WeekdayKanji(const QString& yyyymmdd)
{
    const QDate d = dateFromDigits(yyyymmdd);
    if (!d.isValid())
        return QString();
    static const QString names = QStringLiteral("月火水木金土日");  // Qt counts Monday as 1
    return names.mid(d.dayOfWeek() - 1, 1);
}

QString EnglishDate(const QString& yyyymmdd)
{
    const QDate d = dateFromDigits(yyyymmdd);
    if (!d.isValid())
        return QString();
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The month names come from a fixed table, so the language of the system does not matter:
    // 20240105 gives "JAN.,05,2024".
    return QLatin1String(months[d.month() - 1]) + QStringLiteral(".,") + twoDigits(d.day()) +
           QLatin1Char(',') + QString::number(d.year());
}

bool SplitYMD(const QString& date, QString& y, QString& m, QString& d)
{
    // The last four characters are month and day and the rest is the year, so 6 or 8 characters
    // pass. On failure y, m and d are left as they were.
    const qsizetype yearDigits = date.size() - 4;
    if (yearDigits != 2 && yearDigits != 4)
        return false;
    y = date.left(yearDigits);
    m = date.mid(yearDigits, 2);
    d = date.mid(yearDigits + 2, 2);
    return true;
}

QString FormatYMDKanji(const QString& date, bool zeroSuppress)
{
    QString y, m, d;
    if (!SplitYMD(date, y, m, d))
        return QString();
    // This flag also decides the width: "060105" gives ６年１月５日 with it and 06年01月05日 without.
    if (zeroSuppress) {
        auto wide = [](const QString& p) {
            return vb::StrConvWide(vb::Format(vb::Val(p), QStringLiteral("#0")));
        };
        y = wide(y);
        m = wide(m);
        d = wide(d);
    }
    return y + QStringLiteral("年") + m + QStringLiteral("月") + d + QStringLiteral("日");
}

std::int32_t MonthsBetween(const QString& from, const QString& to)
{
    if (to.isEmpty())
        return 0;
    const QDate a = dateFromDigits(from);
    const QDate b = dateFromDigits(to);
    if (!a.isValid() || !b.isValid())
        return 0;
    // A late day belongs to the next month: from the 16th, in February from the 15th.
    auto monthIndex = [](const QDate& d) {
        int index = d.year() * 12 + (d.month() - 1);
        if (d.day() >= (d.month() == 2 ? 15 : 16))
            ++index;
        return index;
    };
    // From 20240115 to 20240216 is 2, because the 16th already counts as March; to 20240214 it is
    // 1. The result is negative when the second date lies in an earlier counted month.
    return monthIndex(b) - monthIndex(a);
}

bool IsLeapYear4(std::int32_t year)
{
    return year % 4 == 0;
}
