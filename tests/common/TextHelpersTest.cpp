/*
 * Pins the text helpers to literal inputs and results: item texts made of a code and a name,
 * joining, text measured in ANSI bytes, sign sequences, units and value formatting. The larger
 * tests walk a local table and name the current row with SCOPED_TRACE, so a failure tells which
 * input broke. The tests share no state, and dateOf only builds date values for the formatting
 * table. Japanese literals held as char pointers go through QString::fromUtf8, so they have to be
 * UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "common/TextHelpers.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

namespace {

TEST(CodeText, CodeAndName)
{
    // The name starts after the separating hyphen, and a leading minus belongs to the code:
    // "-1-名前" splits into -1 and "名前". A text without a separator gives -1 and is itself the name,
    // so -1 does not tell a real code -1 from a missing one. Letters before the hyphen give 0
    // instead.
    struct {
        const char* text;
        int code;
        const char* name;
    } cases[] = {
        {"0-四捨五入", 0, "四捨五入"},
        {"5-上ｎ桁切り上げ", 5, "上ｎ桁切り上げ"},
        {"-1-名前", -1, "名前"},
        {"名前", -1, "名前"},
        {"", -1, ""},
        {"ab-名前", 0, "名前"},
        {"1-a-b", 1, "a-b"},
        {"2.5-x", 2, "x"},   // rounded, ties to even
        {"3.5-x", 4, "x"},
        {" 12-x", 12, "x"},
        {"-5", -1, "-5"},    // a minus sign but no separating hyphen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetCodeFromText(QString::fromUtf8(c.text)), c.code);
        EXPECT_EQ(GetNameFromText(QString::fromUtf8(c.text)), QString::fromUtf8(c.name));
    }
}

TEST(CodeText, ItemIndexByCode)
{
    // Texts without a hyphen never match here. The search for 0 passes "" and "なし" and stops at
    // index 5, and the search for -1 finds nothing, although GetCodeFromText gives -1 for such
    // texts.
    const QStringList items = {"", "なし", "1-a", "2-b", "2-c", "-1-d"};
    EXPECT_EQ(FindCodeTextIndex(items, 2), 3);   // the first of two
    EXPECT_EQ(FindCodeTextIndex(items, 1), 2);
    EXPECT_EQ(FindCodeTextIndex(items, 0), 5);   // no sign here: "-1-d" reads as 0
    EXPECT_EQ(FindCodeTextIndex(items, -1), -1);
    EXPECT_EQ(FindCodeTextIndex(items, 9), -1);
}

TEST(CodeText, InsertPositionByItemData)
{
    // The position is that of the first larger entry: "4" goes before the 5, at index 2. A result
    // of -1 covers several cases, namely no larger entry, blank or non-numeric text and an empty
    // list, so a caller cannot tell them apart.
    const QList<std::int32_t> data = {1, 3, 5};
    EXPECT_EQ(FindInsertPosByItemData(data, "4"), 2);
    EXPECT_EQ(FindInsertPosByItemData(data, "0"), 0);
    EXPECT_EQ(FindInsertPosByItemData(data, "5"), -1);
    EXPECT_EQ(FindInsertPosByItemData(data, ""), -1);
    EXPECT_EQ(FindInsertPosByItemData(data, "abc"), -1);
    EXPECT_EQ(FindInsertPosByItemData({}, "1"), -1);
}

TEST(Joining, OnlyWhenPresent)
{
    EXPECT_EQ(AddSuffix("", "、"), "");
    EXPECT_EQ(AddSuffix("土地", "、"), "土地、");
    EXPECT_EQ(AddPrefix("", " + "), "");
    EXPECT_EQ(AddPrefix("b", " + "), " + b");
    // An empty suffix drops the text as well, so a number without its unit does not appear at all.
    EXPECT_EQ(AddSuffixIfBoth("語", ""), "");
    EXPECT_EQ(AddSuffixIfBoth("", "㎡"), "");
    EXPECT_EQ(AddSuffixIfBoth("100", "㎡"), "100㎡");
    EXPECT_TRUE(StrEqualNoCase("abc", "ABC"));
    EXPECT_FALSE(StrEqualNoCase("abc", "abd"));
    EXPECT_EQ(RemoveTail("100㎡", "㎡"), "100");
    // Unlike StrEqualNoCase, the tail is compared with its case, and a tail longer than the text
    // leaves the text alone.
    EXPECT_EQ(RemoveTail("abc", "C"), "abc");
    EXPECT_EQ(RemoveTail("abc", "abcd"), "abc");
}

TEST(ByteWidth, LenAnsi)
{
    EXPECT_EQ(LenAnsi("ｱｲｳ"), 3);
    EXPECT_EQ(LenAnsi("アイウ"), 6);
    // Half-width characters count 1 and full-width ones 2, so this is 1 + 2 + 2.
    EXPECT_EQ(LenAnsi("A①㎡"), 5);
    EXPECT_EQ(LenAnsi("𠮷"), 2);  // a surrogate pair is one character
    EXPECT_EQ(LenAnsi(""), 0);
    EXPECT_EQ(LenAnsiTrimmed("あ  "), 2);
    EXPECT_EQ(LenAnsiTrimmed("a　"), 3);  // the ideographic space stays
}

TEST(ByteWidth, MidRightAndPadding)
{
    // Start is a byte position counted from 1, and "あいう" fills bytes 1-2, 3-4 and 5-6. When the
    // start falls inside a character, the count begins at the next whole one: from byte 2, four
    // bytes are taken from い on, giving "いう". A plain window over bytes 2 to 5 would have cut う in
    // half.
    struct {
        const char* text;
        int start;
        int count;
        const char* expected;
    } mids[] = {
        {"あいう", 1, 4, "あい"},
        {"あいう", 1, 3, "あ"},      // the straddling end character is dropped
        {"あいう", 2, 4, "いう"},    // and so is one straddling the start
        {"あいう", 3, 2, "い"},
        {"aあb", 2, 2, "あ"},
        {"aあb", 3, 2, "b"},
        {"abc", 5, 2, ""},
        {"abc", 1, 0, ""},
        {"ｱｲｳ", 2, 5, "ｲｳ"},
    };
    for (const auto& c : mids) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.start << " " << c.count);
        EXPECT_EQ(MidAnsi(QString::fromUtf8(c.text), c.start, c.count), QString::fromUtf8(c.expected));
    }
    // Asking for more bytes than the text has gives nothing, not the whole text.
    EXPECT_EQ(RightAnsi("ab", 3), "");
    EXPECT_EQ(RightAnsi("あいう", 4), "いう");
    // The last 3 of 6 bytes begin in the second half of い, so only う is left.
    EXPECT_EQ(RightAnsi("あいう", 3), "う");
    EXPECT_EQ(PadLeftAnsi("12", 5), "   12");
    // The result can be narrower than the width asked for: 5 bytes have no room for a third
    // full-width character, and the 4 bytes left are not padded.
    EXPECT_EQ(PadLeftAnsi("あいう", 5), "いう");  // a wider text loses its leading bytes
    EXPECT_EQ(PadRightAnsi("あいう", 5), "あい");
    EXPECT_EQ(PadRightAnsi("ab", 4), "ab  ");
    EXPECT_EQ(MidAnsiBytes("aあb", 2, 2), "あ");
    EXPECT_EQ(MidAnsiBytes("aあb", 4, 5), "b");
}

TEST(ByteWidth, KinsokuListsExactly)
{
    // 19 full-width and 15 half-width signs, 34 in all. The loop below compares every other code
    // with this list too, so a sign wrongly accepted fails as well as one that is missed.
    const QString listed = QStringLiteral("、。，．・？！゛゜ヽヾゝゞ々ー）｝」』") +
                           QStringLiteral("!),.:;?}｡｣､･ｰﾞﾟ");
    int count = 0;
    for (char32_t u = 1; u < 0x10000; ++u) {
        // Surrogate halves are not characters on their own.
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString c(QChar(static_cast<char16_t>(u)));
        const bool kinsoku = IsKinsokuChar(c);
        EXPECT_EQ(kinsoku, listed.contains(c)) << std::hex << static_cast<unsigned>(u);
        count += kinsoku;
    }
    EXPECT_EQ(count, 34);
    // Only a single character can qualify, even when both are on the list.
    EXPECT_FALSE(IsKinsokuChar("、、"));
    EXPECT_FALSE(IsKinsokuChar(""));
}

TEST(ByteWidth, SplitByWidth)
{
    // The result is a number of lines, with -1 for an empty text. Width 8 holds four full-width
    // characters, so ten of them need 4 + 4 + 2, three lines. Signs that may not begin a line hang
    // past the width, even two in a row: "あいうえ」』" is one line and "かきくけ" the second. Each piece
    // between line breaks wraps by itself: "abcdef" takes two lines at width 4 and "ab" a third.
    struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"", 8, -1},
        {"あいうえおかきくけこ", 8, 3},
        {"あいうえ。かきくけこ", 8, 3},   // "。" stays on the first line
        {"あいうえおかきくけ", 8, 3},
        {"あいうえ。かきくけ", 8, 2},
        {"あいうえ」』かきくけ", 8, 2},
        {"abcd.", 4, 1},
        {"abcdｰ", 4, 1},
        {"abcdx", 4, 2},
        {"ab\r\ncd", 8, 2},
        {"abc\r\n", 8, 2},                // a trailing line break adds an empty line
        {"abcdef\r\nab", 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitByWidth(QString::fromUtf8(c.text), c.width), c.lines);
    }
}

TEST(Signs, NextKana)
{
    // Only a step from ン itself wraps round: ン plus 3 is ウ, but ヲ plus 2 runs off the end and
    // gives "", as does a step back from ア. An empty sign counts as ア, while an unknown one counts
    // as the place before it, so one step leads to ア.
    struct {
        const char* sign;
        int n;
        const char* expected;
    } cases[] = {
        {"ア", 1, "イ"}, {"ヨ", 1, "ワ"}, {"ヲ", 1, "ン"}, {"ン", 1, "ア"}, {"ン", 3, "ウ"},
        {"ワ", 2, "ン"}, {"ヲ", 2, ""},   {"ア", 0, "ア"}, {"イ", -1, "ア"}, {"ア", -1, ""},
        {"", 1, "イ"},   {"x", 1, "ア"},  {"モ", 1, "ヤ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sign << " " << c.n);
        EXPECT_EQ(NextKana(QString::fromUtf8(c.sign), c.n), QString::fromUtf8(c.expected));
    }
    // A table stepped from "ア" runs through the 41 signs, without the ラ row, and starts again.
    QString walk = "ア";
    QString sign = "ア";
    // 40 steps reach ン and the 41st returns to ア, which is why the expected text has ア at both
    // ends.
    for (int i = 0; i < 41; ++i) {
        sign = NextKana(sign, 1);
        walk += sign;
    }
    EXPECT_EQ(walk, QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨワヲンア"));
}

TEST(Signs, NextCharAndCircledNumbers)
{
    EXPECT_EQ(NextChar("①"), "②");
    EXPECT_EQ(NextChar("⑲"), "⑳");
    EXPECT_EQ(NextChar("Ａ"), "Ｂ");
    EXPECT_EQ(NextChar("A"), "B");
    EXPECT_EQ(NextChar("あ"), "ぃ");  // the next code, not the next letter
    EXPECT_THROW(NextChar(""), vb::VbError);

    const QString circled = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
    // Only 1 to 20 have a circled sign; other numbers, 0 included, are put in brackets. Both forms
    // end in an ideographic space.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(GetCircledNo(n), circled.mid(n - 1, 1) + QStringLiteral("　")) << n;
    EXPECT_EQ(GetCircledNo(21), QStringLiteral("(21)　"));
    EXPECT_EQ(GetCircledNo(100), QStringLiteral("(100)　"));
    EXPECT_EQ(GetCircledNo(0), QStringLiteral("(0)　"));
}

TEST(Units, MillimetresAndTwips)
{
    // An inch is 1440 twips or 25.4 mm, and results are rounded to whole numbers: 10 mm is 566.9,
    // so 567. The way back loses the fraction, as 1440 twips give 25 and not 25.4.
    EXPECT_EQ(MmToTwipsX(10), 567);
    EXPECT_EQ(MmToTwipsY(1), 57);
    EXPECT_EQ(MmToTwipsX(0), 0);
    EXPECT_EQ(TwipsToMmX(1440), 25);
    EXPECT_EQ(TwipsToMmY(567), 10);
}

TEST(SmallHelpers, CharactersAndWords)
{
    // Only the first character of the text is repeated.
    EXPECT_EQ(RepeatChar(3, "ab"), "aaa");
    EXPECT_EQ(RepeatChar(0, "a"), "");
    EXPECT_EQ(RepeatChar(2, ""), "");
    EXPECT_EQ(TrimTrailingChar("1.500", "0"), "1.5");
    EXPECT_EQ(TrimTrailingChar("000", "0"), "");
    EXPECT_EQ(TrimTrailingChar("abc", "x"), "abc");
    EXPECT_EQ(CountBlankParts("a b c"), 2);
    EXPECT_EQ(CountBlankParts("abc"), 1);
    EXPECT_EQ(CountBlankParts(""), 1);
    // Words count from 0, so 2 picks "c". A number past the end takes the last word; after a
    // trailing blank that word is empty, and then the whole result is empty.
    EXPECT_EQ(JoinFirstAndNthWord("a b c d", 2), "a\\c");
    EXPECT_EQ(JoinFirstAndNthWord("a b", 5), "a\\b");
    EXPECT_EQ(JoinFirstAndNthWord("a b ", 5), "");
    EXPECT_EQ(JoinFirstAndNthWord("", 1), "");
}

// Gives the table below real date values, to stand beside rows that hold the date as text.
vb::Variant dateOf(int y, int m, int d)
{
    return vb::Variant(vb::dateFromQDate(QDate(y, m, d)));
}

TEST(FmtPrint, Rules)
{
    const vb::Variant none;
    struct {
        vb::Variant value;
        // In the date formats "#" fills a one-digit number with a blank, as in "令和 1年 5月 1日". The
        // era rows sit on the borders: 2019/04/30 is the last day of 平成 and 2019/5/1 the first of
        // 令和.
        const char* format;
        // Kind 1 cuts towards zero, so -2.7 gives -2. Kind 2 gives two digits whatever the format
        // is, even an empty one.
        vb::Variant kind;
        const char* expected;
    } cases[] = {
        // Kind 1: the whole part of the leading number (commas end it).
        {vb::Variant(1234.9), "#,##0", vb::Variant(static_cast<std::int16_t>(1)), "1,234"},
        {vb::Variant(-2.7), "0", vb::Variant(static_cast<std::int16_t>(1)), "-2"},
        {vb::Variant("1,234.9"), "#,##0", vb::Variant(static_cast<std::int16_t>(1)), "1"},
        // Kind 2: the hundredths.
        {vb::Variant(12.34), "#,##0", vb::Variant(static_cast<std::int16_t>(2)), "34"},
        {vb::Variant(5.0), "", vb::Variant(static_cast<std::int16_t>(2)), "00"},
        // Dates.
        {dateOf(2019, 5, 1), "ggg#e年#m月#d日", none, "令和 1年 5月 1日"},
        {vb::Variant("2019/04/30"), "ggg#e年#m月#d日", none, "平成31年 4月30日"},
        {vb::Variant("1989/1/7"), "ggg#e年#m月#d日", none, "昭和64年 1月 7日"},
        {vb::Variant("abc"), "ggg#e年#m月#d日", none, "abc"},
        {vb::Variant(12.0), "ggg#e年#m月#d日", none, "12"},
        {vb::Variant::null(), "ggg#e年#m月#d日", none, ""},
        {vb::Variant("2024/01/05"), "#m.#d", none, " 1. 5"},
        {vb::Variant("令和6年11月25日"), "#m.#d", none, "11.25"},
        {dateOf(2024, 1, 5), "#m月#d日", none, " 1月 5日"},
        // "+": nothing for 0, ▲ for negatives.
        {vb::Variant(0.0), "+#,##0", none, ""},
        {vb::Variant("0"), "+#,##0", none, ""},
        {vb::Variant(-5.0), "+#,##0", none, "▲5"},
        {vb::Variant(-1234.5), "+#,##0.0", none, "▲1,234.5"},
        {vb::Variant(1234.0), "+#,##0", none, "+1,234"},
        // "△".
        {vb::Variant(-1234.0), "△#,##0", none, "△1,234"},
        {vb::Variant(1234.0), "△#,##0", none, "1,234"},
        {vb::Variant(12.0), "△#,##0.##", none, "12"},
        // "/": "／" and two blanks for 0 and texts, else the slash is a digit.
        {vb::Variant(0.0), "#/", none, "／  "},
        {vb::Variant("5"), "#/", none, "／  "},
        {vb::Variant(5.0), "#/", none, "5"},
        // "#.0" and the decimal point.
        {vb::Variant(0.0), "#.0", none, ""},
        {vb::Variant(0.5), "#.0", none, "0.5"},
        {vb::Variant(0.0), "#,##0.0", none, "0.0"},
        {vb::Variant(12.0), "#,##0.##", none, "12"},
        {vb::Variant(0.5), "#.##", none, "0.5"},
        {vb::Variant(0.0), "#.##", none, ""},
        {vb::Variant(""), "#,##0", none, ""},
        {vb::Variant(1234567.0), "#,##0", none, "1,234,567"},
    };
    for (const auto& c : cases) {
        // A null value is named in the trace rather than converted to text.
        SCOPED_TRACE(testing::Message() << (c.value.isNull() ? std::string("null")
                                                             : c.value.toString().toStdString())
                                        << " / " << c.format);
        EXPECT_EQ(FmtPrint(c.value, QString::fromUtf8(c.format), c.kind),
                  QString::fromUtf8(c.expected));
    }
}

}  // namespace
