// A screen whose number fields take no part in the focus handling, driven by
// a person's clicks on a desktop: moving into a number field leaves the era's
// pick list, the field it serves and the property window as they stand.
#include "desktop/DesktopTreeTest.h"

#include "document/DocumentSession.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "support/DesktopInput.h"

#include <QApplication>

namespace {

class NumberFocusListTest : public DesktopTreeTest {};

// 参考資料: the era of 価格年度 with its list showing, then a click into the year.
TEST_F(NumberFocusListTest, TheYearTakesTheFocusAndTheErasListStaysForTheEra)
{
    ReportScreenFrame* s = openScreen(QStringLiteral("frmH14"));
    ASSERT_NE(s, nullptr);
    ctl::ImText* era = s->ImText1[18];
    ctl::ImNumber* year = s->ImNumber1[17];
    ASSERT_TRUE(era && year);
    s->ScrollToControl(era);
    desktop::click(era);
    ASSERT_TRUE(desktop::waitFocus(era));
    frmListBox* list = s->PickList()->List();
    ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 1; }));
    ASSERT_TRUE(desktop::waitFramed(list));
    const QString comment = DocumentSession::instance().propertyComment();
    EXPECT_EQ(comment, era->toolTip());

    desktop::click(year);
    ASSERT_TRUE(desktop::waitFocus(year)) << desktop::describe(QApplication::focusWidget());
    EXPECT_TRUE(list->isVisible()) << "the era's list closed";
    EXPECT_EQ(s->PickList()->CurrentField(), era);
    EXPECT_EQ(DocumentSession::instance().propertyComment(), comment);

    // A row chosen now goes to the era.
    ctl::ListBox* rows = list->list();
    rows->scrollToItem(rows->item(1));
    desktop::click(rows->viewport(), rows->visualItemRect(rows->item(1)).center());
    desktop::doubleClick(rows->viewport(), rows->visualItemRect(rows->item(1)).center());
    EXPECT_TRUE(desktop::waitUntil([era, rows] { return era->text() == rows->item(1)->text(); }))
        << era->text().toStdString();
}

}  // namespace
