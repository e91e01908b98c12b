// A code chosen from a field's pick list, by the keys and the mouse of a
// person on a desktop whose window manager activates windows when it will:
// the code and its name arrive and the next key lands in the next field.
#include "sweep/TreeWindowsFixture.h"

#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/DesktopInput.h"

#include <QApplication>

namespace {

class PickListChoiceTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeWindowsTest::SetUp();
        ASSERT_TRUE(desktop::waitActive(window.main));
    }

    ReportScreenFrame* openScreen(const QString& name)
    {
        for (QTreeWidgetItem* n : allItems())
            if (screenNameOf(n) == name) {
                view()->scrollToItem(n);
                const QRect r = view()->visualItemRect(n);
                desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
                auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(name));
                if (s)
                    desktop::waitUntil([s] { return s->isVisible(); });
                return s;
            }
        return nullptr;
    }
};

TEST_F(PickListChoiceTest, EnterInTheListMovesOnFromTheCodeField)
{
    ReportScreenFrame* s = openScreen(QStringLiteral("frmH80"));
    ASSERT_NE(s, nullptr);
    ctl::ImNumber* ken = s->ImNumber1[24];
    desktop::click(ken);
    ASSERT_TRUE(desktop::waitFocus(ken));
    frmListBox* list = s->PickList()->List();
    ASSERT_TRUE(desktop::waitUntil([list] { return list && list->isVisible(); }));
    desktop::down();
    desktop::enter();
    ASSERT_TRUE(desktop::waitUntil([ken] { return QApplication::focusWidget() && QApplication::focusWidget() != ken &&
                                                  !ken->isAncestorOf(QApplication::focusWidget()); }))
        << "the focus stays in the code field";
    desktop::type(QStringLiteral("7"));
    EXPECT_EQ(ken->value(), 1);
    EXPECT_EQ(s->ImText1[9]->text(), QStringLiteral("北海道"));
}

}  // namespace
