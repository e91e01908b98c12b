/*
 * Pins the conversions between text and numbers and the rounding between number types. Val reads
 * as much of a text as it can, while CDbl and IsNumeric need the whole text to be a number; CStr
 * and CStrSingle write the text form. Narrowing rounds first and checks the range afterwards,
 * raising an overflow error on failure. The last test chains CStr with Val and CDbl over
 * pseudo-random values, so a change to either the writing or the reading side can break it.
 */
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vb;

namespace {

struct ValCase {
    const char* text;
    double expected;
};

// Reading stops at the first character that cannot continue the number, and blanks, tabs and line
// breaks are skipped even between digits. An exponent without digits is dropped, so "1e+" gives 1.
// Hex and octal values that fit 16 bits are read as signed 16-bit numbers: &HFFFF is -1, but
// &H10000 is 65536. A trailing & lifts that, making &HFFFF& 65535. Wider values are signed 32-bit,
// so &HFFFFFFFF is -1 again.
const ValCase kValCases[] = {
    {"", 0},
    {"abc", 0},
    {"12円", 12},
    {"1,234", 1},
    {"  42", 42},
    {"1 2 3", 123},
    {"\t1\n2 .5", 12.5},
    {"-3.25", -3.25},
    {"+7", 7},
    {"- 7", -7},
    {"--1", 0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"5.", 5},
    {".", 0},
    {"1.2.3", 1.2},
    {"1e3", 1000},
    {"1E+3", 1000},
    {"2.5e-2", 0.025},
    {"1D2", 100},
    {"1d-1", 0.1},
    {"1e", 1},
    {"1e+", 1},
    {"1ex", 1},
    {"&HFF", 255},
    {"&hff", 255},
    {"&HFFFF", -1},
    {"&H8000", -32768},
    {"&H7FFF", 32767},
    {"&H10000", 65536},
    {"&HFFFFFFFF", -1},
    {"&H80000000", -2147483648.0},
    {"&HFFFF&", 65535},
    {"&O17", 15},
    {"&O177777", -1},
    {"&O8", 0},
    {"&H", 0},
    {"&HG1", 0},
    {"& H 1 F", 31},
    {"&HFFzz", 255},
    {"１２", 0},           // full-width digits are not digits to Val
    {"12３", 12},
    {"　12", 0},           // the ideographic space is not a blank to Val
    {"0.1", 0.1},
    {"123456789012345678", 123456789012345678.0},
    {"1e-400", 0},
    {"00012", 12},
};

}  // namespace

TEST(VbVal, ReadsNumbersAsTheRunTimeDoes)
{
    for (const ValCase& c : kValCases) {
        // The comparison is exact, with no tolerance, so a result that is off in its last bit
        // fails.
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(VbVal, NeverGivesNegativeZeroAndOverflowsBeyondDouble)
{
    // signbit is needed because -0.0 == 0.0 holds, so EXPECT_EQ could not tell the two apart.
    EXPECT_FALSE(std::signbit(Val("-0")));
    EXPECT_EQ(errorOf([] { Val("1e400"); }), ErrOverflow);
    // This is -1e309, beyond the largest double of about 1.8e308. The other extreme raises
    // nothing: "1e-400" simply gives 0.
    EXPECT_EQ(errorOf([] { Val("-0.01e311"); }), ErrOverflow);
    // Nine hex digits make 2^32, one more than 32 bits can hold.
    EXPECT_EQ(errorOf([] { Val("&H100000000"); }), ErrOverflow);
}

TEST(VbCDbl, WholeTextMustBeANumber)
{
    // Unlike Val, CDbl takes group commas, full-width digits and signs, and ideographic spaces at
    // the ends. The commas need not stand at thousands: "1,2,3" is 123.
    const struct {
        const char* text;
        double expected;
    } ok[] = {
        {"1,234", 1234},     {" 12 ", 12},      {"-1,234.5", -1234.5}, {"1e3", 1000},
        {"1D2", 100},        {"&HFF", 255},     {"１２３", 123},       {"－５", -5},
        {"　８　", 8},       {".5", 0.5},       {"5.", 5},             {"+3", 3},
        {"1,2,3", 123},      {"0", 0},
    };
    for (const auto& c : ok) {
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(CDbl(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // Several of these give a number through Val, such as "1 2" and "1e". Here a blank inside, a
    // leading comma or an unfinished exponent spoils the whole text.
    const char* bad[] = {"", "  ", "12円", "abc", "1 2", ",1", "1e", "1e+", ".", "-", "1..2", "&H", "1.2.3", "\\100"};
    for (const char* t : bad) {
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(t))) << t;
        EXPECT_EQ(errorOf([t] { CDbl(QString::fromUtf8(t)); }), ErrTypeMismatch) << t;
    }
    // CDbl tells a number that is too large from a text that is no number, but IsNumeric answers
    // false to both.
    EXPECT_EQ(errorOf([] { CDbl("1e999"); }), ErrOverflow);
    EXPECT_FALSE(IsNumeric("1e999"));
}

TEST(VbCStr, FifteenSignificantDigitsAndTheRunTimesExponentForm)
{
    // Plain digits are used from 0.0001 up to 999999999999999; 1e15 and 0.00001 switch to an
    // exponent of at least two digits. Rounding to fifteen digits hides the binary tail of 0.1 +
    // 0.2, and negative zero loses its sign.
    const struct {
        double v;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.1, "0.1"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123.456, "123.456"},
        {1234567.5, "1234567.5"},
        {100000000000000.0, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-05"},
        {-0.000015, "-1.5E-05"},
        {1e-100, "1E-100"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {12.5, "12.5"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStr(c.v), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(VbCStr, SingleUsesSevenDigits)
{
    EXPECT_EQ(CStrSingle(0.1f), "0.1");
    EXPECT_EQ(CStrSingle(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(CStrSingle(1234567.0f), "1234567");
    // Eight integer digits exceed the seven that a Single keeps, so the text rounds to 1.234568
    // and takes an exponent.
    EXPECT_EQ(CStrSingle(12345678.0f), "1.234568E+07");
    EXPECT_EQ(CStrSingle(0.9f), "0.9");
}

TEST(VbRounding, TiesGoToEvenAndOverflowRaisesSix)
{
    // Each row runs through both CInt and CLng, so its expected value has to fit an Integer.
    // -32768.5 is in range because the tie goes to -32768 before the check.
    const struct {
        double v;
        int expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
        {2.4999999, 2}, {2.5000001, 3}, {-1.6, -2}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.v), c.expected) << c.v;
        EXPECT_EQ(CLng(c.v), c.expected) << c.v;
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CByte(254.5), 254);
    // -0.5 rounds to 0 before the range check, so it is a valid Byte, while -0.6 becomes -1 and
    // overflows.
    EXPECT_EQ(CByte(-0.5), 0);

    // 32767.5 is a tie that goes up to the even 32768, just out of range. NaN fails every ordered
    // comparison, so a range check must be written to catch it.
    const double intOverflow[] = {32767.5, 32768, -32768.6, 1e10, std::nan("")};
    for (double v : intOverflow)
        EXPECT_EQ(errorOf([v] { CInt(v); }), ErrOverflow) << v;
    const double longOverflow[] = {2147483647.5, -2147483648.6, 1e300};
    for (double v : longOverflow)
        EXPECT_EQ(errorOf([v] { CLng(v); }), ErrOverflow) << v;
    const double byteOverflow[] = {255.5, -0.6, 256};
    for (double v : byteOverflow)
        EXPECT_EQ(errorOf([v] { CByte(v); }), ErrOverflow) << v;
}

TEST(VbRounding, FixTowardZeroIntTowardMinusInfinity)
{
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.7), -3);
    // A whole negative number stays as it is; only a fraction makes Int step down.
    EXPECT_EQ(Int(-2.0), -2);
}

TEST(VbRounding, CSngIsARealBinary32Step)
{
    EXPECT_EQ(CSng(0.9), static_cast<double>(0.9f));
    EXPECT_NE(CSng(0.9), 0.9);
    // 16777217 is 2^24 + 1, the first whole number that binary32 cannot hold, and the tie goes to
    // the even 16777216.
    EXPECT_EQ(CSng(16777217.0), 16777216.0);
    EXPECT_EQ(CSng(1.5), 1.5);
    EXPECT_EQ(errorOf([] { CSng(1e39); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { CSng(-1e39); }), ErrOverflow);
}

TEST(VbError, CarriesTheJapaneseDescription)
{
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {5, "プロシージャの呼び出し、または引数が不正です。"},
        {6, "オーバーフローしました。"},
        {7, "メモリが不足しています。"},
        {9, "インデックスが有効範囲にありません。"},
        {11, "0 で除算しました。"},
        {13, "型が一致しません。"},
        {94, "Null の使い方が不正です。"},
        {380, "プロパティの値が不正です。"},
    };
    for (const auto& c : cases) {
        // The error is caught by hand because its description is checked as well as its number.
        // ADD_FAILURE reports a raise that returns and lets the remaining rows run.
        try {
            vb::raise(c.number);
            ADD_FAILURE() << "no throw";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), QString::fromUtf8(c.text));
            // what() must carry the description as UTF-8 bytes.
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(VbCStr, ValReadsBackWhatCStrWrites)
{
    // CStr keeps 15 significant digits, so the text is stable through Val.
    std::uint64_t seed = 88172645463325252ull;
    // An xorshift generator with a fixed seed, so each run sees the same values and a failure can
    // be repeated. The seed must not be 0, since shifts and xors would keep it there.
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        // The mantissa runs from 0 to just under 1e6 in steps of a millionth, and the exponent
        // from -20 to 19, so both the plain and the exponent form of CStr occur.
        const double mantissa = static_cast<double>(next() % 1000000000000ull) / 1e6;
        const int exp = static_cast<int>(next() % 40) - 20;
        const double v = ((next() & 1) ? -1 : 1) * mantissa * std::pow(10.0, exp);
        const QString text = CStr(v);
        // Texts are compared, not doubles: CStr has already rounded v to fifteen digits, so the
        // value read back may differ from v.
        EXPECT_EQ(CStr(Val(text)), text) << text.toStdString();
        EXPECT_EQ(CStr(CDbl(text)), text) << text.toStdString();
        // Val stops at a comma, so a grouped text would be cut short: "1,234" reads as 1.
        ASSERT_FALSE(text.contains(u',')) << text.toStdString();
    }
}
