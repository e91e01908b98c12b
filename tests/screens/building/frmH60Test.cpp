// The condominium unit screen offscreen: the field states by report format,
// the price from the whole building's rates, the construction rows shown
// only, the unit's site-use-right rows, the buttons' dialogs, the sentence's
// market line, the description written back as loaded and a failed save.
#include "BuildingDialogStubs.h"
#include "BuildingScreenFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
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
#include "screens/building/frmH60.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QWidget>
#include <functional>

namespace {

using H60U = SikitiRow::UnitColumn;
constexpr std::int32_t kH60Unit = 61;

// Stands in for the frmDlgKobetu2 dialog: it ignores its arguments and returns at once with the
// prepared rate. ShowForm is invokable so that it can be called by name through the meta-object,
// and Q_OBJECT in a .cpp file is why the .moc is included at the end.
class H60Kobetu2Stub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE double ShowForm(const QString&, int, int, double) { return result; }
    // Static because the registry creates the dialog and the test never holds the instance. Set it
    // before pressing the button; 0 makes the screen keep its rate.
    static inline double result = 0;
};

// Opens the real screen over the fixture's database with the dialogs replaced by stubs. Tests
// prepare rows and options first, then call ShowForm, act on the controls, and close the screen to
// make it save before they read the tables.
class frmH60Test : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        SetTotenConvOn(false);
        // The building's own forms are registered first and the stubs after them, so the four
        // dialog names lead to the stubs.
        RegisterBuildingForms();
        RegisterForm("frmDlgListBkn", [] { return new building_stubs::LandList; });
        RegisterForm("frmDlgSiyo", [] { return new building_stubs::Siyo; });
        RegisterForm("frmDlgKobetu", [] { return new building_stubs::Kobetu; });
        RegisterForm("frmDlgKobetu2", [] { return new H60Kobetu2Stub; });
        // The stubs keep their answers in statics, which would otherwise carry over from one test
        // to the next. H60Kobetu2Stub is not among building_stubs and is cleared separately.
        building_stubs::Reset();
        H60Kobetu2Stub::result = 0;
        node(kH60Unit, "101", 5, kGroup, kGroup);
        node(71, "1", 11, kGroup, kGroup);
        hdb.execute("INSERT INTO T_HIJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_HIJUN) VALUES (71, ?, 71, "
                    "300000)",
                    {vb::Variant(report)});
    }
    void TearDown() override
    {
        SetTotenConvOn(true);
        BuildingScreenTest::TearDown();
    }
    // The group's report format and whole-building rates, with one dated
    // construction row so that a method other than その他 can stay.
    void group(int format, double keika = 0.6, double teiritu = 0.5, double zanka = 10)
    {
        // The format is written to the group's node, not the unit's: the screen is opened for the
        // unit but follows the format of the building it belongs to.
        hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?",
                    {vb::Variant(static_cast<std::int16_t>(format)), vb::Variant(kGroup)});
        hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KEIKA_RITU, F_TEIRITU_KEI, "
                    "F_ZANKA_RITU) VALUES (?, ?, ?, ?, ?, ?)",
                    {vb::Variant(kGroup), vb::Variant(report), vb::Variant(kGroup), vb::Variant(keika),
                     vb::Variant(teiritu), vb::Variant(zanka)});
        hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI) "
                    "VALUES (90, ?, ?, 1, 0)",
                    {vb::Variant(report), vb::Variant(kGroup)});
    }
    // Reads the unit's option list, lets the caller change it and writes it back, so options the
    // caller does not touch keep their values. The tests call it before ShowForm.
    void option(const std::function<void(clsOption&)>& change)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, kH60Unit);
        change(o);
        WriteOptionList(o, hdb, report, kH60Unit, true);
    }
    double man(const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM T_MAN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                         .arg(QLatin1String(column)),
                     kH60Unit);
    }
    // Text counterpart of man(). It looks up by unit alone, which is enough while a test has one
    // report with this unit.
    QString manText(const char* column)
    {
        return hdb.openSnapshot(QStringLiteral("SELECT %1 FROM T_MAN WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
                                {vb::Variant(kH60Unit)})
            .value(0)
            .toString();
    }
    static void shot(QWidget& w, const QString& name)
    {
        // Without QS_SHOTS no picture is written; when set, it names the target folder.
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

}  // namespace

TEST_F(frmH60Test, FieldStatesFollowTheReportFormat)
{
    // Switched on for every case, so the share fields that stay disabled under formats 2 and 16
    // are disabled by the format and not by the option.
    option([](clsOption& o) { o.Settei(QStringLiteral("共有持分割合"), 1); });
    const struct {
        int format;
        bool unitShare;
        bool annexShare;
        bool hijunPage;
        const char* care;
        bool market;
    } cases[] = {
        {2, false, false, false, "維持管理の状態", true},
        {16, false, true, true, "保守管理の状態", false},
        {5, true, true, true, "維持管理の状態", true},
    };
    for (const auto& c : cases) {
        // group() inserts its rows anew for each case; the old ones have to go or a second set
        // would pile up for the same building.
        hdb.execute("DELETE FROM T_GROUP");
        hdb.execute("DELETE FROM T_KENTIKU");
        group(c.format);
        frmH60 s;
        s.ShowForm(reportFolder, report, kH60Unit, false);
        EXPECT_EQ(s.ImNumber1[27]->isEnabled(), c.unitShare) << c.format;
        EXPECT_EQ(s.ImNumber1[31]->isEnabled(), c.unitShare) << c.format;
        EXPECT_EQ(s.Grid(1)->isColHidden(5), !c.annexShare) << c.format;
        // isVisibleTo asks whether the widget would show if the form did, so it gives the right
        // answer although the form is not opened as a visible window. The page's content and the
        // message replace each other: exactly one of them is shown.
        EXPECT_EQ(s.HijunContent()->isVisibleTo(&s), c.hijunPage) << c.format;
        EXPECT_EQ(s.lblMsg()->isVisibleTo(&s), !c.hijunPage) << c.format;
        // The text is there under every format, even when the label is hidden.
        EXPECT_EQ(s.lblMsg()->text(), "このページの入力は不要です。");
        EXPECT_EQ(s.Label1[140]->text(), QString::fromUtf8(c.care)) << c.format;
        EXPECT_EQ(s.ImNumber1[34]->isEnabled(), c.market) << c.format;
        EXPECT_EQ(s.cmdDlgKobetu[3]->isEnabled(), c.market) << c.format;
        if (c.format == 5)
            for (int page : {1, 2, 3, 4})
                shot(*s.Page(page), QStringLiteral("frmH60_%1").arg(page));
        s.close();
    }
}

TEST_F(frmH60Test, OpensFromTheTreeNameWithItsPagesAndPricesTheUnitFromTheWholeBuilding)
{
    group(5);
    QWidget* w = NewFormByName("frmH60");
    ASSERT_NE(w, nullptr);
    // NewFormByName returns a plain QWidget; the cast relies on the name frmH60 being registered
    // for this class.
    auto* s = static_cast<frmH60*>(w);
    s->ShowForm(reportFolder, report, kH60Unit, false);
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 物件（マンション）");
    const char* jumps[] = {"1 専有詳細", "2 建物の価格", "3 敷地利用権", "4 比準価格"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->JumpButton(i)->caption(), QString::fromUtf8(jumps[i]));
    EXPECT_TRUE(s->Page(5)->isHidden());
    EXPECT_TRUE(s->Page(6)->isHidden());
    EXPECT_EQ(s->ImNumber1[19]->value(), 0.6);
    // 0.6 + 0.4 × 0.1 = 0.64, from the group's elapsed rate and its residual of 10 percent.
    EXPECT_EQ(s->ImNumber1[22]->value(), 0.64);
    EXPECT_EQ(s->ImNumber1[15]->value(), 300000);
    EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[15])) << "read again from the group at every load";
    for (int i : {19, 20, 24, 22})
        EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[i])) << i << ": the group's rate or derived from it";
    // The whole building's rows are shown, not edited here.
    EXPECT_EQ(s->Grid(3)->getTextAt(0, 1), "新築");
    EXPECT_TRUE(s->Spread(3).CellLock(1, 1));
    s->ImNumber1[28]->setValue(200000);
    // The area spreads to fields 4 and 29 and sets off both prices: 200000 × 50 × 0.64 = 6400000
    // for the building and 300000 × 50 = 15000000 by comparison.
    s->ImNumber1[26]->setValue(50);
    EXPECT_EQ(s->ImNumber1[4]->value(), 50);
    EXPECT_EQ(s->ImNumber1[29]->value(), 50);
    EXPECT_EQ(s->ImNumber1[7]->value(), 6400000);
    EXPECT_EQ(s->ImNumber1[9]->value(), 6400000);
    EXPECT_EQ(s->ImNumber1[32]->value(), 15000000);
    // Typing into the second display of the price brings the computed one back.
    s->ImNumber1[1]->setValue(5);
    EXPECT_EQ(s->ImNumber1[1]->value(), 6400000);
    // Switches to the fixed-rate method, so the rate in use becomes the group's 0.5 in place of
    // 0.64.
    s->Option1_Click(1);
    EXPECT_EQ(s->ImNumber1[14]->value(), 0.5);
    // Closing saves. From here on the checks read only the database, as the form is released on
    // the next line.
    w->close();
    ReleaseForm(w);
    // 200000 × 50 × 0.5 = 5000000: the saved price follows the method chosen last, not the 6400000
    // shown before.
    EXPECT_EQ(man("F_TATE_KAKAKU"), 5000000);
    EXPECT_EQ(man("F_SAIYO_GENKA_CHK"), 1);
    EXPECT_EQ(man("F_HIJUN_KAKAKU"), 15000000);
    // The unit's row gets a copy of the group's rate and of the comparison price, although both
    // are read-only on the screen.
    EXPECT_EQ(man("F_KEIKA_RITU"), 0.6);
    EXPECT_EQ(man("F_HYOJUN_HIJUN"), 300000);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH60Test, SiteUseRightRowsPickOneLandTakeAShareAndKeepATypedPrice)
{
    group(5);
    {
        frmH60 s;
        s.ShowForm(reportFolder, report, kH60Unit, false);
        // The row button picks one land with nothing checked; the last row grows.
        building_stubs::LandList::result = QString::number(kLand1);
        // The signal carries column, row and button state in that order. The stub answers with
        // kLand1, which was set just before.
        emit s.Grid(2)->buttonClicked(1, 1, 0);
        EXPECT_EQ(building_stubs::LandList::seen, QStringLiteral("%1:2:%2:0:").arg(report).arg(kGroup));
        EXPECT_EQ(s.Grid(2)->maxRows(), 2);
        EXPECT_EQ(s.Model().sikiti.row(1).num(H60U::UnitShare), 1);
        // A newly picked land counts with share 1, so its full 1000000 is taken. That equals the
        // land's own price and the warning stays hidden.
        EXPECT_EQ(s.ImNumber1[10]->value(), 1000000);
        EXPECT_FALSE(s.lblSikiti()->isVisibleTo(&s));
        s.Spread(2).setCellText(H60U::UnitShare, 1, vb::Variant(QStringLiteral("0.6")));
        // The cell is filled from code, so the test calls the change handler itself. The result is
        // 1000000 × 0.6 = 600000, and with no other unit on this land the sum falls short of its
        // price.
        s.SikitiCellChanged(H60U::UnitShare, 1);
        EXPECT_EQ(s.ImNumber1[10]->value(), 600000);
        EXPECT_EQ(s.lblSikiti()->text(), "物件1の敷地利用権価格と一致しません！");
        EXPECT_TRUE(s.lblSikiti()->isVisibleTo(&s));
        // 手入力 opens the price for typing.
        EXPECT_TRUE(s.Spread(2).CellLock(H60U::UnitKakaku, 1));
        // The cell's value and the click are set separately: the box is ticked first, then the
        // signal makes the screen react and unlock the price.
        s.Spread(2).setCellValue(H60U::UnitManual, 1, vb::Variant(1));
        emit s.Grid(2)->buttonClicked(H60U::UnitManual, 1, 1);
        EXPECT_FALSE(s.Spread(2).CellLock(H60U::UnitKakaku, 1));
        s.Spread(2).setCellText(H60U::UnitKakaku, 1, vb::Variant(QStringLiteral("123456")));
        s.SikitiCellChanged(H60U::UnitKakaku, 1);
        // The typed price replaces the 600000 computed from the share.
        EXPECT_EQ(s.ImNumber1[10]->value(), 123456);
        shot(*s.Page(3), "frmH60_sikiti");
        s.close();
    }
    // The grid had two rows at closing; the empty last one is not stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SIKITI WHERE F_BUKKEN_CODE = ?", {vb::Variant(kH60Unit)}), 1);
    EXPECT_EQ(man("F_SIKITI_KAKAKU"), 123456);
    frmH60 s;
    s.ShowForm(reportFolder, report, kH60Unit, false);
    // After loading, the price cell follows its stored mark.
    EXPECT_FALSE(s.Spread(2).CellLock(H60U::UnitKakaku, 1));
    EXPECT_EQ(s.ImNumber1[10]->value(), 123456);
    // 行削除 asks nothing and never leaves the grid without a row.
    for (int i = 0; i < 3; ++i) {
        // The grid holds a single land, so three rounds go on pressing after it is gone. The
        // active cell is set again each time because the button works on the current row.
        s.Grid(2)->setActiveCell(3, 1);
        s.cmdRow_Click(3);
    }
    EXPECT_EQ(s.Grid(2)->maxRows(), 1);
    EXPECT_EQ(s.ImNumber1[10]->value(), 0);
    EXPECT_EQ(boxes.count(), 0);
    s.close();
}

TEST_F(frmH60Test, ButtonsOpenTheirDialogsAndTheSentenceCarriesTheMarketLine)
{
    group(5);
    option([](clsOption& o) { o.Settei(QStringLiteral("市場性修正率"), 1); });
    frmH60 s;
    s.ShowForm(reportFolder, report, kH60Unit, false);
    building_stubs::Siyo::result = "鉄筋コンクリート造";
    // An earlier text shows that the dialog's answer replaces the field instead of being added to
    // it.
    s.ImText1[20]->setText("前の文");
    s.cmdDialog_Click(6);
    EXPECT_EQ(building_stubs::Siyo::seenKind, 2);
    EXPECT_EQ(s.ImText1[20]->text(), "鉄筋コンクリート造");
    // The comparison area alone gives 300000 × 50 = 15000000, the base for the corrections below.
    s.ImNumber1[29]->setValue(50);
    // The rate is the part before the comma, so "1.1," puts 1.1 into field 34.
    building_stubs::Kobetu::answer = "1.1,";
    s.cmdDlgKobetu_Click(3);
    EXPECT_EQ(building_stubs::Kobetu::kinds, QList<int>{5});
    EXPECT_EQ(s.ImNumber1[34]->value(), 1.1);
    const double before = s.ImNumber1[35]->value();
    H60Kobetu2Stub::result = 0;
    s.cmdDlgKobetu_Click(2);
    EXPECT_EQ(s.ImNumber1[35]->value(), before) << "0 changes nothing";
    H60Kobetu2Stub::result = 0.9;
    s.cmdDlgKobetu_Click(2);
    EXPECT_EQ(s.ImNumber1[35]->value(), 0.9);
    // Both corrections multiply: 15000000 × 1.1 × 0.9 = 14850000.
    EXPECT_EQ(s.ImNumber1[32]->value(), 14850000);
    s.ImNumber1[28]->setValue(200000);
    s.ImNumber1[4]->setValue(50);
    // A market correction other than 1, together with the option switched on before opening, gives
    // the sentence its market line.
    s.ImNumber1[6]->setValue(0.9);
    s.cmdManBun_Click();
    const QString bun = s.ImText1[26]->text();
    EXPECT_TRUE(bun.contains("専有面積："));
    // On failure the whole sentence is printed, since contains() alone would report just false.
    EXPECT_TRUE(bun.contains("市場性修正　：")) << bun.toStdString();
    s.close();
}

TEST_F(frmH60Test, DescriptionIsWrittenBackAsLoadedAndAFailedSaveWritesNothing)
{
    group(5);
    // Each column gets its own value, and the two areas differ, so a column lost or swapped while
    // loading and saving shows up below.
    hdb.execute("INSERT INTO T_MAN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAOKU_NO, F_KOZO_GEN, F_YUKA_MEN, "
                "F_YUKA_MEN_GEN, F_HYODAI_TOKKI, F_SIYO) VALUES (5, ?, ?, '101番の1', '鉄骨造', 60.5, 62.25, '特記', "
                "'前')",
                {vb::Variant(report), vb::Variant(kH60Unit)});
    {
        frmH60 s;
        s.ShowForm(reportFolder, report, kH60Unit, false);
        EXPECT_EQ(s.ImText1[20]->text(), "前");
        s.close();
    }
    EXPECT_EQ(manText("F_KAOKU_NO"), "101番の1");
    EXPECT_EQ(manText("F_KOZO_GEN"), "鉄骨造");
    EXPECT_EQ(manText("F_HYODAI_TOKKI"), "特記");
    EXPECT_EQ(man("F_YUKA_MEN"), 60.5);
    EXPECT_EQ(man("F_YUKA_MEN_GEN"), 62.25);
    frmH60 s;
    s.ShowForm(reportFolder, report, kH60Unit, false);
    s.ImText1[20]->setText("後");
    // Dropped only after ShowForm, because loading reads this table too. The unit's row must keep
    // its old text although the failure comes from another table: the writes succeed or fail
    // together.
    hdb.execute("DROP TABLE T_SIKITI");  // the second of the writes fails
    s.close();
    // The failed save is reported to the user in one message box.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(manText("F_SIYO"), "前");
}

TEST_F(frmH60Test, ComparisonPageTakesItsMarketCorrectionAsTyped)
{
    group(5);
    {
        frmH60 s;
        s.ShowForm(reportFolder, report, kH60Unit, true);
        // Keyboard focus needs an active window, so the key tests open the form with true and stop
        // here if it cannot be activated.
        ASSERT_TRUE(keys::showActive(&s));
        const auto typeInto = [](ctl::ImEdit* box, const char* text) {
            // Inside the lambda a failed ASSERT leaves only the lambda; the test goes on and fails
            // again at the value checks.
            ASSERT_TRUE(keys::focus(box));
            keys::type(QString::fromLatin1(text));
            keys::enter();
        };
        typeInto(s.ImNumber1[29], "50");
        // Enter completes the entry and the price is recomputed. The area has to be typed as well,
        // since the correction needs something to multiply.
        typeInto(s.ImNumber1[34], "0.8");
        EXPECT_EQ(s.ImNumber1[34]->value(), 0.8);
        EXPECT_EQ(s.ImNumber1[32]->value(), 12000000) << "300,000 × 50 × 0.8";
        s.close();
    }
    EXPECT_EQ(man("F_SIJO_RITU3"), 0.8);
    EXPECT_EQ(man("F_HIJUN_KAKAKU"), 12000000);
    EXPECT_EQ(boxes.count(), 0);
}

// Enter from the other correction's rate goes to its note, as they read.
TEST_F(frmH60Test, EnterGoesFromTheOtherCorrectionToItsNote)
{
    group(5);
    frmH60 s;
    s.ShowForm(reportFolder, report, kH60Unit, true);
    ASSERT_TRUE(keys::showActive(&s));
    // Compares the focused widget itself, so any other stop on the way, even a neighbouring field,
    // fails the test.
    EXPECT_EQ(enterAfterTheOtherCorrection(s), s.ImText1[6]);
    s.close();
}

// Enter on the comparison page goes from the share's numerator to its denominator.
TEST_F(frmH60Test, EnterWalksTheComparisonShareAsItReads)
{
    group(5);
    // The share option is set before opening, since field states are decided on loading and a
    // disabled field cannot take the focus.
    option([](clsOption& o) { o.Settei(QStringLiteral("共有持分割合"), 1); });
    frmH60 s;
    s.ShowForm(reportFolder, report, kH60Unit, true);
    ASSERT_TRUE(keys::showActive(&s));
    // Starts one field early, on the correction rate, so that the step into the numerator is
    // checked as well as the one from there to the denominator.
    ASSERT_TRUE(keys::focus(s.ImNumber1[35]));
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), s.ImNumber1[36]);
    keys::enter();
    EXPECT_EQ(QApplication::focusWidget(), s.ImNumber1[37]);
    s.close();
}

#include "frmH60Test.moc"
