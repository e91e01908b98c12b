#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A centre within a pixel of another: odd sizes split unevenly.
void expectCentredOver(const QWidget& w, const QWidget& owner)
{
    const QPoint a = w.frameGeometry().center();
    const QPoint b = owner.frameGeometry().center();
    EXPECT_LE(std::abs(a.x() - b.x()), 1) << a.x() << " " << b.x();
    EXPECT_LE(std::abs(a.y() - b.y()), 1) << a.y() << " " << b.y();
}

// The program's main window, maximised on the laptop's screen: menu and tool
// bar over its work area.
struct PlacementFixture : ::testing::Test {
    QMainWindow main;

    void SetUp() override
    {
        ui::installWindowPlacement();
        main.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        main.addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("開く"));
        main.setCentralWidget(new QWidget);
        main.setGeometry(screenArea().marginsRemoved(ui::windowFrameMargins(&main)));
        main.show();
        ui::setPlacementMainWindow(&main);
    }
    void TearDown() override { ui::setPlacementMainWindow(nullptr); }
    int barsBottom() const { return main.centralWidget()->mapToGlobal(QPoint(0, 0)).y(); }
};

}  // namespace

// The tests run on a 1366 x 768 screen, as a small laptop's.
TEST_F(PlacementFixture, TheTestScreenIsALaptops)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
}

// Windows taller or wider than the screen open reduced to it: one designed
// too large, one restored too large at a place of its own, one whose layout
// cannot shrink (its contents then scroll, every control still there).
TEST_F(PlacementFixture, AWindowLargerThanTheScreenOpensWithinIt)
{
    const QRect area = screenArea();

    QWidget designed;
    designed.resize(1180, 800);
    designed.show();
    EXPECT_TRUE(area.contains(designed.frameGeometry())) << designed.frameGeometry().height();
    EXPECT_EQ(designed.width(), 1180);
    // Below the bars: shorter rather than over them.
    EXPECT_GE(designed.frameGeometry().top(), barsBottom());

    QWidget restored;
    restored.move(200, 300);
    restored.resize(900, 960);
    restored.show();
    EXPECT_TRUE(area.contains(restored.frameGeometry())) << restored.frameGeometry().top();
    EXPECT_EQ(restored.frameGeometry().left(), 200);

    QDialog laidOut(&main);
    auto* layout = new QVBoxLayout(&laidOut);
    auto* tall = new QLabel(QStringLiteral("内容"));
    tall->setMinimumSize(300, 1000);
    layout->addWidget(tall);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(ok);
    laidOut.show();
    EXPECT_TRUE(area.contains(laidOut.frameGeometry())) << laidOut.frameGeometry().height();
    auto* scroll = laidOut.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->widget()->isAncestorOf(ok));
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Shown again it keeps its one scroll area.
    laidOut.hide();
    laidOut.show();
    EXPECT_EQ(laidOut.findChildren<QScrollArea*>().size(), 1);
}

// A window too tall for the screen but not too wide scrolls up and down
// only: it keeps its layout's width, room for the scroll bar added, and no
// squashed bar appears across its bottom. One fitting the screen has no
// scroll area at all, and cannot be resized by the user.
TEST_F(PlacementFixture, AWindowScrollsOnlyInTheDirectionItDoesNotFit)
{
    const QRect area = screenArea();
    QDialog tall(&main);
    auto* layout = new QVBoxLayout(&tall);
    auto* text = new QLabel(QStringLiteral("内容"));
    text->setMinimumSize(500, area.height() + 200);
    layout->addWidget(text);
    tall.show();
    QApplication::sendPostedEvents();
    auto* scroll = tall.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(area.contains(tall.frameGeometry()));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_GE(scroll->viewport()->width(), layout->totalMinimumSize().width());

    QDialog wide(&main);
    auto* row = new QVBoxLayout(&wide);
    auto* line = new QLabel(QStringLiteral("内容"));
    line->setMinimumSize(area.width() + 200, 200);
    row->addWidget(line);
    wide.show();
    QApplication::sendPostedEvents();
    scroll = wide.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GE(scroll->viewport()->height(), row->totalMinimumSize().height());

    QDialog small(&main);
    auto* box = new QVBoxLayout(&small);
    box->addWidget(new QLabel(QStringLiteral("新規作成")));
    box->addWidget(new QPushButton(QStringLiteral("OK")));
    small.show();
    QApplication::sendPostedEvents();
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);
    EXPECT_GE(small.width(), box->totalMinimumSize().width());
    EXPECT_EQ(small.minimumSize(), small.maximumSize());
    // Hidden, the program may size it anew; shown again, it keeps that size.
    small.hide();
    const QSize chosen(small.width() + 40, small.height() + 30);
    small.resize(chosen);
    small.show();
    QApplication::sendPostedEvents();
    EXPECT_EQ(small.size(), chosen);
    EXPECT_EQ(small.minimumSize(), chosen);
    EXPECT_EQ(small.maximumSize(), chosen);
}

// Dialogs and tool windows keep the size they open at, whatever their class;
// plain windows, windows marked sizable, dialogs with a size grip and dock
// windows floated off the main window stay sizable.
TEST_F(PlacementFixture, DialogsAndToolWindowsKeepTheSizeTheyOpenAt)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        bool fixed;
    };
    const Case cases[] = {
        {"a dialog", [this] { return new QDialog(&main); }, true},
        {"a widget made a tool window", [this] { return new QWidget(&main, Qt::Tool); }, true},
        {"a widget made a dialog", [this] { return new QWidget(&main, Qt::Dialog); }, true},
        {"a tool window of no owner", [] { return new QWidget(nullptr, Qt::Tool); }, true},
        {"a plain window", [] { return new QWidget; }, false},
        {"a tool window marked sizable",
         [this] {
             auto* w = new QWidget(&main, Qt::Tool);
             ui::setSizable(w);
             return w;
         },
         false},
        {"a dialog with a size grip",
         [this] {
             auto* d = new QDialog(&main);
             d->setSizeGripEnabled(true);
             return d;
         },
         false},
        {"a floating dock window",
         [this] {
             auto* d = new QDockWidget(QStringLiteral("物件エクスプローラ"), &main);
             main.addDockWidget(Qt::LeftDockWidgetArea, d);
             d->setFloating(true);
             return d;
         },
         false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w(c.make());
        auto* layout = new QVBoxLayout;
        layout->addWidget(new QLabel(QStringLiteral("ステップ確認")));
        layout->addWidget(new QPushButton(QStringLiteral("閉じる")));
        if (auto* dock = qobject_cast<QDockWidget*>(w.get())) {
            auto* contents = new QWidget;
            contents->setLayout(layout);
            dock->setWidget(contents);
        } else {
            w->setLayout(layout);
        }
        w->show();
        QApplication::sendPostedEvents();
        ASSERT_TRUE(w->isWindow()) << c.what;
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixed) << c.what;
        if (c.fixed) {
            EXPECT_EQ(w->maximumSize(), w->size()) << c.what;
        }
    }
}

// A window placed partly beyond an edge comes back onto the screen; a tall
// one that cannot shrink below the bars covers them rather than the edge.
TEST_F(PlacementFixture, AWindowBeyondAnEdgeIsMovedBack)
{
    const QRect area = screenArea();
    QWidget right;
    right.move(area.right() - 100, 200);
    right.resize(400, 300);
    right.show();
    EXPECT_TRUE(area.contains(right.frameGeometry()));
    EXPECT_EQ(right.frameGeometry().right(), area.right());

    QWidget stiff;
    stiff.setMinimumHeight(area.height() - 20);
    stiff.resize(400, area.height() - 20);
    stiff.show();
    EXPECT_TRUE(area.contains(stiff.frameGeometry()));
    EXPECT_GE(stiff.height(), area.height() - 20);
}

// Boxes and dialogs open centred over the window they belong to: over the
// main window (the box on exit), over a wizard elsewhere on the screen, and
// again when shown a second time after the owner moved.
TEST_F(PlacementFixture, BoxesAndDialogsAreCentredOverTheirWindow)
{
    QMessageBox onExit(QMessageBox::Question, QString(), QStringLiteral("終了しますか？"),
                       QMessageBox::Yes | QMessageBox::No, &main);
    onExit.show();
    expectCentredOver(onExit, main);
    // Not at the left edge under the bars, where boxes used to land.
    EXPECT_GT(onExit.frameGeometry().left(), main.frameGeometry().left() + 100);
    onExit.hide();

    QDialog wizard(&main);
    wizard.move(700, 300);
    wizard.resize(520, 380);
    wizard.show();
    EXPECT_EQ(wizard.frameGeometry().topLeft(), QPoint(700, 300));
    QMessageBox done(QMessageBox::Information, QString(), QStringLiteral("バックアップが完了しました。"),
                     QMessageBox::Ok, &wizard);
    done.show();
    expectCentredOver(done, wizard);
    done.hide();

    QDialog print(&wizard);
    print.resize(300, 200);
    print.show();
    expectCentredOver(print, wizard);
    print.hide();
    wizard.move(150, 200);
    print.show();
    expectCentredOver(print, wizard);
}

// A box of a window near the screen's edge stays on the screen.
TEST_F(PlacementFixture, ABoxOfAWindowAtTheEdgeStaysOnTheScreen)
{
    QWidget corner;
    corner.move(screenArea().right() - 150, screenArea().bottom() - 100);
    corner.resize(100, 60);
    corner.show();
    QDialog box(&corner);
    box.resize(400, 300);
    box.show();
    EXPECT_TRUE(screenArea().contains(box.frameGeometry()));
}
