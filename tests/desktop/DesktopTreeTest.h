#pragma once

// The main window with its tree on a report holding every node kind, on the
// X server of tests/support/with_desktop.sh, and a screen opened by the
// user's click on its node.
#include "sweep/TreeWindowsFixture.h"

#include "screens/general/ReportScreenFrame.h"
#include "support/DesktopInput.h"

class DesktopTreeTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeWindowsTest::SetUp();
        ASSERT_TRUE(desktop::waitActive(window.main));
    }

    ReportScreenFrame* openScreen(const QString& name)
    {
        if (auto* open = qobject_cast<ReportScreenFrame*>(FindLoadedForm(name)); open && open->isVisible())
            return open;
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
