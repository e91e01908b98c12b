// The income screen offscreen: opened by name for an income node, the method
// table on the controls, save and reopen of the whole T_SHUEKI row, the
// composed text, the yield dialog and sub-screen buttons, and typing by keys.
#include "IncomeFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTShueki.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/frmH70.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVariant>

namespace {

using M = frmH70Model;

// The main window as the screens see it by name: what the status bar is told.
class IncomeMainStub : public QWidget {
    Q_OBJECT
public:
    // The screen looks its main window up by this class name, so the stub has to carry it before a
    // form reports anything to the status bar.
    IncomeMainStub() { SetFormClassName(this, QStringLiteral("frmMain")); }
    QStringList log;
    Q_INVOKABLE void Put_StatusBar(const QString& key, const QString& text)
    {
        // An empty text clears the status bar and is left out, so the log holds real messages as
        // "key:text" entries that a test can filter by a part of the text.
        if (!text.isEmpty())
            log << key + ":" + text;
    }
};

// A breakdown sub-screen by name: writes the breakdown's totals and answers
// the result set beforehand.
class IncomeSubStub : public QWidget {
    Q_OBJECT
public:
    // Static because the form registry makes the instance on a button click, out of the test's
    // reach: set answer before the click and read asked after it. The values outlive a test, so a
    // test sets answer anew before it relies on it.
    static inline int answer = 1;
    static inline QVariantList asked;
    Q_INVOKABLE int ShowForm(const QString& folder, int report, int node)
    {
        // The node and report go in as plain int, so the comparing list must be built from int
        // values too.
        asked = {folder, report, node};
        return answer;
    }
};

// The yield dialog as its caller routine opens it by name.
class RateDialogStub : public QWidget {
    Q_OBJECT
public:
    // Invoked by name, so the parameter list has to match the call. It ignores what it is given
    // and answers 6, a rate that no other step of the yield test uses.
    Q_INVOKABLE double ShowForm(const QString&, int, int, int, double) { return 6; }
};

// Counts the computations the changes of boxes start.
class CountingH70 : public frmH70 {
public:
    int computes = 0;

protected:
    void Compute(QWidget* changed) override
    {
        // A run without a changed widget, such as one for the screen as a whole, is not counted.
        // That lets a test read computes as computations per keystroke.
        if (changed)
            ++computes;
        // The base still has to run, since the same test also checks the computed prices.
        frmH70::Compute(changed);
    }
};

class frmH70Test : public IncomeTest {
protected:
    void SetUp() override
    {
        IncomeTest::SetUp();
        // Repeated for each test because some tests put stubs in the registry under the real
        // names.
        RegisterIncomeForms();
    }
    void TearDown() override
    {
        // The hook is static and the yield test's lambda holds references to that test's locals,
        // so it must be gone before another test clicks a yield button.
        frmH70::SetRateDialog({});
        IncomeTest::TearDown();
    }
    // Sets the value without going through the keyboard; the computation follows the change just
    // as it does for typed input.
    static void setBox(frmH70& s, int index, double v) { s.ImNumber1[index]->setValue(v); }

    // Records the message boxes a test causes. Most tests end by expecting a count of 0, and print
    // the recorded texts when that fails.
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(frmH70Test, OpensByNameAndEnablesWhatTheMethodUses)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH70"));
    QWidget* w = NewFormByName("frmH70");
    // The registry hands back a plain QWidget; the cast proves that the name leads to the real
    // screen class and gives access to its controls.
    auto* s = qobject_cast<frmH70*>(w);
    ASSERT_NE(s, nullptr);
    s->ShowForm(reportFolder, report, kIncome, false);
    EXPECT_EQ(s->findChild<QWidget*>("lblMenu")->property("text").toString(), "収益（直接）");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 収益（直接還元法）");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->Option1[i]->caption(), ClsTShueki::MethodCaption(i));
    EXPECT_TRUE(s->Option1[0]->value());  // a node without its row: ①
    // The two texts offer their phrase kinds; the number boxes none.
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[8]), "収益価格判定文章");
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[1]), "追記文章");
    // A master index other than 0 means the box offers phrases, 0 that it offers none.
    EXPECT_NE(s->MasterIndexOf(s->ImText1[8]), 0);
    EXPECT_EQ(s->MasterIndexOf(s->ImNumber1[M::kRate]), 0);
    struct Case {
        int method;
        bool ratio, expenses, sheet3, check, dcf;
    } cases[] = {
        {0, true, false, false, false, false},
        {1, false, false, false, false, false},
        {2, false, true, true, true, false},
        {3, false, true, false, false, true},  // ④ keeps the boxes as ③ left them
    };
    // The cases run on one form and their order matters: the expense box of ④ is expected enabled
    // because ③ has just enabled it. Run straight after ②, the last case would find it disabled.
    for (const Case& c : cases) {
        s->Option1[c.method]->setValue(true);
        EXPECT_EQ(s->ImNumber1[M::kHiyoRitu]->isEnabled(), c.ratio) << c.method;
        EXPECT_EQ(s->ImNumber1[M::kSoHiyo]->isEnabled(), c.expenses) << c.method;
        EXPECT_EQ(s->cmdH71[2]->isEnabled(), c.sheet3) << c.method;
        EXPECT_EQ(s->Check1[0]->isEnabled(), c.check) << c.method;
        // isVisibleTo asks whether the panel would show if the form did, so the answer does not
        // depend on the form being on screen. The two panels swap: ④ shows panel 1, the other
        // methods panel 0.
        EXPECT_EQ(s->picShu(1)->isVisibleTo(s), c.dcf) << c.method;
        EXPECT_EQ(s->picShu(0)->isVisibleTo(s), !c.dcf) << c.method;
        EXPECT_TRUE(s->cmdH71[0]->isEnabled());
        EXPECT_TRUE(s->cmdDialog2[2]->isEnabled());
    }
    // This form came from the registry, not from the stack, so it is given back here by hand.
    ReleaseForm(w);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH70Test, SavesTheWholeRowAndReopensIt)
{
    {
        frmH70 s;
        s.ShowForm(reportFolder, report, kIncome, false);
        // The method is chosen before the amounts, as ③ takes the net income as gross minus
        // expenses: 10,000,000 - 2,500,000 = 7,500,000.
        s.Option1[2]->setValue(true);
        s.ImText1[8]->setText("理由");
        s.ImText1[1]->setText("内訳");
        s.Check1[0]->setValue(1);
        setBox(s, M::kSoShueki, 10000000);
        setBox(s, M::kSoHiyo, 2500000);
        setBox(s, M::kYatinRitu, 1.05);
        setBox(s, M::kRate, 5.5);
        setBox(s, M::kSonotaRitu, 0.95);
        // The DCF panel's inputs are kept too, though ③ does not use them.
        setBox(s, M::kTenbaiNen, 11);
        setBox(s, M::kGenkaTtl, 40000000);
        setBox(s, M::kNShomi, 5000000);
        setBox(s, M::kTr, 5);
        setBox(s, M::kFukuriGenka, 5);
        EXPECT_EQ(s.ImNumber1[M::kJunShueki]->value(), 7500000);
        EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 136022727);  // 7,500,000 × 1.05 ÷ 0.055 × 0.95
        // The income price is the computed price rounded to thousands: 136,022,727 becomes
        // 136,023,000.
        EXPECT_EQ(s.ImNumber1[M::kShuekiKakaku]->value(), 136023000);
        // Closing is what saves; the columns below are read from the table after the form has
        // gone.
        s.close();
    }
    const std::pair<const char*, const char*> stored[] = {
        {"F_HYOKA_RIYU_BUN", "理由"}, {"F_HYOKA_KBN", "2"}, {"F_SO_SHUEKI", "10000000"}, {"F_SO_HIYO", "2500000"},
        {"F_JUN_SHUEKI", "7500000"}, {"F_YATIN_RITU", "1.05"}, {"F_RATE", "5.5"}, {"F_SONOTA_RITU", "0.95"},
        {"F_SISAN_KAKAKU", "136022727"}, {"F_SHUEKI_KAKAKU", "136023000"}, {"F_SONOTA_BUN", "内訳"},
        {"F_TENBAI_NEN", "11"}, {"F_JUNSHUEKI_GENKA_TTL", "40000000"}, {"F_N_SHOMI_JUNSHUEKI", "5000000"},
        {"F_TR", "5"}, {"F_FUKURI_GENKA", "5"}, {"F_JUN_SHUEKI_CHK", "1"}, {"F_BUKKEN_CODE", "12"},
    };
    for (const auto& [column, value] : stored)
        EXPECT_EQ(shueki(kIncome, column), QString::fromUtf8(value)) << column;
    {
        // A second node opened in between must start from 0 and not show the first node's figures.
        // Closing it must also leave the first node's row alone, which the reopening below relies
        // on.
        frmH70 other;
        other.ShowForm(reportFolder, report, kIncome2, false);
        EXPECT_EQ(other.ImNumber1[M::kSoShueki]->value(), 0);
        other.close();
    }
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    EXPECT_TRUE(s.Option1[2]->value());
    EXPECT_EQ(s.ImText1[8]->text(), "理由");
    EXPECT_EQ(s.ImText1[1]->text(), "内訳");
    EXPECT_EQ(s.Check1[0]->value(), 1);
    const std::pair<int, double> shown[] = {
        {M::kSoShueki, 10000000}, {M::kSoHiyo, 2500000}, {M::kJunShueki, 7500000}, {M::kYatinRitu, 1.05},
        {M::kRate, 5.5},          {M::kSonotaRitu, 0.95}, {M::kSisanKakaku, 136022727},
        {M::kShuekiKakaku, 136023000}, {M::kTenbaiNen, 11}, {M::kGenkaTtl, 40000000}, {M::kNShomi, 5000000},
        {M::kTr, 5}, {M::kFukuriGenka, 5},
    };
    // Compared as doubles, since ratios such as 1.05 and 0.95 have no exact binary form.
    for (const auto& [index, value] : shown)
        EXPECT_DOUBLE_EQ(s.ImNumber1[index]->value(), value) << index;
    // ④ computes the DCF summary from the kept inputs; its price is the one stored.
    s.Option1[3]->setValue(true);
    // Resale in year 11 discounts over 10 years: 1 ÷ 1.05^10 = 0.61391, kept to five places.
    EXPECT_EQ(s.ImNumber1[M::kFukuriShuka]->value(), 0.61391);
    // The resale value is 5,000,000 ÷ 0.05 = 100,000,000, discounted 61,391,000. With the
    // 40,000,000 of discounted income that makes 101,391,000.
    EXPECT_EQ(s.ImNumber1[M::kDcfKakaku]->value(), 101391000);
    s.close();
    EXPECT_EQ(shueki(kIncome, "F_HYOKA_KBN"), "3");
    // The same column held 136023000 under ③: it stores the price of the method chosen at closing.
    EXPECT_EQ(shueki(kIncome, "F_SHUEKI_KAKAKU"), "101391000");
    // Share of the discounted resale value in the price, in percent: 61,391,000 ÷ 101,391,000 =
    // 60.5.
    EXPECT_EQ(shueki(kIncome, "F_FUKKI_GENKA_WARI"), "60.5");
    EXPECT_EQ(shueki(kIncome, "F_FUKURI_SHUKA"), "0.61391");
    EXPECT_EQ(shueki(kIncome, "F_FUKKI_SISAN"), "100000000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH70Test, ComposedTextOnlyWhenTheOptionIsSet)
{
    // The row exists beforehand with a text of its own, so an unwanted composition would show as a
    // lost text.
    addNodeRow<ClsTShueki>(kIncome, {{"F_SONOTA_BUN", vb::Variant(QStringLiteral("元の文"))},
                                     {"F_HYOKA_KBN", vb::Variant(1.0)}});
    {
        frmH70 s;
        s.ShowForm(reportFolder, report, kIncome, false);
        s.CreateBun();
        EXPECT_EQ(s.ImText1[1]->text(), "元の文");
        s.close();
    }
    // Set before the second form opens, so that form sees the option from its start.
    option(kIncome, [](clsOption& o) { o.Settei("文章自動作成", 1); });
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    s.CreateBun();
    // Only the opening of the composed text is compared; the figures further on may vary with the
    // row.
    EXPECT_TRUE(s.ImText1[1]->text().startsWith("ア　総収益　　　：空室部分を")) << s.ImText1[1]->text().toStdString();
    s.close();
    EXPECT_TRUE(shueki(kIncome, "F_SONOTA_BUN").startsWith("ア"));
}

TEST_F(frmH70Test, YieldButtonsHandTheKindAndTakeWhatComesBack)
{
    struct Asked {
        QString folder;
        std::int32_t report = 0, node = 0;
        std::int16_t kind = -1;
        double value = 0;
    } asked;
    // Captured by reference, so each case can change what the hook returns without setting the
    // hook again.
    double answer = 0;
    // Stands in for the yield dialog: it notes the arguments and returns at once, so no dialog has
    // to be operated.
    frmH70::SetRateDialog([&](const QString& f, std::int32_t r, std::int32_t n, std::int16_t k, double v) {
        asked = {f, r, n, k, v};
        return answer;
    });
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    setBox(s, M::kSoShueki, 10000000);
    // The expense ratio plays no part under ②, which the price check after the loop makes use of.
    setBox(s, M::kHiyoRitu, 0.2);
    setBox(s, M::kRate, 5);
    struct Case {
        int method;
        int button;
        double answer;
        int kind;
        int box;
        double after;
    } cases[] = {
        {0, 2, 12.5, 0, M::kRate, 12.5},
        {0, 2, 0, 0, M::kRate, 12.5},  // 0: nothing changes
        {1, 2, 8, 1, M::kRate, 8},
        {3, 0, 4.5, 2, M::kTr, 4.5},
    };
    // The cases share one form and build on each other: the second expects the 12.5 that the first
    // left, and the third hands that 12.5 to the dialog. The kind follows the method: ① asks with
    // 0, ② with 1, and ④ with 2 through its own button and box.
    for (const Case& c : cases) {
        s.Option1[c.method]->setValue(true);
        // Read after the method is chosen and before the click, because the dialog must be handed
        // the value the box shows at that moment.
        const double before = s.ImNumber1[c.box]->value();
        answer = c.answer;
        s.cmdDialog2[c.button]->click();
        EXPECT_EQ(asked.kind, c.kind) << c.method;
        EXPECT_EQ(asked.value, before) << c.method;
        EXPECT_EQ(asked.node, kIncome);
        EXPECT_EQ(asked.folder, reportFolder);
        EXPECT_EQ(s.ImNumber1[c.box]->value(), c.after) << c.method;
    }
    // The price followed the rate the dialog gave (② over 8 %).
    s.Option1[1]->setValue(true);
    // ② capitalises the gross income directly: 10,000,000 ÷ 0.08 = 125,000,000, without the
    // expense ratio of 0.2.
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 125000000);
    // Without a hook the screen goes through the dialog's caller routine.
    frmH70::SetRateDialog({});
    RegisterForm(QStringLiteral("frmDlgRateK"), [] { return new RateDialogStub; });
    s.cmdDialog2[2]->click();
    // Puts the real dialog back under its name once the click has used the stub.
    RegisterIncomeForms();
    EXPECT_EQ(s.ImNumber1[M::kRate]->value(), 6);
    s.close();
}

TEST_F(frmH70Test, SubScreensByNameTakeTheirResultsOnlyAfterSaving)
{
    // Has to exist before a button is clicked, as a message about a sub-screen that cannot be used
    // would go to the main window's status bar.
    IncomeMainStub mainWindow;
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    // Every sub-screen is registered: stubs stand in for them, and a cancel
    // takes nothing back.
    RegisterForm(QStringLiteral("frmH74"), [] { return new IncomeSubStub; });
    IncomeSubStub::answer = 0;
    s.cmdH71[1]->click();
    EXPECT_EQ(IncomeSubStub::asked, (QVariantList{reportFolder, int(report), int(kIncome)}));
    // The filter matches part of a text, so it finds the "cannot be used" message whichever screen
    // name goes with it.
    EXPECT_TRUE(mainWindow.log.filter("使用できません").isEmpty());
    EXPECT_EQ(s.ImNumber1[M::kTenbaiNen]->value(), 0);

    RegisterForm(QStringLiteral("frmH75"), [] { return new IncomeSubStub; });
    RegisterForm(QStringLiteral("frmH76"), [] { return new IncomeSubStub; });
    // The totals are in the database before either click. The cancelled click must ignore them and
    // the confirmed one must read them, so the answer alone makes the difference.
    breakdowns(kIncome, 0);
    IncomeSubStub::answer = 0;  // cancelled: nothing taken back
    s.cmdH71[0]->click();
    EXPECT_EQ(IncomeSubStub::asked, (QVariantList{reportFolder, int(report), int(kIncome)}));
    EXPECT_EQ(s.ImNumber1[M::kSoShueki]->value(), 0);
    IncomeSubStub::answer = 1;
    s.cmdH71[0]->click();
    EXPECT_EQ(s.ImNumber1[M::kSoShueki]->value(), 9000000);
    EXPECT_EQ(s.ImNumber1[M::kJunShueki]->value(), 6750000);
    EXPECT_EQ(s.ImNumber1[M::kRate]->value(), 4.5);
    // Net income over the rate taken back: 6,750,000 ÷ 0.045 = 150,000,000.
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 150000000);
    // The third sub-screen button is enabled under ③ only, so the method has to change before the
    // click.
    s.Option1[2]->setValue(true);
    s.cmdH71[2]->click();
    EXPECT_EQ(s.ImNumber1[M::kHiyoRitu]->value(), 0);
    // The second breakdown replaces the first one's gross income of 9,000,000 instead of adding to
    // it.
    EXPECT_EQ(s.ImNumber1[M::kSoShueki]->value(), 8000000);
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 140000000);
    s.close();
    RegisterIncomeForms();  // the real sub-screens for the tests after this one
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH70Test, TypedByKeysWithEnterOrderAndNetIncomeLook)
{
    CountingH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    s.resize(1100, 760);
    // Key events go to the focused widget of the active window, so the test stops here if the form
    // cannot become active.
    ASSERT_TRUE(keys::showActive(&s));
    // A failed ASSERT inside this lambda leaves the lambda, not the test; the checks that follow
    // still run and fail on the value. Typing replaces what the box held: the 1 typed first does
    // not stay in front of 10000000.
    const auto typeInto = [&](int index, const QString& text) {
        ASSERT_TRUE(keys::focus(s.ImNumber1[index]));
        keys::type(text);
        keys::enter();
    };
    ASSERT_TRUE(keys::focus(s.ImNumber1[M::kSoShueki]));
    keys::type("1");
    // One key, one computation: what the computation writes starts none.
    EXPECT_EQ(s.computes, 1);
    typeInto(M::kSoShueki, "10000000");
    // ① with the stored ratio 1: net = gross, computed, red and passed over.
    EXPECT_EQ(s.ImNumber1[M::kJunShueki]->value(), 10000000);
    EXPECT_TRUE(ctl::isReadOnly(s.ImNumber1[M::kJunShueki]));
    EXPECT_FALSE(ctl::tabStop(s.ImNumber1[M::kJunShueki]));
    typeInto(M::kHiyoRitu, "0.2");
    // Gross less the ratio of expenses: 10,000,000 × (1 - 0.2) = 8,000,000.
    EXPECT_EQ(s.ImNumber1[M::kJunShueki]->value(), 8000000);
    typeInto(M::kRate, "5");
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 160000000);
    // The tag keeps the formula behind the price with the numbers used: the rate appears as 0.05,
    // not 5, and the two ratios stay as factors even when they are 1.
    EXPECT_EQ(ctl::tag(s.ImNumber1[M::kSisanKakaku]), "8000000 * 1 / 0.05 * 1");
    // Ratio 0: the net income is typed and capitalised.
    typeInto(M::kHiyoRitu, "0");
    EXPECT_FALSE(ctl::isReadOnly(s.ImNumber1[M::kJunShueki]));
    EXPECT_TRUE(ctl::tabStop(s.ImNumber1[M::kJunShueki]));
    typeInto(M::kJunShueki, "6000000");
    // The typed net income is capitalised with the rate still in its box: 6,000,000 ÷ 0.05 =
    // 120,000,000.
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 120000000);
    // A typed income price stays and changes nothing else.
    typeInto(M::kShuekiKakaku, "119000000");
    EXPECT_EQ(s.ImNumber1[M::kShuekiKakaku]->value(), 119000000);
    EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 120000000);
    // The pictures are for looking at the layout by eye; no check depends on them.
    s.grab().save(QStringLiteral("/tmp/frmH70.png"));
    // Switching to ④ just before closing decides what is stored: with no DCF inputs its price is
    // 0, so neither the typed 119,000,000 nor the 120,000,000 reaches the row.
    s.Option1[3]->setValue(true);
    s.grab().save(QStringLiteral("/tmp/frmH70-dcf.png"));
    s.close();
    EXPECT_EQ(shueki(kIncome, "F_SHUEKI_KAKAKU"), "0");  // ④: the DCF panel's price
    EXPECT_EQ(shueki(kIncome, "F_SISAN_KAKAKU"), "0");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH70Test, WithoutReportOrNodeNothingIsWritten)
{
    {
        frmH70 s;
        s.ShowForm(reportFolder, report, 0, false);
        // Gives the form something to save, so an empty table afterwards shows that the missing
        // key stopped the write and not a lack of changes.
        setBox(s, M::kSoShueki, 1000);
        s.close();
    }
    {
        frmH70 s;
        s.ShowForm(reportFolder, 0, kIncome, false);
        EXPECT_TRUE(s.KeyText().isEmpty());
        setBox(s, M::kSoShueki, 1000);
        s.close();
    }
    // Counts the whole table without a key, so a row written under node 0 or report 0 would show
    // up too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SHUEKI"), 0);
    // A node without its row gets one on its first save.
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome2, false);
    s.close();
    // The form was closed untouched, and the new row holds the default method ①, stored as 0.
    EXPECT_EQ(shueki(kIncome2, "F_HYOKA_KBN"), "0");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH70Test, FailedLoadShowsOneBoxAndClosingWritesNothing)
{
    // With the table out of the way the load fails for real, and renaming it back later brings the
    // data back unchanged.
    hdb.execute("ALTER TABLE T_SHUEKI RENAME TO T_SHUEKI_AWAY");
    {
        frmH70 s;
        s.ShowForm(reportFolder, report, kIncome, false);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(s.LoadFailed());
        // Still usable: typing computes.
        s.Option1[1]->setValue(true);
        // Under ② the price is 1,000,000 ÷ 0.10 = 10,000,000, so computing does not need a loaded
        // row.
        setBox(s, M::kSoShueki, 1000000);
        setBox(s, M::kRate, 10);
        EXPECT_EQ(s.ImNumber1[M::kSisanKakaku]->value(), 10000000);
        // The table is still away here: an attempt to save would fail and raise a second box,
        // which the count after this block rules out.
        s.close();
    }
    EXPECT_EQ(boxes.count(), 1);
    hdb.execute("ALTER TABLE T_SHUEKI_AWAY RENAME TO T_SHUEKI");
    // No row was made by the form, neither at the failed load nor at closing.
    EXPECT_EQ(shueki(kIncome, "F_SO_SHUEKI"), "<none>");
}

#include "frmH70Test.moc"
