// The site-use-right rows of a building without the screen: rows refreshed
// from their lands at loading, typed areas and range shares, the agreement
// check over the other buildings' stored rows, the land pick and the row
// buttons, and the T_SIKITI and T_TATE writes.
#include "BuildingScreenFixture.h"

#include "document/clsOption.h"
#include "records/ClsTTate.h"
#include "screens/building/core/SikitiRows.h"
#include "screens/building/core/TateRecord.h"

namespace {

using SR = SikitiRow::Column;

class SikitiRowsTest : public BuildingScreenTest {
protected:
    clsOption option;
    SikitiRows rows{option};
    SikitiCheck check;
};

}  // namespace

TEST_F(SikitiRowsTest, LoadRefreshesFromTheLandTypedAreaAndRangeShare)
{
    // Stale stored values: the land's current ones come back.
    sikitiRow(kBuilding, 1, kLand1, 5, 0, 0, 0);
    sikitiRow(kBuilding, 2, kLand2, 5, 1, 40, 0.5);
    sikitiRow(kBuilding, 3, 999, 5);  // a land that no longer exists
    ASSERT_TRUE(LoadSikitiRows(hdb, report, kBuilding, rows));
    ASSERT_EQ(rows.rowCount(), 3);
    const SikitiRow& a = rows.row(1);
    EXPECT_EQ(a.bukkenNo, "1");
    EXPECT_EQ(a.num(SR::Hyojun), 100000);
    EXPECT_EQ(a.num(SR::Tiseki), 200);
    EXPECT_EQ(a.num(SR::TotiKakaku), 1000000);
    EXPECT_EQ(a.num(SR::Kakaku), 1000000);  // range share 0: the land's price
    const SikitiRow& b = rows.row(2);
    EXPECT_TRUE(b.manual);
    EXPECT_EQ(b.num(SR::Tiseki), 40);                        // the typed area stays
    EXPECT_EQ(b.num(SR::TotiKakaku), 50000 * 0.9 * 0.5 * 40);  // recomputed from it
    EXPECT_EQ(b.num(SR::Kakaku), 50000 * 0.9 * 0.5 * 40 * 0.5);
    EXPECT_EQ(rows.row(3).num(SR::Kakaku), 0);
    EXPECT_EQ(rows.GetSanshoCodes(), "21,22,999");
    EXPECT_EQ(rows.prices(), (std::vector<double>{1000000, 450000, 0}));
}

TEST_F(SikitiRowsTest, CheckNamesTheLandsWhoseBuildingsDoNotAddUp)
{
    // Building 31 gives land 21 600,000 on screen, building 32 400,000 stored.
    sikitiRow(kOther, 1, kLand1, 400000);
    rows.rows.resize(1);
    rows.SetSikitiRowFromToti(hdb, report, kLand1, 1);
    rows.row(1).set(SR::Hani, 0.6);
    rows.CalcSikitiRow(1);
    EXPECT_EQ(rows.row(1).num(SR::Kakaku), 600000);
    EXPECT_EQ(check.Check(hdb, report, kBuilding, rows), "");
    // Building 32's stored row changes: the land is named.
    hdb.execute("UPDATE T_SIKITI SET F_SIKITI_KAKAKU = 400001 WHERE F_BUKKEN_CODE = ?", {vb::Variant(kOther)});
    EXPECT_EQ(check.Check(hdb, report, kBuilding, rows), "物件1の敷地利用権価格と一致しません！");
    // Two lands out: both, joined by ",".
    rows.rows.resize(2);
    rows.SetSikitiRowFromToti(hdb, report, kLand2, 2);
    rows.row(2).set(SR::Kakaku, 1);
    EXPECT_EQ(check.Check(hdb, report, kBuilding, rows), "物件1,2の敷地利用権価格と一致しません！");
    // A land without a row (sum 0) agrees with a zero row.
    SikitiRows lone(option);
    lone.rows.resize(1);
    lone.SetSikitiRowFromToti(hdb, report, 998, 1);
    lone.CalcSikitiRow(1);
    EXPECT_EQ(check.Check(hdb, report, kBuilding, lone), "");
}

TEST_F(SikitiRowsTest, OptionsShareAndTypedPrice)
{
    rows.rows.resize(1);
    rows.SetSikitiRowFromToti(hdb, report, kLand1, 1);
    SikitiRow& x = rows.row(1);
    x.manual = true;
    x.set(SR::Tiseki, 100);
    x.set(SR::Bunsi, 1);
    x.set(SR::Bunbo, 4);
    rows.CalcSikitiRow(1);
    EXPECT_EQ(x.num(SR::TotiKakaku), 100000 * 0.9 * 0.5 * 100);  // share off: not applied
    option.Settei(QStringLiteral("共有持分割合"), 1);
    rows.CalcSikitiRow(1);
    EXPECT_EQ(x.num(SR::TotiKakaku), 100000 * 0.9 * 0.5 * 100 / 4);
    option.Settei(QStringLiteral("敷地利用権の及ぶ範囲の価格"), 1);
    x.set(SR::Kakaku, 123);
    rows.CalcSikitiRow(1);
    EXPECT_EQ(x.num(SR::Kakaku), 123);
}

TEST_F(SikitiRowsTest, PickAndRowButtons)
{
    rows.rows.resize(1);
    rows.SetSikitiRowFromToti(hdb, report, kLand1, 1);
    rows.row(1).manual = true;
    rows.row(1).set(SR::Hani, 0.5);
    // An empty pick changes nothing.
    EXPECT_FALSE(rows.pickLands(hdb, report, ""));
    EXPECT_TRUE(rows.row(1).manual);
    // A pick drops the former rows' marks and shares.
    ASSERT_TRUE(rows.pickLands(hdb, report, "22,0,21"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.GetSanshoCodes(), "22,21");
    EXPECT_FALSE(rows.row(2).manual);
    EXPECT_EQ(rows.row(2).num(SR::Kakaku), 1000000);
    // The row button: the first code; the last row gets an empty row below.
    EXPECT_FALSE(rows.pickIntoRow(hdb, report, 2, "0,22"));
    EXPECT_FALSE(rows.pickIntoRow(hdb, report, 2, ""));
    EXPECT_TRUE(rows.pickIntoRow(hdb, report, 2, "22,21"));
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.filledRows(), 2);
    EXPECT_EQ(rows.GetSanshoCodes(), "22,22");
    // 手入力 cleared refills the row from its land.
    rows.row(1).manual = true;
    rows.row(1).set(SR::Tiseki, 1);
    rows.setManual(hdb, report, 1, false);
    EXPECT_EQ(rows.row(1).num(SR::Tiseki), 100);
    // Insertion only above the last row; deletion never leaves no row.
    EXPECT_FALSE(rows.insertRow(3));
    EXPECT_TRUE(rows.insertRow(1));
    EXPECT_EQ(rows.rowCount(), 4);
    for (int i = 0; i < 5; ++i)
        rows.removeRow(1);
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.filledRows(), 0);
}

TEST_F(SikitiRowsTest, SaveReplacesTheBuildingsRowsOnly)
{
    sikitiRow(kBuilding, 1, kLand2, 5);
    sikitiRow(kOther, 1, kLand1, 7);
    ASSERT_TRUE(rows.pickLands(hdb, report, "21"));
    rows.row(1).manual = true;
    rows.row(1).set(SR::Tiseki, 50);
    rows.rows.emplace_back();  // an empty last row is not stored
    ASSERT_TRUE(SaveSikitiRows(hdb, report, kBuilding, rows));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SIKITI WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SIKITI WHERE F_BUKKEN_CODE = ?", {vb::Variant(kOther)}), 1);
    SikitiRows back(option);
    ASSERT_TRUE(LoadSikitiRows(hdb, report, kBuilding, back));
    ASSERT_EQ(back.rowCount(), 1);
    EXPECT_TRUE(back.row(1).manual);
    EXPECT_EQ(back.row(1).num(SR::Tiseki), 50);
    EXPECT_EQ(back.row(1).code(), kLand1);
}

TEST_F(SikitiRowsTest, TateRecordNewRowRatesAndKeptColumns)
{
    SaveTateRecord(hdb, report, kBuilding, [](ClsTTate& r) { r.COLDATA("F_SIYO", vb::Variant(QStringLiteral("木造"))); });
    for (const char* c : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
        EXPECT_EQ(tate(kBuilding, c), 1) << c;
    hdb.execute("UPDATE T_TATE SET F_HYOKAGAKU = 777, F_SIJO_RITU = 0.8 WHERE F_BUKKEN_CODE = ?",
                {vb::Variant(kBuilding)});
    SaveTateRecord(hdb, report, kBuilding, [](ClsTTate& r) { r.COLDATA("F_SIYO", vb::Variant(QStringLiteral("鉄骨"))); });
    EXPECT_EQ(tate(kBuilding, "F_HYOKAGAKU"), 777);
    EXPECT_EQ(tate(kBuilding, "F_SIJO_RITU"), 0.8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TATE WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 1);
    ClsTTate rec;
    EXPECT_TRUE(LoadTateRecord(hdb, report, kBuilding, rec));
    EXPECT_EQ(CnvStrVal(rec.COLDATA("F_SIYO")), "鉄骨");
    EXPECT_FALSE(LoadTateRecord(hdb, report, kOther, rec));
}

TEST_F(SikitiRowsTest, PriceDateFollowsTheHeadingKind)
{
    setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 5, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1, F_GENCHO_NENGO = '令和', "
               "F_GENCHO_NEN = 5, F_GENCHO_TUKI = 3, F_GENCHO_HI = 20, F_KAKAKU_JITEN_KBN = 0");
    HyokaDate d = LoadHyokaDate(hdb, report);
    EXPECT_EQ(d.label, "評価日");
    EXPECT_EQ(d.month, 4);
    setHeading("F_KAKAKU_JITEN_KBN = 1");
    d = LoadHyokaDate(hdb, report);
    EXPECT_EQ(d.label, "現調日");
    EXPECT_EQ(d.era, "令和");
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 20);
}
