// The building quick-input dialogs offscreen: registration, the Siyo panels,
// the swapped parking column, separate columns of one row, and a look at each.
#include "screens/building/BuildingForms.h"
#include "screens/building/frmDlgHinto.h"
#include "screens/building/frmDlgKanrihi.h"
#include "screens/building/frmDlgSetubi.h"
#include "screens/building/frmDlgSiyo.h"
#include "screens/general/QuickInputCall.h"
#include "screens/general/QuickInputFixture.h"

#include "common/widgets/FormLifetime.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "support/KeySend.h"

#include <QApplication>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The dialogs and the kani() lookups use the same number, so the checks read the row the dialogs
// saved.
constexpr std::int32_t kUnit = 11;

// Adds the building dialogs to the quick-input fixture. The base set-up runs first, and
// registration must come before any test asks for a dialog by name.
class BuildingQuickInputTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        RegisterBuildingForms();
    }
};

}  // namespace

TEST_F(BuildingQuickInputTest, EveryDialogIsRegisteredWithItsHeading)
{
    // Only the heading differs from dialog to dialog. The window title, hints and button texts are
    // the same for all eight, so they are checked inside the loop.
    const QList<QPair<QString, QString>> dialogs = {
        {"frmDlgGenYoto", "現況用途"},   {"frmDlgSiyo", "仕様"},         {"frmDlgHinto", "品等"},
        {"frmDlgHoshu", "保守管理"},     {"frmDlgTateHinto", "建物の品等"}, {"frmDlgSetubi", "設備"},
        {"frmDlgKanri", "管理の形態等"}, {"frmDlgKanrihi", "管理費等"},
    };
    for (const auto& [name, heading] : dialogs) {
        QWidget* w = NewFormByName(name);
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(w->windowTitle(), "簡易入力");
        EXPECT_EQ(w->findChild<QLabel*>("Label1_263")->text(), heading);
        EXPECT_EQ(w->findChild<QLabel*>("Label2_1")->text(), "各項目を入力して下さい。");
        EXPECT_EQ(w->findChild<QLabel*>("Label2_0")->text(), "※上記項目を入力すると自動生成されます");
        EXPECT_EQ(w->findChild<QLabel*>("Label2_2")->text(), "文章：");
        EXPECT_EQ(w->findChild<QPushButton*>("cmdOK")->text(), "評価書へ代入");
        EXPECT_EQ(w->findChild<QPushButton*>("cmdCancel")->text(), "ｷｬﾝｾﾙ");
        // The lookup gives a plain QWidget. The cast confirms that the registered form is a
        // quick-input dialog before Open() is called on it.
        auto* d = qobject_cast<QuickInputDialog*>(w);
        ASSERT_TRUE(d);
        d->Open(reportFolder, report, 0, "");
        d->show();
        // QS_SHOTS names the folder, and each picture takes its dialog's name. The folder has to
        // exist already: save() doesn't create it, and its result isn't checked.
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            d->grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
        ReleaseForm(w);
    }
}

// Enter on a focused 評価書へ代入 or ｷｬﾝｾﾙ moves the focus on through the
// dialog's order, round to its first field, and presses nothing.
TEST_F(BuildingQuickInputTest, EnterOnAFocusedButtonMovesOnToTheFirstField)
{
    for (const char* name : {"frmDlgGenYoto", "frmDlgSiyo", "frmDlgHinto", "frmDlgHoshu", "frmDlgTateHinto",
                             "frmDlgSetubi", "frmDlgKanri", "frmDlgKanrihi"}) {
        // Adds the dialog's name to failures in this pass, since the checks below are the same for
        // all eight.
        SCOPED_TRACE(name);
        auto* d = qobject_cast<QuickInputDialog*>(NewFormByName(QString::fromLatin1(name)));
        ASSERT_TRUE(d);
        d->Open(reportFolder, report, 0, "");
        d->show();
        // Qt reports a focus widget only while a window of the program is active, so the dialog
        // must be active before its first field is read.
        ASSERT_TRUE(keys::showActive(d));
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && d->isAncestorOf(first));
        // Both buttons must lead to the same first field. From cmdOK the focus therefore doesn't
        // stop at cmdCancel.
        for (const char* button : {"cmdOK", "cmdCancel"}) {
            auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_TRUE(keys::focus(b)) << button;
            keys::enter(b);
            // A button that was really pressed would close the dialog, so staying visible shows
            // that Enter only moved the focus.
            EXPECT_TRUE(d->isVisible()) << button;
            EXPECT_EQ(QApplication::focusWidget(), first) << button << " gave the focus to "
                                                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        }
        ReleaseForm(d);
    }
}

// Both dialogs take their answer in Text(12) and work on the same unit, so a mix-up of columns
// would show as one answer overwriting the other.
TEST_F(BuildingQuickInputTest, HintoAndHoshuThroughTheCallerKeepSeparateColumns)
{
    ctl::ImText target;
    target.setText("前の文");
    // The handler has to be set up before the call, because the call doesn't return until the
    // dialog is closed.
    whenModal<QuickInputDialog>([](QuickInputDialog& q) {
        q.Text(12)->setText("優る");
        q.OkButton()->click();
    });
    EXPECT_TRUE(CallQuickInput(&target, "frmDlgHinto", reportFolder, report, kUnit, QuickInputMode::Replace));
    // Replace mode drops the earlier text rather than adding to it.
    EXPECT_EQ(target.text(), "優る");
    whenModal<QuickInputDialog>([](QuickInputDialog& q) {
        q.Text(12)->setText("劣る");
        q.CancelButton()->click();
    });
    // Cancelling returns false and leaves the caller's text alone, although an answer had been
    // typed.
    EXPECT_FALSE(CallQuickInput(&target, "frmDlgHoshu", reportFolder, report, kUnit, QuickInputMode::Replace));
    EXPECT_EQ(target.text(), "優る");
    whenModal<QuickInputDialog>([](QuickInputDialog& q) {
        q.Text(12)->setText("普通");
        q.OkButton()->click();
    });
    EXPECT_TRUE(CallQuickInput(&target, "frmDlgHoshu", reportFolder, report, kUnit, QuickInputMode::Replace));
    // Read after the second dialog has saved: the first answer is still in its own column.
    EXPECT_EQ(kani(kUnit, "F_HINTO"), "優る");
    EXPECT_EQ(kani(kUnit, "F_HOSHU_KANRI"), "普通");
    // A dialog that is not registered changes nothing.
    EXPECT_FALSE(CallQuickInput(&target, "frmDlgNone", reportFolder, report, kUnit, QuickInputMode::Replace));
    EXPECT_EQ(target.text(), "普通");
}

// Kind 1 shows the exterior panel, 2 the interior and 0 both. The three blocks build on each other
// through the stored row, so their order matters.
TEST_F(BuildingQuickInputTest, SiyoPanelsShowByKindAndHiddenAnswersSurvive)
{
    {
        // Each block makes a new dialog, so anything it shows from an earlier block must have come
        // from the stored row and not from leftover fields.
        frmDlgSiyo d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            auto& s = static_cast<frmDlgSiyo&>(q);
            // isHidden() asks about the panel's own state, whereas isVisible() would also depend
            // on the windows around it.
            EXPECT_FALSE(s.Exterior()->isHidden());
            EXPECT_TRUE(s.Interior()->isHidden());
            q.Text(0)->setText("鉄筋コンクリート造");
            q.Text(3)->setText("クロス");  // hidden panel: stored, not written
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kUnit, "", 1), "構　造　鉄筋コンクリート造");
    }
    EXPECT_EQ(kani(kUnit, "F_NAIHEKI"), "クロス");
    {
        frmDlgSiyo d;
        QString shown;
        // Nothing is typed this time. The sentence is built from the interior answer saved while
        // its panel was hidden, and the stored exterior answer stays out of it.
        whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
            auto& s = static_cast<frmDlgSiyo&>(q);
            EXPECT_TRUE(s.Exterior()->isHidden());
            EXPECT_FALSE(s.Interior()->isHidden());
            shown = q.SentenceBox()->text();
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kUnit, "", 2), "内　壁　クロス");
        EXPECT_EQ(shown, "内　壁　クロス");
    }
    {
        // Both panels, and a passed text through the punctuation option first.
        SetTotenConvOn(true);
        // The unit already has stored answers, but the passed text is what the sentence box shows,
        // with its comma converted because the option is on.
        frmDlgSiyo d;
        QString shown;
        // The text is copied before closing. Capturing it by reference works because ShowForm
        // returns only after this handler has run.
        whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
            shown = q.SentenceBox()->text();
            q.close();
        });
        // Closing without OK returns an empty text, whatever the box showed, and the stored answer
        // checked below is unchanged.
        EXPECT_EQ(d.ShowForm(reportFolder, report, kUnit, "木造，瓦葺", 0), "");
        EXPECT_EQ(shown, "木造、瓦葺");
        EXPECT_EQ(kani(kUnit, "F_SIYO_KOZO"), "鉄筋コンクリート造");
    }
}

TEST_F(BuildingQuickInputTest, SetubiKeepsParkingInShukaiAndKanrihiSavesItsNumbers)
{
    {
        frmDlgSetubi d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            // Field 1 is the parking answer: the sentence labels it 駐車場, but it is saved in
            // F_SHUKAI and F_CHUSHA stays empty. Code that reads the row has to follow this
            // pairing.
            q.Text(1)->setText("有");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kUnit, ""), "駐　 車　 場　有");
        EXPECT_EQ(kani(kUnit, "F_SHUKAI"), "有");
        EXPECT_EQ(kani(kUnit, "F_CHUSHA"), "");
    }
    {
        frmDlgKanrihi d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            q.Text(0)->setText("月額");
            // Set as a number. The sentence shows it as 15,000 padded to twelve places, while the
            // row keeps plain 15000.
            q.Number(32)->setValue(15000);
            q.Text(41)->setText("有");
            q.Text(5)->setText("令和");
            q.Number(6)->setValue(6);
            q.Number(7)->setValue(4);
            q.Number(8)->setValue(1);
            q.OkButton()->click();
        });
        // No arrears amount was entered, so the brackets are missing and the date follows the
        // answer directly, with 6, 4 and 1 each padded to two places.
        EXPECT_EQ(d.ShowForm(reportFolder, report, kUnit, ""),
                  "管　 理　 費　月額      15,000円\r\n滞　 納　 額　有令和 6年 4月 1日時点");
        EXPECT_EQ(kani(kUnit, "F_KANRI_KAKAKU"), "15000");
        EXPECT_EQ(kani(kUnit, "F_TAINO_NEN"), "6");
        EXPECT_EQ(kani(kUnit, "F_TAINO_HI"), "1");
        EXPECT_EQ(kani(kUnit, "F_SHUKAI"), "有");  // the other dialog's column stays
    }
    EXPECT_EQ(boxes.count(), 0);
}
