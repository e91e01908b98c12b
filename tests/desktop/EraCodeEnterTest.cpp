// The era code beside an era name, by a person's keys on the standard-lot
// screen opened from the tree: Enter through it keeps the era, and a code
// gives the era at its place in the era master.
#include "desktop/DesktopTreeTest.h"

#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "support/DesktopInput.h"

#include <QApplication>

namespace {

class EraCodeEnterTest : public DesktopTreeTest {
protected:
    // The report's appraisal date, 令和5年8月1日.
    void SetUp() override { openReportDated(5, 8, 1); }

    static bool clickInto(QWidget* field)
    {
        desktop::click(field);
        return desktop::waitFocus(field);
    }
};

TEST_F(EraCodeEnterTest, EnterThroughThePriceDateKeepsTheEraAndACodeGivesItsEra)
{
    ReportScreenFrame* s = openScreen(QStringLiteral("frmH80"));
    ASSERT_NE(s, nullptr);
    ctl::ImNumber* code = s->ImNumber1[21];
    ctl::ImText* era = s->ImText1[1];
    ctl::ImNumber* year = s->ImNumber1[1];
    ctl::ImNumber* months = s->ImNumber1[13];
    s->ScrollToControl(code);
    // The era picked by its name from the list, the year typed: 令和5年1月1日.
    ASSERT_TRUE(clickInto(era));
    frmListBox* list = s->PickList()->List();
    ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 0; }));
    ASSERT_TRUE(desktop::waitFramed(list));
    ASSERT_EQ(list->list()->item(0)->text(), QStringLiteral("令和"));
    desktop::down();
    ASSERT_TRUE(desktop::waitFocus(list->list()));
    desktop::enter();
    ASSERT_TRUE(desktop::waitFocus(year)) << desktop::describe(QApplication::focusWidget());
    EXPECT_EQ(era->text(), QStringLiteral("令和"));
    desktop::type(QStringLiteral("5"));
    desktop::enter();
    ASSERT_EQ(months->value(), 7);
    ASSERT_EQ(code->value(), 0);

    // Enter through the date from its code: the era and the months stay.
    ASSERT_TRUE(clickInto(code));
    desktop::enter();
    EXPECT_TRUE(desktop::waitFocus(era)) << desktop::describe(QApplication::focusWidget());
    EXPECT_EQ(era->text(), QStringLiteral("令和"));
    EXPECT_EQ(months->value(), 7);

    // A code gives the era at its place in the list; one past the eras gives none.
    const struct {
        const char* typed;
        const char* era;
    } codes[] = {{"2", "平成"}, {"9", ""}, {"1", "令和"}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(clickInto(code));
        desktop::key(0xff57);  // End
        desktop::key(0xff08);  // BackSpace
        desktop::type(QString::fromLatin1(c.typed));
        desktop::enter();
        EXPECT_TRUE(desktop::waitFocus(era)) << desktop::describe(QApplication::focusWidget());
        EXPECT_EQ(era->text(), QString::fromUtf8(c.era));
    }
    EXPECT_EQ(months->value(), 7);

    // Picked from the code's own list, the era's code goes in with its name.
    ASSERT_TRUE(clickInto(code));
    ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 1; }));
    desktop::down();
    ASSERT_TRUE(desktop::waitFocus(list->list()));
    for (int i = 0; i < 3 && list->list()->currentRow() < 1; ++i)
        desktop::down();
    ASSERT_EQ(list->list()->currentItem()->text(), QStringLiteral("平成"));
    desktop::enter();
    EXPECT_TRUE(desktop::waitFocus(era)) << desktop::describe(QApplication::focusWidget());
    EXPECT_EQ(code->value(), 2);
    EXPECT_EQ(era->text(), QStringLiteral("平成"));
}

}  // namespace
