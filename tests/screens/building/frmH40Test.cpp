// The building screen offscreen: a new node, the price date by the heading,
// the construction-date text saved first, the quick-input and floor-area
// dialogs, the site-use-right rows and their agreement label, the annexes,
// the present-value sentence, and the hidden open, compose and close the
// recalculation runs.
#include "BuildingDialogStubs.h"
#include "BuildingScreenFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "document/OptionRows.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/TateScreenFrame.h"
#include "screens/building/frmH40.h"
#include "support/HalfDestroyed.h"
#include "support/GridKeys.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QWidget>

namespace {

using H40S = SikitiRow::Column;
using H40G = KentikuGrid;

// The floor-area dialog as the screen reaches it by name.
class H40YukaStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE double ShowForm(const QString&, int, int, int, const QString&, double) { return result; }
    static inline double result = 0;
};

class frmH40Test : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        RegisterForm("frmDlgListBkn", [] { return new building_stubs::LandList; });
        RegisterForm("frmDlgSiyo", [] { return new building_stubs::Siyo; });
        RegisterForm("frmDlgYukaMen", [] { return new H40YukaStub; });
        building_stubs::Reset();
        H40YukaStub::result = 0;
        setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 3, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1, "
                   "F_GENCHO_NENGO = '令和', F_GENCHO_NEN = 6, F_GENCHO_TUKI = 4, F_GENCHO_HI = 1, "
                   "F_KAKAKU_JITEN_KBN = 0");
    }
    void kentikuRow(std::int32_t node, int row, int year, double life, int month = 4, int day = 1)
    {
        hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI, F_KEN_NENGO, "
                    "F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_HON_ZEN_NEN) VALUES (?, ?, ?, ?, 0, '令和', ?, ?, ?, "
                    "100, ?)",
                    {vb::Variant(GetNewCode(hdb, "T_KENTIKU")), vb::Variant(report), vb::Variant(node),
                     vb::Variant(row), vb::Variant(year), vb::Variant(month), vb::Variant(day), vb::Variant(life)});
    }
    void annex(std::int32_t node, double price)
    {
        hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TATE_KAKAKU) VALUES (?, ?, ?, ?)",
                    {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(node),
                     vb::Variant(price)});
    }
    static void shot(QWidget& w, const char* name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

// The building frame alone, as each building window builds on it.
class BareTateScreen : public TateScreenFrame {
public:
    BareTateScreen() : TateScreenFrame(QStringLiteral("frmH97"), QStringLiteral("試験"), QStringLiteral("ホーム"), 1) {}
};

}  // namespace

// The building frame follows the focus for its method buttons; closed with
// the focus inside, its slot is not left to run while its bases tear it down.
TEST(TateScreenFrameTest, NoFocusSlotRunsOnAHalfDestroyedWindow)
{
    auto* screen = new BareTateScreen;
    auto* field = new QWidget(screen);
    field->setFocusPolicy(Qt::StrongFocus);
    screen->show();
    field->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(focusSlotOutlivesDestructor(screen));
}

TEST_F(frmH40Test, NewNodeShowsEmptyFieldsAndSavingAddsTheRowWithItsRates)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH40"));
    {
        frmH40 s;
        s.ShowForm(reportFolder, report, kOther, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 物件（建物）");
        EXPECT_EQ(s.ImText1[14]->text(), "");
        const KentikuGrid& grid = s.Model().engine.grid();
        EXPECT_EQ(grid.rowCount(), 1);
        EXPECT_EQ(grid.data(H40G::HonWari, 1), "100");
        EXPECT_TRUE(s.Option1[2]->value());  // その他
        EXPECT_FALSE(s.Option1[0]->isEnabled());
        for (int c = H40G::DateType; c <= H40G::SetuZen; ++c)
            EXPECT_TRUE(s.Grid(3)->isColHidden(c)) << c;
        EXPECT_EQ(s.Grid(3)->getTextAt(0, 1), "新築");
        EXPECT_EQ(s.Label1[80]->text(), "主たる建物の価格");
        EXPECT_FALSE(s.lblSikiti()->isVisibleTo(&s));
        EXPECT_EQ(s.ImNumber1[10]->value(), 0);
        for (int page : {1, 2, 3}) {
            shot(*s.Page(page), QStringLiteral("frmH40_%1").arg(page).toUtf8().constData());
        }
        s.close();
    }
    for (const char* c : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
        EXPECT_EQ(tate(kOther, c), 1) << c;
    EXPECT_EQ(tate(kOther, "F_SAIYO_GENKA_CHK"), 2);
    EXPECT_EQ(boxes.count(), 0);
}

// 観察減価 reads as a factor of the price: its box stands between "×(1－"
// and "％)" on its line.
TEST_F(frmH40Test, TheObservedDepreciationBoxStandsBetweenItsTwoLabels)
{
    frmH40 s;
    s.ShowForm(reportFolder, report, kOther, false);
    s.resize(1100, 700);
    s.show();
    QApplication::processEvents();
    ctl::ImNumber* box = s.ImNumber1[21];
    QWidget* page = s.Page(2);
    const QRect at(box->mapTo(page, QPoint(0, 0)), box->size());
    const ctl::Label *before = nullptr, *after = nullptr;
    for (const ctl::Label* l : page->findChildren<ctl::Label*>()) {
        const QRect r(l->mapTo(page, QPoint(0, 0)), l->size());
        if (r.bottom() < at.top() || r.top() > at.bottom() || l->isHidden())
            continue;  // not on the box's line
        if (r.right() < at.left() && (!before || r.left() > before->mapTo(page, QPoint(0, 0)).x()))
            before = l;
        if (r.left() > at.right() && (!after || r.left() < after->mapTo(page, QPoint(0, 0)).x()))
            after = l;
    }
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->text(), "×(1－");
    EXPECT_EQ(after->text(), "％)");
    shot(*page, "frmH40_kan_genka");
    s.close();
}

// The construction grid carries the note that a table of 4-追記文章のみ rows
// leaves only その他, as the annex and the other construction tables do.
TEST_F(frmH40Test, TheConstructionGridCarriesTheTextOnlyNote)
{
    frmH40 s;
    s.ShowForm(reportFolder, report, kOther, false);
    s.resize(1100, 700);
    s.show();
    QApplication::processEvents();
    SpreadGrid* grid = s.Grid(3);
    QWidget* page = s.Page(1);
    ASSERT_TRUE(page->isAncestorOf(grid));
    const ctl::Label* note = nullptr;
    for (const ctl::Label* l : page->findChildren<ctl::Label*>())
        if (l->text() == "すべて「4-追記文章のみ」の場合、現価率は「その他」のみ採用可")
            note = l;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(page));
    // Above the grid, by the row buttons.
    EXPECT_LE(note->mapTo(page, QPoint(0, note->height())).y(), grid->mapTo(page, QPoint(0, 0)).y());
    EXPECT_EQ(note->parentWidget(), s.cmdRow[0]->parentWidget());
    s.close();
}

TEST_F(frmH40Test, SurveyDateAgesTheRowsAndTheDateTextSavesFirst)
{
    setHeading("F_KAKAKU_JITEN_KBN = 1");
    kentikuRow(kBuilding, 1, 1, 30);
    frmH40 s;
    s.ShowForm(reportFolder, report, kBuilding, false);
    EXPECT_EQ(s.lblKakakuKbn()->text(), "現調日");
    EXPECT_EQ(s.ImNumber1[2]->value(), 6);
    const KentikuGrid& grid = s.Model().engine.grid();
    EXPECT_EQ(grid.numberOrZero(H40G::Keika, 1), 5);  // 令和1年4月 to 令和6年4月
    EXPECT_EQ(grid.numberOrZero(H40G::HonZanzon, 1), 25);
    EXPECT_TRUE(s.Option1[0]->isEnabled());
    // The construction-date text is composed from the rows as saved just now.
    s.Model().engine.grid().setData(H40G::Nen, 1, "2");
    s.cmdBun1_Click(0);
    EXPECT_EQ(value("SELECT F_KEN_NEN FROM T_KENTIKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kBuilding), 2);
    EXPECT_FALSE(s.ImText1[17]->text().isEmpty());
    // A cancelled dialog leaves the field; a sentence goes through the punctuation pass.
    s.ImText1[14]->setText("前");
    s.cmdDialog_Click(1);
    EXPECT_EQ(s.ImText1[14]->text(), "前");
    building_stubs::Siyo::result = "木造，瓦葺";
    s.cmdDialog_Click(1);
    EXPECT_EQ(s.ImText1[14]->text(), ConvTouten("木造，瓦葺"));
    // A floor area of 0 from the dialog leaves the field.
    s.ImNumber1[0]->setValue(80);
    s.cmdDialog_Click(2);
    EXPECT_EQ(s.ImNumber1[0]->value(), 80);
    H40YukaStub::result = 95.5;
    s.cmdDialog_Click(2);
    EXPECT_EQ(s.ImNumber1[0]->value(), 95.5);
    EXPECT_EQ(s.ImNumber1[4]->value(), 95.5);  // 現況延床面積 follows
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH40Test, SiteRowsAgreeUntilTheOtherBuildingChanges)
{
    sikitiRow(kOther, 1, kLand1, 400000);
    sikitiRow(kBuilding, 1, kLand1, 0, 0, 0, 0.6);
    {
        frmH40 s;
        s.ShowForm(reportFolder, report, kBuilding, false);
        EXPECT_EQ(s.Model().sikiti.row(1).num(H40S::Kakaku), 600000);
        EXPECT_EQ(s.ImNumber1[10]->value(), 600000);
        EXPECT_FALSE(s.lblSikiti()->isVisibleTo(&s));
        s.close();
    }
    EXPECT_EQ(tate(kBuilding, "F_SIKITI_KAKAKU"), 600000);
    hdb.execute("UPDATE T_SIKITI SET F_SIKITI_KAKAKU = 300000 WHERE F_BUKKEN_CODE = ?", {vb::Variant(kOther)});
    frmH40 s;
    s.ShowForm(reportFolder, report, kBuilding, false);
    EXPECT_TRUE(s.lblSikiti()->isVisibleTo(&s));
    EXPECT_EQ(s.lblSikiti()->text(), "物件1の敷地利用権価格と一致しません！");
    // 土地参照: the picker gets kind 2, the group and the current lands; a
    // cancelled pick changes nothing.
    s.cmdToti_Click();
    EXPECT_EQ(building_stubs::LandList::seen, QStringLiteral("%1:2:%2:1:21").arg(report).arg(kGroup));
    EXPECT_EQ(s.Model().sikiti.row(1).num(H40S::Hani), 0.6);
    building_stubs::LandList::result = "22";
    s.cmdToti_Click();
    EXPECT_EQ(s.Model().sikiti.GetSanshoCodes(), "22");
    EXPECT_EQ(s.ImNumber1[10]->value(), 400000);
    EXPECT_FALSE(s.lblSikiti()->isVisibleTo(&s));
    // 参照解除 answered Cancel keeps the row.
    boxes.answer(ui::MsgResult::Cancel);
    s.SikitiButtonClicked(2, 1);
    EXPECT_EQ(s.Model().sikiti.GetSanshoCodes(), "22");
    shot(*s.Page(3), "frmH40_sikiti");
    s.close();
}

TEST_F(frmH40Test, EvaluatedAnnexesAreSummedAndWithoutAnnexesThePriceIsTyped)
{
    annex(41, 100);
    annex(42, 250);
    annex(43, 999);  // not evaluated
    {
        frmH40 s;
        s.ShowForm(reportFolder, report, kBuilding, false);
        EXPECT_EQ(s.Grid(1)->maxRows(), 2);
        EXPECT_EQ(s.ImNumber1[8]->value(), 350);
        EXPECT_TRUE(ctl::isReadOnly(s.ImNumber1[8]));
        s.close();
    }
    frmH40 s;
    s.ShowForm(reportFolder, report, kOther, false);
    EXPECT_EQ(s.Grid(1)->maxRows(), 0);
    EXPECT_FALSE(ctl::isReadOnly(s.ImNumber1[8]));
    s.ImNumber1[8]->setValue(500);
    EXPECT_EQ(s.ImNumber1[9]->value(), 500);
    s.close();
    EXPECT_EQ(tate(kOther, "F_FUZOKU_KAKAKU"), 500);
    EXPECT_EQ(tate(kOther, "F_KISO_KAKAKU"), 500);
}

TEST_F(frmH40Test, RecalculationOpensHiddenComposesAndSavesKeepingTheTypedSentence)
{
    kentikuRow(kBuilding, 1, 1, 30);
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, F_GENKA_BUN, "
                "F_SAICHITATU_GENKA, F_YUKA_MEN_CALC, F_SONOTA_GENKA_RITU) VALUES (?, ?, ?, 2, '手書きの文章', 100000, "
                "50, 0.5)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    QWidget* w = NewFormByName("frmH40");
    ReportScreen* s = AsReportScreen(w);
    ASSERT_NE(s, nullptr);
    s->ShowForm(reportFolder, report, kBuilding, false);
    auto* h40 = static_cast<frmH40*>(w);
    h40->Model().option.Settei(QStringLiteral("文章自動作成"), 1);
    ASSERT_TRUE(s->HasCreateBun());
    s->CreateBun();
    EXPECT_EQ(h40->ImText1[26]->text(), "手書きの文章");
    EXPECT_EQ(h40->ImNumber1[7]->value(), 2500000);
    w->close();
    ReleaseForm(w);
    EXPECT_EQ(tate(kBuilding, "F_TATE_KAKAKU"), 2500000);
    EXPECT_EQ(tate(kBuilding, "F_SEKI_KAKAKU"), 2500000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 1);
}

// A pick in a list cell of the construction grid is the cell's change: by
// keys (F4, Down, Enter), by the mouse (the list dropped by its arrow and its
// item clicked) and by a double click that opens the cell and Alt+Down.
struct ConstructionPick {
    const char* how;
    bool (*pick)(SpreadGrid* grid, int col, int row, const QString& item);
};

const ConstructionPick kConstructionPicks[] = {
    {"keys", [](SpreadGrid* g, int col, int row, const QString& item) {
         return keys::pickGridCell(g->window(), g, col, row, item);
     }},
    {"mouse", mouse::pickCellItem},
    {"double click, Alt+Down, Down, Enter",
     [](SpreadGrid* g, int col, int row, const QString& item) {
         if (!mouse::doubleClickCell(g, col, row))
             return false;
         keys::press(Qt::Key_Down, Qt::AltModifier);
         QAbstractItemView* list = keys::shownCellList(g);
         return list && keys::takeFromShownList(list, item);
     }},
};

TEST_F(frmH40Test, ConstructionCellsAppendARowAndBringTheMethodsBack)
{
    for (const ConstructionPick& how : kConstructionPicks) {
        frmH40 s;
        s.ShowForm(reportFolder, report, kOther, false);
        s.resize(1100, 700);
        SpreadGrid* g = s.Grid(3);
        // 不詳区分 "0-明記" in the only row: a row is appended, the dated
        // columns and both methods come back.
        ASSERT_TRUE(how.pick(g, H40G::Fumei, 1, QStringLiteral("0-明記"))) << how.how;
        EXPECT_EQ(s.Model().engine.grid().data(H40G::Fumei, 1), "0") << how.how;
        EXPECT_EQ(s.Model().engine.grid().rowCount(), 2) << how.how;
        EXPECT_EQ(g->getTextAt(0, 2), "増築1") << how.how;
        EXPECT_FALSE(g->isColHidden(H40G::Nengo)) << how.how;
        EXPECT_TRUE(s.Option1[0]->isEnabled()) << how.how;
        // 行削除 never leaves the grid without a row.
        for (int i = 0; i < 3; ++i) {
            g->setActiveCell(1, 1);
            s.cmdRow_Click(1);
        }
        EXPECT_EQ(s.Model().engine.grid().rowCount(), 1) << how.how;
        EXPECT_EQ(g->maxRows(), 1) << how.how;
        s.close();
    }
}

// An era picked in a dated row recomputes the row and the price at once:
// 平成1/5/15 at the price date 令和3/4/1 is 31.8 years old, and the screen
// shows what it shows when the row is opened again.
TEST_F(frmH40Test, AnEraPickedInARowRecomputesTheRowAndThePrice)
{
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, F_SAICHITATU_GENKA, "
                "F_YUKA_MEN_CALC) VALUES (?, ?, ?, 0, 100000, 50)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    kentikuRow(kBuilding, 1, 1, 50, 5, 15);
    const int columns[] = {H40G::Keika, H40G::HonZanzon, H40G::KeikaRitu};
    for (const ConstructionPick& how : kConstructionPicks) {
        hdb.execute("UPDATE T_KENTIKU SET F_KEN_NENGO = '令和' WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)});
        QStringList picked;
        {
            frmH40 s;
            s.ShowForm(reportFolder, report, kBuilding, false);
            s.resize(1100, 700);
            SpreadGrid* g = s.Grid(3);
            EXPECT_EQ(g->getTextAt(H40G::Keika, 1), "1.8") << how.how;
            ASSERT_TRUE(how.pick(g, H40G::Nengo, 1, QStringLiteral("平成"))) << how.how;
            ASSERT_EQ(s.Model().engine.grid().data(H40G::Nengo, 1), "平成") << how.how;
            EXPECT_EQ(g->getTextAt(H40G::Keika, 1), "31.8") << how.how;
            for (int c : columns)
                picked << g->getTextAt(c, 1);
            picked << QString::number(s.ImNumber1[7]->value());
            s.close();
        }
        frmH40 again;
        again.ShowForm(reportFolder, report, kBuilding, false);
        QStringList opened;
        for (int c : columns)
            opened << again.Grid(3)->getTextAt(c, 1);
        opened << QString::number(again.ImNumber1[7]->value());
        EXPECT_EQ(picked, opened) << how.how;
        again.close();
    }
}

TEST_F(frmH40Test, ManualAreaRecomputesTheLandPriceOfTheRow)
{
    sikitiRow(kBuilding, 1, kLand1, 0);
    frmH40 s;
    s.ShowForm(reportFolder, report, kBuilding, false);
    s.Spread(2).setCellValue(H40S::Manual, 1, vb::Variant(1));
    s.SikitiButtonClicked(H40S::Manual, 1);
    EXPECT_FALSE(s.Spread(2).CellLock(H40S::Tiseki, 1));
    s.Spread(2).setCellText(H40S::Tiseki, 1, vb::Variant(QStringLiteral("100")));
    s.SikitiCellChanged(H40S::Tiseki, 1);
    EXPECT_EQ(s.Model().sikiti.row(1).num(H40S::TotiKakaku), 100000 * 0.9 * 0.5 * 100);
    EXPECT_EQ(s.ImNumber1[10]->value(), 4500000);
    EXPECT_TRUE(s.lblSikiti()->isVisibleTo(&s));  // the land's own price is 1,000,000
    s.close();
    EXPECT_EQ(value("SELECT F_TISEKI FROM T_SIKITI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?", kBuilding), 100);
}

TEST_F(frmH40Test, AFailedSaveLeavesTheBuildingAsItWasAndReportsOnce)
{
    sikitiRow(kBuilding, 1, kLand1, 0);
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SIYO) VALUES (?, ?, ?, '前')",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    frmH40 s;
    s.ShowForm(reportFolder, report, kBuilding, false);
    s.ImText1[14]->setText("後");
    s.Model().sikiti.rows.clear();
    s.Model().sikiti.rows.emplace_back();
    hdb.execute("DROP TABLE T_KENTIKU");  // the last of the three writes fails
    s.close();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(hdb.openSnapshot("SELECT F_SIYO FROM T_TATE WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)})
                  .value(0)
                  .toString(),
              "前");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SIKITI WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 1);
}

// Enter walks the price page as it reads: the share's numerator before its
// denominator, the other correction's rate before its note.
TEST_F(frmH40Test, EnterWalksTheShareAndTheCorrectionAsTheyRead)
{
    clsOption o;
    ReadOptionList(o, hdb, report, kBuilding);
    o.Settei(QStringLiteral("共有持分割合"), 1);
    WriteOptionList(o, hdb, report, kBuilding, true);
    kentikuRow(kBuilding, 1, 1, 30);
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, F_SAICHITATU_GENKA) "
                "VALUES (?, ?, ?, 1, 100000)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    {
        frmH40 s;
        s.ShowForm(reportFolder, report, kBuilding, true);
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_TRUE(keys::focus(s.ImNumber1[4]));
        keys::type("50");
        keys::enter();
        EXPECT_EQ(QApplication::focusWidget(), s.ImNumber1[27]);
        keys::type("1");
        keys::enter();
        EXPECT_EQ(QApplication::focusWidget(), s.ImNumber1[31]);
        keys::type("4");
        keys::enter();
        ASSERT_TRUE(keys::focus(s.ImNumber1[13]));
        keys::type("10");
        keys::enter();
        EXPECT_EQ(QApplication::focusWidget(), s.ImText1[6]);
        s.close();
    }
    EXPECT_EQ(tate(kBuilding, "F_KYOYU_BUNSI"), 1);
    EXPECT_EQ(tate(kBuilding, "F_KYOYU_BUNBO"), 4);
    EXPECT_EQ(tate(kBuilding, "F_TEI_GENKA_HOSEI_RITU"), 10);
    EXPECT_EQ(boxes.count(), 0);
}

#include "frmH40Test.moc"

// A construction row a person adds, by 行挿入 or by typing into the empty
// 増築 row below the last, starts as the rows of a cleared screen do, with
// 躯体割合 100: typed 平成1年10月, 増築構成割合 30 and 全耐用 50, it counts
// in the price at once, and the price and the row show the same when the
// screen is opened again.
TEST_F(frmH40Test, AConstructionRowAPersonAddsCountsAsTheRowsOfAClearedScreen)
{
    hdb.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAIYO_GENKA_CHK, F_SAICHITATU_GENKA, "
                "F_YUKA_MEN_CALC) VALUES (?, ?, ?, 0, 100000, 100)",
                {vb::Variant(GetNewCode(hdb, "T_TATE")), vb::Variant(report), vb::Variant(kBuilding)});
    kentikuRow(kBuilding, 1, 1, 50);
    struct Way {
        const char* how;
        bool insert;  // 行挿入 before a stored 増築 row, else the empty row below the last typed into
    };
    for (const Way& way : {Way{"the empty row typed into", false}, Way{"行挿入", true}}) {
        SCOPED_TRACE(way.how);
        hdb.execute("DELETE FROM T_KENTIKU WHERE F_BUKKEN_CODE = ? AND F_ROW > 1", {vb::Variant(kBuilding)});
        if (way.insert) {
            kentikuRow(kBuilding, 2, 2, 50);
            hdb.execute("UPDATE T_KENTIKU SET F_TATE_WARI = 20 WHERE F_BUKKEN_CODE = ? AND F_ROW = 2",
                        {vb::Variant(kBuilding)});
        }
        QStringList typed;
        {
            frmH40 s;
            s.ShowForm(reportFolder, report, kBuilding, false);
            s.resize(1100, 700);
            ASSERT_TRUE(keys::showActive(&s));
            SpreadGrid* g = s.Grid(3);
            if (way.insert) {
                ASSERT_EQ(g->maxRows(), 3);
                ASSERT_TRUE(mouse::clickCell(g, H40G::Tuiki, 2));
                mouse::click(s.cmdRow[0]);
                ASSERT_EQ(g->maxRows(), 4);
                ASSERT_EQ(g->getTextAt(H40G::TateWari, 3), "20") << "the stored row moved down";
            } else {
                ASSERT_EQ(g->maxRows(), 2);
            }
            EXPECT_EQ(g->getTextAt(H40G::HonWari, 2), "100") << "before typing";
            ASSERT_TRUE(mouse::pickCellItem(g, H40G::Fumei, 2, QStringLiteral("0-明記")));
            ASSERT_TRUE(mouse::pickCellItem(g, H40G::Nengo, 2, QStringLiteral("平成")));
            for (const auto& [col, text] : {std::pair{int(H40G::Nen), "1"}, std::pair{int(H40G::Tuki), "10"},
                                            std::pair{int(H40G::TateWari), "30"}, std::pair{int(H40G::HonZen), "50"}}) {
                ASSERT_TRUE(mouse::clickCell(g, col, 2)) << col;
                keys::type(QString::fromLatin1(text));
                keys::enter();
            }
            EXPECT_EQ(g->getTextAt(H40G::HonWari, 2), "100");
            EXPECT_NE(s.Model().engine.grid().numberOrZero(H40G::KeikaRitu, 2), 0.0);
            for (int c : {int(H40G::HonWari), int(H40G::KeikaRitu), int(H40G::Teiritu)})
                typed << g->getTextAt(c, 2);
            typed << QString::number(s.ImNumber1[7]->value(), 'f', 0);
            s.close();
        }
        frmH40 again;
        again.ShowForm(reportFolder, report, kBuilding, false);
        QStringList opened;
        for (int c : {int(H40G::HonWari), int(H40G::KeikaRitu), int(H40G::Teiritu)})
            opened << again.Grid(3)->getTextAt(c, 2);
        opened << QString::number(again.ImNumber1[7]->value(), 'f', 0);
        EXPECT_EQ(typed, opened);
        EXPECT_EQ(tate(kBuilding, "F_TATE_KAKAKU"), again.ImNumber1[7]->value());
        again.close();
    }
}
