// The T_TOTI record routines of the three land screens on a report database:
// the round trip of each variant's columns, the standard price re-read from
// the linked lot, the shared occupancy column, untouched columns and the
// missing row.
#include "screens/land/frmH20Fixture.h"
#include "screens/land/TotiKakaku.h"
#include "screens/land/TotiRec.h"

#include "document/HyojunKakaku.h"
#include "document/clsOption.h"

namespace {

// Adds one standard lot with a price of 52,000 to the overview fixture's report, so land rows can
// link to it. The two readers query T_TOTI directly, which lets a test check what was stored
// without going through LoadTotiRec.
class TotiRecTest : public LandOverviewTest {
protected:
    static constexpr std::int32_t kLot = 150;

    void SetUp() override
    {
        LandOverviewTest::SetUp();
        node(kLot, "標1", 9, 20, kGroup, kGroup, -1, "");
        // The price row is found by the report and the lot's node number, so it must use the same
        // kLot as the node.
        hdb.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_KAKAKU) VALUES (1, ?, ?, 52000)",
                    {vb::Variant(report), vb::Variant(kLot)});
    }
    double totiNumber(std::int32_t node, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the two
        // keys are bound.
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(node)});
        // -1 marks a missing row, which keeps it apart from a stored 0.
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    QString totiText(std::int32_t node, const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(node)});
        // The marker keeps a missing row apart from an empty text.
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
};

}  // namespace

// A report of 0, a lot of 0 and an unknown lot number all give a price of 0, so callers need no
// check of their own.
TEST_F(TotiRecTest, StandardPriceOfALot)
{
    EXPECT_EQ(GetHyojunKakaku(hdb, report, kLot), 52000);
    EXPECT_EQ(GetHyojunKakaku(hdb, report, 0), 0);
    EXPECT_EQ(GetHyojunKakaku(hdb, 0, kLot), 0);
    EXPECT_EQ(GetHyojunKakaku(hdb, report, 999), 0);
}

TEST_F(TotiRecTest, LandRoundTripWithStandardPriceFromTheLot)
{
    clsOption o;
    TotiState s(TotiVariant::Toti);
    SetTotiFieldStates(s, o, 10);  // farmland: occupancy rate in ImNumber1(23)
    s.text[19] = "東京都";
    s.text[3] = "12番";
    s.text[24] = "所有権";
    s.ruikei = 2;
    s.check = {1, 1, 1};
    s[19].set(kLot);
    s[3].set(1);  // stale: replaced by the lot's price on loading
    s[2].set(0.95);
    s[4].set(120.5);
    s[23].set(0.85);
    s[9].set(0.5);
    // The results must be calculated before saving, since the price columns are compared with the
    // values held in the state.
    CalcTotiKakaku(s, o);
    SaveTotiRec(hdb, report, 101, s);
    EXPECT_EQ(totiText(101, "F_TIBAN"), "12番");
    EXPECT_EQ(totiNumber(101, "F_SENYU_RITU"), 0.85);
    EXPECT_EQ(totiNumber(101, "F_SEKI_KAKAKU"), s[16].value);
    EXPECT_EQ(totiNumber(101, "F_TISEKI_CALC"), 120.5);

    TotiState back(TotiVariant::Toti);
    // The states must be set before loading, because the occupancy column goes into the field that
    // the format enables. On format 10 that is field 23.
    SetTotiFieldStates(back, o, 10);
    LoadTotiRec(hdb, report, 101, back);
    EXPECT_EQ(back.Text(19), "東京都");
    EXPECT_EQ(back.Text(24), "所有権");
    EXPECT_EQ(back.ruikei, 2);
    EXPECT_EQ(back.check[0], 1);
    EXPECT_EQ(back.check[1], 1);
    EXPECT_EQ(back.check[2], 1);
    // 52,000 instead of the saved 1 shows that the price came from the lot and not from the land
    // row.
    EXPECT_EQ(back[3].value, 52000);
    EXPECT_EQ(back.bukkenNo, "標1");
    EXPECT_EQ(back[23].value, 0.85);
    // CalcTotiKakaku is not called on this state, so loading itself fills the copies: fields 8 and
    // 11 from the building-site price and field 12 from the site-use-right price.
    EXPECT_EQ(back[8].value, s[7].value);
    EXPECT_EQ(back[11].value, s[7].value);
    EXPECT_EQ(back[12].value, s[10].value);

    // On another format neither occupancy field is enabled: the column stays.
    TotiState plain(TotiVariant::Toti);
    SetTotiFieldStates(plain, o, 0);
    LoadTotiRec(hdb, report, 101, plain);
    EXPECT_TRUE(plain[23].empty);
    SaveTotiRec(hdb, report, 101, plain);
    EXPECT_EQ(totiNumber(101, "F_SENYU_RITU"), 0.85);
}

TEST_F(TotiRecTest, DeletedLotGivesZeroAndMissingRowGetsDefaultsThenARow)
{
    // The row stores a price of 40,000 but links to lot 777, for which no price is found. The
    // expected 0 shows that the stored price is not used as a fallback.
    hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_CODE, F_HYOJUN_KAKAKU) "
                "VALUES (500, ?, 103, 777, 40000)",
                {vb::Variant(report)});
    TotiState s(TotiVariant::Toti);
    LoadTotiRec(hdb, report, 103, s);
    EXPECT_EQ(s[3].value, 0);
    EXPECT_EQ(s.bukkenNo, "");

    TotiState fresh(TotiVariant::Kengai);
    // Loading a missing row fills in defaults but inserts nothing, as the code of -1 below shows.
    // Only the save creates the row and gives it a positive code.
    LoadTotiRec(hdb, report, 300, fresh);
    EXPECT_EQ(fresh[2].value, 1);  // the record's default individual factor
    EXPECT_EQ(totiNumber(300, "F_CODE"), -1);
    fresh[0].set(33);
    SaveTotiRec(hdb, report, 300, fresh);
    EXPECT_EQ(totiNumber(300, "F_TISEKI_CALC"), 33);
    EXPECT_GT(totiNumber(300, "F_CODE"), 0);

    // Report or node 0: nothing read, nothing written.
    TotiState none(TotiVariant::Toti);
    LoadTotiRec(hdb, 0, 101, none);
    EXPECT_TRUE(none[4].empty);
    // The state holds real values here, so it is the node of 0 alone that stops the save.
    SaveTotiRec(hdb, report, 0, fresh);
    EXPECT_EQ(totiNumber(0, "F_CODE"), -1);
}

TEST_F(TotiRecTest, ReducedVariantsWriteOnlyTheirColumns)
{
    // Known values go into columns that the reduced screens do not edit, so a save that overwrote
    // them would show.
    hdb.execute("UPDATE T_TOTI SET F_TIBAN = '7番', F_TIBAN_GEN = '7番の1', F_KOTEI_KAKAKU = 99, F_TISEKI = 5 "
                "WHERE F_BUKKEN_CODE = 109");
    TotiState k(TotiVariant::Kengai);
    // Field 0 is tied to a different column in each variant: F_TISEKI_CALC here, but F_TISEKI for
    // the condominium site, which keeps the calculation area in field 4. Saving 11 here must
    // therefore leave F_TISEKI at 5.
    LoadTotiRec(hdb, report, 109, k);
    EXPECT_EQ(k[0].value, 10.25);  // the calculation area
    k[0].set(11);
    k[9].set(0.4);
    SaveTotiRec(hdb, report, 109, k);
    EXPECT_EQ(totiNumber(109, "F_TISEKI_CALC"), 11);
    EXPECT_EQ(totiNumber(109, "F_TISEKI"), 5);
    EXPECT_EQ(totiNumber(109, "F_SIKITI_RITU"), 0.4);

    TotiState m(TotiVariant::ManSikiti);
    LoadTotiRec(hdb, report, 109, m);
    EXPECT_EQ(m[0].value, 5);
    // The 11 saved by the other variant comes back in field 4, since both variants work on the
    // same row.
    EXPECT_EQ(m[4].value, 11);
    m.text[19] = "所在";
    // For the condominium site field 6 is the share's denominator, so it is stored in
    // F_SIKITI_RITU2.
    m[6].set(10000);
    m[17].set(0.6);
    SaveTotiRec(hdb, report, 109, m);
    EXPECT_EQ(totiText(109, "F_TIBAN"), "7番");
    EXPECT_EQ(totiText(109, "F_TIBAN_GEN"), "7番の1");
    EXPECT_EQ(totiNumber(109, "F_KOTEI_KAKAKU"), 99);
    EXPECT_EQ(totiNumber(109, "F_SIKITI_RITU2"), 10000);
    EXPECT_EQ(totiNumber(109, "F_SHAKUTI_RITU"), 0.6);
    EXPECT_EQ(totiText(109, "F_SHOZAI"), "所在");
}
