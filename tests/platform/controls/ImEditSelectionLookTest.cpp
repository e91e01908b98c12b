// A box draws its selection only while it has the focus: tabbed into, it
// selects its text and shows it; tabbed out of, it keeps the selection (the
// screens read and replace it) but draws as it would without one.
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct LookCase {
    const char* name;
    bool number;
    bool multiLine;
};

const LookCase kLookCases[] = {
    {"text", false, false},
    {"multi_line_text", false, true},
    {"number", true, false},
};

class ImEditSelectionLook : public ::testing::TestWithParam<LookCase> {};

QImage look(QWidget* w)
{
    return w->grab().toImage();
}

}  // namespace

TEST_P(ImEditSelectionLook, DrawnOnlyWhileTheBoxHasTheFocus)
{
    const LookCase& c = GetParam();
    QWidget window;
    auto* before = new ctl::ImText(&window);
    before->setGeometry(10, 10, 160, 24);
    ctl::ImEdit* box = nullptr;
    if (c.number) {
        auto* n = new ctl::ImNumber(&window);
        n->setValue(123);  // shown as it is edited: leaving it keeps its selection
        box = n;
    } else {
        auto* t = new ctl::ImText(&window);
        t->setMultiLine(c.multiLine);
        t->setText(c.multiLine ? QStringLiteral("abcdef\r\nghijkl") : QStringLiteral("abcdef"));
        box = t;
    }
    box->setGeometry(10, 40, 160, c.multiLine ? 60 : 24);
    auto* after = new ctl::ImText(&window);
    after->setGeometry(10, 110, 160, 24);
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(before));

    keys::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    const int selected = box->selLength();
    ASSERT_GT(selected, 0) << "the box selects its text when tabbed into";
    const QImage focused = look(box);

    keys::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(box->selLength(), selected) << "the selection is kept";
    const QImage left = look(box);

    // The same box without a selection.
    box->setSelStart(0);
    ASSERT_EQ(box->selLength(), 0);
    const QImage plain = look(box);
    EXPECT_TRUE(left == plain) << "the box left by Tab still draws its selection";
    EXPECT_FALSE(focused == plain) << "the box with the focus draws no selection";

    // Back by Shift+Tab: drawn again.
    keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_GT(box->selLength(), 0);
    EXPECT_FALSE(look(box) == plain) << "the focused box draws its selection";
}

INSTANTIATE_TEST_SUITE_P(Boxes, ImEditSelectionLook, ::testing::ValuesIn(kLookCases),
                         [](const auto& info) { return std::string(info.param.name); });
