#include "platform/vb/Variant.h"

#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <cmath>
#include <utility>

namespace vb {

Variant::Variant(bool v) : type_(VarType::Boolean), b_(v) {}
Variant::Variant(std::uint8_t v) : type_(VarType::Byte), i_(v) {}
Variant::Variant(std::int16_t v) : type_(VarType::Integer), i_(v) {}
Variant::Variant(std::int32_t v) : type_(VarType::Long), i_(v) {}
Variant::Variant(float v) : type_(VarType::Single), d_(static_cast<double>(v)) {}
Variant::Variant(double v) : type_(VarType::Double), d_(v) {}
// Kept as the scaled integer, so 1.5 is stored as 15000 and intValue would give that, not 1.
Variant::Variant(Currency v) : type_(VarType::Currency), i_(v.scaled) {}
Variant::Variant(DateValue v) : type_(VarType::Date), d_(v.serial) {}
Variant::Variant(const QString& v) : type_(VarType::String), s_(v) {}
Variant::Variant(QString&& v) : type_(VarType::String), s_(std::move(v)) {}
Variant::Variant(const char* utf8) : type_(VarType::String), s_(QString::fromUtf8(utf8)) {}

Variant Variant::null()
{
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

bool Variant::isNumber() const
{
    switch (type_) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        return true;
    default:
        return false;
    }
}

bool Variant::isNumeric() const
{
    switch (type_) {
    case VarType::Empty:
    case VarType::Boolean:
        return true;
    case VarType::String:
        return IsNumeric(s_);
    default:
        return isNumber();
    }
}

double Variant::toDouble() const
{
    switch (type_) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        // raise throws, so control does not run on into the Boolean case.
        raise(94);
    case VarType::Boolean:
        // True is -1, not 1, which also makes it sort below False and 0 in compare.
        return b_ ? -1.0 : 0.0;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        return static_cast<double>(i_);
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return d_;
    case VarType::Currency:
        return currencyValue().toDouble();
    case VarType::String:
        return CDbl(s_);
    }
    raise(ErrTypeMismatch);
}

namespace {

QString currencyText(std::int64_t scaled)
{
    const bool negative = scaled < 0;
    // Work in unsigned so the most negative value does not overflow.
    const std::uint64_t mag = negative ? (~static_cast<std::uint64_t>(scaled) + 1u) : static_cast<std::uint64_t>(scaled);
    QString text = QString::number(mag / 10000u);
    std::uint64_t frac = mag % 10000u;
    if (frac != 0) {
        // Padding to four digits keeps the leading zeros of the fraction: 10500 leaves 500, which
        // becomes "0500", then "05", so the text is "1.05".
        QString digits = QString::number(frac).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

}  // namespace

QString Variant::toString() const
{
    switch (type_) {
    case VarType::Empty:
        return QString();
    case VarType::Null:
        raise(94);
    case VarType::Boolean:
        return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        return QString::number(i_);
    case VarType::Single:
        // The field holds the float widened to double; narrowing gives back exactly the float that
        // was stored.
        return CStrSingle(static_cast<float>(d_));
    case VarType::Double:
        return CStr(d_);
    case VarType::Currency:
        return currencyText(i_);
    case VarType::Date:
        return dateText(DateValue{d_});
    case VarType::String:
        return s_;
    }
    return QString();
}

std::int32_t Variant::toLong() const
{
    switch (type_) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        // The constructors for these types take at most 32 bits, so the cast cannot lose anything.
        return static_cast<std::int32_t>(i_);
    default:
        return CLng(toDouble());
    }
}

std::int16_t Variant::toInt() const
{
    // The detour through double is exact for each integer type, as a double holds every 32-bit
    // value.
    return CInt(toDouble());
}

bool Variant::toBool() const
{
    switch (type_) {
    case VarType::Empty:
        return false;
    case VarType::Null:
        raise(94);
    case VarType::Boolean:
        return b_;
    case VarType::String: {
        // The two words are tried first, ignoring case and outer blanks, because CDbl reads only
        // numbers. "0" is false and "2" is true.
        const QString t = s_.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(s_) != 0.0;
    }
    default:
        return toDouble() != 0.0;
    }
}

bool Variant::operator==(const Variant& o) const
{
    // An Integer 1 and a Long 1 are therefore unequal here, though compare calls them Equal.
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        // Two Nulls are equal as stored values, unlike in compare, which answers Null for them.
        return true;
    case VarType::Boolean:
        return b_ == o.b_;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency:
        return i_ == o.i_;
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return d_ == o.d_;
    case VarType::String:
        return s_ == o.s_;
    }
    return false;
}

}  // namespace vb
