// Format$ with number pictures, as the run time applies them.
#include "platform/vb/Variant.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbRuntime.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vb {

namespace {

// A non-negative decimal number: digits d1 d2 ... (no leading zero, empty for 0) with
// value d1.d2d3... × 10^exp.
struct Decimal {
    std::string digits;
    int exp = 0;

    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exp = 0;
}

// |v| rounded to the given number of significant digits, as its decimal expansion.
Decimal decimalOf(double v, int significant)
{
    Decimal d;
    v = std::fabs(v);
    if (v == 0.0 || !std::isfinite(v))
        return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    const std::string s(buf, r.ptr);
    const auto epos = s.find('e');
    for (std::size_t i = 0; i < epos; ++i) {
        if (s[i] != '.')
            d.digits += s[i];
    }
    d.exp = std::stoi(s.substr(epos + 1));
    stripTrailingZeros(d);
    return d;
}

Decimal decimalOfCurrency(std::int64_t scaled)
{
    const std::uint64_t mag = scaled < 0 ? (~static_cast<std::uint64_t>(scaled) + 1u) : static_cast<std::uint64_t>(scaled);
    Decimal d;
    if (mag == 0)
        return d;
    d.digits = std::to_string(mag);
    d.exp = static_cast<int>(d.digits.size()) - 1 - 4;
    stripTrailingZeros(d);
    return d;
}

// Rounds half away from zero to the given number of decimals.
void roundTo(Decimal& d, int decimals)
{
    if (d.isZero())
        return;
    const long long keep = static_cast<long long>(d.exp) + decimals + 1;
    const long long n = static_cast<long long>(d.digits.size());
    if (keep >= n)
        return;
    if (keep < 0) {
        d = Decimal();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    stripTrailingZeros(d);
}

char digitAt(const Decimal& d, long long power)  // digit of 10^power
{
    const long long idx = d.exp - power;
    if (idx < 0 || idx >= static_cast<long long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(idx)];
}

enum class Tok { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    Tok kind;
    QString text;  // for literals
};

std::vector<Token> tokenize(const QString& section)
{
    std::vector<Token> out;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out.push_back({Tok::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                out.push_back({Tok::Literal, QString(section.at(++i))});
        } else if (c == u'0') {
            out.push_back({Tok::Zero, {}});
        } else if (c == u'#') {
            out.push_back({Tok::Hash, {}});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            out.push_back({Tok::Point, {}});
        } else if (c == u',') {
            out.push_back({Tok::Comma, {}});
        } else if (c == u'%') {
            out.push_back({Tok::Percent, {}});
        } else {
            out.push_back({Tok::Literal, QString(c)});
        }
    }
    return out;
}

// Splits at ";" outside quotes and escapes.
QStringList sections(const QString& picture)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            cur += c;
            cur += picture.at(++i);
            continue;
        } else if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

bool isDigitTok(Tok k)
{
    return k == Tok::Zero || k == Tok::Hash;
}

// Formats a non-negative value with one section of a picture.
QString applySection(Decimal value, const std::vector<Token>& toks, bool& roundedToZero)
{
    std::size_t pointAt = toks.size();
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Tok::Point) {
            pointAt = i;
            break;
        }
    }
    // Integer placeholders, grouping and scaling commas.
    std::vector<std::size_t> intSlots;
    std::size_t lastIntDigit = toks.size();
    for (std::size_t i = 0; i < pointAt; ++i) {
        if (isDigitTok(toks[i].kind)) {
            intSlots.push_back(i);
            lastIntDigit = i;
        }
    }
    bool grouping = false;
    int scale = 0;
    for (std::size_t i = 0; i < pointAt; ++i) {
        if (toks[i].kind != Tok::Comma)
            continue;
        if (lastIntDigit != toks.size() && i < lastIntDigit)
            grouping = true;
        else if (lastIntDigit != toks.size())
            ++scale;  // a comma after the last digit divides by 1,000
    }
    int percent = 0;
    std::vector<std::size_t> fracSlots;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Tok::Percent)
            ++percent;
        if (i > pointAt && isDigitTok(toks[i].kind))
            fracSlots.push_back(i);
    }
    if (!value.isZero())
        value.exp += 2 * percent - 3 * scale;
    const int decimals = static_cast<int>(fracSlots.size());
    roundTo(value, decimals);
    roundedToZero = value.isZero();

    // Integer digits, padded to the placeholders from the first "0" on.
    std::string intText;
    for (long long p = value.exp; !value.isZero() && p >= 0; --p)
        intText += digitAt(value, p);
    std::size_t minDigits = 0;
    for (std::size_t k = 0; k < intSlots.size(); ++k) {
        if (toks[intSlots[k]].kind == Tok::Zero) {
            minDigits = intSlots.size() - k;
            break;
        }
    }
    if (intText.size() < minDigits)
        intText.insert(0, minDigits - intText.size(), '0');

    // Decimal digits; trailing zeros under "#" are left out.
    std::string fracText;
    for (int j = 1; j <= decimals; ++j)
        fracText += digitAt(value, -j);
    while (!fracText.empty() && fracText.back() == '0' && toks[fracSlots[fracText.size() - 1]].kind == Tok::Hash)
        fracText.pop_back();

    QString out;
    const std::size_t L = intText.size();
    const std::size_t P = intSlots.size();
    std::size_t next = 0;  // next digit of intText to emit
    auto emitDigit = [&]() {
        out += QLatin1Char(intText[next]);
        const std::size_t after = L - 1 - next;
        if (grouping && after > 0 && after % 3 == 0)
            out += u',';
        ++next;
    };
    std::size_t slot = 0;
    std::size_t fracPos = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (i < pointAt && isDigitTok(t.kind)) {
            // The first placeholder takes any digits beyond the placeholders' count.
            const std::size_t digitsHere = (slot == 0) ? (L > P ? L - P + 1 : (L == P ? 1 : 0))
                                                       : ((P - slot) <= L ? 1 : 0);
            for (std::size_t k = 0; k < digitsHere; ++k)
                emitDigit();
            ++slot;
        } else if (t.kind == Tok::Point) {
            if (P == 0) {
                while (next < L)
                    emitDigit();
            }
            if (!fracText.empty())
                out += u'.';
        } else if (i > pointAt && isDigitTok(t.kind)) {
            if (fracPos < fracText.size())
                out += QLatin1Char(fracText[fracPos]);
            ++fracPos;
        } else if (t.kind == Tok::Percent) {
            out += u'%';
        } else if (t.kind == Tok::Literal) {
            out += t.text;
        }
        // Commas are shown only through grouping.
    }
    return out;
}

// Nothing when the picture has no section for the value: the caller shows its general
// form then (built only in that case, as most calls carry a picture).
std::optional<QString> formatDecimal(bool negative, bool isZero, const Decimal& value,
                                     const QString& picture)
{
    if (picture.isEmpty())
        return std::nullopt;
    const QStringList secs = sections(picture);
    QString section = secs.at(0);
    bool ownSign = false;  // the section shows the sign itself
    if (isZero && secs.size() >= 3 && !secs.at(2).isEmpty()) {
        section = secs.at(2);
        ownSign = true;
    } else if (negative && secs.size() >= 2 && !secs.at(1).isEmpty()) {
        section = secs.at(1);
        ownSign = true;
    }
    if (section.isEmpty())
        return std::nullopt;
    bool roundedToZero = false;
    const QString body = applySection(value, tokenize(section), roundedToZero);
    // A value that rounds to nothing is shown without a minus sign ("0", not "-0").
    if (negative && !ownSign && !roundedToZero)
        return u'-' + body;
    return body;
}

bool hasDateTokens(const QString& picture)
{
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\') {
            ++i;
        } else if (!quoted) {
            switch (c.toLower().unicode()) {
            case u'y': case u'm': case u'd': case u'h': case u'n': case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

}  // namespace

QString Format(double v, const QString& picture)
{
    const auto s = formatDecimal(v < 0, v == 0.0, decimalOf(v, 15), picture);
    return s ? *s : CStr(v);
}

QString Format(const Variant& v, const QString& picture)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return QString();
    case VarType::String:
        if (!IsNumeric(v.stringValue()))
            return v.stringValue();
        return Format(CDbl(v.stringValue()), picture);
    case VarType::Single: {
        const double d = v.doubleValue();
        const auto s = formatDecimal(d < 0, d == 0.0, decimalOf(d, 7), picture);
        return s ? *s : v.toString();
    }
    case VarType::Currency: {
        const std::int64_t c = v.currencyValue().scaled;
        const auto s = formatDecimal(c < 0, c == 0, decimalOfCurrency(c), picture);
        return s ? *s : v.toString();
    }
    case VarType::Date:
        if (picture.isEmpty())
            return v.toString();
        if (hasDateTokens(picture))
            return FormatDate(DateValue{v.doubleValue()}, picture);
        return Format(v.doubleValue(), picture);
    case VarType::Boolean:
        if (picture.isEmpty())
            return v.toString();
        return Format(v.toDouble(), picture);
    default:
        return Format(v.toDouble(), picture);
    }
}

}  // namespace vb
