// frmH221, the income-approach screen of a format-1 group holding
// shared-use machinery: the lump-sum table beside frmH22's reconciliation,
// the stored fields, a typed value carried over from frmH22, the sentences;
// and the window: a machinery cell typed by keys updating the lump-sum
// table and both lump sums, close and reopen.
#include "ValueFixture.h"
#include "common/widgets/FormLifetime.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTShueki.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/KyoyoIncomeModel.h"
#include "screens/value/KyoyoIncomeScreen.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

using namespace value;
using K = ValueScreenKind;

class KyoyoIncomeTest : public ValueFormsTest {
protected:
    // A format-1 group: land 1 and building 3 (cost prices 30,000,000 and
    // 10,000,000), an income node of 40,000,000, and under the building the
    // items "機1" (listed, 2,000,000) and "機2" (500,000); weights 1:1.
    void build()
    {
        ReportBuilder b(hdb, QStringLiteral("収益機械"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 1);
        const auto d = [](double v) { return vb::Variant(v); };
        land1 = b.node(2, QStringLiteral("1"), group,
                       {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
        building = b.node(3, QStringLiteral("3"), group);
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(30000000)}, {ClsTToti::col("F_SEKI_KAKAKU"), d(30000000)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), d(10000000)}, {ClsTTate::col("F_SEKI_KAKAKU"), d(10000000)}});
        const std::int32_t income = b.node(6, QStringLiteral("収1"), group);
        b.row<ClsTShueki>(income, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(40000000)}});
        hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SEKISAN_KAJU, F_SHUEKI_KAJU) "
                    "VALUES (900, ?, ?, 1, 1)",
                    {vb::Variant(report), vb::Variant(group)});
        // The group's 評価額 follows the reconciled price.
        option(group, QStringLiteral("調整後価格"), 1);
        items.clear();
        for (const auto& [title, price, listed] :
             {std::tuple{"機1", 2000000.0, 1}, std::tuple{"機2", 500000.0, 0}}) {
            const std::int32_t n = b.node(14, QString::fromUtf8(title), building);
            b.row<ClsTKyoyo>(n, {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(price)},
                                 {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(std::int16_t(listed))},
                                 {ClsTKyoyo::col("F_KIKAIKBN"), vb::Variant(QStringLiteral("工作機械"))}});
            items.push_back(n);
        }
    }
    std::unique_ptr<KyoyoIncomeModel> load()
    {
        auto m = std::make_unique<KyoyoIncomeModel>();
        m->ReadOptions(hdb, report, group);
        m->Clear();
        m->LoadRecords(hdb);
        m->LoadComputations();
        return m;
    }
    KyoyoIncomeScreen* open()
    {
        auto* s = qobject_cast<KyoyoIncomeScreen*>(NewFormByName(QStringLiteral("frmH221")));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }
    std::vector<std::int32_t> items;
    ui::MsgRecorder boxes;
};

}  // namespace

// 10,000,000 + 2,000,000 (listed) + 500,000 → 12,500,000 with the four
// stored fields; the machinery lump sum 2,500,000; a machinery edit leaves
// 調整価格, the shares and the breakdown prices as they were.
TEST_F(KyoyoIncomeTest, LumpSumBesideTheReconciliation)
{
    build();
    auto m = load();
    const ValueGrid& est = m->grid(kHyoka);
    ASSERT_EQ(est.rowCount(), 2);
    ASSERT_EQ(est.row(2).node, building);
    // Cost 40,000,000 and income 40,000,000 at 1:1; the building's share is 25%.
    EXPECT_EQ(m->number(kChoseiBox).number(), 40000000);
    EXPECT_EQ(est.value(18, 2), 10000000);
    const ValueGrid& t = m->grid(kIkkatu);
    ASSERT_EQ(t.rowCount(), 2);
    const double row2[] = {10000000, 2000000, 500000, 12500000};
    for (int col = kIkUtiwake; col <= kIkHyoka; ++col)
        EXPECT_EQ(t.value(col, 2), row2[col - kIkUtiwake]) << col;
    EXPECT_EQ(t.value(kIkHyoka, 1), 30000000);
    EXPECT_EQ(m->kyoyoIkkatu.number(), 2500000);
    EXPECT_EQ(m->ikkatu.number(), 42500000);
    EXPECT_EQ(m->grid(kKyoyoHyoka).text(kKhShurui, 1), "工作機械");
    EXPECT_EQ(m->grid(kKyoyoHyoka).column(kKhShurui).caption, "機械器具等の区分");
    EXPECT_EQ(m->grid(0).column(kKyShutoku).caption, "取得価格（円）");

    // A machinery factor: only the lump-sum table and the lump sums move.
    const double chosei = m->number(kChoseiBox).number();
    const double share = est.value(kIhShare, 2);
    option(group, QStringLiteral("供用市場性修正率"), 1);
    m->grid(kKyoyoHyoka).setValue(kKhQuelbo, 1, 0.5);
    m->CellChanged(kKyoyoHyoka, kKhQuelbo, 1);
    EXPECT_EQ(m->grid(kKyoyoHyoka).value(kKhHyoka, 1), 1000000);
    EXPECT_EQ(t.value(kIkAri, 2), 1000000);
    EXPECT_EQ(m->kyoyoIkkatu.number(), 1500000);
    EXPECT_EQ(m->ikkatu.number(), 41500000);
    EXPECT_EQ(m->number(kChoseiBox).number(), chosei);
    EXPECT_EQ(est.value(kIhShare, 2), share);
    EXPECT_EQ(est.value(18, 2), 10000000);

    saveModel(*m);
    EXPECT_EQ(column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), "10000000");
    EXPECT_EQ(column("T_TATE", building, "F_KIKAI_ARI"), "1000000");
    EXPECT_EQ(column("T_TATE", building, "F_KIKAI_NASHI"), "500000");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "11500000");
    EXPECT_EQ(column("T_KYOYO", items[0], "F_QUELBO_RITU"), "0.5");
    EXPECT_EQ(column("T_KYOYO", items[0], "F_HYOKAGAKU"), "1000000");
    EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU"), "1500000");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "41500000");
}

// A 評価額 typed and saved on frmH22 survives the first open of frmH221
// after an item is added: it becomes the breakdown price, and the stored
// appraised value adds the item.
TEST_F(KyoyoIncomeTest, TypedValueFromTheIncomeScreenSurvives)
{
    // As frmH22 left it: the typed value alone, no breakdown price nor machinery.
    build();
    option(building, QStringLiteral("評価額"), 0);
    hdb.execute("UPDATE T_TATE SET F_HYOKAGAKU = 9000000 WHERE F_BUKKEN_CODE = ?", {vb::Variant(building)});
    // The items keep their computed values.
    for (std::int32_t n : items)
        option(n, QStringLiteral("評価額"), 1);
    auto m = load();
    EXPECT_EQ(m->grid(kHyoka).value(18, 2), 9000000);
    saveModel(*m);
    EXPECT_EQ(column("T_TATE", building, "F_UCHIWAKE_KAKAKU"), "9000000");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "11500000");
    EXPECT_EQ(load()->grid(kHyoka).value(18, 2), 9000000);
}

// The sentences: frmH22's rate text with this screen's two labels, the
// present-value text's "取得価格" line and the machinery rate text.
TEST_F(KyoyoIncomeTest, Sentences)
{
    build();
    auto m = load();
    m->cmdBun(hdb, 0);
    m->cmdBun(hdb, 1);
    m->cmdBun(hdb, 2);
    EXPECT_TRUE(m->texts[20].contains(QStringLiteral("　競売市場修正率　　：")));
    EXPECT_TRUE(m->texts[20].contains(QStringLiteral("　その他の控除減価率：")));
    EXPECT_FALSE(m->texts[20].contains(QStringLiteral("競売市場性修正率")));
    EXPECT_TRUE(m->texts[6].startsWith(QStringLiteral("ア　取　得　価　格　　：")));
    EXPECT_TRUE(m->texts[10].startsWith(QStringLiteral("イ　")));
}

// The window: its title mark and address; a machinery rate typed by keys
// updates its row, the lump-sum table and both lump sums and leaves the
// reconciliation; closing stores, reopening shows the same values.
TEST_F(KyoyoIncomeTest, WindowMachineryEditAndReopen)
{
    build();
    KyoyoIncomeScreen* s = open();
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（２収益）<機械器具あり>");
    auto* mark = s->findChild<ctl::Label*>(QStringLiteral("lblKikai"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), "（機械器具あり）");
    bool heading = false;
    for (const ctl::Label* l : s->findChildren<ctl::Label*>())
        heading = heading || l->text() == QStringLiteral("①　不動産の内訳価格");
    EXPECT_TRUE(heading);
    // The lump sum stands under the lump-sum table, the machinery breakdown above both.
    const auto y = [s](QWidget* w) { return w->mapTo(s, QPoint()).y(); };
    EXPECT_GT(y(s->ImNumber1[kIkkatuBox]), y(s->vaSpread1(kIkkatu)));
    EXPECT_GT(y(s->vaSpread1(kIkkatu)), y(s->vaSpread1(kKyoyoHyoka)));
    EXPECT_GT(y(s->vaSpread1(kKyoyoHyoka)), y(s->vaSpread1(kHyoka)));
    ASSERT_NE(s->vaSpread1(0), nullptr);
    // Each machinery text follows its table: the price text the machinery
    // table and its total, the decision text the breakdown table and its texts.
    EXPECT_GT(y(s->ImText1[4]), y(s->ImNTotal[kKyoyoTotal]));
    EXPECT_GT(y(s->ImNTotal[kKyoyoTotal]), y(s->vaSpread1(0)));
    EXPECT_GT(y(s->ImText1[11]), y(s->ImText1[10]));
    EXPECT_GT(y(s->ImText1[10]), y(s->vaSpread1(kKyoyoHyoka)));
    EXPECT_GT(y(s->vaSpread1(kIkkatu)), y(s->ImText1[11]));
    EXPECT_EQ(s->Spread(0).MaxRows(), 2);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 42500000);
    EXPECT_EQ(s->ImNumber1[1]->value(), 2500000);
    const double chosei = s->ImNumber1[kChoseiBox]->value();

    s->sspJump_Click(2);
    typeCell(*s, kKyoyoHyoka, kKhQuelbo, 2, "0.8");
    EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhHyoka, 2), 400000);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkNashi, 2), 400000);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 12400000);
    EXPECT_EQ(s->ImNumber1[1]->value(), 2400000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 42400000);
    EXPECT_EQ(s->ImNumber1[kChoseiBox]->value(), chosei);
    shot(*s, QStringLiteral("frmH221-3"));
    shot(*s->Page(3), QStringLiteral("frmH221-page3"));
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH221-1"));
    // The machinery part stands after the buildings, and Enter reaches it
    // there: its table first, then its texts in their order.
    ASSERT_TRUE(keys::focus(s->ImText1[2]));
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), s->vaSpread1(0));
    ASSERT_TRUE(keys::focus(s->ImText1[4]));
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), s->ImText1[6]);
    shot(*s, QStringLiteral("frmH221-1m"));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_KYOYO", items[1], "F_QUELBO_RITU"), "0.8");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "12400000");

    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhQuelbo, 2), 0.8);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 12400000);
    EXPECT_EQ(s->ImNumber1[1]->value(), 2400000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 42400000);
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A typed appraised value of an item (its option "評価額" 0) and of a
// property reach their lump-sum rows and the lump sums at once.
TEST_F(KyoyoIncomeTest, TypedValuesReachTheLumpSums)
{
    build();
    option(items[1], QStringLiteral("評価額"), 0);
    option(building, QStringLiteral("評価額"), 0);
    option(items[0], QStringLiteral("評価額"), 1);
    auto m = load();
    EXPECT_FALSE(m->grid(kKyoyoHyoka).cell(kKhHyoka, 2).locked);
    m->grid(kKyoyoHyoka).setValue(kKhHyoka, 2, 700000);
    m->CellChanged(kKyoyoHyoka, kKhHyoka, 2);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkNashi, 2), 700000);
    EXPECT_EQ(m->kyoyoIkkatu.number(), 2700000);
    m->grid(kHyoka).setValue(18, 2, 8000000);
    m->CellChanged(kHyoka, 18, 2);
    EXPECT_EQ(m->grid(kIkkatu).value(kIkHyoka, 2), 10700000);
    EXPECT_EQ(m->ikkatu.number(), 40700000);
}
