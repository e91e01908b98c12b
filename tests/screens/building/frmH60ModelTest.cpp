/*
 * Drives the condominium unit's model with no widgets, against the fixture's database. A test
 * writes group and unit rows, loads the model, changes fields through the engine, the text array
 * or the site-use-right rows, and then calls the matching recalculation, because a plain
 * assignment does not recompute the totals. Round-trip tests save, change the tables behind the
 * model's back and load a second model, which separates what is read from the unit's own row from
 * what is read again from the group or the land. The last test needs no database.
 */
#include "BuildingScreenFixture.h"

#include "document/Touten.h"
#include "records/ClsTMan.h"
#include "screens/building/frmH60Model.h"

#include <gtest/gtest.h>

namespace {

// A condominium group (10) with its whole-building rates, two comparison
// nodes of which the first evaluated one speaks for the group, and a unit (61).
class frmH60ModelTest : public BuildingScreenTest {
protected:
    static constexpr std::int32_t kUnit = 61;

    void SetUp() override
    {
        // The base set-up comes first because the inserts below use its database and report.
        BuildingScreenTest::SetUp();
        SetTotenConvOn(false);
        node(kUnit, "101", 5, kGroup, kGroup);
        node(71, "1", 11, kGroup, kGroup);
        node(72, "2", 11, kGroup, kGroup);
        hijun(71, 300000);
        // A decoy: taking the last node would give 999 and adding both 300999, so only a pick of
        // the first node gives 300000.
        hijun(72, 999);
    }
    void TearDown() override
    {
        // The setting is not held by the fixture object, so it is switched on again here for the
        // tests that follow.
        SetTotenConvOn(true);
        BuildingScreenTest::TearDown();
    }
    void hijun(std::int32_t code, double price)
    {
        hdb.execute("INSERT INTO T_HIJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_HIJUN) VALUES (?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(code), vb::Variant(price)});
    }
    // The rows belong to kGroup, never to kUnit, so a rate that shows up in a loaded unit was
    // looked up through its group.
    void groupRates(double keika, double teiritu, double zanka)
    {
        hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KEIKA_RITU, F_TEIRITU_KEI, "
                    "F_ZANKA_RITU) VALUES (?, ?, ?, ?, ?, ?)",
                    {vb::Variant(kGroup), vb::Variant(report), vb::Variant(kGroup), vb::Variant(keika),
                     vb::Variant(teiritu), vb::Variant(zanka)});
        // One dated construction row of the whole building, so that a method
        // other than その他 can stay.
        hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI) "
                    "VALUES (?, ?, ?, 1, 0)",
                    {vb::Variant(90), vb::Variant(report), vb::Variant(kGroup)});
    }
    // A column name cannot be bound as a parameter and is spliced into the text; pass only literal
    // column names.
    double manValue(const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM T_MAN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                         .arg(QLatin1String(column)),
                     kUnit);
    }
};

TEST_F(frmH60ModelTest, UnitWithoutRowOpensEmptyAndItsFirstSaveAddsTheRow)
{
    frmH60Model m;
    m.Load(hdb, nullptr, report, kUnit);
    EXPECT_EQ(m.group(), kGroup);
    EXPECT_DOUBLE_EQ(m.engine.fields()[19].number(), 0) << "no T_GROUP row";
    EXPECT_DOUBLE_EQ(m.engine.fields()[22].number(), 0);
    EXPECT_EQ(m.engine.grid().filledRows(), 0);
    EXPECT_DOUBLE_EQ(m.engine.fields()[15].number(), 300000) << "the source node's price, not the sum";
    m.Save(hdb);
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM T_MAN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kUnit), 1);
    EXPECT_DOUBLE_EQ(manValue("F_HYOJUN_HIJUN"), 300000);
}

TEST_F(frmH60ModelTest, GroupRatesPriceTheUnitAndTheRecordRoundTrips)
{
    groupRates(0.6, 0.5, 10);
    {
        frmH60Model m;
        m.Load(hdb, nullptr, report, kUnit);
        BuildingFields& F = m.engine.fields();
        // Elapsed rate 0.6 with a residual of 10 percent: 0.6 + (1 - 0.6) × 0.1 = 0.64.
        EXPECT_DOUBLE_EQ(F[22].number(), 0.64);
        EXPECT_EQ(F.slot(22), "＝");
        m.text[1] = "101番";
        m.text[24] = "101番の2";
        m.text[18] = "特記";
        m.text[43] = "専有の特記";
        // Fields 0 and 26 get different areas, so a save that swapped their columns would fail the
        // checks after the reload.
        F[0].setValue(70.5);
        F[26].setValue(72.5);
        F[28].setValue(200000);
        // One change of field 26 fans out: the area is copied to field 4 for the cost price and to
        // field 29 for the comparison price, which becomes 300000 × 72.5 = 21750000.
        m.NumberChanged(26);
        EXPECT_DOUBLE_EQ(F[4].number(), 72.5);
        EXPECT_DOUBLE_EQ(F[29].number(), 72.5);
        EXPECT_DOUBLE_EQ(F[32].number(), 300000.0 * 72.5);
        // The hidden annex addend stays empty: it adds 0 and no text.
        EXPECT_TRUE(F[30].empty);
        EXPECT_EQ(F[9].tag, F[7].text() + " + " + F[8].text() + " + ");
        // Typing into the second display of the price: the computed price comes back.
        F[1].setValue(5);
        m.NumberChanged(1);
        EXPECT_DOUBLE_EQ(F[1].number(), F[7].number());
        EXPECT_NE(F[1].number(), 5);
        m.engine.method = BuildingEngine::Teiritu;
        // The method was assigned directly, so the price has to be recomputed before the save.
        m.CalcTateKakaku();
        m.Save(hdb);
    }
    EXPECT_DOUBLE_EQ(manValue("F_KEIKA_RITU"), 0.6);
    EXPECT_DOUBLE_EQ(manValue("F_ZANKA_RITU"), 10);
    EXPECT_DOUBLE_EQ(manValue("F_SAIYO_GENKA_CHK"), 1);
    // What a later load reads not from T_MAN but from the group.
    hdb.execute("UPDATE T_GROUP SET F_KEIKA_RITU = 0.4 WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    // The unit's row now disagrees with the comparison node. The reload must still show 300000, so
    // the 5 stored here is ignored.
    hdb.execute("UPDATE T_MAN SET F_HYOJUN_HIJUN = 5 WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    frmH60Model m;
    m.Load(hdb, nullptr, report, kUnit);
    EXPECT_EQ(m.text[1], "101番");
    EXPECT_EQ(m.text[24], "101番の2");
    EXPECT_EQ(m.text[18], "特記");
    EXPECT_EQ(m.text[43], "専有の特記");
    EXPECT_DOUBLE_EQ(m.engine.fields()[0].number(), 70.5);
    EXPECT_DOUBLE_EQ(m.engine.fields()[26].number(), 72.5);
    EXPECT_DOUBLE_EQ(m.engine.fields()[19].number(), 0.4);
    EXPECT_DOUBLE_EQ(m.engine.fields()[15].number(), 300000);
    // The one row is the group's T_KENTIKU row; it also lets the Teiritu method survive the load.
    EXPECT_EQ(m.engine.grid().filledRows(), 1);
    EXPECT_EQ(m.engine.method, BuildingEngine::Teiritu);
    EXPECT_DOUBLE_EQ(m.engine.fields()[23].number(), 0.5);
}

// The return value tells whether the sentence was rebuilt: false under Sonota, where text 26 is
// left alone, and true under Teigaku, where it is overwritten.
TEST_F(frmH60ModelTest, RecalculationUnderSonotaKeepsTheTypedSentence)
{
    groupRates(0.6, 0.5, 10);
    frmH60Model m;
    m.Load(hdb, nullptr, report, kUnit);
    m.engine.method = BuildingEngine::Sonota;
    m.text[26] = "typed";
    EXPECT_FALSE(m.MakeManGenkaBun("x"));
    EXPECT_EQ(m.text[26], "typed");
    m.engine.method = BuildingEngine::Teigaku;
    m.text[11] = "内法";
    m.engine.fields()[4].setValue(72.5);
    EXPECT_TRUE(m.MakeManGenkaBun("x"));
    EXPECT_TRUE(m.text[26].contains("専有面積：内法 "));
}

}  // namespace

namespace {

using U = SikitiRow::UnitColumn;

TEST_F(frmH60ModelTest, UnitSharesOfOneLandAreCheckedAgainstItsPrice)
{
    node(62, "102", 5, kGroup, kGroup);
    // The neighbouring unit already takes 500000 of the land's 1000000. A share of 0.5 adds 500000
    // and matches the land's price; 0.6 adds 600000, makes 1100000 and brings up the warning.
    sikitiRow(62, 1, kLand1, 500000);
    struct Case {
        double share;
        QString label;
    } cases[] = {
        {0.5, ""},
        {0.6, "物件1の敷地利用権価格と一致しません！"},
    };
    for (const Case& c : cases) {
        frmH60Model m;
        m.Load(hdb, nullptr, report, kUnit);
        // A unit without stored rows still opens with one empty row, which is the one the pick
        // fills.
        ASSERT_EQ(m.sikiti.rowCount(), 1);
        ASSERT_TRUE(m.sikiti.pickIntoRow(hdb, report, 1, QString::number(kLand1)));
        EXPECT_DOUBLE_EQ(m.sikiti.row(1).num(U::UnitTotiKakaku), 1000000);
        EXPECT_DOUBLE_EQ(m.sikiti.row(1).num(U::UnitKakaku), 1000000) << "no share counts 1";
        EXPECT_EQ(m.sikiti.rowCount(), 2) << "the last row grew";
        m.sikiti.row(1).set(U::UnitShare, c.share);
        // Setting the share changes only the cell; this call reprices the row, renews the total in
        // field 10 and checks the land's sum.
        m.CalcSikitiRow(1);
        EXPECT_DOUBLE_EQ(m.engine.fields()[10].number(), 1000000 * c.share);
        EXPECT_EQ(m.sikitiLabel, c.label) << c.share;
    }
}

TEST_F(frmH60ModelTest, TypedPriceSurvivesLoadAndRefreshAndColumnsRoundTrip)
{
    {
        frmH60Model m;
        m.Load(hdb, nullptr, report, kUnit);
        m.sikiti.pickIntoRow(hdb, report, 1, QString::number(kLand2));
        // The mark has to be set before the recalculation, which would otherwise put the land's
        // price back over 123456.
        m.sikiti.row(1).manual = true;
        m.sikiti.row(1).set(U::UnitKakaku, 123456);
        m.CalcSikitiRow(1);
        EXPECT_DOUBLE_EQ(m.engine.fields()[10].number(), 123456);
        m.Save(hdb);
    }
    EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kUnit), 1)
        << "the empty trailing row is not saved";
    // The land changes; the refresh copies it but the typed price stays.
    hdb.execute("UPDATE T_TOTI SET F_SIKITI_KAKAKU = 777000 WHERE F_BUKKEN_CODE = ?", {vb::Variant(kLand2)});
    frmH60Model m;
    m.Load(hdb, nullptr, report, kUnit);
    // Stops the test before row 1 is read if nothing was loaded.
    ASSERT_GE(m.sikiti.rowCount(), 1);
    const SikitiRow& x = m.sikiti.row(1);
    EXPECT_TRUE(x.manual);
    EXPECT_DOUBLE_EQ(x.num(U::UnitTotiKakaku), 777000);
    EXPECT_DOUBLE_EQ(x.num(U::UnitTiseki), 100) << "地積 from the land's F_TISEKI_CALC";
    EXPECT_DOUBLE_EQ(x.num(U::UnitRitu), 0.5) << "権利割合 in columns 10 and 11";
    EXPECT_DOUBLE_EQ(x.num(U::UnitKakaku), 123456);
    EXPECT_DOUBLE_EQ(m.engine.fields()[10].number(), 123456);
    // Clearing 手入力 computes the price from the land again.
    m.sikiti.setManual(hdb, report, 1, false);
    // setManual reprices the row, but field 10 gets the new total only from this call. With no
    // share typed the whole 777000 counts.
    m.CalcTateKakaku();
    EXPECT_DOUBLE_EQ(m.engine.fields()[10].number(), 777000);
    // Deleting the only row leaves one empty row and the total 0.
    m.sikiti.rows.resize(1);
    m.sikiti.removeRow(1);
    m.CalcTateKakaku();
    EXPECT_EQ(m.sikiti.rowCount(), 1);
    EXPECT_DOUBLE_EQ(m.engine.fields()[10].number(), 0);
}

// A plain TEST, since both functions are static and depend on the format number alone.
TEST(frmH60FormatTest, ComparisonPageAndCareCaptionFollowTheFormat)
{
    for (int format : {4, 8, 13, 16, 17, 20})
        EXPECT_TRUE(frmH60Model::HijunPageShown(format)) << format;
    for (int format : {0, 2, 3, 9, 12, 14, 15, 18, 19})
        EXPECT_FALSE(frmH60Model::HijunPageShown(format)) << format;
    // Of the formats tried here only 16 has the different caption.
    EXPECT_EQ(frmH60Model::IjiKanriCaption(16), "保守管理の状態");
    EXPECT_EQ(frmH60Model::IjiKanriCaption(2), "維持管理の状態");
    EXPECT_EQ(frmH60Model::IjiKanriCaption(5), "維持管理の状態");
}

}  // namespace
