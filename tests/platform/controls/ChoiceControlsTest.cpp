/*
 * Drives the choice controls and the property helpers around them through program calls, keys and
 * mouse clicks, then checks the value that results, the signals emitted and the error number
 * raised for a refused value. Signals are counted by lambdas, and set-up done before the connect
 * stays out of the count. Tests that send keys or mouse events, or move the focus, first need
 * their window active, so they stop if keys::showActive fails. Controls made with new belong to a
 * parent widget on the stack, which deletes them.
 */
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSScroll.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ctl;

namespace {

// Each text opens with its own index, so an expected text also shows which row was meant.
const QStringList kItems = {QStringLiteral("0-四捨五入"), QStringLiteral("1-切り捨て"),
                            QStringLiteral("2-切り上げ")};

}  // namespace

// Selecting by index and selecting by text lead to the same state, and each emits click once:
// index 2, then the text of item 1, makes two.
TEST(ComboBox, DropdownListSelectsOnlyItsItems)
{
    ComboBox combo(nullptr, ComboBox::DropdownList);
    combo.addItems(kItems);
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::click, [&clicks] { ++clicks; });
    combo.setListIndex(2);
    EXPECT_EQ(combo.text(), QStringLiteral("2-切り上げ"));
    combo.setText(QStringLiteral("1-切り捨て"));
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(clicks, 2);
    // A text that matches no item raises 383, while an index past the last item raises 380. Both
    // leave the selection at 1.
    EXPECT_EQ(errorOf([&] { combo.setText(QStringLiteral("9-なし")); }), 383);
    EXPECT_EQ(errorOf([&] { combo.setListIndex(3); }), 380);
    EXPECT_EQ(combo.listIndex(), 1);
    // Index -1 is valid and clears the selection without removing items. Reading a row past the
    // end gives an empty string, not an error.
    combo.setListIndex(-1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(combo.list(0), QStringLiteral("0-四捨五入"));
    EXPECT_EQ(combo.list(5), QString());
}

TEST(ComboBox, TypingStyleKeepsTypedTextAndCompletesNothing)
{
    QWidget window;
    auto* combo = new ComboBox(&window, ComboBox::DropdownCombo);
    combo->addItems(kItems);
    combo->setListIndex(-1);
    int changes = 0;
    QObject::connect(combo, &ComboBox::changed, [&changes] { ++changes; });
    // Typed keys go to the focused widget, so the window has to be active before the combo takes
    // the focus.
    ASSERT_TRUE(keys::showActive(&window));
    combo->setFocus();
    keys::type(QStringLiteral("0"));
    EXPECT_EQ(combo->text(), QStringLiteral("0"));  // no completion to "0-四捨五入"
    keys::type(QStringLiteral("abc"));
    keys::enter();
    EXPECT_EQ(combo->text(), QStringLiteral("0abc"));
    EXPECT_EQ(combo->count(), 3);  // Enter adds no item
    // One change for each typed character: "0", "a", "b" and "c". Enter adds none.
    EXPECT_EQ(changes, 4);
    // The selection start counts from 0: start 1 and length 2 in "0abc" cover "ab", and replacing
    // them with "X" leaves "0Xc".
    combo->setSelStart(1);
    combo->setSelLength(2);
    EXPECT_EQ(combo->selText(), QStringLiteral("ab"));
    combo->setSelText(QStringLiteral("X"));
    EXPECT_EQ(combo->text(), QStringLiteral("0Xc"));
}

TEST(ListBox, IndexTextAndItemData)
{
    ListBox list;
    for (const QString& s : kItems)
        list.addItemText(s);
    list.setListItemData(2, 42);
    int clicks = 0;
    QObject::connect(&list, &ListBox::click, [&clicks] { ++clicks; });
    list.setListIndex(2);
    EXPECT_EQ(list.text(), QStringLiteral("2-切り上げ"));
    EXPECT_EQ(list.listItemData(2), 42);
    EXPECT_EQ(clicks, 1);
    // -1 is the lowest index accepted, meaning no selection; anything below it is an error.
    EXPECT_EQ(errorOf([&] { list.setListIndex(-2); }), 380);
    list.setListIndex(-1);
    EXPECT_EQ(list.text(), QString());
}

// The value has three states, 0 to 2, but a click moves between 0 and 1 only. From 2 the first
// click goes to 0, then 1, then 0 again. With the setValue call that makes four signals, so
// changes by program and by user both count.
TEST(CheckBox, ValuesAndTheUsersToggle)
{
    CheckBox check(QStringLiteral("共有持分割合"));
    int clicks = 0;
    QObject::connect(&check, &CheckBox::changed, [&clicks] { ++clicks; });
    check.setValue(2);
    EXPECT_EQ(check.value(), 2);
    check.click();  // QAbstractButton's click: the user's toggle
    EXPECT_EQ(check.value(), 0);
    check.click();
    EXPECT_EQ(check.value(), 1);
    check.click();
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(errorOf([&] { check.setValue(3); }), 380);
}

// Word wrap changes how the caption shows, not what it is: narrower than
// its line, the control asks more height and draws the rest of the caption
// on lines below, a click on them toggles it, its access key stays.
TEST(CheckBox, AWrappedCaptionTakesLinesBesideTheBox)
{
    QWidget window;
    const QString caption = QStringLiteral("附属建物の「基礎となる価格」表の記号を常に”ア”から始める(&A)");
    auto* check = new CheckBox(caption, &window);
    // Measured before wrapping is turned on, this one-line size is the baseline for the checks
    // below. Given that full width, the wrapped control must ask for the same height.
    const QSize one = check->sizeHint();
    check->setWordWrap(true);
    EXPECT_EQ(check->text(), caption);
    EXPECT_EQ(check->sizeHint(), one);
    EXPECT_TRUE(check->hasHeightForWidth());
    EXPECT_EQ(check->heightForWidth(one.width()), one.height());
    const int narrow = one.width() / 3;
    const int tall = check->heightForWidth(narrow);
    EXPECT_GT(tall, one.height());
    // The minimum width has to shrink along with wrapping, or a layout could never make the
    // control this narrow.
    EXPECT_LE(check->minimumSizeHint().width(), narrow);
    check->setGeometry(0, 0, narrow, tall);
    // Something is drawn below the first line, right of the box.
    const QImage drawn = check->grab().toImage();
    // The top right corner pixel stands for the background; a pixel that differs from it counts as
    // drawn.
    const QRgb ground = drawn.pixel(drawn.width() - 1, 0);
    bool below = false;
    // The grabbed image is in device pixels while the heights are logical, hence the ratio. With a
    // one-line height of 20, a height of 60 and a ratio of 2, the search starts at row 80 of 120.
    for (int y = int((tall - one.height()) * drawn.devicePixelRatio()); y < drawn.height(); ++y)
        for (int x = drawn.width() / 3; x < drawn.width(); ++x)
            below = below || drawn.pixel(x, y) != ground;
    EXPECT_TRUE(below);
    ASSERT_TRUE(keys::showActive(&window));
    // The click lands 4 pixels in from the bottom right corner, on the lower lines and away from
    // the box.
    mouse::click(check, QPoint(narrow - 4, tall - 4));
    EXPECT_EQ(check->value(), 1);
    EXPECT_EQ(check->shortcut(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_A)));
}

// Buttons with the same parent exclude each other, so selecting b clears a with no further call.
// The single count is b's own selection.
TEST(OptionButton, OneOfAContainerIsSelected)
{
    QWidget box;
    auto* a = new OptionButton(QStringLiteral("A"), &box);
    auto* b = new OptionButton(QStringLiteral("B"), &box);
    int bClicks = 0;
    QObject::connect(b, &OptionButton::changed, [&bClicks] { ++bClicks; });
    a->setValue(true);
    b->setValue(true);
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(b->value());
    EXPECT_EQ(bClicks, 1);
}

// Stretched wider than its caption, the control takes a click in the blank
// part of its rectangle as one on its caption.
TEST(ChoiceControls, AClickBesideAShortCaptionCounts)
{
    QWidget window;
    auto* check = new CheckBox(QStringLiteral("分割する"), &window);
    auto* first = new OptionButton(QStringLiteral("評価書"), &window);
    auto* second = new OptionButton(QStringLiteral("標準画地マスタ"), &window);
    first->setValue(true);
    const QList<QAbstractButton*> stretched{check, first, second};
    for (int i = 0; i < stretched.size(); ++i)
        stretched[i]->setGeometry(0, i * 30, 400, 24);
    ASSERT_TRUE(keys::showActive(&window));
    const auto blank = [](QAbstractButton* b) { return QPoint(b->width() - 4, b->height() / 2); };
    // Makes sure the click point, x = 396 in a width of 400, really lies beyond the caption;
    // otherwise the clicks below would prove nothing.
    ASSERT_LT(check->sizeHint().width(), blank(check).x());
    mouse::click(check, blank(check));
    EXPECT_EQ(check->value(), 1);
    mouse::click(second, blank(second));
    EXPECT_TRUE(second->value());
    EXPECT_FALSE(first->value());
}

// A choice control given the focus by the program (Enter's move, a click)
// rather than by Tab shows it all the same: it looks otherwise than unfocused.
TEST(ChoiceControls, FocusShowsHoweverItCame)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* check = new CheckBox(QStringLiteral("手入力する"), &window);
    auto* option = new OptionButton(QStringLiteral("階数毎に計上"), &window);
    auto* list = new ComboBox(&window, ComboBox::DropdownList);
    list->addItems(kItems);
    list->setListIndex(0);
    // Plain Qt choices, as some dialogs use them, show it the same.
    auto* plainList = new QComboBox(&window);
    plainList->addItems(kItems);
    auto* plainCheck = new QCheckBox(QStringLiteral("印刷する"), &window);
    const QList<QWidget*> controls{check, option, list, plainList, plainCheck};
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(0, 30 + i * 30, 200, 24);
    ASSERT_TRUE(keys::showActive(&window));
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason, Qt::TabFocusReason}) {
        for (QWidget* w : controls) {
            SCOPED_TRACE(testing::Message() << w->metaObject()->className() << " focused for reason " << int(reason));
            // Focus goes back to the line edit each time, so the first image shows the control
            // unfocused and the next setFocus is a real change with the reason under test.
            before->setFocus();
            const QImage unfocused = w->grab().toImage();
            w->setFocus(reason);
            ASSERT_TRUE(w->hasFocus());
            EXPECT_NE(w->grab().toImage(), unfocused);
        }
    }
}

TEST(ControlProps, TabIndexTabStopTagAndColours)
{
    QWidget window;
    auto* a = new ComboBox(&window);
    auto* b = new CheckBox(&window);
    EXPECT_EQ(tabIndex(a), -1);
    setTabIndex(a, 4);
    setTabIndex(b, 1);
    EXPECT_EQ(tabIndex(a), 4);
    // Turning the tab stop off takes the control out of the Tab order but leaves it focusable by a
    // click.
    setTabStop(a, false);
    EXPECT_FALSE(tabStop(a));
    EXPECT_EQ(a->focusPolicy(), Qt::ClickFocus);
    setTag(a, QStringLiteral("土地価格×面積"));
    EXPECT_EQ(tag(a), QStringLiteral("土地価格×面積"));
    // The number holds blue in its high byte and red in its low one: 0xC26D10 is red 0x10, green
    // 0x6D, blue 0xC2.
    EXPECT_EQ(fromVbColor(0xC26D10), QColor(0x10, 0x6D, 0xC2));
    EXPECT_EQ(toVbColor(QColor(0x10, 0x6D, 0xC2)), 0xC26D10u);
    setForeColor(b, Qt::white);
    setBackColor(b, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(foreColor(b), QColor(Qt::white));
    EXPECT_EQ(backColor(b), QColor(0x80, 0x80, 0x80));
    // The combo's inner editor belongs to the combo.
    EXPECT_TRUE(isPartOfControl(a->lineEdit()));
    EXPECT_EQ(controlOf(a->lineEdit()), a);
}

// The one-pass walk leaves out exactly what the walk up from each widget
// does: the parts of controls, but not a window that a control holds (a
// combo box's drop-down) nor the controls inside that window.
TEST(ControlProps, WidgetsOutsideControlsAreTheChildrenLessTheParts)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* editable = new ComboBox(panel, ComboBox::DropdownCombo);
    editable->addItems(kItems);
    new CheckBox(panel);
    auto* list = new ListBox(&window);
    auto* inner = new QWidget(list);
    new QLineEdit(inner);
    auto* scroll = new SSScroll(&window);
    new CheckBox(scroll->canvas());
    auto* popup = new QWidget(editable, Qt::Popup);
    new CheckBox(popup);
    // The slow but plain definition to compare with: take all descendants and drop those that
    // isPartOfControl claims. The lists are compared in order as well as content.
    auto reference = [](QWidget* root) {
        QList<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (!isPartOfControl(w))
                out << w;
        return out;
    };
    // These two checks make sure the reference itself keeps the popup and drops the list's inner
    // widget, so that agreeing with it means something.
    ASSERT_TRUE(reference(&window).contains(popup));
    ASSERT_FALSE(reference(&window).contains(inner));
    // Roots inside a control are tried too, since a walk may start at an inner widget, a popup or
    // a scroll canvas.
    for (QWidget* root : {&window, panel, static_cast<QWidget*>(editable), inner, popup, scroll->canvas()})
        EXPECT_EQ(widgetsOutsideControls(root), reference(root)) << root->metaObject()->className();
}

TEST(SSScroll, PositionsAndScrollSize)
{
    SSScroll scroll;
    scroll.resize(200, 150);
    scroll.setScrollSize(600, 2000);
    scroll.show();
    int scrolls = 0;
    QObject::connect(&scroll, &SSScroll::scrolled, [&scrolls] { ++scrolls; });
    // Both positions lie within the scrollable range, about 2000 - 150 down and 600 - 200 across,
    // so they read back unchanged, and each emits scrolled once.
    scroll.setVPosition(500);
    scroll.setHPosition(100);
    EXPECT_EQ(scroll.vPosition(), 500);
    EXPECT_EQ(scroll.hPosition(), 100);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(scroll.scrollHeight(), 2000);
    EXPECT_LE(scroll.visibleHeight(), 150);
    // The lookup answers for the canvas widget; given the scroll control itself it returns null.
    EXPECT_EQ(SSScroll::ofCanvas(scroll.canvas()), &scroll);
    EXPECT_EQ(SSScroll::ofCanvas(&scroll), nullptr);
}
