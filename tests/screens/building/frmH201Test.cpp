// The whole-building overview offscreen: opened by its name for a group
// node, the group's T_GROUP row added on the first save with the location
// columns kept, the construction rows under the group node with their two
// totals and the price date, the quick-input answers and lease rows of the
// group node, the construction-date text saved first, and a failed save.
#include "support/GridMouse.h"
#include "support/GridKeys.h"
#include "BuildingScreenFixture.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/frmH201.h"
#include "screens/building/frmH41.h"
#include "screens/building/frmH41Model.h"
#include "screens/general/QuickInputDialog.h"

namespace {

using G201 = KentikuGrid;

// The tests drive the screen through its controls and handlers, then read the tables back with the
// helpers here. Closing the screen is what saves, so database checks on a save come after close().
class frmH201Test : public BuildingScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since setHeading works on the data it prepares. The forms
        // are registered next, so that NewFormByName can find the screen.
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        // The two dates are three years apart so that an age shows which one was used: a building
        // of 令和1年4月1日 is 2 years old at the evaluation date and 5 at the survey date. Kind 0
        // selects the evaluation date.
        setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 3, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1, "
                   "F_GENCHO_NENGO = '令和', F_GENCHO_NEN = 6, F_GENCHO_TUKI = 4, F_GENCHO_HI = 1, "
                   "F_KAKAKU_JITEN_KBN = 0");
    }
    // Adds a dated row built on April 1, the same day of the year as both heading dates, so its
    // age comes out in whole years. The structure share is 100, and the extension share stays 0
    // unless given.
    void kentikuRow(std::int32_t node, int row, int year, double life, double share = 0)
    {
        hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI, F_KEN_NENGO, "
                    "F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_HON_ZEN_NEN, F_TATE_WARI) VALUES (?, ?, ?, ?, 0, "
                    "'令和', ?, 4, 1, 100, ?, ?)",
                    {vb::Variant(GetNewCode(hdb, "T_KENTIKU")), vb::Variant(report), vb::Variant(node),
                     vb::Variant(row), vb::Variant(year), vb::Variant(life), vb::Variant(share)});
    }
    QString group(const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(kGroup)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    // Counts the rows where group() reads just the first, so a save that added a second row for
    // the same node would show.
    std::int64_t groupRows()
    {
        return count("SELECT COUNT(*) FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                     {vb::Variant(report), vb::Variant(kGroup)});
    }
    // The text is put into the cell before the handler is called, so that the handler finds the
    // new value when it recalculates.
    static void typeCell(frmH201& s, int col, int row, const QString& text)
    {
        s.Grid()->setTextAt(col, row, text);
        s.KentikuCellChanged(col, row);
    }
    // The sum of a column over the filled rows, as the totals take it.
    static double columnSum(frmH201& s, int column)
    {
        // Rows count from 1 and are added in order. The tests compare this sum with the screen's
        // total by EXPECT_EQ, so both must give the same double, not just a close one.
        const KentikuGrid& g = s.Model().engine.grid();
        double sum = 0;
        for (int r = 1; r <= g.filledRows(); ++r)
            sum += g.numberOrZero(column, r);
        return sum;
    }
    // QS_SHOTS names the folder for the pictures. Without it nothing is drawn, and no test result
    // depends on the files.
    static void shot(QWidget& w, const char* name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

}  // namespace

// Three steps share one database: a first save that adds the row, an update made behind the
// screen's back, and a second save that must respect it.
TEST_F(frmH201Test, StepScreenOpensEmptyFirstSaveAddsTheRowAndLocationsStayAsStored)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH201"));
    ASSERT_EQ(groupRows(), 0);
    {
        QWidget* w = NewFormByName("frmH201");
        ReportScreen* screen = AsReportScreen(w);
        // Checked before the pointer is used, and before the same widget is cast to frmH201
        // without a runtime check.
        ASSERT_NE(screen, nullptr);
        screen->ShowForm(reportFolder, report, kGroup, false);
        auto& s = *static_cast<frmH201*>(w);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 一棟建物の概況");
        EXPECT_EQ(s.lblKakakuKbn()->text(), "評価日");
        EXPECT_EQ(s.ImText1[8]->text(), "");
        EXPECT_EQ(s.ImNumber1[1]->value(), 0);
        // A group without construction rows still gets one empty row to type into, already titled
        // as the new building.
        EXPECT_EQ(s.Grid()->maxRows(), 1);
        EXPECT_EQ(s.Grid()->getTextAt(0, 1), "新築");
        // Field 19 holds a total of the construction rows, so it is not open to typing.
        EXPECT_TRUE(ctl::isReadOnly(s.ImNumber1[19]));
        EXPECT_EQ(s.cmdDialog[1]->toolTip(), "簡易入力画面入力します");
        EXPECT_EQ(s.MasterTitleOf(s.ImText1[31]), "優劣５段階");
        EXPECT_EQ(s.MasterTitleOf(s.ImText1[11]), "");
        shot(*s.Page(1), "frmH201_1");
        s.ImText1[0]->setText("ビル名");
        s.ImText1[44]->setText("鉄筋コンクリート造");
        s.ImNumber1[1]->setValue(120);
        s.ImNumber1[20]->setValue(10);
        // close() writes the fields to the database and ReleaseForm then lets the window go, so
        // the checks after this block see stored values.
        w->close();
        ReleaseForm(w);
    }
    EXPECT_EQ(groupRows(), 1);
    EXPECT_EQ(group("F_MANSION_TITLE"), "ビル名");
    EXPECT_EQ(group("F_KOZO_IT"), "鉄筋コンクリート造");
    EXPECT_EQ(group("F_KOSU"), "120");
    EXPECT_EQ(group("F_ZANKA_RITU"), "10");
    EXPECT_NE(group("F_CODE"), "0");

    // What the other screens keep, and the totals of a group without rows.
    hdb.execute("UPDATE T_GROUP SET F_SHOZAI_IT = '所在A', F_TOKKI_JIKO_BUN = '土地の特記', F_KEIKA_RITU = 0.375, "
                "F_TEIRITU_KEI = 0.5 WHERE F_BUKKEN_CODE = ?",
                {vb::Variant(kGroup)});
    {
        frmH201 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        // There are no construction rows to sum, so the stored totals are shown as they are.
        // Recomputing them from an empty grid would replace 0.375 and 0.5 with 0.
        EXPECT_EQ(s.ImNumber1[19]->value(), 0.375);
        EXPECT_EQ(s.ImNumber1[24]->value(), 0.5);
        EXPECT_EQ(s.ImText1[1]->text(), "所在A");
        // The location can be changed in its box, but the save leaves that column alone. The
        // building name set next is saved, which proves that the save did run.
        s.ImText1[1]->setText("書き換え");
        s.ImText1[8]->setText("マンションＡ");
        s.close();
    }
    // The second save updates the row the first one added.
    EXPECT_EQ(groupRows(), 1);
    EXPECT_EQ(group("F_SHOZAI_IT"), "所在A");
    EXPECT_EQ(group("F_TOKKI_JIKO_BUN"), "土地の特記");
    EXPECT_EQ(group("F_MANSION_NAME"), "マンションＡ");
    EXPECT_EQ(group("F_KEIKA_RITU"), "0.375");
    EXPECT_EQ(boxes.count(), 0);
}

// Follows one screen through typing, insertion and deletion, and compares the two totals with the
// sums of the rows after the changes that should move them.
TEST_F(frmH201Test, RowsAgeToTheSurveyDateAndTheTotalsFollowEveryRowChange)
{
    // Changes just the price date kind. The dates from SetUp stay, so ages now run to 令和6年4月1日.
    setHeading("F_KAKAKU_JITEN_KBN = 1");
    kentikuRow(kGroup, 1, 1, 30);
    kentikuRow(kBuilding, 1, 1, 50);  // a building's own rows stay apart
    frmH201 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    EXPECT_EQ(s.lblKakakuKbn()->text(), "現調日");
    const KentikuGrid& grid = s.Model().engine.grid();
    EXPECT_EQ(grid.numberOrZero(G201::Keika, 1), 5);  // 令和1年4月 to 令和6年4月
    EXPECT_EQ(grid.numberOrZero(G201::HonZanzon, 1), 25);
    // With a single filled row the total is that row's own rate.
    EXPECT_EQ(s.ImNumber1[19]->value(), grid.numberOrZero(G201::KeikaRitu, 1));
    EXPECT_TRUE(ctl::tag(s.ImNumber1[19]).startsWith(" + "));

    // Data in the last row appends one titled by its number.
    ASSERT_EQ(s.Grid()->maxRows(), 2);
    ASSERT_TRUE(mouse::pickCellItem(s.Grid(), G201::Fumei, 2, QStringLiteral("0-明記")));
    EXPECT_EQ(s.Grid()->maxRows(), 3);
    EXPECT_EQ(s.Grid()->getTextAt(0, 2), "増築1");
    EXPECT_EQ(s.Grid()->getTextAt(0, 3), "増築2");
    // The date makes the new row 2 years old at the survey date. It is typed cell by cell, as each
    // change goes through the handler.
    typeCell(s, G201::Nengo, 2, "令和");
    typeCell(s, G201::Nen, 2, "4");
    typeCell(s, G201::Tuki, 2, "4");
    typeCell(s, G201::Hi, 2, "1");
    typeCell(s, G201::HonWari, 2, "100");
    typeCell(s, G201::HonZen, 2, "40");
    typeCell(s, G201::TateWari, 2, "30");
    // The first row takes what the extension leaves: 100 - 30 = 70.
    EXPECT_EQ(grid.numberOrZero(G201::TateWari, 1), 70);
    EXPECT_EQ(grid.numberOrZero(G201::Keika, 2), 2);
    EXPECT_EQ(s.ImNumber1[19]->value(), columnSum(s, G201::KeikaRitu));
    EXPECT_EQ(s.ImNumber1[24]->value(), columnSum(s, G201::Teiritu));

    // 残価率 recomputes every row; other number fields compute nothing.
    const double teiritu = grid.numberOrZero(G201::Teiritu, 2);
    // The old rate was kept above because the new one is checked for having changed, not against a
    // fixed number. The total must then follow the recomputed rows.
    s.ImNumber1[20]->setValue(10);
    EXPECT_NE(grid.numberOrZero(G201::Teiritu, 2), teiritu);
    EXPECT_EQ(s.ImNumber1[24]->value(), columnSum(s, G201::Teiritu));
    const double keinen = s.ImNumber1[19]->value();
    // The number of units has no part in the rates, so the total has to stay exactly as it was.
    s.ImNumber1[1]->setValue(50);
    EXPECT_EQ(s.ImNumber1[19]->value(), keinen);

    // 行挿入 on the last row does nothing.
    s.Grid()->setActiveCell(1, 3);
    s.cmdRow_Click(0);
    EXPECT_EQ(s.Grid()->maxRows(), 3);
    // 行削除: the totals are the sums of the rows left.
    s.Grid()->setActiveCell(1, 1);
    // The former extension moves up to row 1 and takes over the title 新築, and its year 4 shows
    // that it is the row that was left.
    s.cmdRow_Click(1);
    EXPECT_EQ(s.Grid()->getTextAt(0, 1), "新築");
    EXPECT_EQ(grid.numberOrZero(G201::Nen, 1), 4);
    EXPECT_EQ(s.ImNumber1[19]->value(), columnSum(s, G201::KeikaRitu));
    EXPECT_EQ(s.ImNumber1[24]->value(), columnSum(s, G201::Teiritu));
    EXPECT_TRUE(ctl::tag(s.ImNumber1[24]).startsWith(" + "));
    // Taken before the screen closes, to compare with what the save stores.
    const double kept = s.ImNumber1[19]->value();
    shot(*s.Page(1), "frmH201_rows");
    s.close();
    // group() returns text, so it is turned back into a number before the comparison.
    EXPECT_EQ(CnvNumVal(vb::Variant(group("F_KEIKA_RITU"))), kept);
    // One filled row is left, and the empty row below it is not stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ?", {vb::Variant(kGroup)}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ?", {vb::Variant(kBuilding)}), 1);
}

TEST_F(frmH201Test, DeletingTheOnlyRowLeavesOneNewBuildRow)
{
    kentikuRow(kGroup, 1, 1, 30);
    frmH201 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    // One stored row opens as two, the second empty, so three deletions go on past the last filled
    // row. The grid must still keep one row.
    for (int i = 0; i < 3; ++i) {
        s.Grid()->setActiveCell(1, 1);
        s.cmdRow_Click(1);
    }
    EXPECT_EQ(s.Grid()->maxRows(), 1);
    EXPECT_EQ(s.Grid()->getTextAt(0, 1), "新築");
    EXPECT_EQ(s.ImNumber1[19]->value(), 0);
    s.close();
    // The empty row that remains on screen is not written, and the stored row is gone after the
    // save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ?", {vb::Variant(kGroup)}), 0);
}

TEST_F(frmH201Test, DialogsAndLeaseRowsBelongToTheGroupNode)
{
    // The building node gets answers of its own, unlike those given below, so a dialog that wrote
    // to the wrong node would change them.
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SIYO_SIZAI, F_KANRI_UMU) VALUES (?, ?, ?, "
                "'劣る', '無')",
                {vb::Variant(GetNewCode(hdb, "T_KANI")), vb::Variant(report), vb::Variant(kBuilding)});
    frmH201 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    // Ties a button to the screen field it fills, the dialog's own text field and the column that
    // stores the answer. Index 20 serves two columns, so it has a meaning just within the dialog
    // its button opens.
    struct Case {
        int button;
        int field;
        int dialogField;
        const char* column;
    };
    const Case cases[] = {
        {1, 14, 0, "F_SIYO_KOZO"}, {0, 16, 20, "F_EREBETER"}, {3, 11, 12, "F_SIYO_SIZAI"}, {4, 12, 20, "F_KANRI_UMU"}};
    for (const Case& c : cases) {
        s.ImText1[c.field]->setText("前");
        // A cancelled dialog leaves the field.
        whenModal<QuickInputDialog>([](QuickInputDialog& q) { q.CancelButton()->click(); });
        s.cmdDialog_Click(c.button);
        EXPECT_EQ(s.ImText1[c.field]->text(), "前") << c.column;
        // The handler is set up before the click because a modal dialog holds the call until it is
        // closed. It runs within this pass of the loop, so it can refer to c.
        whenModal<QuickInputDialog>([&c](QuickInputDialog& q) {
            q.Text(c.dialogField)->setText("有");
            q.OkButton()->click();
        });
        s.cmdDialog_Click(c.button);
        EXPECT_NE(s.ImText1[c.field]->text(), "前") << c.column;
        // The field may hold more than the bare answer, so it is searched for "有", while the
        // column must hold exactly that.
        EXPECT_TRUE(s.ImText1[c.field]->text().contains("有")) << c.column;
        EXPECT_EQ(kani(kGroup, c.column), "有") << c.column;
    }
    EXPECT_EQ(kani(kBuilding, "F_SIYO_SIZAI"), "劣る");
    EXPECT_EQ(kani(kBuilding, "F_KANRI_UMU"), "無");

    // The lease dialog is filled and accepted in the same way. As in typeCell, the text goes in
    // before the change is reported.
    whenModal<frmH41>([](frmH41& w) {
        w.vaSpread1()->setTextAt(frmH41Model::kMeisho, 1, "店舗");
        w.CellChanged(frmH41Model::kMeisho, 1);
        w.OkButton()->click();
    });
    s.cmdH71_Click(0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_CHINRYO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_MEISHO = '店舗'",
                    {vb::Variant(report), vb::Variant(kGroup)}),
              1);
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(frmH201Test, DateTextSavesFirstAndTheRecalculationComposesIt)
{
    kentikuRow(kGroup, 1, 1, 30);
    {
        frmH201 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        // Written straight to the grid's data with no cell event, so the database still has year 1
        // until something saves.
        s.Model().engine.grid().setData(G201::Nen, 1, "2");
        // The text is composed from saved rows, so the click has to save first. The query finds
        // year 2 while the screen is still open.
        s.cmdBun1_Click(0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ? AND F_KEN_NEN = 2",
                        {vb::Variant(kGroup)}),
                  1);
        EXPECT_FALSE(s.ImText1[17]->text().isEmpty());
        // This typed text is stored by close() and is the starting point for both passes below.
        s.ImText1[17]->setText("手書き");
        s.close();
    }
    // Hidden open, compose, close: only when the option composes texts.
    for (int auto_ : {0, 1}) {
        QWidget* w = NewFormByName("frmH201");
        ReportScreen* screen = AsReportScreen(w);
        screen->ShowForm(reportFolder, report, kGroup, false);
        auto& s = *static_cast<frmH201*>(w);
        // Set on the opened screen's own option, before CreateBun reads it.
        s.Model().option.Settei(QStringLiteral("文章自動作成"), auto_);
        ASSERT_TRUE(screen->HasCreateBun());
        screen->CreateBun();
        EXPECT_EQ(s.ImText1[17]->text() == "手書き", auto_ == 0) << auto_;
        w->close();
        ReleaseForm(w);
    }
    // The composed text of the second pass was saved when its window closed.
    EXPECT_NE(group("F_KENTIKU_BUN"), "手書き");
}

// The group has no row at the start, so a count of 0 at the end means that the row written before
// the failure was taken back.
TEST_F(frmH201Test, AFailedSaveLeavesTheGroupAsItWasAndReportsOnce)
{
    kentikuRow(kGroup, 1, 1, 30);
    frmH201 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    s.ImText1[0]->setText("新しい題");
    hdb.execute("DROP TABLE T_KENTIKU");  // the rows fail after the group's row
    s.close();
    // One message for the whole save, although several writes belong to it.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(groupRows(), 0);
}

// A pick in a construction row's 不詳区分 keeps the name just typed into its
// box, which the save then stores.
TEST_F(frmH201Test, APickInTheConstructionGridKeepsTheTypedName)
{
    // Full-width and plain letters together, so the name must survive exactly as typed in both
    // forms.
    const QString typed = QStringLiteral("Ｓタワー Tower");
    {
        frmH201 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        // Keys go to the focused control of the active window, so the screen must be shown and
        // active before the box can take them.
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_TRUE(keys::focus(s.ImText1[8]));
        keys::type(typed);
        // The pick moves the focus to the grid while the name is still fresh in its box, and the
        // recalculation it starts must not put the old text back.
        ASSERT_TRUE(mouse::pickCellItem(s.Grid(), G201::Fumei, 1, QStringLiteral("0-明記")));
        EXPECT_EQ(s.ImText1[8]->text(), typed);
        s.close();
    }
    // Read after the screen is closed and destroyed, so the name comes from the table and not from
    // the box.
    EXPECT_EQ(group(QStringLiteral("F_MANSION_NAME")), typed);
}
