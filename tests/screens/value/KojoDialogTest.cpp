// The deduction dialogs offscreen, driven by keys: amounts typed into the
// grids and the rate watched, the row buttons and their questions, OK storing
// the rows (or, after a failure, nothing and staying open), ｷｬﾝｾﾙ, Esc and
// the close box storing nothing, and the caller routines.
#include "screens/general/QuickInputFixture.h"
#include "screens/value/KojoCall.h"
#include "screens/value/ValueForms.h"
#include "screens/value/frmDlgKojo.h"

#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "support/GridKeys.h"
#include "support/KeySend.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

using KModel = frmDlgKojoModel;

// The property code that the dialogs are opened for and that the example rows are stored under.
// The test for codes of zero passes 0 instead.
constexpr std::int32_t kDlgNode = 31;

// Enters text by key events rather than by setting the cell, so the dialog's own reaction to an
// edit runs and its total and rate can be read straight afterwards. Grids, columns and rows count
// from 1; row 0 is the heading.
void typeInto(frmDlgKojo& d, int grid, int col, int row, const QString& keysText)
{
    keys::typeGridCell(&d, d.Grid(grid), col, row, keysText);
}

// The amount column also holds the number of months in row 11 of the arrears grids, so the months
// are typed through here as well.
void typeKin(frmDlgKojo& d, int grid, int row, const QString& digits)
{
    typeInto(d, grid, frmDlgKojo::kKinCol, row, digits);
}

// The worked example typed in: 15,000 and 8,000 for 6 months, 5,000 for 12.
void typeExample(frmDlgKojo& d)
{
    // Grid 1 gives (15,000 + 8,000) × 6 = 138,000 and grid 2 gives 5,000 × 12 = 60,000, together
    // 198,000. On a price of 2,000,000 the rate is 1 − 0.099 = 0.901, shown as 0.90 with two
    // decimals.
    typeKin(d, 1, 1, "15000");
    typeKin(d, 1, 2, "8000");
    typeKin(d, 1, 11, "6");
    typeKin(d, 2, 1, "5000");
    typeKin(d, 2, 11, "12");
}

// Reads the displayed text and turns it into a number, so a check does not depend on how the cell
// formats its digits.
double cellNumber(frmDlgKojo& d, int grid, int row)
{
    return CnvNumVal(vb::Variant(d.Grid(grid)->getTextAt(frmDlgKojo::kKinCol, row)));
}

// Runs `act` on the shown dialog, then opens it for the property.
int runDialog(frmDlgKojo& d, const QString& folder, std::int32_t report, double price,
              std::function<void(frmDlgKojo&)> act)
{
    // The action has to be registered before ShowForm, because ShowForm does not return until the
    // dialog is finished with. The action must therefore end by closing the dialog, by OK, cancel
    // or the close box; the tests expect -1 after OK and 0 after the others.
    whenModal<frmDlgKojo>(std::move(act));
    return d.ShowForm(folder, report, kDlgNode, price);
}

}  // namespace

// Reads T_SONOTA_KOJO directly, so what a dialog stored is checked without relying on the dialog
// to read it back.
class KojoDialogTest : public QuickInputTest {
protected:
    // A negative kbn counts the whole table, whatever the report or property. Otherwise only the
    // rows of this report and kDlgNode count: kbn 1 and 2 are the two arrears grids, 0 the single
    // grid of the other deductions.
    std::int32_t stored(int kbn = -1)
    {
        if (kbn < 0)
            return count("SELECT COUNT(*) FROM T_SONOTA_KOJO");
        return count("SELECT COUNT(*) FROM T_SONOTA_KOJO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KBN = ?",
                     {vb::Variant(report), vb::Variant(kDlgNode), vb::Variant(kbn)});
    }
    // Gives -1 when the row does not exist, which keeps a missing row apart from one stored with
    // an amount of 0.
    double storedKin(int kbn, int row)
    {
        dao::Recordset rs = hdb.openSnapshot(
            "SELECT F_KIN FROM T_SONOTA_KOJO WHERE F_BUKKEN_CODE = ? AND F_KBN = ? AND F_ROW = ?",
            {vb::Variant(kDlgNode), vb::Variant(kbn), vb::Variant(row)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }
    // Stores rows through the model alone, without a dialog. Only grid 1 is filled, yet grid 2 is
    // saved too with its 12 rows, so the table holds 24 rows afterwards.
    void storeExample()
    {
        KModel m(TainoKind());
        m.SetNaiyo(1, 1, "管理費");
        m.SetKin(1, 1, 15000);
        m.SetNaiyo(1, 2, "駐車場");  // stored with an amount of 0
        m.SetKin(1, 11, 6);
        // Works out the total of grid 1 before the rows are saved: (15,000 + 0) × 6 = 90,000.
        m.Calc();
        m.SaveKojoRows(hdb, report, kDlgNode);
    }
};

// Follows the rate as the example grows. With no months the product is 0 and the rate stays 1.00;
// 138,000 on 2,000,000 leaves 0.931, shown as 0.93; the second grid brings it to 0.901, shown as
// 0.90.
TEST_F(KojoDialogTest, TheWorkedExampleTypedIntoTheGridsGivesTheRate)
{
    QStringList seen;
    std::int32_t fore = 0, monthsBack = 0, totalBack = 0;
    bool totalLocked = false;
    frmDlgKojo d(TainoKind());
    const int answer = runDialog(d, reportFolder, report, 2000000, [&](frmDlgKojo& k) {
        seen << k.RateBox()->text();  // nothing typed yet
        typeKin(k, 1, 1, "15000");
        typeKin(k, 1, 2, "8000");
        seen << k.RateBox()->text();  // no months yet: 0
        typeKin(k, 1, 11, "6");
        seen << k.TotalBox()->text() << k.RateBox()->text();
        typeKin(k, 2, 1, "5000");
        typeKin(k, 2, 11, "12");
        seen << k.TotalBox()->text() << k.PriceBox()->text() << k.RateBox()->text();
        seen << QString::number(cellNumber(k, 1, 12)) << QString::number(cellNumber(k, 2, 12));
        // The colour and lock properties describe the cell chosen by setCol and setRow, so the
        // order matters here: first the total amount at column 2, row 12, then its label at column
        // 1, then the months label once the row becomes 11.
        k.Grid(1)->setCol(2);
        k.Grid(1)->setRow(12);
        fore = k.Grid(1)->foreColor();
        totalLocked = k.Grid(1)->lock();
        k.Grid(1)->setCol(1);
        totalBack = k.Grid(1)->backColor();
        k.Grid(1)->setRow(11);
        monthsBack = k.Grid(1)->backColor();
        k.OkButton()->click();
    });
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(seen, (QStringList{"1.00", "1.00", "138,000", "0.93", "198,000", "2,000,000", "0.90", "138000", "60000"}));
    EXPECT_DOUBLE_EQ(d.SonotaRitu(), 0.90);
    EXPECT_DOUBLE_EQ(d.SonotaGokei(), 198000);
    EXPECT_EQ(fore, 0x0000FF);
    EXPECT_TRUE(totalLocked);
    EXPECT_EQ(monthsBack, 0xE6E6E6);
    EXPECT_EQ(totalBack, 0xE7E7E7);
    // Each grid stores all its 12 rows, the blank ones, the months and the total included.
    EXPECT_EQ(stored(1), 12);
    EXPECT_EQ(stored(2), 12);
    EXPECT_EQ(storedKin(1, 12), 138000);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(KojoDialogTest, TextsOfBothDialogs)
{
    struct Case {
        const KojoDialogKind& kind;
        const char* title;
        const char* note;
        QStringList labels;  // in the dialog, among its other labels
    };
    const Case cases[] = {
        {TainoKind(), "滞納管理費等減価率の内訳", "※滞納管理費等減価額が競売市場修正後の価格以上である場合は、0.01とする",
         {"滞納管理費内訳：", "将来の加算管理費内訳：", "競売市場修正後の価格", "滞納管理費等減価額", "滞納管理費等減価率",
          "１－(", "÷", ")＝"}},
        {SonotaKojoKind(), "その他の控除減価の内訳",
         "※その他の控除減価合計が滞納金等控除後の価格以上である場合は、0.01とする",
         {"滞納金等控除後の価格", "その他控除減価合計", "その他控除減価率", "１－(", "÷", ")＝"}},
    };
    // The labels and buttons are collected from the dialog's child widgets, so the texts must be
    // present but their places are not checked. Each grid needs its own insert and delete button,
    // hence the counts against GridCount.
    for (const Case& c : cases) {
        frmDlgKojo d(c.kind);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.Note()->text(), QString::fromUtf8(c.note));
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        for (const QString& text : c.labels)
            EXPECT_TRUE(labels.contains(text)) << text.toStdString();
        QStringList buttons;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            buttons << b->text();
        EXPECT_EQ(buttons.count("行挿入"), d.GridCount());
        EXPECT_EQ(buttons.count("行削除"), d.GridCount());
        EXPECT_TRUE(buttons.contains("OK") && buttons.contains("ｷｬﾝｾﾙ"));
        EXPECT_EQ(d.Grid(1)->getTextAt(1, 0), "内訳");
        EXPECT_EQ(d.Grid(1)->getTextAt(2, 0), "金額");
        // Ten rows take descriptions and amounts; the arrears kind adds row 11 for the months and
        // row 12 for the total.
        EXPECT_EQ(d.Grid(1)->maxRows(), c.kind.monthsAndTotal ? 12 : 10);
    }
}

TEST_F(KojoDialogTest, RateDigitsFollowTheOptionInTheArrearsDialogOnly)
{
    clsOption option;
    option.Keta("滞納管理減価率", 3);
    // The three decimals are stored for the property before either dialog opens, and both dialogs
    // open for that property. The same 198,000 on 2,000,000 then reads 0.901 in the arrears dialog
    // but 0.90 in the other one.
    WriteOptionList(option, hdb, report, kDlgNode, true);
    QString arrears, other;
    frmDlgKojo taino(TainoKind());
    EXPECT_EQ(runDialog(taino, reportFolder, report, 2000000,
                        [&](frmDlgKojo& k) {
                            typeExample(k);
                            arrears = k.RateBox()->text();
                            k.OkButton()->click();
                        }),
              -1);
    EXPECT_EQ(arrears, "0.901");
    EXPECT_DOUBLE_EQ(taino.SonotaRitu(), 0.901);
    frmDlgKojo sonota(SonotaKojoKind());
    EXPECT_EQ(runDialog(sonota, reportFolder, report, 2000000,
                        [&](frmDlgKojo& k) {
                            // This kind has no months row, so a single amount of 198,000 is
                            // already the total.
                            typeKin(k, 1, 1, "198000");
                            other = k.RateBox()->text();
                            k.OkButton()->click();
                        }),
              -1);
    EXPECT_EQ(other, "0.90");
    EXPECT_DOUBLE_EQ(sonota.SonotaRitu(), 0.90);
    EXPECT_DOUBLE_EQ(sonota.SonotaGokei(), 198000);
    EXPECT_EQ(stored(0), 10);
}

TEST_F(KojoDialogTest, ReopeningShowsTheStoredRowsWithZeroAmountsEmpty)
{
    storeExample();
    QStringList cells;
    frmDlgKojo d(TainoKind());
    runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
        // Five rows and the rate make the six entries checked below, each row joined as
        // description=amount. The stored 90,000 on a price of 1,000,000 gives 0.91.
        for (int r : {1, 2, 3, 11, 12})
            cells << k.Grid(1)->getTextAt(1, r) + "=" + k.Grid(1)->getTextAt(2, r);
        cells << k.RateBox()->text();
        k.CancelButton()->click();
    });
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[0].section('=', 0, 0), "管理費");
    EXPECT_EQ(CnvNumVal(vb::Variant(cells[0].section('=', 1))), 15000);
    EXPECT_EQ(cells[1], "駐車場=");
    EXPECT_EQ(cells[2], "=");
    EXPECT_EQ(cells[3].section('=', 0, 0), "月数（ヶ月）");
    EXPECT_EQ(CnvNumVal(vb::Variant(cells[4].section('=', 1))), 90000);
    EXPECT_EQ(cells[5], "0.91");
}

TEST_F(KojoDialogTest, CancelEscAndTheCloseBoxStoreNothing)
{
    // One stored example serves all three ways of leaving: each pass opens a new dialog on the
    // same rows, so a pass that stored anything would also upset the next.
    storeExample();
    enum Way { Cancel, Esc, CloseBox };
    for (Way way : {Cancel, Esc, CloseBox}) {
        frmDlgKojo d(TainoKind());
        bool closed = false;
        const int answer = runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
            typeKin(k, 1, 1, "40000");
            typeInto(k, 1, 1, 3, "abc");
            if (way == Cancel) {
                k.CancelButton()->click();
            } else if (way == Esc) {
                // The window must be shown and active before the grid can take the focus.
                keys::showActive(&k);
                k.Grid(1)->setFocus();
                // Sent to the grid itself: after the key nothing has the focus.
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), k.Grid(1));
            } else {
                k.close();
            }
            // Read inside the action, before ShowForm returns, so it shows that the click, key or
            // close itself hid the dialog.
            closed = !k.isVisible();
        });
        EXPECT_TRUE(closed) << way;
        EXPECT_EQ(answer, 0) << way;
        EXPECT_EQ(stored(1), 12) << way;
        EXPECT_EQ(storedKin(1, 1), 15000) << way;
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_SONOTA_KOJO WHERE F_DATA = 'abc'"), 0) << way;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(KojoDialogTest, AFailedSaveShowsOneBoxKeepsTheOldRowsAndTheDialogOpen)
{
    storeExample();
    // Makes the save fail partway, at row 9 of the second grid. In SQLite, RAISE(ABORT) undoes
    // only the failing statement, so whatever the save changed before it must be rolled back by
    // the save itself for the old 15,000 and both sets of 12 rows to survive.
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_SONOTA_KOJO WHEN NEW.F_KBN = 2 AND NEW.F_ROW = 9 "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    bool openAfterOk = false;
    int boxesAfterOk = 0;
    frmDlgKojo d(TainoKind());
    const int answer = runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
        typeKin(k, 1, 1, "40000");
        k.OkButton()->click();
        openAfterOk = k.isVisible();
        // Counted before the cancel click; the same count after the dialog has ended shows that
        // cancelling adds no second box.
        boxesAfterOk = boxes.count();
        k.CancelButton()->click();
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(boxesAfterOk, 1);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << boxes.last().text.toStdString();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(storedKin(1, 1), 15000);
    EXPECT_EQ(stored(1), 12);
    EXPECT_EQ(stored(2), 12);
}

// Rows 1 to 10 shift while the months and total rows stay put. Inserting at row 10 pushes "ten"
// out, leaving 1,000 × 3 = 3,000; deleting row 9 then removes "nine", and the total falls to 0
// while the months stay 3.
TEST_F(KojoDialogTest, RowButtonsAskWithTheRowNumberAndNeverMoveTheLastTwoRows)
{
    QStringList seen;
    bool deleteOnMonths = true, deleteOnData = false;
    frmDlgKojo d(TainoKind());
    runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
        typeInto(k, 1, 1, 9, "nine");
        typeKin(k, 1, 9, "1000");
        typeInto(k, 1, 1, 10, "ten");
        typeKin(k, 1, 10, "2000");
        typeKin(k, 1, 11, "3");
        const auto row = [&k](int r) { return k.Grid(1)->getTextAt(1, r) + "=" + k.Grid(1)->getTextAt(2, r); };
        k.Grid(1)->setActiveCell(1, 10);
        // The answer is set before the click, since the question is put and answered during the
        // click.
        boxes.answer(ui::MsgResult::Cancel);
        k.InsertButton(1)->click();
        seen << row(10) << k.RateBox()->text();
        boxes.answer(ui::MsgResult::Ok);
        k.Grid(1)->setActiveCell(1, 10);
        k.InsertButton(1)->click();
        seen << row(9) << row(10) << k.RateBox()->text();
        k.Grid(1)->setActiveCell(1, 9);
        boxes.answer(ui::MsgResult::Ok);
        k.DeleteButton(1)->click();
        seen << row(9) << QString::number(cellNumber(k, 1, 11)) << QString::number(cellNumber(k, 1, 12));
        k.Grid(1)->setActiveCell(2, 11);
        // One delete button left enabled is enough to make this true, so the check below requires
        // both to be off while the months row is active, whichever grid they belong to.
        deleteOnMonths = k.DeleteButton(1)->isEnabled() || k.DeleteButton(2)->isEnabled();
        // On the months row no question is asked, which is why only three boxes are counted for
        // four clicks on the row buttons.
        k.InsertButton(1)->click();  // only recomputes
        k.Grid(2)->setActiveCell(1, 4);
        deleteOnData = k.DeleteButton(1)->isEnabled() && k.DeleteButton(2)->isEnabled();
        k.CancelButton()->click();
    });
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.requests()[0].text, "10行目に行を挿入しても良いですか？");
    EXPECT_EQ(boxes.requests()[0].icon, ui::MsgIcon::Question);
    EXPECT_EQ(boxes.requests()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.requests()[2].text, "9行目を削除しても良いですか？");
    ASSERT_EQ(seen.size(), 8);
    EXPECT_EQ(seen[0].section('=', 0, 0), "ten");  // cancelled: unchanged
    EXPECT_EQ(seen[1], "0.99");                    // 9,000 on 1,000,000
    EXPECT_EQ(seen[2].section('=', 0, 0), "nine");
    EXPECT_EQ(seen[3], "=");                       // row 10 emptied
    EXPECT_EQ(seen[4], "0.99");                    // 3,000: 0.003 rounds up to 0.01
    EXPECT_EQ(seen[5], "=");
    EXPECT_EQ(seen[6], "3");
    EXPECT_EQ(seen[7], "0");
    EXPECT_FALSE(deleteOnMonths);
    EXPECT_TRUE(deleteOnData);
}

TEST_F(KojoDialogTest, AmountsOutsideTheCellRangeAreRefused)
{
    double kept = 0;
    frmDlgKojo d(SonotaKojoKind());
    runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
        // Thirteen nines, one digit more than the largest amount allowed, 999,999,999,999. The
        // checks leave open whether the cell ends up empty, unchanged or shortened.
        typeKin(k, 1, 1, "9999999999999");
        kept = cellNumber(k, 1, 1);
        k.CancelButton()->click();
    });
    EXPECT_LE(kept, 999999999999.0);
    EXPECT_NE(kept, 9999999999999.0);
}

TEST_F(KojoDialogTest, DescriptionsOfferTheMastersPhrasesAndTakeFreeText)
{
    QStringList lists;
    QString typed;
    for (const KojoDialogKind* kind : {&TainoKind(), &SonotaKojoKind()}) {
        frmDlgKojo d(*kind);
        runDialog(d, reportFolder, report, 1000000, [&](frmDlgKojo& k) {
            for (int g = 1; g <= k.GridCount(); ++g) {
                // The list belongs to the cell chosen by setCol and setRow, so the first
                // description cell is selected before reading it. Two arrears grids and one of the
                // other kind give the three lists, with phrases separated by tabs.
                k.Grid(g)->setCol(1);
                k.Grid(g)->setRow(1);
                lists << k.Grid(g)->typeComboBoxList();
            }
            typeInto(k, 1, 1, 2, "free");
            typed = k.Grid(1)->getTextAt(1, 2);
            k.CancelButton()->click();
        });
        EXPECT_EQ(typed, "free");
    }
    EXPECT_EQ(lists, (QStringList{"過去の滞納費", "管理費\t修繕積立金", "敷金\t前払賃料額"}));
}

// Enter walks the formula line as it reads: the total, the price, the rate.
TEST_F(KojoDialogTest, EnterWalksTheFormulaLineInReadingOrder)
{
    QStringList walk;
    frmDlgKojo d(SonotaKojoKind());
    runDialog(d, reportFolder, report, 2000000, [&](frmDlgKojo& k) {
        // If the total box cannot take the focus, the walk stays empty and the comparison below
        // fails.
        if (keys::focus(k.TotalBox())) {
            for (int i = 0; i < 2; ++i) {
                keys::enter();
                QWidget* w = QApplication::focusWidget();
                walk << (w ? w->objectName() : QString());
            }
        }
        k.CancelButton()->click();
    });
    EXPECT_EQ(walk, (QStringList{"ImNTotal_0", "ImNTotal_1"}));
}

TEST_F(KojoDialogTest, CodesOfZeroComputeButStoreNothing)
{
    storeExample();
    QString rate;
    frmDlgKojo d(TainoKind());
    // Calls ShowForm directly because runDialog passes kDlgNode, while this case needs a property
    // code of 0.
    whenModal<frmDlgKojo>([&](frmDlgKojo& k) {
        typeExample(k);
        rate = k.RateBox()->text();
        k.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, 0, 2000000), -1);
    EXPECT_EQ(rate, "0.90");
    // The 24 rows are those of storeExample, two grids of 12; counting the whole table would also
    // reveal rows stored under code 0.
    EXPECT_EQ(stored(), 24);
    EXPECT_EQ(storedKin(1, 1), 15000);
}

TEST_F(KojoDialogTest, AMissingReportDatabaseIsNeitherMadeNorOpened)
{
    const QString gone = folder("Moved");
    // The folder exists but holds no database, so the failure comes from the missing file and not
    // from a missing folder.
    QDir().mkpath(gone);
    bool shown = false;
    frmDlgKojo d(SonotaKojoKind());
    // The action only runs if the dialog appears. It cancels at once, so a dialog shown by mistake
    // fails the check below instead of blocking the test.
    whenModal<frmDlgKojo>([&](frmDlgKojo& k) {
        shown = true;
        k.CancelButton()->click();
    });
    EXPECT_EQ(d.ShowForm(gone, report, kDlgNode, 1000000), 0);
    // Gives anything still queued a chance to run before the test concludes that no dialog
    // appeared.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(QFile::exists(gone + "QsHyoka.mdb"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：3024")) << boxes.last().text.toStdString();
}

TEST_F(KojoDialogTest, TheCallerRoutinesOpenReadAndReleaseTheDialogs)
{
    RegisterValueForms();
    struct Case {
        const char* what;
        bool arrears;
        bool ok;
        KojoResult expected;
    };
    const Case cases[] = {
        {"arrears, OK", true, true, {true, 0.90, 198000}},
        {"arrears, cancelled", true, false, {}},
        {"other deductions, OK", false, true, {true, 0.90, 198000}},
        {"other deductions, cancelled", false, false, {}},
    };
    // Both kinds reach the same result by different input, the worked example or one amount of
    // 198,000. After a cancel the result must equal a default KojoResult.
    for (const Case& c : cases) {
        whenModal<frmDlgKojo>([&c](frmDlgKojo& k) {
            if (c.arrears)
                typeExample(k);
            else
                typeKin(k, 1, 1, "198000");
            (c.ok ? k.OkButton() : k.CancelButton())->click();
        });
        const KojoResult r = c.arrears ? CallTaino(reportFolder, report, kDlgNode, 2000000)
                                       : CallSonotaKojo(reportFolder, report, kDlgNode, 2000000);
        EXPECT_EQ(r.ok, c.expected.ok) << c.what;
        EXPECT_DOUBLE_EQ(r.ritu, c.expected.ritu) << c.what;
        EXPECT_DOUBLE_EQ(r.gokei, c.expected.gokei) << c.what;
        // Qt destroys an object passed to deleteLater only when its DeferredDelete event is
        // delivered, so these events are sent here before checking that no form is still loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(LoadedForms().isEmpty()) << c.what;
    }
}

// Pictures of both dialogs for looking at (QS_GRAB_DIR names the folder).
TEST_F(KojoDialogTest, GrabBothDialogs)
{
    const QString out = qEnvironmentVariable("QS_GRAB_DIR");
    // Without a folder the test is skipped rather than failed, so ordinary runs write no pictures.
    if (out.isEmpty())
        GTEST_SKIP() << "QS_GRAB_DIR not set";
    for (const KojoDialogKind* kind : {&TainoKind(), &SonotaKojoKind()}) {
        frmDlgKojo d(*kind);
        runDialog(d, reportFolder, report, 2000000, [&](frmDlgKojo& k) {
            // Two grids mark the arrears dialog, which gets the full example; the other has one
            // grid and gets a single amount. Both pictures therefore show a total of 198,000.
            if (k.GridCount() == 2) {
                typeInto(k, 1, 1, 1, "kanrihi");
                typeExample(k);
            } else {
                typeInto(k, 1, 1, 1, "shikikin");
                typeKin(k, 1, 1, "198000");
            }
            EXPECT_TRUE(k.grab().save(out + "/" + kind->className + ".png"));
            k.CancelButton()->click();
        });
    }
}
