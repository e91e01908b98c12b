// The machinery screens' model without widgets: the combined table of each
// property's breakdown price and its machinery, the totals and lump sums,
// the write-back of the group, the properties and the items, the
// present-value text of the machinery and the sentence buttons.
#include "KyoyoFixture.h"

#include "document/Touten.h"
#include "platform/dao/Transaction.h"

#include <gtest/gtest.h>

namespace {

using K = ValueScreenKind;
using namespace value;

class KyoyoModelTest : public KyoyoTest {
protected:
    void TearDown() override
    {
        SetTotenConvOn(true);
        KyoyoTest::TearDown();
    }
    std::unique_ptr<KyoyoValueModel> open(K kind, std::int16_t format)
    {
        buildKyoyo(format);
        return loadModel<KyoyoValueModel>(kind);
    }
    void save(KyoyoValueModel& m) { saveModel(m); }
};

}  // namespace

// The building's items split between the listed and unlisted columns
// (frmH298: all unlisted); the other rows carry their breakdown price alone;
// the item under the group counts in the machinery lump sum only.
TEST_F(KyoyoModelTest, CombinedTableSplitsTheBuildingsItems)
{
    struct Case {
        K kind;
        std::int16_t format;
        double ari, nashi;
    } cases[] = {{K::H211, 0, 100000, 200000}, {K::H298, 12, 0, 300000}, {K::H298, 14, 0, 300000}};
    for (const Case& c : cases) {
        auto m = open(c.kind, c.format);
        const ValueGrid& t = m->grid(kIkkatu);
        ASSERT_EQ(t.rowCount(), 3) << int(c.kind);
        EXPECT_EQ(t.row(1).node, land1);
        EXPECT_EQ(t.row(2).node, building);
        EXPECT_EQ(t.row(3).node, unit);
        EXPECT_EQ(t.text(3, 3), "101");
        const double expected[][4] = {{1000000, 0, 0, 1000000},
                                      {2000000, c.ari, c.nashi, 2300000},
                                      {3000000, 0, 0, 3000000}};
        for (int r = 1; r <= 3; ++r)
            for (int col = kIkUtiwake; col <= kIkHyoka; ++col)
                EXPECT_EQ(t.value(col, r), expected[r - 1][col - kIkUtiwake]) << int(c.kind) << " " << r << "," << col;
        // The item under the group has no property of the table as its parent.
        EXPECT_EQ(m->grid(kKyoyoHyoka).value(kKhParent, 1), building);
        EXPECT_NE(m->grid(kKyoyoHyoka).value(kKhParent, 3), building);
        EXPECT_EQ(m->totals[kKyoyoTotal].number(), 700000);
        EXPECT_EQ(m->kyoyoIkkatu.number(), 700000);
        EXPECT_EQ(m->ikkatu.number(), 6300000);
        EXPECT_EQ(m->ikkatu.tag, " + 1,000,000 + 2,300,000 + 3,000,000");
        EXPECT_EQ(m->grid(kIkkatu).hidden(kIkAri), c.kind == K::H298);
        EXPECT_EQ(m->grid(kIkkatu).column(kIkNashi).caption,
                  c.kind == K::H298 ? "機械器具等（円）" : "　機械器具等の（円） ３条目録記載無");
    }
}

// A typed breakdown price or appraised value changes the combined table and
// the lump sums without recomputing its row; another cell recomputes the row first.
TEST_F(KyoyoModelTest, TypedValuesReachTheCombinedTable)
{
    auto m = open(K::H211, 0);
    *FillingKyoyoRoutines::counts = {};
    m->grid(kHyoka).setValue(15, 1, 1500000);
    m->CellChanged(kHyoka, 15, 1);
    EXPECT_EQ(FillingKyoyoRoutines::counts->rows, 0);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkHyoka, 1), 1500000);
    EXPECT_EQ(m->ikkatu.number(), 6800000);
    m->grid(kKyoyoHyoka).setValue(kKhHyoka, 2, 250000);
    m->CellChanged(kKyoyoHyoka, kKhHyoka, 2);
    EXPECT_EQ(FillingKyoyoRoutines::counts->kyoyoRows, 0);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkNashi, 2), 250000);
    EXPECT_EQ(m->kyoyoIkkatu.number(), 750000);
    EXPECT_EQ(m->ikkatu.number(), 6850000);
    m->grid(kKyoyoHyoka).setValue(kKhSijo, 1, 0.5);
    m->CellChanged(kKyoyoHyoka, kKhSijo, 1);
    EXPECT_EQ(FillingKyoyoRoutines::counts->kyoyoRows, 1);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkAri, 2), 50000);
    EXPECT_EQ(m->ikkatu.number(), 6800000);
    // The market breakdown's answer: "" nothing, else its first value.
    EXPECT_FALSE(m->TakeKyoyoSijoUtiwake(2, QString()));
    EXPECT_TRUE(m->TakeKyoyoSijoUtiwake(2, QStringLiteral("0.8,市場性")));
    EXPECT_EQ(m->grid(kIkkatu).value(kIkNashi, 2), 160000);
}

// "一括価格" 0 rounds both lump sums by its digits; 1 leaves them as summed.
TEST_F(KyoyoModelTest, LumpSumsRoundedByTheOption)
{
    for (int settei : {0, 1}) {
        buildKyoyo(0);
        option(group, QStringLiteral("一括価格"), settei);
        auto m = std::make_unique<KyoyoValueModel>(K::H211);
        m->ReadOptions(hdb, report, group);
        m->LoadRecords(hdb);
        m->LoadComputations();
        m->grid(kKyoyoHyoka).setValue(kKhHyoka, 3, 412345);
        m->grid(kHyoka).setValue(15, 1, 1012345);
        m->CellChanged(kHyoka, 15, 1);
        const clsOption::Ref item(QStringLiteral("一括価格"));
        if (settei == 1) {
            EXPECT_EQ(m->kyoyoIkkatu.number(), 712345);
            EXPECT_EQ(m->ikkatu.number(), 6312345);
        } else {
            double v = 712345;
            std::int16_t keta = m->option.RoundKeta(item, v);
            EXPECT_EQ(m->kyoyoIkkatu.number(), HasuShori(v, m->option.Round(item, 0), keta));
            EXPECT_NE(m->ikkatu.number(), 6312345);
        }
    }
}

// Saving writes the group's 17 columns, each property's breakdown price,
// machinery sums and combined value (a unit's record only what it has), each
// item's eight columns; an item without its row gets its first row.
TEST_F(KyoyoModelTest, SaveWritesGroupPropertiesAndItems)
{
    for (K kind : {K::H211, K::H298}) {
        auto m = open(kind, kind == K::H211 ? 0 : 14);
        ValueGrid& items = m->grid(kKyoyoHyoka);
        const int cols[] = {kKhSijo, kKhQuelbo, kKhSenyuAfter, kKhSenyuGaku, kKhKojoRitu, kKhKojoGaku};
        const double values[] = {0.1, 0.2, 0.3, 40, 0.5, 60};
        for (int i = 0; i < 6; ++i)
            items.setValue(cols[i], 1, values[i]);
        m->grid(kHyoka).setValue(8, 2, 0.9);
        m->CellChanged(kHyoka, 8, 2);
        int n = 0;
        for (const GroupText& t : kyoyoGroupTexts())
            m->texts[t.index] = QStringLiteral("文章%1").arg(n++);
        save(*m);
        EXPECT_EQ(column("T_KYOYO", listed, "F_SIJO_RITU"), "0.1");
        EXPECT_EQ(column("T_KYOYO", listed, "F_QUELBO_RITU"), "0.2");
        EXPECT_EQ(column("T_KYOYO", listed, "F_SENYU_RITU"), "0.3");
        EXPECT_EQ(column("T_KYOYO", listed, "F_SENYU_GAKU"), "40");
        EXPECT_EQ(column("T_KYOYO", listed, "F_KOJO_RITU"), "0.5");
        EXPECT_EQ(column("T_KYOYO", listed, "F_KOJO_GAKU"), "60");
        EXPECT_EQ(column("T_KYOYO", listed, "F_SISAN_KAKAKU"), "100000");
        EXPECT_EQ(column("T_KYOYO", unlisted, "F_HYOKAGAKU"), "200000");
        EXPECT_EQ(column("T_KYOYO", listed, "F_SHURUI"), "旋盤");
        // The item its own screen never stored gets that screen's first row,
        // the table's columns as it shows them.
        EXPECT_EQ(column("T_KYOYO", loose, "F_KISO_SIJO_RITU"), "1");
        EXPECT_EQ(column("T_KYOYO", loose, "F_HYOKAGAKU"), "400000");
        EXPECT_EQ(column("T_TATE", building, "F_SIJO_RITU"), "0.9");
        EXPECT_EQ(column("T_TATE", building, "F_SISAN_KAKAKU"), "1800000");
        EXPECT_EQ(column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), "1800000");
        EXPECT_EQ(column("T_TATE", building, "F_KIKAI_ARI"), kind == K::H211 ? "100000" : "0");
        EXPECT_EQ(column("T_TATE", building, "F_KIKAI_NASHI"), kind == K::H211 ? "200000" : "300000");
        EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "2100000");
        EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1000000");
        EXPECT_EQ(column("T_TOTI", land1, "F_UCHIWAKE_KAKAKU"), "1000000");
        // The table has no share columns: the stored share stays.
        EXPECT_EQ(column("T_TOTI", land1, "F_KYOYU_BUNSI"), "3");
        EXPECT_EQ(column("T_MAN", unit, "F_HYOKAGAKU"), "3000000");
        EXPECT_EQ(column("T_MAN", unit, "F_SISAN_KAKAKU"), "3000000");
        EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_KEI"), "700000");
        EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU"), "700000");
        EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "6100000");
        EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "6100000");
        n = 0;
        for (const GroupText& t : kyoyoGroupTexts())
            EXPECT_EQ(column("T_GROUP", group, t.column), QStringLiteral("文章%1").arg(n++)) << t.column;
        EXPECT_EQ(kyoyoGroupTexts().size(), 13u);
        // What was saved comes back.
        auto again = std::make_unique<KyoyoValueModel>(kind);
        again->ReadOptions(hdb, report, group);
        again->LoadGroupData(hdb);
        EXPECT_EQ(again->texts[1], "文章10");
        EXPECT_EQ(again->kyoyoIkkatu.number(), 700000);
        EXPECT_EQ(again->totals[kKyoyoTotal].number(), 700000);
    }
}

// The present-value text: no items, one item, two items; frmH298's heading
// of the market line and its punctuation left as typed.
TEST_F(KyoyoModelTest, PresentValueText)
{
    SetTotenConvOn(true);
    auto m = open(K::H211, 0);
    ValueGrid& t = m->grid(kKyoyo);
    const QString a = QStringLiteral("ア　取　得　価　格　等：");
    const QString i = QStringLiteral("イ　現　　価　　率　　：");
    const QString u = QStringLiteral("ウ　市 場 性 修 正 率 ：");
    t.column(kKySijo).hidden = true;
    EXPECT_EQ(m->MakeKyoyoGenkaBun(hdb), 
              a + "機1 200,000円 機2 400,000円 機3 800,000円 \r\n" + i + "\r\n機1 経過年数、耐用年数　");
    t.setRowCount(1);
    EXPECT_EQ(m->MakeKyoyoGenkaBun(hdb), a + "200,000円 \r\n" + i + "経過年数、耐用年数　");
    t.clearRows();
    EXPECT_EQ(m->MakeKyoyoGenkaBun(hdb), a + "必要なし\r\n" + i);
    t.column(kKySijo).hidden = false;
    EXPECT_EQ(m->MakeKyoyoGenkaBun(hdb), a + "必要なし\r\n" + i + "\r\n" + u + "必要なし");

    auto s = open(K::H298, 12);
    s->grid(kKyoyo).setRowCount(1);
    s->grid(kKyoyo).column(kKySijo).hidden = true;
    EXPECT_EQ(s->MakeKyoyoGenkaBun(hdb), a + "200,000円 \r\n" + i + "経過年数，耐用年数　");
    s->grid(kKyoyo).clearRows();
    s->grid(kKyoyo).column(kKySijo).hidden = false;
    EXPECT_EQ(s->MakeKyoyoGenkaBun(hdb),
              a + "必要なし\r\n" + i + "\r\nウ　市 場 性 修 正 　 ：必要なし");
}

// The sentence buttons: (0) and (2) the routines' texts, (1) the present-value
// text; (3) the land-use right text on frmH298 only.
TEST_F(KyoyoModelTest, SentenceButtons)
{
    for (K kind : {K::H211, K::H298}) {
        auto m = open(kind, kind == K::H211 ? 0 : 12);
        m->texts[25] = QStringLiteral("手入力");
        for (int b : {0, 1, 2})
            m->cmdBun(hdb, b);
        EXPECT_EQ(m->texts[20], "不動産の補正率");
        EXPECT_TRUE(m->texts[1].startsWith("ア　取　得　価　格　等：")) << m->texts[1].toStdString();
        EXPECT_EQ(m->texts[4], "機械器具等の補正率");
        EXPECT_EQ(m->texts[25], "手入力");
        m->grid(kSikiti).addRow(land1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        m->cmdBun(hdb, 3);
        EXPECT_EQ(m->texts[25], kind == K::H298 ? "イ　土地利用権等割合：必要なし" : "手入力");
    }
}
