// The one-piece condominium cost window offscreen: its label, address, area
// list and totals, keys into table 1 and the valuation grid that move the
// rows, totals and lump sum and come back after closing, the two text
// buttons, the factor and market dialogs, the phrase buttons, and the full
// recalculation's hidden open.
#include "frmH23Fixture.h"
#include "frmH296Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/frmH23.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

using H23WindowTest = ManWindowTest<H23Test, frmH23>;

}  // namespace

// The title's "3-1", the address, six area kinds, the totals under the
// tables; keys into table 1 move its unit's valuation row and the lump sum,
// a typed auction rate its row; closing saves and reopening shows the same.
TEST_F(H23WindowTest, TypingRecomputesAndComesBack)
{
    buildH23({{1000000, 0, 0}, {1500000, 500000, 0}}, true);
    {
        auto s = open(true);
        EXPECT_EQ(s->FormatLabel()->caption(), "3-1");
        EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（３－１マンション一体原価）");
        ASSERT_NE(s->Combo1.value(1), nullptr);
        EXPECT_EQ(s->Combo1[1]->count(), 6);
        EXPECT_EQ(s->Combo1[1]->itemText(5), "5-課税床面積");
        s->Combo1[1]->setCurrentIndex(5);
        for (int index : {4, 3, 1})
            ASSERT_NE(s->ImNTotal.value(index), nullptr) << index;
        EXPECT_EQ(s->ImNTotal[4]->value(), 2500000);
        EXPECT_EQ(s->ImNTotal[1]->value(), 3000000);
        EXPECT_EQ(ctl::tag(s->ImNTotal[1]), " + 1,000,000 + 2,000,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), 3777000);
        s->sspJump_Click(1);
        typeCell(*s, 1, frmH23Model::kCoKobetu, 2, "1.5");
        EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 2), "3,000,000");
        // The second unit's valuation row is the grid's third, after the land.
        EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySeki, 3), "3,000,000");
        EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySeki, 2), "777,000");
        EXPECT_EQ(s->ImNTotal[1]->value(), 4000000);
        EXPECT_EQ(s->ImNumber1[11]->value(), 4777000);
        typeCell(*s, 2, frmH23Model::kHyQuelbo, 1, "0.5");
        EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySisan, 1), "500,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), 4277000);
        shot(*s, QStringLiteral("h23_page2"));
        s->sspJump_Click(0);
        shot(*s, QStringLiteral("h23_page1"));
        s->close();
    }
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[1], "F_KOBETU_RITU"), 1.5);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_MEN_KBN"), 5);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), 4277000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_UTIWAKE_TOTAL"), 4277000);
    {
        auto s = open(true);
        EXPECT_EQ(s->Combo1[1]->currentIndex(), 5);
        EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoKobetu, 2), "1.50");
        EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHyQuelbo, 1), "0.50");
        EXPECT_EQ(s->ImNumber1[11]->value(), 4277000);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 個別内訳 and 市場内訳 of table 1: a cancelled dialog (0 or "") changes
// nothing; an answer goes into its column and moves the row.
TEST_F(H23WindowTest, FactorAndMarketDialogs)
{
    buildH23({{1000000, 0, 0}});
    auto s = open(true);
    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(1, frmH23Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 1), "1,000,000");
    ManKobetu2Stub::answer = 1.2;
    s->vaSpread1_ButtonClicked(1, frmH23Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoKobetu, 1), "1.20");
    EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySeki, 1), "1,200,000");
    KobetuDialogStub::answer = QString();
    s->vaSpread1_ButtonClicked(1, frmH23Model::kCoSijoBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 1), "1,200,000");
    ASSERT_FALSE(KobetuDialogStub::asked.isEmpty());
    EXPECT_EQ(KobetuDialogStub::asked.value(1).toInt(), 5);
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の文章");
    s->vaSpread1_ButtonClicked(1, frmH23Model::kCoSijoBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSijo, 1), "0.50");
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 1), "600,000");
    EXPECT_EQ(s->ImNumber1[11]->value(), 600000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The eight master buttons insert the phrase picked from their master into
// their field; the phrase buttons 0 to 7 are there, 3 with no field.
TEST_F(H23WindowTest, MasterAndPhraseButtons)
{
    buildH23({{1000000, 0, 0}});
    auto s = open(true);
    const struct {
        int button, text;
        const char* master;
    } cases[] = {
        {0, 3, "評価額決定文章"}, {1, 5, "追記文章"},   {2, 8, "土地評価文章"}, {3, 2, "建物評価文章"},
        {4, 1, "追記文章"},       {5, 7, "追記文章"},   {6, 20, "土地補正率文章"}, {8, 25, "積算価格判定文章"},
    };
    for (const auto& c : cases) {
        MstStub::answer = QStringLiteral("定型%1").arg(c.button);
        MstStub::title.clear();
        ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
        s->cmdDrop[c.button]->click();
        EXPECT_EQ(MstStub::title, c.master) << c.button;
        EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
    }
    for (int i = 0; i <= 7; ++i)
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(s->cmdDrop.value(7), nullptr);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// cmdBun (1) fills the cost price's added text, cmdBun (0) the rate text;
// the full recalculation opens hidden, changes no text with "文章自動作成"
// 0 and rebuilds them with 1, and saves as it closes.
TEST_F(H23WindowTest, TextButtonsAndRecalculation)
{
    buildH23({{1000000, 0, 0}});
    {
        auto s = open(true);
        ASSERT_NE(s->cmdBun.value(0), nullptr);
        ASSERT_NE(s->cmdBun.value(1), nullptr);
        s->cmdBun[1]->click();
        EXPECT_TRUE(s->ImText1[1]->text().startsWith(QStringLiteral("ウ　個別格差　　："))) << s->ImText1[1]->text().toStdString();
        s->cmdBun[0]->click();
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　競売市場性修正率　："))) << s->ImText1[20]->text().toStdString();
        s->ImText1[1]->setText(QStringLiteral("手入力"));
        s->ImText1[20]->setText(QStringLiteral("手入力"));
        s->grab().save(QDir::tempPath() + QStringLiteral("/frmH23_texts.png"));
    }
    for (std::int32_t settei : {0, 1}) {
        setOption(group, "文章自動作成", settei);
        {
            auto s = open();
            EXPECT_FALSE(s->isVisible());
            s->CreateBun();
        }
        const QString t1 = column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_SEKISAN_TUIKI_BUN"));
        const QString t20 = column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_TOTI_HOSEI_BUN"));
        if (settei == 0) {
            EXPECT_EQ(t1, "手入力");
            EXPECT_EQ(t20, "手入力");
        } else {
            EXPECT_TRUE(t1.startsWith(QStringLiteral("ウ　"))) << t1.toStdString();
            EXPECT_TRUE(t20.startsWith(QStringLiteral("イ　"))) << t20.toStdString();
        }
    }
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_UTIWAKE_TOTAL"), 1000000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}


// The "..." of a lot's land-use text, clicked: the phrase picked from
// 土地評価文章 goes into the lot's text cell, which becomes the active cell.
TEST_F(H23WindowTest, LotTextButtonPutsThePhraseInItsCell)
{
    buildH23({{1000000, 0, 0}, {1500000, 500000, 0}}, true);
    auto s = open(true);
    SpreadGrid* g = s->vaSpread1(8);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(s->Spread(8).MaxRows(), 1);
    MstStub::answer = QStringLiteral("利用の定型");
    MstStub::title.clear();
    ASSERT_TRUE(mouse::clickCell(g, value::kLotBunButton, 1));
    EXPECT_EQ(MstStub::title, "土地評価文章");
    EXPECT_EQ(s->Spread(8).CellText(value::kLotBun, 1), "利用の定型");
    EXPECT_EQ(g->activeCol(), value::kLotBun);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
