// The annex screen offscreen: a new annex and its rates, the particulars
// written back untouched, the typed price, the share fields by report format,
// the survey date, the quick-input and breakdown buttons, the sentence's
// start sign, and the parent building summing what the annex saved.
#include "BuildingDialogStubs.h"
#include "BuildingScreenFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "document/OptionRows.h"
#include "document/Touten.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/frmH40.h"
#include "screens/building/frmH50.h"
#include "support/GridMouse.h"
#include "support/GridKeys.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QWidget>
#include <functional>

namespace {

using H50G = KentikuGrid;
// The annex's node code, bound as F_BUKKEN_CODE in both T_TATE and T_KENTIKU.
constexpr std::int32_t kAnnex = 41;

class frmH50Test : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        // The screen finds its dialogs by these names, so the stubs take their place and no real
        // dialog waits for input. Their results and records are static and outlive a test, hence
        // the Reset.
        RegisterForm("frmDlgSiyo", [] { return new building_stubs::Siyo; });
        RegisterForm("frmDlgKobetu", [] { return new building_stubs::Kobetu; });
        building_stubs::Reset();
        // Two dates are set: the valuation date in 令和3年 and the survey date in 令和6年.
        // F_KAKAKU_JITEN_KBN = 0 makes the rows age up to the first, and 1 up to the second.
        setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 3, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1, "
                   "F_GENCHO_NENGO = '令和', F_GENCHO_NEN = 6, F_GENCHO_TUKI = 4, F_GENCHO_HI = 1, "
                   "F_KAKAKU_JITEN_KBN = 0");
    }
    // Reads the node's own list, lets the caller change entries and writes it back under the same
    // code. Entries the caller does not touch stay, so several calls add up.
    void option(std::int32_t nodeCode, const std::function<void(clsOption&)>& change)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, nodeCode);
        change(o);
        WriteOptionList(o, hdb, report, nodeCode, true);
    }
    // Adds a dated row built on April 1 of the given 令和 year, with a share of 100 and the given
    // life in years. It must be inserted before the screen opens.
    void kentikuRow(std::int32_t nodeCode, int row, int year, double life)
    {
        hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI, F_KEN_NENGO, "
                    "F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_HON_ZEN_NEN) VALUES (?, ?, ?, ?, 0, '令和', ?, 4, 1, "
                    "100, ?)",
                    {vb::Variant(GetNewCode(hdb, "T_KENTIKU")), vb::Variant(report), vb::Variant(nodeCode),
                     vb::Variant(row), vb::Variant(year), vb::Variant(life)});
    }
    // An annex valued by その他: 100,000 円/㎡ × 20 ㎡ × 0.5, shared 1/2.
    void annexRow(std::int32_t nodeCode)
    {
        // F_TATE_KAKAKU is stored as 0, so a price other than 0 on the screen can only come from
        // the calculation: 1,000,000 in full, or 500,000 after the share.
        hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, F_SAICHITATU_GENKA, "
                    "F_YUKA_MEN_CALC, F_SONOTA_GENKA_RITU, F_KYOYU_BUNSI, F_KYOYU_BUNBO, F_TATE_KAKAKU) "
                    "VALUES (?, ?, ?, 2, 100000, 20, 0.5, 1, 2, 0)",
                    {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(nodeCode)});
    }
    // Does nothing unless QS_SHOTS names a directory, which must already exist; a picture that
    // cannot be saved does not fail the test.
    static void shot(QWidget& w, const QString& name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

}  // namespace

// Nothing is stored for the annex beforehand. The screen closes and is destroyed inside the inner
// block, and the rates are read from the row that this first save inserted.
TEST_F(frmH50Test, NewAnnexOpensEmptyAndItsFirstSaveAddsTheRowWithItsRates)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH50"));
    {
        frmH50 s;
        s.ShowForm(reportFolder, report, kAnnex, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 附属建物");
        EXPECT_EQ(s.JumpButton(0)->caption(), "1 建物の概況");
        EXPECT_EQ(s.JumpButton(1)->caption(), "2 建物の価格");
        EXPECT_TRUE(s.Page(3)->isHidden());
        EXPECT_EQ(s.ImText1[13]->text(), "");
        EXPECT_EQ(s.MasterTitleOf(s.ImText1[13]), "附属建物特記事項文章");
        EXPECT_EQ(s.Grid()->getTextAt(0, 1), "新築");
        EXPECT_TRUE(s.Option1[2]->value());  // only 追記文章 rows: その他
        // The single 新築 row of a new annex has no date, so there is no ratio to describe and the
        // sentence button stays off.
        EXPECT_FALSE(s.cmdBun()->isEnabled());
        for (int page : {1, 2})
            shot(*s.Page(page), QStringLiteral("frmH50_%1").arg(page));
        s.close();
    }
    // A new row must start with rates of 1, which leave a product unchanged; 0 would turn the
    // price into 0.
    for (const char* c : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
        EXPECT_EQ(tate(kAnnex, c), 1) << c;
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH50Test, ParticularsAndUnshownColumnsAreWrittenBackAsStored)
{
    // Registered and current particulars are given different values, 物置 against 倉庫 and 12.5
    // against 13.25, so a save that mixed up a pair of columns would show.
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SHURUI, F_SHURUI_GEN, F_KOZO, F_KOZO_GEN, "
                "F_YUKA_MEN, F_YUKA_MEN_GEN, F_MEN_TEXT, F_MEN_TEXT_GEN, F_HYODAI_TOKKI, F_SHOZAI, F_SIJO_RITU, "
                "F_SAIYO_GENKA_CHK, F_KISO_KAKAKU, F_TATE_KAKAKU) VALUES (?, ?, ?, '物置', '倉庫', '木造', '鉄骨造', "
                "12.5, 13.25, '登記注', '現況注', '特記', '所在地', 0.7, 7, 999, 300)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kAnnex)});
    // With this option at 0 the price is typed and not computed; otherwise the stored 300 would be
    // replaced by a calculated price.
    option(kAnnex, [](clsOption& o) { o.Settei("建物の価格", 0); });
    {
        frmH50 s;
        s.ShowForm(reportFolder, report, kAnnex, false);
        EXPECT_EQ(s.ImText1[4]->text(), "倉庫");
        EXPECT_EQ(s.ImNumber1[1]->value(), 13.25);
        // The two price columns hold 999 and 300, so the value on the screen tells which of them
        // was read.
        EXPECT_EQ(s.ImNumber1[7]->value(), 300);  // F_KISO_KAKAKU is not read
        s.close();
    }
    const struct {
        const char* column;
        const char* text;
    } texts[] = {{"F_SHURUI", "物置"},      {"F_SHURUI_GEN", "倉庫"},     {"F_KOZO", "木造"},
                 {"F_KOZO_GEN", "鉄骨造"},  {"F_MEN_TEXT", "登記注"},  {"F_MEN_TEXT_GEN", "現況注"},
                 {"F_HYODAI_TOKKI", "特記"}, {"F_SHOZAI", "所在地"}};
    // Each column is read back separately and its name is added to the message, so a failure tells
    // which particular was lost.
    for (const auto& t : texts)
        EXPECT_EQ(hdb.openSnapshot(QStringLiteral("SELECT %1 FROM T_TATE WHERE F_BUKKEN_CODE = ?").arg(t.column),
                                   {vb::Variant(kAnnex)})
                      .value(0)
                      .toString(),
                  QString::fromUtf8(t.text))
            << t.column;
    EXPECT_EQ(tate(kAnnex, "F_YUKA_MEN"), 12.5);
    EXPECT_EQ(tate(kAnnex, "F_YUKA_MEN_GEN"), 13.25);
    EXPECT_EQ(tate(kAnnex, "F_SIJO_RITU"), 0.7);
    // Only 追記文章 rows leave その他; an unknown stored method would read 定額法.
    EXPECT_EQ(tate(kAnnex, "F_SAIYO_GENKA_CHK"), 2);
    EXPECT_EQ(tate(kAnnex, "F_TATE_KAKAKU"), 300);
    // The stored 999 is gone: the save writes the price on the screen into both price columns.
    EXPECT_EQ(tate(kAnnex, "F_KISO_KAKAKU"), 300);
}

TEST_F(frmH50Test, UnknownMethodLoadsAsStraightLineAndSavesZero)
{
    // A dated row keeps all methods open, so the unknown method 7 falls back to 定額法. Without such
    // a row その他 would be forced and this fallback could not be seen.
    kentikuRow(kAnnex, 1, 1, 30);
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK) VALUES (?, ?, ?, 7)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kAnnex)});
    {
        frmH50 s;
        s.ShowForm(reportFolder, report, kAnnex, false);
        EXPECT_TRUE(s.Option1[0]->value());
        s.close();
    }
    // The save writes the index of the button that is on, so the unknown 7 does not survive
    // opening and closing the screen.
    EXPECT_EQ(tate(kAnnex, "F_SAIYO_GENKA_CHK"), 0);
}

TEST_F(frmH50Test, TypedPriceSurvivesChangesWhenThePriceIsNotComputed)
{
    annexRow(kAnnex);
    option(kAnnex, [](clsOption& o) { o.Settei("建物の価格", 0); });
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    // The price can be typed only if the option set above made the field writable, so the test
    // stops here if it did not.
    ASSERT_FALSE(ctl::isReadOnly(s.ImNumber1[7]));
    s.ImNumber1[7]->setValue(123456);
    // Each of these inputs would change a computed price, which would come to 200,000 × 40 × 0.8 =
    // 6,400,000. The method handler is also run again, and the typed 123,456 has to remain.
    s.ImNumber1[28]->setValue(200000);
    s.ImNumber1[4]->setValue(40);
    s.ImNumber1[33]->setValue(0.8);
    s.Option1_Click(2);
    EXPECT_EQ(s.ImNumber1[14]->value(), 0.8);  // the rates did follow
    EXPECT_EQ(s.ImNumber1[7]->value(), 123456);
    s.close();
    // The typed price goes to both columns, as a computed one does.
    EXPECT_EQ(tate(kAnnex, "F_TATE_KAKAKU"), 123456);
    EXPECT_EQ(tate(kAnnex, "F_KISO_KAKAKU"), 123456);
}

TEST_F(frmH50Test, ShareFieldsFollowTheGroupsReportFormat)
{
    annexRow(kAnnex);
    // The share option is on for the annex in every case, so the group's report format alone
    // decides whether the fields are enabled.
    option(kAnnex, [](clsOption& o) {
        o.Settei("共有持分割合", 1);
        o.Settei("建物の価格", 1);
    });
    const struct {
        int format;
        bool enabled;
    } cases[] = {{1, false}, {2, false}, {4, false}, {6, false}, {8, false}, {9, false}, {3, true}, {7, true}};
    for (const auto& c : cases) {
        // The format belongs to the group's tree node, not to the annex. It is changed before a
        // new screen is opened for each case, because the screen works it out when it loads.
        hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?",
                    {vb::Variant(static_cast<std::int16_t>(c.format)), vb::Variant(kGroup)});
        frmH50 s;
        s.ShowForm(reportFolder, report, kAnnex, false);
        EXPECT_EQ(s.ImNumber1[27]->isEnabled(), c.enabled) << c.format;
        EXPECT_EQ(s.ImNumber1[31]->isEnabled(), c.enabled) << c.format;
        // 100,000 × 20 × 0.5, halved only where the share applies.
        EXPECT_EQ(s.ImNumber1[7]->value(), c.enabled ? 500000 : 1000000) << c.format;
        s.close();
    }
}

TEST_F(frmH50Test, SurveyDateInTheHeadingAgesTheRows)
{
    // Changes one heading column; the dates written by SetUp stay, so the survey date of 令和6年4月1日
    // is still there to be picked up.
    setHeading("F_KAKAKU_JITEN_KBN = 1");
    kentikuRow(kAnnex, 1, 1, 30);
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    EXPECT_EQ(s.lblKakakuKbn()->text(), "現調日");
    // The year shown is that of the survey date; the valuation date would have shown 3.
    EXPECT_EQ(s.ImNumber1[2]->value(), 6);
    EXPECT_EQ(s.Model().engine.grid().numberOrZero(H50G::Keika, 1), 5);  // 令和1年4月 to 令和6年4月
    // A life of 30 years less 5 elapsed leaves 25. Counted to the valuation date, only 2 years
    // would have elapsed and 28 would remain.
    EXPECT_EQ(s.Model().engine.grid().numberOrZero(H50G::HonZanzon, 1), 25);
    // A dated row allows the straight-line method, so it is the default here and the sentence can
    // be composed.
    EXPECT_TRUE(s.Option1[0]->value());
    EXPECT_TRUE(s.cmdBun()->isEnabled());
    s.close();
}

// The 定率法 row's rate is its total taken over: it shows as the total does.
TEST_F(frmH50Test, DecliningBalanceRateShowsWhatItsTotalShows)
{
    kentikuRow(kAnnex, 1, 1, 30);
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, true);
    ASSERT_TRUE(keys::showActive(&s));
    ASSERT_TRUE(keys::focus(s.ImNumber1[20]));
    // The residual rate is typed as 10 and enters the calculation as 0.1. The row is 2 years old
    // at the valuation date, out of a life of 30.
    keys::type("10");
    keys::enter();
    // Choosing 定率法 makes its ratio the adopted one and enables the field checked below.
    mouse::click(s.Option1[1]);
    EXPECT_EQ(s.ImNumber1[24]->text(), "0.858");  // 0.1 ^ (2 / 30)
    EXPECT_EQ(s.ImNumber1[5]->text(), "0.858");
    EXPECT_TRUE(s.ImNumber1[5]->isEnabled());
    s.close();
    // The stored figure is the rounded one on the screen, not the longer 0.8576… of the power.
    EXPECT_EQ(tate(kAnnex, "F_TEIRITU_GENKA"), 0.858);
}

// With 定率法 adopted, Enter goes from the other correction's rate to its note,
// then to the rate it gives, as the line reads.
TEST_F(frmH50Test, EnterGoesFromTheOtherCorrectionToItsNote)
{
    kentikuRow(kAnnex, 1, 1, 30);
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, true);
    ASSERT_TRUE(keys::showActive(&s));
    // The helper leaves the focus where Enter took it from the correction's rate. It must be the
    // note, so an assertion stops the test before keys go to a wrong field.
    ASSERT_EQ(enterAfterTheOtherCorrection(s), s.ImText1[6]);
    // A character is typed first, so that Enter is tried on a note that has just been edited and
    // not merely passed through.
    keys::type("a");
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), s.ImNumber1[5]);
    s.close();
}

// 個別格差 is a rate like the breakdown gives it: its decimal point is taken.
TEST_F(frmH50Test, IndividualFactorTakesItsDecimalsAsTyped)
{
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, true);
    ASSERT_TRUE(keys::showActive(&s));
    ASSERT_TRUE(keys::focus(s.ImNumber1[25]));
    // The list holds the field's text after each key. The second entry, "0.", matters: a field
    // that dropped the trailing point would end up with another number.
    EXPECT_EQ(keys::typeSeen(s.ImNumber1[25], "0.95"), (QStringList{"0", "0.", "0.9", "0.95"}));
    keys::enter();
    EXPECT_EQ(s.ImNumber1[25]->text(), "0.95");
    s.close();
    // After Enter the rate keeps both decimals on the screen, and closing saves it unrounded.
    EXPECT_EQ(tate(kAnnex, "F_KOBETU_RITU"), 0.95);
}

TEST_F(frmH50Test, QuickInputTakesTheSentenceAsComposedAndBreakdownsSetTheirRates)
{
    annexRow(kAnnex);
    option(kAnnex, [](clsOption& o) {
        o.Settei("市場性修正率", 1);
        o.Settei("建物の価格", 1);
    });
    // Comma conversion is switched on so that the test can tell whether the quick-input text
    // passes through it.
    SetTotenConvOn(true);
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    s.ImText1[14]->setText("前");
    // The stub has no result yet after Reset, which acts as a cancel, and the text already in the
    // field must stay.
    s.cmdDialog_Click(1);  // cancelled
    EXPECT_EQ(s.ImText1[14]->text(), "前");
    building_stubs::Siyo::result = "木造，瓦葺";
    // Makes sure that conversion would alter this text; otherwise finding it unchanged in the
    // field would prove nothing.
    ASSERT_NE(ConvTouten(building_stubs::Siyo::result), building_stubs::Siyo::result);
    s.cmdDialog_Click(1);
    EXPECT_EQ(building_stubs::Siyo::seenKind, 0);
    EXPECT_EQ(s.ImText1[14]->text(), "木造，瓦葺");

    // The price is remembered and compared relatively, so the two breakdowns can be told apart:
    // the first must leave it alone and the second must multiply it by 0.9.
    const double price = s.ImNumber1[7]->value();
    building_stubs::Kobetu::answer = "0.95,整形";
    s.cmdDlgKobetu_Click(0);
    EXPECT_EQ(s.ImNumber1[25]->value(), 0.95);
    EXPECT_EQ(s.ImNumber1[7]->value(), price);  // 個別格差 is stored, not priced
    // This answer has no comma, unlike the one before, and the whole of it is taken as the rate.
    building_stubs::Kobetu::answer = "0.9";
    s.cmdDlgKobetu_Click(1);
    EXPECT_EQ(s.ImNumber1[6]->value(), 0.9);
    // If the price were 0, multiplying it by 0.9 would give 0 again and the next check would pass
    // without showing anything.
    ASSERT_NE(price, 0);
    EXPECT_EQ(s.ImNumber1[7]->value(), price * 0.9);
    // The button index is not the dialog's kind: button 0 opens kind 0 and button 1 opens kind 3,
    // in the order clicked.
    EXPECT_EQ(building_stubs::Kobetu::kinds, (QList<int>{0, 3}));
    s.close();
    EXPECT_EQ(tate(kAnnex, "F_KOBETU_RITU"), 0.95);
}

TEST_F(frmH50Test, SentenceStartsAfterTheBuildingUnlessTheHeadingRestartsIt)
{
    kentikuRow(kAnnex, 1, 1, 30);
    // The main building gets a row of its own, so that there is a building whose signs the annex's
    // sentence continues.
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (?, ?, ?)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    {
        frmH50 s;
        s.ShowForm(reportFolder, report, kAnnex, false);
        s.cmdBun_Click();
        EXPECT_FALSE(s.ImText1[26]->text().startsWith("ア")) << s.ImText1[26]->text().toStdString();
        s.close();
    }
    // The heading is changed between two screens. The first one saved its sentence, so the second
    // click must compose anew for the text to start with ア.
    setHeading("F_FUZOKU_KIGO_CHK = 1");
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    s.cmdBun_Click();
    EXPECT_TRUE(s.ImText1[26]->text().startsWith("ア")) << s.ImText1[26]->text().toStdString();
    // Restarting the signs must not drop the ratio item from the sentence.
    EXPECT_TRUE(s.ImText1[26]->text().contains("現　価　率"));
    s.close();
}

TEST_F(frmH50Test, ParentBuildingListsAndSumsTheSavedAnnex)
{
    annexRow(kAnnex);
    // The share is off, so the stored 1/2 does not halve the price, and the price is computed.
    option(kAnnex, [](clsOption& o) {
        o.Settei("共有持分割合", 0);
        o.Settei("建物の価格", 1);
    });
    {
        QWidget* w = NewFormByName("frmH50");
        ReportScreen* s = AsReportScreen(w);
        ASSERT_NE(s, nullptr);
        s->ShowForm(reportFolder, report, kAnnex, false);
        // ImNumber1 is not part of the ReportScreen interface, hence the cast, which holds because
        // the registry made this form as frmH50. The new rate gives 100,000 × 20 × 0.4 = 800,000
        // in place of 1,000,000.
        static_cast<frmH50*>(w)->ImNumber1[33]->setValue(0.4);
        w->close();
        ReleaseForm(w);
    }
    EXPECT_EQ(tate(kAnnex, "F_TATE_KAKAKU"), 800000);
    // The parent is opened only after the annex has been closed and released, because it reads the
    // annex's price from the database.
    frmH40 b;
    b.ShowForm(reportFolder, report, kBuilding, false);
    // Two annex rows are listed, and the first is the one just saved. The total equals its price,
    // so the other adds nothing.
    ASSERT_EQ(b.Model().engine.fuzokuRows.size(), 2u);
    EXPECT_EQ(b.Model().engine.fuzokuRows[0].kakaku, 800000);
    EXPECT_EQ(b.ImNumber1[8]->value(), 800000);
    b.close();
}

TEST_F(frmH50Test, RecalculationWithoutAutomaticTextsKeepsTheTypedSentence)
{
    kentikuRow(kAnnex, 1, 1, 30);
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_GENKA_BUN) VALUES (?, ?, ?, '手書き')",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kAnnex)});
    // With automatic texts off, CreateBun must leave both the handwritten sentence and the empty
    // date text as they are.
    option(kAnnex, [](clsOption& o) { o.Settei("文章自動作成", 0); });
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    s.CreateBun();
    EXPECT_EQ(s.ImText1[26]->text(), "手書き");
    EXPECT_EQ(s.ImText1[17]->text(), "");
    // The option is switched in the open screen's model, without writing it to the database. The
    // second CreateBun picks it up, so the option is consulted on each call.
    s.Model().option.Settei(QStringLiteral("文章自動作成"), 1);
    s.CreateBun();
    EXPECT_NE(s.ImText1[26]->text(), "手書き");
    EXPECT_FALSE(s.ImText1[17]->text().isEmpty());
    s.close();
}

TEST_F(frmH50Test, RowButtonsNeverLeaveTheGridEmpty)
{
    frmH50 s;
    s.ShowForm(reportFolder, report, kAnnex, false);
    // Giving the only row a date makes the grid append a further row, 増築1, so there are now two.
    ASSERT_TRUE(keys::pickGridCell(&s, s.Grid(), H50G::Fumei, 1, QStringLiteral("0-明記")));
    EXPECT_EQ(s.Model().engine.grid().rowCount(), 2);
    EXPECT_EQ(s.Grid()->getTextAt(0, 2), "増築1");
    // The arguments are column and row, so this activates row 2, the last one.
    s.Grid()->setActiveCell(1, 2);
    s.cmdRow_Click(0);  // the last row is active: nothing
    EXPECT_EQ(s.Model().engine.grid().rowCount(), 2);
    // With two rows the first click removes one; the other two clicks meet a grid with a single
    // row and must leave it there.
    for (int i = 0; i < 3; ++i) {
        s.Grid()->setActiveCell(1, 1);
        s.cmdRow_Click(1);
    }
    // The model and the spread are both checked, since a row removed from just one of them would
    // put the two out of step.
    EXPECT_EQ(s.Model().engine.grid().rowCount(), 1);
    EXPECT_EQ(s.Grid()->maxRows(), 1);
    s.close();
}
