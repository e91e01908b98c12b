/*
 * Checks how spreadsheet cells turn typed text into stored data and stored data into visible text.
 * Each test fills a SpreadCellFormat, passes input through normalizeData, and where display
 * matters hands the result to displayText, so the stored form is the only link between the two.
 * Range checks with inRange also work on the stored form, not on what was typed.
 */
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadText.h"

#include <gtest/gtest.h>

using namespace spread;

namespace {

// Builds a float cell format; fields not set here keep the defaults of SpreadCellFormat.
SpreadCellFormat floatFormat(int decimals, bool separator, bool money)
{
    SpreadCellFormat f;
    f.cellType = TypeFloat;
    f.floatDecimalPlaces = decimals;
    f.floatSeparator = separator;
    f.floatMoney = money;
    return f;
}

SpreadCellFormat dateFormat(int order, bool century, QChar sep)
{
    SpreadCellFormat f;
    f.cellType = TypeDate;
    f.dateFormat = order;
    f.dateCentury = century;
    f.dateSeparator = sep;
    return f;
}

// One row of the float table. The rows are filled by position, so the field order must match the
// initializers.
struct NumberCase {
    const char* input;
    int decimals;
    bool separator;
    bool money;
    const char* data;  // what the cell keeps
    const char* shown;
    // Tells rejected text from a blank cell: both give empty data, but "12円" expects false and ""
    // expects true.
    bool ok;
};

}  // namespace

TEST(SpreadText, FloatCellsKeepPlainRoundedNumbersAndShowTheirFormat)
{
    // Stored data carries no grouping, currency sign or padding. With 2 decimals, "1,234.567" is
    // kept as 1234.57 and shown as 1,234.57, while "1234.5" stays 1234.5 and gains its last zero
    // only on display.
    const NumberCase cases[] = {
        {"1234.5", 2, true, false, "1234.5", "1,234.50", true},
        {"1,234.567", 2, true, false, "1234.57", "1,234.57", true},
        {"0.125", 2, false, false, "0.13", "0.13", true},        // half away from zero
        {"-0.125", 2, false, false, "-0.13", "-0.13", true},
        {"-0.001", 2, false, false, "0", "0.00", true},          // no negative zero
        {"1234567", 0, true, true, "1234567", "\u00A51,234,567", true},
        {"-1234.5", 1, true, true, "-1234.5", "-\u00A51,234.5", true},
        {"\u00A5 12,000", 0, false, false, "12000", "12000", true},
        {"\uFF11\uFF12\uFF0E\uFF15", 1, false, false, "12.5", "12.5", true},  // full-width typing
        {"", 2, true, false, "", "", true},
        {"12円", 2, false, false, "", "", false},
        {"1.2.3", 2, false, false, "", "", false},
    };
    for (const NumberCase& c : cases) {
        const SpreadCellFormat f = floatFormat(c.decimals, c.separator, c.money);
        bool ok = false;
        const QString data = normalizeData(f, QString::fromUtf8(c.input), &ok);
        EXPECT_EQ(data, QString::fromUtf8(c.data)) << c.input;
        EXPECT_EQ(ok, c.ok) << c.input;
        // Formats the normalized data rather than the input, so a rejected entry must show as
        // blank.
        EXPECT_EQ(displayText(f, data), QString::fromUtf8(c.shown)) << c.input;
    }
}

TEST(SpreadText, IntegerCellsRoundToWholeNumbers)
{
    SpreadCellFormat f;
    f.cellType = TypeInteger;
    EXPECT_EQ(normalizeData(f, QStringLiteral("41.5")), QStringLiteral("42"));
    // A half rounds away from zero; rounding to even would give -2 here.
    EXPECT_EQ(normalizeData(f, QStringLiteral("-2.5")), QStringLiteral("-3"));
    EXPECT_EQ(displayText(f, QStringLiteral("1234")), QStringLiteral("1234"));
    // Both limits are inclusive, and an empty cell passes although it holds no number.
    f.integerMin = 0;
    f.integerMax = 100;
    EXPECT_TRUE(inRange(f, QStringLiteral("100")));
    EXPECT_FALSE(inRange(f, QStringLiteral("101")));
    EXPECT_FALSE(inRange(f, QStringLiteral("-1")));
    EXPECT_TRUE(inRange(f, QString()));
}

TEST(SpreadText, DateCellsReadTheirOrderAndKeepYyyymmdd)
{
    struct Case {
        int order;
        bool century;
        char sep;
        const char* input;
        const char* data;
        const char* shown;
    };
    // Two-digit years are expanded when stored: 24 becomes 2024 and 55 becomes 1955. The century
    // flag affects only display, so 20240501 without it shows as 24.05.01. An impossible day such
    // as 2023/02/29 gives empty data.
    const Case cases[] = {
        {DateYYMMDD, true, '/', "2024/05/01", "20240501", "2024/05/01"},
        {DateYYMMDD, true, '/', "20240501", "20240501", "2024/05/01"},
        {DateYYMMDD, false, '.', "24.5.1", "20240501", "24.05.01"},
        {DateYYMMDD, true, '/', "55/01/31", "19550131", "1955/01/31"},
        {DateMMDDYY, true, '-', "12-31-2030", "20301231", "12-31-2030"},
        {DateDDMMYY, true, '/', "01/02/2003", "20030201", "01/02/2003"},
        {DateDDMONYY, false, '-', "05-Mar-21", "20210305", "05-Mar-21"},
        {DateYYMMDD, true, '/', "2023/02/29", "", ""},  // no such day
        {DateYYMMDD, true, '/', "tomorrow", "", ""},
    };
    for (const Case& c : cases) {
        const SpreadCellFormat f = dateFormat(c.order, c.century, QLatin1Char(c.sep));
        const QString data = normalizeData(f, QString::fromLatin1(c.input));
        EXPECT_EQ(data, QString::fromLatin1(c.data)) << c.input;
        EXPECT_EQ(displayText(f, data), QString::fromLatin1(c.shown)) << c.input;
    }
    const SpreadCellFormat f = dateFormat(DateYYMMDD, true, QLatin1Char('/'));
    // No date limits are set on this format, so the defaults apply: 19120729 through 20871231,
    // both ends included.
    EXPECT_TRUE(inRange(f, QStringLiteral("19120729")));
    EXPECT_FALSE(inRange(f, QStringLiteral("19120728")));
    EXPECT_TRUE(inRange(f, QStringLiteral("20871231")));
    EXPECT_FALSE(inRange(f, QStringLiteral("20880101")));
    EXPECT_EQ(editText(f, QStringLiteral("20240501")), QStringLiteral("2024/05/01"));
}

TEST(SpreadText, CheckBoxesKeepOneOrZero)
{
    SpreadCellFormat f;
    f.cellType = TypeCheckBox;
    EXPECT_EQ(normalizeData(f, QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(normalizeData(f, QStringLiteral("-1")), QStringLiteral("1"));
    EXPECT_EQ(normalizeData(f, QStringLiteral("True")), QStringLiteral("1"));
    EXPECT_EQ(normalizeData(f, QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(normalizeData(f, QStringLiteral("False")), QStringLiteral("0"));
    // Empty input stays empty instead of turning into 0.
    EXPECT_EQ(normalizeData(f, QString()), QString());
}

TEST(SpreadText, TextCellsKeepTheirInputAndButtonsShowNoData)
{
    // The cell type is left at its default, which keeps text untouched, including the outer spaces
    // and the 円 that a float cell rejects.
    SpreadCellFormat f;
    EXPECT_EQ(normalizeData(f, QStringLiteral(" 12円 ")), QStringLiteral(" 12円 "));
    f.cellType = TypeButton;
    EXPECT_EQ(displayText(f, QStringLiteral("x")), QString());
}
