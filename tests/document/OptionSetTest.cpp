/*
 * Exercises the option set in memory: its default values, how a rounding method and position are
 * picked from an item's own settings or from the price bands, the format strings and limits, and
 * the choice lists for the items. Each test of the set builds its own clsOption, so no setting
 * carries over from one test to the next. An item is addressed by number from 1 to 57 or by name,
 * and the overload with the extra argument writes what the shorter one reads.
 */
#include "common/Rounding.h"
#include "document/OptionChoices.h"
#include "document/clsOption.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

TEST(OptionSet, FreshSetGivesTheFactoryRoundingOfStandardPrice)
{
    clsOption o;
    EXPECT_EQ(o.ArrayCount(), 57);
    // Zero is among the values because the default method and position must not depend on the
    // amount.
    for (double value : {0.0, 123.0, 98765432.0}) {
        EXPECT_EQ(o.Round("標準価格", value), 3);
        EXPECT_EQ(o.RoundKeta("標準価格", value), 3);
    }
    EXPECT_EQ(o.FormatString("標準価格"), "###,###,##0");
    EXPECT_EQ(o.Naiyo(17), "観察現価");
    EXPECT_EQ(o.Naiyo(57), "敷地利用権の及ぶ範囲の価格");
    EXPECT_EQ(o.Settei("供用市場性修正率"), 3);
    EXPECT_EQ(o.Waseki("その他の控除減価"), -1);
    EXPECT_EQ(o.KetaKbn("共有持分割合"), -1);
    // A text that reads as a number addresses by number.
    EXPECT_EQ(o.Keta(QStringLiteral("16")), 1);
    // The rounding the set hands over works in the shared routine.
    double v = 123456;
    std::int16_t position = o.RoundKeta("標準価格", v);
    // Method 3 at position 3 takes 123456 to 123000.
    EXPECT_EQ(HasuShori(v, o.Round("標準価格", v), position), 123000);
}

TEST(OptionSet, SwitchingMethodTruncatesFromTenToTheKeta)
{
    clsOption o;
    // With method 7 the keta is a power of ten that splits the amounts: for 4 the limit is 10000,
    // so 10000 itself gets method 1 and 9999 gets method 2. The stored method stays 7.
    o.Round("評価額", 0, 7);
    o.Keta("評価額", 4);
    EXPECT_EQ(o.Round("評価額", 10000), 1);
    EXPECT_EQ(o.Round("評価額", 9999), 2);
    EXPECT_EQ(o.RoundMethod("評価額"), 7);
}

TEST(OptionSet, PriceBandsOverridePriceItemsOnly)
{
    clsOption o;
    o.KakakuRound(1);
    o.KakakuRoundType(2);
    for (int band = 1; band <= 7; ++band)
        o.MarumeKeta(band, static_cast<std::int16_t>(band * 10));
    // Band 5 gets a value outside the pattern of tens, so 3 for 123456 can only come from that
    // band.
    o.MarumeKeta(5, 3);
    EXPECT_EQ(o.Round("評価額", 123456), 2);
    EXPECT_EQ(o.RoundKeta("評価額", 123456), 3);
    // This item is not a price, so it keeps its own method 0 and position -1 even with the bands
    // switched on.
    EXPECT_EQ(o.Round("還元利回り", 123456), 0);
    EXPECT_EQ(o.RoundKeta("還元利回り", 123456), -1);
    // Every price item of the table takes the bands.
    for (int no : {1, 2, 3, 4, 5, 6, 7, 33, 35, 39, 40, 41, 43, 57})
        EXPECT_EQ(o.Round(no, 50), 2) << no;
    for (int no : {8, 17, 32, 53})
        EXPECT_EQ(o.Round(no, 50), 0) << no;

    // The limits are powers of ten and belong to the band above: 99.99 is band 1, 100 is band 2. A
    // negative amount falls into band 1 whatever its size.
    const struct {
        double value;
        int band;
    } cases[] = {{99.99, 1}, {100, 2}, {999.99, 2}, {1000, 3}, {9999999, 6}, {10000000, 7}, {-5000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(clsOption::priceBand(c.value), c.band) << c.value;
        EXPECT_EQ(o.RoundKeta("標準価格", c.value), c.band == 5 ? 3 : c.band * 10) << c.value;
    }
}

TEST(OptionSet, ValuationSetteiTwoGivesFourOnlyByName)
{
    clsOption o;
    o.Settei("評価額", 2);
    o.KakakuRound(1);
    o.MarumeKeta(5, 3);
    // Addressed by name, Settei 2 goes ahead of the band and gives 4; addressed by number, the
    // band's 3 still applies.
    EXPECT_EQ(o.RoundKeta("評価額", 123456), 4);
    EXPECT_EQ(o.RoundKeta(5, 123456), 3);
}

TEST(OptionSet, FormatsAndRanges)
{
    clsOption o;
    // Positive keta adds decimals to the base format and 0 adds none.
    o.Keta("還元利回り", 1);
    EXPECT_EQ(o.FormatString("還元利回り"), "###,###,##0.0");
    o.Keta("還元利回り", 0);
    EXPECT_EQ(o.FormatString("還元利回り"), "###,###,##0");
    EXPECT_EQ(o.FormatString("共有持分割合"), "########0");
    EXPECT_EQ(o.FormatString("敷地利用権割合"), "########0.00");
    EXPECT_EQ(o.FormatString("収益その他補正"), "0.00");
    EXPECT_DOUBLE_EQ(o.MaxValue("収益その他補正"), 99.99);
    EXPECT_DOUBLE_EQ(o.MinValue("収益その他補正"), -99.99);
    EXPECT_DOUBLE_EQ(o.MaxValue("評価額"), 999999999999.0);
    EXPECT_DOUBLE_EQ(o.MinValue("評価額"), -999999999999.0);
    // The base format follows the item's own name, also by number.
    EXPECT_EQ(o.FormatString(25), "########0");

    EXPECT_EQ(o.KoteiBun_CHISEKI(), "登記記載の地積。");
    o.Settei("地積", 1);
    EXPECT_EQ(o.KoteiBun_CHISEKI(), "登記数量による。");
    // Only Settei 1 changes the sentence; 2 gives the same text as the default.
    o.Settei("地積", 2);
    EXPECT_EQ(o.KoteiBun_CHISEKI(), "登記記載の地積。");
}

TEST(OptionSet, UnknownReferencesAreIgnoredWhenWrittenAndRaiseWhenRead)
{
    clsOption o;
    o.Settei("無い項目", 5);
    o.Keta(0, 5);
    o.Keta(58, 5);
    o.MarumeKeta(8, 5);
    clsOption fresh;
    for (int no = 1; no <= 57; ++no)
        EXPECT_EQ(o.Keta(no), fresh.Keta(no));

    // True only for error 9. A read that raises nothing gives false, and an exception of another
    // type leaves the lambda and fails the test.
    const auto raises9 = [](auto&& read) {
        try {
            read();
        } catch (const vb::VbError& e) {
            return e.number() == 9;
        }
        return false;
    };
    EXPECT_TRUE(raises9([&] { o.Settei("無い項目"); }));
    EXPECT_TRUE(raises9([&] { o.Round(58, 1.0); }));
    EXPECT_TRUE(raises9([&] { o.FormatString(0); }));
    EXPECT_TRUE(raises9([&] { o.MarumeKeta(0); }));
}

TEST(OptionSet, SetDefaultResetsEverything)
{
    clsOption o;
    // One change for each sort of state: an item's text, an item's number, the band switch and a
    // band's position.
    o.Naiyo(1, "別名");
    o.Settei2(7, 1);
    o.KakakuRound(1);
    o.MarumeKeta(3, 2);
    o.SetDefault();
    EXPECT_EQ(o.Naiyo(1), "標準価格");
    EXPECT_EQ(o.Settei2(7), 0);
    EXPECT_EQ(o.KakakuRound(), 0);
    EXPECT_EQ(o.MarumeKeta(3), 0);
}

TEST(OptionChoices, ListsFollowTheItems)
{
    EXPECT_EQ(OptionSetteiChoices(5), QStringList({"0-手入力", "1-自動計算"}));
    EXPECT_EQ(OptionSetteiChoices(57), QStringList({"0-自動計算", "1-手入力"}));
    EXPECT_EQ(OptionWasekiChoices(16), QStringList({"0-空白印字", "1-0年印字", "2-満了印字"}));
    // value(2) gives an empty string for a list that is too short, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(OptionSettei2Choices(12).value(2), "2-自動文章内訳計算式");
    EXPECT_EQ(OptionSettei2Choices(10).value(2), "2-自動文章条件計算式");
    EXPECT_EQ(OptionRoundChoices(5).last(), "7-以上切捨未満切上");
    // The number in the text is not the position in the list: the last of the 7 entries has index
    // 6 but reads 7.
    EXPECT_EQ(OptionRoundChoices(5).size(), 7);
    EXPECT_EQ(OptionRoundChoices(16).last(), "3-丸め処理");
    EXPECT_EQ(OptionRoundChoices(32).last(), "6-半年切り上げ");
    EXPECT_EQ(OptionKetaKbnChoices(53), QStringList({"0-下", "1-上"}));
    EXPECT_EQ(OptionKetaKbnChoices(56), QStringList({"2-小数点"}));
    EXPECT_TRUE(OptionKetaKbnChoices(25).isEmpty());
    EXPECT_TRUE(OptionSetteiChoices(1).isEmpty());
}
