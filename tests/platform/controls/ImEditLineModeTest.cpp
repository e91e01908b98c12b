// A box edits through a line edit while it holds one line and through a text
// editor once it is multi-line: switching keeps what the user and the screen
// gave it, and the box stays the control the window sees (focus, keys, mouse).
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using ctl::ImText;

// The selection, colours, read-only state and focus must all survive the change of editor in both
// directions, without the window noticing a change of focus.
TEST(ImEditLineMode, SwitchingKeepsTextSelectionLookAndFocus)
{
    QWidget window;
    auto* box = new ImText(&window);
    box->setGeometry(10, 20, 120, 24);
    box->setText(QStringLiteral("abcdef"));
    box->setReadOnly(true);
    ctl::setForeColor(box, QColor(0, 0, 255));
    ctl::setBackColor(box, QColor(255, 255, 192));
    box->setFrameShape(QFrame::NoFrame);
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(box));
    // Set after the focus, because focus given by the program selects the whole text and would
    // overwrite this. Start 1 and length 3 in "abcdef" select "bcd".
    box->setSelStart(1);
    box->setSelLength(3);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(box->editor()));

    // The box starts on a line edit, so true swaps in the text editor and false swaps back. The
    // second pass therefore checks a state that has been through both editors.
    for (bool multi : {true, false}) {
        // Both signals add to one counter, so a lost and regained focus counts as 2 and cannot
        // cancel out. The connections span only the switch and are cut before this local, which
        // they hold by reference, goes away.
        int focusEvents = 0;
        const auto got = QObject::connect(box, &ImText::gotFocus, [&focusEvents] { ++focusEvents; });
        const auto lost = QObject::connect(box, &ImText::lostFocus, [&focusEvents] { ++focusEvents; });
        box->setMultiLine(multi);
        QObject::disconnect(got);
        QObject::disconnect(lost);
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(box->editor()) != nullptr, multi);
        EXPECT_EQ(box->text(), QStringLiteral("abcdef")) << multi;
        EXPECT_EQ(box->selStart(), 1) << multi;
        EXPECT_EQ(box->selText(), QStringLiteral("bcd")) << multi;
        EXPECT_TRUE(box->isReadOnly()) << multi;
        EXPECT_TRUE(ctl::isReadOnly(box)) << multi;
        EXPECT_EQ(ctl::foreColor(box), QColor(0, 0, 255)) << multi;
        EXPECT_EQ(box->editor()->palette().color(QPalette::Text), QColor(0, 0, 255)) << multi;
        EXPECT_EQ(box->editor()->palette().color(QPalette::Base), QColor(255, 255, 192)) << multi;
        EXPECT_EQ(box->frameWidth(), 0) << multi;
        EXPECT_EQ(box->geometry(), QRect(10, 20, 120, 24)) << multi;
        // Relative to the box, not the window: without a frame the editor must fill the full 120
        // by 24.
        EXPECT_EQ(box->editor()->geometry(), QRect(0, 0, 120, 24)) << multi;
        EXPECT_TRUE(box->editor()->isVisible()) << multi;
        EXPECT_EQ(QApplication::focusWidget(), box) << multi;
        EXPECT_EQ(focusEvents, 0) << "the same box to the window";
        keys::type(QStringLiteral("x"));  // read-only
        EXPECT_EQ(box->text(), QStringLiteral("abcdef")) << multi;
    }
}

// A box given its text, mode and look before it is ever shown (a screen
// loaded hidden) shows all of them once it is shown.
TEST(ImEditLineMode, WhatABoxWasGivenBeforeShowingIsWhatItShows)
{
    for (bool multi : {false, true}) {
        QWidget window;
        auto* box = new ImText(&window);
        box->setGeometry(0, 0, 120, multi ? 60 : 24);
        box->setMultiLine(multi);
        box->setText(multi ? QStringLiteral("ab\r\ncd") : QStringLiteral("abcd"));
        box->setReadOnly(true);
        auto* number = new ctl::ImNumber(&window);
        number->setGeometry(0, 70, 120, 24);
        number->setValue(-1234);
        // Setting the text before the first show must leave the caret at the start and nothing
        // selected; the highlight comes only with the focus further down.
        EXPECT_EQ(box->selStart(), 0) << multi;
        EXPECT_EQ(box->selText(), QString()) << multi;
        ASSERT_TRUE(keys::showActive(&window));
        QWidget* editor = box->editor();
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(editor) != nullptr, multi);
        EXPECT_TRUE(editor->isVisible()) << multi;
        EXPECT_EQ(editor->geometry(), box->contentsRect()) << multi;
        // The text was given with CR LF, but toPlainText reports the break as a single line feed.
        EXPECT_EQ(box->toPlainText(), multi ? QStringLiteral("ab\ncd") : QStringLiteral("abcd"));
        EXPECT_EQ(box->selStart(), 0) << multi;
        ASSERT_TRUE(keys::focus(box));
        EXPECT_EQ(box->selText(), box->text()) << "the focus from the program highlights";
        keys::type(QStringLiteral("x"));  // read-only
        EXPECT_EQ(box->toPlainText(), multi ? QStringLiteral("ab\ncd") : QStringLiteral("abcd"));
        EXPECT_TRUE(number->editor()->isVisible());
        // Compared for equality, so an additional hint on the number editor would fail too.
        EXPECT_EQ(number->editor()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
        EXPECT_EQ(number->toPlainText(), QStringLiteral("-1,234"));
    }
}

TEST(ImEditLineMode, TheBoxIsTheFocusedControlAndTheEditorsClickIsItsMouseDown)
{
    QWidget window;
    // Holds the focus before the click, and is where Tab must arrive at the end.
    auto* first = new ImText(&window);
    auto* box = new ImText(&window);
    first->setGeometry(0, 0, 100, 24);
    box->setGeometry(0, 30, 100, 24);
    box->setText(QStringLiteral("abc"));
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(first));
    int downs = 0;
    QObject::connect(box, &ImText::mouseDown, [&downs](int button, int, int, int) {
        EXPECT_EQ(button, 1);
        ++downs;
    });
    int gots = 0;
    QObject::connect(box, &ImText::gotFocus, [&gots] { ++gots; });
    // The user's click lands on the editor inside the box; the window's
    // click-to-focus passes the editor by and focuses the box.
    mouse::click(box->editor(), QPoint(2, 12));
    EXPECT_EQ(downs, 1);
    // The editor must refuse focus itself, or a click would make it the focused widget in place of
    // the box. The box takes focus by both click and Tab.
    EXPECT_EQ(box->editor()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(ctl::controlOf(box->editor()), box);
    // The mouse reason matters: focus from the program would select "abc", and the z typed next
    // would replace it, leaving 1 character instead of 3 + 1 = 4.
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(gots, 1);
    EXPECT_EQ(box->selLength(), 0) << "a click does not highlight";
    keys::type(QStringLiteral("z"));
    EXPECT_EQ(box->text().size(), 4);
    // Tab goes on to the next control.
    keys::press(Qt::Key_Tab);
    // The window holds just these two boxes and this one was created last, so Tab wraps round to
    // the first.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

// The refused key must leave no undo step of its own, or the single Ctrl+Z would be spent on it
// and "ab" would remain.
TEST(ImEditLineMode, UndoPassesOverATurnedAwayCharacter)
{
    QWidget window;
    auto* box = new ImText(&window);
    box->setMaxLength(2);
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(box));
    keys::type(QStringLiteral("ab"));
    keys::type(QStringLiteral("c"));  // no room
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
    keys::press(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back both letters, so the two keys typed in a row count as one step.
    EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
}

// The attribute is read from the box, since that is the widget that holds the focus. It depends on
// two things: a text box has it unless read-only, a number box lacks it in either state.
TEST(ImEditLineMode, InputMethodFollowsTheKindAndReadOnlyState)
{
    ImText text;
    ctl::ImNumber number;
    EXPECT_TRUE(text.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(number.testAttribute(Qt::WA_InputMethodEnabled));
    text.setReadOnly(true);
    number.setReadOnly(true);
    EXPECT_FALSE(text.testAttribute(Qt::WA_InputMethodEnabled));
    text.setReadOnly(false);
    number.setReadOnly(false);
    EXPECT_TRUE(text.testAttribute(Qt::WA_InputMethodEnabled));
    // Unlocking must go back to what the kind of box allows, not simply turn the input method on.
    EXPECT_FALSE(number.testAttribute(Qt::WA_InputMethodEnabled));
    // Changes the editor of a box that is already unlocked; the attribute has to stay on across
    // the switch.
    text.setMultiLine(true);
    EXPECT_TRUE(text.testAttribute(Qt::WA_InputMethodEnabled));
}
