// The comparison-only condominium window (format 6) offscreen: its label
// and address, keys typed into the valuation table that recompute the row
// and the lump sum and come back after closing, the market breakdown of a
// row, the text buttons and the full recalculation's hidden open.
#include "frmH27Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/frmH27.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

using W27 = frmH27Model;

class H27WindowTest : public H27Test {
protected:
    void SetUp() override
    {
        H27Test::SetUp();
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuDialogStub; });
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    }
    std::unique_ptr<frmH27> open(bool show = false)
    {
        auto s = std::make_unique<frmH27>();
        s->ShowForm(reportFolder, report, group, false);
        if (show) {
            s->resize(1300, 900);
            EXPECT_TRUE(keys::showActive(s.get()));
        }
        return s;
    }
    static void typeCell(frmH27& s, int col, int row, const QString& text)
    {
        SpreadGrid* g = s.vaSpread1(2);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(col, row);
        keys::type(text);
        keys::enter();
    }
    static Fields unit(double hijun)
    {
        return {{"F_HYOJUN_HIJUN", hijun}, {"F_YUKA_MEN_CALC2", 50}, {"F_KOBETU_RITU3", 1}, {"F_SIJO_RITU3", 1}};
    }

    ui::MsgRecorder boxes;
};

}  // namespace

// Keys into the market rate recompute the row and the lump sum; a typed
// 一括価格 cannot be; closing saves and reopening shows what was typed.
TEST_F(H27WindowTest, TypingRecomputesAndComesBack)
{
    buildH27({unit(10000), unit(20000)});
    setOption(group, "評価額", 0);
    setOption(units[0], "評価額", 1);
    {
        auto s = open(true);
        EXPECT_EQ(s->FormatLabel()->caption(), "5-1");
        EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（５－１マンション一体比準）");
        EXPECT_EQ(s->Spread(2).CellText(W27::kHySisan, 1), "500,000");
        typeCell(*s, W27::kHySijo, 1, "0.8");
        EXPECT_EQ(s->Spread(2).CellText(W27::kHySisan, 1), "400,000");
        EXPECT_EQ(s->H27().ValueFormula(1), "10000 * 50 * 1 * 1 * 0.8 * 1 * 1");  // the stored share 100 and rates 1
        typeCell(*s, W27::kHyHyoka, 2, "900000");
        EXPECT_EQ(s->ImNumber1[11]->value(), s->H27().grid(2).value(W27::kHyHyoka, 1) + 900000);
        // A key typed into the lump sum gives way to the sum at once.
        const double lump = s->ImNumber1[11]->value();
        typeNumber(*s, 11, "5");
        EXPECT_EQ(s->ImNumber1[11]->value(), lump);
        s->ImText1[3]->setText(QStringLiteral("判定の文章"));
        shot(*s, QStringLiteral("frmH27"));
        s->close();
    }
    EXPECT_EQ(num("T_MAN", units[0], "F_SIJO_RITU3"), 0.8);
    EXPECT_EQ(num("T_MAN", units[0], "F_SIJO_RITU"), 0.8);
    {
        auto s = open(true);
        EXPECT_EQ(s->Spread(2).CellText(W27::kHySijo, 1), "0.80");
        EXPECT_EQ(s->Spread(2).CellText(W27::kHyHyoka, 2), "900,000");
        EXPECT_EQ(s->ImText1[3]->text(), "判定の文章");
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The market breakdown (kind 5) answers into column 10 and the row follows;
// a cancelled one changes nothing.
TEST_F(H27WindowTest, MarketBreakdown)
{
    buildH27({unit(10000)});
    auto s = open(true);
    KobetuDialogStub::answer.clear();
    s->vaSpread1_ButtonClicked(2, W27::kHySijoBtn, 1);
    ASSERT_FALSE(KobetuDialogStub::asked.isEmpty());
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(KobetuDialogStub::asked[3].toInt(), units[0]);
    EXPECT_EQ(s->Spread(2).CellText(W27::kHySijo, 1), "1.00");
    KobetuDialogStub::answer = QStringLiteral("0.9,市場性の文章");
    s->vaSpread1_ButtonClicked(2, W27::kHySijoBtn, 1);
    EXPECT_EQ(s->Spread(2).CellText(W27::kHySijo, 1), "0.90");
    EXPECT_EQ(s->Spread(2).CellText(W27::kHySisan, 1), "450,000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The text button composes the breakdown; the three master buttons insert
// their master's phrase; the full recalculation composes and saves.
TEST_F(H27WindowTest, TextButtonsAndRecalculation)
{
    buildH27({unit(10000)});
    {
        auto s = open(true);
        ASSERT_NE(s->cmdBun.value(0), nullptr);
        s->cmdBun[0]->click();
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("エ　市 場 性 修 正 率 ：必要なし")))
            << s->ImText1[20]->text().toStdString();
        const struct {
            int button, text;
            const char* master;
        } cases[] = {{0, 3, "評価額決定文章"}, {4, 20, "土地補正率文章"}, {5, 7, "追記文章"}};
        for (const auto& c : cases) {
            MstStub::answer = QStringLiteral("定型%1").arg(c.button);
            ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
            s->cmdDrop[c.button]->click();
            EXPECT_EQ(MstStub::title, c.master);
            EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
        }
        for (int i : {0, 1, 2})
            EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
        s->ImText1[20]->setText(QString());
    }
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
    }
    EXPECT_TRUE(column("T_GROUP", group, "F_TOTI_HOSEI_BUN").startsWith(QStringLiteral("エ")));
    EXPECT_EQ(num("T_GROUP", group, "F_IKKATU_KAKAKU"), num("T_MAN", units[0], "F_HYOKAGAKU"));
    EXPECT_EQ(num("T_MAN", units[0], "F_SISAN_KAKAKU"), 500000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
