/*
 * Checks the free date functions: formatting a date with era tokens, reading era texts back, texts
 * for today, month counting and small display forms. Most tests run a table of inputs and expected
 * texts, with a trace that names the failing row. Tests that depend on today fix the shared clock
 * first, and the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "common/Clock.h"
#include "common/EraDates.h"
#include "platform/vb/VbError.h"

namespace {

class EraDates : public ::testing::Test {
protected:
    // The fixed time is shared state; without the reset it would leak into later tests.
    void TearDown() override { Clock::reset(); }
    static void fix(int y, int m, int d, int h = 0, int n = 0, int s = 0)
    {
        Clock::setFixed(QDateTime(QDate(y, m, d), QTime(h, n, s)));
    }
};

TEST_F(EraDates, EraNamesOldestFirst)
{
    EXPECT_EQ(EraNameList(), QStringList({"明治", "大正", "昭和", "平成", "令和"}));
}

TEST_F(EraDates, FormatWarekiTokens)
{
    // ggg is the era name and g its letter; e gives the plain year and ee two digits, and upper
    // case works the same. The input may be eight digits, a slashed date or an era text. Before
    // the first era the month and day vanish along with the era, and an empty format returns the
    // date text unchanged.
    struct {
        const char* date;
        const char* format;
        const char* expected;
    } cases[] = {
        {"20240105", "gggee年mm月dd日", "令和06年01月05日"},
        {"20240105", "GGGEE年MM月DD日", "令和06年01月05日"},
        {"20240105", "ge.m.d", "R6.1.5"},
        {"20240105", "yyyymmdd", "20240105"},
        {"2024/1/5", "ggg", "令和"},
        {"20190501", "ggge年m月d日", "令和元年5月1日"},
        {"20190501", "gggee年", "令和元年"},
        {"20190501", "eee", "元"},
        {"20190501", "e", "1"},     // 元 only with 年 in the format
        {"20190501", "ee", "01"},
        {"20190430", "ggge年", "平成31年"},
        {"18680908", "ggge年m月d日", "明治元年9月8日"},
        {"18680907", "ggge年m月d日yyyy", "年月日1868"},  // before 明治: only the Western year
        {"令和6年1月5日", "yyyy/mm/dd", "2024/01/05"},
        {"H31/4/30", "yyyy/mm/dd", "2019/04/30"},
        {"20240105", "m/d/m", "1/5/"},  // a matched token is removed wherever it occurs
        {"", "ggg", ""},
        {"20240105", "", "20240105"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " / " << c.format);
        EXPECT_EQ(FormatWareki(QString::fromUtf8(c.date), QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(EraDates, EraTextToWestern)
{
    // Era names and letters, full-width characters and stray blanks are all accepted. Without an
    // era the year cannot be placed, so the result is empty.
    struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"令和6年1月5日", "20240105"},
        {"R6/1/5", "20240105"},
        {"Ｒ６／１／５", "20240105"},
        {" 平成 31年 4月 30日 ", "20190430"},
        {"令和元年5月1日", "20190501"},  // 元 is the first year
        {"明治元年9月8日", "18680908"},
        {"M45/7/29", "19120729"},
        {"大正1年7月30日", "19120730"},
        {"T15/12/24", "19261224"},
        {"昭和元年12月25日", "19261225"},
        {"S64/1/7", "19890107"},
        {"H1/1/8", "19890108"},
        {"6年1月5日", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WarekiTextToSeireki(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
    // A fourth part after year, month and day raises the subscript error. ADD_FAILURE catches the
    // case where nothing is thrown.
    try {
        WarekiTextToSeireki("R6/1/5/1");
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrSubscript);
    }
}

TEST_F(EraDates, TodayFollowsTheClock)
{
    fix(2019, 4, 30);
    EXPECT_EQ(GetTodayGengo(), "平成");
    EXPECT_EQ(GetTodayEraYear(), "31");
    // The era changes overnight, and the first year is reported here as 1, not as 元.
    fix(2019, 5, 1);
    EXPECT_EQ(GetTodayGengo(), "令和");
    EXPECT_EQ(GetTodayEraYear(), "1");
    EXPECT_EQ(GetTodayText(), "2019/05/01");

    fix(2024, 1, 5, 9, 7, 3);
    EXPECT_EQ(NowStamp(), "2024-01-05 09:07");
    EXPECT_EQ(NowStampSlash(), "2024/01/05 09:07");
    EXPECT_EQ(TodayShortText(), "24/01/05");
    EXPECT_EQ(TodayShortStamp(), "24/01/05 09:07");
    // Only this text leaves the hour unpadded and shows seconds; the stamps write 09:07.
    EXPECT_EQ(NowText(), "2024/01/05 9:07:03");
    EXPECT_EQ(TodayNumber(), 20240105);

    Clock::reset();
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

TEST_F(EraDates, GannenAndNenGappi)
{
    // The second argument is the number format, so "00" pads 6 to 06. Year 1 becomes 元 despite it,
    // and a text that is no number comes back unchanged.
    EXPECT_EQ(FormatGannen("1", "00"), "元");
    EXPECT_EQ(FormatGannen("6", "00"), "06");
    EXPECT_EQ(FormatGannen("6", ""), "6");
    EXPECT_EQ(FormatGannen("abc", ""), "abc");

    // Single digits are padded with a blank, and a part that is 0 drops out with its unit, as the
    // month does in " 6年 5日". When all parts are 0, force keeps the units with blanks, but only
    // behind a prefix. Blanks around the prefix are trimmed.
    struct {
        const char* prefix;
        int y, m, d;
        bool force;
        const char* expected;
    } cases[] = {
        {"令和", 6, 1, 5, false, "令和 6年 1月 5日"},
        {"令和", 1, 1, 5, false, "令和元年 1月 5日"},
        {" 平成 ", 12, 10, 31, false, "平成12年10月31日"},
        {"昭和", 123, 1, 1, false, "昭和23年 1月 1日"},  // three digits keep the last two
        {"令和", 0, 0, 0, false, "令和"},
        {"令和", 0, 0, 0, true, "令和  年  月  日"},
        {"", 6, 0, 5, false, " 6年 5日"},
        {"", 0, 0, 0, false, ""},
        {"", 0, 0, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefix << c.y << "/" << c.m << "/" << c.d);
        EXPECT_EQ(FormatNenGappi(QString::fromUtf8(c.prefix), static_cast<std::int16_t>(c.y),
                                 static_cast<std::int16_t>(c.m), static_cast<std::int16_t>(c.d),
                                 c.force),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(EraDates, MonthsBetween)
{
    // Each date is first rounded to a month: up to the 15th it counts as its own, from the 16th as
    // the next, and in February the change comes at the 15th already. So 20240115 is January and
    // 20240316 April, which makes 3. An end before the start gives a negative count. An empty,
    // unreadable or impossible date such as 30 February gives 0.
    struct {
        const char* from;
        const char* to;
        int months;
    } cases[] = {
        {"20240115", "20240316", 3},   // 16 March counts as April
        {"20240215", "20240301", 0},   // 15 February counts as March
        {"20240214", "20240301", 1},
        {"20230215", "20230301", 0},
        {"20240131", "20240229", 1},
        {"20240116", "20240115", -1},
        {"20240101", "20250101", 12},
        {"20241216", "20250101", 0},
        {"20240101", "", 0},
        {"abc", "20240101", 0},
        {"20240230", "20240301", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.to);
        EXPECT_EQ(MonthsBetween(c.from, c.to), c.months);
    }
}

TEST_F(EraDates, SmallDateTexts)
{
    EXPECT_EQ(SlashDate("20240105"), "2024/01/05");
    EXPECT_EQ(SlashDate(""), "");
    EXPECT_EQ(WeekdayKanji("20240105"), "金");
    EXPECT_EQ(WeekdayKanji("20240107"), "日");
    EXPECT_EQ(WeekdayKanji("20240107\n"), "");  // eight digits and nothing after them
    EXPECT_EQ(WeekdayKanji("20240108"), "月");
    EXPECT_EQ(WeekdayKanji(""), "");
    // The English month is cut to three capitals, and the day keeps its leading zero.
    EXPECT_EQ(EnglishDate("20241106"), "NOV.,06,2024");
    EXPECT_EQ(EnglishDate("20240105"), "JAN.,05,2024");
    EXPECT_EQ(EnglishDate(""), "");
    EXPECT_EQ(FormatYMDKanji("060105", false), "06年01月05日");
    // The flag switches to full-width digits and drops leading zeros in one go. Years of two or
    // four digits work, but a text of year and month alone gives nothing.
    EXPECT_EQ(FormatYMDKanji("060105", true), "６年１月５日");
    EXPECT_EQ(FormatYMDKanji("20240105", true), "２０２４年１月５日");
    EXPECT_EQ(FormatYMDKanji("0601", false), "");
    EXPECT_TRUE(IsLeapYear4(2024));
    // Divisibility by 4 alone decides here, so 1900 counts as a leap year.
    EXPECT_TRUE(IsLeapYear4(1900));
    EXPECT_FALSE(IsLeapYear4(2023));
}

TEST_F(EraDates, DateTexts)
{
    // A year of two digits is placed in a century, 24 in 2024 and 99 in 1999, and a time of day is
    // ignored. Eight digits without separators are not read here, unlike in FormatWareki.
    // Unreadable texts and impossible days give the invalid QDate().
    struct {
        const char* text;
        QDate expected;
    } cases[] = {
        {"2024/1/5", QDate(2024, 1, 5)},
        {"2024-01-05", QDate(2024, 1, 5)},
        {"24/1/5", QDate(2024, 1, 5)},
        {"99/1/5", QDate(1999, 1, 5)},
        {"2024/01/05 10:30:00", QDate(2024, 1, 5)},
        {"2024年1月5日", QDate(2024, 1, 5)},
        {"令和6年1月5日", QDate(2024, 1, 5)},
        {"2024/02/30", QDate()},
        {"20240105", QDate()},
        {"abc", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateFromText(QString::fromUtf8(c.text)), c.expected);
    }
}

}  // namespace
