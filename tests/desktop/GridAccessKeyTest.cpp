// A button's access key given while a grid's cell is being typed in, by a
// person's keys on a desktop: the button acts on what was typed, as after a
// click on another control.
#include "platform/controls/SpreadGrid.h"
#include "support/DesktopInput.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

TEST(GridAccessKeyTest, AButtonsAccessKeyActsOnTheCellBeingTyped)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* grid = new SpreadGrid(&d);
    auto* save = new QPushButton(QStringLiteral("保存(&S)"), &d);
    layout->addWidget(grid);
    layout->addWidget(save);
    grid->setMaxCols(2);
    grid->setMaxRows(2);
    int clicks = 0;
    QString seen;
    QObject::connect(save, &QPushButton::clicked, [&] {
        ++clicks;
        seen = grid->getTextAt(1, 1);
    });
    d.resize(400, 300);
    ASSERT_TRUE(desktop::showActive(&d));
    desktop::click(grid->viewport(), grid->cellRect(1, 1).center() - grid->viewport()->pos());
    ASSERT_TRUE(desktop::waitUntil([grid] { return grid->hasFocus() && grid->activeCol() == 1 && grid->activeRow() == 1; }));
    desktop::type(QStringLiteral("77-7"));
    ASSERT_TRUE(grid->editMode());
    desktop::alt(XK_s);
    ASSERT_TRUE(desktop::waitUntil([&] { return clicks == 1; }));
    EXPECT_EQ(seen, QStringLiteral("77-7"));
    EXPECT_FALSE(grid->editMode());
}

}  // namespace
