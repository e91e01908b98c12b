// The yield build-up dialog offscreen, driven by keys: its texts by kind,
// the caller's yield standing until a rate changes, what OK, ｷｬﾝｾﾙ, Esc and
// the close box hand back and store, a failed save or read that keeps the
// stored rows, and the caller routine.
#include "screens/income/RateKFixture.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/RateKCall.h"
#include "screens/income/frmDlgRateK.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "support/GridKeys.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Differs from the model test's node, though each test looks only at rows it stored itself.
constexpr std::int32_t kRateDlgNode = 61;

// Goes through the grid by keys and not by setting the cell's text, so the dialog reacts as it
// does to a user.
void typeRateCell(frmDlgRateK& d, int col, int row, const QString& keysText)
{
    keys::typeGridCell(&d, d.Grid(), col, row, keysText);
}

void typeRate(frmDlgRateK& d, int row, const QString& digits)
{
    typeRateCell(d, frmDlgRateK::kRateCol, row, digits);
}

// Runs `act` on the shown dialog, then opens it.
double runRateK(frmDlgRateK& d, const QString& folder, std::int32_t report, std::int16_t kind, double value,
                std::function<void(frmDlgRateK&)> act)
{
    // The action is handed over before ShowForm, which gives its answer only after the dialog has
    // closed. Each action therefore has to end by closing the dialog with a button, a key or
    // close().
    whenModal<frmDlgRateK>(std::move(act));
    return d.ShowForm(folder, report, kRateDlgNode, kind, value);
}

}  // namespace

class RateKDialogTest : public RateKTest {
protected:
    // Takes the kind first and supplies the dialog's node; the fixture's method of the same name
    // takes them the other way round.
    QStringList storedRows(std::int16_t kind, std::int32_t node = kRateDlgNode)
    {
        return RateKTest::storedRows(node, kind);
    }
    // Rows summing to 5 for the kind.
    void storeFive(std::int16_t kind = 0)
    {
        // Written through the model, without the dialog. Rates 3 and 2 make 5, and rows 3 to 9 are
        // stored with rate 0. Most tests pass 12.5 as the caller's yield, so a shown figure tells
        // which of the two it came from.
        frmDlgRateKModel m(kind);
        m.SetData(1, "base");
        m.SetRate(1, 3.0);
        m.SetRate(2, 2.0);
        m.Save(hdb, report, kRateDlgNode);
    }
};

TEST_F(RateKDialogTest, TextsTitlesByKindAndTheCaptionsOfKindZero)
{
    struct Case {
        int kind;
        const char* title;
        bool captions;
    };
    // Kind 5 borrows the title of kind 0 but not its captions: the title has a fallback, the
    // captions belong to kind 0 exactly.
    const Case cases[] = {{0, "還元利回り", true}, {1, "粗利回り", false}, {2, "最終利回り", false}, {5, "還元利回り", false}};
    for (const Case& c : cases) {
        frmDlgRateK d;
        // Filled while the dialog is open and checked after it has closed.
        QStringList captions, labels, buttons;
        int rows = 0;
        bool captionLocked = false;
        runRateK(d, reportFolder, report, std::int16_t(c.kind), 0, [&](frmDlgRateK& k) {
            for (int r = 1; r <= k.Grid()->maxRows(); ++r)
                captions << k.Grid()->getTextAt(frmDlgRateK::kCaptionCol, r);
            rows = k.Grid()->maxRows();
            // lock() answers for the current cell, so column and row have to be set first.
            k.Grid()->setCol(frmDlgRateK::kCaptionCol);
            k.Grid()->setRow(1);
            captionLocked = k.Grid()->lock();
            for (QLabel* l : k.findChildren<QLabel*>())
                labels << l->text();
            for (QPushButton* b : k.findChildren<QPushButton*>())
                buttons << b->text();
            // Cancelling stores nothing, so no case leaves rows for the next.
            k.CancelButton()->click();
        });
        // The dialog object outlives its closing, so its texts can still be read here.
        EXPECT_EQ(d.windowTitle(), "簡易入力");
        EXPECT_EQ(d.Heading()->text(), c.title) << c.kind;
        EXPECT_EQ(d.Prompt()->text(), "各項目を入力して下さい。");
        EXPECT_TRUE(labels.contains("合計：") && labels.contains("％"));
        EXPECT_TRUE(buttons.contains("OK") && buttons.contains("ｷｬﾝｾﾙ"));
        EXPECT_EQ(d.Grid()->maxCols(), 3);
        // Row 0 of the grid is the header line; the rates start at row 1.
        EXPECT_EQ(d.Grid()->getTextAt(2, 0), "内容");
        EXPECT_EQ(d.Grid()->getTextAt(3, 0), "率(％)");
        EXPECT_EQ(rows, 9);
        EXPECT_TRUE(captionLocked);
        const QStringList want = c.captions ? QStringList{"基本利率", "償却率（建物価値減少率）", "賃料変動リスク",
                                                          "建物等瑕疵のリスク", "テナントに関するリスク",
                                                          "利用状況に関するリスク", "", "", ""}
                                            : QStringList(9, QString());
        EXPECT_EQ(captions, want) << c.kind;
    }
    // None of the kinds, the unknown one included, may raise a message.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RateKDialogTest, TheCallersYieldStandsUntilARateChangesAndOkHandsBackTheTotal)
{
    // The stored rows sum to 5 while the caller passes 12.5, so the first figure seen shows which
    // of them wins on opening.
    storeFive();
    QStringList seen;
    frmDlgRateK d;
    const double answer = runRateK(d, reportFolder, report, 0, 12.5, [&](frmDlgRateK& k) {
        seen << k.TotalBox()->text();
        typeRateCell(k, frmDlgRateK::kDataCol, 3, "risk");
        seen << k.TotalBox()->text();  // a text changes no total
        seen << k.Grid()->getTextAt(frmDlgRateK::kRateCol, 3);  // the stored 0
        // The cell already holds the stored 0, so this entry is no change. Were it taken as one,
        // the total would fall from 12.500 to the rows' sum of 5.000.
        typeRate(k, 3, "0");
        seen << k.TotalBox()->text();  // the same rate again changes nothing
        // The first real change drops the caller's yield for the sum of the rows: 3 + 2 + 1.25 =
        // 6.25.
        typeRate(k, 3, "1.25");
        seen << k.TotalBox()->text();
        k.OkButton()->click();
    });
    EXPECT_EQ(seen, (QStringList{"12.500", "12.500", "0", "12.500", "6.250"}));
    EXPECT_DOUBLE_EQ(answer, 6.25);
    // The text typed into row 3 is stored with its rate, and row 2 keeps its rate without a text.
    EXPECT_EQ(storedRows(0), (QStringList{"1:base:3", "2::2", "3:risk:1.25", "4::0", "5::0", "6::0", "7::0", "8::0",
                                          "9::0"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RateKDialogTest, ATypedTotalIsWhatOkHandsBack)
{
    // The caller passes 0 here, so the box opens with the sum of the stored rows and not with the
    // caller's figure.
    storeFive();
    frmDlgRateK d;
    const double answer = runRateK(d, reportFolder, report, 0, 0, [&](frmDlgRateK& k) {
        EXPECT_EQ(k.TotalBox()->text(), "5.000");
        // Typed keys go to the focused widget, and a window has to be active before one of its
        // boxes can take the focus.
        keys::showActive(&k);
        ASSERT_TRUE(keys::focus(k.TotalBox()));
        keys::type("4.75");
        // Enter finishes the entry in the box before OK is pressed.
        keys::enter();
        k.OkButton()->click();
    });
    // The typed total wins over the rows, which still sum to 5.
    EXPECT_DOUBLE_EQ(answer, 4.75);
}

TEST_F(RateKDialogTest, ZeroAndNoRowsGiveZeroAndNineEmptyRowsStored)
{
    frmDlgRateK d;
    QString shown;
    const double answer = runRateK(d, reportFolder, report, 0, 0, [&](frmDlgRateK& k) {
        shown = k.TotalBox()->text();
        k.OkButton()->click();
    });
    EXPECT_EQ(shown, "0.000");
    EXPECT_DOUBLE_EQ(answer, 0);
    // OK writes the full set of nine even when nothing was entered, so a node once confirmed has
    // its rows.
    EXPECT_EQ(storedRows(0), (QStringList{"1::0", "2::0", "3::0", "4::0", "5::0", "6::0", "7::0", "8::0", "9::0"}));
}

TEST_F(RateKDialogTest, WhatEachWayOfClosingHandsBackAndStores)
{
    // The ways differ in two separate things, the yield handed back and whether the rows are
    // stored, so each case states both.
    enum Way { Ok, Cancel, Esc, CloseBox };
    struct Case {
        Way way;
        const char* what;
        double answer;
        const char* row1;  // stored afterwards
    };
    // Row 1 goes from 3 to 5 and row 2 stays at 2, which makes 7 for OK. The close box is the
    // mixed case: it stores the typed rows as OK does, yet hands back the caller's 12.5 as a
    // cancel does.
    const Case cases[] = {
        {Ok, "OK", 7.0, "1:typed:5"},
        {Cancel, "ｷｬﾝｾﾙ", 12.5, "1:base:3"},
        {Esc, "Esc", 12.5, "1:base:3"},
        {CloseBox, "close box", 12.5, "1:typed:5"},
    };
    for (const Case& c : cases) {
        // A way that stores would otherwise leave its rows behind; each case starts from the same
        // 3 and 2.
        hdb.execute("DELETE FROM T_RATE_ROW");
        storeFive();
        bool closed = false;
        frmDlgRateK d;
        const double answer = runRateK(d, reportFolder, report, 0, 12.5, [&](frmDlgRateK& k) {
            typeRateCell(k, frmDlgRateK::kDataCol, 1, "typed");
            typeRate(k, 1, "5");
            if (c.way == Ok) {
                k.OkButton()->click();
            } else if (c.way == Cancel) {
                k.CancelButton()->click();
            } else if (c.way == Esc) {
                // Esc is sent to the grid, where the focus is during normal work, so the test also
                // shows that the key gets from there to the dialog.
                keys::showActive(&k);
                k.Grid()->setFocus();
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), k.Grid());
            } else {
                k.close();
            }
            // Read inside the action to show that this way of closing has taken effect at once.
            closed = !k.isVisible();
        });
        EXPECT_TRUE(closed) << c.what;
        EXPECT_DOUBLE_EQ(answer, c.answer) << c.what;
        const QStringList rows = storedRows(0);
        // Nine rows are there whether or not this way stored anything, and the check guards the
        // first() below against an empty list.
        ASSERT_EQ(rows.size(), 9) << c.what;
        EXPECT_EQ(rows.first(), c.row1) << c.what;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(RateKDialogTest, KindsZeroAndTwoOfANodeAreIndependent)
{
    for (const auto& [kind, rate] : {std::pair{0, "4.5"}, std::pair{2, "6"}}) {
        frmDlgRateK d;
        // The rate is copied by name because C++17 doesn't let a lambda capture a structured
        // binding by reference.
        runRateK(d, reportFolder, report, std::int16_t(kind), 0, [&, rate = rate](frmDlgRateK& k) {
            typeRate(k, 1, rate);
            k.OkButton()->click();
        });
    }
    QStringList totals;
    // With 0 passed in, each box shows the sum of the stored rows. Kind 1 comes last and was never
    // stored, so it must show 0.000 and nothing of its neighbours.
    for (int kind : {0, 2, 1}) {
        frmDlgRateK d;
        runRateK(d, reportFolder, report, std::int16_t(kind), 0, [&](frmDlgRateK& k) {
            totals << k.TotalBox()->text();
            k.CancelButton()->click();
        });
    }
    EXPECT_EQ(totals, (QStringList{"4.500", "6.000", "0.000"}));
    EXPECT_EQ(storedRows(0).first(), "1::4.5");
    EXPECT_EQ(storedRows(2).first(), "1::6");
    // Opening and cancelling must not create rows for a kind that had none.
    EXPECT_TRUE(storedRows(1).isEmpty());
}

TEST_F(RateKDialogTest, AFailedSaveShowsOneBoxKeepsTheOldRowsAndTheDialogOpen)
{
    storeFive();
    const QStringList old = storedRows(0);
    // The failure comes at row 9 alone, so a save that isn't undone as a whole would leave new
    // rows among the old.
    hdb.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_RATE_ROW WHEN NEW.F_ROW = 9 "
                "BEGIN SELECT RAISE(ABORT, 'no'); END");
    bool openAfterOk = false;
    int boxesAfterOk = 0;
    frmDlgRateK d;
    const double answer = runRateK(d, reportFolder, report, 0, 12.5, [&](frmDlgRateK& k) {
        typeRate(k, 1, "9");
        k.OkButton()->click();
        // Taken between OK and the cancel that follows, since the question is how OK left the
        // dialog.
        openAfterOk = k.isVisible();
        boxesAfterOk = boxes.count();
        k.CancelButton()->click();
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(boxesAfterOk, 1);
    // The same count once the dialog has closed: cancelling after a failed save adds no second
    // message.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << boxes.last().text.toStdString();
    // The typed 9 would have made 11, but no save succeeded, so the caller keeps its own yield.
    EXPECT_DOUBLE_EQ(answer, 12.5);
    EXPECT_EQ(storedRows(0), old);
}

TEST_F(RateKDialogTest, RowsThatCouldNotBeReadAreNotStoredOver)
{
    storeFive();
    // Renaming makes the read fail while the rows themselves survive, so they can be looked at
    // after the name is put back.
    hdb.execute("ALTER TABLE T_RATE_ROW RENAME TO T_RATE_ROW_AWAY");
    frmDlgRateK d;
    const double answer = runRateK(d, reportFolder, report, 0, 12.5, [&](frmDlgRateK& k) {
        typeRate(k, 1, "9");
        // Closing this way normally stores the rows. After a failed read the grid doesn't show
        // what is stored, and saving it would overwrite rows the user never saw.
        k.close();
    });
    hdb.execute("ALTER TABLE T_RATE_ROW_AWAY RENAME TO T_RATE_ROW");
    EXPECT_DOUBLE_EQ(answer, 12.5);
    ASSERT_EQ(boxes.count(), 1);  // the read's, none for a save
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << boxes.last().text.toStdString();
    EXPECT_EQ(storedRows(0).first(), "1:base:3");
}

TEST_F(RateKDialogTest, CodesOfZeroReadAndStoreNothing)
{
    storeFive();
    // The stored rows belong to the real report and node. Either code being 0 is enough to open an
    // empty dialog.
    for (const auto& [rep, node] : {std::pair{report, 0}, std::pair{0, kRateDlgNode}}) {
        frmDlgRateK d;
        QString shown;
        // runRateK always passes the test's node, so this case calls ShowForm itself.
        whenModal<frmDlgRateK>([&](frmDlgRateK& k) {
            shown = k.TotalBox()->text();
            typeRate(k, 4, "1");
            k.OkButton()->click();
        });
        // The typed 1 is the only rate, so the answer is 1: the dialog still calculates and hands
        // back when it can't store.
        EXPECT_DOUBLE_EQ(d.ShowForm(reportFolder, rep, node, 0, 0), 1);
        EXPECT_EQ(shown, "0.000");
    }
    // The nine rows are those of storeFive, and row 4 doesn't have the typed rate.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATE_ROW"), 9);
    EXPECT_EQ(storedRows(0).at(3), "4::0");
}

TEST_F(RateKDialogTest, AMissingReportDatabaseIsNeitherMadeNorOpenedAndTheYieldStays)
{
    const QString gone = folder("Moved");
    // The folder exists but is empty, so what is missing is the database file and not the path to
    // it.
    QDir().mkpath(gone);
    bool shown = false;
    frmDlgRateK d;
    whenModal<frmDlgRateK>([&](frmDlgRateK& k) {
        shown = true;
        k.OkButton()->click();
    });
    EXPECT_DOUBLE_EQ(d.ShowForm(gone, report, kRateDlgNode, 0, 4.5), 4.5);
    // Gives a dialog shown late the chance to appear before the check that none did.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    // Opening a database can create an absent file; here the failed attempt must leave none
    // behind.
    EXPECT_FALSE(QFile::exists(gone + "QsHyoka.mdb"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：3024")) << boxes.last().text.toStdString();
}

TEST_F(RateKDialogTest, EnterOnTheTotalComesRoundToTheGridAndTheEditMenuOffersNoMaster)
{
    frmDlgRateK d;
    QWidget* after = nullptr;
    QString total;
    // Both start as true, so false at the end must have been read from the menu.
    bool masterShow = true, masterAdd = true;
    runRateK(d, reportFolder, report, 0, 0, [&](frmDlgRateK& k) {
        keys::showActive(&k);
        keys::focus(k.TotalBox());
        keys::type("3");
        keys::enter();
        // Noted straight after Enter, before the mouse moves the focus on.
        after = QApplication::focusWidget();
        total = k.TotalBox()->text();
        mouse::rightClickThroughWindow(k.TotalBox(), QPoint(5, 5));
        masterShow = k.MenuAction("マスタ表示(&M)")->isEnabled();
        masterAdd = k.MenuAction("マスタへ逆登録")->isEnabled();
        EXPECT_TRUE(k.EditMenu()->isVisible());
        // An open popup menu takes mouse clicks for itself, so it is hidden before the button is
        // clicked.
        k.EditMenu()->hide();
        mouse::click(k.CancelButton());
    });
    // From the last field of the order Enter comes round to the first, the
    // grid; OK is pressed, never reached by Enter.
    EXPECT_TRUE(after && (after == d.Grid() || d.Grid()->isAncestorOf(after)))
        << (after ? after->objectName().toStdString() : "none");
    EXPECT_EQ(total, "3.000");
    EXPECT_FALSE(masterShow);
    EXPECT_FALSE(masterAdd);
}

// Enter and Tab walk the rates to the last row and go on from there to the
// total, which is entered as Tab enters a box: typing replaces its figure.
TEST_F(RateKDialogTest, EnterAndTabFromTheLastRateGoOnToTheTotal)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        frmDlgRateK d;
        bool onTotal = false;
        double rate = 0, total = 0;
        runRateK(d, reportFolder, report, 0, 0, [&](frmDlgRateK& k) {
            keys::showActive(&k);
            // Row 9 is the last of the grid, so the key has no further rate to go to and must
            // leave the grid.
            ASSERT_TRUE(mouse::clickCell(k.Grid(), frmDlgRateK::kRateCol, 9));
            keys::type("1.5");
            keys::press(key);
            QWidget* f = QApplication::focusWidget();
            // The focus may sit on a child inside the box, so the box counts as focused in either
            // case.
            onTotal = f && (f == k.TotalBox() || k.TotalBox()->isAncestorOf(f));
            rate = k.Grid()->getTextAt(frmDlgRateK::kRateCol, 9).toDouble();
            // Nothing is selected or cleared first. The 1.5 just entered has gone into the total,
            // and a value of exactly 7 shows that typing replaced it.
            keys::type("7");
            total = k.TotalBox()->value();
            mouse::click(k.CancelButton());
        });
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        EXPECT_TRUE(onTotal);
        EXPECT_DOUBLE_EQ(rate, 1.5);
        EXPECT_DOUBLE_EQ(total, 7);
    }
}

TEST_F(RateKDialogTest, TheCallerRoutineOpensByNameReadsAndReleases)
{
    // The caller routine opens the dialog by its name, so the forms have to be registered before
    // it is called.
    RegisterIncomeForms();
    storeFive(2);
    struct Case {
        const char* what;
        bool ok;
        double passed;
        double expected;
    };
    // OK replaces the 2 of row 2 by 4, so 3 + 4 = 7. The later cases find those rows stored and
    // type the same 4 again. In the last one the caller has 0, and cancelling must return that 0
    // although the stored rows sum to 7.
    const Case cases[] = {
        {"OK", true, 6.0, 7.0},
        {"ｷｬﾝｾﾙ", false, 6.0, 6.0},
        {"ｷｬﾝｾﾙ of an empty box", false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        QString title;
        whenModal<frmDlgRateK>([&](frmDlgRateK& k) {
            title = k.Heading()->text();
            typeRate(k, 2, "4");
            (c.ok ? k.OkButton() : k.CancelButton())->click();
        });
        EXPECT_DOUBLE_EQ(CallRateK(reportFolder, report, kRateDlgNode, 2, c.passed), c.expected) << c.what;
        EXPECT_EQ(title, "最終利回り") << c.what;
        // Objects given to deleteLater go only when that event is delivered, so it is sent by hand
        // before asking which forms are still loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(LoadedForms().isEmpty()) << c.what;
    }
    // Stored by the OK case; the two cancels after it leave it as it is.
    EXPECT_EQ(storedRows(2).at(1), "2::4");
}

// A picture of the dialog for looking at (QS_GRAB_DIR names the folder).
TEST_F(RateKDialogTest, GrabTheDialog)
{
    // Skipped in an ordinary run, as it produces a picture to look at and compares nothing.
    const QString out = qEnvironmentVariable("QS_GRAB_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "QS_GRAB_DIR not set";
    storeFive();
    frmDlgRateK d;
    runRateK(d, reportFolder, report, 0, 12.5, [&](frmDlgRateK& k) {
        typeRateCell(k, frmDlgRateK::kDataCol, 3, "chinryo");
        typeRate(k, 3, "0.5");
        EXPECT_TRUE(k.grab().save(out + "/frmDlgRateK.png"));
        // Cancel leaves the stored rows as they were; the picture is already taken.
        k.CancelButton()->click();
    });
}
