// The machinery value screens offscreen: opened by name for groups of
// format 0, 12 and 14 with their titles, address texts and tables; breakdown
// prices and appraised values typed by keys reaching the combined table and
// the lump sums at once and stored on closing; the automatic texts; a failed save.
#include "KyoyoFixture.h"
#include "common/widgets/FormLifetime.h"

#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/KyoyoValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

using K = ValueScreenKind;
using namespace value;

// Screens are opened through the form registry by name, as the program opens them, and every check
// reads the widgets or the stored columns. The tests share the group that buildKyoyo makes, with
// breakdown prices of 1,000,000, 2,000,000 and 3,000,000 and items of 100,000, 200,000 and
// 400,000.
class KyoyoScreenTest : public KyoyoTest {
protected:
    void SetUp() override
    {
        KyoyoTest::SetUp();
        // NewFormByName in open() finds a form only once it is registered.
        RegisterValueForms();
    }
    void TearDown() override
    {
        // The dialog hook is static and outlives the test. One test's lambda captures a local by
        // reference, so it has to be cleared before another test can call it.
        CostValueScreen::SetSijoDialog({});
        UnloadReportScreens();
        // Deletions deferred by deleteLater wait for an event loop, which these tests do not run.
        // Sending them here destroys the screens before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KyoyoTest::TearDown();
    }
    // Gives null when the name yields no form or a form of another class, so a caller that is
    // unsure of the name must check the result.
    KyoyoValueScreen* open(const QString& name)
    {
        auto* s = qobject_cast<KyoyoValueScreen*>(NewFormByName(name));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }

    // Records message boxes, so a test can require that none appeared, or exactly one.
    ui::MsgRecorder boxes;
};

}  // namespace

// Each format's group opens its machinery screen with its title number,
// address text, captions and tables.
TEST_F(KyoyoScreenTest, OpensEachFormatWithItsTitleAndTables)
{
    // The number label is full-width for format 0 but half-width for 12 and 14, while the address
    // text uses full-width digits for all three.
    struct Case {
        std::int16_t format;
        const char* form;
        const char* number;
        const char* address;
    } cases[] = {
        {0, "frmH211", "１", "ホーム > 評価書 > 評価額算出（１土地建物原価）　<機械器具あり>"},
        {12, "frmH298", "10", "ホーム > 評価書 > 評価額算出（１０ Ｈ２５土地建物標準書式）　<機械器具あり>"},
        {14, "frmH298", "12", "ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）　<機械器具あり>"},
    };
    for (const Case& c : cases) {
        buildKyoyo(c.format);
        ASSERT_TRUE(IsFormClassRegistered(c.form)) << c.form;
        KyoyoValueScreen* s = open(c.form);
        ASSERT_NE(s, nullptr) << c.form;
        // True for formats 12 and 14, the two that open frmH298.
        const bool standard = c.format != 0;
        EXPECT_EQ(s->Address(), QString::fromUtf8(c.address));
        EXPECT_EQ(s->FormatLabel()->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(s->findChild<ctl::Label*>("lblKikai")->text(), "（機械器具あり）");
        ClaSpread& hyokaGrid = s->Spread(kHyoka);
        // Cells are addressed column first, then row, and row 0 holds the captions.
        EXPECT_EQ(hyokaGrid.MaxCols(), 15);
        EXPECT_EQ(hyokaGrid.CellText(15, 0), "内訳価格");
        EXPECT_EQ(hyokaGrid.CellText(8, 0), standard ? "市場性修正" : "市場性修正率");
        EXPECT_EQ(hyokaGrid.MaxRows(), 3);
        EXPECT_EQ(s->Spread(kKyoyo).MaxRows(), 3);
        EXPECT_EQ(s->Spread(kKyoyoHyoka).MaxCols(), 17);
        EXPECT_EQ(s->Spread(kKyoyoHyoka).CellText(kKhButton, 1), "市場内訳");
        EXPECT_EQ(s->Spread(kIkkatu).MaxRows(), 3);
        EXPECT_EQ(s->Spread(kIkkatu).CellText(kIkNashi, 0),
                  standard ? "機械器具等（円）" : "　機械器具等の（円） ３条目録記載無");
        EXPECT_EQ(s->Spread(kSikiti).CellText(5, 0), standard ? "土地利用権等割合" : "敷地利用権割合");
        EXPECT_EQ(s->Spread(kSikiti).CellText(6, 0), "敷地権内容");
        // value() gives null for a button the screen does not have, so absence can be tested too:
        // button 3 exists on frmH298 only.
        EXPECT_EQ(s->cmdBun.value(3) != nullptr, standard);
        if (standard)
            EXPECT_EQ(s->cmdBun[3]->text(), "");  // no caption, only its tooltip
        // 100,000 + 200,000 + 400,000. The 400,000 item hangs under the group and not under a
        // property, so the next line's 6,300,000 takes in only the building's 300,000 on top of
        // the 6,000,000 of breakdown prices.
        EXPECT_EQ(s->ImNumber1[kKyoyoIkkatuBox]->value(), 700000);
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6300000);
        EXPECT_EQ(s->ImNTotal[kKyoyoTotal]->value(), 700000);
        // The present-value text is kept but never shown; the machinery texts offer no master kind.
        ASSERT_NE(s->ImText1.value(1), nullptr);
        EXPECT_TRUE(s->ImText1[1]->isHidden());
        EXPECT_TRUE(s->ImText1[8]->isHidden());
        for (int i = 0; i <= 11; ++i)
            EXPECT_NE(s->cmdDrop.value(i), nullptr) << i;
        for (int i = 0; i <= 12; ++i)
            EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
        for (int i : {0, 1, 4, 6, 9})
            EXPECT_EQ(s->MasterTitleOf(s->ImText1[i]), "") << i;
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[25]), "積算価格判定文章");
        // The next pass rebuilds the group, and formats 12 and 14 share one form name, so the old
        // screen must be gone first.
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// frmH298 reads its format again when it is activated.
TEST_F(KyoyoScreenTest, StandardScreenFollowsTheFormatOnActivation)
{
    buildKyoyo(12);
    KyoyoValueScreen* s = open("frmH298");
    // The format changes in the database behind the open screen, so only a fresh read on
    // activation can bring the new number.
    hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = 14 WHERE F_CODE = ?", {vb::Variant(group)});
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(s, &activate);
    EXPECT_EQ(s->FormatLabel()->text(), "12");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）　<機械器具あり>");
    s->close();
}

// A breakdown price and an appraised value typed by keys move the combined
// table and both lump sums at once; the item's market breakdown recomputes
// its row; closing stores all of it.
TEST_F(KyoyoScreenTest, TypedValuesReachTheCombinedTableAndAreStored)
{
    buildKyoyo(0);
    KyoyoValueScreen* s = open("frmH211");
    s->resize(1200, 800);
    // Key input needs an active window with focus, so nothing can be typed before this succeeds.
    ASSERT_TRUE(keys::showActive(s));
    s->sspJump_Click(1);
    // The land goes from 1,000,000 to 1,500,000, which lifts the lump sum from 6,300,000 to
    // 6,800,000.
    typeCell(*s, kHyoka, 15, 1, "1500000");
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 1), 1500000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6800000);
    // Item 1 belongs to the building's listed column: 2,000,000 + 150,000 + 200,000 = 2,350,000
    // for the building, and 50,000 more in both lump sums.
    typeCell(*s, kKyoyoHyoka, kKhHyoka, 1, "150000");
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkAri, 2), 150000);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 2350000);
    EXPECT_EQ(s->ImNumber1[kKyoyoIkkatuBox]->value(), 750000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6850000);

    // Starts at a value no rate has, so the 0 expected below proves that the dialog was really
    // asked.
    double asked = -1;
    CostValueScreen::SetSijoDialog([&](const QString&, std::int32_t, std::int32_t node, double rate, const clsOption&) {
        asked = rate;
        // Answers for the unlisted item alone, so the new rate also shows that the button passed
        // the node of its own row. Only the part before the comma is the rate.
        return node == unlisted ? QStringLiteral("0.5,市場性") : QString();
    });
    s->vaSpread1_ButtonClicked(kKyoyoHyoka, kKhButton, 2);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhSijo, 2), 0.5);
    // 200,000 × 0.5 = 100,000. That is 100,000 less for the building, and the lump sum falls from
    // 6,850,000 to 6,750,000.
    EXPECT_EQ(s->Spread(kKyoyoHyoka).CellValue(kKhSisan, 2), 100000);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkNashi, 2), 100000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6750000);
    // The lump sums are the tables' sums: typing changes neither.
    for (int box : {kIkkatuBox, kKyoyoIkkatuBox}) {
        keys::focus(s->ImNumber1[box]);
        keys::type("123");
        keys::enter();
    }
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6750000);
    EXPECT_EQ(s->ImNumber1[kKyoyoIkkatuBox]->value(), 650000);
    ASSERT_TRUE(keys::focus(s->ImText1[6]));
    keys::type("Kikai");
    shot(*s, QStringLiteral("frmH211-2"));
    ASSERT_TRUE(keys::focus(s->ImText1[7]));
    shot(*s, QStringLiteral("frmH211-3"));
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH211-1"));
    // No save is called explicitly: closing the screen is what writes the values checked below.
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_TOTI", land1, "F_UCHIWAKE_KAKAKU"), "1500000");
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1500000");
    EXPECT_EQ(column("T_KYOYO", listed, "F_HYOKAGAKU"), "150000");
    EXPECT_EQ(column("T_KYOYO", unlisted, "F_SIJO_RITU"), "0.5");
    EXPECT_EQ(column("T_TATE", building, "F_KIKAI_ARI"), "150000");
    EXPECT_EQ(column("T_TATE", building, "F_KIKAI_NASHI"), "100000");
    // 2,000,000 + 150,000 + 100,000.
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "2250000");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "6750000");
    EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_IKKATU_KAKAKU"), "650000");
    EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_UTIWAKERIYU_BUN"), "Kikai");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The real estate's market breakdown recomputes its row, the combined table and the lump sum.
TEST_F(KyoyoScreenTest, PropertyMarketBreakdownReachesTheCombinedTable)
{
    buildKyoyo(14);
    KyoyoValueScreen* s = open("frmH298");
    CostValueScreen::SetSijoDialog([](const QString&, std::int32_t, std::int32_t, double, const clsOption&) {
        // An answer without a comma is taken whole as the rate.
        return QStringLiteral("0.9");
    });
    // Column 7 holds the button and column 8 the rate it fills. The building becomes 2,000,000 ×
    // 0.9 = 1,800,000, and with 300,000 of machinery 2,100,000.
    s->vaSpread1_ButtonClicked(kHyoka, 7, 2);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(8, 2), 0.9);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkUtiwake, 2), 1800000);
    // frmH298 puts both of the building's items, 100,000 and 200,000, in this one column.
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkNashi, 2), 300000);
    EXPECT_EQ(s->Spread(kIkkatu).CellValue(kIkHyoka, 2), 2100000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 6100000);
    s->close();
}

// The automatic texts: nothing with "文章自動作成" 0; otherwise the two
// correction texts and the present-value text, never the land-use right
// text, which its own button composes on frmH298.
TEST_F(KyoyoScreenTest, CreateBunFollowsTheOption)
{
    for (K kind : {K::H211, K::H298}) {
        buildKyoyo(kind == K::H211 ? 0 : 14);
        const QString name = kind == K::H211 ? "frmH211" : "frmH298";
        option(group, QStringLiteral("文章自動作成"), 0);
        KyoyoValueScreen* s = open(name);
        for (int i : {1, 4, 20, 25})
            s->ImText1[i]->setText(QStringLiteral("手入力"));
        s->CreateBun();
        for (int i : {1, 4, 20, 25})
            EXPECT_EQ(s->ImText1[i]->text(), "手入力") << i;
        // Closing stores the typed texts, so the second screen opens with them. Texts 1, 4 and 20
        // must then be replaced, while 25 must still hold what was typed here.
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        option(group, QStringLiteral("文章自動作成"), 1);
        s = open(name);
        s->CreateBun();
        EXPECT_TRUE(s->ImText1[1]->text().startsWith("ア　取　得　価　格　等：")) << s->ImText1[1]->text().toStdString();
        EXPECT_EQ(s->ImText1[4]->text(), "機械器具等の補正率");
        EXPECT_EQ(s->ImText1[20]->text(), "不動産の補正率");
        EXPECT_EQ(s->ImText1[25]->text(), "手入力");
        if (kind == K::H298) {
            s->cmdBun[3]->click();
            EXPECT_EQ(s->ImText1[25]->text(), "イ　土地利用権等割合：必要なし");
        }
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Text 1 is hidden on the screen, yet it is stored on closing like the others.
        EXPECT_TRUE(column("T_GROUP", group, "F_KYOYO_GENKA_BUN").startsWith("ア"));
    }
}

// A failing machinery write shows the error box once and leaves every row as it was.
TEST_F(KyoyoScreenTest, FailedSaveKeepsEveryRow)
{
    buildKyoyo(0);
    KyoyoValueScreen* s = open("frmH211");
    s->ImText1[0]->setText(QStringLiteral("機械"));
    // ABORT undoes only the failing UPDATE, not the statements before it in the transaction. The
    // unchanged group and property rows below therefore show that the whole save was rolled back.
    hdb.execute("CREATE TRIGGER fail_item BEFORE UPDATE ON T_KYOYO BEGIN SELECT RAISE(ABORT, 'injected'); END");
    s->Save_Data();
    EXPECT_EQ(boxes.count(), 1);
    // The group has no T_GROUP row until a save succeeds, whereas the property and item rows exist
    // from the start with 0.
    EXPECT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    EXPECT_EQ(column("T_TOTI", land1, "F_UCHIWAKE_KAKAKU"), "0");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "0");
    EXPECT_EQ(column("T_KYOYO", listed, "F_HYOKAGAKU"), "0");
    // Closing saves again, so the trigger has to go first. The screen still holds its values after
    // the failure, and this second save stores them.
    hdb.execute("DROP TRIGGER fail_item");
    s->close();
    EXPECT_EQ(column("T_GROUP", group, "F_KYOYO_RIYU_BUN"), "機械");
    EXPECT_EQ(column("T_KYOYO", listed, "F_HYOKAGAKU"), "100000");
}
