/*
 * Handles strings for display and print: it splits "code-name" texts, measures and cuts by
 * code-page-932 byte width, steps through signs, converts units and formats values. Nothing is
 * kept between calls. The width functions build on one another, padding on RightAnsi and MidAnsi
 * and those on cp932::leftBytes, so a change to how MidAnsi cuts reaches them all. FmtPrint tests
 * the kind first, then the date pictures, then "+", then "△", and leaves the rest to its last
 * part.
 */
#include "common/TextHelpers.h"

#include <algorithm>

#include "common/ClsDate.h"
#include "common/EraDates.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

namespace {

const QString kRowSigns = QStringLiteral(
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨワヲン");

const QString kKinsokuWide = QStringLiteral("、。，．・？！゛゜ヽヾゝゞ々ー）｝」』");
const QString kKinsokuNarrow = QStringLiteral("!),.:;?}｡｣､･ｰﾞﾟ");

// UTF-16 units of the character at s[i]: 2 for a surrogate pair, else 1.
qsizetype charUnits(const QString& s, qsizetype i)
{
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

bool isKinsoku(QChar c)
{
    return kKinsokuWide.contains(c) || kKinsokuNarrow.contains(c);
}

QString firstChar(const QString& s)
{
    return s.isEmpty() ? s : s.left(charUnits(s, 0));
}

// Position of the code-separating "-": a leading "-" is a minus sign.
int codeSeparator(const QString& text)
{
    // "-1-abc" is searched from index 1 and gives 2, so the code part is "-1".
    return text.indexOf(QLatin1Char('-'), text.startsWith(QLatin1Char('-')) ? 1 : 0);
}

// A value read as a number the way the formatter tests it: numbers as they
// are, texts as numbers when they are numeric, else by their leading number.
double numberOf(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    if (v.isText())
        return v.isNumeric() ? v.toDouble() : vb::Val(v.stringValue());
    return v.toDouble();
}

bool isZero(const vb::Variant& v)
{
    // Null is not zero, and neither is a text that is not numeric, so the pictures that blank out
    // a zero leave both alone.
    if (v.isNull())
        return false;
    if (v.isText())
        return v.isNumeric() && v.toDouble() == 0;
    return v.toDouble() == 0;
}

// The value's text read by Val, as kind 1 and 2 read it (commas end the number).
double valOf(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    return vb::Val(v.isText() ? v.stringValue() : v.toString());
}

bool kindIs(const vb::Variant& kind, int k)
{
    if (kind.isNull() || kind.isEmpty())
        return false;
    if (kind.isText() && !kind.isNumeric())
        return false;
    return kind.toDouble() == k;
}

QString plainText(const vb::Variant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Pads with a blank, not a zero: 4 gives " 4".
QString pad2(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char(' '));
}

}  // namespace

std::int32_t GetCodeFromText(const QString& text)
{
    if (text.isEmpty())
        return -1;
    const int p = codeSeparator(text);
    if (p < 0)
        return -1;
    return vb::CLng(vb::Val(text.left(p)));
}

QString GetNameFromText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const int p = codeSeparator(text);
    if (p < 0)
        return text;
    // Only the separating "-" splits, so a later one stays in the name: "3-A-B" gives "A-B".
    return text.mid(p + 1);
}

std::int32_t FindCodeTextIndex(const QStringList& items, std::int32_t code)
{
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        const int p = item.indexOf(QLatin1Char('-'));
        if (item.isEmpty() || p < 0)
            continue;
        // Compared without rounding, unlike GetCodeFromText: "2.5-x" reads as code 2 there but
        // does not match 2 here.
        if (vb::Val(item.left(p)) == code)
            return i;
    }
    return -1;
}

std::int16_t FindInsertPosByItemData(const QList<std::int32_t>& itemData, const QString& number)
{
    if (itemData.isEmpty() || number.isEmpty())
        return -1;
    double n;
    try {
        n = vb::Variant(number).toDouble();
    } catch (const vb::VbError&) {
        return -1;
    }
    for (int i = 0; i < itemData.size() && i <= INT16_MAX; ++i) {
        // Strictly greater, so a new item goes behind its equals: 3 into {1, 3, 3, 5} gives 3. The
        // index limit in the loop keeps the result within 16 bits.
        if (itemData[i] > n)
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

QString AddSuffix(const QString& text, const QString& suffix)
{
    return text.isEmpty() ? text : text + suffix;
}

QString AddPrefix(const QString& text, const QString& prefix)
{
    return text.isEmpty() ? text : prefix + text;
}

QString AddSuffixIfBoth(const QString& text, const QString& suffix)
{
    return text.isEmpty() || suffix.isEmpty() ? QString() : text + suffix;
}

bool StrEqualNoCase(const QString& a, const QString& b)
{
    // Folds by Unicode upper case, so full-width "ａ" equals "Ａ" as well.
    return a.toUpper() == b.toUpper();
}

QString RemoveTail(const QString& text, const QString& tail)
{
    // Takes off one copy at most, where TrimTrailingChar repeats: "aXX" without "X" is "aX".
    if (!tail.isEmpty() && text.endsWith(tail))
        return text.left(text.size() - tail.size());
    return text;
}

std::int32_t LenAnsi(const QString& text)
{
    return cp932::byteWidth(text);
}

QString MidAnsi(const QString& text, std::int32_t start, std::int32_t count)
{
    // Counts UTF-16 units, while start and count are bytes. For "あb" with start 3, leftBytes(text,
    // 1) fits nothing, then the character reaching byte 2 is skipped, leaving "b". Start 2 falls
    // inside "あ" and also leaves "b".
    qsizetype from = 0;
    if (start != 1) {
        // Skip to byte start; a character reaching past start - 1 is dropped too.
        from = cp932::leftBytes(text, start < 2 ? 0 : start - 2).size();
        // Must come before charUnits, which reads the character at this index.
        if (from >= text.size())
            return QString();
        from += charUnits(text, from);
    }
    return cp932::leftBytes(text.mid(from), count);
}

QString RightAnsi(const QString& text, std::int32_t count)
{
    const std::int32_t width = LenAnsi(text);
    if (width < count)
        return QString();
    // The result can be a byte narrower than count when the cut falls inside a double-byte
    // character: the last 2 bytes of "あb" give "b".
    return MidAnsi(text, width - count + 1, count);
}

QString PadLeftAnsi(const QString& text, std::int32_t width)
{
    // The added blanks make the string at least width bytes wide, so RightAnsi does not return ""
    // for a short text. A text that is too long loses its front: "abcd" in 3 gives "bcd".
    return RightAnsi(QString(qMax(width, 0), QLatin1Char(' ')) + text, width);
}

QString PadRightAnsi(const QString& text, std::int32_t width)
{
    // A text that is too long loses its end here, the opposite of PadLeftAnsi.
    return MidAnsi(text + QString(qMax(width, 0), QLatin1Char(' ')), 1, width);
}

bool IsKinsokuChar(const QString& ch)
{
    return ch.size() == 1 && isKinsoku(ch[0]);
}

std::int32_t SplitByWidth(const QString& text, std::int32_t width)
{
    if (text.isEmpty())
        return -1;
    std::int32_t lines = 0;
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    for (const QString& paragraph : paragraphs) {
        // Each paragraph takes at least one line, so an empty one between two line breaks is
        // counted too.
        ++lines;
        if (LenAnsi(paragraph) <= width)
            continue;
        qint64 used = 0;
        for (qsizetype i = 0; i < paragraph.size();) {
            const qsizetype units = charUnits(paragraph, i);
            // charWidth takes a single UTF-16 unit, so a surrogate pair is given its width of 2
            // here.
            const int w = units == 2 ? 2 : cp932::charWidth(paragraph[i].unicode());
            // A closing mark may overrun the width, and its own width still counts, so the next
            // ordinary character starts a new line. With width 4, "abcd。ef" reaches 6 at "。",
            // breaks before "e" and gives 2 lines.
            if (used + w > width && !(units == 1 && isKinsoku(paragraph[i]))) {
                ++lines;
                used = 0;
            }
            used += w;
            i += units;
        }
    }
    return lines;
}

QString MidAnsiBytes(const QString& text, std::int32_t start, std::int32_t count)
{
    // A count of -1 would make QByteArray::mid read to the end instead of failing.
    if (start < 1 || count < 0)
        vb::raise(vb::ErrInvalidCall);
    return cp932::decode(cp932::encode(text).mid(start - 1, count));
}

std::int32_t LenAnsiTrimmed(const QString& text)
{
    return LenAnsi(vb::RTrim(text));
}

QString NextKana(const QString& sign, std::int32_t n)
{
    const qint64 last = kRowSigns.size();
    // Position from 1, with "" standing at "ア" and an unknown sign at 0.
    const qint64 p = sign.isEmpty() ? 1 : kRowSigns.indexOf(sign) + 1;
    // After "ン" or an unknown sign, n itself is the position: "ン" and 1 give "ア". Other signs do
    // not wrap: "ヲ" and 2 give 42, past the 41 signs, hence "".
    const qint64 pos = (p > 0 && p != last) ? p + n : n;
    if (pos < 1 || pos > last)
        return QString();
    return kRowSigns.mid(static_cast<int>(pos - 1), 1);
}

QString NextChar(const QString& ch)
{
    if (ch.isEmpty())
        vb::raise(vb::ErrInvalidCall);
    const QByteArray b = cp932::encode(firstChar(ch));
    // Read as unsigned, since a lead byte of 0x80 or more could otherwise turn negative. "Ａ" is
    // 0x8260, so the code becomes 0x8261, "Ｂ".
    int code = static_cast<unsigned char>(b[0]);
    if (b.size() >= 2)
        code = code << 8 | static_cast<unsigned char>(b[1]);
    ++code;
    QByteArray next;
    if (code > 0xFF)
        next.append(static_cast<char>(code >> 8));
    next.append(static_cast<char>(code & 0xFF));
    return cp932::decode(next);
}

QString GetCircledNo(std::int32_t n)
{
    if (n >= 1 && n <= 20) {
        // In code page 932 the circled numbers lie in one run, 0x8740 for ① to 0x8753 for ⑳.
        const char bytes[2] = {static_cast<char>(0x87), static_cast<char>(0x40 + n - 1)};
        return cp932::decode(QByteArray(bytes, 2)) + QStringLiteral("　");
    }
    // No circled form below 1 or above 20: the number in brackets.
    return QLatin1Char('(') + QString::number(n) + QStringLiteral(")　");
}

std::int32_t MmToTwipsX(double mm)
{
    // Narrowed to single precision before the arithmetic; 10 mm gives 566.93, rounded to 567.
    return vb::CLng(vb::CSng(mm) * 1440.0 / 25.4);
}

std::int32_t MmToTwipsY(double mm)
{
    return MmToTwipsX(mm);
}

std::int32_t TwipsToMmX(double twips)
{
    // Whole millimetres are coarse, so a round trip can drift: 100 twips give 2 mm, which convert
    // back to 113.
    return vb::CLng(vb::CSng(twips) * 25.4 / 1440.0);
}

std::int32_t TwipsToMmY(double twips)
{
    return TwipsToMmX(twips);
}

QString RepeatChar(std::int32_t n, const QString& text)
{
    if (n <= 0 || text.isEmpty())
        return QString();
    return firstChar(text).repeated(n);
}

QString TrimTrailingChar(const QString& text, const QString& ch)
{
    // An empty ch has to leave here: every string ends with "", and chopping nothing would loop
    // forever.
    if (ch.isEmpty() || !text.contains(ch))
        return text;
    QString s = text;
    while (s.endsWith(ch))
        s.chop(ch.size());
    return s;
}

std::int16_t CountBlankParts(const QString& text)
{
    const qsizetype n = text.count(QLatin1Char(' '));
    return static_cast<std::int16_t>(std::clamp<qsizetype>(n, 1, INT16_MAX));
}

QString JoinFirstAndNthWord(const QString& text, std::int32_t n)
{
    if (text.isEmpty())
        return QString();
    const QStringList words = text.split(QLatin1Char(' '));
    // Splitting gives at least one word, so the upper bound is never below 0. For "a b c", n = 1
    // gives "a\b" and n = 9 gives "a\c".
    const qsizetype index = std::clamp<qsizetype>(n, 0, words.size() - 1);
    // Two blanks in a row make an empty word; choosing it gives "" rather than a text ending in
    // "\".
    if (words[index].isEmpty())
        return QString();
    return words[0] + QLatin1Char('\\') + words[index];
}

QString FmtPrint(const vb::Variant& value, const QString& format, const vb::Variant& kind)
{
    // Fix cuts toward zero, so -12.7 prints as -12.
    if (kindIs(kind, 1))
        return vb::Format(vb::Fix(valOf(value)), format);
    // The fixed two decimals guarantee two digits to take: 12.5 becomes "12.50" and prints "50".
    if (kindIs(kind, 2))
        return vb::Right(vb::Format(valOf(value), QStringLiteral("0.00")), 2);

    // Only these exact pictures count as dates. They are assembled by hand to get blank-padded
    // parts: 3 April prints " 4. 3" or " 4月 3日".
    const bool eraDate = format == QStringLiteral("ggg#e年#m月#d日");
    const bool dottedDate = format == QStringLiteral("#m.#d");
    const bool kanjiDate = format == QStringLiteral("#m月#d日");
    if (eraDate || dottedDate || kanjiDate) {
        const QDate d = DateFromVariant(value);
        // A value that gives no date is printed as its own text.
        if (!d.isValid())
            return plainText(value);
        if (dottedDate)
            return pad2(d.month()) + QLatin1Char('.') + pad2(d.day());
        if (kanjiDate)
            return pad2(d.month()) + QStringLiteral("月") + pad2(d.day()) + QStringLiteral("日");
        ClsDate cd;
        cd.setSeirekiDate(d.toString(QStringLiteral("yyyyMMdd")));
        cd.GetWareki();
        // Before the first era there is no era year: the Western year stands alone.
        const int year = cd.Era().isEmpty() ? d.year() : cd.WarekiYY();
        return cd.Era() + pad2(year) + QStringLiteral("年") + pad2(d.month()) +
               QStringLiteral("月") + pad2(d.day()) + QStringLiteral("日");
    }

    if (format.contains(QLatin1Char('+'))) {
        const double x = numberOf(value);
        if (x == 0)
            return QString();
        if (x > 0)
            return vb::Format(value, format);
        // The "+" is taken out so that it does not stand beside the minus sign: -1234 in "+#,##0"
        // becomes "-1,234", then "▲1,234".
        QString f = format;
        f.remove(QLatin1Char('+'));
        return vb::Format(value, f).replace(QLatin1Char('-'), QStringLiteral("▲"));
    }

    if (format.contains(QStringLiteral("△"))) {
        // The mark is removed from the picture and appears only in place of a minus sign; unlike
        // the "+" pictures, 0 is still printed.
        QString f = format;
        f.remove(QStringLiteral("△"));
        QString s = vb::Format(value, f);
        if (numberOf(value) < 0)
            s.replace(QLatin1Char('-'), QStringLiteral("△"));
        // A whole number in a picture like "0.#" leaves a bare point: "5." becomes "5".
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }

    QString f = format;
    const bool zero = isZero(value);
    const int slash = f.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        if (value.isText() || zero)
            return QStringLiteral("／  ");
        // The "/" also holds a digit place: 12 in "#,##/" is formatted with "#,##0".
        f.replace(slash, 1, QLatin1Char('0'));
    }
    // Has to precede the replacement below, after which "#.0" is no longer found. That replacement
    // makes 0.5 print "0.5" instead of ".5".
    if (zero && f.contains(QStringLiteral("#.0")))
        return QString();
    f.replace(QStringLiteral("#.0"), QStringLiteral("0.0"));
    QString s = vb::Format(value, f);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // Other pictures can still give a leading point: ".5" becomes "0.5", and ".00" prints nothing.
    if (s.startsWith(QLatin1Char('.')))
        s = vb::Val(s) != 0 ? QLatin1Char('0') + s : QString();
    return s;
}
