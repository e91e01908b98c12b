// The standard condominium value window offscreen: the format's label and
// address, the option-set boxes, typing by keys that recomputes totals and
// rows and comes back after closing, the full recalculation's hidden open,
// and the deduction dialogs of the valuation rows.
#include "frmH296Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/frmH218.h"
#include "screens/value/frmH296.h"
#include "screens/value/ValueLayout.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The market dialog by name.
class H296KobetuStub : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline int kind = 0;
    Q_INVOKABLE QString ShowForm(const QString&, int k, int, int, double, int, int, int, int, const QString&)
    {
        kind = k;
        return answer;
    }
};

class H296WindowTest : public ManWindowTest<H296Test, frmH296> {
protected:
    void SetUp() override
    {
        ManWindowTest::SetUp();
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new H296KobetuStub; });
    }
};

}  // namespace

// Format 16 shows "14" and its address, any other "11" and the half-width
// "H25"; the occupancy caption and boxes follow "占有減価", the appraised
// value's box "調整後価格".
TEST_F(H296WindowTest, FormatLabelAddressAndOptionBoxes)
{
    const struct {
        std::int16_t format;
        std::int32_t senyu, chosei;
        const char* label;
        const char* address;
        const char* senyuCaption;
    } cases[] = {
        {16, 2, 1, "14", "ホーム > 評価書 > 評価額算出（１４ Ｈ２６敷地権付マンション標準書式）", "占有減価修正(円)"},
        {13, 1, 0, "11", "ホーム > 評価書 > 評価額算出（１１ H25敷地権付マンション標準書式）", "占有減価修正(率)"},
    };
    for (const auto& c : cases) {
        buildGroup({{1000000, 0, 0}}, c.format);
        setOption(group, "占有減価", c.senyu);
        setOption(group, "調整後価格", c.chosei);
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(s->FormatLabel()->caption(), c.label);
        EXPECT_EQ(s->Address(), c.address);
        ASSERT_TRUE(s->Label1(44));
        EXPECT_EQ(s->Label1(44)->caption(), c.senyuCaption);
        EXPECT_EQ(ctl::isReadOnly(s->ImNumber1[33]), c.chosei != 0);
        EXPECT_EQ(ctl::tabStop(s->ImNumber1[33]), c.chosei == 0);
        EXPECT_EQ(s->ImNumber1[33]->frameShape() == QFrame::NoFrame, c.chosei != 0);
        if (c.senyu == 2) {
            EXPECT_EQ(s->ImNumber1[2]->maxValue(), 999999999);
        }
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Keys into a weight and a cost cell recompute the reconciliation, the
// totals, the shares and every valuation row; closing saves and reopening
// shows what was typed.
TEST_F(H296WindowTest, TypingRecomputesAndComesBack)
{
    buildGroup({{1000000, 0, 2000000}, {3000000, 0, 2000000}});
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[32]->value(), 4000000);
        typeNumber(*s, 31, "1");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4000000);  // 1 : 1 over 4,000,000 and 4,000,000
        typeNumber(*s, 28, "3");
        typeNumber(*s, 31, "1");
        EXPECT_EQ(s->H296().Number(28), 3);
        typeCell(*s, 1, frmH296Model::kCoKobetu, 1, "2");
        // Unit 1 now costs 2,000,000: the total 5,000,000, shares 40 : 60.
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), "2,000,000");
        EXPECT_EQ(s->ImNumber1[4]->value(), 5000000);
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 2), "60.00");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4750000);
        EXPECT_EQ(s->ImNumber1[33]->value(), 4750000);
        EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHySisan, 2), "2,850,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), 4750000);
        EXPECT_FALSE(s->sspMsg1()->isVisibleTo(s.get()));
        // A market rate typed into a valuation row recomputes that row and the lump sum.
        typeCell(*s, 2, frmH296Model::kHySijo, 1, "0.5");
        EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHySisan, 1), "950,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), 3800000);
        shot(*s, QStringLiteral("h296_page1"));
        s->sspJump_Click(2);
        shot(*s, QStringLiteral("h296_page3"));
        s->close();
    }
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_KOBETU_RITU"), 2);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[28]->value(), 3);
        // Weights show as plain numbers, so the texts read "3：1".
        EXPECT_EQ(s->ImNumber1[28]->text(), "3");
        EXPECT_EQ(s->ImNumber1[31]->text(), "1");
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoKobetu, 1), "2.00");
        EXPECT_EQ(s->ImNumber1[11]->value(), 3800000);
    }
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SIJO_RITU"), 0.5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Shares that miss 100 at their decimals show the warning panel; the last
// row takes the rest.
TEST_F(H296WindowTest, ShareWarningPanel)
{
    buildGroup({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    setKeta(group, "構成割合", 0);
    auto s = open(true);
    EXPECT_TRUE(s->sspMsg1()->isVisibleTo(s.get()));
    EXPECT_EQ(s->sspMsg1()->caption(), "※構成比の合計が100にならなかったため、最終行で調整しました。");
    EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 3), "34");
    EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHyShare, 3), "34");
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("h296_page1_top"));
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("h296_page2"));
}

// Whole-percent shares are 100 × the cost price ÷ the total, on the spouse's
// screen too: 2,300,000 and 1,700,000 of 4,000,000 give 57.5 and 42.5,
// rounded 58 and 43, so the last row takes 100 − 58 = 42 and the warning shows.
TEST_F(H296WindowTest, HalfPercentShareRoundsUp)
{
    for (const std::int16_t format : {std::int16_t(16), std::int16_t(20)}) {
        buildGroup({{2300000, 0, 0}, {1700000, 0, 0}}, format);
        setKeta(group, "構成割合", 0);
        std::unique_ptr<frmH296> s = format == 20 ? std::make_unique<frmH218>() : std::make_unique<frmH296>();
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1300, 900);
        ASSERT_TRUE(keys::showActive(s.get()));
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), "2,300,000") << format;
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 1), "58") << format;
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 2), "42") << format;
        EXPECT_TRUE(s->sspMsg1()->isVisibleTo(s.get())) << format;
    }
}

// The full recalculation opens the screen hidden, composes and closes it,
// which saves what it computed.
TEST_F(H296WindowTest, RecalculationOpensHiddenAndSaves)
{
    buildGroup({{1000000, 500000, 0}, {2000000, 500000, 0}});
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 4000000);
    EXPECT_EQ(num(grp, group, "F_IKKATU_KAKAKU"), 4000000);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), 4000000);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[1], "F_KOSEIHI"), 62.5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The arrears dialog gets the share of the value without its own factor,
// the other-deduction dialog with it; OK puts the rates in, a cancelled one
// changes nothing.
TEST_F(H296WindowTest, DeductionDialogs)
{
    buildGroup({{1000000, 0, 0}, {1000000, 0, 0}});
    auto s = open(true);
    ValueGrid& t = s->H296().grid(2);
    const double before = t.value(frmH296Model::kHyTaino, 1);
    H296KojoStub::answer = 0;
    H296KojoStub::ritu = 0.5;
    s->KojoButton(frmH296Model::kHyTainoBtn, 1);
    EXPECT_EQ(H296KojoStub::price, 1000000);
    EXPECT_EQ(t.value(frmH296Model::kHyTaino, 1), before);
    H296KojoStub::answer = -1;
    H296KojoStub::ritu = 0.9;
    s->KojoButton(frmH296Model::kHyTainoBtn, 1);
    EXPECT_EQ(t.value(frmH296Model::kHyTaino, 1), 0.9);
    EXPECT_EQ(t.value(frmH296Model::kHySisan, 1), 900000);
    H296KojoStub::ritu = 0.8;
    s->KojoButton(frmH296Model::kHySonotaBtn, 1);
    EXPECT_EQ(H296KojoStub::price, 900000);
    EXPECT_EQ(t.value(frmH296Model::kHyKojo, 1), 0.8);
    EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHySisan, 1), "720,000");
    EXPECT_EQ(s->ImNumber1[11]->value(), 1720000);
}

// The eleven master buttons insert the phrase picked from their master
// into their field; the phrase buttons 0 to 10 are there, 3 and 10 with no
// field to serve.
TEST_F(H296WindowTest, MasterAndPhraseButtons)
{
    buildGroup({{1000000, 0, 0}});
    auto s = open(true);
    clickDropButtons(*s, {
        {0, 3, "評価額決定文章"}, {1, 5, "追記文章"},   {2, 8, "土地評価文章"},  {3, 2, "建物評価文章"},
        {4, 1, "土地補正率文章"}, {5, 7, "追記文章"},   {6, 20, "土地補正率文章"}, {7, 4, "調整価格文章"},
        {8, 25, "積算価格判定文章"}, {9, 0, "試算価格の調整文章"}, {10, 6, "評価額算出の過程文章"},
    });
    for (int i = 0; i <= 10; ++i)
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The individual factor of a unit moves the totals, the shares and every
// valuation row; a cancelled dialog changes nothing; the market breakdown
// of a valuation row (kind 5) its row.
TEST_F(H296WindowTest, FactorAndMarketDialogs)
{
    buildGroup({{1000000, 0, 0}, {1000000, 0, 0}});
    auto s = open(true);
    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(1, frmH296Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 1), "50.00");
    ManKobetu2Stub::answer = 3;
    s->vaSpread1_ButtonClicked(1, frmH296Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), "3,000,000");
    EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHyShare, 2), "25.00");
    EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHyChosei, 2), "4,000,000");
    EXPECT_EQ(s->ImNumber1[32]->value(), 4000000);
    H296KobetuStub::answer = QStringLiteral("0.5,市場性の文章");
    s->vaSpread1_ButtonClicked(2, frmH296Model::kHySijoBtn, 2);
    EXPECT_EQ(H296KobetuStub::kind, 5);
    EXPECT_EQ(s->Spread(2).CellText(frmH296Model::kHySijo, 2), "0.50");
    EXPECT_EQ(s->H296().grid(2).value(frmH296Model::kHySisan, 2),
              4000000 * 0.25 * 0.5 * s->H296().grid(2).value(frmH296Model::kHyQuelbo, 2) *
                  s->H296().grid(2).value(frmH296Model::kHyTaino, 2) * s->H296().grid(2).value(frmH296Model::kHyKojo, 2));
}

// The two text buttons fill the breakdown and the reconciliation sentence
// after saving the screen; the full recalculation rebuilds them.
TEST_F(H296WindowTest, TextButtonsSaveFirstAndFill)
{
    buildGroup({{1000000, 500000, 900000}});
    {
        auto s = open(true);
        ASSERT_NE(s->cmdBun.value(0), nullptr);
        ASSERT_NE(s->cmdBun.value(2), nullptr);
        s->cmdBun[0]->click();
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　"))) << s->ImText1[20]->text().toStdString();
        EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 1500000);
        s->cmdBun[2]->click();
        EXPECT_TRUE(s->ImText1[4]->text().startsWith(QStringLiteral("※物件の個別性を反映した①"))) << s->ImText1[4]->text().toStdString();
        s->ImText1[4]->setText(QString());
        s->ImText1[20]->setText(QString());
        s->grab().save(QStringLiteral("/tmp/frmH296_texts.png"));
    }
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        s->CreateBun();
        EXPECT_FALSE(s->ImText1[4]->text().isEmpty());
        EXPECT_FALSE(s->ImText1[20]->text().isEmpty());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The spouse's-right screen always shows "18" and its own address; its
// arrears button (column 13) hands the dialog the price without the spouse's factor.
TEST_F(H296WindowTest, SpouseScreenLabelAndArrearsBase)
{
    buildGroup({{1000000, 0, 0}, {1000000, 0, 0}}, 20);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_HAIGU_RITU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(0.6), vb::Variant(units[0])});
    auto s = std::make_unique<frmH218>();
    s->ShowForm(reportFolder, report, group, false);
    s->resize(1300, 900);
    ASSERT_TRUE(keys::showActive(s.get()));
    EXPECT_EQ(s->FormatLabel()->caption(), "18");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１８ Ｒ２配偶者居住権マンション書式（原収））");
    ValueGrid& t = s->H296().grid(2);
    EXPECT_EQ(t.value(7, 1), 0.6);
    EXPECT_EQ(t.value(20, 1), 600000);
    H296KojoStub::answer = -1;
    H296KojoStub::ritu = 0.9;
    s->KojoButton(13, 1);
    EXPECT_EQ(H296KojoStub::price, 1000000);
    EXPECT_EQ(t.value(14, 1), 0.9);
    EXPECT_EQ(t.value(19, 1), 540000);
    s->grab().save(QStringLiteral("/tmp/frmH218.png"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 滞納管理内訳, その他控除 and the lot correction's 文章自動作成 open or compose
// for a click, a double-click and Space, not only select their cell.
TEST_F(H296WindowTest, ButtonCellsAnswerClickDoubleClickAndSpace)
{
    ReportBuilder b(hdb, QStringLiteral("標準書式"));
    startGroup(b, 16);
    addUnits(b, {{1000000, 0, 0}});
    const std::int32_t land = b.node(2, QStringLiteral("1"), group, lot("1"));
    b.row<ClsTToti>(land, {{ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(200000.0)}});
    plainOptions();
    auto s = open(true);
    SpreadGrid* hyoka = s->vaSpread1(2);
    SpreadGrid* hosei = s->vaSpread1(value::kHosei);
    ASSERT_NE(hyoka, nullptr);
    ASSERT_NE(hosei, nullptr);
    ASSERT_GE(hosei->maxRows(), 1);
    const auto hoseiText = [&] { return s->Spread(value::kHosei).CellText(value::kHoseiBun, 1); };
    const auto askedKojo = [] { return H296KojoStub::price != -1; };
    const auto resetKojo = [] {
        H296KojoStub::price = -1;
        H296KojoStub::answer = 0;
    };
    struct Case {
        const char* what;
        SpreadGrid* grid;
        int col;
        std::function<void()> reset;
        std::function<bool()> done;
    } cases[] = {
        {"滞納管理内訳", hyoka, s->H296().HyCol(frmH296Model::kHyTainoBtn), resetKojo, askedKojo},
        {"その他控除", hyoka, s->H296().HyCol(frmH296Model::kHySonotaBtn), resetKojo, askedKojo},
        {"文章自動作成", hosei, value::kHoseiButton,
         [&] {
             s->H296().grid(value::kHosei).setText(value::kHoseiBun, 1, QStringLiteral("前"));
             s->ShowModel();
         },
         [&] { return !hoseiText().isEmpty() && hoseiText() != QStringLiteral("前"); }},
    };
    const std::pair<const char*, std::function<bool(SpreadGrid*, int, int)>> gestures[] = {
        {"click", mouse::clickCell}, {"double-click", mouse::doubleClickCell}, {"Space", mouse::spaceOnCell}};
    for (const Case& c : cases) {
        if (c.grid->isColHidden(c.col))
            continue;
        for (const auto& [gesture, press] : gestures) {
            c.reset();
            ASSERT_FALSE(c.done()) << c.what;
            ASSERT_TRUE(press(c.grid, c.col, 1)) << c.what << " " << gesture;
            EXPECT_TRUE(c.done()) << c.what << " " << gesture;
        }
    }
    EXPECT_FALSE(hyoka->isColHidden(s->H296().HyCol(frmH296Model::kHyTainoBtn)));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

#include "frmH296WindowTest.moc"
#include "moc_frmH296Fixture.cpp"
