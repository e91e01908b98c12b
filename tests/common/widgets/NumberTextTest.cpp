#include "common/widgets/NumberText.h"
#include "platform/controls/ImNumber.h"

#include <gtest/gtest.h>

TEST(SetNumberText, LeadingNumberOrAnEmptyBox)
{
    struct Case {
        const char16_t* text;
        bool empty;
        double value;
    } cases[] = {
        {u"123.5", false, 123.5},
        {u"12円", false, 12},
        {u"  -5.5x", false, -5.5},
        {u"1,234", false, 1},        // commas are not removed: the comma ends the number
        {u"abc", false, 0},          // no number reads as 0
        {u"", false, 0},
        {u"1000", true, 0},          // outside the box's range: the box is emptied
        {u"-1001", true, 0},
    };
    for (const Case& c : cases) {
        ctl::ImNumber box;
        box.setMinMax(-1000, 999);
        box.setValue(7);
        SetNumberText(&box, QString::fromUtf16(c.text));
        EXPECT_EQ(box.isEmpty(), c.empty) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(box.value(), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}
