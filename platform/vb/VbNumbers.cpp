// Number reading, printing and rounding conversions of the run time.
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace vb {

namespace {

bool isValBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads "&H..." or "&O..." at s[pos] (pos at the "&"); returns false when no digit
// follows. The value is typed as the run time types such literals: up to 16 bits it is
// a 16-bit integer ("&HFFFF" is -1), up to 32 bits a 32-bit one; a trailing "&" makes
// it 32-bit. More than 32 bits overflows.
bool readHexOct(const std::u16string& s, std::size_t& pos, double& out)
{
    if (pos + 1 >= s.size() || s[pos] != u'&')
        return false;
    const char16_t kind = s[pos + 1];
    int base;
    if (kind == u'H' || kind == u'h')
        base = 16;
    else if (kind == u'O' || kind == u'o')
        base = 8;
    else
        return false;
    std::size_t i = pos + 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0 || d >= base)
            break;
        any = true;
        value = value * base + d;
        if (value > 0xFFFFFFFFull)
            raise(ErrOverflow);
    }
    if (!any)
        return false;
    bool forceLong = false;
    if (i < s.size() && s[i] == u'&') {
        forceLong = true;
        ++i;
    }
    if (!forceLong && value <= 0xFFFFu)
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    else
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    pos = i;
    return true;
}

// Converts the ASCII number "[-]d*[.d*][e[+-]d+]" (at least one mantissa digit).
// Beyond the double range raises 6; below it gives 0.
double decimalText(const std::string& text)
{
    double v = 0.0;
    const char* b = text.data();
    const char* e = b + text.size();
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec == std::errc())
        return v;
    if (r.ec != std::errc::result_out_of_range)
        return 0.0;
    // Out of range: decide between overflow and underflow from the decimal exponent.
    std::size_t i = (text[0] == '-') ? 1 : 0;
    long long lead = 0;  // exponent of the first non-zero digit, before the "e" part
    bool seenPoint = false, found = false;
    long long intDigits = 0, zerosAfterPoint = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!found && c != '0') {
            found = true;
            break;
        }
        if (seenPoint)
            ++zerosAfterPoint;
        else
            ++intDigits;
    }
    if (!found)
        return 0.0;
    if (!seenPoint) {
        // Count the integer digits from the first non-zero one.
        long long n = 0;
        for (std::size_t j = i; j < text.size() && text[j] != '.' && text[j] != 'e'; ++j)
            ++n;
        lead = n - 1;
    } else {
        lead = -(zerosAfterPoint + 1);
    }
    long long exp = 0;
    const auto epos = text.find('e');
    if (epos != std::string::npos)
        exp = std::stoll(text.substr(epos + 1));
    if (lead + exp > 0)
        raise(ErrOverflow);
    return 0.0;
}

// Reads "d*[.d*][E[+-]d+]" ("D" for "E" too) at s[i] into num as ASCII for decimalText,
// skipping "," after an integer digit when commas is set; an "E" without digits after it
// is left unread. False when there is no digit.
bool readDecimal(const std::u16string& s, std::size_t& i, bool commas, std::string& num)
{
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            num += static_cast<char>(s[i]);
            anyDigit = true;
        } else if (!(commas && s[i] == u',' && anyDigit)) {
            break;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        num += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            num += static_cast<char>(s[i]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return false;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        std::size_t j = i + 1;
        bool expNeg = false;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            expNeg = s[j] == u'-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            // Absurd exponents are clamped: they still over- or underflow.
            long long exp = 0;
            for (; j < s.size() && isDigit(s[j]); ++j)
                exp = std::min<long long>(exp * 10 + (s[j] - u'0'), 1000000);
            num += 'e';
            if (expNeg)
                num += '-';
            num += std::to_string(exp);
            i = j;
        }
    }
    return true;
}

// Full-width ASCII forms and the ideographic space read as their half-width forms
// when a text is converted as a whole (as the Japanese run time's CDbl does).
std::u16string foldWidth(const QString& text)
{
    std::u16string s;
    s.reserve(text.size());
    for (const QChar qc : text) {
        char16_t c = qc.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E)
            c = static_cast<char16_t>(c - 0xFEE0);
        else if (c == 0x3000)
            c = u' ';
        s.push_back(c);
    }
    return s;
}

bool isTextBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The whole-text reading of CDbl. Returns false for a text that is not a number.
bool parseWhole(const QString& text, double& out)
{
    const std::u16string s = foldWidth(text);
    std::size_t b = 0, e = s.size();
    while (b < e && isTextBlank(s[b]))
        ++b;
    while (e > b && isTextBlank(s[e - 1]))
        --e;
    if (b == e)
        return false;
    const std::u16string t = s.substr(b, e - b);
    std::size_t i = 0;
    bool negative = false;
    if (t[i] == u'+' || t[i] == u'-') {
        negative = t[i] == u'-';
        ++i;
    }
    if (i < t.size() && t[i] == u'&') {
        double v = 0.0;
        if (!readHexOct(t, i, v) || i != t.size())
            return false;
        out = negative ? -v : v;
        return true;
    }
    std::string num;
    if (negative)
        num += '-';
    if (!readDecimal(t, i, true, num) || i != t.size())
        return false;
    out = decimalText(num);
    return true;
}

}  // namespace

double Val(const QString& text)
{
    std::u16string s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (!isValBlank(c.unicode()))
            s.push_back(c.unicode());
    }
    std::size_t i = 0;
    if (i < s.size() && s[i] == u'&') {
        double v = 0.0;
        return readHexOct(s, i, v) ? v : 0.0;
    }
    std::string num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            num += '-';
        ++i;
    }
    if (!readDecimal(s, i, false, num))
        return 0.0;
    const double v = decimalText(num);
    return v == 0.0 ? 0.0 : v;  // no negative zero
}

double CDbl(const QString& text)
{
    double v = 0.0;
    if (!parseWhole(text, v))
        raise(ErrTypeMismatch);
    return v == 0.0 ? 0.0 : v;
}

bool IsNumeric(const QString& text)
{
    try {
        double v = 0.0;
        return parseWhole(text, v);
    } catch (const VbError&) {
        return false;  // beyond the double range
    }
}

namespace {

// printf's "%.*G" in the C locale: fixed form while the decimal exponent lies in
// [-5, precision), else "d.dddE+xx" with at least two exponent digits.
QString generalForm(const char* buf, std::to_chars_result r)
{
    if (r.ec != std::errc())
        return QString();
    QString s = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
    return s.replace(u'e', u'E');
}

}  // namespace

QString CStr(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    char buf[64];
    return generalForm(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15));
}

QString CStrSingle(float v)
{
    if (v == 0.0f)
        return QStringLiteral("0");
    char buf[64];
    return generalForm(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7));
}

// The rounding conversions use std::nearbyint: the program keeps the default
// round-to-nearest mode, which rounds ties to even as the run time does.
std::int16_t CInt(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(ErrOverflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(ErrOverflow);
    return static_cast<std::int32_t>(r);
}

std::uint8_t CByte(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= 0.0 && r <= 255.0))
        raise(ErrOverflow);
    return static_cast<std::uint8_t>(r);
}

double CSng(double v)
{
    if (std::isnan(v))
        raise(ErrOverflow);
    const float f = static_cast<float>(v);
    if (std::isinf(f))
        raise(ErrOverflow);
    return static_cast<double>(f);
}

double Fix(double v)
{
    return std::trunc(v);
}

double Int(double v)
{
    return std::floor(v);
}

}  // namespace vb
