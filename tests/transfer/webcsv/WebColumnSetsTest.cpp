/*
 * Pins the column sets of the two web CSV layouts, so that a dropped, doubled or shifted row makes
 * a test fail. Two tests run over both sets through setCases: one tallies the columns by type and
 * length, the other walks the rows for numbering, unique keys and attributes that fit the type.
 * The last two look at chosen rows by position, where the index is the column number less one.
 */
#include "transfer/webcsv/MansionColumns.h"
#include "transfer/webcsv/TotitateColumns.h"
#include "transfer/webcsv/WebColumn.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <map>
#include <span>
#include <string>

namespace {

// setCases fills these members by position, so their order must not change without it.
struct SetCounts {
    int columns = 0;
    int texts = 0;
    std::map<int, int> textsByLength;
    int numbers = 0;
    std::map<std::string, int> numbersByType;
};

// Whatever isTextType does not accept counts as a number. The maps get an entry only for lengths
// and types that occur, so an unexpected one makes the comparison of the maps fail.
SetCounts countSet(std::span<const WebColumnDef> set)
{
    SetCounts c;
    for (const WebColumnDef& d : set) {
        ++c.columns;
        if (webcsv::isTextType(d.typeName)) {
            ++c.texts;
            ++c.textsByLength[d.length];
        } else {
            ++c.numbers;
            ++c.numbersByType[d.typeName];
        }
    }
    return c;
}

struct SetCase {
    const char* name;
    std::span<const WebColumnDef> set;
    SetCounts expected;
};

// The figures must add up within a set. For totitate the lengths give 1 + 17 + 1 + 48 = 67 texts,
// the types 72 + 13 + 7 = 92 numbers, and together 159 columns; for mansion it is 67 + 95 = 162.
SetCase setCases[] = {
    {"totitate.csv", webcsv::kTotitateColumns,
     {159, 67, {{4, 1}, {10, 17}, {50, 1}, {255, 48}}, 92, {{"Currency", 72}, {"Integer", 13}, {"Long", 7}}}},
    {"mansion.csv", webcsv::kMansionColumns,
     {162, 67, {{10, 17}, {50, 1}, {255, 49}}, 95, {{"Currency", 75}, {"Integer", 13}, {"Long", 7}}}},
};

}  // namespace

TEST(WebColumnSets, CountsByTypeAndLengthMatchTheLayout)
{
    for (const SetCase& sc : setCases) {
        SCOPED_TRACE(sc.name);
        const SetCounts got = countSet(sc.set);
        EXPECT_EQ(got.columns, sc.expected.columns);
        EXPECT_EQ(got.texts, sc.expected.texts);
        EXPECT_EQ(got.textsByLength, sc.expected.textsByLength);
        EXPECT_EQ(got.numbers, sc.expected.numbers);
        EXPECT_EQ(got.numbersByType, sc.expected.numbersByType);
    }
}

// Numbers run 1..N in order, keys are unique, and the attributes of each kind
// of column are filled as the layout declares them.
TEST(WebColumnSets, RowsAreNumberedInOrderWithUniqueKeysAndConsistentAttributes)
{
    for (const SetCase& sc : setCases) {
        SCOPED_TRACE(sc.name);
        QSet<QString> keys;
        int expectedNo = 1;
        for (const WebColumnDef& d : sc.set) {
            SCOPED_TRACE(d.key);
            // The counter moves on even after a mismatch, so one wrong number fails once, while a
            // missing row fails every row after it.
            EXPECT_EQ(d.no, expectedNo++);
            EXPECT_FALSE(keys.contains(QString::fromUtf8(d.key)));
            keys.insert(QString::fromUtf8(d.key));
            const WebColumn c = WebColumn::fromDef(d);
            EXPECT_EQ(c.LongName, c.ColName);
            EXPECT_TRUE(c.value.isEmpty());
            if (c.isText()) {
                // Length 4 occurs in totitate only; the other three occur in both sets.
                EXPECT_TRUE(c.Length == 4 || c.Length == 10 || c.Length == 50 || c.Length == 255);
                EXPECT_EQ(c.MaxValue, "");
                EXPECT_EQ(c.MinValue, "");
                EXPECT_EQ(c.SmallNum, 0);
            } else {
                EXPECT_EQ(c.Length, 0);
                EXPECT_EQ(c.MinValue, "0");
                EXPECT_FALSE(c.MaxValue.isEmpty());
                EXPECT_TRUE(c.SmallNum == 0 || c.SmallNum == 2);
                // Limit and decimals must agree in both directions: a limit ending in ".99" needs
                // two decimals, and one such as 99999999999 needs none.
                EXPECT_EQ(c.MaxValue.endsWith(".99"), c.SmallNum == 2);
            }
        }
    }
}

TEST(WebColumnSets, EdgeRowsOfTotitate)
{
    const auto& t = webcsv::kTotitateColumns;
    EXPECT_STREQ(t[0].key, "seqno");
    // The last of the 159 rows.
    EXPECT_STREQ(t[158].key, "kaisatsu_ymd");
    EXPECT_STREQ(t[158].title, "開札日　西暦");
    EXPECT_STREQ(t[2].title, "評価人名");
    EXPECT_STREQ(t[137].key, "create_time");
    EXPECT_STREQ(t[137].title, "[現在日付]");
    EXPECT_STREQ(t[138].key, "modify_time");
    EXPECT_STREQ(t[138].title, "[修正日付]");
    EXPECT_STREQ(t[77].key, "hyoka_gaku");

    EXPECT_STREQ(t[155].key, "kikai_hyoka");
    EXPECT_STREQ(t[155].typeName, "String");
    // This is the single text of length 4 that setCases counts.
    EXPECT_EQ(t[155].length, 4);

    // The three keys differ only in their number, yet the first is a text and the other two are
    // amounts. The types are pinned row by row because the names do not show this.
    EXPECT_STREQ(t[118].key, "hyoka_kouji_name01");
    EXPECT_STREQ(t[118].typeName, "String");
    for (int i : {119, 120}) {
        EXPECT_STREQ(t[i].typeName, "Currency") << t[i].key;
        EXPECT_STREQ(t[i].maxValue, "99999999999") << t[i].key;
    }
    EXPECT_STREQ(t[119].key, "hyoka_kouji_name02");
    EXPECT_STREQ(t[120].key, "hyoka_kouji_name03");
}

TEST(WebColumnSets, EdgeRowsOfMansion)
{
    const auto& m = webcsv::kMansionColumns;
    EXPECT_STREQ(m[0].key, "seqno");
    // The last of the 162 rows.
    EXPECT_STREQ(m[161].key, "kaisatsu_ymd");
    EXPECT_STREQ(m[2].key, "hyoka_name");
    // The wording differs from the title at the same position in totitate, so the two sets cannot
    // share it.
    EXPECT_STREQ(m[2].title, "評価人物");
    EXPECT_STREQ(m[133].key, "create_time");
    EXPECT_STREQ(m[133].title, "[現在日付]");
    EXPECT_STREQ(m[134].title, "[修正日付]");
    EXPECT_STREQ(m[113].title, "敷地権価格");

    // The title speaks of a rate, but the column is a whole amount without decimals. Its key lacks
    // "ritsu", so the loop below does not apply to it.
    EXPECT_STREQ(m[159].key, "tatetsuke_genka");
    EXPECT_STREQ(m[159].title, "建付減価補正率");
    EXPECT_STREQ(m[159].typeName, "Currency");
    EXPECT_STREQ(m[159].maxValue, "99999999999");
    EXPECT_EQ(m[159].smallNum, 0);
    // Every column whose key holds "ritsu" has two decimals.
    for (const WebColumnDef& d : m) {
        const std::string key = d.key;
        // Holds in one direction only: a column with another key may have two decimals as well.
        if (key.find("ritsu") != std::string::npos) {
            EXPECT_EQ(d.smallNum, 2) << key;
        }
    }

    // The same text and two amounts as in totitate, four positions earlier.
    EXPECT_STREQ(m[114].key, "hyoka_kouji_name01");
    EXPECT_STREQ(m[114].typeName, "String");
    EXPECT_STREQ(m[115].typeName, "Currency");
    EXPECT_STREQ(m[116].typeName, "Currency");
}
