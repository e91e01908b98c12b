/*
 * Drives a text box both as a user would, with keys, clipboard pastes and input method events, and
 * as a program would, through its setters, and compares the resulting text, selection and event
 * counts. A length limit counts either characters or bytes, and the tests expect it to hold back
 * inserted text but not text stored with setText. Tests that send keys build the window and its
 * box first, show the window active and then set the focus, because the key helpers name no target
 * widget.
 */
#include "platform/controls/ImText.h"
#include "platform/controls/KeyCodes.h"
#include "support/KeySend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

using ctl::ImText;

namespace {

// One row of the typing test. A maxLength of 0 means no limit; bytes chooses whether the limit
// counts bytes, with full-width characters as two and half-width kana as one, or plain characters.
struct LimitCase {
    const char* name;
    int maxLength;
    bool bytes;
    const char16_t* typed;
    const char16_t* expected;
};

// Each key is typed on its own: a character that does not fit is refused and
// a narrower one after it may still go in.
const LimitCase kTypedCases[] = {
    {"bytes_exact", 10, true, u"ab日本ｶﾅ語x", u"ab日本ｶﾅ語"},
    {"bytes_wide_char_skipped_narrow_fits", 9, true, u"ab日本ｶﾅ語x", u"ab日本ｶﾅx"},
    {"bytes_halfwidth_kana_one_byte", 4, true, u"ｱｲｳｴｵ", u"ｱｲｳｴ"},
    {"bytes_fullwidth_digits_two", 5, true, u"１２３", u"１２"},
    {"chars", 5, false, u"ab日本ｶﾅ", u"ab日本ｶ"},
    {"no_limit", 0, true, u"日本語日本語", u"日本語日本語"},
};

class ImTextLimitTyped : public ::testing::TestWithParam<LimitCase> {};

}  // namespace

// Types the whole string through the focused box and compares what was accepted. With a limit of 9
// bytes, ab日本ｶﾅ uses 2 + 4 + 2 = 8; 語 would make 10 and is refused, but x still fits as the ninth
// byte.
TEST_P(ImTextLimitTyped, StopsAtTheRightCharacter)
{
    const LimitCase& c = GetParam();
    QWidget window;
    auto* box = new ImText(&window);
    box->setMaxLength(c.maxLength);
    box->setLengthAsByte(c.bytes);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    keys::type(QString::fromUtf16(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf16(c.expected));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ImTextLimitTyped, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Inserts through setSelText, which replaces the selection, so the room left is the limit less
// what stays outside the selection. For abcd with bc selected and a limit of 6, a and d keep 2
// bytes and leave 4, just enough for 日本.
TEST(ImText, PasteIsCutToTheRoomLeftWithoutSplittingACharacter)
{
    struct Case {
        const char16_t* start;
        int selStart, selLength;
        int limit;
        const char16_t* pasted;
        const char16_t* expected;
    } cases[] = {
        {u"ab", 2, 0, 7, u"日本ｶﾅ語", u"ab日本ｶ"},     // 2 + 2 + 2 + 1 = 7
        {u"ab", 2, 0, 8, u"日本ｶﾅ語", u"ab日本ｶﾅ"},
        {u"ab", 2, 0, 9, u"日本ｶﾅ語", u"ab日本ｶﾅ"},    // 語 needs two, one is left
        {u"abcd", 2, 0, 5, u"日本", u"abcd"},           // one byte left: nothing fits
        {u"abcd", 1, 2, 6, u"日本", u"a日本d"},         // the replaced selection frees its room
        {u"", 0, 0, 3, u"😀x", u"😀x"},                 // a surrogate pair is one double-byte character
    };
    for (const Case& c : cases) {
        ImText box;
        box.setMaxLength(c.limit);
        box.setLengthAsByte(true);
        box.setText(QString::fromUtf16(c.start));
        box.setSelStart(c.selStart);
        box.setSelLength(c.selLength);
        box.setSelText(QString::fromUtf16(c.pasted));
        EXPECT_EQ(box.text(), QString::fromUtf16(c.expected)) << c.limit;
        // Checks the result in the box's own unit as well, so a wrong expected string in the table
        // can't hide an overrun.
        EXPECT_LE(box.measure(box.text()), c.limit);
    }
}

// Covers the two other ways text comes in. Both inputs are longer than the 6 bytes allowed: the
// paste keeps 1 + 1 + 2 + 2, the commit keeps three characters of two bytes.
TEST(ImText, CtrlVAndInputMethodTextAreLimitedToo)
{
    QWidget window;
    auto* box = new ImText(&window);
    box->setMaxLength(6);
    box->setLengthAsByte(true);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();

    QGuiApplication::clipboard()->setText(QStringLiteral("ｶﾅ日本語"));
    keys::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ｶﾅ日本"));

    box->setText(QString());
    // The composition alone would take 8 bytes, over the limit of 6. It is only provisional text,
    // and the commit that follows decides what the box holds.
    QInputMethodEvent compose(QStringLiteral("にほんご"), {});
    QApplication::sendEvent(box, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本語です"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QStringLiteral("日本語"));
}

// Stored text may exceed the limit: here 12 bytes against 4.
TEST(ImText, TextSetByTheProgramIsNotCut)
{
    ImText box;
    box.setMaxLength(4);
    box.setLengthAsByte(true);
    box.setText(QStringLiteral("日本語の文章"));
    EXPECT_EQ(box.text(), QStringLiteral("日本語の文章"));
    // Deleting still works; nothing can be added while over the limit.
    box.setSelStart(0);
    // Taking out 日 leaves 10 bytes, still over 4, so the selection is deleted and none of the
    // replacement goes in.
    box.setSelLength(1);
    box.setSelText(QStringLiteral("あいう"));
    EXPECT_EQ(box.text(), QStringLiteral("本語の文章"));
}

// Plain Enter must leave the text alone even in a multi-line box; Ctrl+Enter inserts the break,
// stored as CR LF.
TEST(ImText, MultiLineEnterMovesOnAndCtrlEnterBreaksTheLine)
{
    QWidget window;
    auto* box = new ImText(&window);
    box->setMultiLine(true);
    box->setMaxLength(12);
    box->setLengthAsByte(true);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    keys::type(QStringLiteral("一行目"));
    keys::ctrlEnter();
    keys::type(QStringLiteral("二行"));
    keys::enter();  // types nothing: the window's Enter order moves the focus
    EXPECT_EQ(box->text(), QStringLiteral("一行目\r\n二行"));
    // The line break counts two bytes: 6 + 2 + 4 = 12, full.
    keys::type(QStringLiteral("x"));
    // A full box has to refuse the line break too, not just printable characters.
    keys::ctrlEnter();
    EXPECT_EQ(box->text(), QStringLiteral("一行目\r\n二行"));
}

TEST(ImText, SingleLineTakesNoLineBreak)
{
    QWidget window;
    auto* box = new ImText(&window);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    keys::type(QStringLiteral("ab"));
    keys::ctrlEnter();
    keys::enter();
    box->setSelText(QStringLiteral("c\r\nd"));  // pasted as one-line edits paste: up to the break
    EXPECT_EQ(box->text(), QStringLiteral("abc"));
}

// Positions count CR and LF separately, and setText turns a lone LF into the pair. In ab CR LF cd,
// the c is therefore at 4, and a selection of 4 from position 1 covers b, CR, LF and c.
TEST(ImText, SelectionCountsALineBreakAsTwoCharacters)
{
    ImText box;
    box.setMultiLine(true);
    box.setText(QStringLiteral("ab\r\ncd\nef"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\ncd\r\nef"));
    box.setSelStart(4);
    box.setSelLength(2);
    EXPECT_EQ(box.selText(), QStringLiteral("cd"));
    EXPECT_EQ(box.selStart(), 4);
    box.setSelStart(1);
    box.setSelLength(4);
    EXPECT_EQ(box.selText(), QStringLiteral("b\r\nc"));
    EXPECT_EQ(box.selLength(), 4);
    box.setSelStart(3);  // between CR and LF: after the pair
    EXPECT_EQ(box.selStart(), 4);
}

// Handlers get the key by reference: writing 0 drops it, another value replaces it. Dropping Left
// keeps the caret behind b, so c lands at the end; had it moved, the text would be Acb.
TEST(ImText, KeyHandlersCanSwallowOrReplaceACharacter)
{
    QWidget window;
    auto* box = new ImText(&window);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    QObject::connect(box, &ImText::keyPress, [](int& ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'A';
    });
    int downs = 0;
    QObject::connect(box, &ImText::keyDown, [&downs](int& code, int) {
        ++downs;
        if (code == ctl::KeyLeft)
            code = 0;
    });
    keys::type(QStringLiteral("axb"));
    keys::press(Qt::Key_Left);
    keys::type(QStringLiteral("c"));
    EXPECT_EQ(box->text(), QStringLiteral("Abc"));
    // Four typed characters and Left make five. The x counts as well, since it is dropped in
    // keyPress and not in keyDown.
    EXPECT_EQ(downs, 5);
}

// Only a real difference in the text counts: storing the same text or having an insertion refused
// raises nothing, and replacing a with c counts once although it both removes and inserts.
TEST(ImText, ChangeEventOncePerChange)
{
    ImText box;
    int changes = 0;
    QObject::connect(&box, &ImText::changed, [&changes] { ++changes; });
    box.setText(QStringLiteral("a"));
    box.setText(QStringLiteral("a"));
    EXPECT_EQ(changes, 1);
    box.setMaxLength(1);
    box.setSelStart(1);
    box.setSelText(QStringLiteral("b"));  // refused: no change
    EXPECT_EQ(changes, 1);
    box.setSelStart(0);
    box.setSelLength(1);
    box.setSelText(QStringLiteral("c"));
    EXPECT_EQ(changes, 2);
}

// Entering a box selects its whole text unless the highlight is off or the mouse brought the
// focus.
TEST(ImText, HighlightOnEntryUnlessSwitchedOff)
{
    QWidget window;
    auto* single = new ImText(&window);
    auto* multi = new ImText(&window);
    multi->setMultiLine(true);
    multi->setHighlightText(false);
    single->setText(QStringLiteral("abc"));
    multi->setText(QStringLiteral("def"));
    ASSERT_TRUE(keys::showActive(&window));
    multi->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(multi->hasFocus());
    EXPECT_EQ(multi->selLength(), 0);
    single->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(single->selText(), QStringLiteral("abc"));
    // A click places the caret instead.
    multi->setFocus(Qt::TabFocusReason);
    // Drops the selection left by the earlier entry; otherwise the final check could not tell an
    // old highlight from a new one.
    single->setSelStart(1);
    single->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(single->selLength(), 0);
}
