/*
 * Checks how window places are saved to and restored from an ini file, and how new windows are
 * kept off the main window's menu and tool bar. The first fixture points the program folder at a
 * temporary directory and replaces the screen metrics, so results don't depend on the real screen.
 * Each window's form class name is its ini section, and values are stored in twips. The second
 * fixture shows a real main window, and its tests compare where other windows stand once shown.
 */
#include "common/widgets/WindowPos.h"

#include "common/AppFolder.h"
#include "common/IniFiles.h"
#include "common/widgets/FormRegistry.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 1000 x 700 pixel usable area at 96 DPI: 15,000 x 10,500 twips.
struct WindowPosFixture : ::testing::Test {
    TempDir tmp;
    // Read when the fixture is built, before SetUp changes the folder, so TearDown can put the old
    // one back.
    QString savedFolder = AppFolder();
    ScreenMetricsProvider savedProvider;
    // The provider reads this field at each call, so a test can change the scale halfway. 15 twips
    // per pixel is 1440 twips per inch divided by 96.
    ScreenMetrics metrics{1000, 700, 15.0, 15.0};

    void SetUp() override
    {
        SetAppFolder(tmp.path());
        savedProvider = SetScreenMetricsProvider([this](const QWidget*) { return metrics; });
    }
    void TearDown() override
    {
        // The installed provider holds a pointer to this fixture, so it must be replaced before
        // the fixture is destroyed.
        SetScreenMetricsProvider(savedProvider);
        SetAppFolder(savedFolder);
    }
    // A failed ASSERT here leaves only this helper; the test goes on with the failure recorded.
    void put(const QByteArray& bytes) { ASSERT_TRUE(writeFileContents(tmp.file("WindowPos.ini"), bytes)); }
    QByteArray bytes() const { return fileContents(tmp.file("WindowPos.ini")); }
    // A window of the class at its designed size 400 x 300.
    static void design(QWidget& w, const char* name)
    {
        SetFormClassName(&w, name);
        w.resize(400, 300);
    }
};

}  // namespace

TEST_F(WindowPosFixture, SaveWritesTwipsAndRestoreBringsThemBack)
{
    QWidget w;
    design(w, "frmMain");
    w.move(200, 100);
    w.resize(640, 480);
    // At 15 twips per pixel, top 100 becomes 1500, left 200 becomes 3000, and 640 x 480 becomes
    // 9600 x 7200.
    SaveWindowPos(&w, true);
    EXPECT_EQ(bytes(), "[frmMain]\r\nFormTop=1500\r\nFormLeft=3000\r\nFormWidth=9600\r\nFormHeight=7200\r\n"
                       "FormState=0\r\n");

    QWidget again;
    design(again, "frmMain");
    LoadWindowPos(&again, true);
    EXPECT_EQ(again.pos(), QPoint(200, 100));
    EXPECT_EQ(again.size(), QSize(640, 480));
    EXPECT_EQ(again.windowState(), Qt::WindowNoState);

    // At 120 DPI a pixel is 12 twips.
    metrics.twipsPerPixelX = metrics.twipsPerPixelY = 12.0;
    // The same 640 pixels are now 640 x 12 = 7680 twips.
    SaveWindowPos(&w, true);
    EXPECT_EQ(ReadIni("frmMain", "FormWidth", WindowPosFile(), ""), "7680");
}

TEST_F(WindowPosFixture, RestoreCases)
{
    struct Case {
        const char* name;
        QByteArray section;  // empty: no section
        bool loadSize;
        QPoint pos;
        QSize size;
        Qt::WindowStates state;
    };
    // Saved twips are divided by 15 and then fitted to 1000 x 700. A width of 20000 is 1333
    // pixels, so it is cut to 1000 and the left edge goes to 0. A height of 10500 is exactly 700,
    // and that already sends the top to 0. Without a section the window is centred: (1000 - 400) /
    // 2 = 300 and (700 - 300) / 2 = 200.
    const Case cases[] = {
        {"fits: saved place and size", "FormTop=1500\r\nFormLeft=3000\r\nFormWidth=9000\r\nFormHeight=6000\r\nFormState=0",
         true, {200, 100}, {600, 400}, Qt::WindowNoState},
        {"too wide: cut to the area, left edge 0",
         "FormTop=1500\r\nFormLeft=3000\r\nFormWidth=20000\r\nFormHeight=6000\r\nFormState=0", true, {0, 100},
         {1000, 400}, Qt::WindowNoState},
        {"too high: cut, top edge 0", "FormTop=1500\r\nFormLeft=3000\r\nFormWidth=9000\r\nFormHeight=10500\r\nFormState=0",
         true, {200, 0}, {600, 700}, Qt::WindowNoState},
        {"left far outside is kept when the width fits",
         "FormTop=1500\r\nFormLeft=-90000\r\nFormWidth=9000\r\nFormHeight=6000\r\nFormState=0", true, {-6000, 100},
         {600, 400}, Qt::WindowNoState},
        {"maximised", "FormTop=1500\r\nFormLeft=3000\r\nFormWidth=9000\r\nFormHeight=6000\r\nFormState=2", true,
         {50, 60}, {400, 300}, Qt::WindowMaximized},
        {"minimised: normal at the top-left corner",
         "FormTop=1500\r\nFormLeft=3000\r\nFormWidth=9000\r\nFormHeight=6000\r\nFormState=1", true, {0, 0}, {400, 300},
         Qt::WindowNoState},
        {"no section: centred at the designed size", "", true, {300, 200}, {400, 300}, Qt::WindowNoState},
        {"a place without a size: the designed size", "FormTop=1500\r\nFormLeft=3000\r\nFormState=0", true,
         {200, 100}, {400, 300}, Qt::WindowNoState},
        {"numbers beyond range read as 0", "FormTop=1500\r\nFormLeft=1e400\r\nFormWidth=9000\r\nFormHeight=6000\r\nFormState=1e400",
         true, {0, 100}, {600, 400}, Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file exists even in the case without a section, so what is tested is a missing
        // section and not a missing file.
        put(c.section.isEmpty() ? QByteArray("[Other]\r\nx=1\r\n") : "[frmWizImport]\r\n" + c.section + "\r\n");
        QWidget w;
        design(w, "frmWizImport");
        // No normal case expects this place, so a restore that moves nothing fails.
        w.move(50, 60);
        LoadWindowPos(&w, c.loadSize);
        EXPECT_EQ(w.windowState(), c.state);
        // For a maximised window only the state is compared, since the platform decides its
        // geometry.
        if (c.state == Qt::WindowNoState) {
            EXPECT_EQ(w.pos(), c.pos);
            EXPECT_EQ(w.size(), c.size);
        }
    }
}

TEST_F(WindowPosFixture, LoadWindowSizeLeavesThePlace)
{
    put("[frmMst]\r\nFormTop=1500\r\nFormLeft=3000\r\nFormWidth=30000\r\nFormHeight=6000\r\nFormState=0\r\n");
    QWidget w;
    design(w, "frmMst");
    w.move(10, 20);
    LoadWindowSize(&w, false);  // a sizable window reads its saved size
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    // 30000 twips are 2000 pixels, cut to the area's 1000; 6000 twips are 400. The saved place is
    // not applied.
    EXPECT_EQ(w.size(), QSize(1000, 400));

    QWidget fresh;
    design(fresh, "frmNone");
    fresh.move(10, 20);
    // Without a saved section both place and designed size stay.
    LoadWindowSize(&fresh, false);
    EXPECT_EQ(fresh.pos(), QPoint(10, 20));
    EXPECT_EQ(fresh.size(), QSize(400, 300));
}

TEST_F(WindowPosFixture, AFixedBorderSavesNoSizeAndKeepsItsDesign)
{
    QWidget dlg;
    SetFormClassName(&dlg, "frmWizExport");
    dlg.setFixedSize(300, 200);
    dlg.move(30, 40);
    SaveWindowPos(&dlg, false);
    // Place only: 40 x 15 = 600 and 30 x 15 = 450, with no width or height line.
    EXPECT_EQ(bytes(), "[frmWizExport]\r\nFormTop=600\r\nFormLeft=450\r\nFormState=0\r\n");

    // A width in the file, here 800 pixels, must not reach a window loaded without its size.
    WriteIni("frmWizExport", "FormWidth", WindowPosFile(), "12000");
    QWidget again;
    SetFormClassName(&again, "frmWizExport");
    again.setFixedSize(300, 200);
    LoadWindowPos(&again, false);
    EXPECT_EQ(again.pos(), QPoint(30, 40));
    EXPECT_EQ(again.size(), QSize(300, 200));
}

TEST_F(WindowPosFixture, SavingAMaximisedWindowKeepsItsNormalPlace)
{
    QWidget w;
    design(w, "frmMain");
    w.move(20, 30);
    w.show();
    w.showMaximized();
    SaveWindowPos(&w, true);
    EXPECT_EQ(ReadIni("frmMain", "FormState", WindowPosFile(), ""), "2");
    // 6000 twips are the 400 pixels the window had before it was maximised, not the width of the
    // screen.
    EXPECT_EQ(ReadIni("frmMain", "FormWidth", WindowPosFile(), ""), "6000");
}

TEST_F(WindowPosFixture, MetricsHelpersAndRecentValues)
{
    EXPECT_EQ(FullScreenWidth(), 1000);
    EXPECT_EQ(FullScreenHeight(), 700);
    EXPECT_EQ(WindowPosFile(), tmp.file("WindowPos.ini"));
    EXPECT_EQ(WndAppendBackSlash(""), "/");
    // A slash followed by blanks still counts as a closing slash, and the blanks are kept.
    EXPECT_EQ(WndAppendBackSlash("/a/ "), "/a/ ");
    EXPECT_EQ(WndAppendBackSlash("/a"), "/a/");

    put("[Hist]\r\nF1=a\r\n=skip\r\nF2=\"b\"\r\nF3=c\r\n");
    // The line with no key is skipped and the quotes around b are dropped. With the last argument
    // true, each value comes with its key in front.
    EXPECT_EQ(ReadSectionValues("Hist", WindowPosFile(), false), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ReadSectionValues("Hist", WindowPosFile(), true), (QStringList{"F1,a", "F2,b", "F3,c"}));

    put("[Hist]\r\nF1=a\r\nF2=b\r\nF3=c\r\n");
    std::int32_t highest = 0;
    // A value already in the list moves to the front instead of being added twice. The last
    // argument goes in as 0 and comes back as the zero-based index of the last entry.
    AddRecentValue(WindowPosFile(), "Hist", "F", "b", highest);
    EXPECT_EQ(highest, 2);  // b, a, c
    EXPECT_EQ(bytes(), "[Hist]\r\nF1=b\r\nF2=a\r\nF3=c\r\n");
    std::int32_t one = 1;
    // With 1 passed in, only F1 and F2 are rewritten: d pushes b to second place, a drops out, and
    // F3 keeps c.
    AddRecentValue(WindowPosFile(), "Hist", "F", "d", one);
    EXPECT_EQ(bytes(), "[Hist]\r\nF1=d\r\nF2=b\r\nF3=c\r\n");

    // The real screen of the offscreen platform gives positive metrics.
    const ScreenMetricsProvider mine = SetScreenMetricsProvider({});
    EXPECT_GT(FullScreenWidth(), 0);
    EXPECT_GT(GetScreenMetrics().twipsPerPixelX, 0.0);
    SetScreenMetricsProvider(mine);
}

namespace {

// A main window with a menu and a tool bar over its work area, at the top left
// of the screen as the program's main window stands when maximised.
struct MainBarsFixture : ::testing::Test {
    QMainWindow main;
    QToolBar* tools = nullptr;

    void SetUp() override
    {
        main.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        tools = main.addToolBar(QStringLiteral("tools"));
        tools->addAction(QStringLiteral("開く"));
        main.setCentralWidget(new QWidget);
        main.setGeometry(0, 0, 1000, 700);
        // The bars get their real heights when the window is laid out for showing, so it must be
        // shown before a test measures them.
        main.show();
        KeepWindowsClearOfMainBars(&main);
    }
    // The work area starts where the bars end, so its top in screen coordinates is the line other
    // windows must stay below.
    int barsBottom() const { return main.centralWidget()->mapToGlobal(QPoint(0, 0)).y(); }
};

}  // namespace

TEST_F(MainBarsFixture, WindowsOpenClearOfTheMainWindowsBars)
{
    // If the bars took no height, the checks below would prove nothing.
    ASSERT_GT(barsBottom(), tools->mapToGlobal(QPoint(0, 0)).y());

    // A window nothing placed opens centred over the work area.
    QWidget unplaced;
    // A resize alone gives the window no place of its own, unlike setGeometry in the cases below.
    unplaced.resize(600, 400);
    unplaced.show();
    EXPECT_GE(unplaced.frameGeometry().top(), barsBottom());
    EXPECT_LE(std::abs(unplaced.frameGeometry().center().x() - main.frameGeometry().center().x()), 4);

    // A window placed over the bars opens below them, at its own left edge.
    QWidget overBars;
    overBars.setGeometry(30, 10, 300, 200);
    overBars.show();
    EXPECT_EQ(overBars.frameGeometry().top(), barsBottom());
    EXPECT_EQ(overBars.geometry().left(), 30);

    // A window placed below the bars, or beside the main window, stays there.
    QWidget below;
    below.setGeometry(40, 300, 300, 200);
    below.show();
    EXPECT_EQ(below.geometry().topLeft(), QPoint(40, 300));
    QWidget beside;
    // The main window ends at x = 1000, so this one is level with the bars but not over them.
    beside.setGeometry(1100, 10, 200, 200);
    beside.show();
    EXPECT_EQ(beside.geometry().topLeft(), QPoint(1100, 10));

    // A tall window is moved down, not cut.
    QWidget tall;
    tall.setGeometry(0, 0, 300, 690);
    tall.show();
    EXPECT_EQ(tall.frameGeometry().top(), barsBottom());
    // Moved down, the window reaches below the main window's lower edge at 700 and still keeps its
    // full height.
    EXPECT_EQ(tall.height(), 690);
}

// Boxes and dialogs of the main window or of a window of its own (a wizard)
// open centred over that window, not at the left edge under the bars.
TEST_F(MainBarsFixture, BoxesOpenCentredOverTheWindowThatAsked)
{
    const auto centreGap = [](const QWidget& w, const QWidget& owner) {
        return (w.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength();
    };
    QMessageBox onExit(QMessageBox::Question, QString(), QStringLiteral("終了しますか？"),
                       QMessageBox::Yes | QMessageBox::No, &main);
    onExit.show();
    // Two pixels allow for the rounding when widths and heights are halved.
    EXPECT_LE(centreGap(onExit, main), 2) << onExit.frameGeometry().left();

    QDialog wizard(&main);
    // The wizard's centre, about (740, 430), is well away from the main window's, about (500,
    // 350). A box centred over the wrong window therefore fails.
    wizard.setGeometry(500, 250, 480, 360);
    wizard.show();
    QMessageBox done(QMessageBox::Information, QString(), QStringLiteral("完了しました。"), QMessageBox::Ok,
                     &wizard);
    done.show();
    EXPECT_LE(centreGap(done, wizard), 2) << done.frameGeometry().left();
    QDialog print(&wizard);
    print.resize(400, 300);
    print.show();
    EXPECT_LE(centreGap(print, wizard), 2) << print.frameGeometry().left();
}

TEST_F(MainBarsFixture, MenusAndTipsAreLeftWhereTheyOpen)
{
    QMenu menu;
    menu.addAction(QStringLiteral("切り取り"));
    // The point lies over the bars, where an ordinary window would be moved down.
    menu.popup(QPoint(20, 5));
    EXPECT_EQ(menu.pos(), QPoint(20, 5));
    menu.hide();

    // Without a main window (closed, or never made) nothing is moved.
    main.hide();
    QWidget w;
    // The same geometry is moved below the bars while the main window is visible; with it hidden,
    // the window stays at y = 10.
    w.setGeometry(30, 10, 300, 200);
    w.show();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(30, 10));
}
