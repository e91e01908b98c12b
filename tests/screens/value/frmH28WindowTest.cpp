// The split comparison-only condominium window (format 7) offscreen: its
// label, address and two pages, the tables' totals, keys typed into the
// valuation table, the inert page-1 text button and a close that saves.
#include "frmH27Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSikiti.h"
#include "screens/value/frmH28.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

using W28 = frmH28Model;

class H28WindowTest : public H27Test {
protected:
    void SetUp() override
    {
        H27Test::SetUp();
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    }
    // Two built-on lots of 100 and 300 m² and two units on the first.
    void buildSplit()
    {
        buildH27({}, 7, [&](ReportBuilder& b) {
            for (double area : {100.0, 300.0}) {
                const std::int32_t l = b.node(2, QStringLiteral("L%1").arg(lands.size() + 1), group, lot("1"));
                b.row<ClsTToti>(l, {{ClsTToti::col("F_TISEKI_CALC"), vb::Variant(area)},
                                    {ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                    {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(1.0)},
                                    {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(2.0)},
                                    {ClsTToti::col("F_SHAKUTI_RITU"), vb::Variant(1.0)}});
                lands.push_back(l);
            }
            for (const auto& [hijun, kiso] : {std::pair{6000000.0, 2000000.0}, std::pair{6000000.0, 2000000.0}}) {
                const std::int32_t u = b.node(5, QString::number(101 + int(units.size())), group);
                b.row<ClsTMan>(u, {{ClsTMan::col("F_HIJUN_KAKAKU"), vb::Variant(hijun)},
                                   {ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(kiso)}});
                b.row<ClsTSikiti>(u, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(lands[0])},
                                      {ClsTSikiti::col("F_ROW"), vb::Variant(std::int32_t(1))}});
                units.push_back(u);
            }
        });
    }
    std::unique_ptr<frmH28> open()
    {
        auto s = std::make_unique<frmH28>();
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1300, 900);
        EXPECT_TRUE(keys::showActive(s.get()));
        return s;
    }

    std::vector<std::int32_t> lands;
    ui::MsgRecorder boxes;
};

}  // namespace

// The split's boxes and totals show at once; a rate typed into a unit's
// row recomputes it and the lump sum; the page-1 text button does nothing,
// page 2's composes; closing saves and reopening shows what was typed.
TEST_F(H28WindowTest, SplitShownTypedAndKept)
{
    buildSplit();
    {
        auto s = open();
        EXPECT_EQ(s->FormatLabel()->caption(), "5-2");
        EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（５－２マンション分離比準）");
        EXPECT_EQ(s->ImNumber1[17]->value(), 12000000);
        EXPECT_EQ(s->ImNumber1[0]->value(), 4000000);
        EXPECT_EQ(s->ImNumber1[1]->value(), 8000000);
        EXPECT_EQ(s->ImNumber1[2]->value(), 400);
        {
            // The total area reads 全体地積 before its box and ㎡ after it, on the box's line.
            const QWidget* box = s->ImNumber1[2];
            const QRect b(box->mapTo(s.get(), QPoint()), box->size());
            const ctl::Label* before = nullptr;
            const ctl::Label* after = nullptr;
            for (const ctl::Label* l : s->findChildren<ctl::Label*>()) {
                const QRect r(l->mapTo(s.get(), QPoint()), l->size());
                if (!l->isVisible() || r.bottom() < b.top() || r.top() > b.bottom())
                    continue;
                if (l->text() == QStringLiteral("全体地積") && r.right() <= b.left())
                    before = l;
                if (l->text() == QStringLiteral("㎡") && r.left() >= b.right())
                    after = l;
            }
            EXPECT_NE(before, nullptr);
            EXPECT_NE(after, nullptr);
        }
        EXPECT_EQ(s->Spread(5).CellText(5, 1), "2,000,000");
        EXPECT_EQ(s->Spread(5).CellText(5, 2), "6,000,000");
        ASSERT_NE(s->ImNTotal.value(4), nullptr);
        EXPECT_EQ(s->ImNTotal[4]->value(), 4000000);
        {
            // The building table's note stands right under the table, above its total.
            const auto top = [&s](const QWidget* w) { return w->mapTo(s.get(), QPoint()).y(); };
            const ctl::Label* note = nullptr;
            for (const ctl::Label* l : s->findChildren<ctl::Label*>())
                if (l->text() == QStringLiteral("※ 現価率の内訳は建物画面で入力します。"))
                    note = l;
            ASSERT_NE(note, nullptr);
            const QWidget* table = s->vaSpread1(W28::kTateGrid);
            EXPECT_GE(top(note), top(table) + table->height());
            EXPECT_LE(top(note) + note->height(), top(s->ImNTotal[4]));
        }
        EXPECT_EQ(s->ImNTotal[1]->value(), s->H28().NTotal(1));
        EXPECT_EQ(s->Spread(2).CellText(W28::kH8Sikiti, 3), s->Spread(1).CellText(W28::kSiKakaku, 1));
        // The valuation table's number and the split's prices read blue, the figures typed black.
        for (int r = 1; r <= 4; ++r) {
            for (int col = 3; col <= W28::kH8Sikiti; ++col)
                EXPECT_EQ(s->Spread(2).CellForeColor(col, r), W28::kBlue) << col << "," << r;
            EXPECT_EQ(s->Spread(2).CellForeColor(W28::kH8Quelbo, r), ValueGrid::kBlack) << r;
        }
        SpreadGrid* g = s->vaSpread1(2);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(W28::kH8Quelbo, 3);
        keys::type(QStringLiteral("0.5"));
        keys::enter();
        const ValueGrid& t = s->H28().grid(2);
        EXPECT_EQ(t.value(W28::kH8Sisan, 3), (2000000 + t.value(W28::kH8Sikiti, 3)) * 0.5);
        double sum = 0;
        for (int r = 1; r <= t.rowCount(); ++r)
            sum += t.value(W28::kH8Hyoka, r);
        EXPECT_EQ(s->ImNumber1[11]->value(), sum);
        ASSERT_NE(s->cmdBun.value(1), nullptr);
        s->cmdBun[1]->click();
        EXPECT_TRUE(s->ImText1[1]->text().isEmpty());
        s->cmdBun[0]->click();
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("ウ　競売市場性修正率　："))) << s->ImText1[20]->text().toStdString();
        s->sspJump_Click(0);
        shot(*s, QStringLiteral("frmH28_page1"));
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("frmH28_page2"));
        s->close();
    }
    EXPECT_EQ(num("T_MAN", units[0], "F_QUELBO_RITU"), 0.5);
    EXPECT_EQ(num("T_GROUP", group, "F_TOTI_KEI"), 8000000);
    {
        auto s = open();
        EXPECT_EQ(s->Spread(2).CellText(W28::kH8Quelbo, 3), "0.50");
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("ウ")));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The seven master buttons insert their master's phrase into their field;
// the phrase buttons 0 to 6 are there.
TEST_F(H28WindowTest, MasterAndPhraseButtons)
{
    buildSplit();
    auto s = open();
    const struct {
        int button, text;
        const char* master;
    } cases[] = {{1, 1, "土地補正率文章"}, {0, 3, "評価額決定文章"}, {3, 2, "建物評価文章"}, {2, 8, "土地評価文章"},
                 {6, 0, "土地補正率文章"}, {4, 20, "土地補正率文章"}, {5, 7, "追記文章"}};
    for (const auto& c : cases) {
        MstStub::answer = QStringLiteral("定型%1").arg(c.button);
        ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
        s->cmdDrop[c.button]->click();
        EXPECT_EQ(MstStub::title, c.master) << c.button;
        EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
    }
    for (int i = 0; i <= 6; ++i)
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The full recalculation opens the screen hidden, composes and closes it,
// which saves the split and the rows.
TEST_F(H28WindowTest, RecalculationOpensHiddenAndSaves)
{
    buildSplit();
    setOption(group, "文章自動作成", 1);
    {
        auto s = std::make_unique<frmH28>();
        s->ShowForm(reportFolder, report, group, false);
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
    }
    EXPECT_TRUE(column("T_GROUP", group, "F_TOTI_HOSEI_BUN").startsWith(QStringLiteral("ウ")));
    EXPECT_EQ(num("T_GROUP", group, "F_TOTI_KEI"), 8000000);
    EXPECT_EQ(num("T_TOTI", lands[1], "F_KISO_KAKAKU"), 6000000);
    EXPECT_EQ(num("T_MAN", units[1], "F_SIKITI_KAKAKU"), num("T_TOTI", lands[0], "F_SIKITI_KAKAKU"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A land whose own screen never stored its row counts as its record's
// defaults: its site right is the whole of its lot's price (share 1/1,
// leasehold 1), which the unit standing on it takes and keeps on closing.
TEST_F(H28WindowTest, LandWithoutItsRowCountsItsRecordsDefaults)
{
    buildH27({}, 7, [&](ReportBuilder& b) {
        lands.push_back(b.node(2, QStringLiteral("L1"), group, lot("1")));
        const std::int32_t u = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTMan>(u, {{ClsTMan::col("F_HIJUN_KAKAKU"), vb::Variant(6000000.0)},
                           {ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(2000000.0)}});
        b.row<ClsTSikiti>(u, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(lands[0])},
                              {ClsTSikiti::col("F_ROW"), vb::Variant(std::int32_t(1))}});
        units.push_back(u);
    });
    {
        auto s = open();
        EXPECT_EQ(s->Spread(5).CellText(5, 1), "4,000,000");
        EXPECT_EQ(s->Spread(1).CellText(W28::kSiShakuti, 1), "1.00");
        EXPECT_EQ(s->Spread(1).CellText(W28::kSiKakaku, 1), "4,000,000");
        EXPECT_EQ(s->Spread(2).CellText(W28::kH8Sikiti, 2), "4,000,000");
        EXPECT_EQ(s->Spread(2).CellText(W28::kH8Sisan, 2), "6,000,000");
        s->close();
    }
    EXPECT_EQ(num("T_MAN", units[0], "F_SIKITI_KAKAKU"), 4000000);
    EXPECT_EQ(num("T_MAN", units[0], "F_SISAN_KAKAKU"), 6000000);
    // Closing gives the land the row its own screen's first save adds.
    EXPECT_EQ(column("T_TOTI", lands[0], "F_SIKITI_RITU"), "1");
    EXPECT_EQ(column("T_TOTI", lands[0], "F_SHAKUTI_RITU"), "1");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
