/*
 * Checks that ClsIME switches the input method of the focused field in an attached window, through
 * Qt's input-method attribute and hints. SetContext must come before SetIMEMode, and
 * ReleaseContext ends the effect.
 */
#include "common/widgets/ClsIME.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "support/KeySend.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ClsIME, OpensAndClosesForTheFocusedFieldUntilReleased)
{
    QWidget window;
    auto* text = new ctl::ImText(&window);
    auto* number = new ctl::ImNumber(&window);
    ASSERT_TRUE(keys::showActive(&window));
    ClsIME ime;
    EXPECT_FALSE(ime.SetContext(nullptr));
    ASSERT_TRUE(ime.SetContext(&window));

    text->setFocus();
    EXPECT_TRUE(ime.SetIMEMode(false));
    EXPECT_FALSE(text->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(text->inputMethodHints() & Qt::ImhPreferLatin);
    EXPECT_TRUE(ime.SetIMEMode(true));
    EXPECT_TRUE(text->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(text->inputMethodHints() & Qt::ImhPreferLatin);

    number->setFocus();
    // The call succeeds and the mode counts as open, although the number box itself stays
    // unchanged.
    EXPECT_TRUE(ime.SetIMEMode(true));  // a number box stays without input-method text
    EXPECT_FALSE(number->testAttribute(Qt::WA_InputMethodEnabled));

    EXPECT_TRUE(ime.ReleaseContext());
    // A second release is allowed and succeeds too.
    EXPECT_TRUE(ime.ReleaseContext());
    text->setFocus();
    EXPECT_FALSE(ime.SetIMEMode(false));  // released: nothing touched
    EXPECT_TRUE(text->testAttribute(Qt::WA_InputMethodEnabled));
    // The refused call did not alter the remembered mode, which is still open from the number box.
    EXPECT_TRUE(ime.IsOpen());

    // Attaching again makes the switch work as before.
    ASSERT_TRUE(ime.SetContext(&window));
    EXPECT_TRUE(ime.SetIMEMode(false));
    EXPECT_FALSE(text->testAttribute(Qt::WA_InputMethodEnabled));
}
