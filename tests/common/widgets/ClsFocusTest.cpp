/*
 * Exercises clsFocus, which registers a window's input fields under their tab indexes and moves
 * the focus between them. SetControls collects the fields; after that, NextControls and
 * PrevControls move from a given field, and GetNextControl names a successor without moving. The
 * two can differ, for instance at the last field. Real focus changes need a shown, active window,
 * so the tests that check hasFocus activate theirs first. A fake grid stands in for the real one
 * where the walk through cells is tested.
 */
#include "FakeGrid.h"

#include "common/widgets/ClsFocus.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SSCommand.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Gives the widget its tab index and hands it back with its own type, so creation and numbering
// fit on one line.
template <class T>
T* at(T* w, int tabIndex)
{
    ctl::setTabIndex(w, tabIndex);
    return w;
}

// Fields at tab indexes 0, 2 and 5 and a button at 3.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        f0 = at(new ctl::ImText(&window), 0);
        f2 = at(new ctl::ImNumber(&window), 2);
        button = at(new ctl::SSCommand(QStringLiteral("参照"), &window), 3);
        f5 = at(new ctl::ImText(&window), 5);
        // An assertion here ends the test, since without an active window none of the focus checks
        // would mean anything.
        ASSERT_TRUE(keys::showActive(&window));
        focus.SetControls(&window);
    }

    QWidget window;
    ctl::ImText* f0 = nullptr;
    ctl::ImNumber* f2 = nullptr;
    ctl::SSCommand* button = nullptr;
    ctl::ImText* f5 = nullptr;
    clsFocus focus;
};

}  // namespace

TEST_F(FocusWindow, EnterMovesAlongTheTabIndexesAndStaysOnTheLast)
{
    // The bound is the highest tab index in use, 5, and not the number of fields, 3. The gaps
    // between hold null.
    EXPECT_EQ(focus.UpperBound(), 5);
    EXPECT_EQ(focus.ControlAt(3), nullptr);  // buttons are never registered
    f0->setFocus();
    focus.NextControls(f0, false);
    EXPECT_TRUE(f2->hasFocus());
    focus.NextControls(f2, false);
    EXPECT_TRUE(f5->hasFocus());
    // NextControls stays on the last field, while GetNextControl called for the same field comes
    // round to the first.
    focus.NextControls(f5, false);
    EXPECT_TRUE(f5->hasFocus());
    EXPECT_EQ(focus.CurrentControl(), f5);
    EXPECT_EQ(focus.GetNextControl(f5, false), f0);
    EXPECT_EQ(focus.GetNextControl(f0, false), f2);
}

TEST_F(FocusWindow, DisabledAndHiddenFieldsArePassedBy)
{
    f2->setEnabled(false);
    f0->setFocus();
    focus.NextControls(f0, false);
    EXPECT_TRUE(f5->hasFocus());
    EXPECT_EQ(focus.GetNextControl(f0, false), f5);

    f2->setEnabled(true);
    f2->hide();
    f0->setFocus();
    focus.NextControls(f0, false);
    EXPECT_TRUE(f5->hasFocus());
    // The field is still hidden here, so this answer is not always where NextControls goes.
    EXPECT_EQ(focus.GetNextControl(f0, false), f2);  // looks at enabled only
}

TEST_F(FocusWindow, WrapsToTheFirstWhenNothingLaterCanTakeTheFocus)
{
    // Coming round does not need SetWrapsFromLast when the search starts before the last field:
    // from 2 it finds 5 disabled and goes on to 0.
    f5->setEnabled(false);
    f2->setFocus();
    focus.NextControls(f2, false);
    EXPECT_TRUE(f0->hasFocus());
    EXPECT_EQ(focus.CurrentControl(), f0);
}

TEST_F(FocusWindow, AWindowThatWrapsComesRoundFromTheLastField)
{
    // Only this switch makes a move from the last field itself come round.
    focus.SetWrapsFromLast(true);
    f5->setFocus();
    focus.NextControls(f5, false);
    EXPECT_TRUE(f0->hasFocus());
    EXPECT_EQ(focus.CurrentControl(), f0);
    // The first field disabled: the next one that can take the focus.
    f0->setEnabled(false);
    f5->setFocus();
    focus.NextControls(f5, false);
    EXPECT_TRUE(f2->hasFocus());
}

TEST_F(FocusWindow, PrevFromTheFirstGoesToTheLastEnabled)
{
    f0->setFocus();
    focus.PrevControls(f0, false);
    EXPECT_TRUE(f5->hasFocus());
    focus.PrevControls(f5, false);
    EXPECT_TRUE(f2->hasFocus());
    f0->setEnabled(false);
    // Going back comes round only from the first field. From index 2, with index 0 disabled, the
    // focus stays instead of jumping to 5.
    focus.PrevControls(f2, false);
    EXPECT_TRUE(f2->hasFocus());  // nothing before it
}

TEST_F(FocusWindow, FirstLastAndCurrent)
{
    focus.LastControls();
    EXPECT_TRUE(f5->hasFocus());
    f0->setEnabled(false);
    focus.FirstControls();
    EXPECT_TRUE(f2->hasFocus());
    EXPECT_EQ(focus.CurrentControl(), f2);
    focus.SetCurrentControl(f5);
    EXPECT_EQ(focus.CurrentControl(), f5);
    // The button has a tab index but no registration, so the current field remains f5.
    focus.SetCurrentControl(button);  // not registered: unchanged
    EXPECT_EQ(focus.CurrentControl(), f5);
    focus.ClearControl();
    EXPECT_EQ(focus.CurrentControl(), nullptr);
    EXPECT_EQ(focus.UpperBound(), -1);
}

TEST(ClsFocus, WalksGridCellsWhereAskedThenMovesOn)
{
    QWidget window;
    auto* grid = at(new FakeGrid(4, 3, &window), 0);
    auto* after = at(new ctl::ImText(&window), 1);
    // Columns 1, 2 and 4 and rows 1 and 3 stay visible, six cells in all: the starting cell and
    // the five expected below.
    grid->hiddenCols = {3};
    grid->hiddenRows = {2};
    ASSERT_TRUE(keys::showActive(&window));
    clsFocus focus;
    focus.SetControls(&window);
    focus.FirstControls();
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 1);

    // Without the flag the grid handles Enter itself.
    focus.NextControls(grid, false);
    EXPECT_EQ(grid->activeCol(), 1);
    // A null answer tells the caller that there is no next field to go to, as the grid keeps the
    // key.
    EXPECT_EQ(focus.GetNextControl(grid, false), nullptr);

    const int expected[][2] = {{2, 1}, {4, 1}, {1, 3}, {2, 3}, {4, 3}};
    for (const auto& cell : expected) {
        focus.NextControls(grid, true);
        EXPECT_EQ(grid->activeCol(), cell[0]);
        EXPECT_EQ(grid->activeRow(), cell[1]);
    }
    EXPECT_TRUE(grid->hasFocus());
    focus.NextControls(grid, true);  // after the last visible cell: the next field
    EXPECT_TRUE(after->hasFocus());
}

TEST(ClsFocus, RegistersOnlyTabStopFieldsOfTheWindow)
{
    QWidget window;
    auto* text = at(new ctl::ImText(&window), 0);
    // A list box is left out even with a tab index and a tab stop, and so is a label.
    auto* list = at(new ctl::ListBox(&window), 1);
    auto* label = at(new QLabel(&window), 2);
    auto* noStop = at(new ctl::CheckBox(&window), 3);
    ctl::setTabStop(noStop, false);
    auto* check = at(new ctl::CheckBox(&window), 4);
    // Index 4 is then claimed twice, and the later field replaces the check box.
    auto* unnumbered = new ctl::ImText(&window);  // takes the previous field's index
    clsFocus focus;
    focus.SetControls(&window);
    EXPECT_EQ(focus.ControlAt(0), text);
    EXPECT_EQ(focus.ControlAt(1), nullptr);
    EXPECT_EQ(focus.ControlAt(2), nullptr);
    EXPECT_EQ(focus.ControlAt(3), nullptr);
    EXPECT_EQ(focus.ControlAt(4), unnumbered);
    (void)list;
    (void)label;
    (void)check;
}

TEST(ClsFocus, WindowWithoutTabIndexesFollowsQtsTabOrder)
{
    QWidget window;
    auto* a = new ctl::ImText(&window);
    // The button stands between the two fields in Qt's order and has to be skipped.
    new ctl::SSCommand(&window);
    auto* b = new ctl::ImNumber(&window);
    ASSERT_TRUE(keys::showActive(&window));
    clsFocus focus;
    focus.SetControls(&window);
    a->setFocus();
    focus.NextControls(a, false);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(focus.ControlAt(1), nullptr);
}

TEST(ClsFocus, FieldsOnAHiddenPageArePassedBy)
{
    QWidget window;
    auto* a = at(new ctl::ImText(&window), 0);
    auto* page = new QWidget(&window);
    at(new ctl::ImText(page), 1);
    auto* c = at(new ctl::ImText(&window), 2);
    // Only the page is hidden, not the field on it, so the check must take the parents' visibility
    // into account. Hidden explicitly, the page stays so when the window is shown.
    page->hide();
    ASSERT_TRUE(keys::showActive(&window));
    clsFocus focus;
    focus.SetControls(&window);
    a->setFocus();
    focus.NextControls(a, false);
    EXPECT_TRUE(c->hasFocus());
}
