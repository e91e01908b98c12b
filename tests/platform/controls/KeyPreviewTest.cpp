/*
 * Checks a key preview, an object attached to a window or to a widget inside one, that is told of
 * keys before the focused control handles them. Its handlers receive the control and a reference
 * to the key, so they can observe, replace or swallow it with 0. The tests record what the
 * handlers see and then check texts and focus, covering the order of events, plain Qt widgets, a
 * combo box with an editor, and nested windows.
 */
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "support/KeySend.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ctl;

// Logs window and box events into one list to fix their interleaving: down at the form, down at
// the box, press at the form, press at the box. The digit 7 gives 55 both as key code and as
// character.
TEST(KeyPreview, WindowAndControlSeeTheKeyInTheirOrder)
{
    QWidget window;
    auto* number = new ImNumber(&window);
    auto* next = new ImText(&window);
    auto* preview = new KeyPreview(&window);
    QStringList seen;
    QObject::connect(preview, &KeyPreview::keyDown, [&](QWidget* c, int& code, int) {
        seen << QStringLiteral("form down %1 %2").arg(code).arg(c == number);
    });
    QObject::connect(preview, &KeyPreview::keyPress, [&](QWidget*, int& ascii) {
        seen << QStringLiteral("form press %1").arg(ascii);
        if (ascii == 13) {
            // Moving the focus here, in the middle of handling the key, must not hand the same
            // Enter to the next box. Setting the character to 0 then ends it before the number
            // box's own key press.
            next->setFocus();  // the Enter order
            ascii = 0;
        }
    });
    QObject::connect(number, &ImNumber::keyDown, [&](int& code, int) { seen << QStringLiteral("box down %1").arg(code); });
    QObject::connect(number, &ImNumber::keyPress, [&](int& ascii) { seen << QStringLiteral("box press %1").arg(ascii); });
    ASSERT_TRUE(keys::showActive(&window));
    number->setFocus();
    keys::type(QStringLiteral("7"));
    keys::enter();
    EXPECT_EQ(seen, QStringList({QStringLiteral("form down 55 1"), QStringLiteral("box down 55"),
                                 QStringLiteral("form press 55"), QStringLiteral("box press 55"),
                                 // the box's own key down still sees Enter; its key press does not
                                 QStringLiteral("form down 13 1"), QStringLiteral("box down 13"),
                                 QStringLiteral("form press 13")}));
    EXPECT_EQ(number->value(), 7);
    EXPECT_TRUE(next->hasFocus());
}

// Runs the same keys through a plain QLineEdit and an ImText, since the preview must not depend on
// a control raising key signals of its own.
TEST(KeyPreview, SwallowsOrReplacesKeysOfAnyWidget)
{
    QWidget window;
    auto* plain = new QLineEdit(&window);
    auto* text = new ImText(&window);
    auto* preview = new KeyPreview(&window);
    QObject::connect(preview, &KeyPreview::keyPress, [](QWidget*, int& ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'A';
    });
    QObject::connect(preview, &KeyPreview::keyDown, [](QWidget*, int& code, int) {
        if (code == KeyHome)
            code = 0;
    });
    ASSERT_TRUE(keys::showActive(&window));
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(text)}) {
        w->setFocus();
        keys::type(QStringLiteral("axb"));
        keys::press(Qt::Key_Home);  // swallowed: the caret stays at the end
        keys::type(QStringLiteral("c"));
    }
    // If Home had got through, c would have been typed at the front, giving cAb.
    EXPECT_EQ(plain->text(), QStringLiteral("Abc"));
    EXPECT_EQ(text->text(), QStringLiteral("Abc"));
}

// Handlers compare the reported widget with the controls they know, so typing into the combo's
// edit part must name the combo itself.
TEST(KeyPreview, ReportsTheComboNotItsEditor)
{
    QWidget window;
    auto* combo = new ComboBox(&window, ComboBox::DropdownCombo);
    auto* preview = new KeyPreview(&window);
    // Starts as null so that the check also fails when no key press is reported.
    QWidget* reported = nullptr;
    QObject::connect(preview, &KeyPreview::keyPress, [&](QWidget* c, int&) { reported = c; });
    ASSERT_TRUE(keys::showActive(&window));
    combo->setFocus();
    keys::type(QStringLiteral("z"));
    EXPECT_EQ(reported, combo);
    EXPECT_EQ(combo->text(), QStringLiteral("z"));
}

// A screen sits inside the main window: its preview sees the keys of its own
// fields (a plain edit and the boxes that route their keys), while a field
// beside the screen and a dialog of the screen keep theirs.
TEST(KeyPreview, AWindowInsideAnotherSeesTheKeysOfItsOwnFieldsOnly)
{
    // Must be declared before the dialog further down: locals are destroyed in reverse order, so
    // the dialog leaves its parent before main deletes its children. The other way round, the
    // dialog on the stack would be deleted by its parent.
    QWidget main;
    auto* screen = new QWidget(&main);
    auto* inner = new QWidget(screen);  // a page of the screen
    auto* number = new ImNumber(inner);
    auto* text = new ImText(inner);
    auto* plain = new QLineEdit(inner);
    auto* beside = new QLineEdit(&main);
    auto* preview = new KeyPreview(screen);
    QList<QWidget*> entered;
    QObject::connect(preview, &KeyPreview::keyPress, [&](QWidget* c, int& ascii) {
        if (ascii == 13) {
            entered << c;
            ascii = 0;
        }
    });
    // The lookup passes through inner, which has no preview, up to the screen. The field beside
    // the screen has only main above it, and main has none.
    EXPECT_EQ(KeyPreview::of(number), preview);
    EXPECT_EQ(KeyPreview::of(beside), nullptr);
    ASSERT_TRUE(keys::showActive(&main));
    // All four fields get Enter, but the last lies outside the screen and so must be absent from
    // the list.
    for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(text), static_cast<QWidget*>(plain),
                       static_cast<QWidget*>(beside)}) {
        w->setFocus();
        keys::enter();
    }
    EXPECT_EQ(entered, QList<QWidget*>({number, text, plain}));

    // A dialog of the screen is a window of its own with its own preview.
    QWidget dialog(screen, Qt::Window);
    // The dialog is a child of the screen, yet Qt::Window makes it a window of its own. An Enter
    // in its field must reach its own preview once and not climb on to the screen's.
    auto* field = new ImText(&dialog);
    auto* own = new KeyPreview(&dialog);
    int ownEnters = 0;
    QObject::connect(own, &KeyPreview::keyPress, [&](QWidget*, int& ascii) {
        if (ascii == 13)
            ++ownEnters;
    });
    EXPECT_EQ(KeyPreview::of(field), own);
    // Drops the entries of the loop above, so anything found at the end came from the dialog.
    entered.clear();
    ASSERT_TRUE(keys::showActive(&dialog));
    field->setFocus();
    keys::enter();
    EXPECT_EQ(ownEnters, 1);
    EXPECT_TRUE(entered.isEmpty());
}
