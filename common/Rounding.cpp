#include "common/Rounding.h"

#include <cfloat>
#include <cmath>

#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

namespace {

// Arithmetic that leaves the range of a double is an overflow for callers.
double checked(double x)
{
    if (!std::isfinite(x))
        vb::raise(vb::ErrOverflow);
    return x;
}

double pow10(int k)
{
    return checked(std::pow(10.0, k));
}

// The single-precision step: the scaled value passes through binary32.
double S(double x)
{
    if (std::fabs(x) > FLT_MAX)
        vb::raise(vb::ErrOverflow);
    return vb::CSng(x);
}

// Number of digits of the integer part of |v|; 0 counts as one digit.
int intDigits(double v)
{
    const double a = std::fabs(vb::Fix(v));
    if (a < 10.0)
        return 1;
    return static_cast<int>(QString::number(a, 'f', 0).size());
}

// The increment: 0.5 for methods 0 and 3, 0.9 held in single precision for 2
// and 5, else 0; it takes the sign of the value.
double increment(std::int32_t method, double v)
{
    double h = 0.0;
    if (method == 0 || method == 3)
        h = static_cast<double>(0.5f);
    else if (method == 2 || method == 5)
        h = static_cast<double>(0.9f);
    return v < 0 ? -h : h;
}

std::int16_t toPosition(int n)
{
    if (n < INT16_MIN || n > INT16_MAX)
        vb::raise(vb::ErrOverflow);
    return static_cast<std::int16_t>(n);
}

// Methods 0 to 2 at the position d.
double roundAt(double& value, std::int32_t method, int d)
{
    double v = value;
    const double h = increment(method, v);
    if (d == 0)
        return method == 1 ? vb::Fix(v) : vb::Fix(checked(v + h));
    if (d > 0) {
        const double P = pow10(d);
        switch (method) {
        case 0:
            value = vb::Fix(value);  // callers keep the integer part
            v = value;
            return checked(vb::Fix(S(v / P + h)) * P);
        case 1:
            return checked(vb::Fix(v / P) * P);
        default:
            // At least one unit of the position, on either side of zero: a
            // negative value rounds away from zero like its absolute value.
            if (std::fabs(v) < P)
                return v < 0 ? -P : P;
            return checked(vb::Fix(S(v / P + h)) * P);
        }
    }
    const double P = pow10(-d);
    if (method == 1)
        return vb::Fix(S(checked(v * P))) / P;
    return vb::Fix(S(checked(v * P + h))) / P;
}

// Truncation to d significant digits; a negative caller value becomes positive.
double significant(double& value, int d)
{
    const bool negative = value < 0;
    if (negative)
        value = -value;
    const double v = value;
    double r;
    if (0 < v && v < std::pow(10.0, d)) {
        r = vb::Fix(v);
    } else {
        const double Q = pow10(intDigits(v) - d);
        r = checked(vb::Fix(S(v / Q)) * Q);
    }
    return negative ? -r : r;
}

// What Val reads back from the text CStr (digits 15) or a single's text
// (digits 7) writes for v: v rounded to that many significant digits, worked
// out on the binary value. False where the arithmetic cannot be sure (an
// exact tie, a scale whose power of ten is not exact, a value that is not
// finite); the text decides those.
bool readAsItsText(double v, int digits, double* out)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kExact = 22;
    if (v == 0) {
        *out = 0;
        return true;
    }
    if (!std::isfinite(v))
        return false;
    const double a = std::fabs(v);
    int k = digits - 1 - static_cast<int>(std::floor(std::log10(a)));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (k < -kExact || k > kExact)
            return false;
        const double s = kPow10[std::abs(k)];
        // a * 10^k = p + rest exactly; N is its nearest integer, checked below.
        double p = 0, rest = 0;
        if (k >= 0) {
            p = a * s;
            rest = std::fma(a, s, -p);
        } else {
            p = a / s;
            rest = std::fma(-p, s, a);  // a = p * s + rest; the part left is rest / s
        }
        double n = std::nearbyint(p);
        if (n < kPow10[digits - 1]) {
            ++k;
            continue;
        }
        if (n > kPow10[digits]) {
            --k;
            continue;
        }
        // The sign of (p - n) + rest / 10^k against +-1/2; p - n and p - n -+ 1/2
        // are exact, a single rounding keeps the sign of the sum.
        const double t = p - n;
        const auto beyond = [&](double half) {
            const double u = t - half;
            const double x = k >= 0 ? u + rest : std::fma(u, s, rest);
            return x > 0 ? 1 : (x < 0 ? -1 : 0);
        };
        const int up = beyond(0.5), down = beyond(-0.5);
        if (up == 0 || down == 0)
            return false;  // an exact tie: the text's rounding rule decides
        if (up > 0)
            n += 1;
        else if (down < 0)
            n -= 1;
        const double r = k >= 0 ? n / s : n * s;
        *out = v < 0 ? -r : r;
        return true;
    }
    return false;
}

}  // namespace

double HasuShori(double& value, std::int32_t method, std::int16_t& position)
{
    if (value == 0)
        return 0;
    const int d = position;
    double r;
    switch (method) {
    case 0:
    case 1:
    case 2:
        r = roundAt(value, method, d);
        break;
    case 3:
    case 4:
    case 5: {
        int n = intDigits(value) - d;
        if (n < 0)
            n = 0;
        position = toPosition(n);
        return HasuShori(value, method - 3, position);
    }
    case 6: {
        double doubled = checked(2 * value);
        std::int16_t up = toPosition(d + 1);
        return HasuShori(doubled, 2, up) / 2;
    }
    default:
        r = significant(value, d);
        break;
    }
    return r == 0 ? 0.0 : r;  // no negative zero
}

double CnvNumVal(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return 0;
    if (value.isText()) {
        QString s = value.stringValue();
        if (s.isEmpty())
            return 0;
        s.remove(QLatin1Char(','));
        return vb::Val(s);
    }
    // Numbers give what Val reads from their text without making it.
    switch (value.type()) {
    case vb::VarType::Byte:
    case vb::VarType::Integer:
    case vb::VarType::Long:
        return static_cast<double>(value.intValue());
    case vb::VarType::Boolean:
        return 0;  // "True" and "False" hold no number
    case vb::VarType::Double:
    case vb::VarType::Single: {
        double r = 0;
        if (readAsItsText(value.doubleValue(), value.type() == vb::VarType::Double ? 15 : 7, &r))
            return r;
        break;
    }
    case vb::VarType::Currency: {
        // Exact in a double up to 2^53; the quotient is then the nearest
        // double to the decimal text, as Val reads it.
        const std::int64_t scaled = value.currencyValue().scaled;
        if (scaled >= -(std::int64_t{1} << 53) && scaled <= (std::int64_t{1} << 53))
            return static_cast<double>(scaled) / 10000.0;
        break;
    }
    default:
        break;
    }
    return vb::Val(value.toString());
}

vb::Variant NullToStr(const vb::Variant& value)
{
    if (value.isNull())
        return vb::Variant(QString());
    return value;
}

std::int32_t CnvLngVal(const vb::Variant& value)
{
    return vb::CLng(CnvNumVal(value));
}

QString CnvStrVal(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

QString GetNumFormat(std::int16_t decimals)
{
    QString f = QStringLiteral("#,##0");
    if (decimals > 0)
        f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return f;
}

double GetMaxNumber(std::int16_t digits, std::int16_t decimals)
{
    if (digits >= 15) {
        ui::msgBox(QStringLiteral("15桁以上は無理だってば"), ui::MsgIcon::Critical);
        return 0;
    }
    if (digits == 0) {
        ui::msgBox(QStringLiteral("0桁もだーめだめだめだめー"), ui::MsgIcon::Critical);
        return 0;
    }
    if (digits < 0)
        vb::raise(vb::ErrInvalidCall);
    QString s(digits, QLatin1Char('9'));
    if (decimals > 0)
        s += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return vb::Val(s);
}

std::int32_t IndexOfArray(const std::vector<vb::Variant>& array, const vb::Variant& value)
{
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (vb::compare(array[i], value) == vb::CompareResult::Equal)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}
