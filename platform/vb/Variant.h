#pragma once

#include <QString>
#include <cstdint>

namespace vb {

// Type codes as the run time's VarType reports them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,  // 64-bit scaled by 10,000
    Date = 7,      // days since 1899-12-30, time as the fraction
    String = 8,
    Boolean = 11,
    Byte = 17,
};

struct Currency {
    std::int64_t scaled = 0;  // value × 10,000
    static Currency fromDouble(double v);  // rounds ties to even; overflow raises 6
    double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
    bool operator==(const Currency&) const = default;
};

// A date as the run time holds it: days since 1899-12-30 with the time of day as
// the fraction (negative days count back, the fraction still moves forward).
struct DateValue {
    double serial = 0.0;
    bool operator==(const DateValue&) const = default;
};

// The run time's variant: unset, null, a number of a given width, a boolean, a
// date or a text. It stores what it is given; conversions follow the run
// time's rules and raise VbError (13 type mismatch, 6 overflow).
class Variant {
public:
    Variant() = default;  // unset
    Variant(bool v);
    Variant(std::uint8_t v);
    Variant(std::int16_t v);
    Variant(std::int32_t v);
    Variant(float v);
    Variant(double v);
    Variant(Currency v);
    Variant(DateValue v);
    Variant(const QString& v);
    Variant(QString&& v);
    Variant(const char* utf8);

    static Variant null();
    static Variant empty() { return Variant(); }

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isText() const { return type_ == VarType::String; }
    bool isNumber() const;  // byte, integer, long, single, double, currency
    // IsNumeric: numbers, booleans, unset, and texts that read wholly as a number.
    bool isNumeric() const;

    // Raw stored values; valid only for the matching type.
    bool boolValue() const { return b_; }
    std::int64_t intValue() const { return i_; }        // byte, integer, long
    double doubleValue() const { return d_; }           // single (as stored), double, date serial
    Currency currencyValue() const { return Currency{i_}; }
    const QString& stringValue() const { return s_; }

    // Conversions as CDbl, CStr, CLng, CInt, CBool. Null raises 94 ("Null の使い方が不正です") for
    // numbers and texts; unset converts to 0 or "". Texts are read as the run time's
    // CDbl does (wholly numeric, commas as thousands separators, otherwise 13).
    double toDouble() const;
    QString toString() const;
    std::int32_t toLong() const;
    std::int16_t toInt() const;
    bool toBool() const;

    // Equality of stored type and value (texts exactly); not the run time's "=".
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

private:
    VarType type_ = VarType::Empty;
    bool b_ = false;
    std::int64_t i_ = 0;
    double d_ = 0.0;
    QString s_;
};

// The run time's comparison of two variants (Option Compare Binary): numbers, booleans,
// currency and dates numerically; texts by UTF-16 code units, letter case counting; a
// number is below any text; unset reads as 0 against a number and "" against a text;
// null on either side gives Null (neither equal nor unequal).
enum class CompareResult { Less, Equal, Greater, Null };
CompareResult compare(const Variant& a, const Variant& b);

}  // namespace vb
