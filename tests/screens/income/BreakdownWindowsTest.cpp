// The two income breakdown sub-screens offscreen: opened from the income
// screen's buttons on a new node, saved and reopened, the row buttons and the
// block-clear key, the yield dialog, the totals the income screen takes back
// under each method, printing through the installed hook, a failed save, and
// typing by keys.
#include "IncomeFixture.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTChinryo.h"
#include "screens/income/BreakdownPrint.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/frmH70.h"
#include "screens/income/frmH75.h"
#include "screens/income/frmH76.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>

namespace {

using H75 = frmH75Model;
using H76 = frmH76Model;
using IM = frmH70Model;

// The yield dialog by name: records what it is asked and hands back `answer`.
class RateKStub : public QWidget {
    Q_OBJECT
public:
    // Static because the dialog is built by the registered factory and the test holds no pointer
    // to it. The value outlives a test, so set it before the click that opens the dialog.
    static inline double answer = 0;
    static inline QVariantList asked;
    // Invokable so that it can be called by name. The arguments are stored in order, which puts
    // kind at index 3 of asked.
    Q_INVOKABLE double ShowForm(const QString& folder, int report, int node, int kind, double value)
    {
        asked = {folder, report, node, kind, value};
        return answer;
    }
};

// The main window by name: the addresses and tool bars it is told.
class AddressMainStub : public QWidget {
    Q_OBJECT
public:
    // The class name is what makes this widget pass for the main window when a screen looks for
    // frmMain.
    AddressMainStub() { SetFormClassName(this, QStringLiteral("frmMain")); }
    QStringList told;
    Q_INVOKABLE void SetAddressBar(const QString& text) { told << text; }
    // Goes into the same list as the addresses, so a test can check the order of the two calls as
    // well as their values.
    Q_INVOKABLE void DispToolbar(int set) { told << QStringLiteral("toolbar %1").arg(set); }
};

// Opens the screens on the base fixture's report and node, and reads the tables back directly, so
// what a test expects of a save does not depend on the screen's own loading.
class BreakdownWindowsTest : public IncomeTest {
protected:
    void SetUp() override
    {
        IncomeTest::SetUp();
        RegisterIncomeForms();
    }
    // A printer installed by a test may capture that test's locals by reference, so the hook is
    // emptied here before another test can run into it.
    void TearDown() override
    {
        SetBreakdownSheetPrinter({});
        IncomeTest::TearDown();
    }
    // Puts a text in a cell and then reports the change to the roll, which recomputes and may add
    // a row. Setting the text alone is not enough for the tests that expect totals. Column comes
    // before row in both calls.
    static void typeCell(BreakdownScreen& w, int col, int row, const QString& text)
    {
        w.vaSpread1()->setTextAt(col, row, text);
        w.Roll().CellChanged(col, row);
    }
    static QString cell(BreakdownScreen& w, int col, int row) { return w.vaSpread1()->getTextAt(col, row); }
    // The node's rows of a table, "F_ROW:column" joined by "|" in F_ROW order.
    QString rows(const QString& table, const QString& column, std::int32_t node = kIncome)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // codes are bound. A node without rows gives an empty string.
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_ROW, %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW")
                .arg(column, table),
            {vb::Variant(report), vb::Variant(node)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << CnvStrVal(rs.value(0)) + ":" + CnvStrVal(rs.value(1));
        return out.join("|");
    }
    QString value(const QString& table, const QString& column, std::int32_t node = kIncome)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column, table),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    std::int32_t rowCount(const QString& table, std::int32_t node = kIncome)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(table),
                     {vb::Variant(report), vb::Variant(node)});
    }
    static void shot(QWidget& w, const char* name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
    // A filled income and expense breakdown: a unit row, parking, yields.
    static void fill75(frmH75& w)
    {
        // Editing the last unit row adds an empty one below it. A new node has one unit row and
        // the totals row; row 1 typed here makes row 2 for the parking, and typing that makes row
        // 3, so the totals end up in row 4.
        typeCell(w, H75::kMeisho, 1, "101号");
        typeCell(w, H75::kBai, 1, "2");
        typeCell(w, H75::kTinMen, 1, "50");
        typeCell(w, H75::kTan, 1, "2000");
        // Two months of the row's rent: 2 × (50 × 2,000) = 200,000 as deposit.
        typeCell(w, H75::kHoshoMon, 1, "2");
        typeCell(w, H75::kKubun, 2, "駐車場");
        typeCell(w, H75::kKin, 2, "20000");
        w.Combo1[11]->setListIndex(0);
        // A rate in percent applied to the deposit: 2 % of 200,000 gives the 4,000 expected in box
        // 79.
        w.ImNumber1[80]->setValue(2);
        // A rate in percent of the gross income: 5 % of 2,704,000 gives the 135,200 expected in
        // box 127.
        w.ImNumber1[125]->setValue(5);
        // Boxes 1 and 0 get different rates, 5 and 8, so that a test can tell which of them the
        // income screen took back.
        w.ImNumber1[1]->setValue(5);
        w.ImNumber1[0]->setValue(8);
        w.ImText1[23]->setText("自販機");
        w.ImNumber1[73]->setValue(60000);
    }

    // Collects the texts of the messages and gives back the answers queued with answer(). Most
    // tests end by checking that no message came up.
    ui::MsgRecorder boxes;
};

}  // namespace

// Runs the same checks on both sub-screens. They use different tables but should treat a new node
// alike.
TEST_F(BreakdownWindowsTest, NewNodeFromTheIncomeScreenWritesOneRowAndTwoRentRows)
{
    struct Case {
        const char* form;
        int button;
        const char* table;
        const char* rentTable;
    } cases[] = {
        {"frmH75", 0, "T_SHUEKIUTI", "T_CHINRYO"},
        {"frmH76", 2, "T_SHUEKIUTINO2", "T_CHINRYONO2"},
    };
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    s.Option1[2]->setValue(true);  // ③: both buttons enabled
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The checks inside the lambda run only if the screen opens. Without this flag a button
        // that does nothing would let them pass unnoticed.
        bool seen = false;
        whenModal<BreakdownScreen>([&](BreakdownScreen& w) {
            seen = true;
            // One empty unit row and the totals row, which is the last one on the screen.
            EXPECT_EQ(w.Spread().MaxRows(), 2);
            EXPECT_EQ(w.Spread().CellText(0, 2), "計");
            EXPECT_TRUE(w.Spread().CellLock(3, 2));
            EXPECT_EQ(w.Spread().CellForeColor(3, 2), 255);
            EXPECT_EQ(cell(w, 4, 1), "1");
            // The box numbers have gaps; value(i) gives null for a number without a box, and the
            // loop skips it.
            for (int i = 0; i < 42; ++i)
                if (ctl::ImNumber* n = w.ImNumber1.value(i)) {
                    EXPECT_EQ(n->value(), 0) << i;
                }
            w.OkButton()->click();
        });
        // The handler has to be in place before this click, because the click opens the modal
        // screen and comes back after it has closed.
        s.cmdH71[c.button]->click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(rowCount(c.table), 1);
        // The totals row is stored as F_ROW 0 although it is shown last, and the unit rows count
        // from 1. A new unit row starts with a multiplier of 1, the totals row with 0.
        EXPECT_EQ(rows(c.rentTable, "F_BAI"), "0:0|1:1");
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Notes the boxes and cells while the first window is open, saves, and compares them with a second
// window that loads the same node. The stored rows are checked in between, so a fault in saving is
// not hidden by a matching one in loading.
TEST_F(BreakdownWindowsTest, IncomeBreakdownSavesAndReopensEveryInput)
{
    QMap<int, double> shown;
    QStringList cells;
    whenModal<frmH75>([&](frmH75& w) {
        fill75(w);
        EXPECT_EQ(w.Spread().MaxRows(), 4);  // the last unit row edited: an empty row above "計"
        // Rows 2 × 50 ㎡ × 2,000 = 200,000; deposit 2 months of 100,000 (not doubled).
        EXPECT_EQ(cell(w, H75::kKin, 1), "100000");
        EXPECT_EQ(cell(w, H75::kHoshoKin, 1), "200000");
        // The total is 2 × 100,000. The parking row's 20,000 is left out of it and shows up in box
        // 9 instead, as 20,000 × 12 = 240,000.
        EXPECT_EQ(cell(w, H75::kKin, 4), "200000");  // parking out of 計
        EXPECT_EQ(cell(w, H75::kTan, 4), "");
        // Twelve months of the rent total: 200,000 × 12.
        EXPECT_EQ(w.ImNumber1[82]->value(), 2400000);
        EXPECT_EQ(w.ImNumber1[9]->value(), 240000);
        EXPECT_EQ(w.ImNumber1[79]->value(), 4000);
        // Gross income is the sum of rent, parking, the yield on the deposit and the 60,000 typed
        // as other income: 2,704,000.
        EXPECT_EQ(w.ImNumber1[72]->value(), 2400000 + 240000 + 4000 + 60000);
        EXPECT_EQ(w.ImNumber1[127]->value(), 135200);
        // Both lists are noted, so the boxes in Copies are compared after reopening as well as
        // those in Fields.
        for (const auto* list : {&H75::Fields(), &H75::Copies()})
            for (const H75::Field& f : *list)
                shown[f.index] = w.ImNumber1[f.index]->value();
        for (int r = 1; r <= 4; ++r)
            cells << w.Roll().RowCells(r).join(",");
        // The values are noted before this click because the window closes with it.
        w.OkButton()->click();
    });
    {
        frmH75 w;
        // ShowForm returns 1 when the screen was saved; the cancel test below gets 0.
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome)), 1);
    }
    // Row 3 is the empty row that grew under the parking row. It is saved too, so the reopened
    // screen again has four rows.
    EXPECT_EQ(rows("T_CHINRYO", "F_MEISHO"), "0:|1:101号|2:|3:");
    EXPECT_EQ(rows("T_CHINRYO", "F_KUBUN"), "0:|1:|2:駐車場|3:");
    EXPECT_EQ(rows("T_CHINRYO", "F_TIN_KIN_1"), "0:200000|1:100000|2:20000|3:0");
    EXPECT_EQ(value("T_SHUEKIUTI", "F_SHUEKI_TTL"), "2704000");
    EXPECT_EQ(value("T_SHUEKIUTI", "F_SONOTA_S_TEXT"), "自販機");
    // Reopened: every box and every cell as it was.
    frmH75 again;
    ASSERT_TRUE(again.Open(reportFolder, report, kIncome));
    for (auto it = shown.begin(); it != shown.end(); ++it)
        EXPECT_EQ(again.ImNumber1[it.key()]->value(), it.value()) << it.key();
    QStringList again_cells;
    // Goes by the reopened screen's own row count, so a row too many or too few changes the length
    // of the list and fails the comparison.
    for (int r = 1; r <= again.Spread().MaxRows(); ++r)
        again_cells << again.Roll().RowCells(r).join(",");
    EXPECT_EQ(again_cells, cells);
    EXPECT_EQ(again.ImText1[23]->text(), "自販機");
    EXPECT_EQ(again.Combo1[11]->listIndex(), 0);
    again.cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(BreakdownWindowsTest, StoredRowsGoWhereTheirRowNumbersSayAndTextsOfferTheirMasters)
{
    // Rows 1 and 3 and the totals row: row 2 comes back empty, "計" last.
    for (const auto& [code, row, name] : {std::tuple{801, 0, "計"}, std::tuple{802, 1, "一"}, std::tuple{803, 3, "三"}})
        hdb.execute("INSERT INTO T_CHINRYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_MEISHO, F_BAI) "
                    "VALUES (?, ?, ?, ?, ?, 1)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(kIncome), vb::Variant(row),
                     vb::Variant(QString::fromUtf8(name))});
    frmH75 w;
    ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
    // The highest stored number, 3, sets the number of unit rows, and the totals row comes on top
    // of that.
    ASSERT_EQ(w.Spread().MaxRows(), 4);
    EXPECT_EQ(cell(w, H75::kMeisho, 1), "一");
    EXPECT_EQ(cell(w, H75::kMeisho, 2), "");
    // The gap is filled with a fresh row, which has the default multiplier 1 and not an empty
    // cell.
    EXPECT_EQ(cell(w, H75::kBai, 2), "1");
    EXPECT_EQ(cell(w, H75::kMeisho, 3), "三");
    EXPECT_EQ(w.Spread().CellText(0, 4), "計");
    EXPECT_EQ(cell(w, H75::kMeisho, 4), "");  // recomputed: nothing is summed there
    // The pairs follow no number order: 26 comes before 25, and 24 is last. A text box finds its
    // list of standard phrases by this title.
    const std::pair<int, const char*> masters[] = {
        {23, "その他収入"}, {26, "公租公課"}, {25, "貸倒れ準費"}, {24, "その他費用"}};
    for (const auto& [index, title] : masters)
        EXPECT_EQ(w.MasterTitleOf(w.ImText1[index]), QString::fromUtf8(title)) << index;
    EXPECT_EQ(w.MasterIndexOf(w.ImNumber1[1]), 0);
    EXPECT_EQ(w.Combo1[11]->listCount(), 2);
    EXPECT_EQ(w.Combo1[11]->itemText(1), "1-実際賃料");
    // The window title and the address told to the main window are two separate texts; the address
    // alone names the method in brackets.
    EXPECT_EQ(w.windowTitle(), "ホーム > 評価書 > 収益　> 収入費用内訳");
    EXPECT_EQ(w.Address(), "ホーム > 評価書 > 収益（直接還元法）> 収入費用内訳");
    EXPECT_EQ(w.findChild<QWidget*>("lblMenu")->property("text").toString(), "収益内訳");
    w.cmdCancel_Click();
}

// Runs both ways out on the same node, cancel first. The result of ShowForm tells them apart: 0
// after cancel, 1 after the close box, which counts as a save.
TEST_F(BreakdownWindowsTest, CancelWritesNothingAndTheCloseBoxSaves)
{
    for (const char* how : {"cancel", "close"}) {
        SCOPED_TRACE(how);
        whenModal<frmH75>([how](frmH75& w) {
            typeCell(w, H75::kMeisho, 1, "消える");
            if (QString::fromUtf8(how) == "cancel")
                w.CancelButton()->click();
            else
                w.close();
        });
        frmH75 w;
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome)), QString::fromUtf8(how) == "cancel" ? 0 : 1);
    }
    // The name was typed in the last unit row, so an empty row 2 was added and saved with it.
    EXPECT_EQ(rows("T_CHINRYO", "F_MEISHO"), "0:|1:消える|2:");
    // Report code 0: nothing is written, whatever closes the window.
    int shown = 0;
    // Here the screens are made and called by name, the way other forms reach them, with 0 as the
    // report code.
    for (const char* form : {"frmH75", "frmH76"}) {
        whenModal<BreakdownScreen>([&shown](BreakdownScreen& w) {
            ++shown;
            typeCell(w, 3, 1, "無");
            w.OkButton()->click();
        });
        QWidget* w = NewFormByName(QString::fromUtf8(form));
        QVariant result;
        CallFormMethod(w, "ShowForm", {reportFolder, 0, int(kIncome2)}, &result);
        ReleaseForm(w);
    }
    // Both screens did open and were closed with OK, so the test did not pass for want of a
    // window.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(rowCount("T_CHINRYO", kIncome2) + rowCount("T_CHINRYONO2", kIncome2) + rowCount("T_SHUEKIUTI", kIncome2)
                  + rowCount("T_SHUEKIUTINO2", kIncome2),
              0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(BreakdownWindowsTest, RowButtonsRefuseWithTheirMessagesAndKeepRecordsWithTheirRows)
{
    // A stored row with columns the screen has no cell for: they move with the row.
    hdb.execute("INSERT INTO T_CHINRYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_MEISHO, F_BAI, F_TOKKI) "
                "VALUES (901, ?, ?, 1, 'A', 1, '特約A')",
                {vb::Variant(report), vb::Variant(kIncome)});
    frmH75 w;
    ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
    SpreadGrid* g = w.vaSpread1();
    ASSERT_EQ(w.Spread().MaxRows(), 2);
    // Button 2 copies from the row above. Row 1 has none above it and row 2 is the totals row, so
    // both are refused with the same message.
    for (int row : {1, 2}) {
        g->setActiveCell(3, row);
        w.CSCmdBtn2(2)->click();
    }
    g->setActiveCell(3, 2);
    // On the totals row the delete button refuses at once, without asking first.
    w.CSCmdBtn2(7)->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"この行には複写できません。", "この行には複写できません。",
                                          "合計行は削除できません。"}));
    EXPECT_EQ(w.Spread().MaxRows(), 2);
    // 行挿入 above row 1; 行削除 asks, Cancel keeps the row.
    g->setActiveCell(3, 1);
    w.CSCmdBtn2(1)->click();
    ASSERT_EQ(w.Spread().MaxRows(), 3);
    // The stored row has moved down by one, and its record has to move with it.
    EXPECT_EQ(cell(w, H75::kMeisho, 2), "A");
    // Empties the list so that the check below sees just the two delete questions.
    boxes.clear();
    // The answers are used up in order: the first click on delete gets Cancel and keeps three
    // rows, the second gets Ok and leaves two.
    boxes.answer({ui::MsgResult::Cancel, ui::MsgResult::Ok});
    g->setActiveCell(3, 1);
    w.CSCmdBtn2(7)->click();
    EXPECT_EQ(w.Spread().MaxRows(), 3);
    w.CSCmdBtn2(7)->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"1行目を削除しても良いですか？", "1行目を削除しても良いですか？"}));
    ASSERT_EQ(w.Spread().MaxRows(), 2);
    EXPECT_EQ(cell(w, H75::kMeisho, 1), "A");
    // Editing the last unit row grows one; 同上 on it copies row 1 and grows another.
    typeCell(w, H75::kTinMen, 1, "10");
    ASSERT_EQ(w.Spread().MaxRows(), 3);
    g->setActiveCell(3, 2);
    w.CSCmdBtn2(2)->click();
    EXPECT_EQ(cell(w, H75::kMeisho, 2), "A");
    EXPECT_EQ(w.Spread().MaxRows(), 4);
    w.cmdOK_Click();
    // F_TOKKI has no cell on the screen, so it can survive only in the record behind the row. Row
    // 1 kept it through the insert and the delete, row 2 got it with the copy, and the empty row 3
    // has none.
    EXPECT_EQ(rows("T_CHINRYO", "F_TOKKI"), "0:|1:特約A|2:特約A|3:");
}

TEST_F(BreakdownWindowsTest, ShiftDeleteClearsTheBlockAndDeleteAloneDoesNot)
{
    frmH75 w;
    ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
    // The keys are sent to a window that has to be shown and active, unlike the tests that set
    // cells by code.
    ASSERT_TRUE(keys::showActive(&w));
    typeCell(w, H75::kKin, 1, "1000");
    typeCell(w, H75::kKin, 2, "2000");
    SpreadGrid* g = w.vaSpread1();
    // Marks rows 1 and 2 of the amount column. The corners are set first, since the action works
    // on whatever they hold at that moment. It is called again before the second key press, so
    // both presses start from the same block.
    auto select = [&] {
        g->setFocus();
        g->setActiveCell(H75::kKin, 1);
        g->setCol(H75::kKin);
        g->setRow(1);
        g->setCol2(H75::kKin);
        g->setRow2(2);
        g->setAction(spread::ActionSelectBlock);
    };
    select();
    // Without Shift the key must leave the block as it was.
    keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), g);
    EXPECT_EQ(cell(w, H75::kKin, 2), "2000");
    select();
    keys::press(Qt::Key_Delete, Qt::ShiftModifier, QString(), g);
    EXPECT_EQ(cell(w, H75::kKin, 1), "");
    EXPECT_EQ(cell(w, H75::kKin, 2), "");
    EXPECT_EQ(cell(w, H75::kKin, 4), "");  // 計 recomputed
    // The block clear also recomputes the boxes outside the grid, not just the cells.
    EXPECT_EQ(w.ImNumber1[83]->value(), 0);
    w.cmdCancel_Click();
}

TEST_F(BreakdownWindowsTest, BuildingTaxLocksWhileARateIsGivenAndYieldButtonsAskTheDialog)
{
    // Has to be registered before a yield button is clicked, because the dialog is created by its
    // name at that point.
    RegisterForm(QStringLiteral("frmDlgRateK"), [] { return new RateKStub; });
    frmH75 w;
    ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
    // No rate has been given yet, so the tax can be typed and the box is not locked.
    w.ImNumber1[107]->setValue(55555);
    EXPECT_FALSE(ctl::isReadOnly(w.ImNumber1[107]));
    w.ImNumber1[93]->setValue(100000);
    // 100,000 × 123.45 = 12,345,000, which is cut to three leading digits as 12,300,000.
    w.ImNumber1[102]->setValue(123.45);
    w.ImNumber1[112]->setValue(14);
    w.ImNumber1[113]->setValue(100);
    // 12,300,000 (three leading digits) × 100 % × 14 / 1000 = 172,200, hundreds cut.
    EXPECT_EQ(w.ImNumber1[92]->value(), 12300000);
    EXPECT_EQ(w.ImNumber1[107]->value(), 172200);
    EXPECT_TRUE(ctl::isReadOnly(w.ImNumber1[107]));
    // With both rates back at 0 there is nothing left to compute the tax from, so the box opens
    // for typing again.
    w.ImNumber1[112]->setValue(0);
    w.ImNumber1[113]->setValue(0);
    EXPECT_FALSE(ctl::isReadOnly(w.ImNumber1[107]));
    // Typed from now on: a recomputation keeps it.
    w.ImNumber1[107]->setValue(66666);
    // Changes the building value and so sets off a recomputation. With no rate given it must not
    // overwrite the typed tax.
    w.ImNumber1[93]->setValue(200000);
    EXPECT_EQ(w.ImNumber1[107]->value(), 66666);
    // The tax is the one expense filled in, so the expense total equals it.
    EXPECT_EQ(w.ImNumber1[126]->value(), 66666);

    struct Case {
        int button, box, kind;
        double answer, expected;
    } cases[] = {{2, 1, 0, 4.5, 4.5}, {0, 0, 1, 9, 9}, {2, 1, 0, 0, 4.5}};
    for (const Case& c : cases) {
        // Set before the click, since the dialog answers during it.
        RateKStub::answer = c.answer;
        w.cmdDialog2[c.button]->click();
        EXPECT_EQ(RateKStub::asked.value(3).toInt(), c.kind);
        EXPECT_EQ(w.ImNumber1[c.box]->value(), c.expected);
    }
    EXPECT_EQ(w.ImNumber1[4]->value(), 4.5);  // ③ takes ①'s rate
    EXPECT_EQ(w.cmdDialog2[2]->toolTip(), "簡易入力画面入力します");
    EXPECT_EQ(w.ImNumber1[1]->toolTip(), "【還元利回り】　①還元利回りを入力　②粗利回りを入力");
    EXPECT_EQ(w.ImNumber1[5]->toolTip(), "【収益価格】　評価額を端数処理した価格もしくは数値入力");
    w.cmdCancel_Click();
}

// Compares what the sub-screen showed just before OK with what the income screen holds afterwards,
// for the three methods in turn, and then does the same for the other sub-screen with fixed
// numbers.
TEST_F(BreakdownWindowsTest, IncomeScreenTakesBackTheTotalsUnderEachMethod)
{
    struct Case {
        int method;
        // fill75 sets box 1 to 5 and box 0 to 8. Methods 0 and 2 take the first and method 1 takes
        // the second.
        double rate;
    } cases[] = {{0, 5}, {1, 8}, {2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        frmH70 s;
        s.ShowForm(reportFolder, report, kIncome, false);
        s.Option1[c.method]->setValue(true);
        double gross = 0, expenses = 0, ratio = 0, net1 = 0, net3 = 0;
        whenModal<frmH75>([&](frmH75& w) {
            // From the second pass on the screen opens with the rows saved before. The same values
            // are typed over them, so the totals come out the same.
            fill75(w);
            gross = w.ImNumber1[72]->value();
            expenses = w.ImNumber1[126]->value();
            ratio = w.ImNumber1[103]->value();
            net1 = w.ImNumber1[10]->value();
            net3 = w.ImNumber1[133]->value();
            w.OkButton()->click();
        });
        s.cmdH71[0]->click();
        EXPECT_EQ(s.ImNumber1[IM::kSoShueki]->value(), gross);
        EXPECT_EQ(s.ImNumber1[IM::kSoHiyo]->value(), expenses);
        EXPECT_EQ(s.ImNumber1[IM::kHiyoRitu]->value(), ratio);
        // The net income has two sources: box 10 under the first method, box 133 under the other
        // two.
        EXPECT_EQ(s.ImNumber1[IM::kJunShueki]->value(), c.method == 0 ? net1 : net3);
        EXPECT_EQ(s.ImNumber1[IM::kRate]->value(), c.rate);
        // Guards the comparisons above, which would also hold if both sides were 0.
        EXPECT_GT(gross, 0);
        EXPECT_GT(ratio, 0);
    }
    // The capitalisation breakdown, under ③.
    frmH70 s;
    s.ShowForm(reportFolder, report, kIncome, false);
    s.Option1[2]->setValue(true);
    whenModal<frmH76>([&](frmH76& w) {
        // 250,000 a month makes 3,000,000 a year; less the 300,000 of expenses that leaves
        // 2,700,000 net.
        typeCell(w, H76::kTukigaku, 1, "250000");
        w.ImNumber1[16]->setValue(300000);
        w.ImNumber1[32]->setValue(5);
        w.ImNumber1[33]->setValue(0.25);
        w.OkButton()->click();
    });
    s.cmdH71[2]->click();
    EXPECT_EQ(s.ImNumber1[IM::kSoShueki]->value(), 3000000);
    EXPECT_EQ(s.ImNumber1[IM::kSoHiyo]->value(), 300000);
    // The expense ratio expected back from this sub-screen is 0, not the 10 % that 300,000 of
    // 3,000,000 would make.
    EXPECT_EQ(s.ImNumber1[IM::kHiyoRitu]->value(), 0);
    EXPECT_EQ(s.ImNumber1[IM::kJunShueki]->value(), 2700000);
    // The two rates are added and rounded to one decimal: 5 + 0.25 = 5.25 becomes 5.3.
    EXPECT_EQ(s.ImNumber1[IM::kRate]->value(), 5.3);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(BreakdownWindowsTest, CapitalisationBreakdownSavesAndReopens)
{
    QMap<int, double> shown;
    whenModal<frmH76>([&](frmH76& w) {
        w.ImText1[0]->setText("甲市乙町1番");
        w.ImText1[4]->setText("空室は想定賃料");
        w.ImNumber1[1]->setValue(12);
        w.ImNumber1[2]->setValue(47);
        w.ImNumber1[5]->setValue(200);
        w.ImNumber1[6]->setValue(300);
        // The multiplier goes into the floor area, 2 × 240 = 480 in box 0, and into the total
        // rent.
        typeCell(w, H76::kBai, 1, "2");
        typeCell(w, H76::kYukaMen, 1, "240");
        typeCell(w, H76::kTukigaku, 1, "100000");
        // Row 2 gets an assumed rent and no actual one, so the rent adopted for it is the assumed
        // 90,000.
        typeCell(w, H76::kSoutei, 2, "90000");
        w.ImNumber1[13]->setValue(3);
        w.ImNumber1[32]->setValue(5);
        // 47 − 12 = 35, and in the next box 12 ÷ 47 = 25.5 %, shown as 26.
        EXPECT_EQ(w.ImNumber1[3]->value(), 35);
        EXPECT_EQ(w.ImNumber1[4]->value(), 26);
        EXPECT_EQ(w.ImNumber1[0]->value(), 480);
        // 2 × 100,000 + 90,000 = 290,000.
        EXPECT_EQ(w.ImNumber1[8]->value(), 290000);
        // The share of the assumed rent in the total: 90,000 ÷ 290,000 = 31.03 %.
        EXPECT_EQ(w.ImNumber1[11]->value(), 31.03);
        EXPECT_EQ(cell(w, H76::kSaiyou, 4), "290000");
        EXPECT_TRUE(w.Spread().CellLock(H76::kSaiyou, 3));  // computed in grown rows too
        for (const H76::Field& f : H76::Fields())
            shown[f.index] = w.ImNumber1[f.index]->value();
        w.OkButton()->click();
    });
    {
        frmH76 w;
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome)), 1);
    }
    // Row 1 is stored with the rent of a single unit, 100,000; the multiplier 2 shows in the
    // totals row alone.
    EXPECT_EQ(rows("T_CHINRYONO2", "F_SAIYOU_CHIN"), "0:290000|1:100000|2:90000|3:0");
    frmH76 again;
    ASSERT_TRUE(again.Open(reportFolder, report, kIncome));
    // 容積使用率 follows the floor area shown before the pass: 80 once reopened.
    shown[7] = 80;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        EXPECT_EQ(again.ImNumber1[it.key()]->value(), it.value()) << it.key();
    EXPECT_EQ(again.ImText1[0]->text(), "甲市乙町1番");
    EXPECT_EQ(again.ImText1[4]->text(), "空室は想定賃料");
    EXPECT_EQ(again.Spread().MaxRows(), 4);
    EXPECT_EQ(again.MasterTitleOf(again.ImText1[0]), "所在");
    EXPECT_EQ(again.MasterTitleOf(again.ImText1[2]), "用途現況");
    EXPECT_EQ(again.MasterTitleOf(again.ImText1[3]), "構造");
    again.cmdCancel_Click();
}

TEST_F(BreakdownWindowsTest, PrintingSavesFirstAndAFailedSaveKeepsTheOldRows)
{
    QStringList calls;
    // Reads the tables at the moment it is called, so the "saved:" part proves that the save came
    // before the printing. The local list is captured by reference and must still be there when a
    // button is clicked.
    SetBreakdownSheetPrinter([&](int mode, const QString& form, const QString& folder, std::int32_t r,
                                 std::int32_t n, QWidget*) {
        const bool h75 = form == "frmH75";
        // The third part is 1 if folder, report and node all arrived as given, otherwise 0.
        calls << QStringLiteral("%1 %2 %3 %4 saved:%5")
                     .arg(mode)
                     .arg(form)
                     .arg(folder == reportFolder && r == report && n == kIncome)
                     .arg(rows(h75 ? "T_CHINRYO" : "T_CHINRYONO2", "F_MEISHO"))
                     .arg(h75 ? value("T_SHUEKIUTI", "F_RATE") : value("T_SHUEKIUTINO2", "F_KEIKA_NEN"));
    });
    for (const char* form : {"frmH75", "frmH76"}) {
        QWidget* w = NewFormByName(QString::fromUtf8(form));
        auto* s = qobject_cast<BreakdownScreen*>(w);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->Open(reportFolder, report, kIncome));
        typeCell(*s, 3, 1, "印刷前");
        // Box 1 is stored as F_RATE by one screen and as F_KEIKA_NEN by the other, so the hook
        // reads a different column for each form.
        s->ImNumber1[1]->setValue(4);
        s->PreviewButton()->click();
        s->PrintButton()->click();
        s->cmdCancel_Click();  // what printing saved stays
        ReleaseForm(w);
    }
    // The preview button passes mode 1 and the print button mode 0.
    EXPECT_EQ(calls, (QStringList{"1 frmH75 1 0:|1:印刷前|2: saved:4", "0 frmH75 1 0:|1:印刷前|2: saved:4",
                                  "1 frmH76 1 0:|1:印刷前|2: saved:4", "0 frmH76 1 0:|1:印刷前|2: saved:4"}));
    EXPECT_EQ(rows("T_CHINRYONO2", "F_MEISHO"), "0:|1:印刷前|2:");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();

    // A rent row that cannot be written: the summary row and the old rent rows stay.
    hdb.execute("CREATE TRIGGER breakdown_fail BEFORE INSERT ON T_CHINRYO BEGIN SELECT RAISE(ABORT, 'full'); END");
    {
        // The trigger comes after the printing part, whose saves need the inserts to work. It
        // stops inserts into T_CHINRYO alone, so the write of the summary row could succeed by
        // itself.
        frmH75 w;
        ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
        typeCell(w, 3, 1, "失敗");
        w.ImNumber1[1]->setValue(6);
        w.cmdOK_Click();
    }
    // The failure is reported once.
    EXPECT_EQ(boxes.count(), 1);
    // The old rent rows are still there, so their removal and the new inserts stand or fall
    // together.
    EXPECT_EQ(rows("T_CHINRYO", "F_MEISHO"), "0:|1:印刷前|2:");
    // Still 4 and not the 6 just typed: the summary row is undone along with the rent rows.
    EXPECT_EQ(value("T_SHUEKIUTI", "F_RATE"), "4");
}

// Goes through the real key path of grid and boxes, where the other tests mostly set values by
// code.
TEST_F(BreakdownWindowsTest, TypedByKeys)
{
    frmH75 w;
    ASSERT_TRUE(w.Open(reportFolder, report, kIncome));
    w.resize(1200, 800);
    ASSERT_TRUE(keys::showActive(&w));
    SpreadGrid* g = w.vaSpread1();
    g->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    g->setActiveCell(H75::kTinMen, 1);
    keys::type("80");
    keys::enter();
    g->setActiveCell(H75::kTan, 1);
    keys::type("1500");
    keys::enter();
    // 80 × 1,500 = 120,000, computed from the typed keys without a call to CellChanged by the
    // test.
    EXPECT_EQ(cell(w, H75::kKin, 1), "120000");
    EXPECT_EQ(w.Spread().MaxRows(), 3);
    ASSERT_TRUE(keys::focus(w.ImNumber1[80]));
    ASSERT_TRUE(keys::focus(w.ImNumber1[1]));
    keys::type("6");
    keys::enter();
    EXPECT_EQ(w.ImNumber1[1]->value(), 6);
    EXPECT_EQ(w.ImNumber1[2]->value(), 24000000);  // 1,440,000 ÷ 6 %
    // Jumps to a page of the form and lets the events run, so a picture taken by hand shows the
    // page already scrolled. Without QS_SHOTS nothing is saved.
    w.sspJump_Click(0);
    QApplication::processEvents();
    shot(w, "frmH75_page1");
    w.sspJump_Click(3);
    QApplication::processEvents();
    shot(w, "frmH75_page4");
    w.cmdCancel_Click();

    frmH76 v;
    ASSERT_TRUE(v.Open(reportFolder, report, kIncome));
    v.resize(1200, 800);
    ASSERT_TRUE(keys::showActive(&v));
    ASSERT_TRUE(keys::focus(v.ImNumber1[1]));
    keys::type("12");
    keys::enter();
    // Enter has moved the focus to the next box, which is why 47 is typed without setting the
    // focus again.
    EXPECT_EQ(QApplication::focusWidget(), v.ImNumber1[2]);
    keys::type("47");
    keys::enter();
    EXPECT_EQ(v.ImNumber1[3]->value(), 35);
    v.sspJump_Click(1);
    QApplication::processEvents();
    shot(v, "frmH76_page2");
    v.sspJump_Click(2);
    QApplication::processEvents();
    shot(v, "frmH76_page3");
    v.cmdCancel_Click();
}

TEST_F(BreakdownWindowsTest, ActivatedSubScreenNamesItselfInTheMainWindow)
{
    // Has to exist before a sub-screen is activated, since that is when the screen speaks to the
    // main window.
    AddressMainStub mainWindow;
    const std::pair<const char*, const char*> cases[] = {
        {"frmH75", "ホーム > 評価書 > 収益（直接還元法）> 収入費用内訳"},
        {"frmH76", "ホーム > 評価書 > 収益　> 収益還元法"},
    };
    for (const auto& [form, address] : cases) {
        SCOPED_TRACE(form);
        mainWindow.told.clear();
        QStringList seen;
        whenModal<BreakdownScreen>([&](BreakdownScreen& w) {
            keys::showActive(&w);
            // Copied right after activation and before OK, so whatever is told while the screen
            // closes stays out of the comparison.
            seen = mainWindow.told;
            w.OkButton()->click();
        });
        QWidget* w = NewFormByName(QString::fromUtf8(form));
        QVariant result;
        CallFormMethod(w, "ShowForm", {reportFolder, int(report), int(kIncome)}, &result);
        ReleaseForm(w);
        // The address comes first, then tool bar 1, and nothing else is told.
        EXPECT_EQ(seen, (QStringList{QString::fromUtf8(address), "toolbar 1"}));
    }
}

// The mouse over a jump panel sets its caption bold, and back when it leaves.
TEST_F(BreakdownWindowsTest, TheMouseOverAJumpPanelSetsItsCaptionBold)
{
    for (const char* form : {"frmH75", "frmH76"}) {
        SCOPED_TRACE(form);
        QWidget* w = NewFormByName(QString::fromUtf8(form));
        auto* screen = qobject_cast<BreakdownScreen*>(w);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(reportFolder, report, kIncome));
        ASSERT_TRUE(keys::showActive(screen));
        ctl::SSPanel* jump = screen->JumpButton(0);
        ASSERT_TRUE(jump && jump->isVisible());
        const QPointF at = QRectF(jump->rect()).center();
        // The event takes the point in the panel, in the window and on the desktop. It is sent
        // straight to the panel, so the real mouse pointer plays no part.
        QEnterEvent enter(at, jump->mapTo(screen, at), jump->mapToGlobal(at));
        QApplication::sendEvent(jump, &enter);
        EXPECT_TRUE(jump->font().bold());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(jump, &leave);
        // The bold must go when the mouse leaves, or panels would stay bold one after another.
        EXPECT_FALSE(jump->font().bold());
        screen->close();
        ReleaseForm(w);
    }
}

TEST_F(BreakdownWindowsTest, FloorAreaUseFollowsTheRentRollAsItIsTyped)
{
    frmH76 v;
    ASSERT_TRUE(v.Open(reportFolder, report, kIncome));
    v.resize(1200, 800);
    ASSERT_TRUE(keys::showActive(&v));
    // Site area and permitted ratio come first: 300 % of 200 allows 600 of floor area, the base
    // for the use rate below.
    ASSERT_TRUE(keys::focus(v.ImNumber1[5]));
    keys::type("200");
    keys::enter();
    ASSERT_TRUE(keys::focus(v.ImNumber1[6]));
    keys::type("300");
    keys::enter();
    SpreadGrid* g = v.vaSpread1();
    ASSERT_TRUE(keys::focus(g));
    // The multiplier is left at its default of 1, so the typed 480 is the whole floor area.
    g->setActiveCell(H76::kYukaMen, 1);
    keys::type("480");
    keys::enter();
    EXPECT_EQ(v.ImNumber1[0]->value(), 480);
    EXPECT_EQ(v.ImNumber1[7]->value(), 80);  // 480 ÷ (300 % of 200)
    v.OkButton()->click();
    // The rate is stored as shown, 80, without having to reopen the screen first.
    EXPECT_EQ(value("T_SHUEKIUTINO2", "F_YOUSEKISHIYOU"), "80");
}

#include "BreakdownWindowsTest.moc"
