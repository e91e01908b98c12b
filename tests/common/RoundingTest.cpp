/*
 * Checks the rounding and number-reading helpers against fixed tables and against a large set of
 * generated values. HasuShori is called through a table that also records what it writes back to
 * its arguments. CnvNumVal is compared with the slower way of turning a value into text and
 * reading that, which it must match to the last bit. Smaller tests cover null handling, number
 * formats, the largest number for a digit count and array searches. Errors are expected as VbError
 * and refusals as recorded boxes.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/Rounding.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>

namespace {

// One call of HasuShori and all it leaves behind. Position counts powers of ten, so 3 means
// thousands and -2 hundredths; for methods 3 to 5 and the significant-digit methods it is instead
// the number of leading digits to keep.
struct HasuCase {
    double value;
    int method;
    int position;
    double result;
    double valueAfter;     // the caller's value after the call
    int positionAfter;     // the caller's position after the call
};

// Every method at positions below, at and above units, with the write-backs.
const HasuCase kHasuCases[] = {
    // Method 0: half away from zero.
    {2.5, 0, 0, 3, 2.5, 0},
    {-2.5, 0, 0, -3, -2.5, 0},
    {2.4999999999, 0, 0, 2, 2.4999999999, 0},  // no single-precision step at units
    {123456, 0, 3, 123000, 123456, 3},
    {123567, 0, 3, 124000, 123567, 3},
    {1499.9, 0, 3, 1000, 1499, 3},              // caller's value truncated in place
    {-1234, 0, 3, -1000, -1234, 3},
    {-1499.9, 0, 3, -1000, -1499, 3},
    {0.7, 0, 3, 0, 0, 3},
    {98765436600.0, 0, 3, 98765440000.0, 98765436600.0, 3},  // scaled value beyond 2^24
    {-0.05, 0, -1, -0.1, -0.05, -1},
    {1.005, 0, -2, 1.01, 1.005, -2},            // lifted onto the whole number
    {1.004, 0, -2, 1.0, 1.004, -2},
    // Method 1: truncate toward zero.
    {1.99, 1, 0, 1, 1.99, 0},
    {-1.99, 1, 0, -1, -1.99, 0},
    {1999, 1, 3, 1000, 1999, 3},
    {-1999, 1, 3, -1000, -1999, 3},
    {2999.9999999, 1, 3, 2000, 2999.9999999, 3},  // no single-precision step here
    {98765436600.0, 1, 3, 98765436000.0, 98765436600.0, 3},
    {0.29, 1, -2, 0.29, 0.29, -2},               // the step keeps 28.999... at 29
    {1.23456, 1, -3, 1.234, 1.23456, -3},
    // Method 2: round up by 0.9 (single precision) and truncate.
    {1.2, 2, 0, 2, 1.2, 0},
    {1.1, 2, 0, 1, 1.1, 0},
    {5.1, 2, 0, 5, 5.1, 0},
    {-1.2, 2, 0, -2, -1.2, 0},
    {1001, 2, 3, 1000, 1001, 3},
    {1100, 2, 3, 2000, 1100, 3},
    {1000, 2, 3, 1000, 1000, 3},
    {500, 2, 3, 1000, 500, 3},
    {0.01, 2, 3, 1000, 0.01, 3},
    {-500, 2, 3, -1000, -500, 3},                // sign-symmetric
    {-1100, 2, 3, -2000, -1100, 3},
    {-1001, 2, 3, -1000, -1001, 3},
    {0.51, 2, -1, 0.6, 0.51, -1},
    {1.01, 2, -1, 1.1, 1.01, -1},
    {-0.51, 2, -1, -0.6, -0.51, -1},
    // Methods 3 to 5: leading digits; the derived position is handed back.
    {123456, 3, 2, 120000, 123456, 4},
    {123456.7, 3, 2, 120000, 123456, 4},         // through method 0 at a positive position
    {123456, 3, 7, 123456, 123456, 0},
    {-123456, 3, 2, -120000, -123456, 4},
    {0.5, 3, 1, 1, 0.5, 0},
    {129999, 4, 2, 120000, 129999, 4},
    {123456, 4, 3, 123000, 123456, 3},
    {123456.7, 4, 2, 120000, 123456.7, 4},
    {123456, 5, 2, 130000, 123456, 4},
    {120050, 5, 2, 120000, 120050, 4},
    {-123456, 5, 2, -130000, -123456, 4},
    {1234, 5, 5, 1234, 1234, 0},
    // Method 6: multiples of five units.
    {12.3, 6, 0, 15, 12.3, 0},
    {-12.3, 6, 0, -15, -12.3, 0},
    {3, 6, 0, 5, 3, 0},
    {1.2, 6, -1, 1.5, 1.2, -1},
    {12300, 6, 3, 15000, 12300, 3},
    {10400, 6, 3, 10000, 10400, 3},
    {-12300, 6, 3, -15000, -12300, 3},
    // Any other method: significant digits; a negative caller value turns positive.
    {123456, 7, 2, 120000, 123456, 2},
    {56, 7, 2, 56, 56, 2},
    {-123456, 7, 2, -120000, 123456, 2},
    {-56, 7, 2, -56, 56, 2},
    {0.5, 7, 0, 0, 0.5, 0},
    {123456789, 7, 8, 123456790, 123456789, 8},  // single-precision step applies
    {123456, -1, 3, 123000, 123456, 3},
    // Zero: nothing computed, nothing written.
    {0, 0, 3, 0, 0, 3},
    {0, 3, 2, 0, 0, 2},
    {0, 7, 2, 0, 0, 2},
};

// Method 0 at position 3 takes 123567 to 123.567, rounds to 124 and gives 124000. Method 2 adds
// 0.9 before cutting: 1001 becomes 1.901 and gives 1000, while 500 becomes 1.4 and gives 1000 as
// well. Method 3 with two digits of 123456, a six-digit number, derives position 6 - 2 = 4, gives
// 120000 and hands the 4 back. When more digits are asked for than the number has, the position
// handed back is 0.
TEST(HasuShori, MethodsPositionsAndWriteBacks)
{
    for (const HasuCase& c : kHasuCases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " method " << c.method
                                        << " position " << c.position);
        // HasuShori takes value and position by reference and may change both, so each case works
        // on its own copies and the table stays as written.
        double value = c.value;
        std::int16_t position = static_cast<std::int16_t>(c.position);
        const double r = HasuShori(value, c.method, position);
        // The comparison is exact, without a tolerance: the result must be the very double that
        // the literal in the table stands for.
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(value, c.valueAfter);
        EXPECT_EQ(position, c.positionAfter);
    }
}

TEST(HasuShori, ResultIsNeverNegativeZero)
{
    // Cutting -0.5 toward zero would naturally leave -0.0.
    double v = -0.5;
    std::int16_t p = 0;
    const double r = HasuShori(v, 1, p);
    EXPECT_EQ(r, 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
    EXPECT_FALSE(std::signbit(r));
}

TEST(HasuShori, OverflowGoesToTheCaller)
{
    // 1e308 scaled by 100 would be 1e310, beyond the double range of about 1.8e308. 1e50 and 1e39
    // fit a double but not a single, which ends near 3.4e38. In the last row the one-digit number
    // 1 gives position 1 + 32768 = 32769, past the 16-bit limit of 32767.
    struct {
        double value;
        int method;
        int position;
    } cases[] = {
        {1e308, 0, -2},   // scaled value beyond a double
        {1e50, 0, -1},    // beyond single precision
        {1e39, 2, -1},
        {1, 3, -32768},   // derived position beyond 16 bits
    };
    for (const auto& c : cases) {
        double v = c.value;
        std::int16_t p = static_cast<std::int16_t>(c.position);
        try {
            HasuShori(v, c.method, p);
            // Reached only when no error was raised; without it a missing overflow would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.value << " method " << c.method;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), vb::ErrOverflow);
        }
    }
}

TEST(CnvNumVal, ReadsLeadingNumbers)
{
    // Commas and blanks inside a number are passed over, and reading stops at the first character
    // that cannot belong to it: "12円" gives 12. A text without a leading number, Null and an empty
    // variant all give 0. The date gives 2024 because its text begins with the year.
    struct {
        vb::Variant value;
        double expected;
    } cases[] = {
        {vb::Variant(QStringLiteral("1,234.5")), 1234.5},
        {vb::Variant(QStringLiteral("12 34")), 1234},
        {vb::Variant(QStringLiteral("12円")), 12},
        {vb::Variant(QStringLiteral("abc")), 0},
        {vb::Variant(QStringLiteral("")), 0},
        {vb::Variant::null(), 0},
        {vb::Variant(), 0},
        {vb::Variant(QStringLiteral("  -1.5e1")), -15},
        {vb::Variant(QStringLiteral("&H10")), 16},
        {vb::Variant(QStringLiteral("1D2")), 100},
        {vb::Variant(static_cast<std::int16_t>(5)), 5},
        {vb::Variant(2.25), 2.25},
        {vb::Variant(0.1f), 0.1},                     // a single reads as its 7 digits
        {vb::Variant(true), 0},                       // the word True
        {vb::Variant(vb::dateFromQDate(QDate(2024, 1, 5))), 2024},
    };
    for (const auto& c : cases) {
        // A Null is named by hand here, so that toString is called only for the other values.
        SCOPED_TRACE(c.value.isNull() ? QString("null").toStdString()
                                      : c.value.toString().toStdString());
        EXPECT_EQ(CnvNumVal(c.value), c.expected);
    }
}

// Typed numbers are read without their text; each must still give what Val
// reads from the text the value converts to.
double viaText(const vb::Variant& v)
{
    return vb::Val(v.toString());
}

TEST(CnvNumVal, TypedValuesReadAsTheirText)
{
    // The expected numbers follow the text form: 0.1 + 0.2 is slightly above 0.3 as a double but
    // has 15 digits in its text and so reads as exactly 0.3. Currency counts ten-thousandths, so
    // -12345678 is -1234.5678.
    struct {
        vb::Variant value;
        double expected;
    } cases[] = {
        {vb::Variant(static_cast<std::uint8_t>(200)), 200},
        {vb::Variant(static_cast<std::int16_t>(-32768)), -32768},
        {vb::Variant(static_cast<std::int32_t>(-2147483647 - 1)), -2147483648.0},
        {vb::Variant(0.0), 0},
        {vb::Variant(-0.0), 0},
        {vb::Variant(0.1 + 0.2), 0.3},                    // 15 digits: 0.300000000000000
        {vb::Variant(1.0 / 3.0), 0.333333333333333},
        {vb::Variant(-2.0 / 3.0), -0.666666666666667},
        {vb::Variant(123456789012345678.0), 1.23456789012346e17},
        {vb::Variant(1e-9 / 3), 3.33333333333333e-10},   // beyond the exact scales
        {vb::Variant(1e300 / 7), 1.42857142857143e299},
        {vb::Variant(1.0f / 3.0f), 0.3333333},            // a single's 7 digits
        {vb::Variant(123456789.0f), 123456800},
        {vb::Variant(vb::Currency{-12345678}), -1234.5678},
        {vb::Variant(vb::Currency{0}), 0},
        {vb::Variant(false), 0},
        {vb::Variant(vb::dateFromQDate(QDate(1999, 12, 31))), 1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const double got = CnvNumVal(c.value);
        EXPECT_EQ(got, c.expected);
        // The second comparison ties the result to the text reading, while the literal above
        // guards against both ways being wrong together.
        EXPECT_EQ(got, viaText(c.value));
        // The -0.0 row must come out as plain zero, which the comparisons above cannot tell from
        // negative zero.
        EXPECT_FALSE(std::signbit(got) && got == 0);
    }
}

TEST(CnvNumVal, NumbersMatchTheirTextAcrossScalesAndTies)
{
    // Values spread over every scale, decimals near the 15th digit's ties,
    // integers and singles: the result must equal the text's to the bit.
    std::vector<vb::Variant> values;
    // A fixed seed gives the same values in every run, so a mismatch can be repeated. It must not
    // be 0, because the shifts and exclusive-ors in next would then yield 0 for ever.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        // A fraction from 0 to just under 1 with 15 decimals; the exponent below runs from -30 to
        // 29.
        const double mantissa = static_cast<double>(next() % 1000000000000000ull) / 1e15;
        const int exponent = static_cast<int>(next() % 60) - 30;
        const double v = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
        values.emplace_back(v);
        // The neighbouring double toward zero, where the 15-digit text may round differently.
        values.emplace_back(std::nextafter(v, 0.0));
        values.emplace_back(static_cast<float>(v));
        // Ties and near-ties of the 15th digit: 15 digits and a 5 at a few scales.
        const double digits15 = static_cast<double>(100000000000000ull + next() % 900000000000000ull);
        // digits15 always has exactly 15 digits, and with the half added it is still exact in a
        // double. Dividing by a power from 10^0 to 10^19 then rounds, so most quotients lie just
        // beside the tie; the next line adds the neighbour above.
        const double tie = (digits15 + 0.5) / std::pow(10.0, next() % 20);
        values.emplace_back(tie);
        values.emplace_back(std::nextafter(tie, 1e300));
        // Stays below 2^53, about 9.0e15, so the conversion to double loses nothing.
        values.emplace_back(static_cast<double>(static_cast<std::int64_t>(next() % 2000000000000000ull)));
        values.emplace_back(vb::Currency{static_cast<std::int64_t>(next() % 100000000000000000ull)});
    }
    // Limits picked by hand: powers of ten around the 15-digit border, the smallest double above
    // zero and the lowest one of all. The last has 15-digit text that rounds to
    // 1.79769313486232E+308, slightly beyond the range.
    for (double v : {0.5, 2.5, 1e15, 999999999999999.5, 1e16 - 1, 1e22, 1e23, 1e-8, 1e-7, 5e-324, -1.7976931348623157e308})
        values.emplace_back(v);
    // An error (6 for a text beyond the range) is an outcome too.
    auto outcome = [](auto read, const vb::Variant& v) -> std::pair<double, int> {
        try {
            // A value is paired with error 0 and an error with value 0, so both kinds of outcome
            // can be compared with one operator.
            return {read(v), 0};
        } catch (const vb::VbError& e) {
            return {0, e.number()};
        }
    };
    int mismatches = 0;
    for (const vb::Variant& v : values) {
        const auto got = outcome(CnvNumVal, v), want = outcome(viaText, v);
        // The counter moves only when the outcomes differ, since && stops before it otherwise. The
        // first ten mismatches are printed in full and the rest only counted, which keeps a broad
        // failure readable.
        if (got != want && mismatches++ < 10)
            ADD_FAILURE() << v.toString().toStdString() << ": " << got.first << " (" << got.second << ") against "
                          << want.first << " (" << want.second << ")";
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(CnvNumVal, NumberBeyondDoubleOverflows)
{
    try {
        CnvNumVal(vb::Variant(QStringLiteral("1E400")));
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrOverflow);
    }
}

TEST(NullToStr, OnlyNullChanges)
{
    const vb::Variant n = NullToStr(vb::Variant::null());
    // Null turns into an empty text. The Integer below keeps its type and is not turned into text,
    // and an empty variant stays empty.
    EXPECT_TRUE(n.isText());
    EXPECT_EQ(n.stringValue(), QString());
    const vb::Variant i = NullToStr(vb::Variant(static_cast<std::int16_t>(5)));
    EXPECT_EQ(i.type(), vb::VarType::Integer);
    EXPECT_EQ(i.intValue(), 5);
    EXPECT_TRUE(NullToStr(vb::Variant()).isEmpty());
}

TEST(GetNumFormat, DecimalsAfterThePoint)
{
    EXPECT_EQ(GetNumFormat(0), QStringLiteral("#,##0"));
    EXPECT_EQ(GetNumFormat(2), QStringLiteral("#,##0.00"));
    // A negative count is treated like 0: no decimals and no point.
    EXPECT_EQ(GetNumFormat(-1), QStringLiteral("#,##0"));
}

TEST(GetMaxNumber, NinesAndRefusals)
{
    // Placed before the first call, so that it also shows that the accepted digit counts raise no
    // box.
    ui::MsgRecorder boxes;
    // The first argument is the number of nines before the point and the second the number after
    // it: 3 and 2 give 999.99.
    EXPECT_EQ(GetMaxNumber(3, 0), 999);
    EXPECT_EQ(GetMaxNumber(3, 2), 999.99);
    EXPECT_EQ(GetMaxNumber(14, 0), 99999999999999.0);
    EXPECT_EQ(boxes.count(), 0);

    // 14 digits is the most that is accepted. From here on a refusal shows a box and returns 0, so
    // a caller that sees 0 has been refused.
    EXPECT_EQ(GetMaxNumber(15, 0), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("15桁以上は無理だってば"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.last().caption, ui::programTitle());

    EXPECT_EQ(GetMaxNumber(0, 2), 0);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("0桁もだーめだめだめだめー"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);

    try {
        // A negative count is not refused with a box like 0 and 15 but raises an error; the count
        // checked at the end stays at 2.
        GetMaxNumber(-1, 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrInvalidCall);
    }
    EXPECT_EQ(boxes.count(), 2);
}

TEST(SafeUBound, LastIndexOrMinusOne)
{
    // The result is the size less one, so an empty list gives -1 where a last index is missing.
    EXPECT_EQ(SafeUBound(std::vector<vb::Variant>{}), -1);
    EXPECT_EQ(SafeUBound(std::vector<vb::Variant>(3)), 2);
    EXPECT_EQ(SafeUBound(QStringList{QStringLiteral("a")}), 0);
}

TEST(IndexOfArray, ComparesAsTheRunTimeDoes)
{
    // The Null comes first, so every search in this list has to get past it. Text and numbers of
    // like value, and two number types holding 2, stand side by side to show what counts as equal.
    const std::vector<vb::Variant> a = {
        vb::Variant::null(),
        vb::Variant(QStringLiteral("1")),
        vb::Variant(QStringLiteral("b")),
        vb::Variant(static_cast<std::int16_t>(2)),
        vb::Variant(QStringLiteral("b")),
        vb::Variant(2.0),
    };
    EXPECT_EQ(IndexOfArray(a, vb::Variant(QStringLiteral("b"))), 2);  // the first of two
    // A 32-bit 2 matches the 16-bit 2 at index 3, before the double at index 5: numbers are
    // compared by value and not by type.
    EXPECT_EQ(IndexOfArray(a, vb::Variant(static_cast<std::int32_t>(2))), 3);  // numerically
    EXPECT_EQ(IndexOfArray(a, vb::Variant(QStringLiteral("B"))), -1);  // case counts
    EXPECT_EQ(IndexOfArray(a, vb::Variant(static_cast<std::int32_t>(1))), -1);  // not the text 1
    // Null equals nothing, not even the Null at index 0.
    EXPECT_EQ(IndexOfArray(a, vb::Variant::null()), -1);
    EXPECT_EQ(IndexOfArray(std::vector<vb::Variant>{}, vb::Variant(1.0)), -1);

    // Lists of plain element types work too, and again the first of two equal entries is found.
    EXPECT_EQ(IndexOfArray(std::vector<int>{3, 5, 5}, 5), 1);
    EXPECT_EQ(IndexOfArray(QStringList{QStringLiteral("x")}, QStringLiteral("y")), -1);
}

}  // namespace
