// The lease rows window and the lease-status dialog offscreen: opening,
// totals row, row buttons and their messages, the import, saving on OK and
// the close box, nothing on ｷｬﾝｾﾙ.
#include "screens/building/BuildingForms.h"
#include "screens/building/LeaseFixture.h"
#include "screens/building/frmDlgChintai.h"
#include "screens/building/frmH41.h"

#include "common/Clock.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/WindowPos.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MsgRecorder.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QPushButton>

namespace H = frmH41Model;
namespace D = frmDlgChintaiModel;

// The property pick dialog as the lease window calls it: answers the code set
// beforehand and remembers what it was asked.
class LeasePickStub : public QWidget {
    Q_OBJECT
public:
    // Both members are static because the window builds its own instance through the registered
    // factory, so the test has no pointer to it. The answer stays set until a test changes it,
    // which the later import in the same test relies on.
    static inline QString answer;
    static inline QVariantList asked;
    // The stub shares no base with the window's code beyond QWidget, so the method has to be
    // invokable by name. The parameters are recorded in their order here, and the expected list in
    // the import test follows the same order.
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int kind, int group, bool multiple,
                                 const QString& codes)
    {
        asked = {folder, report, kind, group, multiple, codes};
        return answer;
    }
};

// Shared setup for the tests of both windows: a fixed time for the update stamp, forms that can be
// made by name, and helpers that act on the rent grid. The database helpers such as rows() and
// updateStamp() come from the base fixture.
class LeaseWindowsTest : public LeaseTest {
protected:
    void SetUp() override
    {
        // The base goes first, and the fixed time is what lets tests compare the saved stamp with
        // the exact text 2025/06/07 08:09:10.
        LeaseTest::SetUp();
        RegisterBuildingForms();
        Clock::setFixed(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
    }
    void TearDown() override
    {
        // Undone here so that the fixed time does not carry over into tests that run later in the
        // same process.
        Clock::reset();
        LeaseTest::TearDown();
    }
    // Types a cell as the user would: the cell's data, then its change handling.
    static void typeCell(frmH41& w, int col, int row, const QString& text)
    {
        // The handler is given only the column and row, not the text, so the text has to be in the
        // grid before it runs.
        w.vaSpread1()->setTextAt(col, row, text);
        w.CellChanged(col, row);
    }
    static void shot(QWidget& w, const char* name)
    {
        // QS_SHOTS names the folder the pictures go to. Without it nothing is grabbed, and no test
        // result depends on the pictures.
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

namespace {

QString cell(frmH41& w, int col, int row)
{
    return w.vaSpread1()->getTextAt(col, row);
}

}  // namespace

TEST_F(LeaseWindowsTest, NodeWithoutRowsOpensWithOneRowAndTotalsAndSavesTwoRows)
{
    tree();
    QWidget* form = NewFormByName("frmH41");
    auto* w = qobject_cast<frmH41*>(form);
    ASSERT_TRUE(w);
    w->Open(reportFolder, report, kBuilding);
    EXPECT_EQ(w->windowTitle(), "ホーム > 評価書 > 物件（建物）　> 賃貸借内訳");
    EXPECT_EQ(w->findChild<QWidget*>("lblMenu")->property("text").toString(), "賃貸借");
    EXPECT_EQ(w->JumpButton(0)->caption(), "1 賃貸借内容");
    ClaSpread& s = w->Spread();
    // One empty data row plus the totals row, which is always the last one on screen. Cells are
    // addressed as column, then row, and column 0 is the row header.
    ASSERT_EQ(s.MaxRows(), 2);
    EXPECT_EQ(s.CellText(0, 2), "計");
    EXPECT_TRUE(s.CellLock(6, 2));
    EXPECT_EQ(s.CellForeColor(6, 2), 255);
    EXPECT_FALSE(s.CellLock(6, 1));
    EXPECT_EQ(cell(*w, H::kBai, 1), "1");
    // Totals with nothing to add show blank rather than 0, although the same column is stored as 0
    // further down.
    EXPECT_EQ(cell(*w, H::kTinKin, 2), "");
    EXPECT_TRUE(w->ImportButton()->isEnabled());  // the group holds an income node
    w->resize(1060, 600);
    w->show();
    shot(*w, "frmH41");
    w->OkButton()->click();
    EXPECT_EQ(w->Result(), 1);
    // rows() gives each stored row as number:value, joined by a bar. The totals row is last on
    // screen but is stored as row 0, so data rows keep the numbers 1, 2 and on in both places.
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_BAI"), "0:0|1:1");
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_TIN_KIN_1"), "0:0|1:0");
    EXPECT_EQ(updateStamp(), "2025/06/07 08:09:10");
    ReleaseForm(form);
}

TEST_F(LeaseWindowsTest, StoredTotalsRowComesBackIntoTheLastRowAndIsRecomputed)
{
    node(kBuilding, 3, 0);
    // Row 0 is the stored totals row. Its name and its 999 are deliberately wrong, so the checks
    // below can tell a recomputed total from one that was merely read back.
    rentRow(kBuilding, 0, "古い計", 0, 999, 0, 0);
    rentRow(kBuilding, 1, "101号", 2, 50000, 0, 0);
    rentRow(kBuilding, 2, "102号", 0, 60000, 0, 0);
    frmH41 w;
    w.Open(reportFolder, report, kBuilding);
    ClaSpread& s = w.Spread();
    ASSERT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.CellText(0, 3), "計");
    EXPECT_EQ(cell(w, H::kMeisho, 1), "101号");
    EXPECT_EQ(cell(w, H::kMeisho, 2), "102号");
    EXPECT_EQ(cell(w, H::kMeisho, 3), "");
    // The fourth rentRow argument multiplies the row, and a stored 0 counts as 1: 50,000 × 2 +
    // 60,000 × 1 = 160,000.
    EXPECT_EQ(s.CellValue(H::kTinKin, 3), 160000);
    // The fixture stores 777 in this column for each row, so the same multipliers give 777 × 2 +
    // 777 × 1.
    EXPECT_EQ(s.CellValue(H::kSikiKin, 3), 777 * 3);
    EXPECT_FALSE(w.ImportButton()->isEnabled());  // no group, no income node
    // A change in the last data row adds a row above the totals.
    typeCell(w, H::kSikiTuki, 2, "2");
    ASSERT_EQ(s.MaxRows(), 4);
    EXPECT_EQ(s.CellText(0, 4), "計");
    // Two months of the row's rent: 2 × 60,000 replaces the stored 777. The total then becomes 777
    // × 2 + 120,000 = 121,554, the figure stored in row 0 after closing.
    EXPECT_EQ(cell(w, H::kSikiKin, 2), "120000");
    EXPECT_EQ(s.CellValue(H::kSikiKin, 4), 777 * 2 + 120000);
    w.close();  // the close box saves
    EXPECT_EQ(w.Result(), 1);
    // The stale name of row 0 is gone, and the empty row that was added above the totals is stored
    // too, as row 3.
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_MEISHO"), "0:|1:101号|2:102号|3:");
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_SIKI_KIN"), "0:121554|1:777|2:120000|3:0");
}

TEST_F(LeaseWindowsTest, RowButtonsAskAndWarnThroughTheRecorder)
{
    tree();
    frmH41 w;
    w.Open(reportFolder, report, kBuilding);
    SpreadGrid* g = w.vaSpread1();
    ClaSpread& s = w.Spread();
    // Takes the place of the message boxes for the rest of the test: it counts and keeps the
    // messages and gives the answers queued with answer().
    ui::MsgRecorder rec;

    // Row 2 is the totals row here. The row buttons act on the active cell's row, so each step
    // sets that cell before clicking.
    g->setActiveCell(3, 2);
    w.CSCmdBtn2(7)->click();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, "合計行は削除できません。");
    EXPECT_EQ(rec.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(s.MaxRows(), 2);

    // Row 1 has no row above it to copy from, and row 2 is the totals row; both are refused with
    // the same text.
    for (int r : {1, 2}) {
        g->setActiveCell(3, r);
        w.CSCmdBtn2(2)->click();
        EXPECT_EQ(rec.last().text, "この行には複写できません。") << r;
    }
    EXPECT_EQ(rec.count(), 3);

    // Only this first entry adds a row, because row 1 is then the last data row. The rent typed
    // next finds an empty row below it, so the count stays at 3.
    typeCell(w, H::kMeisho, 1, "101号");
    typeCell(w, H::kTinKin, 1, "50000");
    ASSERT_EQ(s.MaxRows(), 3);
    g->setActiveCell(3, 2);
    w.CSCmdBtn2(2)->click();  // 同上 into the last data row: a row comes in below it
    EXPECT_EQ(cell(w, H::kMeisho, 2), "101号");
    ASSERT_EQ(s.MaxRows(), 4);
    // The copied row counts in full: 50,000 + 50,000. The totals have moved down to row 4.
    EXPECT_EQ(s.CellValue(H::kTinKin, 4), 100000);

    g->setActiveCell(3, 1);
    w.CSCmdBtn2(1)->click();  // 行挿入 before row 1
    EXPECT_EQ(s.MaxRows(), 5);
    EXPECT_EQ(cell(w, H::kMeisho, 1), "");
    g->setActiveCell(3, 5);
    w.CSCmdBtn2(1)->click();  // not on the totals row
    EXPECT_EQ(s.MaxRows(), 5);
    // Inserting at the totals row is refused without a message, unlike deleting or copying there.
    EXPECT_EQ(rec.count(), 3);

    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    rec.answer(ui::MsgResult::Cancel);
    g->setActiveCell(3, 2);
    w.CSCmdBtn2(7)->click();
    EXPECT_EQ(rec.last().text, "2行目を削除しても良いですか？");
    EXPECT_EQ(rec.last().icon, ui::MsgIcon::Question);
    EXPECT_EQ(rec.last().buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(s.MaxRows(), 5);
    rec.answer(ui::MsgResult::Ok);
    // The cancelled deletion left row 2 active, so the same row is asked about again. Removing it
    // takes one of the two 50,000 rents out of the total.
    w.CSCmdBtn2(7)->click();
    EXPECT_EQ(s.MaxRows(), 4);
    EXPECT_EQ(s.CellValue(H::kTinKin, 4), 50000);

    // Deleting every data row leaves one empty row above the totals.
    rec.answer({ui::MsgResult::Ok, ui::MsgResult::Ok, ui::MsgResult::Ok});
    // The three data rows are an empty one, 101号 and another empty one. Each deletion asks its own
    // question, hence the three queued answers, and row 1 is always the next to go.
    for (int i = 0; i < 3; ++i) {
        g->setActiveCell(3, 1);
        w.CSCmdBtn2(7)->click();
    }
    ASSERT_EQ(s.MaxRows(), 2);
    EXPECT_EQ(cell(w, H::kMeisho, 1), "");
    EXPECT_EQ(cell(w, H::kBai, 1), "1");
    EXPECT_EQ(s.CellText(0, 2), "計");
    EXPECT_EQ(s.CellText(H::kTinKin, 2), "");
    // The row put in after the last deletion behaves like any last data row: typing into it adds
    // another one above the totals.
    typeCell(w, H::kMeisho, 1, "また入る");
    EXPECT_EQ(s.MaxRows(), 3);
}

TEST_F(LeaseWindowsTest, DeleteKeyOnABlockClearsItsCellsAndRecomputes)
{
    tree();
    frmH41 w;
    w.Open(reportFolder, report, kBuilding);
    w.show();
    // Typing in row 1 and then in row 2 adds a row each time, which gives three data rows and the
    // totals in row 4.
    typeCell(w, H::kTinKin, 1, "1000");
    typeCell(w, H::kTinKin, 2, "2000");
    typeCell(w, H::kSikiKin, 2, "300");
    SpreadGrid* g = w.vaSpread1();
    ASSERT_EQ(w.Spread().MaxRows(), 4);
    g->setFocus();
    g->setActiveCell(H::kTinKin, 1);
    // Column and row set one corner of the block, Col2 and Row2 the opposite one; the action then
    // selects what they span, so all four have to be set first.
    g->setCol(H::kTinKin);
    g->setRow(1);
    g->setCol2(H::kSikiKin);
    g->setRow2(2);
    g->setAction(spread::ActionSelectBlock);
    keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), g);
    EXPECT_EQ(cell(w, H::kTinKin, 1), "");
    EXPECT_EQ(cell(w, H::kTinKin, 2), "");
    EXPECT_EQ(cell(w, H::kSikiKin, 2), "");
    // Row 4 holds the totals. They go blank, which shows that the key ran the recomputation and
    // did not just empty the cells.
    EXPECT_EQ(cell(w, H::kTinKin, 4), "");
    EXPECT_EQ(cell(w, H::kBai, 1), "1");  // outside the block
}

TEST_F(LeaseWindowsTest, ImportAsksOnlyOverSeveralRowsAndCancelDiscardsIt)
{
    tree();
    rentKind(kIncome, 1);
    rentRow(kIncome, 1, "201号", 1, 90000, 80000, 5000);
    rentRow(kIncome, 2, "202号", 2, 90000, 70000, 0);
    rentRow(kBuilding, 1, "店舗", 1, 300000, 0, 0);
    rentRow(kBuilding, 2, "倉庫", 1, 10000, 0, 0);
    // Registered under the name the window asks for, so the import button opens the stub and no
    // real dialog has to be worked by the test.
    RegisterForm("frmDlgListBkn", [] { return new LeasePickStub; });
    ui::MsgRecorder rec;
    {
        frmH41 w;
        w.Open(reportFolder, report, kBuilding);
        LeasePickStub::answer = "";  // nothing chosen: nothing happens
        w.ImportButton()->click();
        // The pick is limited to the building's own group, allows a single choice and passes no
        // codes chosen beforehand.
        EXPECT_EQ(LeasePickStub::asked, (QVariantList{reportFolder, report, 6, kGroup, false, QString()}));
        EXPECT_EQ(rec.count(), 0);
        EXPECT_EQ(cell(w, H::kMeisho, 1), "店舗");

        LeasePickStub::answer = QString::number(kIncome);
        rec.answer(ui::MsgResult::Cancel);
        w.ImportButton()->click();
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.last().text, "現在のデータはクリアされます。よろしいですか？");
        EXPECT_EQ(rec.last().buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(cell(w, H::kMeisho, 1), "店舗");

        rec.answer(ui::MsgResult::Ok);
        w.ImportButton()->click();
        // Two imported rows and the totals. The former rows are replaced, not added to, and no
        // empty row follows the imported ones.
        ASSERT_EQ(w.Spread().MaxRows(), 3);
        EXPECT_EQ(cell(w, H::kMeisho, 1), "201号");
        // The rent comes from the last two rentRow figures, 80,000 less 5,000, and not from the
        // 90,000 before them.
        EXPECT_EQ(cell(w, H::kTinKin, 1), "75000");
        EXPECT_EQ(cell(w, H::kTinKin, 2), "70000");
        // The imported multipliers apply to the new rents: 75,000 × 1 + 70,000 × 2 = 215,000.
        EXPECT_EQ(w.Spread().CellValue(H::kTinKin, 3), 75000 + 140000);
        w.cmdCancel_Click();  // the import is not kept
        EXPECT_EQ(w.Result(), 0);
    }
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_MEISHO"), "1:店舗|2:倉庫");
    {
        // One data row is replaced without a question.
        hdb.execute("DELETE FROM T_CHINRYO WHERE F_BUKKEN_CODE = ? AND F_ROW = 2", {vb::Variant(kBuilding)});
        frmH41 w;
        w.Open(reportFolder, report, kBuilding);
        w.ImportButton()->click();
        // Still the two questions from the first window. The stub's answer is unchanged as well,
        // so this click imports the same node.
        EXPECT_EQ(rec.count(), 2);
        EXPECT_EQ(cell(w, H::kMeisho, 2), "202号");
        w.cmdOK_Click();
    }
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_MEISHO"), "0:|1:201号|2:202号");
}

TEST_F(LeaseWindowsTest, ShowFormGivesOneAfterOkOrCloseBoxAndZeroAfterCancel)
{
    tree();
    rentRow(kBuilding, 1, "店舗", 1, 300000, 0, 0);
    struct Case {
        const char* how;
        const char* typed;
        int result;
        QString stored;
    };
    // The order matters because the cases share one database. The two that discard come first and
    // must find the single stored row untouched; the first save then leaves a totals row and an
    // added empty row. The last case types into row 1, which is no longer the last data row, so
    // nothing more is added.
    const std::vector<Case> cases = {
        {"cancel", "変更A", 0, "1:店舗"},
        {"escape", "変更D", 0, "1:店舗"},  // Esc in the grid is ｷｬﾝｾﾙ
        {"close", "変更B", 1, "0:|1:変更B|2:"},
        {"ok", "変更C", 1, "0:|1:変更C|2:"},
    };
    for (const Case& c : cases) {
        const QString how = QString::fromLatin1(c.how);
        const QString typed = QString::fromUtf8(c.typed);
        // This has to be set up before ShowForm is called, because that call does not return until
        // the window is closed. The texts are captured by value.
        whenModal<frmH41>([how, typed](frmH41& w) {
            typeCell(w, H::kMeisho, 1, typed);
            if (how == "cancel")
                w.CancelButton()->click();
            else if (how == "close")
                w.close();
            else if (how == "escape") {
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), w.vaSpread1());
                // Without this way out, an Esc that did nothing would leave ShowForm waiting and
                // the test would hang instead of failing.
                if (w.isVisible()) {
                    ADD_FAILURE() << "Esc left the window open";
                    w.CancelButton()->click();
                }
            } else
                w.OkButton()->click();
        });
        QWidget* form = NewFormByName("frmH41");
        QVariant result;
        ASSERT_TRUE(CallFormMethod(form, "ShowForm", {reportFolder, report, kBuilding}, &result)) << c.how;
        ReleaseForm(form);
        EXPECT_EQ(result.toInt(), c.result) << c.how;
        EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_MEISHO"), c.stored) << c.how;
    }
}

TEST_F(LeaseWindowsTest, GridIsInTheEnterOrderAndFollowsTheWindowsWidth)
{
    tree();
    frmH41 w;
    w.Open(reportFolder, report, kBuilding);
    w.resize(1060, 600);
    // Key and focus checks need an active window; merely showing it does not guarantee that.
    ASSERT_TRUE(keys::showActive(&w));
    SpreadGrid* grid = w.vaSpread1();
    // The grid is the window's field of the Enter order; Enter inside it is
    // the grid's own: on to the next shown cell, the focus staying.
    EXPECT_EQ(w.Focus().ControlAt(0), grid);
    grid->setFocus();
    grid->setActiveCell(H::kKubun, 1);
    keys::enter(grid);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), grid);
    EXPECT_EQ(grid->activeCol(), H::kMeisho);

    // The grid spans the scroller's visible width at any window width.
    auto widthAt = [&](int windowWidth, const char* name) {
        w.resize(windowWidth, 600);
        // Lets the layout act on the new size before any width is read.
        QApplication::processEvents();
        const int visible = w.Container()->visibleWidth();
        EXPECT_LE(grid->width(), visible) << windowWidth;
        // The 60 pixels leave room for margins, while a grid stuck at a fixed width would still
        // fail at one of the two sizes.
        EXPECT_GE(grid->width(), visible - 60) << windowWidth;
        shot(w, name);
        return grid->width();
    };
    const int narrow = widthAt(820, "frmH41_narrow");
    const int wide = widthAt(1400, "frmH41_wide");
    // The window grows by 580 pixels, from 820 to 1400, and the grid has to take at least 500 of
    // them.
    EXPECT_GE(wide - narrow, 500);
    w.CancelButton()->click();
}

TEST_F(LeaseWindowsTest, SaveErrorShowsOnceAndKeepsTheRows)
{
    tree();
    rentRow(kBuilding, 1, "店舗", 1, 300000, 0, 0);
    // Created after rentRow, which itself inserts into this table and would be refused as well.
    // From here on any insert by the save fails.
    hdb.execute("CREATE TRIGGER refuse_rent BEFORE INSERT ON T_CHINRYO BEGIN SELECT RAISE(ABORT, 'no'); END");
    ui::MsgRecorder rec;
    frmH41 w;
    w.Open(reportFolder, report, kBuilding);
    typeCell(w, H::kMeisho, 1, "変更");
    w.cmdOK_Click();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_TRUE(rec.last().text.startsWith("エラー番号：")) << rec.last().text.toStdString();
    // The failed save has to leave the table as it was: the old row is still there and the changed
    // name is nowhere.
    EXPECT_EQ(rows("T_CHINRYO", kBuilding, "F_MEISHO"), "1:店舗");
}

// --- the lease-status dialog --------------------------------------------------------

namespace {

// Does for the dialog what typeCell does for the rent window: text first, then the change handler,
// which also recomposes the sentence.
void typeLease(frmDlgChintai& d, int col, int row, const QString& text)
{
    d.Grid()->setTextAt(col, row, text);
    d.GridChanged(col, row);
}

}  // namespace

TEST_F(LeaseWindowsTest, LeaseStatusOpensWithItsListsAndPresetEras)
{
    frmDlgChintai d;
    EXPECT_EQ(d.windowTitle(), "詳細入力");
    EXPECT_EQ(d.findChild<QLabel*>("Label1_263")->text(), "賃貸借状況");
    EXPECT_EQ(d.findChild<QLabel*>("Label2_1")->text(), "表を入力して下さい");
    // Open fills the dialog without running it modally, so its state can be checked directly. The
    // empty last argument means no text is passed in, and the dialog composes its own.
    d.Open(reportFolder, report, kBuilding, "");
    ClaSpread& s = d.Spread();
    EXPECT_EQ(s.MaxCols(), 28);
    EXPECT_EQ(s.CellText(0, 1), "賃貸借");
    EXPECT_EQ(s.CellText(10, 0), "占有権原");
    EXPECT_EQ(s.CellText(28, 0), "備考");
    for (int c : D::kEraColumns) {
        EXPECT_EQ(d.Grid()->getTextAt(c, 1), "令和") << c;
        EXPECT_EQ(s.CellCboData(c, 1), "令和\t平成\t昭和") << c;
    }
    EXPECT_EQ(s.CellCboData(D::kKengen, 1), "賃借権\t転借権");
    EXPECT_EQ(s.CellCboData(D::kKosin, 1), "合意更新");
    EXPECT_EQ(s.CellCboData(D::kHenkan, 1), "返還義務有り\t返還義務無し\t返還義務不明");
    // Untouched preset dates compose with blanks.
    EXPECT_EQ(d.SentenceBox()->text(), "占有開始日　:令和  年  月  日\r\n契約日　　　:令和  年  月  日\r\n"
                                       "最新契約期間:令和  年  月  日～令和  年  月  日");
    d.show();
    shot(d, "frmDlgChintai");
}

TEST_F(LeaseWindowsTest, LeaseStatusKeepsAPassedTextUntilTheFirstChangeAndSavesItsRows)
{
    // The callback fills these while ShowForm is running, so capturing them by reference is fine;
    // they outlive that call and are checked after it.
    QString shownFirst, shownAfter;
    // The dialog is awaited as its base type and then cast. The cast is unchecked and holds
    // because the only dialog opened here is the lease-status one.
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        auto& d = static_cast<frmDlgChintai&>(q);
        shownFirst = d.SentenceBox()->text();
        // Otherwise the preset eras would put blank date lines into the sentence. Setting the text
        // without calling GridChanged does not count as a change, so the passed text is not yet
        // replaced.
        for (int c : D::kEraColumns)
            d.Grid()->setTextAt(c, 1, QString());
        typeLease(d, D::kKasi, 1, "甲");
        // An entry in the last row adds one below it, headed as the first sublease. Typing into
        // row 2 later adds a third in the same way.
        EXPECT_EQ(d.Spread().MaxRows(), 2);
        EXPECT_EQ(d.Spread().CellText(0, 2), "転貸1");
        typeLease(d, D::kKari, 2, "乙");
        typeLease(d, D::kTinryo, 2, "85000");
        shownAfter = d.SentenceBox()->text();
        d.OkButton()->click();
    });
    frmDlgChintai d;
    const QString result = d.ShowForm(reportFolder, report, kBuilding, "前の文");
    EXPECT_EQ(shownFirst, "前の文");
    // With several rows, each part starts with its row header in brackets. Empty fields and the
    // empty third row leave no line, and the rent gets its thousands separator only in the text,
    // not in the table.
    EXPECT_EQ(shownAfter, "(賃貸借)\r\n貸主　　　　:甲\r\n(転貸1)\r\n借主　　　　:乙\r\n月額賃料　　:85,000円");
    EXPECT_EQ(result, shownAfter);
    EXPECT_EQ(rows("T_CHINTAI", kBuilding, "F_KASI_NAME"), "1:甲|2:");
    EXPECT_EQ(rows("T_CHINTAI", kBuilding, "F_TUKI_TINRYO"), "1:0|2:85000");
    EXPECT_EQ(updateStamp(), "2025/06/07 08:09:10");

    // Back in the grid, with the row after them empty.
    frmDlgChintai again;
    again.Open(reportFolder, report, kBuilding, "");
    EXPECT_EQ(again.Spread().MaxRows(), 3);
    EXPECT_EQ(again.Grid()->getTextAt(D::kKari, 2), "乙");
    // The preset eras do not go into a row that was stored without them; here row 2 has none.
    EXPECT_EQ(again.Grid()->getTextAt(D::kSenyuEra, 2), "");
    EXPECT_EQ(again.SentenceBox()->text(), shownAfter);
}

// The dialog asks for the table: it opens on the table's first shown cell
// (印 is hidden), so the first keys go there.
TEST_F(LeaseWindowsTest, LeaseStatusOpensOnTheTablesFirstShownCell)
{
    QWidget* focused = nullptr;
    int col = 0, row = 0;
    QString typed;
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        auto& d = static_cast<frmDlgChintai&>(q);
        keys::showActive(&d);
        // Focus may arrive only after some events have been handled. The limit of 100 rounds makes
        // a missing focus fail the check below instead of looping for ever.
        for (int i = 0; i < 100 && !QApplication::focusWidget(); ++i)
            QApplication::processEvents();
        focused = QApplication::focusWidget();
        col = d.Grid()->activeCol();
        row = d.Grid()->activeRow();
        // Right along the row to 年, then the year.
        keys::press(Qt::Key_Right);
        keys::type("5");
        // Enter ends the cell's edit, so the year is in the grid when it is read on the next line.
        keys::enter();
        typed = d.Grid()->getTextAt(D::kSenyuNen, 1);
        d.CancelButton()->click();
    });
    frmDlgChintai d;
    d.ShowForm(reportFolder, report, kBuilding, "");
    EXPECT_EQ(focused, d.Grid());
    EXPECT_EQ(col, D::kSenyuEra);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(typed, "5");
}

TEST_F(LeaseWindowsTest, LeaseStatusCancelKeepsTheRowsAndDeletingEveryRowEmptiesThem)
{
    D::Line kept;
    kept[D::kKasi] = "甲";
    // Stores one row directly, without a dialog, as the starting state for both parts of the test.
    D::SaveChintaiRows(hdb, report, kBuilding, {kept});
    {
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            auto& d = static_cast<frmDlgChintai&>(q);
            typeLease(d, D::kKasi, 1, "変更");
            d.CancelButton()->click();
        });
        frmDlgChintai d;
        // Cancel gives back an empty string, not the text that was passed in, so a caller has to
        // take empty as no new text.
        EXPECT_EQ(d.ShowForm(reportFolder, report, kBuilding, "元の文"), "");
        EXPECT_EQ(rows("T_CHINTAI", kBuilding, "F_KASI_NAME"), "1:甲");
    }
    {
        // 行挿入 and 行削除 recompose; the only row deleted leaves an empty one,
        // and the close box saves that: no row is left.
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            auto& d = static_cast<frmDlgChintai&>(q);
            d.Grid()->setActiveCell(D::kKasi, 1);
            d.InsertButton()->click();
            EXPECT_EQ(d.Spread().MaxRows(), 3);
            EXPECT_EQ(d.Spread().CellText(0, 2), "転貸1");
            EXPECT_TRUE(d.SentenceBox()->text().startsWith("(賃貸借)"));
            // Three rows are present: the inserted one, 甲 and the empty one. The third deletion
            // hits the only row left, which is replaced by an empty row.
            for (int i = 0; i < 3; ++i)
                d.DeleteButton()->click();
            EXPECT_EQ(d.Spread().MaxRows(), 1);
            EXPECT_EQ(d.SentenceBox()->text(), "");
            q.close();
        });
        frmDlgChintai d;
        // Here the empty result comes from a save, not from a cancel: the composed text itself is
        // empty. The table shows the difference, since its row is gone.
        EXPECT_EQ(d.ShowForm(reportFolder, report, kBuilding, ""), "");
        EXPECT_EQ(rows("T_CHINTAI", kBuilding, "F_KASI_NAME"), "");
    }
}

#include "LeaseWindowsTest.moc"

// The window as the building screen opens it, under a main window with its
// bars at the top of the screen: by name, ShowForm, typed into by keys.
TEST_F(LeaseWindowsTest, OpensBelowTheMainBarsWithAFullWidthGridThatKeepsTabAndSpace)
{
    tree();
    QMainWindow main;
    main.addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("保存"));
    main.setCentralWidget(new QWidget);
    main.setGeometry(0, 0, 1280, 900);
    main.show();
    KeepWindowsClearOfMainBars(&main);
    // The central widget starts where the bars end, so its top edge in screen coordinates is the
    // limit. It is read after show(), when the layout has given the bars their height.
    const int barsBottom = main.centralWidget()->mapToGlobal(QPoint(0, 0)).y();

    // The values are copied out while the window is open, because the form is released before the
    // checks run.
    struct Seen {
        QRect frame;
        QSize size;
        int gridWidth = 0, visibleWidth = 0;
        bool gridKeptFocus = false;
        bool openAfterSpace = false;
        int col = 0;
        QString kubun, meisho;
        QString vacant;
    } seen;
    whenModal<frmH41>([&seen](frmH41& w) {
        QApplication::processEvents();
        seen.frame = w.frameGeometry();
        seen.size = w.size();
        seen.gridWidth = w.vaSpread1()->width();
        seen.visibleWidth = w.Container()->visibleWidth();
        shot(w, "frmH41_opened");
        SpreadGrid* grid = w.vaSpread1();
        grid->setFocus();
        grid->setActiveCell(H::kKubun, 1);
        keys::type(QStringLiteral("A"));
        keys::press(Qt::Key_Tab);
        keys::type(QStringLiteral("B"));
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Tab);  // 階数倍 to 空室
        seen.gridKeptFocus = ctl::controlOf(QApplication::focusWidget()) == grid;
        keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // Space on a focused OK or ｷｬﾝｾﾙ button would have closed the window, so its being still
        // visible shows that the key went to the cell.
        seen.openAfterSpace = w.isVisible();
        seen.col = grid->activeCol();
        seen.kubun = grid->getTextAt(H::kKubun, 1);
        seen.meisho = grid->getTextAt(H::kMeisho, 1);
        seen.vacant = grid->getTextAt(H::kKuChk, 1);
        w.CancelButton()->click();
    });
    QWidget* form = NewFormByName("frmH41");
    QVariant result;
    ASSERT_TRUE(CallFormMethod(form, "ShowForm", {reportFolder, report, kBuilding}, &result));
    ReleaseForm(form);

    EXPECT_GE(seen.frame.top(), barsBottom);
    // The size the window takes when it is opened by name, with no resize by the test.
    EXPECT_EQ(seen.size, QSize(1060, 600));
    // The grid takes the scroller's width less its margins, not the page's least.
    EXPECT_LE(seen.gridWidth, seen.visibleWidth);
    // The same 60-pixel allowance as in the width test, this time at the opening size.
    EXPECT_GE(seen.gridWidth, seen.visibleWidth - 60);
    EXPECT_GT(seen.gridWidth, 800);
    // Tab walked the cells: the space ticked 空室 instead of pressing a button.
    EXPECT_TRUE(seen.gridKeptFocus);
    EXPECT_TRUE(seen.openAfterSpace);
    EXPECT_EQ(seen.col, H::kKuChk);
    EXPECT_EQ(seen.kubun, "A");
    EXPECT_EQ(seen.meisho, "B");
    // A ticked check cell reads back as the text 1.
    EXPECT_EQ(seen.vacant, "1");
    EXPECT_EQ(result.toInt(), 0);
}
