// The navigation screen (header, jump tabs, stepping through the tree window
// by name, what it asks of the main window) and the property window (rows and
// the width of its text column), with their dock.
#include "ProgramFolderFixture.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "db/MduDBCom.h"
#include "document/DocumentSession.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "shell/StartUp.h"
#include "shell/frmH00.h"
#include "shell/frmH00Model.h"
#include "shell/frmProperty.h"
#include "shell/frmStep.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

namespace {

// The tree window as the navigation screen sees it: a loaded window named
// "frmMenu" that answers NextStep and PrevStep.
class StubTreeWindow : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the step buttons reach this method through the meta-object by its name.
    // Both methods append to one list, so a test can check the order of the calls as well as their
    // keys.
    Q_INVOKABLE void NextStep(const QString& key) { calls << QStringLiteral("NextStep:") + key; }
    Q_INVOKABLE void PrevStep(const QString& key) { calls << QStringLiteral("PrevStep:") + key; }
    QStringList calls;
};

class NavigationTest : public ProgramFolderTest {
protected:
    // Gives each test a staged project folder holding one report. The database is closed again
    // before the test body runs, so the windows under test open it themselves.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        stageKihon();
        data = dir.file("data") + QLatin1Char('/');
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        // The new report's code is kept for the tests, and 0 counts as failure. The check waits
        // until after CloseDB, because a failed ASSERT returns at once and would skip the close.
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("競売第12号"));
        CloseDB(db);
        ASSERT_NE(report, 0);
    }
    // A fixed size and a real show() give the docks and child windows a layout, which the pixel
    // checks on the pane and the pages depend on.
    frmMain* mainWindow()
    {
        auto* m = new frmMain;
        m->confirmClose = false;
        m->resize(1100, 760);
        m->show();
        return m;
    }
    QString data;
    std::int32_t report = 0;
};

// Compares both colours, so a tab with the right background and the wrong text colour fails.
// Selected is black on white, unselected is white on mid grey.
bool tabLooks(const ctl::SSPanel* tab, bool selected)
{
    const QColor back = selected ? QColor(255, 255, 255) : QColor(128, 128, 128);
    const QColor fore = selected ? QColor(0, 0, 0) : QColor(255, 255, 255);
    return ctl::backColor(tab) == back && ctl::foreColor(tab) == fore;
}

}  // namespace

TEST(NavigationPages, ShownPagesStackAndAHiddenOneTakesNoRoomNorTab)
{
    using Box = frmH00Model::PageBox;
    // Each box is height, width and shown. In the third case the hidden middle page gets top -1
    // and adds nothing, so the last page starts at 300 and the total height is 300 + 100 = 400.
    // The width is the widest shown page, 700, and not the hidden 900.
    const struct {
        std::vector<Box> pages;
        std::vector<int> tops;
        int height, width;
    } cases[] = {
        {{{300, 700, true}, {500, 760, true}}, {0, 300}, 800, 760},
        {{{300, 700, false}, {500, 760, true}}, {-1, 0}, 500, 760},
        {{{300, 700, true}, {200, 900, false}, {100, 600, true}}, {0, -1, 300}, 400, 700},
        {{}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        const frmH00Model::Stack s = frmH00Model::stackPages(c.pages);
        EXPECT_EQ(s.tops, c.tops);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.width, c.width);
    }
}

TEST_F(NavigationTest, ModelReadsTheReportNameAndNothingForCodeZero)
{
    frmH00Model m;
    // Asking too early gives an empty string instead of an error. The message count at the end
    // confirms that neither this nor code 0 raised a box.
    EXPECT_EQ(m.reportName(report), QString());  // not open yet
    ASSERT_TRUE(m.open(data));
    EXPECT_EQ(m.reportName(report), QStringLiteral("競売第12号"));
    EXPECT_EQ(m.reportName(0), QString());
    m.close();
    EXPECT_FALSE(m.isOpen());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(NavigationTest, ShowFormFillsTheHeaderSetsAddressAndToolbarAndTabsSwitchPages)
{
    frmMain* m = mainWindow();
    auto* h = new frmH00;
    // Before the screen is opened a tab click does nothing.
    h->sspJump_Click(1);
    EXPECT_EQ(h->selectedTab(), -1);

    // Toolbar set 0 is chosen first, so the bar checks below depend on what ShowForm does and not
    // on the start-up state.
    m->DispToolbar(0);
    // Called by name with only folder and report, while the direct call at the end of the test
    // also passes the show flag. Events are then processed so that the layout is settled before
    // positions are read.
    ASSERT_TRUE(CallFormMethod(h, "ShowForm", {data, report}));
    QApplication::processEvents();
    EXPECT_EQ(h->folderText(), data);
    EXPECT_EQ(h->titleText(), QStringLiteral("競売第12号"));
    EXPECT_EQ(m->findChild<QLineEdit*>(QStringLiteral("ID_ADDRESS_BOX"))->text(),
              QStringLiteral("ホーム > 評価書 > ナビゲーション"));
    EXPECT_TRUE(m->Bar(QStringLiteral("評価ツールバー"))->isVisible());
    EXPECT_FALSE(m->Bar(QStringLiteral("ホームツールバー"))->isVisible());
    EXPECT_EQ(m->StatusText(QStringLiteral("Status")), QString());
    EXPECT_EQ(m->ActiveChild(), h);

    // Tab 0 is selected; tab 1 moves page 2 to the top of the view.
    QScrollBar* v = h->pane()->verticalScrollBar();
    EXPECT_EQ(h->selectedTab(), 0);
    EXPECT_TRUE(tabLooks(h->jumpTab(0), true));
    EXPECT_TRUE(tabLooks(h->jumpTab(1), false));
    EXPECT_EQ(v->value(), 0);
    // Pages are stacked without a gap: the second begins exactly where the first ends.
    EXPECT_EQ(h->page(1)->y(), h->page(0)->height());
    // The range lets the last page come to the top even when it is shorter than the view.
    ASSERT_GE(v->maximum(), h->page(1)->y());
    // A scroll bar clamps its value to its maximum. With a shorter range the click would stop
    // above page 2 and the position check below would fail.
    h->sspJump_Click(1);
    EXPECT_EQ(h->selectedTab(), 1);
    EXPECT_TRUE(tabLooks(h->jumpTab(0), false));
    EXPECT_TRUE(tabLooks(h->jumpTab(1), true));
    EXPECT_EQ(v->value(), h->page(1)->y());
    h->sspJump_Click(0);
    EXPECT_EQ(v->value(), 0);
    EXPECT_TRUE(tabLooks(h->jumpTab(0), true));

    // The pane leaves 260 twips at the right and 600 at the bottom.
    EXPECT_EQ(h->pane()->x(), 0);
    // At 15 twips to the pixel, 260 twips are 17.3 and count as 17 pixels, and 600 twips are
    // exactly 40.
    EXPECT_EQ(h->pane()->width(), h->width() - 17);
    EXPECT_EQ(h->pane()->y() + h->pane()->height(), h->height() - 40);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // Reopened for no report: an empty title.
    h->ShowForm(data, 0, false);
    EXPECT_EQ(h->titleText(), QString());
    UnloadForm(h);
}

TEST_F(NavigationTest, StepButtonsCallTheTreeWindowByNameWithTheNavigationKey)
{
    frmMain* m = mainWindow();
    auto* h = new frmH00;
    h->ShowForm(data, report, true);

    // No tree window: nothing happens but a word in the status bar.
    h->findChild<ctl::SSCommand*>(QStringLiteral("cmdNext"))->click();
    EXPECT_FALSE(m->StatusText(QStringLiteral("Status")).isEmpty());

    // The tree window is neither shown nor added to the main window. Carrying the form class name
    // "frmMenu" is enough for the buttons to find it.
    auto* tree = new StubTreeWindow;
    SetFormClassName(tree, QStringLiteral("frmMenu"));
    auto* prev = h->findChild<ctl::SSCommand*>(QStringLiteral("cmdPrev"));
    auto* next = h->findChild<ctl::SSCommand*>(QStringLiteral("cmdNext"));
    EXPECT_EQ(prev->text(), QStringLiteral("前ｽﾃｯﾌﾟへ "));
    EXPECT_EQ(next->text(), QStringLiteral(" 次ｽﾃｯﾌﾟへ"));
    next->click();
    prev->click();
    // Next was clicked before previous, and the recorded order has to match. Both calls carry the
    // same key.
    EXPECT_EQ(tree->calls, QStringList({QStringLiteral("NextStep:$NAVI"), QStringLiteral("PrevStep:$NAVI")}));

    // The step window marks step 1 and closes with its button.
    h->findChild<ctl::SSCommand*>(QStringLiteral("cmdStep"))->click();
    frmStep* step = h->stepWindow();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->isVisible());
    EXPECT_EQ(step->markedStep(), 1);
    EXPECT_EQ(step->stepPicture(1)->borderStyle(), 1);
    EXPECT_EQ(step->stepPicture(2)->borderStyle(), 0);
    // The step window is read once more after its close button, so closing must leave the object
    // alive at least until control returns to the event loop.
    step->findChild<ctl::SSCommand*>(QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(step->isVisible());

    // Unloaded here because a window still loaded as "frmMenu" could be found by name in a later
    // test.
    UnloadForm(tree);
    UnloadForm(h);
}

TEST(PropertyWindow, LoadPropertyReplacesEveryRowAndColumnTwoTakesTheRestOfTheWidth)
{
    frmProperty w;
    w.resize(300, 240);
    w.show();
    QApplication::processEvents();
    const ClaSpread& s = w.spread();
    // The three rows exist before anything is loaded: title, formula and value. Column 0 is the
    // row header and is not part of the two columns counted.
    EXPECT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.MaxCols(), 2);

    w.Load_Property(QStringLiteral("敷地の単価"), QStringLiteral("100,000円/㎡ × 120.00㎡"), QStringLiteral("12,000,000円"));
    // CellText takes the column first and then the row, so these three checks walk down column 2.
    EXPECT_EQ(s.CellText(2, 1), QStringLiteral("敷地の単価"));
    EXPECT_EQ(s.CellText(2, 2), QStringLiteral("100,000円/㎡ × 120.00㎡"));
    EXPECT_EQ(s.CellText(2, 3), QStringLiteral("12,000,000円"));
    // A field without a formula leaves nothing of the one before.
    w.Load_Property(QStringLiteral("所在"), QString(), QStringLiteral("東京都"));
    EXPECT_EQ(s.CellText(2, 1), QStringLiteral("所在"));
    EXPECT_EQ(s.CellText(2, 2), QString());
    EXPECT_EQ(s.CellText(2, 3), QStringLiteral("東京都"));

    SpreadGrid* grid = w.grid();
    // The three column widths are in twips and the grid is measured in pixels, hence the factor
    // 15. The frame is taken off on both sides, and the columns must fill the rest exactly, with
    // no gap and no overflow.
    auto widthRuleHolds = [&] {
        const int inside = grid->width() - 2 * grid->frameWidth();
        return s.ColWidth(0) + s.ColWidth(1) + s.ColWidth(2) == inside * 15;
    };
    // The grid leaves 200 twips at the right and 400 at the bottom.
    EXPECT_EQ(grid->x() + grid->width(), w.width() - 13);
    EXPECT_EQ(grid->y() + grid->height(), w.height() - 27);
    EXPECT_TRUE(widthRuleHolds());
    const std::int32_t heading = s.ColWidth(1);
    const std::int32_t wide = s.ColWidth(2);
    w.resize(220, 240);
    QApplication::processEvents();
    EXPECT_TRUE(widthRuleHolds());
    EXPECT_EQ(s.ColWidth(1), heading);
    // The window lost 300 - 220 = 80 pixels, which is 1200 twips. Column 2 gives up all of it, and
    // since the sum still holds and column 1 is unchanged, column 0 kept its width too.
    EXPECT_EQ(s.ColWidth(2), wide - 80 * 15);
}

TEST_F(NavigationTest, PropertyWindowShowsWhatTheActiveScreenPublishesInTheSession)
{
    DocumentSession& session = DocumentSession::instance();
    session.showFieldProperty(QStringLiteral("位置・交通"), QString(), QStringLiteral("駅の北"));
    // A window made later starts from the session's present state...
    frmProperty w;
    const ClaSpread& s = w.spread();
    EXPECT_EQ(s.CellText(2, 1), QStringLiteral("位置・交通"));
    EXPECT_EQ(s.CellText(2, 3), QStringLiteral("駅の北"));
    // ...and follows each publication: an edit of the field, another screen's field.
    session.showFieldProperty(QStringLiteral("位置・交通"), QString(), QStringLiteral("駅の北東"));
    EXPECT_EQ(s.CellText(2, 3), QStringLiteral("駅の北東"));
    session.showFieldProperty(QStringLiteral("建物の構造"), QStringLiteral("式"), QString());
    EXPECT_EQ(s.CellText(2, 1), QStringLiteral("建物の構造"));
    EXPECT_EQ(s.CellText(2, 2), QStringLiteral("式"));
    EXPECT_EQ(s.CellText(2, 3), QString());
    // The session is a single shared object that outlives this test. Publishing empty texts keeps
    // a property window made later from starting with these.
    session.showFieldProperty(QString(), QString(), QString());
}

TEST_F(NavigationTest, PropertyWindowFillsTheSecondDockAgainAfterCloseFormAll)
{
    RegisterShellForms();
    frmMain* m = mainWindow();
    m->ShowDockForm(QStringLiteral("frmProperty"));
    QDockWidget* dock = m->Dock(QStringLiteral("frmProperty"));
    auto* first = qobject_cast<frmProperty*>(dock->widget());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProperty")), first);
    // Report screens reach it by name.
    EXPECT_TRUE(CallFormMethod(first, "Load_Property", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Shown again before the unloaded one is deleted, and after.
    for (bool deleted : {false, true}) {
        m->CloseFormAll();
        EXPECT_FALSE(dock->isVisible());
        // Deferred deletions normally wait for control to return to the event loop. Sending them
        // explicitly destroys the old window here.
        if (deleted)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m->ShowDockForm(QStringLiteral("frmProperty"));
        QWidget* now = dock->widget();
        EXPECT_NE(qobject_cast<frmProperty*>(now), nullptr) << deleted;
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProperty")), now) << deleted;
        EXPECT_TRUE(dock->isVisible());
    }
}

TEST_F(NavigationTest, Screenshots)
{
    // Without this variable the test only checks that the main window can be drawn. The folder has
    // to exist already, since saving a pixmap does not create it and the result is not checked.
    const QString out = qEnvironmentVariable("QS_NAV_SCREENSHOT_DIR");
    frmMain* m = mainWindow();
    RegisterShellForms();
    m->ShowDockForm(QStringLiteral("frmProperty"));
    auto* prop = qobject_cast<frmProperty*>(m->Dock(QStringLiteral("frmProperty"))->widget());
    ASSERT_NE(prop, nullptr);
    prop->Load_Property(QStringLiteral("土地の更地価格を求めます。"),
                        QStringLiteral("標準画地価格 100,000円/㎡ × 個別格差 0.95 × 地積 120.00㎡"),
                        QStringLiteral("11,400,000円"));
    auto* h = new frmH00;
    h->ShowForm(data, report, true);
    // Opens the step window before the main window is grabbed, and its own picture is taken from
    // the same window at the end.
    h->cmdStep_Click();
    QApplication::processEvents();
    const QImage shot = m->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!out.isEmpty()) {
        shot.save(out + QStringLiteral("/frmH00_main.png"));
        h->grab().save(out + QStringLiteral("/frmH00.png"));
        // Switches to the second tab between two grabs of the same screen, so the two pictures
        // show different pages.
        h->sspJump_Click(1);
        h->grab().save(out + QStringLiteral("/frmH00_qa.png"));
        prop->grab().save(out + QStringLiteral("/frmProperty.png"));
        h->stepWindow()->grab().save(out + QStringLiteral("/frmStep.png"));
    }
    UnloadForm(h);
}

#include "NavigationWindowsTest.moc"
