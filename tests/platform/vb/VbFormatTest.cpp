/*
 * Pins the text that Format builds from a value and a picture string, and that FormatDate builds
 * from a date. Plain doubles run through one large constant table. Variants then show that the
 * stored type decides the precision and whether a value is taken as a number, text or a date. The
 * last test checks the date letters against one fixed moment.
 */
#include "platform/vb/Variant.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbRuntime.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace vb;

namespace {

// Both strings are UTF-8 and may hold Japanese literals, so the loop decodes them with fromUtf8.
struct FormatCase {
    double value;
    const char* picture;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    // Grouping and fixed decimals.
    {0, "#,##0", "0"},
    {1234, "#,##0", "1,234"},
    {1234567.5, "#,##0", "1,234,568"},
    {-1234, "#,##0", "-1,234"},
    {999.5, "#,##0", "1,000"},
    {-999.5, "#,##0", "-1,000"},
    {123, "#,##0", "123"},
    {1234.5, "#,##0.00", "1,234.50"},
    {0.005, "#,##0.00", "0.01"},
    {-0.004, "#,##0.00", "0.00"},  // rounds to nothing: no minus sign
    {123456789.125, "###,###,##0.00", "123,456,789.13"},
    {0.5, "###,###,##0.00", "0.50"},
    {1e20, "#,##0", "100,000,000,000,000,000,000"},
    // Decimal-correct half away from zero at 15 significant digits.
    {1.005, "0.00", "1.01"},
    {2.675, "0.00", "2.68"},
    {1.0049999, "0.00", "1.00"},
    {-2.5, "0", "-3"},
    {2.5, "0", "3"},
    {0.15, "0.0", "0.2"},
    {0.25, "0.0", "0.3"},
    {0.35, "0.0", "0.4"},
    {1.45, "0.0", "1.5"},
    {8.345, "0.00", "8.35"},
    {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
    {9.995, "0.00", "10.00"},
    {12.34, "0.0", "12.3"},
    {5, "0.00", "5.00"},
    {12.345, "##0.0", "12.3"},
    {0.05, "##0.0", "0.1"},
    // "#" decimals: trailing zeros and a bare point are left out.
    {1234, "#,##0.##", "1,234"},
    {1234.5, "#,##0.##", "1,234.5"},
    {1234.567, "#,##0.##", "1,234.57"},
    {1234.001, "#,##0.##", "1,234"},
    {0, "#,##0.##", "0"},
    {-0.5, "#,##0.##", "-0.5"},
    {0, "#,###.#", ""},
    {14810, "#,###.#", "14,810"},
    {0.5, "#.0", ".5"},
    {0, "#.0", ".0"},
    {12, "0.##", "12"},
    // "#" integer digits.
    {0, "#", ""},
    {0.4, "#", ""},
    {0.5, "#", "1"},
    {0, "#,###", ""},
    {1234, "####", "1234"},
    {12345, "##0", "12345"},
    {7, "00", "07"},
    {7, "000", "007"},
    {1234, "00", "1234"},
    {7, "#0", "7"},
    {1234567, "000-0000", "123-4567"},
    {1234, "########0", "1234"},
    // Percent, literals, scaling commas.
    {0.125, "0%", "13%"},
    {0.035, "0.0%", "3.5%"},
    {1234, "#,##0円", "1,234円"},
    {1234, "#,##0\"㎡\"", "1,234㎡"},
    {1234, "\\#0", "#1234"},
    {5, "+#,##0", "+5"},
    {1234567, "#,##0,", "1,235"},
    // Sections.
    {5, "#,##0;(#,##0)", "5"},
    {-5, "#,##0;(#,##0)", "(5)"},
    {-5, "#,##0;▲#,##0;\"ゼロ\"", "▲5"},
    {0, "#,##0;▲#,##0;\"ゼロ\"", "ゼロ"},
    {0, "#,##0;▲#,##0", "0"},
    {-5, "0;;ゼロ", "-5"},
    {0, "0;-0;", "0"},
    {5, "\"a;b\"0", "a;b5"},
    // Empty picture: the general text.
    {0.1, "", "0.1"},
    {-1e16, "", "-1E+16"},
};

}  // namespace

TEST(VbFormat, NumberPictures)
{
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.picture;
    }
}

TEST(VbFormat, VariantsFormatByTheirOwnPrecision)
{
    // Empty is not formatted as 0 here: the double 0 under the same picture gives "0", while Empty
    // and Null give no text.
    EXPECT_EQ(Format(Variant(), "#,##0"), "");
    EXPECT_EQ(Format(Variant::null(), "#,##0"), "");
    // Text that does not read as a number passes through unchanged; text that does, such as
    // "1,234.5", is converted and then formatted.
    EXPECT_EQ(Format(Variant("abc"), "#,##0"), "abc");
    EXPECT_EQ(Format(Variant("1,234.5"), "#,##0.00"), "1,234.50");
    EXPECT_EQ(Format(Variant(std::int32_t(-1234)), "#,##0"), "-1,234");
    // With a picture True is the number -1; with an empty picture it keeps its own text.
    EXPECT_EQ(Format(Variant(true), "0"), "-1");
    EXPECT_EQ(Format(Variant(true), ""), "True");
    // A single carries seven significant digits, not its binary tail.
    EXPECT_EQ(Format(Variant(0.1f), "0.000000000"), "0.100000000");
    // 1.005f is about 1.004999995 in binary, which would give 1.00 at fifteen digits. Cut to seven
    // digits it is 1.005000 and rounds up.
    EXPECT_EQ(Format(Variant(1.005f), "0.00"), "1.01");
    // Currency is exact to four decimals, past 15 significant digits.
    EXPECT_EQ(Format(Variant(Currency{9223372036854775807LL}), "#,##0.0000"), "922,337,203,685,477.5807");
    // The amount is -1.2345, a tie at three decimals, and it goes away from zero.
    // Currency::fromDouble sends its ties to even instead.
    EXPECT_EQ(Format(Variant(Currency{-12345}), "0.000"), "-1.235");
    EXPECT_EQ(Format(Variant(Currency{0}), "0;-0;\"ゼロ\""), QStringLiteral("ゼロ"));
    // Dates: a date picture, or the serial as a number.
    const Variant d(dateFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))));
    EXPECT_EQ(Format(d, "yyyy/mm/dd hh:nn:ss"), "2024/03/05 07:08:09");
    // A picture without date letters gets the serial: 2024-03-05 is day 45356, and the time adds
    // about 0.297, which rounds away.
    EXPECT_EQ(Format(d, "#,##0"), "45,356");
    EXPECT_EQ(Format(d, ""), "2024/03/05 7:08:09");
}

TEST(VbFormat, DatePictures)
{
    // Month, day, hour, minute and second are all single digits, so padded and unpadded forms give
    // different text.
    const DateValue d = dateFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    // "mm" depends on its place: after an hour it is the minute, 08, and elsewhere the month, 03,
    // while "nn" gives the minute. "aaa" and "aaaa" give Japanese weekday names, "ddd" and "dddd"
    // English ones. Quoted or backslashed letters are copied as they stand. "y" is the day of the
    // year: 31 + 29 + 5 = 65.
    const struct {
        const char* picture;
        const char* expected;
    } cases[] = {
        {"yyyy/mm/dd", "2024/03/05"},
        {"yy/m/d", "24/3/5"},
        {"yyyymmdd", "20240305"},
        {"h:mm:ss", "7:08:09"},
        {"hh:nn", "07:08"},
        {"yyyy年m月d日", "2024年3月5日"},
        {"m月d日(aaa)", "3月5日(火)"},
        {"aaaa", "火曜日"},
        {"ddd dddd mmm mmmm", "Tue Tuesday Mar March"},
        {"\"d\"\\m yyyy", "dm 2024"},
        {"y", "65"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(d, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;
    }
}
