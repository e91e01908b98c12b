/*
 * Checks the date class that converts between eight-digit Western dates and six-digit era dates,
 * two digits each for year, month and day. The object holds both sides: a test sets one text,
 * calls GetWareki or GetSeireki, and reads the other side from the same object. Further tests
 * cover the era table, the single date parts, unreadable input and the formatted era texts.
 */
#include <gtest/gtest.h>

#include "common/ClsDate.h"
#include "common/EraDates.h"

namespace {

// The table counts from 1, oldest era first, while the Dec forms count from the newest. An index
// outside it gives an empty text or 0 instead of an error.
TEST(ClsDate, EraTable)
{
    const ClsDate cd;
    EXPECT_EQ(cd.TBLCnt(), 5);
    EXPECT_EQ(cd.EraTBL(1), "明治");
    EXPECT_EQ(cd.EraTBL(5), "令和");
    EXPECT_EQ(cd.EraTBL(0), "");
    EXPECT_EQ(cd.EraTBL(6), "");
    EXPECT_EQ(cd.EraTBLDec(1), "令和");
    EXPECT_EQ(cd.EraTBLDec(5), "明治");
    EXPECT_EQ(cd.EraTBLDec(6), "");
    EXPECT_EQ(cd.EraMarkTBL(3), "S");
    EXPECT_EQ(cd.EraMarkTBL(0), "");
    EXPECT_EQ(cd.StartDateTBL(1), 18680908);
    EXPECT_EQ(cd.StartDateTBL(2), 19120730);
    EXPECT_EQ(cd.StartDateTBL(3), 19261225);
    EXPECT_EQ(cd.StartDateTBL(4), 19890108);
    EXPECT_EQ(cd.StartDateTBL(5), 20190501);
    EXPECT_EQ(cd.StartDateTBL(9), 0);
    EXPECT_EQ(cd.EraTBLSpdCboString(), "明治\t大正\t昭和\t平成\t令和");
    EXPECT_EQ(cd.EraTBLSpdCboStringDec(), "令和\t平成\t昭和\t大正\t明治");
    EXPECT_EQ(cd.EraStartDate("平成"), 19890108);
    // An era is found by its whole name only; the first character alone gives 0.
    EXPECT_EQ(cd.EraStartDate("平"), 0);
    EXPECT_EQ(cd.GetEraMark("昭和"), "S");
    EXPECT_EQ(cd.GetEraMark("x"), "");
    EXPECT_EQ(ClsDate::DATE_FMT_YYYYMMDD(), "YYYYMMDD");
    EXPECT_EQ(ClsDate::DATE_FMT_YYMMDD(), "YYMMDD");
    EXPECT_EQ(ClsDate::DATE_FMT_YYMM(), "YYMM");
}

// Every era boundary: the start date belongs to the new era, the day before to the old.
TEST(ClsDate, WesternToEraAndBack)
{
    // The era year is the Western year minus the start year plus 1: 1926-1912+1 = 15 for 19261224,
    // and one day later the count restarts at 1. A short last year such as 64, only a week long,
    // still counts as a year of its own.
    struct {
        const char* seireki;
        const char* era;
        const char* mark;
        const char* wareki;
    } cases[] = {
        {"18680907", "", "", ""},
        {"18680908", "明治", "M", "010908"},
        {"19120729", "明治", "M", "450729"},
        {"19120730", "大正", "T", "010730"},
        {"19261224", "大正", "T", "151224"},
        {"19261225", "昭和", "S", "011225"},
        {"19890107", "昭和", "S", "640107"},
        {"19890108", "平成", "H", "010108"},
        {"20190430", "平成", "H", "310430"},
        {"20190501", "令和", "R", "010501"},
        {"20240105", "令和", "R", "060105"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seireki);
        ClsDate cd;
        cd.setSeirekiDate(c.seireki);
        cd.GetWareki();
        EXPECT_EQ(cd.Era(), QString::fromUtf8(c.era));
        EXPECT_EQ(cd.EraMark(), c.mark);
        EXPECT_EQ(cd.WarekiDate(), c.wareki);
        // A date before the first era has no era date to convert back from.
        if (cd.Era().isEmpty())
            continue;
        // Overwrites the Western text, so the expected date can only come from the era side and
        // not from a leftover.
        cd.setSeirekiDate("x");
        cd.GetSeireki();
        EXPECT_EQ(cd.SeirekiDate(), c.seireki);
    }
}

TEST(ClsDate, ShortTextsAndUnknownEras)
{
    ClsDate cd;
    cd.setSeirekiDate("202405");  // day 1 implied, and written into the Western text
    cd.GetWareki();
    EXPECT_EQ(cd.WarekiDate(), "060501");
    EXPECT_EQ(cd.SeirekiDate(), "20240501");
    EXPECT_EQ(cd.SeirekiDD(), 1);

    // The object still holds the era result of the step before; converting an empty text must
    // clear it.
    cd.setSeirekiDate("");
    cd.GetWareki();
    EXPECT_EQ(cd.Era(), "");
    EXPECT_EQ(cd.WarekiDate(), "");

    cd.setEra("令和");
    // Four digits are year and month. The day is filled in as 01, so 0601 becomes 060101, and year
    // 6 of an era starting in 2019 gives 2024.
    cd.setWarekiDate("0601");
    cd.GetSeireki();
    EXPECT_EQ(cd.SeirekiDate(), "20240101");
    EXPECT_EQ(cd.WarekiDate(), "060101");
    EXPECT_EQ(cd.WarekiDD(), 1);

    // With an unknown era the Western text becomes empty, so the 20240101 of the previous step
    // does not survive.
    cd.setEra("光文");
    cd.setWarekiDate("0602");  // completed even when the era is unknown
    cd.GetSeireki();
    EXPECT_EQ(cd.SeirekiDate(), "");
    EXPECT_EQ(cd.WarekiDate(), "060201");
}

TEST(ClsDate, DateParts)
{
    ClsDate cd;
    // Setting one part of an empty date fills the others with zeros, giving 0000, 04 and 00. The
    // result need not be a real date.
    cd.setSeirekiMM(4);
    EXPECT_EQ(cd.SeirekiDate(), "00000400");
    cd.setSeirekiDate("20240105");
    EXPECT_EQ(cd.SeirekiYYYY(), 2024);
    EXPECT_EQ(cd.SeirekiMM(), 1);
    EXPECT_EQ(cd.SeirekiDD(), 5);
    // Each setter replaces only its own digits: day 31 and year 1999 leave month 01 of 20240105 in
    // place.
    cd.setSeirekiDD(31);
    cd.setSeirekiYYYY(1999);
    EXPECT_EQ(cd.SeirekiDate(), "19990131");

    cd.setWarekiYY(6);
    EXPECT_EQ(cd.WarekiDate(), "060000");
    cd.setWarekiMM(12);
    cd.setWarekiDD(3);
    EXPECT_EQ(cd.WarekiDate(), "061203");
    EXPECT_EQ(cd.WarekiYY(), 6);
    EXPECT_EQ(cd.WarekiMM(), 12);
    EXPECT_EQ(cd.WarekiDD(), 3);
}

// A part that reads as a number beyond 32 bits ("9E99") reads 0, and a Western
// date beyond eight digits has no era: such texts are unreadable dates.
TEST(ClsDate, OutOfRangePartsMakeTheDateUnreadable)
{
    // The year comes from the first four characters even when the whole text is no date: 123456789
    // gives 1234. Tokens without a value vanish from the format but its blanks stay, hence the two
    // trailing spaces in "2024  ".
    const struct {
        const char* seireki;
        std::int32_t yyyy;
        const char* era;
        const char* formatted;  // "yyyy ggg e"
    } cases[] = {
        {"abcd", 0, "", "  "},
        {"9E99", 0, "", "  "},
        {"-9E9", 0, "", "  "},
        {"1E10", 0, "", "  "},
        {"20249E99", 2024, "", "2024  "},
        {"123456789", 1234, "", "1234  "},
        {"20240105", 2024, "令和", "2024 令和 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seireki);
        ClsDate cd;
        cd.setSeirekiDate(c.seireki);
        EXPECT_EQ(cd.SeirekiYYYY(), c.yyyy);
        cd.GetWareki();
        EXPECT_EQ(cd.Era(), QString::fromUtf8(c.era));
        EXPECT_EQ(FormatWareki(c.seireki, "yyyy ggg e"), QString::fromUtf8(c.formatted));
    }
}

TEST(ClsDate, EraTexts)
{
    // The flags act separately: full gives full-width digits, shortForm the era letter with dots,
    // zeroSuppress drops leading zeros, and blankPad puts a blank in their place. Year 1 is
    // written 元 in the long form, with or without padding. A date before the first era gives an
    // empty text.
    struct {
        const char* seireki;
        bool full, shortForm, zeroSuppress, blankPad;
        const char* expected;
    } cases[] = {
        {"20240105", false, false, false, false, "令和06年01月05日"},
        {"20240105", false, true, true, false, "R6.1.5"},
        {"20240105", false, true, false, false, "R06.01.05"},
        {"20240105", false, false, true, true, "令和 6年 1月 5日"},
        {"20240105", true, false, false, false, "令和０６年０１月０５日"},
        {"20190501", false, false, false, false, "令和元年05月01日"},
        {"20190501", true, false, true, true, "令和元年　５月　１日"},
        {"19890107", false, true, true, false, "S64.1.7"},
        {"18000101", false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seireki);
        ClsDate cd;
        EXPECT_EQ(cd.GetWarekiEx(c.seireki, c.full, c.shortForm, c.zeroSuppress, c.blankPad),
                  QString::fromUtf8(c.expected));
    }

    const ClsDate cd;
    // The format picks the parts, so YYMM stops after the month. An unknown era loses only its
    // letter and the digits are still written. An unknown format, or a text of four digits even
    // for YYMM, leaves the letter alone.
    EXPECT_EQ(cd.ChangeEasyWareki("平成", "310430", true, "YYMMDD"), "H31.4.30");
    EXPECT_EQ(cd.ChangeEasyWareki("令和", "060105", false, "YYMM"), "R06.01");
    EXPECT_EQ(cd.ChangeEasyWareki("令和", "010105", false, "YYYYMMDD"), "R元.01.05");
    EXPECT_EQ(cd.ChangeEasyWareki("x", "060105", false, "YYMMDD"), "06.01.05");
    EXPECT_EQ(cd.ChangeEasyWareki("令和", "060105", false, "YMD"), "R");
    EXPECT_EQ(cd.ChangeEasyWareki("令和", "0601", false, "YYMM"), "R");
    EXPECT_EQ(ClsDate::BuildDateText("20240105", false, false, true, false, "YYYYMMDD"),
              "2024年1月5日");
}

TEST(ClsDate, AddedErasAndEraTextTest)
{
    ClsDate cd;
    // Letters count only in upper case, so h31 is no era date.
    EXPECT_TRUE(cd.IsWareki("H31"));
    EXPECT_TRUE(cd.IsWareki("令和6年"));
    EXPECT_FALSE(cd.IsWareki("2024/01/05"));
    EXPECT_FALSE(cd.IsWareki("h31"));
    EXPECT_TRUE(cd.IsSeireki("2024/01/05"));
    EXPECT_FALSE(cd.IsSeireki("R6"));

    cd.setEraStartDate("古", 18000101);  // added without a mark, sorted to the front
    // 昭和 is already in the table, so setting its start again adds no second entry: five eras plus
    // 古 make 6.
    cd.setEraStartDate("昭和", 19261225);
    EXPECT_EQ(cd.TBLCnt(), 6);
    EXPECT_EQ(cd.EraTBL(1), "古");
    EXPECT_EQ(cd.EraMarkTBL(1), "");
    // 古 has an empty mark. Every text contains an empty one, so a plain search for marks would
    // take 2024 for an era date.
    EXPECT_FALSE(cd.IsWareki("2024"));
    cd.setSeirekiDate("18500101");
    cd.GetWareki();
    EXPECT_EQ(cd.Era(), "古");
    // 1850-1800+1 = 51, counted from the start date just added.
    EXPECT_EQ(cd.WarekiDate(), "510101");

    // An empty table is allowed: the conversion finds no era and also drops the 古 found before.
    cd.Clear();
    EXPECT_EQ(cd.TBLCnt(), 0);
    cd.setSeirekiDate("20240105");
    cd.GetWareki();
    EXPECT_EQ(cd.Era(), "");
}

}  // namespace
