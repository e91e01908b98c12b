// Enter in a cell of a dialog's grid, by a person's keys on a desktop: the
// typed cell is written and what follows from it is composed again.
#include "sweep/TreeScreens.h"

#include "document/ProjectDB.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/land/frmDlgSetumen.h"
#include "support/DesktopInput.h"
#include "support/ReportBuilder.h"

namespace {

class GridCellEnterTest : public TreeScreensTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeScreensTest::SetUp();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        ReportBuilder b(hdb, QStringLiteral("接面"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 14);
        b.node(2, QStringLiteral("1"), group);
        CloseDB(hdb);
    }

    std::int32_t report = 0, group = 0;
};

// 接面道路: click 幅員 in row 2, type 6, Enter.
TEST_F(GridCellEnterTest, EnterWritesTheFrontageWidthAndComposesTheSentence)
{
    frmDlgSetumen d;
    d.Open(data, report, group, QString());
    ASSERT_TRUE(desktop::showActive(&d));
    SpreadGrid* roads = d.RoadGrid();
    desktop::click(roads->viewport(), roads->cellRect(3, 2).center() - roads->viewport()->pos());
    ASSERT_TRUE(desktop::waitUntil([roads] { return roads->hasFocus() && roads->activeCol() == 3 && roads->activeRow() == 2; }));
    desktop::type(QStringLiteral("6"));
    ASSERT_TRUE(roads->editMode());
    desktop::enter();
    EXPECT_FALSE(roads->editMode()) << "the cell is still being edited";
    EXPECT_EQ(roads->model()->index(1, 2).data(Qt::DisplayRole).toString(), QStringLiteral("6.0"));  // as shown
    EXPECT_EQ(d.SentenceBox()->text(), QStringLiteral("6.0ｍ"));
    // Enter moves on as in every grid: the next cell of the row.
    EXPECT_EQ(roads->activeCol(), 4);
    EXPECT_EQ(roads->activeRow(), 2);
    d.close();
}

}  // namespace
