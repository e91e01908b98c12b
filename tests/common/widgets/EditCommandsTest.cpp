/*
 * Runs the copy, paste, delete and select-all commands on each kind of control, and the two grid
 * helpers for the input method and the Enter action. The commands find out what a widget can do
 * and act on its cells, nodes, list items or text; the fakes below supply fixed selections or
 * record the calls. Results are read from the system clipboard, which all tests share, so each one
 * sets what it relies on. Message boxes are caught by a recorder and not shown.
 */
#include "FakeGrid.h"

#include "common/widgets/ClsIME.h"
#include "common/widgets/EditCommands.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListViewControl.h"
#include "platform/controls/TreeViewControl.h"
#include "platform/notice/MsgRecorder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

class FakeTree : public QWidget, public ctl::TreeViewControl {
public:
    QString selectedNodeKey() const override { return QStringLiteral("K12"); }
};

// Two selected items, the second with one sub-item fewer than the columns call for.
class FakeList : public QWidget, public ctl::ListViewControl {
public:
    bool headers = true;
    bool hasColumnHeaders() const override { return headers; }
    int columnCount() const override { return 3; }
    QList<Item> selectedItems() const override
    {
        return {{QStringLiteral("LAND"), QStringLiteral("5"), QStringLiteral("土地"), {QStringLiteral("100"), QStringLiteral("㎡")}},
                {QStringLiteral("BLD"), QStringLiteral("6"), QStringLiteral("建物"), {QStringLiteral("80")}}};
    }
};

QClipboard* clip() { return QGuiApplication::clipboard(); }

// Puts a picture without any text on the clipboard, which then owns the data object.
void clipPicture()
{
    auto* picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    clip()->setMimeData(picture);
}

void copy(QWidget* w)
{
    // The commands take the pointer by reference and set it to null when done, which both helpers
    // check. The local copy keeps the caller's pointer intact.
    QWidget* c = w;
    CopyActiveControl(c);
    EXPECT_EQ(c, nullptr);
}

void paste(QWidget* w)
{
    QWidget* c = w;
    PasteActiveControl(c);
    EXPECT_EQ(c, nullptr);
}

}  // namespace

TEST(EditCommands, GridCopyAndPasteTheEditedTextOrTheBlock)
{
    // The selection is given as first column, first row, last column, last row, with -1 for a
    // whole line. In a 6 by 9 grid {-1, 3, -1, 5} therefore becomes 1,3,6,5.
    struct Case {
        int sel[4];
        const char* block;
    } cases[] = {
        {{2, 3, 4, 5}, "2,3,4,5"},
        {{-1, 3, -1, 5}, "1,3,6,5"},   // whole rows: all columns
        {{2, -1, 4, -1}, "2,1,4,9"},   // whole columns: all rows
        {{-1, -1, -1, -1}, "1,1,6,9"},
    };
    for (const Case& c : cases) {
        FakeGrid grid(6, 9);
        std::copy(std::begin(c.sel), std::end(c.sel), grid.sel);
        copy(&grid);
        clip()->setText(QStringLiteral("a\tb"));
        paste(&grid);
        EXPECT_EQ(grid.calls, QStringList({QStringLiteral("copy ") + QLatin1String(c.block),
                                           QStringLiteral("paste ") + QLatin1String(c.block) + QStringLiteral(" a\tb")}));
    }
    FakeGrid grid(6, 9);
    // While a cell is being edited, both commands work on the text selected in the editor, and no
    // block call is recorded.
    grid.editing = true;
    grid.editSel = QStringLiteral("選択");
    copy(&grid);
    EXPECT_EQ(clip()->text(), QStringLiteral("選択"));
    clip()->setText(QStringLiteral("貼付"));
    paste(&grid);
    EXPECT_EQ(grid.calls, QStringList({QStringLiteral("editSel 貼付")}));
}

TEST(EditCommands, TreeAndListViewsCopyTheirSelection)
{
    FakeTree tree;
    copy(&tree);
    EXPECT_EQ(clip()->text(), QStringLiteral("K12"));
    FakeList list;
    copy(&list);
    // With headers the item's text and its sub-items fill three columns. The second item has one
    // sub-item, so its line ends in a comma for the missing one.
    EXPECT_EQ(clip()->text(), QStringLiteral("LAND,5,土地,100,㎡\r\nBLD,6,建物,80,"));
    // Without headers the sub-items are dropped, and the item's text follows the second field with
    // no comma.
    list.headers = false;
    copy(&list);
    EXPECT_EQ(clip()->text(), QStringLiteral("LAND,5土地\r\nBLD,6建物"));

    ui::MsgRecorder boxes;
    // Pasting into a tree or list does nothing: no message appears and the clipboard stays as it
    // was.
    paste(&tree);
    paste(&list);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(clip()->text(), QStringLiteral("LAND,5土地\r\nBLD,6建物"));
}

TEST(EditCommands, PasteWithoutTextOnTheClipboardShowsTheTypeMessage)
{
    ui::MsgRecorder boxes;
    ctl::ImText text;
    text.setText(QStringLiteral("abc"));
    FakeGrid grid(2, 2);
    for (QWidget* w : {static_cast<QWidget*>(&text), static_cast<QWidget*>(&grid)}) {
        clipPicture();
        paste(w);
    }
    // An empty clipboard counts like one with a picture, which makes the third message after the
    // two from the loop.
    clip()->clear();
    paste(&text);
    ASSERT_EQ(boxes.count(), 3);
    for (const ui::MsgRequest& r : boxes.requests()) {
        EXPECT_EQ(r.text, QStringLiteral("データの型が一致しません！"));
        EXPECT_EQ(r.icon, ui::MsgIcon::Exclamation);
    }
    EXPECT_EQ(text.text(), QStringLiteral("abc"));
    EXPECT_TRUE(grid.calls.isEmpty());
    QWidget* none = nullptr;
    PasteActiveControl(none);  // no control: not even the message
    EXPECT_EQ(boxes.count(), 3);
}

TEST(EditCommands, DeleteByControlKind)
{
    FakeGrid grid(3, 3);
    grid.setActiveCell(2, 2);
    grid.texts[{2, 2}] = QStringLiteral("x");
    DeleteActiveControl(&grid);
    EXPECT_FALSE(grid.texts.contains({2, 2}));
    grid.texts[{2, 2}] = QStringLiteral("y");
    // Locked after the first deletion, so the same cell shows both outcomes.
    grid.locked.insert({2, 2});
    DeleteActiveControl(&grid);
    EXPECT_EQ(grid.texts.value({2, 2}), QStringLiteral("y"));

    ctl::ComboBox list(nullptr, ctl::ComboBox::DropdownList);
    list.addItems({QStringLiteral("0-なし"), QStringLiteral("1-あり")});
    // An item of a pure dropdown list is a choice and not text, so Delete must not clear it.
    list.setListIndex(1);
    DeleteActiveControl(&list);
    EXPECT_EQ(list.text(), QStringLiteral("1-あり"));

    QLineEdit plain(QStringLiteral("abcd"));
    // Two characters from position 1, "bc", are selected; only those go.
    plain.setSelection(1, 2);
    DeleteActiveControl(&plain);
    EXPECT_EQ(plain.text(), QStringLiteral("ad"));

    ctl::ImText readOnly;
    readOnly.setText(QStringLiteral("固定"));
    // Everything is selected, so only the read-only state keeps Delete and paste from changing the
    // text.
    readOnly.setReadOnly(true);
    readOnly.selectAll();
    DeleteActiveControl(&readOnly);
    clip()->setText(QStringLiteral("新"));
    paste(&readOnly);
    EXPECT_EQ(readOnly.text(), QStringLiteral("固定"));

    ui::MsgRecorder boxes;
    ctl::ImNumber number;
    number.setMinMax(1, 10);
    number.setValue(5);
    // The error from the refused 0 is caught inside the command and reported, so the caller sees
    // no exception and the value stays 5.
    DeleteActiveControl(&number);  // 0 is outside its range: the error box
    EXPECT_EQ(number.value(), 5);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号：380")));
}

TEST(EditCommands, CopyOfNothingKeepsTheClipboard)
{
    clip()->setText(QStringLiteral("keep"));
    ctl::ImText text;
    text.setText(QStringLiteral("abc"));
    // Nothing is selected in this field, and a label has no selection to offer, so neither may
    // overwrite the clipboard.
    copy(&text);
    QLabel label(QStringLiteral("ラベル"));
    copy(&label);
    EXPECT_EQ(clip()->text(), QStringLiteral("keep"));
}

TEST(EditCommands, SelectAllAndCaretToTop)
{
    ctl::ImText text;
    text.setMultiLine(true);
    text.setText(QStringLiteral("一\r\n二"));
    SelectAllText(&text);
    EXPECT_EQ(text.selStart(), 0);
    // The line break counts as two characters: 1 + 2 + 1 = 4.
    EXPECT_EQ(text.selLength(), 4);
    CaretToTop(&text);
    EXPECT_EQ(text.selLength(), 0);
    EXPECT_EQ(text.selStart(), 0);

    QLineEdit plain(QStringLiteral("abc"));
    plain.setCursorPosition(2);
    SelectAllText(&plain);
    EXPECT_EQ(plain.selectedText(), QStringLiteral("abc"));
    CaretToTop(&plain);
    EXPECT_EQ(plain.cursorPosition(), 0);
    EXPECT_FALSE(plain.hasSelectedText());

    QLabel label;
    // Neither a widget without editable text nor a null pointer may cause a failure.
    SelectAllText(&label);  // no text to select: ignored
    CaretToTop(nullptr);
}

TEST(EditCommands, SpreadIMEOpensOnlyForTypingCells)
{
    // Only an unlocked edit cell and a combo cell that allows typing open the input method.
    struct Case {
        int type;
        bool locked;
        bool editableCombo;
        bool open;
    } cases[] = {
        {ctl::CellControl::TypeEdit, false, false, true},
        {ctl::CellControl::TypeEdit, true, false, false},
        {ctl::CellControl::TypeComboBox, false, true, true},
        {ctl::CellControl::TypeComboBox, false, false, false},
        {ctl::CellControl::TypeFloat, false, false, false},
        {ctl::CellControl::TypeStaticText, false, false, false},
    };
    QWidget window;
    ClsIME ime;
    ime.SetContext(&window);
    for (const Case& c : cases) {
        FakeGrid grid(3, 3);
        grid.types[{2, 3}] = c.type;
        if (c.locked)
            grid.locked.insert({2, 3});
        if (c.editableCombo)
            grid.editableCombos.insert({2, 3});
        // Starts from the opposite state, so the expected one can only come from the call under
        // test.
        ime.SetIMEMode(!c.open);
        SetSpreadIME(&grid, 2, 3, ime);
        EXPECT_EQ(ime.IsOpen(), c.open) << c.type;
    }
}

TEST(EditCommands, EnterActionOnlyForItsCodes)
{
    FakeGrid grid(1, 1);
    // Refused codes are mixed with accepted ones, so each has an earlier setting to leave alone: 4
    // must keep the 1 and 6 must keep the 2.
    for (int code : {0, 1, 4, 2, 6, 3, 5, 7}) {
        const int before = grid.enterAction;
        SetEnterAction(&grid, code);
        const bool taken = code == 1 || code == 2 || code == 3 || code == 5;
        EXPECT_EQ(grid.enterAction, taken ? code : before) << code;
    }
}
