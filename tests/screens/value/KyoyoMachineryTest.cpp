// The machinery pages with their own routines (no stand-ins): the rows of
// the machinery breakdown table by the options, the lump-sum table and both
// lump sums, the loading of a typed breakdown price, the write-back and the
// rate sentences of the three screens, byte for byte.
#include "ValueFixture.h"
#include "common/widgets/FormLifetime.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/KyoyoValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include "document/TreeQueries.h"
#include "records/ClsTKyoyo.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueModel.h"

#include <gtest/gtest.h>

namespace {

using K = ValueScreenKind;
using namespace value;

// A group holding land 1 and building 3 (base price 10,000,000), the items
// "機1" (listed, 2,000,000) and "機2" (500,000) under the building and "機3"
// (300,000) under the group itself.
class KyoyoMachineryTest : public ValueTest {
protected:
    struct Item {
        double kiso;
        std::int16_t listed;
        double sijo = 0, quelbo = 0;
    };
    void build(std::int16_t format) { build(format, {{2000000, 1}, {500000, 0}, {300000, 0}}); }
    void build(std::int16_t format, const std::vector<Item>& items, std::int16_t valued = 1)
    {
        ReportBuilder b(hdb, QStringLiteral("機械器具"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        land1 = b.node(2, QStringLiteral("1"), group,
                       {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
        building = b.node(3, QStringLiteral("3"), group);
        b.row<ClsTToti>(land1, {});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), vb::Variant(10000000.0)}});
        nodes.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            const std::int32_t node = b.node(14, QStringLiteral("機%1").arg(i + 1), i < 2 ? building : group,
                                             {{ClsTTree::col("F_HYOKA_CHK"), vb::Variant(valued)}});
            b.row<ClsTKyoyo>(node, {{ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(it.listed)},
                                    {ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(it.kiso)},
                                    {ClsTKyoyo::col("F_SIJO_RITU"), vb::Variant(it.sijo)},
                                    {ClsTKyoyo::col("F_QUELBO_RITU"), vb::Variant(it.quelbo)},
                                    {ClsTKyoyo::col("F_SHURUI"), vb::Variant(QStringLiteral("旋盤"))},
                                    {ClsTKyoyo::col("F_KIKAIKBN"), vb::Variant(QStringLiteral("工作機械"))}});
            nodes.push_back(node);
        }
    }
    std::unique_ptr<KyoyoValueModel> open(K kind) { return loadModel<KyoyoValueModel>(kind); }
    std::vector<std::int32_t> nodes;
};

}  // namespace

// 10,000,000 + 2,000,000 (listed) + 500,000 → 12,500,000 on the building's
// row; the item under the group counts in the machinery lump sum only; the
// four stored fields of the building and the items' values after saving.
TEST_F(KyoyoMachineryTest, LumpSumTableAndStoredFields)
{
    struct Case {
        K kind;
        std::int16_t format;
        double ari, nashi;
    } cases[] = {{K::H211, 0, 2000000, 500000}, {K::H298, 12, 0, 2500000}};
    for (const Case& c : cases) {
        build(c.format);
        auto m = open(c.kind);
        const ValueGrid& t = m->grid(kIkkatu);
        ASSERT_EQ(t.rowCount(), 2);
        EXPECT_EQ(t.row(2).node, building);
        EXPECT_EQ(t.value(kIkUtiwake, 2), 10000000);
        EXPECT_EQ(t.value(kIkAri, 2), c.ari);
        EXPECT_EQ(t.value(kIkNashi, 2), c.nashi);
        EXPECT_EQ(t.value(kIkHyoka, 2), 12500000);
        EXPECT_EQ(m->grid(kKyoyoHyoka).value(kKhParent, 3), GetTopBukken(hdb, report, nodes[2]));
        EXPECT_EQ(m->kyoyoIkkatu.number(), 2800000);
        EXPECT_EQ(m->ikkatu.number(), 12500000);
        EXPECT_EQ(m->totals[kKyoyoTotal].number(), 2800000);
        saveModel(*m);
        EXPECT_EQ(column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), "10000000");
        EXPECT_EQ(column("T_TATE", building, "F_KIKAI_ARI"), QString::number(c.ari, 'f', 0));
        EXPECT_EQ(column("T_TATE", building, "F_KIKAI_NASHI"), QString::number(c.nashi, 'f', 0));
        EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "12500000");
        EXPECT_EQ(column("T_KYOYO", nodes[0], "F_HYOKAGAKU"), "2000000");
        EXPECT_EQ(column("T_KYOYO", nodes[0], "F_SISAN_KAKAKU"), "2000000");
        // Reopened, the same values.
        auto again = open(c.kind);
        EXPECT_EQ(again->grid(kIkkatu).value(kIkHyoka, 2), 12500000);
        EXPECT_EQ(again->ikkatu.number(), 12500000);
    }
}

// Base 1,000,000 × 0.9 × 0.7 = 630,000 when "供用市場性修正率" shows the
// breakdown's market column (1, 3); the machinery table's column with 1, 2.
TEST_F(KyoyoMachineryTest, MarketCorrectionBySetting)
{
    struct Case {
        int settei;
        bool tableShown, breakdownShown;
        double sisan;
    } cases[] = {{0, false, false, 700000}, {1, true, true, 630000}, {2, true, false, 700000}, {3, false, true, 630000}};
    for (const Case& c : cases) {
        build(0, {{1000000, 0, 0.9, 0.7}});
        option(group, QStringLiteral("供用市場性修正率"), c.settei);
        auto m = open(K::H211);
        const ValueGrid& t = m->grid(kKyoyoHyoka);
        EXPECT_EQ(!m->grid(kKyoyo).hidden(kKySijo), c.tableShown) << c.settei;
        EXPECT_EQ(!t.hidden(kKhSijo), c.breakdownShown) << c.settei;
        EXPECT_EQ(!t.hidden(kKhButton), c.breakdownShown) << c.settei;
        EXPECT_EQ(t.value(kKhSisan, 1), c.sisan) << c.settei;
        EXPECT_EQ(t.value(kKhHyoka, 1), c.sisan) << c.settei;
        EXPECT_TRUE(t.cell(kKhHyoka, 1).locked);
        EXPECT_EQ(t.cell(kKhHyoka, 1).foreColor, ValueGrid::kRed);
    }
}

// "一括価格" 1 leaves both lump sums as summed; 0 rounds them.
TEST_F(KyoyoMachineryTest, LumpSumRounding)
{
    for (int settei : {0, 1}) {
        build(0, {{1234567, 1}});
        option(group, QStringLiteral("一括価格"), settei);
        // The item's own value typed, so that only the lump sums round.
        option(nodes[0], QStringLiteral("評価額"), 0);
        hdb.execute(QStringLiteral("UPDATE T_KYOYO SET F_HYOKAGAKU = 1234567 WHERE F_LINK_CODE = ?"),
                    {vb::Variant(report)});
        auto m = open(K::H211);
        if (settei == 1) {
            EXPECT_EQ(m->kyoyoIkkatu.number(), 1234567);
            EXPECT_EQ(m->ikkatu.number(), 11234567);
        } else {
            EXPECT_NE(m->kyoyoIkkatu.number(), 1234567);
            EXPECT_NE(m->ikkatu.number(), 11234567);
        }
    }
}

// Unvalued items leave the machinery tables empty; the lump-sum table is the
// breakdown prices; an item directly assessed shows its price alone.
TEST_F(KyoyoMachineryTest, UnvaluedAndDirectlyAssessedItems)
{
    build(0, {{2000000, 1}}, 0);
    auto m = open(K::H211);
    EXPECT_EQ(m->grid(kKyoyo).rowCount(), 0);
    EXPECT_EQ(m->grid(kKyoyoHyoka).rowCount(), 0);
    EXPECT_EQ(m->totals[kKyoyoTotal].number(), 0);
    EXPECT_EQ(m->kyoyoIkkatu.number(), 0);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkHyoka, 2), 10000000);

    build(0, {{2000000, 1}});
    hdb.execute(QStringLiteral("UPDATE T_KYOYO SET F_SAIYO_GENKA_CHK = 3, F_SHUTOKU_KAKAKU = 5000000, "
                               "F_GENKA_RITU = 0.4, F_KISO_SIJO_RITU = 0.9 WHERE F_LINK_CODE = ?"),
                {vb::Variant(report)});
    option(group, QStringLiteral("供用市場性修正率"), 1);
    m = open(K::H211);
    const ValueGrid& t = m->grid(kKyoyo);
    for (int col : {kKyShutoku, kKyGenka, kKySijo})
        EXPECT_EQ(t.text(col, 1), "") << col;
    EXPECT_EQ(t.text(kKyKiso, 1), "2,000,000");
    EXPECT_EQ(t.text(kKyMokuroku, 1), "有");
    EXPECT_EQ(t.text(kKyKbn, 1), "工作機械");
    EXPECT_EQ(m->grid(kKyoyoHyoka).text(kKhShurui, 1), "旋盤");
}

// A typed breakdown price never stored (a group that gained machinery after
// frmH21 saved its typed value) is the appraised value less its machinery.
TEST_F(KyoyoMachineryTest, TypedValueWithoutBreakdownPrice)
{
    build(0, {{2000000, 1}});
    option(building, QStringLiteral("評価額"), 0);
    // The item under the building keeps its computed value.
    option(nodes[0], QStringLiteral("評価額"), 1);
    hdb.execute(QStringLiteral("UPDATE T_TATE SET F_HYOKAGAKU = 9000000, F_KIKAI_ARI = 0, F_KIKAI_NASHI = 0, "
                               "F_UCHIWAKE_KAKAKU = 0 WHERE F_LINK_CODE = ?"),
                {vb::Variant(report)});
    auto m = open(K::H211);
    EXPECT_EQ(m->grid(kHyoka).value(15, 2), 9000000);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkHyoka, 2), 11000000);
    saveModel(*m);
    // Saved once, the breakdown price stands on its own.
    EXPECT_EQ(column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), "9000000");
    auto again = open(K::H211);
    EXPECT_EQ(again->grid(kHyoka).value(15, 2), 9000000);
    EXPECT_EQ(again->grid(kIkkatu).value(kIkHyoka, 2), 11000000);
}

// "供用占有減価" on frmH298: 1 hides every occupancy column and a stored rate
// takes no part; 0 shows column 12 as "占有減価(率)".
TEST_F(KyoyoMachineryTest, StandardOccupancyOption)
{
    for (int settei : {0, 1}) {
        build(12, {{1000000, 0}});
        hdb.execute(QStringLiteral("UPDATE T_KYOYO SET F_SENYU_RITU = 0.5 WHERE F_LINK_CODE = ?"),
                    {vb::Variant(report)});
        option(group, QStringLiteral("供用占有減価"), settei);
        auto m = open(K::H298);
        const ValueGrid& t = m->grid(kKyoyoHyoka);
        EXPECT_TRUE(t.hidden(kKhSenyuBefore));
        EXPECT_TRUE(t.hidden(kKhSenyuGaku));
        EXPECT_EQ(t.hidden(kKhSenyuAfter), settei == 1);
        EXPECT_EQ(t.value(kKhSisan, 1), settei == 1 ? 1000000 : 500000);
        if (settei == 0) {
            EXPECT_EQ(t.column(kKhSenyuAfter).caption, "占有減価(率)");
        }
        EXPECT_TRUE(t.hidden(kKhMokuroku));
    }
}

// The rate sentences of both tables with one and two items: frmH211 in the
// cost wording, frmH298 in the standard wording; the machinery lines begin
// at イ, the real estate's at ウ; items go by their number, their market
// breakdowns by "物件" and the number.
TEST_F(KyoyoMachineryTest, RateSentencesByteForByte)
{
    const QString crlf = QStringLiteral("\r\n");
    struct Case {
        K kind;
        int items;
        const char* estate;
        const char* kyoyo;
    } cases[] = {
        {K::H211, 1,
         "ウ　市 場 性 修 正 率 ：必要なし|エ　競売市場修正率　　：必要なし|オ　占　有　減　価　率：必要なし|"
         "カ　その他の控除減価率：必要なし",
         "イ　市 場 性 修 正 率 ：0.90 0.9補正　|ウ　競売市場修正率　　：0.70 |エ　占　有　減　価　率：必要なし|"
         "オ　その他の控除減価率：必要なし"},
        {K::H211, 2, nullptr,
         "イ　市 場 性 修 正 率 ：機1 0.90 機2 0.80 物件機1 0.9補正　物件機2 0.8補正　|ウ　競売市場修正率　　：機1 0.70 |"
         "エ　占　有　減　価　率：必要なし|オ　その他の控除減価率：必要なし"},
        {K::H298, 1,
         "ウ　市 場 性 修 正   ：必要なし|エ　競売市場修正　　　：必要なし|オ　占 有 減 価 修 正 ：必要なし|"
         "カ　その他の控除減価　：必要なし",
         "イ　市 場 性 修 正 　 ：0.90 0.9補正　|ウ　競売市場修正　　　：0.70 |エ　占 有 減 価 修 正 ：必要なし|"
         "オ　その他の控除減価　：必要なし"},
        {K::H298, 2, nullptr,
         "イ　市 場 性 修 正 　 ：機1 0.90 機2 0.80 物件機1 0.9補正　物件機2 0.8補正　|ウ　競売市場修正　　　：機1 0.70 |"
         "エ　占 有 減 価 修 正 ：必要なし|オ　その他の控除減価　：必要なし"},
    };
    for (const Case& c : cases) {
        std::vector<Item> items{{1000000, 1, 0.9, 0.7}, {500000, 0, 0.8, 0}};
        items.resize(std::size_t(c.items));
        build(c.kind == K::H211 ? 0 : 12, items);
        option(group, QStringLiteral("供用市場性修正率"), 1);
        auto m = open(c.kind);
        m->cmdBun(hdb, 0);
        m->cmdBun(hdb, 2);
        if (c.estate) {
            EXPECT_EQ(m->texts[20], QString::fromUtf8(c.estate).replace(QLatin1Char('|'), crlf)) << int(c.kind);
        }
        EXPECT_EQ(m->texts[4], QString::fromUtf8(c.kyoyo).replace(QLatin1Char('|'), crlf))
            << int(c.kind) << " " << c.items;
    }
}

// The window of each screen with its own routines: a machinery rate typed by
// keys recomputes the item, the lump-sum table and both lump sums; closing
// stores, reopening shows the same values.
TEST_F(KyoyoMachineryTest, WindowMachineryEditAndReopen)
{
    RegisterValueForms();
    ui::MsgRecorder boxes;
    struct Case {
        K kind;
        std::int16_t format;
        const char* name;
    } cases[] = {{K::H211, 0, "frmH211"}, {K::H298, 12, "frmH298"}};
    for (const Case& c : cases) {
        build(c.format);
        const auto open = [&] {
            auto* s = qobject_cast<KyoyoValueScreen*>(NewFormByName(QString::fromLatin1(c.name)));
            if (s)
                s->ShowForm(reportFolder, report, group, false);
            return s;
        };
        KyoyoValueScreen* s = open();
        ASSERT_NE(s, nullptr) << c.name;
        s->resize(1200, 800);
        ASSERT_TRUE(keys::showActive(s));
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 12500000);
        EXPECT_EQ(s->ImNumber1[kKyoyoIkkatuBox]->value(), 2800000);
        s->sspJump_Click(1);
        typeCell(*s, kKyoyoHyoka, kKhQuelbo, 2, "0.8");
        EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhSisan, 2), 400000);
        EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 12400000);
        EXPECT_EQ(s->ImNumber1[kKyoyoIkkatuBox]->value(), 2700000);
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 12400000);
        shot(*s, QString::fromLatin1(c.name) + QStringLiteral("-own"));
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(column("T_KYOYO", nodes[1], "F_QUELBO_RITU"), "0.8");
        EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "12400000");
        s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhQuelbo, 2), 0.8);
        EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 12400000);
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 12400000);
        s->close();
        closeScreens();
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The real-estate breakdown table by "占有減価" (1 the rate before the market
// corrections in column 6, 2 the amount in column 11, else the rate in
// column 10 titled "占有減価(率)"), stored from the column shown; under
// "共有持分割合" 2 no share enters the breakdown price.
TEST_F(KyoyoMachineryTest, EstateOccupancyAndNoShare)
{
    struct Case {
        int senyu;
        bool c6, c10, c11;
        double sisan;
    } cases[] = {{0, false, true, false, 7000000}, {1, true, false, false, 7000000}, {2, false, false, true, 9000000}};
    for (const Case& c : cases) {
        build(0, {});
        hdb.execute(QStringLiteral("UPDATE T_TATE SET F_SENYU_RITU = 0.7, F_SENYU_GAKU = 1000000, F_KYOYU_BUNSI = 1, "
                                   "F_KYOYU_BUNBO = 2 WHERE F_LINK_CODE = ?"),
                    {vb::Variant(report)});
        option(group, QStringLiteral("占有減価"), c.senyu);
        option(group, QStringLiteral("共有持分割合"), 2);
        auto m = open(K::H211);
        const ValueGrid& t = m->grid(kHyoka);
        EXPECT_EQ(!t.hidden(6), c.c6) << c.senyu;
        EXPECT_EQ(!t.hidden(10), c.c10) << c.senyu;
        EXPECT_EQ(!t.hidden(11), c.c11) << c.senyu;
        if (c.c10) {
            EXPECT_EQ(t.column(10).caption, "占有減価(率)");
        }
        EXPECT_EQ(t.value(14, 2), c.sisan) << c.senyu;
        EXPECT_EQ(t.value(15, 2), c.sisan) << c.senyu;
        // The rate typed where it shows; the amount setting keeps the stored rate.
        if (c.senyu != 2)
            m->grid(kHyoka).setValue(c.senyu == 1 ? 6 : 10, 2, 0.5);
        saveModel(*m);
        EXPECT_EQ(column("T_TATE", building, "F_SENYU_RITU"), c.senyu == 2 ? "0.7" : "0.5") << c.senyu;
        EXPECT_EQ(column("T_TATE", building, "F_KYOYU_BUNSI"), "1");
    }
}
