/*
 * Checks the texts that describe price differences between properties. A test writes factor rows
 * for a tree node, sets options or a stored rate where needed, and compares the text made from
 * them. MakeKakusaText is the common entry: it chooses a listing, totals or a calculation by the
 * node's options and its last flag, and falls back to the rate when there are no factor rows. The
 * rate is a factor around 1 for some kinds and a figure around 100 for the regional and standard
 * ones; where the property stores a rate, passing 0 makes the entry use that one.
 */
#include "PropertyTreeFixture.h"

#include "document/KakusaTexts.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "records/ClsTKobetu.h"

namespace {

class KakusaTextsTest : public PropertyTreeTest {
protected:
    // One factor row. Rows with the same code form one condition; waseki 1 multiplies the factors
    // of a condition and 0 adds them. The difference is a percentage held as text, and an empty
    // one is allowed.
    struct Factor {
        std::int32_t code;
        const char* condition;
        std::int16_t waseki;
        const char* description;
        const char* difference;
    };
    // The breakdown of one case column: its rows, then the total row that the
    // texts never use.
    void breakdown(std::int32_t nodeCode, std::int16_t kind, const std::vector<Factor>& factors)
    {
        // Rows count from 1 and the total takes the next number, so a call without factors writes
        // the total alone, in row 1.
        std::int32_t row = 1;
        for (const Factor& f : factors)
            addRow<ClsTKobetu>(nodeCode, {{ClsTKobetu::col("F_KAKUSA_KBN"), kind},
                                          {ClsTKobetu::col("F_COL"), 1},
                                          {ClsTKobetu::col("F_ROW"), row++},
                                          {ClsTKobetu::col("F_YOIN_JOKEN_CODE"), f.code},
                                          {ClsTKobetu::col("F_YOIN_JOKEN"), QString::fromUtf8(f.condition)},
                                          {ClsTKobetu::col("F_WASEKI_KBN"), f.waseki},
                                          {ClsTKobetu::col("F_JIREI_DATA"), QString::fromUtf8(f.description)},
                                          {ClsTKobetu::col("F_KAKUSA"), QString::fromUtf8(f.difference)}});
        // The value 99 fits no expected text, so a total that slips into a result is noticed.
        addRow<ClsTKobetu>(nodeCode, {{ClsTKobetu::col("F_KAKUSA_KBN"), kind},
                                      {ClsTKobetu::col("F_COL"), 1},
                                      {ClsTKobetu::col("F_ROW"), row},
                                      {ClsTKobetu::col("F_KAKUSA"), QStringLiteral("99")}});
    }
    // A keta of -100 means that the number of decimals is left as stored.
    void setOption(std::int32_t nodeCode, const char* item, int settei2, int keta = -100)
    {
        clsOption o;
        // The stored options are read first, so writing the list back changes this item and keeps
        // the others.
        ReadOptionList(o, db, report, nodeCode);
        o.Settei2(item, settei2);
        if (keta != -100)
            o.Keta(item, keta);
        WriteOptionList(o, db, report, nodeCode, true);
    }
    void setLand(std::int32_t nodeCode, const char* column, double value)
    {
        // A column name cannot be bound, so it is pasted in; the values are bound. The report and
        // the node together pick the land row.
        db.execute(QStringLiteral("UPDATE T_TOTI SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(column)),
                   {vb::Variant(value), vb::Variant(report), vb::Variant(nodeCode)});
    }

    // Values of F_KAKUSA_KBN, which are also the kind argument of the text functions.
    static constexpr std::int16_t kKobetu = 0, kTiiki = 1, kHyojun = 2, kSijo = 3, kHinto = 4;
};

}  // namespace

TEST(KakusaFugo, SignedForms)
{
    // The sign is full-width or a triangle, zero gets ± and keeps its decimals, and an empty text
    // stays empty instead of becoming zero.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"2", "＋2"}, {"-1.5", "▲1.5"}, {"0", "±0"}, {"0.00", "±0.00"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeFugoText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(GetKakusaItemName(3), "市場性修正率");
    EXPECT_EQ(GetKakusaItemName(4), "建物品等");
    EXPECT_EQ(GetKakusaItemName(7), "");
}

TEST_F(KakusaTextsTest, ListingsWithConditionsAndParentheses)
{
    breakdown(L1, kTiiki, {{1, "街路条件", 0, "幅員", "2"}, {1, "街路条件", 0, "系統", "-1"},
                           {2, "環境条件", 0, "騒音", "-3"}, {2, "環境条件", 0, "日照", "0"}});
    // With two conditions, each is named and its factors stand in parentheses. The factor 日照 has
    // difference 0 and is left out.
    EXPECT_EQ(MakeKakusaText(db, report, L1, kTiiki, 98, false, false), "街路条件(幅員＋2 系統▲1 )環境条件(騒音▲3 )");

    // Market correction: names, never parentheses.
    breakdown(L1, kSijo, {{1, "街路条件", 0, "幅員", "2"}, {2, "環境条件", 0, "", "1.5"}});
    EXPECT_EQ(MakeKakusaText(db, report, L1, kSijo, 1, false, false), "街路条件幅員＋2 環境条件＋1.5 ");

    // Individual factors of one condition only: neither name nor parentheses.
    breakdown(Q, kKobetu, {{1, "街路条件", 0, "幅員", "2"}, {1, "街路条件", 0, "", "-0.5"}});
    EXPECT_EQ(MakeKakusaText(db, report, Q, kKobetu, 1.015, false, false), "幅員＋2 ▲0.5 ");
}

TEST_F(KakusaTextsTest, ConditionTotals)
{
    breakdown(L1, kTiiki, {{1, "街路条件", 0, "幅員", "2"}, {2, "環境条件", 0, "騒音", "-3"}});
    // Settei2 1 replaces the listing by one total per condition.
    setOption(L1, "地域格差", 1);
    EXPECT_EQ(MakeKakusaText(db, report, L1, kTiiki, 99, false, false), "街路条件＋2 環境条件▲3");
    EXPECT_EQ(MakeKakusaJokenText(db, report, L1, kTiiki, 99, false, false), "街路条件＋2 環境条件▲3");

    // A multiplied group of +2 and +3: ＋5 with whole numbers, ＋5.06 with two decimals.
    breakdown(Q, kKobetu, {{0, "", 0, "", "7"}, {1, "街路条件", 1, "", "2"}, {1, "街路条件", 1, "", "3"}});
    // 1.02 × 1.03 = 1.0506, a difference of 5.06, which whole numbers show as 5. The first row has
    // condition code 0, and its 7 does not appear in the text.
    EXPECT_EQ(MakeKakusaJokenText(db, report, Q, kKobetu, 1, false, false), "街路条件＋5");
    // Four decimals of the factor 1.0506 are two decimals of the percentage.
    setOption(Q, "個別格差", 0, 4);
    EXPECT_EQ(MakeKakusaJokenText(db, report, Q, kKobetu, 1, false, false), "街路条件＋5.06");
}

TEST_F(KakusaTextsTest, ListingWithCalculation)
{
    breakdown(L1, kKobetu, {{1, "街路条件", 0, "幅員", "2"}, {1, "街路条件", 0, "系統", "-1"},
                            {2, "環境条件", 0, "騒音", "3"}});
    setOption(L1, "個別格差", 2);
    // Added factors share one bracket: 1 + (0.02 - 0.01) = 1.01, and 1.01 × 1.03 = 1.0403. Two
    // spaces part the listing from the calculation.
    const QString expected = "街路条件幅員＋2 系統▲1 環境条件騒音＋3  (1＋(0.02-0.01))×(1＋0.03)＝1.0403";
    EXPECT_EQ(MakeKakusaUtiwakeSikiText(db, report, L1, kKobetu, 1.0403, false, false), expected);
    // Through the entry the property's own rate stands in.
    setLand(L1, "F_KOBETU_RITU", 1.0403);
    EXPECT_EQ(MakeKakusaText(db, report, L1, kKobetu, 0, false, false), expected);

    // Multiplied groups, and a single multiplied factor giving the rate alone.
    breakdown(Q, kKobetu, {{1, "街路条件", 1, "", "2"}, {2, "環境条件", 1, "", "3"}, {2, "環境条件", 1, "", "-1"}});
    // Multiplied factors stand side by side: 1.02 × 1.03 × 0.99 = 1.040094, while the text ends
    // with the 1.04 passed in.
    EXPECT_EQ(MakeKakusaUtiwakeSikiText(db, report, Q, kKobetu, 1.04, false, false),
              "街路条件＋2 環境条件＋3 ▲1  (1.02)×(1.03×0.99)＝1.04");
    breakdown(F, kKobetu, {{1, "街路条件", 1, "", "2"}});
    // A single factor needs no formula, so the rate follows the listing directly.
    EXPECT_EQ(MakeKakusaUtiwakeSikiText(db, report, F, kKobetu, 1.02, false, false), "＋2  1.02");
}

TEST_F(KakusaTextsTest, CalculationAlone)
{
    breakdown(L1, kTiiki, {{1, "街路条件", 0, "", "5"}, {1, "街路条件", 0, "", "-2"}, {1, "街路条件", 0, "", ""},
                           {2, "環境条件", 1, "", "3"}, {2, "環境条件", 1, "", "-1"}, {2, "環境条件", 1, "", "0"}});
    // The result shown is the rate passed in, 106 / 100, and not the product of the brackets,
    // which is about 1.05. Empty and zero factors drop out, and this form uses half-width plus
    // signs and "≒".
    EXPECT_EQ(MakeKakusaSikiText(db, report, L1, kTiiki, 106, false), "(1+0.05-0.02)×((1+0.03)×(1-0.01))≒1.06");
    // The last flag puts the listing in front of the same calculation.
    EXPECT_EQ(MakeKakusaText(db, report, L1, kTiiki, 106, false, true),
              "街路条件＋5 ▲2 環境条件＋3 ▲1  (1+0.05-0.02)×((1+0.03)×(1-0.01))≒1.06");
}

TEST_F(KakusaTextsTest, RegionalFactorLine)
{
    breakdown(L1, kTiiki, {{1, "街路条件", 0, "", "2"}, {2, "交通", 0, "", "0"}, {3, "環境条件", 0, "", "-4"},
                           {4, "画地", 0, "", "9"}});
    // Five places, each padded to eight characters; a place without a difference shows 1.00. 1.02
    // × 0.96 = 0.9792, shown as 0.98. The 9 of the fourth condition does not appear in the line.
    EXPECT_EQ(MakeTiikiKakusaText(db, report, L1, kTiiki, 98, false),
              "    1.02　×    1.00　×    0.96　×    1.00　×    1.00　＝0.98 (100/98)");

    breakdown(Q, kTiiki, {{1, "街路条件", 1, "", "2"}, {1, "街路条件", 1, "", "3"}});
    setOption(Q, "地域格差", 0, 2);
    // Nine characters are the padded first number and the full-width space after it. Two decimals
    // of the percentage give 1.0506.
    EXPECT_EQ(MakeTiikiKakusaText(db, report, Q, kTiiki, 105.06, false).left(9), "  1.0506　");
}

TEST_F(KakusaTextsTest, RateStandsInWhenThereAreNoRows)
{
    // No factor rows exist yet, so the text comes from the rate alone. A rate without effect, 1 or
    // 100 by kind, gives an empty text, except for the market rate, which is written as "1.00".
    // Regional rates appear as the distance from 100: 98 gives -2％.
    setLand(L1, "F_KOBETU_RITU", 1.05);
    EXPECT_EQ(MakeKakusaText(db, report, L1, kKobetu, 0, false, false), "1.05補正");
    EXPECT_EQ(MakeKakusaText(db, report, L1, kKobetu, 1, false, false), "");
    EXPECT_EQ(MakeKakusaText(db, report, L1, kTiiki, 98, false, false), "-2％補正");
    EXPECT_EQ(MakeKakusaText(db, report, L1, kHyojun, 100, false, false), "");
    EXPECT_EQ(MakeKakusaText(db, report, L1, kSijo, 1, false, false), "1.00");
    EXPECT_EQ(MakeKakusaText(db, report, L1, kSijo, 0.9, false, false), "0.90補正");
    setLand(L1, "F_TOTI_SIJO_RITU", 0.95);
    EXPECT_EQ(MakeKakusaText(db, report, L1, kSijo, 0, false, false), "0.95補正");
    // No property record holds the building-grade rate: nothing.
    EXPECT_EQ(MakeKakusaText(db, report, B, kHinto, 0, false, false), "");
    EXPECT_EQ(MakeKakusaText(db, report, B, kHinto, 1.1, false, false), "1.1補正");
    // Only the total row: the listing is empty.
    breakdown(Q, kKobetu, {});
    // The total row does not count as a factor, so the rate stands in as if there were no rows.
    EXPECT_EQ(MakeKakusaText(db, report, Q, kKobetu, 0.97, false, false), "0.97補正");
    // The condominium unit's form comes from its quick-input values.
    EXPECT_EQ(MakeKakusaText(db, report, M, 6, 1.03, false, false), "階層別格差1.05 品等格差0.98 ");
}

TEST_F(KakusaTextsTest, StandardLotOfTheMasterUsesTheDefaults)
{
    // Settei2 1 stored for the node is not seen with the master flag.
    breakdown(S, kTiiki, {{1, "街路条件", 0, "幅員", "2"}, {2, "環境条件", 0, "騒音", "-3"}});
    setOption(S, "地域格差", 1);
    // With the master flag the stored option is passed over and the default listing appears; the
    // same rows without the flag give the condition totals.
    EXPECT_EQ(MakeKakusaText(db, report, S, kTiiki, 98, true, false), "街路条件(幅員＋2 )環境条件(騒音▲3 )");
    EXPECT_EQ(MakeKakusaText(db, report, S, kTiiki, 98, false, false), "街路条件＋2 環境条件▲3");
}
