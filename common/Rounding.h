#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/vb/Variant.h"

// The rounding routine every computed value goes through, and the number
// conversions of stored and typed values.

// Rounds value by method at the digit position (0 units, -k the k-th decimal,
// +k multiples of 10^k). Methods: 0 half away from zero, 1 truncate, 2 round up
// (remainders below a tenth dropped), 3-5 the same keeping `position` leading
// digits, 6 round up to multiples of five units, anything else truncation to
// `position` significant digits.
// Both references are written back as callers rely on: method 0 at a positive
// position truncates `value` to its integer part; methods 3-5 store the derived
// position in `position`; methods other than 0-6 replace a negative `value` by
// its absolute value. A zero value returns 0 and writes nothing.
// Arithmetic overflow raises vb::VbError 6.
double HasuShori(double& value, std::int32_t method, std::int16_t& position);

// A stored or typed value as a number: null, unset and "" give 0; a text loses
// every "," and is read as Val reads it ("12円" 12, "abc" 0); other values
// give what Val reads from their text form (a Double its 15 digits).
double CnvNumVal(const vb::Variant& value);

// Null becomes ""; anything else is returned as it is.
vb::Variant NullToStr(const vb::Variant& value);

// A stored value as a Long (CnvNumVal, then the run time's CLng) and as a
// text (null and unset give ""): the forms the report core reads columns in.
std::int32_t CnvLngVal(const vb::Variant& value);
QString CnvStrVal(const vb::Variant& value);

// "#,##0" with `decimals` zeros after a ".".
QString GetNumFormat(std::int16_t decimals);

// The largest number with `digits` integer digits and `decimals` decimals
// (3, 2 give 999.99). 0 or 15 and more digits show a critical box and give 0;
// a negative count raises vb::VbError 5.
double GetMaxNumber(std::int16_t digits, std::int16_t decimals);

// Upper bound of an array: its last index, -1 when it has no elements.
template <class Seq>
inline std::int32_t SafeUBound(const Seq& array)
{
    return static_cast<std::int32_t>(array.size()) - 1;
}

// First index whose element equals value as the run time's "=" compares
// variants (numbers numerically, texts exactly, a number never equals a text,
// null equals nothing); -1 when none does.
std::int32_t IndexOfArray(const std::vector<vb::Variant>& array, const vb::Variant& value);

// The same for arrays of plain numbers or texts.
template <class Seq, class T>
    requires(!std::is_same_v<typename Seq::value_type, vb::Variant>)
inline std::int32_t IndexOfArray(const Seq& array, const T& value)
{
    std::int32_t i = 0;
    for (const auto& e : array) {
        if (e == value)
            return i;
        ++i;
    }
    return -1;
}
