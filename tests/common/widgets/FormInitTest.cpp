/*
 * Checks how a form's controls are reset, located and locked. The reset tests build a window with
 * children in used states, call InitFormControls once on the window, and look at each child
 * afterwards; FakeGrid shows which cells a mode cleared. The remaining tests cover positions
 * measured on a scroll canvas, the editable state with its text colour, and a small range check on
 * codes.
 */
#include "FakeGrid.h"

#include "common/widgets/FormInit.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(InitFormControls, PutsEachKindIntoItsStartingState)
{
    QWidget window;
    auto* check = new ctl::CheckBox(&window);
    // The controls get values that differ from the starting state, so a reset that missed one
    // would show up below.
    check->setValue(1);
    auto* option = new ctl::OptionButton(&window);
    option->setValue(true);
    auto* number = new ctl::ImNumber(&window);
    number->setValue(-12);
    number->setForeColor(Qt::darkGreen);
    number->setSpinEnabled(true);
    auto* single = new ctl::ImText(&window);
    single->setText(QStringLiteral("前の値"));
    auto* multi = new ctl::ImText(&window);
    multi->setMultiLine(true);
    auto* plain = new QLineEdit(QStringLiteral("x"), &window);
    auto* list = new ctl::ComboBox(&window, ctl::ComboBox::DropdownList);
    list->addItems({QStringLiteral("0-なし"), QStringLiteral("1-あり")});
    list->setListIndex(1);
    // With no entries there is nothing to select, so this list is expected at -1 where the filled
    // one goes to 0.
    auto* emptyList = new ctl::ComboBox(&window, ctl::ComboBox::DropdownList);
    // A combo that can be typed into ends up blank with no entry selected, unlike the pure list,
    // which falls back to its first entry.
    auto* typing = new ctl::ComboBox(&window, ctl::ComboBox::DropdownCombo);
    typing->addItems({QStringLiteral("0-なし"), QStringLiteral("1-あり")});
    typing->setListIndex(1);

    InitFormControls(&window, 1);

    EXPECT_EQ(check->value(), 0);
    EXPECT_TRUE(option->value());  // left alone
    // The number must end up holding 0, which is a different state from being empty.
    EXPECT_FALSE(number->isEmpty());
    EXPECT_EQ(number->value(), 0);
    // The text colour set before the call turns up as the colour for negative numbers.
    EXPECT_EQ(number->negativeColor(), QColor(Qt::darkGreen));
    EXPECT_FALSE(number->spinEnabled());
    EXPECT_EQ(number->clipMode(), 1);
    EXPECT_FALSE(number->showContextMenu());
    EXPECT_EQ(single->text(), QString());
    EXPECT_TRUE(single->lengthAsByte());
    EXPECT_FALSE(single->showContextMenu());
    // Highlighting is turned on for the single-line field only; the multi-line one stays without
    // it.
    EXPECT_TRUE(single->highlightText());
    EXPECT_FALSE(multi->highlightText());
    EXPECT_EQ(plain->text(), QString());
    EXPECT_EQ(list->listIndex(), 0);
    EXPECT_EQ(emptyList->listIndex(), -1);
    EXPECT_EQ(typing->text(), QString());
    EXPECT_EQ(typing->listIndex(), -1);
}

TEST(InitFormControls, GridModes)
{
    // Each mode gets a fresh window and grid, so the log and texts of one round cannot leak into
    // the next.
    for (int mode : {1, 2, 3}) {
        QWidget window;
        auto* grid = new FakeGrid(2, 2, &window);
        // Keys are column, then row: row 1 holds the two caption kinds, static text and button,
        // and row 2 the two input kinds.
        grid->types[{1, 1}] = ctl::CellControl::TypeStaticText;
        grid->types[{2, 1}] = ctl::CellControl::TypeButton;
        grid->types[{1, 2}] = ctl::CellControl::TypeFloat;
        grid->types[{2, 2}] = ctl::CellControl::TypeComboBox;
        for (int c = 1; c <= 2; ++c)
            for (int r = 1; r <= 2; ++r)
                grid->texts[{c, r}] = QStringLiteral("v");
        InitFormControls(&window, mode);
        EXPECT_FALSE(grid->retainSelBlock) << mode;
        switch (mode) {
        case 1:
            // Mode 1 clears everything with a single -1,-1 call, captions included, rather than
            // cell by cell.
            EXPECT_TRUE(grid->texts.isEmpty());
            EXPECT_EQ(grid->calls, QStringList{QStringLiteral("clear -1,-1")});
            break;
        case 2:
            // Mode 2 removes the float at 1,2 and the combo at 2,2. The map returns its keys
            // sorted, which fixes the order expected here.
            EXPECT_EQ(grid->texts.keys(), (QList<FakeGrid::Cell>{{1, 1}, {2, 1}}));  // captions stay
            break;
        default:
            // Mode 3 keeps all four texts, yet the selection flag checked above is still turned
            // off.
            EXPECT_EQ(grid->texts.size(), 4);
        }
    }
}

TEST(GetCtlPosition, AddsUpTheContainersOnTheScrollCanvas)
{
    QWidget window;
    auto* scroll = new ctl::SSScroll(&window);
    scroll->setGeometry(0, 0, 200, 100);
    scroll->setScrollSize(400, 1000);
    auto* page = new ctl::PictureBox(scroll->canvas());
    page->setGeometry(0, 300, 400, 700);
    auto* panel = new ctl::SSPanel(page);
    panel->setGeometry(20, 40, 200, 100);
    auto* field = new ctl::ImText(panel);
    field->setGeometry(5, 7, 80, 20);
    window.show();
    // Scrolling shifts the canvas, not the controls on it, so these offsets must not enter the
    // result. Left is 0 + 20 + 5 = 25 and top is 300 + 40 + 7 = 347, summed over page, panel and
    // field.
    scroll->setVPosition(250);
    scroll->setHPosition(30);

    std::int32_t left = 0, top = 0;
    EXPECT_TRUE(GetCtlPosition(field, left, top));
    EXPECT_EQ(left, 25);
    EXPECT_EQ(top, 347);
    EXPECT_EQ(GetCtlLeft(field), 25);
    EXPECT_EQ(GetCtlTop(field), 347);

    auto* outside = new ctl::ImText(&window);
    outside->move(3, 4);
    // Without a scroll canvas above the control the result is false, but the position is still
    // filled in.
    EXPECT_FALSE(GetCtlPosition(outside, left, top));
    EXPECT_EQ(left, 3);
    EXPECT_EQ(top, 4);
}

TEST(SetControlEditable, FieldsAndGridCells)
{
    ctl::ImText text;
    SetControlEditable(&text, false);
    EXPECT_FALSE(text.isEnabled());
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_EQ(text.foreColor(), EnabledTextColor(false));
    SetControlEditable(&text, true);
    EXPECT_TRUE(text.isEnabled());
    EXPECT_FALSE(text.isReadOnly());
    EXPECT_EQ(text.foreColor(), EnabledTextColor(true));

    ctl::ImNumber number;
    SetControlEditable(&number, false);
    EXPECT_EQ(number.foreColor(), EnabledTextColor(false));
    EXPECT_FALSE(number.testAttribute(Qt::WA_InputMethodEnabled));

    FakeGrid grid(3, 3);
    // For a grid the last two arguments name one cell, column 2 and row 3; the lock and the colour
    // go to that cell.
    SetControlEditable(&grid, false, 2, 3);
    EXPECT_TRUE(grid.isCellLocked(2, 3));
    EXPECT_EQ(grid.foreColors.value({2, 3}), EnabledTextColor(false));
    SetControlEditable(&grid, true, 2, 3);
    EXPECT_FALSE(grid.isCellLocked(2, 3));
    EXPECT_TRUE(grid.isEnabled());
    // If both colours were equal, the colour checks above would prove nothing.
    EXPECT_NE(EnabledTextColor(true), EnabledTextColor(false));
}

TEST(IsCode4To8, OnlyFourToEight)
{
    // The range runs past both ends, so the edges 3/4 and 8/9 are covered as well as a negative
    // code.
    for (int code = -1; code <= 10; ++code)
        EXPECT_EQ(IsCode4To8(code), (code >= 4 && code <= 8) ? 1 : 0) << code;
}
