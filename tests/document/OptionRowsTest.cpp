#include "PropertyTreeFixture.h"

#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "records/ClsTOption.h"

namespace {

class OptionRowsTest : public PropertyTreeTest {
protected:
    // Stores a set for the node whose item 1 has `keta` digits, so that the
    // node a set came from can be told by it.
    void storeMarked(std::int32_t nodeCode, std::int32_t keta, bool adopted)
    {
        clsOption o;
        o.Keta(1, keta);
        WriteOptionList(o, db, report, nodeCode, adopted);
    }
    std::int32_t itemOneKeta(std::int32_t nodeCode)
    {
        clsOption o;
        ReadOptionList(o, db, report, nodeCode);
        return o.Keta(1);
    }
};

}  // namespace

TEST_F(OptionRowsTest, EveryItemRoundTripsThroughTheRows)
{
    clsOption stored;
    for (int no = 1; no <= 57; ++no) {
        stored.Settei(no, no + 100);
        stored.Settei2(no, no % 3);
        stored.KetaKbn(no, static_cast<std::int16_t>(no % 3));
        stored.Keta(no, no % 7 - 3);
        stored.Round(no, 0, no % 8);
        stored.Waseki(no, static_cast<std::int16_t>(no % 2));
    }
    WriteOptionList(stored, db, report, L1, true);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_OPTION WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                        {vb::Variant(report), vb::Variant(L1)}),
              57);
    clsOption read;
    read.Keta(3, 99);
    ReadOptionList(read, db, report, L1);
    clsOption defaults;
    for (int no = 1; no <= 57; ++no) {
        EXPECT_EQ(read.Settei(no), stored.Settei(no)) << no;
        EXPECT_EQ(read.Settei2(no), stored.Settei2(no)) << no;
        EXPECT_EQ(read.KetaKbn(no), stored.KetaKbn(no)) << no;
        EXPECT_EQ(read.Keta(no), stored.Keta(no)) << no;
        EXPECT_EQ(read.RoundMethod(no), stored.RoundMethod(no)) << no;
        EXPECT_EQ(read.Waseki(no), stored.Waseki(no)) << no;
        EXPECT_EQ(read.Naiyo(no), defaults.Naiyo(no)) << no;
    }
    // The defaults themselves come back unchanged; a second write replaces the rows.
    WriteOptionList(defaults, db, report, L1, true);
    ReadOptionList(read, db, report, L1);
    for (int no = 1; no <= 57; ++no) {
        EXPECT_EQ(read.Settei(no), defaults.Settei(no)) << no;
        EXPECT_EQ(read.Keta(no), defaults.Keta(no)) << no;
        EXPECT_EQ(read.RoundMethod(no), defaults.RoundMethod(no)) << no;
    }
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_OPTION WHERE F_BUKKEN_CODE = ?", {vb::Variant(L1)}), 57);
}

TEST_F(OptionRowsTest, NodesInheritAlongTheTree)
{
    // No rows anywhere: the defaults.
    EXPECT_EQ(itemOneKeta(L1), 3);
    EXPECT_EQ(itemOneKeta(0), 3);

    storeMarked(root, 1, true);
    storeMarked(G1, 4, true);
    storeMarked(B, 5, true);
    storeMarked(L1, 6, false);
    // A stray row below item 1 does not hide item 1's adoption flag.
    addRow<ClsTOption>(L1, {{ClsTOption::col("F_ROW"), 0}, {ClsTOption::col("F_KETA"), 9},
                            {ClsTOption::col("F_SAIYO_CHK"), std::int16_t{1}}});
    EXPECT_EQ(itemOneKeta(A), 5);   // annex without rows: its building's
    EXPECT_EQ(itemOneKeta(KA), 5);  // and an item under it too
    EXPECT_EQ(itemOneKeta(L1), 4);  // own rows not adopted: the group's
    EXPECT_EQ(itemOneKeta(Q), 4);
    EXPECT_EQ(itemOneKeta(F), 1);   // group 2 has none: the root's
    EXPECT_EQ(itemOneKeta(0), 1);
    EXPECT_EQ(itemOneKeta(9999), 1);  // not in the tree: the root's

    // The root not adopted ends the walk with the defaults, without looping.
    storeMarked(root, 2, false);
    EXPECT_EQ(itemOneKeta(F), 3);
    EXPECT_EQ(itemOneKeta(root), 3);
    EXPECT_EQ(itemOneKeta(9999), 3);

    EXPECT_EQ(GetEffectiveOptionNode(db, report, B), B);
    EXPECT_EQ(GetEffectiveOptionNode(db, report, L1), G1);
    EXPECT_EQ(GetEffectiveOptionNode(db, report, F), G2);  // one step only
    EXPECT_EQ(GetEffectiveOptionNode(db, report, 0), root);
}

TEST_F(OptionRowsTest, PartialRowsAndRowsOutsideTheItemsKeepTheDefaults)
{
    // Rows for items 1 to 40 only, without the adoption test for a missing
    // item 1, and a stray row 58.
    for (std::int32_t row = 2; row <= 40; ++row)
        addRow<ClsTOption>(M, {{ClsTOption::col("F_ROW"), row}, {ClsTOption::col("F_KETA"), 9},
                               {ClsTOption::col("F_SAIYO_CHK"), std::int16_t{0}}});
    addRow<ClsTOption>(M, {{ClsTOption::col("F_ROW"), 58}, {ClsTOption::col("F_KETA"), 9}});
    addRow<ClsTOption>(M, {{ClsTOption::col("F_ROW"), 0}, {ClsTOption::col("F_KETA"), 9}});
    clsOption o;
    ReadOptionList(o, db, report, M);
    clsOption defaults;
    EXPECT_EQ(o.Keta(1), defaults.Keta(1));
    for (int no = 2; no <= 40; ++no)
        EXPECT_EQ(o.Keta(no), 9) << no;
    for (int no = 41; no <= 57; ++no)
        EXPECT_EQ(o.Keta(no), defaults.Keta(no)) << no;
    EXPECT_EQ(GetEffectiveOptionNode(db, report, M), M);
}

TEST_F(OptionRowsTest, HeadingPriceBandsReachEveryNode)
{
    storeMarked(B, 5, true);
    setHeading("F_ROUND_CHK", 1);
    setHeading("F_ROUND_KBN", 2);
    setHeading("F_ROUND5", 3);
    setHeading("F_ROUND7", 6);
    for (std::int32_t nodeCode : {root, G1, B, A, L1, 0, 9999}) {
        clsOption o;
        ReadOptionList(o, db, report, nodeCode);
        EXPECT_EQ(o.KakakuRound(), 1) << nodeCode;
        EXPECT_EQ(o.Round("評価額", 123456), 2) << nodeCode;
        EXPECT_EQ(o.RoundKeta("評価額", 123456), 3) << nodeCode;
        EXPECT_EQ(o.RoundKeta("評価額", 20000000), 6) << nodeCode;
    }
}
