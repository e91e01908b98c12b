/*
 * Checks the conversion of ， to 、, the marks and correction texts that depend on stored rows, and
 * the composing of point numbers. The conversion and the point numbers work on plain arguments, so
 * tables of cases cover them; the heading tests change rows of the tree fixture between calls. The
 * conversion switch is shared by the whole process and outlives a test.
 */
#include "PropertyTreeFixture.h"

#include "document/PointNo.h"
#include "document/Touten.h"

namespace {

TEST(ConvToutenText, CommaBetweenDigitsStays)
{
    // A ， stays only with a digit on both sides, full-width digits included. In 1，000，円 the first
    // has 1 and 0 beside it and stays; the second has 円 on its right and changes. A half-width
    // comma is left alone.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"，", "、"},           {"1，2", "1，2"},         {"1，a", "1、a"},   {"，1", "、1"},
        {"1，", "1、"},         {"土地，建物", "土地、建物"}, {"１，０", "１，０"}, {"1，000，円", "1，000、円"},
        {"", ""},               {"a,b", "a,b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvToutenText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ConvTouten, FollowsTheProcessFlag)
{
    EXPECT_TRUE(TotenConvOn());  // on before any report is loaded
    EXPECT_EQ(ConvTouten(QStringLiteral("土地，建物")), QStringLiteral("土地、建物"));
    SetTotenConvOn(false);
    EXPECT_EQ(ConvTouten(QStringLiteral("土地，建物")), QStringLiteral("土地，建物"));
    // Later tests in the same process expect the switch on. The EXPECT checks above do not stop
    // the test, so this line runs even when one fails.
    SetTotenConvOn(true);
}

using HeadingMarks = PropertyTreeTest;

TEST_F(HeadingMarks, PunctuationAndEqualityMarksFollowTheHeading)
{
    EXPECT_TRUE(IsTotenConv(db, report));
    setHeading("F_TOTEN_CHK", 0);
    EXPECT_FALSE(IsTotenConv(db, report));
    EXPECT_TRUE(IsTotenConv(db, report + 1));  // no heading
    dao::Database closed;
    EXPECT_TRUE(IsTotenConv(closed, report));

    // Only 1 and 2 have marks of their own; other values, such as the undefined 5, fall back to ＝,
    // as does a missing heading.
    const struct {
        std::int16_t togo;
        const char* mark;
    } marks[] = {{1, "≒"}, {2, ""}, {0, "＝"}, {5, "＝"}};
    for (const auto& m : marks) {
        setHeading("F_TOGO_CHK", m.togo);
        EXPECT_EQ(GetTogoMark(db, report), QString::fromUtf8(m.mark)) << m.togo;
    }
    EXPECT_EQ(GetTogoMark(db, report + 1), QStringLiteral("＝"));
}

TEST_F(HeadingMarks, DifferentialText)
{
    // The stored differentials of M are printed and the 0.9 passed in is not used. Without them
    // the rate itself is shown, unless it is 1 or 0, which mean no correction.
    EXPECT_EQ(MakeKaniKakusaText(db, report, M, QStringLiteral("0.00"), 0.9),
              QStringLiteral("階層別格差1.05 品等格差0.98 "));
    EXPECT_EQ(MakeKaniKakusaText(db, report, B, QStringLiteral("0.00"), 0.95), QStringLiteral("0.95補正"));
    EXPECT_EQ(MakeKaniKakusaText(db, report, B, QStringLiteral("0.00"), 1), QString());
    EXPECT_EQ(MakeKaniKakusaText(db, report, L1, QStringLiteral("0.00"), 0), QString());
    EXPECT_EQ(MakeKaniKakusaText(db, report, L1, QStringLiteral("0.00"), 1.1), QStringLiteral("1.1補正"));
    db.execute("DROP TABLE T_KANI");
    EXPECT_EQ(MakeKaniKakusaText(db, report, M, QStringLiteral("0.00"), 0.9), QString());
    EXPECT_EQ(boxes.count(), 1);
}

TEST(PointNo, Texts)
{
    EXPECT_EQ(MakePointNo(QStringLiteral("千代田"), 5, 3), QStringLiteral("千代田5-3"));
    EXPECT_EQ(MakePointNo(QStringLiteral("千代田"), 0, 3), QStringLiteral("千代田-3"));
    EXPECT_EQ(MakePointNo(QStringLiteral("千代田"), 5, 0), QStringLiteral("千代田5"));
    EXPECT_EQ(MakePointNo(QString(), 0, 0), QString());
    EXPECT_EQ(MakePointNo(QString(), 0, 4), QStringLiteral("-4"));

    // A forest use prints (林) instead of its number, and not twice when the place already ends in
    // it, in either bracket width. The serial is a double so that 1.5 keeps its fraction.
    const struct {
        const char* place;
        double use, serial;
        const char* text;
    } koji[] = {
        {"千代田", 5, 1, "千代田5-1"},          {"千代田", 0, 1, "千代田-1"},  {"千代田", 13, 2, "千代田(林)-2"},
        {"千代田（林）", 20, 2, "千代田（林）-2"}, {"千代田(林)", 13, 0, "千代田(林)"}, {"", 0, 0, ""},
        {"", 0, 4, "-4"},                       {"千代田", 5, 1.5, "千代田5-1.5"},
    };
    for (const auto& k : koji)
        EXPECT_EQ(MakeKojiPointNo(QString::fromUtf8(k.place), k.use, k.serial, 13), QString::fromUtf8(k.text))
            << k.place << k.use;

    // The prefecture code picks the suffix: 1 gives 道, 13 都, 26 and 27 府, 14 県. Use 20 puts (林) in
    // place of both suffix and use number. The suffix alone makes no text: with neither place, use
    // nor serial the result is empty.
    const struct {
        const char* place;
        double use, serial, prefecture;
        const char* text;
    } chosa[] = {
        {"札幌中央", 0, 4, 1, "札幌中央(道)-4"},     {"大阪", 5, 4, 27, "大阪(府)5-4"},
        {"京都", 5, 4, 26, "京都(府)5-4"},           {"新宿", 5, 4, 13, "新宿(都)5-4"},
        {"札幌中央", 20, 4, 1, "札幌中央(林)-4"},     {"横浜（県）", 3, 1, 14, "横浜（県）3-1"},
        {"横浜", 3, 1, 14, "横浜(県)3-1"},           {"", 0, 0, 1, ""},
        {"", 0, 4, 1, "(道)-4"},
    };
    for (const auto& c : chosa)
        EXPECT_EQ(MakeChosaPointNo(QString::fromUtf8(c.place), c.use, c.serial, c.prefecture), QString::fromUtf8(c.text))
            << c.place << c.use;
}

}  // namespace
