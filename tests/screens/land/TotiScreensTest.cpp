// The land, site-outside-the-case and condominium-site screens offscreen:
// a standard lot picked through a stand-in picker, factors typed, the row
// stored and the price pushed into the site-use-right rows on closing, the
// same values and formula texts on reopening, the land type and sub-type
// layouts, the heading by node kind, the hidden recalculation, and the
// difference-rate breakdown closed without OK.
#include "screens/land/frmH20Fixture.h"
#include "support/GridKeys.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/land/LandForms.h"
#include "screens/land/frmH30.h"
#include "screens/land/frmH32.h"
#include "screens/land/frmH33.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The standard-lot picker as the screens reach it by name.
class TotiBknStub : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method in the meta-object, so a caller that knows the form by name
    // alone can still run it. Such a call has to match these parameter types, so a change to the
    // list must be made on the calling side too.
    Q_INVOKABLE QString ShowForm(const QString& /*folder*/, int report, int kind, int group, bool multiple,
                                 const QString& /*codes*/)
    {
        // Keeps the call as report:kind:group:multiple, so a single pick of kind 9 from group g in
        // report r reads "r:9:g:0".
        seen = QStringLiteral("%1:%2:%3:%4").arg(report).arg(kind).arg(group).arg(multiple ? 1 : 0);
        return result;
    }
    // Both are static because the form registry makes the instance and the tests never hold it. An
    // empty result plays a cancelled picker; otherwise it is the picked node's code as text.
    static inline QString seen;
    static inline QString result;
};

// Adds a standard lot, three site nodes and the site-use-right rows of building 105 to the land
// fixture, so that a closing screen has rows to push its price into. The readers number(), toti()
// and pushed() go to the database rather than the screen, so they show what was really stored.
class TotiScreensTest : public LandOverviewTest {
protected:
    // Codes of the nodes that SetUp adds. The lot goes in with kind 9, the same kind that the land
    // screen is expected to ask the picker for.
    static constexpr std::int32_t kLot = 150;
    static constexpr std::int32_t kSite = 160;     // kind 10
    static constexpr std::int32_t kPetition = 161; // kind 15
    static constexpr std::int32_t kManSite = 162;  // kind 12

    // The base set-up runs first because the nodes and rows below hang on its report and database.
    void SetUp() override
    {
        LandOverviewTest::SetUp();
        RegisterLandForms();
        // The screen looks its picker up under this name, so its button opens the stub.
        RegisterForm("frmDlgListBkn", [] { return new TotiBknStub; });
        // A static result outlives a test. Without the reset, a pick made earlier would turn the
        // cancelled case into a real one.
        TotiBknStub::result.clear();
        node(kLot, "標1", 9, 20, kGroup, kGroup, -1, "");
        node(kSite, "6", 10, 21, kGroup, kGroup, 0, "");
        node(kPetition, "7", 15, 22, kGroup, kGroup, 0, "");
        node(kManSite, "8", 12, 23, kGroup, kGroup, 0, "");
        hdb.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_KAKAKU) VALUES (1, ?, ?, 50000)",
                    {vb::Variant(report), vb::Variant(kLot)});
        // The building 105 stands on land 101 and on the site 160.
        hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, ?, 105)", {vb::Variant(report)});
        // F_SIKITI_KAKAKU holds 300 and 200, so the building's total after a screen closes is 500.
        // The land price goes into another column, F_TOTI_SIKITI_KAKAKU, and must leave that total
        // alone.
        hdb.execute("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SANSHO_BUKKEN_CODE, F_SIKITI_KAKAKU) "
                    "VALUES (1, ?, 105, 101, 300), (2, ?, 105, 160, 200)",
                    {vb::Variant(report), vb::Variant(report)});
    }
    // Reads the first column of the first row. The report is bound before the code, so the
    // statement needs its two question marks in that order.
    double number(const QString& sql, std::int32_t code)
    {
        dao::Recordset rs = hdb.openSnapshot(sql, {vb::Variant(report), vb::Variant(code)});
        // -1 means that no row was found, which keeps a missing row apart from a stored price of
        // 0.
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    double toti(std::int32_t node, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is written into the statement; the
        // callers pass literals.
        return number(QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
                      node);
    }
    double pushed(std::int32_t land)
    {
        // Finds the site-use-right row by the land it refers to, not by the building that owns it.
        return number("SELECT F_TOTI_SIKITI_KAKAKU FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_SANSHO_BUKKEN_CODE = ?",
                      land);
    }
    // "1-更地" chosen in the land-type list with the keys.
    static void chooseSarati(TotiScreen& s)
    {
        // Key presses reach the list only in an active window with the focus on it. A failed
        // ASSERT here leaves this helper, not the calling test, which goes on with its own checks.
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_TRUE(keys::focus(s.Combo1[0]));
        // Starting from entry 0 makes one Down key land on entry 1, whatever type was shown
        // before.
        s.Combo1[0]->setListIndex(0);
        keys::press(Qt::Key_Down);
        ASSERT_EQ(s.Combo1[0]->listIndex(), 1);
    }
    static void shot(QWidget& w, const char* name)
    {
        // QS_SHOTS names the folder for the pictures; when it is unset nothing is written, and no
        // check depends on them.
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

}  // namespace

// Follows one land through its life: opened, priced, closed, checked in the tables and opened
// again. The inner blocks destroy the first screen before the second one opens, so the values
// shown later can come from the stored row alone.
TEST_F(TotiScreensTest, LandPicksTypesStoresPushesAndShowsAgain)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH30"));
    // Declared outside the block so that the formula text of the first screen can be compared with
    // that of the second.
    QString tag7;
    {
        frmH30 s;
        s.ShowForm(reportFolder, report, 101, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 物件（土地）");
        EXPECT_EQ(s.ImNumber1[4]->value(), 1000.5);  // the fixture's calculation area
        EXPECT_TRUE(ctl::isReadOnly(s.ImNumber1[4]));
        // A cancelled picker changes nothing.
        s.cmdDlgBkn_Click(0);
        // Shows that the picker really ran, so the unchanged field below comes from the cancelled
        // pick and not from a button that did nothing.
        EXPECT_EQ(TotiBknStub::seen, QStringLiteral("%1:9:%2:0").arg(report).arg(kGroup));
        EXPECT_EQ(s.ImNumber1[19]->value(), 0);
        TotiBknStub::result = QString::number(kLot);
        s.cmdDlgBkn_Click(0);
        EXPECT_EQ(s.ImNumber1[19]->value(), kLot);
        // The price comes from the lot's T_HYOJUN row, not from the picker, which returns a code
        // and nothing else.
        EXPECT_EQ(s.ImNumber1[3]->value(), 50000);
        EXPECT_EQ(s.lblName()->text(), "標1");
        s.ImNumber1[2]->setValue(0.95);
        s.ImNumber1[5]->setValue(0.98);
        s.ImNumber1[6]->setValue(1.1);
        s.ImNumber1[9]->setValue(0.5);
        // The tag of a computed field carries its formula as text, with the factors in the order
        // they are multiplied.
        tag7 = ctl::tag(s.ImNumber1[7]);
        EXPECT_EQ(tag7, "50,000 * 0.95 * 1000.5 * 0.98 * 1.1");
        // 50000 * 0.95 * 1000.5 * 0.98 * 1.1 is 51,230,602.5. The one whole thousand within 500 of
        // it is 51,231,000.
        EXPECT_NEAR(s.ImNumber1[7]->value(), 50000 * 0.95 * 1000.5 * 0.98 * 1.1, 500.0);  // to thousands
        // Half of 51,231,000 is 25,615,500, exactly between two thousands, so the tolerance of 500
        // accepts rounding either way.
        EXPECT_NEAR(s.ImNumber1[10]->value(), s.ImNumber1[7]->value() / 2, 500.0);
        EXPECT_EQ(s.ImNumber1[8]->value(), s.ImNumber1[7]->value());
        s.sspJump_Click(0);
        shot(s, "frmH30_1");
        s.sspJump_Click(1);
        shot(s, "frmH30_2");
        // Closing is what stores the row and pushes the price, so the table checks have to come
        // after it.
        s.close();
    }
    const double site = toti(101, "F_SIKITI_KAKAKU");
    EXPECT_GT(site, 0);
    EXPECT_EQ(toti(101, "F_HYOJUN_CODE"), kLot);
    EXPECT_EQ(toti(101, "F_TOTI_SIJO_RITU"), 1.1);
    EXPECT_EQ(pushed(101), site);
    // Still 300 + 200: the building sums its own site-use-right prices, not the land price just
    // pushed.
    EXPECT_EQ(number("SELECT F_SIKITI_KAKAKU FROM T_TATE WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", 105), 500);
    // The stored remainder is the base price less the site price, so the two parts add up to the
    // whole.
    EXPECT_EQ(toti(101, "F_SEKI_KAKAKU"), toti(101, "F_KISO_KAKAKU") - site);
    {
        frmH30 s;
        s.ShowForm(reportFolder, report, 101, false);
        // The same text means that the factors came back from the table unchanged and in the same
        // order.
        EXPECT_EQ(ctl::tag(s.ImNumber1[7]), tag7);
        EXPECT_EQ(s.ImNumber1[10]->value(), site);
        EXPECT_EQ(s.lblName()->text(), "標1");
        s.close();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Prices the land first and then changes its type, so that the zeroes at the end are the work of
// the type change and not simply the starting values.
TEST_F(TotiScreensTest, SaratiHidesPageTwoZeroesRatiosAndPushesZero)
{
    frmH30 s;
    s.ShowForm(reportFolder, report, 101, false);
    s.ImNumber1[3]->setValue(1000);  // as a picked lot would
    s.ImNumber1[2]->setValue(1);
    s.ImNumber1[9]->setValue(0.5);
    s.ImNumber1[17]->setValue(0.6);
    EXPECT_GT(s.ImNumber1[10]->value(), 0);
    s.Combo1[0]->setListIndex(1);
    // isVisibleTo asks whether the panel would show if the screen did, so the check does not
    // depend on the screen being on display.
    EXPECT_FALSE(s.Panel(2)->isVisibleTo(&s));
    EXPECT_TRUE(s.Notice(2)->isVisibleTo(&s));
    EXPECT_EQ(s.Notice(2)->text(), "親土地の場合、更地の場合はこのページの入力は不要です。");
    // Fields 9 and 17 held 0.5 and 0.6 just before, so for them the zero is a real reset.
    for (int i : {9, 15, 17})
        EXPECT_EQ(s.ImNumber1[i]->value(), 0) << i;
    EXPECT_FALSE(s.ImNumber1[5]->isEnabled());
    EXPECT_EQ(s.lblTate[0]->text(), "更地価格");
    // With the ratio in field 9 at 0, the price that is multiplied by it falls to 0 too.
    EXPECT_EQ(s.ImNumber1[10]->value(), 0);
    s.close();
    // The type is stored as its place in the list: entry 1 gives 1.
    EXPECT_EQ(toti(101, "F_RUIKEI"), 1);
    EXPECT_EQ(pushed(101), 0);
}

TEST_F(TotiScreensTest, ParentLandShowsNoticesChildLandTypesItsArea)
{
    {
        frmH30 s;
        s.ShowForm(reportFolder, report, 102, false);
        EXPECT_EQ(s.TotiType(), 1);
        for (int page : {1, 2}) {
            EXPECT_FALSE(s.Panel(page)->isVisibleTo(&s));
            EXPECT_TRUE(s.Notice(page)->isVisibleTo(&s));
        }
        EXPECT_EQ(s.Notice(1)->text(), "このページの入力は不要です。各子土地で入力して下さい。");
        shot(s, "frmH30_parent");
        s.close();
    }
    // toti() answers -1 when there is no row, so any other value shows that the parent land was
    // stored although both its pages were hidden.
    EXPECT_NE(toti(102, "F_CODE"), -1);  // saved on closing all the same
    frmH30 s;
    s.ShowForm(reportFolder, report, 103, false);
    EXPECT_EQ(s.TotiType(), 2);
    // Land 101 shows its calculation area read-only; a child land has it typed in, so the field
    // must take input and be reached with Tab.
    EXPECT_FALSE(ctl::isReadOnly(s.ImNumber1[4]));
    EXPECT_TRUE(ctl::tabStop(s.ImNumber1[4]));
    s.ImNumber1[3]->setValue(100);
    s.ImNumber1[2]->setValue(1);
    s.ImNumber1[4]->setValue(80);
    // 100 * 1 * 80 = 8000; the factors left alone must count as 1 for this to hold.
    EXPECT_EQ(s.ImNumber1[7]->value(), 8000);
    s.close();
    EXPECT_EQ(toti(103, "F_TISEKI_CALC"), 80);
}

TEST_F(TotiScreensTest, SiteHeadingFollowsKindAndReport)
{
    // One opening of the screen: the node, the report's setting stored beforehand, and the heading
    // and header picture expected from the two.
    struct Case {
        std::int32_t node;
        int kengaiChk;
        const char* label;
        int picture;
    };
    // The same site node takes three headings as the setting goes from 0 to 2. The last case keeps
    // setting 2 but changes the node's kind, which brings its own heading and picture.
    const Case cases[] = {
        {kSite, 0, "件外敷地", 0}, {kSite, 1, "目的外土地", 0}, {kSite, 2, "申立外土地", 0}, {kPetition, 2, "申立外", 1}};
    for (const Case& c : cases) {
        // The setting has to be in the table before ShowForm, as the heading is checked straight
        // after opening.
        hdb.execute("UPDATE T_HYODAI SET F_KENGAI_CHK = ? WHERE F_LINK_CODE = ?",
                    {vb::Variant(static_cast<std::int16_t>(c.kengaiChk)), vb::Variant(report)});
        frmH32 s;
        s.ShowForm(reportFolder, report, c.node, false);
        EXPECT_EQ(s.KindLabel(), c.label);
        EXPECT_EQ(s.windowTitle(), c.label);
        EXPECT_EQ(s.Address(), QStringLiteral("ホーム > 評価書 > ") + c.label);
        EXPECT_EQ(s.HeaderPicture(), c.picture);
        s.close();
    }
}

// Runs both site screens through the same steps: price, correction factor, land type, closing.
// Unlike the land screen, they keep a price above 0 for 更地 and drop just the correction factor.
TEST_F(TotiScreensTest, SiteAndCondominiumSitePricesArePushed)
{
    {
        frmH32 s;
        s.ShowForm(reportFolder, report, kSite, false);
        s.ImNumber1[3]->setValue(20000);
        s.ImNumber1[0]->setValue(50);
        s.ImNumber1[9]->setValue(0.6);
        // Factors nobody typed stand in the formula as 1: 20,000 * 50 * 0.6 = 600,000.
        EXPECT_EQ(ctl::tag(s.ImNumber1[10]), "20,000 * 1 * 50 * 1 * 1 * 0.6");
        EXPECT_EQ(s.ImNumber1[10]->value(), 600000);
        // 更地, chosen with the keys, locks the 建付減価 factor and takes it out of the price.
        s.ImNumber1[5]->setValue(0.9);
        // 600,000 * 0.9 = 540,000, so the return to 600,000 below shows the factor leaving the
        // price.
        EXPECT_EQ(s.ImNumber1[10]->value(), 540000);
        chooseSarati(s);
        EXPECT_FALSE(s.ImNumber1[5]->isEnabled());
        // The land screen sets this ratio to 0 for the same type; here it has to stay, or the
        // price would vanish.
        EXPECT_EQ(s.ImNumber1[9]->value(), 0.6);
        // One factor fewer than before: the locked one is left out of the text, not written as 1.
        EXPECT_EQ(ctl::tag(s.ImNumber1[10]), "20,000 * 1 * 50 * 1 * 0.6");
        EXPECT_EQ(s.ImNumber1[10]->value(), 600000);
        // The check boxes change no value.
        s.Check1[0]->setValue(1);
        EXPECT_EQ(s.ImNumber1[10]->value(), 600000);
        s.sspJump_Click(0);
        shot(s, "frmH32");
        s.close();
    }
    EXPECT_EQ(pushed(kSite), 600000);
    EXPECT_EQ(number("SELECT F_SIKITI_KAKAKU FROM T_TATE WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", 105), 500);

    // A row with lot-number texts exists before the screen opens, so the last check can tell
    // whether closing keeps them.
    hdb.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TIBAN, F_TIBAN_GEN, F_KOBETU_RITU, F_TATE_RITU) "
                "VALUES (900, ?, ?, '8番', '8番の2', 1, 1)",
                {vb::Variant(report), vb::Variant(kManSite)});
    // Gives the condominium site a site-use-right row; without one its price would have nowhere to
    // go.
    hdb.execute("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SANSHO_BUKKEN_CODE) VALUES (3, ?, 105, ?)",
                {vb::Variant(report), vb::Variant(kManSite)});
    frmH33 s;
    s.ShowForm(reportFolder, report, kManSite, false);
    EXPECT_EQ(s.Address(), "ホーム > 評価書 > マンション敷地");
    s.ImNumber1[3]->setValue(100000);
    s.ImNumber1[4]->setValue(1000);
    s.ImNumber1[9]->setValue(123);
    s.ImNumber1[6]->setValue(10000);
    s.ImNumber1[17]->setValue(0.6);
    // The last factor is the share times the ratio: 123 / 10000 * 0.6 = 0.00738. So 100,000 * 1000
    // * 0.00738 = 738,000.
    EXPECT_EQ(ctl::tag(s.ImNumber1[10]), "100,000 * 1 * 1000 * 1 * 0.00738");
    EXPECT_EQ(s.ImNumber1[10]->value(), 738000);
    s.ImNumber1[5]->setValue(0.5);
    EXPECT_EQ(s.ImNumber1[10]->value(), 369000);
    chooseSarati(s);
    EXPECT_FALSE(s.ImNumber1[5]->isEnabled());
    EXPECT_EQ(ctl::tag(s.ImNumber1[10]), "100,000 * 1 * 1000 * 0.00738");
    EXPECT_EQ(s.ImNumber1[10]->value(), 738000);
    s.sspJump_Click(0);
    shot(s, "frmH33");
    s.close();
    EXPECT_EQ(pushed(kManSite), 738000);
    // A count of 1 means that closing neither added a second row nor lost the two texts set above.
    EXPECT_EQ(number("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_TIBAN = '8番' "
                     "AND F_TIBAN_GEN = '8番の2'",
                     kManSite),
              1);
}

// The site screens lay their captions and shares out as the land screen does:
// "補正率" under "建付減価" in the caption column, and each share as numerator
// "/" denominator side by side.
TEST_F(TotiScreensTest, SiteScreensShowCorrectionCaptionAndSharesAsTheLandScreen)
{
    // Widgets may sit in different panels, so their places are compared in the coordinates of the
    // whole screen.
    const auto rectOf = [](QWidget& screen, const QWidget* w) {
        return QRect(w->mapTo(&screen, QPoint(0, 0)), w->size());
    };
    // Gives the first label with this text that would be visible, or null; one on a hidden page is
    // passed over.
    const auto labelNamed = [](QWidget& screen, const QString& text) -> ctl::Label* {
        for (ctl::Label* l : screen.findChildren<ctl::Label*>())
            if (l->text() == text && l->isVisibleTo(&screen))
                return l;
        return nullptr;
    };
    // Each pair in shares holds the ImNumber1 indexes of a numerator and its denominator. An
    // ASSERT that fails in here ends the lambda, and the test goes on to the next screen.
    const auto checkScreen = [&](ReportScreenFrame& s, const char* name, std::vector<std::pair<int, int>> shares) {
        // A fixed size, a shown window and one round of events let the layout settle; before that
        // the rectangles would mean nothing.
        s.resize(1000, 700);
        s.show();
        QApplication::processEvents();
        auto& numbers = s.ImNumber1;
        ctl::Label* caption = labelNamed(s, QStringLiteral("建付減価"));
        ctl::Label* hosei = labelNamed(s, QStringLiteral("補正率"));
        ASSERT_NE(caption, nullptr) << name;
        ASSERT_NE(hosei, nullptr) << name;
        const QRect c = rectOf(s, caption), h = rectOf(s, hosei), rate = rectOf(s, numbers[5]);
        EXPECT_LT(h.right(), rate.left()) << name;  // in the caption column
        EXPECT_LE(std::abs(h.left() - c.left()), 4) << name;
        // The 2 pixels allow for label frames that touch or slightly overlap.
        EXPECT_GE(h.top(), c.bottom() - 2) << name;  // under the caption
        for (const auto& [top, bottom] : shares) {
            const QRect a = rectOf(s, numbers[top]), b = rectOf(s, numbers[bottom]);
            bool slash = false;
            for (ctl::Label* l : s.findChildren<ctl::Label*>()) {
                const QRect r = rectOf(s, l);
                // The slash has to lie between the two fields from left to right, with its middle
                // within the numerator's height. A slash that belongs to another share does not
                // pass.
                if (l->text() == "/" && l->isVisibleTo(&s) && r.left() >= a.right() && r.right() <= b.left()
                    && r.center().y() >= a.top() && r.center().y() <= a.bottom())
                    slash = true;
            }
            EXPECT_TRUE(slash) << name << " " << top << "/" << bottom;
            EXPECT_LT(b.left() - a.right(), 60) << name << " " << top << "/" << bottom;
            EXPECT_LE(std::abs(a.center().y() - b.center().y()), 2) << name << " " << top << "/" << bottom;
        }
        shot(s, name);
        s.close();
    };
    {
        frmH30 s;
        s.ShowForm(reportFolder, report, 101, false);
        checkScreen(s, "frmH30", {{13, 14}});
    }
    {
        frmH32 s;
        s.ShowForm(reportFolder, report, kSite, false);
        checkScreen(s, "frmH32", {{13, 14}});
    }
    {
        frmH33 s;
        s.ShowForm(reportFolder, report, kManSite, false);
        // Fields 9 and 6 are the pair that gave 123 / 10000 in the price test.
        checkScreen(s, "frmH33", {{13, 14}, {9, 6}});
    }
}

TEST_F(TotiScreensTest, HiddenRecalculationStoresRecomputedPrices)
{
    // A stored row whose prices are stale: standard lot linked, prices 0.
    hdb.execute("UPDATE T_TOTI SET F_HYOJUN_CODE = ?, F_KOBETU_RITU = 1, F_SIKITI_RITU = 1, F_TATE_RITU = 1, "
                "F_TOTI_SIJO_RITU = 1, F_KISO_KAKAKU = 0, F_SIKITI_KAKAKU = 0 WHERE F_BUKKEN_CODE = 101",
                {vb::Variant(kLot)});
    // The three screens must also be obtainable by name alone; the caller owns what it gets back
    // and deletes it.
    for (const char* name : {"frmH30", "frmH32", "frmH33"}) {
        QWidget* w = CreateFormInstance(name);
        ASSERT_NE(w, nullptr) << name;
        delete w;
    }
    frmH30 s;
    s.ShowForm(reportFolder, report, 101, false);
    s.close();
    // No field is touched between opening and closing, so the stale 0 is replaced by opening
    // alone. 50000 * 1000.5 = 50,025,000 is already a whole thousand, which allows an exact
    // comparison.
    EXPECT_EQ(toti(101, "F_KISO_KAKAKU"), 50000 * 1000.5);
    EXPECT_EQ(pushed(101), 50000 * 1000.5);
}

#include "TotiScreensTest.moc"

// The difference-rate breakdown from the land's 内訳... button: a row typed,
// then ｷｬﾝｾﾙ, Esc or the close box; the rate stays as it was, and the row is
// stored and shown again on the next opening.
TEST_F(TotiScreensTest, ABreakdownClosedWithoutOkKeepsItsRowsAndTheRate)
{
    // This test needs the real breakdown dialog, because its saving on closing is what is checked.
    RegisterForm("frmDlgKobetu", [] { return new frmDlgKobetu; });
    hdb.execute("UPDATE T_TOTI SET F_KOBETU_RITU = 0.95 WHERE F_BUKKEN_CODE = 101");
    enum Way { Cancel, Esc, CloseBox };
    const char* names[] = {"ｷｬﾝｾﾙ", "Esc", "close box"};
    frmH30 s;
    s.ShowForm(reportFolder, report, 101, false);
    ASSERT_EQ(s.ImNumber1[2]->value(), 0.95);
    for (Way way : {Cancel, Esc, CloseBox}) {
        // Each way of closing gets its own text and its own grid row, so a row left by an earlier
        // pass cannot satisfy a later one.
        const QString content = QStringLiteral("角地%1").arg(int(way));
        bool typed = false;
        QString shownAgain;
        // Set up before the click, because the modal dialog holds the click until it closes.
        whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
            keys::typeGridCell(&k, k.Grid(), frmDlgKobetu::ContentCol(1), 1 + int(way), content);
            keys::typeGridCell(&k, k.Grid(), frmDlgKobetu::KakusaCol(1), 1 + int(way), QStringLiteral("5"));
            // Reads the cell back to show that the keys arrived; otherwise an unchanged rate would
            // prove nothing.
            typed = k.Grid()->getTextAt(frmDlgKobetu::ContentCol(1), 1 + int(way)) == content;
            if (way == Cancel) {
                mouse::click(k.CancelButton());
            } else if (way == Esc) {
                // Escape is sent to the widget with the focus, so the dialog has to be the active
                // window first.
                keys::showActive(&k);
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), QApplication::focusWidget());
            } else {
                k.close();
            }
        });
        mouse::click(s.cmdDlgKobetu[0]);
        EXPECT_TRUE(typed) << names[way];
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << names[way];
        EXPECT_EQ(s.ImNumber1[2]->value(), 0.95) << names[way];
        // Exactly one row: the text is stored although OK was never pressed.
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_KOBETU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = 101 "
                        "AND F_KAKUSA_KBN = 0 AND F_JIREI_DATA = ?",
                        {vb::Variant(report), vb::Variant(content)}),
                  1)
            << names[way];
        // Opened again: the row is there.
        whenModal<frmDlgKobetu>([&](frmDlgKobetu& k) {
            shownAgain = k.Grid()->getTextAt(frmDlgKobetu::ContentCol(1), 1 + int(way));
            mouse::click(k.CancelButton());
        });
        mouse::click(s.cmdDlgKobetu[0]);
        EXPECT_EQ(shownAgain, content) << names[way];
        EXPECT_EQ(s.ImNumber1[2]->value(), 0.95) << names[way];
    }
    s.close();
    // The land's own closing stores the rate too, and it must still be the 0.95 set at the start.
    EXPECT_EQ(toti(101, "F_KOBETU_RITU"), 0.95);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
