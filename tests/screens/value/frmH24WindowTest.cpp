// The separate condominium cost window offscreen, opened by name as the
// tree opens it: its label, address and buttons, typing by keys that
// recomputes a property's rows and the sums and comes back after closing,
// the two rate dialogs, and the full recalculation with and without
// "文章自動作成".
#include "frmH24Fixture.h"
#include "frmH296Fixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/frmH24.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

class H24WindowTest : public ManWindowTest<H24Test, frmH24> {
protected:
    void SetUp() override
    {
        ManWindowTest::SetUp();
        RegisterValueForms();
    }
    void TearDown() override
    {
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        H24Test::TearDown();
    }
    // The screen as the tree makes it: by its class name.
    std::unique_ptr<frmH24> open(bool show = false)
    {
        std::unique_ptr<frmH24> s(qobject_cast<frmH24*>(NewFormByName(QStringLiteral("frmH24"))));
        EXPECT_TRUE(s);
        if (!s)
            return s;
        s->ShowForm(reportFolder, report, group, false);
        if (show) {
            s->resize(1300, 900);
            EXPECT_TRUE(keys::showActive(s.get()));
        }
        return s;
    }

};

}  // namespace

// "3-2" and the address; the master buttons insert into their fields, the
// hidden text's two buttons are not made, its text is kept.
TEST_F(H24WindowTest, LabelAddressAndButtons)
{
    buildH24();
    auto s = open(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->FormatLabel()->caption(), "3-2");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（３－２マンション分離原価）");
    const struct {
        int button, text;
        const char* master;
    } cases[] = {
        {0, 3, "評価額決定文章"}, {1, 5, "追記文章"}, {3, 2, "建物評価文章"}, {4, 0, "土地補正率文章"},
        {5, 7, "追記文章"}, {6, 20, "土地補正率文章"}, {7, 1, "追記文章"},
    };
    for (const auto& c : cases) {
        MstStub::answer = QStringLiteral("定型%1").arg(c.button);
        ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
        s->cmdDrop[c.button]->click();
        EXPECT_EQ(MstStub::title, c.master) << c.button;
        EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
    }
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(s->cmdDrop.value(2), nullptr);
    EXPECT_EQ(s->cmdRepText.value(3), nullptr);
    EXPECT_EQ(s->ImText1.value(8), nullptr);
    EXPECT_EQ(s->Model().Text(8), "隠れた建付地の文章");
    ASSERT_NE(s->ImNTotal.value(1), nullptr);
    EXPECT_EQ(s->ImNTotal[3]->value(), 15000000);
    EXPECT_EQ(s->ImNTotal[4]->value(), 5000000);
    EXPECT_EQ(s->ImNTotal[1]->value(), 5000000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A factor typed into table 4 moves its row, table 5's row and both sums; a
// market rate typed into table 5 its row and the lump sum; closing saves,
// reopening shows the same, the hidden text unchanged.
TEST_F(H24WindowTest, TypingRecomputesAndComesBack)
{
    buildH24();
    QStringList shown;
    {
        auto s = open(true);
        ASSERT_TRUE(s);
        const int u = rowOf(s->H24(), M::kSeki, unit1);
        EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeKakaku, u), "7,000,000");
        EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeSikiti, rowOf(s->H24(), M::kSeki, landA)), "-4,000,000");
        EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeSikiti, rowOf(s->H24(), M::kSeki, landV)), "");
        typeCell(*s, M::kSeki, M::kSeKobetu, u, "0.9");
        EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeKakaku, u), "6,300,000");
        EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHySeki, u), "6,300,000");
        EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHyHyoka, u), "6,300,000");
        EXPECT_EQ(s->ImNumber1[17]->value(), 18300000);
        // The cost total and the lump sum take a key and give way to their sums at once.
        for (int index : {17, 11}) {
            const double sum = s->ImNumber1[index]->value();
            EXPECT_FALSE(ctl::isReadOnly(s->ImNumber1[index])) << index;
            typeNumber(*s, index, "5");
            EXPECT_EQ(s->ImNumber1[index]->value(), sum) << index;
        }
        typeCell(*s, M::kHyoka, M::kHySijo, u, "0.5");
        EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHySisan, u), "3,150,000");
        const double lump = s->ImNumber1[11]->value();
        EXPECT_EQ(s->H24().Number(11), lump);
        s->sspJump_Click(0);
        shot(*s, QStringLiteral("h24_page1"));
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("h24_page2"));
        for (int g : {1, 2, 3, 4, 5})
            for (int r = 1; r <= s->Spread(g).MaxRows(); ++r)
                for (int c = 3; c <= s->Spread(g).MaxCols(); ++c)
                    shown << s->Spread(g).CellText(c, r);
        shown << s->ImNumber1[17]->text() << s->ImNumber1[11]->text();
        s->close();
    }
    EXPECT_EQ(num(QStringLiteral("T_MAN"), unit1, "F_KOBETU_RITU"), 0.9);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), unit1, "F_SIJO_RITU"), 0.5);
    EXPECT_EQ(column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
    {
        auto s = open(true);
        QStringList again;
        for (int g : {1, 2, 3, 4, 5})
            for (int r = 1; r <= s->Spread(g).MaxRows(); ++r)
                for (int c = 3; c <= s->Spread(g).MaxCols(); ++c)
                    again << s->Spread(g).CellText(c, r);
        again << s->ImNumber1[17]->text() << s->ImNumber1[11]->text();
        EXPECT_EQ(again, shown);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Table 4's button asks the individual factor, table 5's the market
// breakdown of kind 5; a cancelled dialog changes nothing.
TEST_F(H24WindowTest, RateDialogs)
{
    buildH24();
    auto s = open(true);
    ASSERT_TRUE(s);
    const int u = rowOf(s->H24(), M::kSeki, unit1);
    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(M::kSeki, M::kSeKobetuBtn, u);
    EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeKakaku, u), "7,000,000");
    ManKobetu2Stub::answer = 1.2;
    s->vaSpread1_ButtonClicked(M::kSeki, M::kSeKobetuBtn, u);
    EXPECT_EQ(s->Spread(M::kSeki).CellText(M::kSeKakaku, u), "8,400,000");
    EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHySisan, u), "8,400,000");
    KobetuDialogStub::answer.clear();
    s->vaSpread1_ButtonClicked(M::kHyoka, M::kHySijoBtn, u);
    EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHySisan, u), "8,400,000");
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の文章");
    s->vaSpread1_ButtonClicked(M::kHyoka, M::kHySijoBtn, u);
    ASSERT_FALSE(KobetuDialogStub::asked.isEmpty());
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(s->Spread(M::kHyoka).CellText(M::kHySisan, u), "4,200,000");
    EXPECT_EQ(s->ImNumber1[11]->value(), s->H24().Number(11));
}

// The full recalculation opens the screen hidden and closes it: with
// "文章自動作成" on the lots, the breakdown and the factor text are
// rebuilt and saved; off, no text changes.
TEST_F(H24WindowTest, RecalculationRebuildsTextsWhenAsked)
{
    buildH24();
    hdb.execute(QStringLiteral("UPDATE T_GROUP SET F_TOTI_HOSEI_BUN = ?, F_SEKISAN_TUIKI_BUN = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(QStringLiteral("旧補正率")), vb::Variant(QStringLiteral("旧追記")), vb::Variant(group)});
    const QString grp = QStringLiteral("T_GROUP");
    for (int autoText : {0, 1}) {
        setOption(group, "文章自動作成", autoText);
        {
            auto s = open();
            ASSERT_TRUE(s);
            EXPECT_FALSE(s->isVisible());
            s->CreateBun();
        }
        const QString hosei = column(grp, group, QStringLiteral("F_TOTI_HOSEI_BUN"));
        const QString tuiki = column(grp, group, QStringLiteral("F_SEKISAN_TUIKI_BUN"));
        if (autoText == 0) {
            EXPECT_EQ(hosei, "旧補正率");
            EXPECT_EQ(tuiki, "旧追記");
            EXPECT_FALSE(lotColumn(QStringLiteral("2"), QStringLiteral("F_HOSEI_BUN")).contains(QStringLiteral("地積")));
        } else {
            EXPECT_TRUE(hosei.startsWith(QStringLiteral("イ　"))) << hosei.toStdString();
            EXPECT_EQ(tuiki, "ウ　個別格差：必要なし\r\n");
            EXPECT_TRUE(lotColumn(QStringLiteral("2"), QStringLiteral("F_HOSEI_BUN")).contains(QStringLiteral("地積")));
        }
        EXPECT_EQ(column(grp, group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
        EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 19000000);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The factor text's button fills ImText1 (1), the breakdown's ImText1 (20).
TEST_F(H24WindowTest, TextButtons)
{
    buildH24();
    auto s = open(true);
    ASSERT_TRUE(s);
    ASSERT_NE(s->cmdBun.value(0), nullptr);
    ASSERT_NE(s->cmdBun.value(1), nullptr);
    s->cmdBun[1]->click();
    EXPECT_EQ(s->ImText1[1]->text(), "ウ　個別格差：必要なし\r\n");
    s->cmdBun[0]->click();
    EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　"))) << s->ImText1[20]->text().toStdString();
    // A lot's button composes its correction text without saving first.
    s->vaSpread1_ButtonClicked(value::kHosei, value::kHoseiButton, 1);
    EXPECT_TRUE(s->Spread(value::kHosei).CellText(value::kHoseiBun, 1).contains(QStringLiteral("イ　個別格差：")));
    EXPECT_EQ(column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_SEKISAN_TUIKI_BUN")), "");
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("h24_texts"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}


// The areas show their thousands grouped, the co-ownership shares as plain
// whole numbers, in both display tables.
TEST_F(H24WindowTest, AreasGroupedSharesPlain)
{
    buildH24();
    setOption(group, "共有持分割合", 1);
    hdb.execute(QStringLiteral("UPDATE T_TOTI SET F_TISEKI_CALC = ?, F_KYOYU_BUNSI = ?, F_KYOYU_BUNBO = ? "
                               "WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(1234.56), vb::Variant(2500.0), vb::Variant(100000.0), vb::Variant(landA)});
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_YUKA_MEN_CALC = ?, F_KYOYU_BUNSI = ?, F_KYOYU_BUNBO = ? "
                               "WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(1050.25), vb::Variant(1234.0), vb::Variant(56789.0), vb::Variant(unit1)});
    auto s = open(true);
    ASSERT_TRUE(s);
    const int a = rowOf(s->H24(), M::kShikiti, landA);
    const int u = rowOf(s->H24(), M::kTate, unit1);
    EXPECT_EQ(s->Spread(M::kShikiti).CellText(M::kShTiseki, a), "1,234.56");
    EXPECT_EQ(s->Spread(M::kShikiti).CellText(M::kShBunsi, a), "2500");
    EXPECT_EQ(s->Spread(M::kShikiti).CellText(M::kShBunbo, a), "100000");
    EXPECT_EQ(s->Spread(M::kTate).CellText(M::kTaYuka, u), "1,050.25");
    EXPECT_EQ(s->Spread(M::kTate).CellText(M::kTaBunsi, u), "1234");
    EXPECT_EQ(s->Spread(M::kTate).CellText(M::kTaBunbo, u), "56789");
    EXPECT_EQ(s->Spread(M::kShikiti).CellText(M::kShKakaku, a), "10,000,000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
