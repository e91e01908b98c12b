/*
 * Pins the value rules of Variant, Currency and the date types: which type tag a constructor
 * gives, how each tag converts to a number, text or truth value, how two values compare, and how
 * day serials map to the calendar. The tests share no state and can run in any order. Conversions
 * that must fail run in a lambda handed to errorOf, whose result is compared with an error number.
 * The longer checks are tables walked by one loop, which prints the row's input or expected text
 * when a row fails.
 */
#include "platform/vb/Variant.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace vb;

// Equality is strict here: the tag counts as well as the value, so an Integer 3 differs from a
// Long 3, and Empty differs from an empty string. compare() is the looser relation, in which Empty
// equals both 0 and "".
TEST(VbVariant, KeepsTheStoredType)
{
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant::null().type(), VarType::Null);
    EXPECT_EQ(Variant(std::uint8_t(3)).type(), VarType::Byte);
    EXPECT_EQ(Variant(std::int16_t(3)).type(), VarType::Integer);
    EXPECT_EQ(Variant(std::int32_t(3)).type(), VarType::Long);
    EXPECT_EQ(Variant(3.0f).type(), VarType::Single);
    EXPECT_EQ(Variant(3.0).type(), VarType::Double);
    // Currency holds its amount times 10000 in an integer, so 30000 stands for 3.
    EXPECT_EQ(Variant(Currency{30000}).type(), VarType::Currency);
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(DateValue{1.0}).type(), VarType::Date);
    EXPECT_EQ(Variant("x").type(), VarType::String);
    // A default QString is still stored as a String and does not turn into Empty.
    EXPECT_EQ(Variant(QString()).type(), VarType::String);

    EXPECT_NE(Variant(std::int16_t(3)), Variant(std::int32_t(3)));
    EXPECT_NE(Variant(), Variant(QString()));
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_EQ(Variant("土地"), Variant(QStringLiteral("土地")));
    EXPECT_EQ(Variant(Currency{5}), Variant(Currency{5}));
}

TEST(VbVariant, ToDoubleFollowsCDbl)
{
    EXPECT_EQ(Variant().toDouble(), 0);
    // True counts as -1 in numeric conversions, not as the 1 that C++ gives.
    EXPECT_EQ(Variant(true).toDouble(), -1);
    EXPECT_EQ(Variant(false).toDouble(), 0);
    EXPECT_EQ(Variant(std::uint8_t(255)).toDouble(), 255);
    EXPECT_EQ(Variant(std::int16_t(-32768)).toDouble(), -32768);
    // A Single widens bit for bit, so the result is the binary value of 0.9f and not the double
    // 0.9.
    EXPECT_EQ(Variant(0.9f).toDouble(), static_cast<double>(0.9f));
    EXPECT_EQ(Variant(Currency{12345}).toDouble(), 1.2345);
    EXPECT_EQ(Variant(DateValue{45000.5}).toDouble(), 45000.5);
    // Group commas and outer blanks are accepted, but the whole text must be a number. "12円" and
    // "" raise a type mismatch, where Val would give 12 and 0.
    EXPECT_EQ(Variant("1,234").toDouble(), 1234);
    EXPECT_EQ(Variant(" 12.5 ").toDouble(), 12.5);
    EXPECT_EQ(errorOf([] { Variant("12円").toDouble(); }), ErrTypeMismatch);
    EXPECT_EQ(errorOf([] { Variant("").toDouble(); }), ErrTypeMismatch);
    // Null has no numeric or text value and raises 94 in each of these conversions, while Empty
    // quietly becomes 0 or "".
    EXPECT_EQ(errorOf([] { Variant::null().toDouble(); }), 94);
    EXPECT_EQ(errorOf([] { Variant::null().toString(); }), 94);
    EXPECT_EQ(errorOf([] { Variant::null().toLong(); }), 94);
}

TEST(VbVariant, ToStringFollowsCStr)
{
    // Date rows: a whole serial prints no time, and day 0 prints no date. In -1.25 the whole part
    // picks the day, 1899/12/29, and the fraction counts forward from its midnight, giving
    // 6:00:00. 1.0 - 1e-9 lies less than a millisecond before midnight, so it must round up to the
    // next day, not print as 24:00:00. INT64_MIN has no positive counterpart in 64 bits, so its
    // sign cannot be split off by plain negation.
    const struct {
        Variant v;
        const char* expected;
    } cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(std::int32_t(-12)), "-12"},
        {Variant(0.1), "0.1"},
        {Variant(1e15), "1E+15"},
        {Variant(0.1f), "0.1"},
        {Variant(Currency{12345000}), "1234.5"},
        {Variant(Currency{-5000}), "-0.5"},
        {Variant(Currency{1}), "0.0001"},
        {Variant(Currency{0}), "0"},
        {Variant(Currency{INT64_MIN}), "-922337203685477.5808"},
        {Variant(DateValue{45292.0}), "2024/01/01"},
        {Variant(DateValue{45292.375}), "2024/01/01 9:00:00"},
        {Variant(DateValue{0.5}), "12:00:00"},
        {Variant(DateValue{0.0}), "0:00:00"},
        {Variant(DateValue{-1.25}), "1899/12/29 6:00:00"},
        {Variant(DateValue{1.0 - 1e-9}), "1899/12/31"},
        {Variant("abc"), "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(VbVariant, IntegerConversionsRoundToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text and Currency follow the
    // same rule, the scaled 25000 being 2.5.
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant("3.5").toLong(), 4);
    EXPECT_EQ(Variant(Currency{25000}).toInt(), 2);
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant().toLong(), 0);
    // 40000 fits a Long but is above 32767, the top of the Integer range.
    EXPECT_EQ(errorOf([] { Variant(std::int32_t(40000)).toInt(); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { Variant("x").toLong(); }), ErrTypeMismatch);
}

TEST(VbVariant, ToBoolAndIsNumeric)
{
    // The words true and false are matched without regard to case; other text has to read as a
    // number, so "yes" is a type mismatch.
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("False").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    // Truth means not equal to zero, tested without rounding: toLong would turn 0.5 into 0.
    EXPECT_TRUE(Variant(0.5).toBool());
    EXPECT_FALSE(Variant().toBool());
    EXPECT_EQ(errorOf([] { Variant("yes").toBool(); }), ErrTypeMismatch);

    EXPECT_TRUE(Variant().isNumeric());
    EXPECT_TRUE(Variant(true).isNumeric());
    EXPECT_TRUE(Variant("1,234").isNumeric());
    EXPECT_TRUE(Variant("１２").isNumeric());
    EXPECT_FALSE(Variant("").isNumeric());
    EXPECT_FALSE(Variant::null().isNumeric());
    EXPECT_FALSE(Variant(DateValue{1}).isNumeric());
    // isNumber is narrower than isNumeric: a Boolean passes the latter but not the former.
    EXPECT_TRUE(Variant(Currency{1}).isNumber());
    EXPECT_FALSE(Variant(true).isNumber());
}

TEST(VbCurrency, FromDoubleRoundsToEvenAndOverflows)
{
    EXPECT_EQ(Currency::fromDouble(1.5).scaled, 15000);
    // The tie is judged after scaling: 0.00005 becomes 0.5 and goes to the even 0, and -0.00025
    // becomes -2.5 and goes to -2.
    EXPECT_EQ(Currency::fromDouble(0.00005).scaled, 0);
    EXPECT_EQ(Currency::fromDouble(0.00015).scaled, 1);  // 1.4999... after scaling, as the run time computes it
    EXPECT_EQ(Currency::fromDouble(2.5 / 10000 * 3).scaled, 8);
    EXPECT_EQ(Currency::fromDouble(-0.00025).scaled, -2);
    EXPECT_EQ(Currency::fromDouble(-1234.5678).scaled, -12345678);
    // 1e15 scales to 1e19, past the signed 64-bit limit of about 9.22e18.
    EXPECT_THROW(Currency::fromDouble(1e15), VbError);
    EXPECT_THROW(Currency::fromDouble(-1e15), VbError);
}

TEST(VbDate, SerialsAndCalendarDays)
{
    // Serial 0 is 1899-12-30, and days before it are negative.
    EXPECT_EQ(dateFromQDate(QDate(1899, 12, 30)).serial, 0);
    EXPECT_EQ(dateFromQDate(QDate(1900, 3, 1)).serial, 61);
    EXPECT_EQ(dateFromQDate(QDate(2024, 1, 1)).serial, 45292);
    EXPECT_EQ(dateFromQDate(QDate(1899, 12, 29)).serial, -1);
    EXPECT_EQ(toQDate(DateValue{45292.99}), QDate(2024, 1, 1));
    // The day comes from dropping the fraction, not from flooring: -1.75 is day -1 at 18:00.
    // Flooring would give day -2, 1899-12-28.
    EXPECT_EQ(toQDate(DateValue{-1.75}), QDate(1899, 12, 29));
    EXPECT_EQ(dateFromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).serial, -1.25);
    EXPECT_EQ(toQDateTime(DateValue{-1.25}), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(toQDateTime(DateValue{45292.5}), QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    EXPECT_TRUE(hasTimePart(DateValue{0.5}));
    EXPECT_FALSE(hasTimePart(DateValue{3.0}));
}

TEST(VbDate, DateSerialRollsOver)
{
    // Months and days out of range carry over. Day 0 is the last day of the month before, month 0
    // is the December before, and month -12 lies twelve months earlier still. February 2023 has 28
    // days, so day 31 runs three days into March.
    EXPECT_EQ(toQDate(DateSerial(2024, 13, 1)), QDate(2025, 1, 1));
    EXPECT_EQ(toQDate(DateSerial(2024, 3, 0)), QDate(2024, 2, 29));
    EXPECT_EQ(toQDate(DateSerial(2024, 0, 1)), QDate(2023, 12, 1));
    EXPECT_EQ(toQDate(DateSerial(2024, -12, 1)), QDate(2022, 12, 1));
    EXPECT_EQ(toQDate(DateSerial(2023, 2, 31)), QDate(2023, 3, 3));
    // Two-digit years pass through the same window that WindowYear shows: 29 becomes 2029 and 30
    // becomes 1930.
    EXPECT_EQ(toQDate(DateSerial(29, 1, 1)), QDate(2029, 1, 1));
    EXPECT_EQ(toQDate(DateSerial(30, 1, 1)), QDate(1930, 1, 1));
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), ErrInvalidCall);
}

TEST(VbVariant, CompareFollowsTheRunTimesVariantRules)
{
    using R = CompareResult;
    // Empty takes the side of its partner: 0 against a number, "" against text. Numbers and text
    // are never converted to each other, so "5" is greater than 5.0. Text is compared with regard
    // to case, "a" after "A". A Null on either side makes the result Null, even against another
    // Null.
    const struct {
        Variant a;
        Variant b;
        R expected;
    } cases[] = {
        {Variant(std::int16_t(5)), Variant(5.0), R::Equal},
        {Variant(std::uint8_t(5)), Variant(std::int32_t(6)), R::Less},
        {Variant(true), Variant(-1.0), R::Equal},
        {Variant(Currency{15000}), Variant(1.5), R::Equal},
        {Variant(Currency{1}), Variant(Currency{2}), R::Less},
        {Variant(DateValue{45292}), Variant(std::int32_t(45292)), R::Equal},
        {Variant("abc"), Variant("abd"), R::Less},
        {Variant("a"), Variant("A"), R::Greater},
        {Variant("5"), Variant(5.0), R::Greater},   // a number is below any text
        {Variant(99.0), Variant(""), R::Less},
        {Variant(), Variant(0.0), R::Equal},
        {Variant(), Variant(""), R::Equal},
        {Variant(), Variant("a"), R::Less},
        {Variant(), Variant(), R::Equal},
        {Variant(), Variant(-1.0), R::Greater},
        {Variant::null(), Variant::null(), R::Null},
        {Variant(1.0), Variant::null(), R::Null},
    };
    // toString raises 94 on Null, so without this branch a failing Null row would throw instead of
    // being reported.
    auto show = [](const Variant& v) { return v.isNull() ? std::string("Null") : v.toString().toStdString(); };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected) << show(c.a) << " vs " << show(c.b);
    }
}

TEST(VbDate, DateTextsAndTheYearWindow)
{
    struct Case {
        const char* text;
        bool ok;
        QDateTime expected;
    };
    // Blanks may surround the text and the separators, and a missing time means midnight.
    // Impossible days and hours are refused, not rolled over as DateSerial does.
    const Case cases[] = {
        {"2024/01/02", true, QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {" 24-1-2 13:05 ", true, QDateTime(QDate(2024, 1, 2), QTime(13, 5))},
        {"99 / 12 / 31 1:02:03", true, QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3))},
        {"0024/01/02", true, QDateTime(QDate(24, 1, 2), QTime(0, 0))},  // four digits: no window
        {"2024/01-02", false, {}},                                         // one kind of separator
        {"2023/02/29", false, {}},
        {"2024/01/02 25:00", false, {}},
        {"令和6年1月2日", false, {}},
    };
    for (const Case& c : cases) {
        QDateTime got;
        EXPECT_EQ(DateFromText(QString::fromUtf8(c.text), got), c.ok) << c.text;
        // The output is compared just for accepted texts; nothing is promised here about its
        // content after a refusal.
        if (c.ok) {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
    EXPECT_EQ(WindowYear(29), 2029);
    EXPECT_EQ(WindowYear(30), 1930);
    EXPECT_EQ(WindowYear(100), 100);
}
