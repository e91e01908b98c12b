/*
 * Checks an array of controls addressed by sparse indexes: lookups both ways, one handler serving
 * all members, and what is left after a member is deleted. Adding a control names it after the
 * array and records its index, which the handlers then receive ahead of the signal's own
 * arguments.
 */
#include "platform/controls/ControlArray.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"

#include <gtest/gtest.h>

using namespace ctl;

TEST(ControlArray, IndexesAndLookups)
{
    QWidget window;
    ControlArray<ImText> ImText1(QStringLiteral("ImText1"));
    auto* t3 = ImText1.add(3, new ImText(&window));
    auto* t1 = ImText1.add(1, new ImText(&window));
    EXPECT_EQ(ImText1[3], t3);
    EXPECT_EQ(ImText1.indexOf(t1), 1);
    EXPECT_EQ(ImText1.indexOf(&window), -1);
    EXPECT_EQ(arrayIndex(t3), 3);
    EXPECT_EQ(t3->objectName(), QStringLiteral("ImText1"));
    EXPECT_EQ(ImText1.lbound(), 1);
    EXPECT_EQ(ImText1.ubound(), 3);
    EXPECT_EQ(ImText1.count(), 2);
    EXPECT_EQ(ImText1.indexes(), (std::vector<int>{1, 3}));
    // Index 2 is a gap between 1 and 3. The subscript raises error 340 for it, while value()
    // returns null for the same index.
    try {
        ImText1[2];
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 340);
    }
    EXPECT_EQ(ImText1.value(2), nullptr);
}

TEST(ControlArray, OneHandlerGetsTheIndexAndTheEventArguments)
{
    QWidget window;
    ControlArray<ImNumber> ImNumber1(QStringLiteral("ImNumber1"));
    ImNumber1.add(0, new ImNumber(&window));
    std::vector<int> changed;
    std::vector<std::pair<int, int>> pressed;
    ImNumber1.connectEach(&ImNumber::changed, [&changed](int index) { changed.push_back(index); });
    ImNumber1.connectEach(&ImNumber::keyPress, [&pressed](int index, int& ascii) {
        pressed.emplace_back(index, ascii);
        ascii = 0;  // the handler's change reaches the control
    });
    ImNumber1.add(7, new ImNumber(&window));  // added later: connected too

    ImNumber1[7]->setValue(5);
    ImNumber1[0]->setValue(1);
    EXPECT_EQ(changed, (std::vector<int>{7, 0}));

    // The argument travels by reference through the array's connection, so the handler's 0 is back
    // in this variable once emit returns.
    int ascii = '1';
    emit ImNumber1[7]->keyPress(ascii);
    EXPECT_EQ(ascii, 0);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], std::make_pair(7, static_cast<int>('1')));
}

// The control has no parent, so the test deletes it itself. The array must then drop the entry
// rather than hand out a dangling pointer.
TEST(ControlArray, ForgetsDeletedControls)
{
    ControlArray<ImText> arr;
    auto* t = arr.add(0, new ImText);
    delete t;
    EXPECT_EQ(arr.value(0), nullptr);
    EXPECT_FALSE(arr.contains(0));
}
