// The sentence editor, the replacement-text picker and inserting its marker.
#include "masters/ShowRepText.h"
#include "masters/frmBunEdit.h"
#include "masters/frmDlgRepText.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MsgRecorder.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kMarker = QStringLiteral("$改ページ$");

// Runs `act` on the modal dialog of type T once it shows.
template <class T>
void whenModal(std::function<void(T&)> act)
{
    // Call this before the call that opens the dialog: that call blocks in the dialog's own event
    // loop, and the timer fires there. When the active modal window is not a T, act does not run.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*d);
    });
}

void pickMarker()
{
    // No row is chosen first, so this relies on the picker opening with its row already active.
    whenModal<frmDlgRepText>([](frmDlgRepText& d) { d.findChild<QPushButton*>("cmdOK")->click(); });
}
void cancelPicker()
{
    whenModal<frmDlgRepText>([](frmDlgRepText& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
}

class PhrasePickers : public ::testing::Test {
protected:
    // The caret and focus checks need a window that is really active, not merely shown.
    void SetUp() override { ASSERT_TRUE(keys::showActive(&window)); }
    ui::MsgRecorder boxes;
    QWidget window;
};

}  // namespace

TEST_F(PhrasePickers, MarkerGoesToTheCaretOfAMultiLineBoxOnly)
{
    struct Case {
        const char* what;
        bool multiLine;
        bool readOnly;
        bool pick;
        QString want;
    };
    // In 一行目 the caret stands at 2 with one character selected, so the marker takes the place of 目
    // and the second line stays. The other three cases each change one condition and expect the
    // text untouched.
    const Case cases[] = {
        {"multi-line: at the caret, selection replaced", true, false, true, "一行" + kMarker + "\r\n二行目"},
        {"single-line: unchanged", false, false, true, "一行目"},
        {"read-only: unchanged", true, true, true, "一行目\r\n二行目"},
        {"cancelled: unchanged", true, false, false, "一行目\r\n二行目"},
    };
    for (const Case& c : cases) {
        ctl::ImText box(&window);
        box.setMultiLine(c.multiLine);
        box.setText(c.multiLine ? "一行目\r\n二行目" : "一行目");
        ctl::setReadOnly(&box, c.readOnly);
        box.show();
        box.setFocus();
        box.setSelStart(2);
        box.setSelLength(1);  // "目"
        // Queued ahead of ShowRepText, which does not return until the picker is closed.
        c.pick ? pickMarker() : cancelPicker();
        ShowRepText(&box);
        EXPECT_EQ(box.text(), c.want) << c.what;
    }
    // Any other control receives nothing and nothing fails.
    QPushButton button(&window);
    pickMarker();
    ShowRepText(&button);
    // A control that cannot take the marker is passed over silently, without a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PhrasePickers, MarkerGoesIntoAMultiLineGridCell)
{
    SpreadGrid grid(&window);
    grid.setGeometry(0, 0, 400, 200);
    grid.setMaxCols(3);
    grid.setMaxRows(2);
    // Column -1 and row -1 address the whole sheet, so the cell type goes to every cell. The row
    // stays at -1 below, which makes the later settings apply to whole columns.
    grid.setCol(-1);
    grid.setRow(-1);
    grid.setCellType(spread::TypeEdit);
    grid.setCol(1);
    grid.setTypeEditMultiLine(true);
    // Column 3 is multi-line like column 1, so the lock is the only reason for it to refuse the
    // marker; column 2 is left single-line.
    grid.setCol(3);
    grid.setLock(true);
    grid.setTypeEditMultiLine(true);
    for (int c = 1; c <= 3; ++c)
        grid.setTextAt(c, 1, "abcd");
    // In this mode starting an edit selects the whole text, and an insert would then replace
    // "abcd". The marker must still be appended, and the setting must be found on again
    // afterwards.
    grid.setEditModeReplace(true);
    grid.show();

    // Not being edited: appended to the cell's text.
    grid.setActiveCell(1, 1);
    pickMarker();
    ShowRepText(&grid);
    EXPECT_EQ(grid.getTextAt(1, 1), "abcd" + kMarker);
    EXPECT_TRUE(grid.editModeReplace());

    // Being edited: at the caret.
    grid.setTextAt(1, 1, "abcd");
    grid.setFocus();
    // Switched off so that the edit starts without replacing and the caret can be put between "ab"
    // and "cd".
    grid.setEditModeReplace(false);
    grid.setEditMode(true);
    ASSERT_TRUE(grid.editMode());
    grid.setSelStart(2);
    grid.setSelLength(0);
    // On a desktop the picker taking the focus ends the cell's edit.
    whenModal<frmDlgRepText>([&grid](frmDlgRepText& d) {
        // The edit is over before the picker returns, so the caret position has to be taken before
        // the picker opens. Read afterwards, it would no longer be there and the marker could not
        // land at 2.
        grid.setEditMode(false);
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    ShowRepText(&grid);
    // Ends any edit still open, so that the text is read from the cell and not from under an
    // editor.
    grid.setEditMode(false);
    EXPECT_EQ(grid.getTextAt(1, 1), "ab" + kMarker + "cd");

    // A single-line cell, a locked cell and a cancelled pick receive nothing.
    for (int col : {2, 3}) {
        grid.setActiveCell(col, 1);
        pickMarker();
        ShowRepText(&grid);
        EXPECT_EQ(grid.getTextAt(col, 1), "abcd") << col;
    }
    // This cell is multi-line and unlocked and would take the marker, so only the cancel keeps it
    // empty.
    grid.setActiveCell(1, 2);
    cancelPicker();
    ShowRepText(&grid);
    EXPECT_EQ(grid.getTextAt(1, 2), "");
}

TEST_F(PhrasePickers, PickerGivesTheMarkerAndAsksForARow)
{
    frmDlgRepText picker;
    ASSERT_EQ(picker.grid()->maxRows(), 1);
    // Row 0 is the header row, which maxRows does not count.
    EXPECT_EQ(picker.grid()->getTextAt(2, 0), "置換文字");
    // A double click on the row chooses it and closes the picker, with no need for OK.
    whenModal<frmDlgRepText>([](frmDlgRepText& d) { d.grid()->dblClick(1, 1); });
    EXPECT_EQ(picker.ShowForm(), kMarker);

    // No active row: the box, and the picker stays open until cancelled.
    picker.grid()->setMaxRows(0);
    // The check runs inside the dialog's loop, because afterwards it could not tell whether OK had
    // closed it. The reject is needed to end ShowForm.
    whenModal<frmDlgRepText>([this](frmDlgRepText& d) {
        d.findChild<QPushButton*>("cmdOK")->click();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(picker.ShowForm(), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "行を選択してください。");
}

TEST_F(PhrasePickers, SentenceEditorReturnsTheTextOnOkAndTheOriginalOtherwise)
{
    const QString original = "元の文章";
    frmBunEdit dlg;
    // OK after inserting the marker through the button.
    whenModal<frmBunEdit>([](frmBunEdit& d) {
        d.textBox()->setSelStart(2);
        // Two dialogs are nested here: the click on cmdRepText opens the picker over the editor,
        // and the queued click finds the picker as the active modal window. Only when it has
        // closed does the next line press the editor's own OK.
        pickMarker();
        d.findChild<QPushButton*>("cmdRepText")->click();
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(dlg.ShowForm(original), "元の" + kMarker + "文章");
    // Cancel and the close box give the text passed in.
    whenModal<frmBunEdit>([](frmBunEdit& d) {
        d.textBox()->setText("書き換え");
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    // The same dialog object is shown again after an accepted edit and a rewritten text, so each
    // ShowForm has to start from its argument and not from what the box last held.
    EXPECT_EQ(dlg.ShowForm(original), original);
    whenModal<frmBunEdit>([](frmBunEdit& d) {
        d.textBox()->setText("書き換え");
        d.close();
    });
    EXPECT_EQ(dlg.ShowForm(original), original);
    EXPECT_EQ(dlg.windowTitle(), "編集ダイアログ");
}
