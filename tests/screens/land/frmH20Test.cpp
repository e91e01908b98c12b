// The land-overview screen offscreen: sentences kept across openings, the
// fields by land kind, the lot grid saved or refused, and the quick-input
// buttons through stand-in dialogs registered by name.
#include "screens/land/frmH20Fixture.h"
#include "screens/land/LandForms.h"
#include "screens/land/KakutiLotList.h"
#include "screens/land/frmH20.h"
#include "screens/land/frmDlgKoho.h"

#include "common/Clock.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadGrid.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QTimer>

#include <QWidget>

#include <functional>

namespace {

// A quick-input dialog as the screen reaches it by name.
class H20DialogStub : public QWidget {
    Q_OBJECT
public:
    // Copies the arguments before onShow runs, so the callback and the test can both read them. An
    // empty result is what the screen takes for a cancelled dialog.
    Q_INVOKABLE QString ShowForm(const QString& /*folder*/, int report, int node, const QString& bun)
    {
        ++calls;
        seenReport = report;
        seenNode = node;
        seenBun = bun;
        if (onShow)
            onShow();
        return result;
    }
    // All state is static because the screen creates the dialog itself through the form registry,
    // which leaves a test no instance to hold. It therefore outlives each test and has to be reset
    // in SetUp.
    static inline int calls = 0;
    static inline int seenReport = 0;
    static inline int seenNode = 0;
    static inline QString seenBun;
    static inline QString result;
    static inline std::function<void()> onShow;
};

// A public-law dialog: the items in and out beside the sentence.
class H20KohoStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString& /*folder*/, int /*report*/, int /*node*/, const QString& komoku,
                                 const QString& bun)
    {
        seenKomoku = komoku;
        seenBun = bun;
        return result;
    }
    // Second half of the answer: ShowForm returns the sentence, and the items, which go into field
    // 21, are read from here. A cancelled dialog can still have items here, so the empty sentence
    // decides.
    Q_INVOKABLE QString Komoku() const { return komokuOut; }
    static inline QString made;
    static inline QString seenKomoku;
    static inline QString seenBun;
    static inline QString result;
    static inline QString komokuOut;
};

// The tree window's step buttons.
class H20MenuStub : public QWidget {
    Q_OBJECT
public:
    // The class name lets the screen find this window as the tree window, so an instance must be
    // alive when a step button is clicked.
    H20MenuStub() { SetFormClassName(this, QStringLiteral("frmMenu")); }
    Q_INVOKABLE void NextStep(const QString& key) { keys << key; }
    Q_INVOKABLE void PrevStep(const QString& key) { keys << key; }
    // Both directions write to the same list, so a test sees which key was sent but not which of
    // the two steps was asked for.
    QStringList keys;
};

// Runs the screen over the tree of the base fixture with dialogs that answer at once. Registering
// a name again replaces the earlier form, so a test that wants the real dialogs calls
// RegisterLandForms once more.
class LandOverviewScreenTest : public LandOverviewTest {
protected:
    void SetUp() override
    {
        LandOverviewTest::SetUp();
        // Has to come before the two loops below: the later registration of a name wins, and the
        // other order would put the real dialogs back over the stubs.
        RegisterLandForms();
        for (const char* name : {"frmDlgKakuti", "frmDlgIchi", "frmDlgSetumen"})
            RegisterForm(QString::fromLatin1(name), [] { return new H20DialogStub; });
        for (const char* name : {"frmDlgKoho", "frmDlgKoho2", "frmDlgKoho3"}) {
            const QString n = QString::fromLatin1(name);
            // Notes the class name the screen asked for, since one stub class serves all three
            // names. The name is captured by value because the factory runs long after the loop
            // variable is gone.
            RegisterForm(n, [n] {
                H20KohoStub::made = n;
                return new H20KohoStub;
            });
        }
        H20DialogStub::calls = 0;
        H20DialogStub::result.clear();
        H20DialogStub::onShow = nullptr;
        H20KohoStub::made.clear();
    }
    void TearDown() override
    {
        // The callback of a test captures locals of its body by reference. Those are gone by now,
        // so it must not stay callable.
        H20DialogStub::onShow = nullptr;
        // Puts the real dialogs back under the names the stubs took, as the registry outlasts the
        // test.
        RegisterLandForms();
        LandOverviewTest::TearDown();
    }
    // Puts the numbers into the lot grid, row by row.
    static void typeLots(frmH20& s, const QStringList& lots)
    {
        // The grid counts rows from 1 and the list from 0; column 5 holds the lot number. Rows
        // beyond the end of the list keep what they had.
        for (int r = 1; r <= lots.size(); ++r)
            s.Spread().setCellText(5, r, vb::Variant(lots[r - 1]));
    }
};

}  // namespace

TEST_F(LandOverviewScreenTest, SentencesComeBackWhenTheStepIsOpenedAgain)
{
    // Kind 3 and the print switch are read back through the controls below. The price of 500
    // belongs to no field here and shows whether saving updates the row or overwrites it whole.
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ITI_KOTU, F_TOTI_KBN, F_CHK_PRINT, "
                "F_IKKATU_KAKAKU) VALUES (?, ?, ?, ?, 3, 1, 500)",
                {vb::Variant(GetNewCode(hdb, "T_GROUP")), vb::Variant(report), vb::Variant(kGroup),
                 vb::Variant(QStringLiteral("駅の北"))});
    H20MenuStub menu;
    {
        // The scope ends the first screen before the second is built, so what the second shows can
        // come only from the database.
        frmH20 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 土地の概況");
        EXPECT_EQ(s.JumpButton(0)->caption(), "1 土地概況①");
        EXPECT_EQ(s.JumpButton(1)->caption(), "2 一体画地設定");
        EXPECT_EQ(s.JumpButton(2)->caption(), "3 土地概況②");
        EXPECT_EQ(s.ImText2[1]->text(), "駅の北");
        EXPECT_EQ(s.Combo1[0]->text(), "3-宅地(新書式)");
        EXPECT_EQ(s.Check2[3]->value(), 1);
        // 1000.5 + 50 + 25 + 10.25 = 1085.75; the 7 of the land in the other group is not counted.
        EXPECT_EQ(s.lblChiseki()->text(), "1,085.75㎡");
        ASSERT_EQ(s.Spread().MaxRows(), 6);
        // Row 2 is node 103, the first child of parent land 102. The parent has no row of its own,
        // but its title leads the number: "2" and "1" give "2-1".
        EXPECT_EQ(s.Spread().CellText(3, 2), "2-1");
        EXPECT_EQ(s.Spread().CellText(5, 2), "1");
        EXPECT_EQ(s.Spread().CellText(5, 4), "");
        EXPECT_EQ(s.ImText2[10]->toolTip(), "【画地条件】　規模等・形状等を文章入力");
        // The key carries the group's code after the "$", here 100.
        s.sspMove_Click(1);
        EXPECT_EQ(menu.keys, QStringList({"STEP4$100"}));

        // The rows are nodes 101, 103, 104, 105, 108 and 109. Parent land 102 takes the 2 of its
        // last child 104, and building 105 hands its 3 down to 106 and 107.
        typeLots(s, {"1", "1", "2", "3", "3", "1"});
        s.ImText2[6]->setText("静かな住宅地");
        s.ImText2[17]->setText("特記");
        // Closing is what saves; there is no separate save call in this test.
        s.close();
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(groupText(kGroup, "F_FUKIN_JOKYO"), "静かな住宅地");
    EXPECT_EQ(groupText(kGroup, "F_IKKATU_KAKAKU"), "500");  // another screen's column stays
    EXPECT_EQ(lotsOf({102, 105, 106, 107}), QStringList({"2", "3", "3", "3"}));
    EXPECT_EQ(lotRows(kGroup), QStringList({"1:", "2:", "3:"}));

    frmH20 again;
    again.ShowForm(reportFolder, report, kGroup, false);
    EXPECT_EQ(again.ImText2[6]->text(), "静かな住宅地");
    EXPECT_EQ(again.ImText2[17]->text(), "特記");
    EXPECT_EQ(again.Spread().CellText(5, 4), "3");
    again.close();
}

TEST_F(LandOverviewScreenTest, LandKindShowsAndHidesFieldsAndTheirButtons)
{
    frmH20 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    // Every row needs a number, or closing would warn and leave the lots unsaved.
    typeLots(s, {"1", "1", "1", "1", "1", "1"});
    s.Combo1[0]->setListIndex(0);
    s.ImText2[11]->setText("北側市道");
    s.Combo1[0]->setListIndex(5);
    // isHidden() reports an explicit hide even though the window is not on screen. isVisible()
    // would be false for every field here and prove nothing.
    EXPECT_TRUE(s.ImText2[11]->isHidden());
    EXPECT_FALSE(s.cmdDrop2[14]->isEnabled());
    EXPECT_FALSE(s.cmdDialog2[0]->isEnabled());
    for (int shown : {9, 3, 2})
        EXPECT_FALSE(s.ImText2[shown]->isHidden()) << shown;
    for (int hidden : {15, 4, 0})
        EXPECT_TRUE(s.ImText2[hidden]->isHidden()) << hidden;
    EXPECT_TRUE(s.cmdDialog2[5]->isEnabled());
    // Typed while kind 5 shows the field. Kind 0 hides it again below, so the saved value comes
    // from a hidden field.
    s.ImText2[2]->setText("杉");

    s.Combo1[0]->setListIndex(0);
    EXPECT_FALSE(s.ImText2[11]->isHidden());
    // Hiding a field keeps its text, so switching the kind there and back loses nothing.
    EXPECT_EQ(s.ImText2[11]->text(), "北側市道");
    EXPECT_TRUE(s.cmdDrop2[14]->isEnabled());
    for (int shown : {15, 4})
        EXPECT_FALSE(s.ImText2[shown]->isHidden()) << shown;
    for (int hidden : {9, 0, 3, 2})
        EXPECT_TRUE(s.ImText2[hidden]->isHidden()) << hidden;
    EXPECT_FALSE(s.cmdDrop2[1]->isEnabled());
    EXPECT_FALSE(s.cmdDialog2[6]->isEnabled());
    s.close();
    // Hidden fields are saved with their text.
    EXPECT_EQ(groupText(kGroup, "F_RYUBOKU_BUN"), "杉");
    EXPECT_EQ(groupText(kGroup, "F_TOTI_KBN"), "0");
}

TEST_F(LandOverviewScreenTest, AnEmptyLotNumberKeepsTheLotsButSavesTheSentences)
{
    // No node carries lot 9, so a completed save of the lots would delete this row. Its survival
    // shows that the lot rows were not touched.
    lotRow(kGroup, "9", "旧");
    const QStringList before = lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109});
    const QString created = updateStamp();
    // A fixed time well away from the present makes the new stamp differ from the first, even if
    // both are written within the same moment.
    Clock::setFixed(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    for (const bool shown : {true, false}) {  // left by the user, or opened hidden by a recalculation
        SCOPED_TRACE(shown);
        // The list of boxes is compared as a whole, so the warning of the first pass must not be
        // left in it.
        boxes.clear();
        frmH20 s;
        s.ShowForm(reportFolder, report, kGroup, shown);
        typeLots(s, {"1", "2", "", "3", "3", "3"});
        // A different sentence in each pass, so that the second cannot succeed on what the first
        // one stored.
        s.ImText2[1]->setText(shown ? "見えて" : "隠れて");
        s.close();
        EXPECT_EQ(boxes.texts(), QStringList({"一体画地が設定されていない物件があるため、保存できません。"}));
        EXPECT_EQ(groupText(kGroup, "F_ITI_KOTU"), shown ? "見えて" : "隠れて");
        // Five of the six numbers were filled, yet none is written: the lots are saved all
        // together or not at all.
        EXPECT_EQ(lotsOf({101, 102, 103, 104, 105, 106, 107, 108, 109}), before);
        EXPECT_EQ(lotRows(kGroup), QStringList({"9:旧"}));
    }
    // The fixed time would otherwise carry over into later tests.
    Clock::reset();
    EXPECT_NE(updateStamp(), created);  // the report is stamped
}

TEST_F(LandOverviewScreenTest, AGroupWithoutLandOrRowOpensEmptyAndGetsItsRow)
{
    // Group 300 has no nodes, so its grid is empty. An empty grid passes the number check, and
    // saving it removes this left-over lot row.
    lotRow(300, "1");
    frmH20 s;
    s.ShowForm(reportFolder, report, 300, false);
    EXPECT_EQ(s.Spread().MaxRows(), 0);
    EXPECT_EQ(s.lblChiseki()->text(), "0.00㎡");
    EXPECT_EQ(s.Combo1[0]->text(), "3-宅地(新書式)");  // the group record's default
    // Field 0 shows for kind 3 alone, so the default kind has also set the fields and not just the
    // text of the list.
    EXPECT_FALSE(s.ImText2[0]->isHidden());
    EXPECT_EQ(s.ImText2[1]->text(), "");
    s.ImText2[1]->setText("山間");
    s.close();
    EXPECT_EQ(boxes.count(), 0);
    // There was no T_GROUP row for group 300 before, so closing has inserted one.
    EXPECT_EQ(groupText(300, "F_ITI_KOTU"), "山間");
    EXPECT_TRUE(lotRows(300).isEmpty());
}

TEST_F(LandOverviewScreenTest, LotConditionsSaveFirstListTheLotsAndAsk)
{
    frmH20 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    typeLots(s, {"1", "1", "2", "2", "2", "1"});
    s.ImText2[1]->setText("位置");
    std::vector<KakutiLot> seen;
    QString savedFirst;
    // Runs inside the dialog's ShowForm and reads the database at that moment, which proves that
    // the save came before the dialog and not after it.
    H20DialogStub::onShow = [&] {
        seen = LoadKakutiLots(hdb, report, kGroup);
        savedFirst = groupText(kGroup, "F_ITI_KOTU");
    };
    H20DialogStub::result = "整形地";
    ctl::ImText* field = s.ImText2[10];

    // An empty field takes the sentence without a question.
    s.cmdDialog2_Click(2);
    EXPECT_EQ(H20DialogStub::calls, 1);
    EXPECT_EQ(H20DialogStub::seenNode, kGroup);
    EXPECT_EQ(savedFirst, "位置");
    // Six rows with the numbers 1, 1, 2, 2, 2, 1 give two distinct lots.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].no, "1");
    EXPECT_EQ(seen[1].no, "2");
    EXPECT_EQ(field->text(), "整形地");
    EXPECT_EQ(boxes.count(), 0);

    struct Case {
        ui::MsgResult answer;
        const char* after;
    };
    const Case cases[] = {
        {ui::MsgResult::Yes, "整形地"}, {ui::MsgResult::No, "前整形地後"}, {ui::MsgResult::Cancel, "前後"}};
    for (const Case& c : cases) {
        field->setText("前後");
        // The cursor stands between the two characters, so inserting gives "前整形地後", while
        // overwriting drops both characters.
        field->setSelStart(1);
        boxes.clear();
        boxes.answer(c.answer);
        s.cmdDialog2_Click(2);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "現在の文章に上書きする場合は[はい]、挿入する場合は[いいえ]をクリックしてください。");
        EXPECT_EQ(H20DialogStub::seenBun, "前後");
    }

    // Cancelled: nothing asked, nothing changed.
    H20DialogStub::result.clear();
    boxes.clear();
    s.cmdDialog2_Click(2);
    EXPECT_EQ(field->text(), "前後");
    EXPECT_EQ(boxes.count(), 0);

    // A missing lot number: the warning, the sentences saved, then the dialog all the same.
    typeLots(s, {"1", "", "2", "2", "2", "1"});
    s.ImText2[1]->setText("位置2");
    const int calls = H20DialogStub::calls;
    s.cmdDialog2_Click(2);
    EXPECT_EQ(boxes.texts(), QStringList({"一体画地が設定されていない物件があるため、保存できません。"}));
    EXPECT_EQ(H20DialogStub::calls, calls + 1);
    // onShow is still set, so this is the sentence as stored when the dialog opened, despite the
    // refused lots.
    EXPECT_EQ(savedFirst, "位置2");
    // Node 103 is the row just emptied; it keeps the 1 of the last complete save.
    EXPECT_EQ(lotsOf({103}), QStringList({"1"}));
    s.close();
}

TEST_F(LandOverviewScreenTest, LocationReplacesAndPublicLawFillsBothFieldsUnsaved)
{
    frmH20 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    typeLots(s, {"1", "1", "1", "1", "1", "1"});
    s.ImText2[1]->setText("古い文");
    H20DialogStub::result = "新しい文";
    s.cmdDialog2_Click(7);
    EXPECT_EQ(s.ImText2[1]->text(), "新しい文");
    EXPECT_EQ(boxes.count(), 0);
    // The dialog's sentence is so far only in the field. The save ran before the dialog answered,
    // so the table holds the older text.
    EXPECT_EQ(groupText(kGroup, "F_ITI_KOTU"), "古い文");  // saved before the dialog

    s.ImText2[21]->setText("用途地域");
    s.ImText2[13]->setText("住居");
    // A marker: if this button saved first, the text would turn up in F_ITI_KOTU below.
    s.ImText2[1]->setText("未保存");
    H20KohoStub::result = "第一種住居地域";
    H20KohoStub::komokuOut = "用途地域\r\n建ぺい率";
    s.cmdDialog2_Click(1);
    EXPECT_EQ(H20KohoStub::made, "frmDlgKoho");
    EXPECT_EQ(H20KohoStub::seenKomoku, "用途地域");
    EXPECT_EQ(H20KohoStub::seenBun, "住居");
    EXPECT_EQ(s.ImText2[21]->text(), "用途地域\r\n建ぺい率");
    EXPECT_EQ(s.ImText2[13]->text(), "第一種住居地域");
    EXPECT_EQ(groupText(kGroup, "F_ITI_KOTU"), "古い文");  // not saved first

    // A cancelled public-law dialog leaves both fields.
    s.Combo1[0]->setListIndex(5);
    // The empty sentence alone means cancelled. The items are set to another value on purpose, to
    // show that they are then ignored as well.
    H20KohoStub::result.clear();
    H20KohoStub::komokuOut = "別";
    s.cmdDialog2_Click(1);
    EXPECT_EQ(H20KohoStub::made, "frmDlgKoho3");
    EXPECT_EQ(s.ImText2[21]->text(), "用途地域\r\n建ぺい率");
    EXPECT_EQ(s.ImText2[13]->text(), "第一種住居地域");

    s.close();
}

TEST_F(LandOverviewScreenTest, EnterFromThePublicLawContentsLandsInTheLotGrid)
{
    frmH20 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    // Keyboard focus needs a shown, active window, so the rest of the test is meaningless without
    // it.
    ASSERT_TRUE(keys::showActive(&s));
    s.ImText2[13]->setFocus();
    ASSERT_EQ(ctl::controlOf(QApplication::focusWidget()), s.ImText2[13]);
    keys::enter(s.ImText2[13]);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s.vaSpread1());
    typeLots(s, {"1", "1", "1", "1", "1", "1"});
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

// The public-law dialog from the screen's button, typed into by the user:
// a ratio with a decimal point stays as typed in the box, the sentence, the
// screen and the stored answer.
TEST_F(LandOverviewScreenTest, PublicLawRatiosKeepTheirDecimals)
{
    // Takes the place of the stubs from SetUp, so that the button opens the dialog the user would
    // see.
    RegisterLandForms();  // the real dialogs
    frmH20 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    typeLots(s, {"1", "1", "1", "1", "1", "1"});
    ASSERT_TRUE(keys::showActive(&s));
    // The button's click runs events before the dialog is up: wait for it.
    const auto whenKohoShows = [](std::function<void(frmDlgKoho&)> act) {
        // On the heap because the timer must outlive this call: it is started now and fires while
        // the dialog's own event loop runs.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            auto* d = qobject_cast<frmDlgKoho*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // Stopped before act, which handles events itself while typing and clicking. A running
            // timer could fire again in the middle and start act a second time.
            poll->stop();
            // The timer is still delivering its signal here, so it may not be deleted directly.
            poll->deleteLater();
            // Offscreen nobody activates the dialog: as the window system would.
            keys::showActive(d);
            act(*d);
        });
        poll->start();
    };
    const auto typeInto = [](ctl::ImNumber* box, const QString& typed) {
        mouse::clickInto(box, box->rect().center());
        // Selecting everything makes the typed digits replace the old value instead of joining it.
        box->selectAll();
        keys::type(typed);
    };
    QString shown, sentence;
    // Must be set up before the click further down, because the click does not return until the
    // modal dialog is closed.
    whenKohoShows([&](frmDlgKoho& d) {
        typeInto(d.Number(23), "60");
        typeInto(d.Number(20), "80.5");
        typeInto(d.Number(22), "200");
        shown = d.Number(20)->toPlainText();
        sentence = d.SentenceBox()->text();
        mouse::click(d.OkButton());
    });
    mouse::click(s.cmdDialog2[1]);
    EXPECT_EQ(shown, "80.5");
    // Box 23 gives the 60 on the first line; on the second, box 22 gives the 200 and box 20 the
    // 80.5 with its decimal kept.
    EXPECT_EQ(sentence, "指定 60％ " + kCrLf + "指定 200％ 基準 80.5％");
    EXPECT_EQ(s.ImText2[13]->text(), sentence);
    EXPECT_EQ(s.ImText2[21]->text(), "建ぺい率" + kCrLf + "容積率");
    EXPECT_EQ(kani(kGroup, "F_YOSEKI_RITU2"), "80.5");

    // Opened again, the box shows the ratio as stored.
    whenKohoShows([&](frmDlgKoho& d) {
        shown = d.Number(20)->text();
        mouse::click(d.CancelButton());
    });
    mouse::click(s.cmdDialog2[1]);
    EXPECT_EQ(shown, "80.5");
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}

TEST_F(LandOverviewScreenTest, EachPageLooksRight)
{
    if (!qEnvironmentVariableIsSet("QS_SHOTS"))
        GTEST_SKIP() << "set QS_SHOTS to a folder to look at the pages";
    frmH20 s;
    s.resize(1100, 900);
    s.ShowForm(reportFolder, report, kGroup, false);
    s.show();
    for (int page = 0; page < 3; ++page) {
        s.sspJump_Click(page);
        // Lets the page switch be laid out and painted before the picture is taken.
        QCoreApplication::processEvents();
        s.grab().save(QStringLiteral("%1/frmH20_%2.png").arg(qEnvironmentVariable("QS_SHOTS")).arg(page + 1));
    }
    s.Combo1[0]->setListIndex(5);
    s.sspJump_Click(2);
    QCoreApplication::processEvents();
    s.grab().save(QStringLiteral("%1/frmH20_3_forest.png").arg(qEnvironmentVariable("QS_SHOTS")));
    typeLots(s, {"1", "1", "1", "1", "1", "1"});
    s.close();
}

#include "frmH20Test.moc"
