// The start as a person meets it: a box or dialog shown while the splash is
// up stands above the splash and takes the click; the main window comes back
// with its whole frame on the screen where it was left.
#include "shell/ProgramFolderFixture.h"

#include "common/widgets/WindowPos.h"
#include "shell/InstanceLock.h"
#include "shell/StartUp.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QGuiApplication>
#include <QDialog>
#include <QLockFile>
#include <QScreen>
#include <QWindow>

#include <cctype>
#include <string>
#include <tuple>

namespace {

enum class Stop { SecondStart, NoTemplateMaster, FolderCannotBeMade };

class StartUpStackingTest : public ProgramFolderTest, public ::testing::WithParamInterface<Stop> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
    }
};

// Counts the clicks the window system gives one window.
class ClicksOf : public QObject {
public:
    QWindow* window = nullptr;
    int clicks = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window && e->type() == QEvent::MouseButtonRelease)
            ++clicks;
        return false;
    }
};

QWidget* shownSplash()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmSplash") && top->isVisible())
            return top;
    return nullptr;
}

TEST_P(StartUpStackingTest, TheBoxShownWhileTheSplashIsUpTakesTheClickOnTheSplashsMiddle)
{
    const Stop stop = GetParam();
    if (stop != Stop::NoTemplateMaster)
        stageKihon();
    QLockFile other(InstanceLockPath(app));
    if (stop == Stop::SecondStart) {
        ASSERT_TRUE(other.tryLock(0));
    }
    if (stop == Stop::FolderCannotBeMade) {
        QFile blocker(app + QStringLiteral("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        WriteIni(QStringLiteral("frmMain"), QStringLiteral("RootFolder"), defStyle(),
                 app + QStringLiteral("blocker/Dat"));
    }
    // The real boxes, as the program shows them.
    const ui::MsgHandler recorder = ui::setMsgHandler({});

    QString shown;
    ClicksOf got;
    // What shows over the splash, once the window manager has framed it.
    ModalPoll over(ModalPoll::Shown, [](QWidget* m) {
        QWidget* splash = shownSplash();
        return splash && m->windowHandle() && m->windowHandle()->isExposed() &&
               !m->windowHandle()->frameMargins().isNull() && splash->windowHandle()->isExposed();
    });
    over.showBoundMs = 15000;  // only ends a start that never shows what it should
    frmMain* w = nullptr;
    over.run([&w] { w = Main(); }, [&](QWidget* m) {
        QWidget* splash = shownSplash();
        shown = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        got.window = m->windowHandle();
        qApp->installEventFilter(&got);
        const QPoint middle = splash->geometry().center();
        if (m->geometry().contains(middle))
            desktop::click(m, m->mapFromGlobal(middle));
        qApp->removeEventFilter(&got);
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
    });
    ui::setMsgHandler(recorder);

    EXPECT_FALSE(shown.isEmpty()) << "nothing showed over the splash";
    EXPECT_EQ(got.clicks, 1) << shown.toStdString() << " lies under the splash";
    EXPECT_EQ(w != nullptr, stop == Stop::FolderCannotBeMade);
    EXPECT_EQ(shownSplash(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stops, StartUpStackingTest,
                         ::testing::Values(Stop::SecondStart, Stop::NoTemplateMaster, Stop::FolderCannotBeMade));

// The main window's place as WindowPos.ini holds it (a window closed on a
// larger screen): a width or height that does not fit is cut to the screen
// and that edge goes to 0, with the frame, title bar and all, on the screen;
// what the close stores brings the window back to the same frame, start after
// start; alone on the screen, or beside a window of the program the window
// manager has framed already (as the settings dialog of a start whose
// folders cannot be made).
struct SavedPlace {
    const char* what;
    int top, left, width, height;  // twips
    QPoint frameAt;                // where the frame stands, -1 keeping the saved edge
};

class MainWindowPlaceTest : public ProgramFolderTest,
                            public ::testing::WithParamInterface<std::tuple<SavedPlace, bool>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
        stageKihon();
    }
    std::string pos(const char* key) const
    {
        return ReadIni(QStringLiteral("frmMain"), QString::fromLatin1(key), WindowPosFile(), QStringLiteral("<none>"))
            .toStdString();
    }
    // Started as a person starts the program; the frame once the window
    // manager has put it where the screen holds it whole, else where it stands.
    QRect start(const QPoint& wanted)
    {
        frmMain* w = Main();
        if (!w || !desktop::waitFramed(w))
            return {};
        const QRect area = w->screen()->availableGeometry();
        QRect frame;
        desktop::waitUntil([&] {
            frame = desktop::frameOnServer(w);
            return area.contains(frame) && frame.topLeft() == wanted && w->frameGeometry() == frame;
        }, 5000);
        return frame;
    }
};

TEST_P(MainWindowPlaceTest, TheFrameStaysOnTheScreenAndComesBackWhereItWasLeft)
{
    const auto& [c, besideAnother] = GetParam();
    QWidget other;
    if (besideAnother) {
        other.setWindowTitle(QStringLiteral("other"));
        other.resize(200, 100);
        other.show();
        ASSERT_TRUE(desktop::waitFramed(&other));
    }
    const QString file = WindowPosFile();
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("FormTop"), file, QString::number(c.top));
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("FormLeft"), file, QString::number(c.left));
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("FormWidth"), file, QString::number(c.width));
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("FormHeight"), file, QString::number(c.height));
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("FormState"), file, QStringLiteral("0"));
    const QPoint wanted(c.frameAt.x() < 0 ? c.left / 15 : c.frameAt.x(), c.frameAt.y() < 0 ? c.top / 15 : c.frameAt.y());

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect first = start(wanted);
    ASSERT_FALSE(first.isEmpty()) << "the main window did not show";
    EXPECT_TRUE(area.contains(first)) << "frame " << first.x() << "," << first.y() << " " << first.width() << "x"
                                      << first.height() << " reaches past the screen";
    EXPECT_EQ(first.topLeft(), wanted) << "frame at " << first.x() << "," << first.y();
    closeMain();
    // The frame's outer edges are stored.
    EXPECT_EQ(pos("FormLeft"), std::to_string(wanted.x() * 15));
    EXPECT_EQ(pos("FormTop"), std::to_string(wanted.y() * 15));
    const std::string width = pos("FormWidth"), height = pos("FormHeight");

    const QRect second = start(wanted);
    EXPECT_EQ(second, first) << "came back at " << second.x() << "," << second.y() << " " << second.width() << "x"
                             << second.height();
    closeMain();
    EXPECT_EQ(pos("FormLeft"), std::to_string(wanted.x() * 15));
    EXPECT_EQ(pos("FormTop"), std::to_string(wanted.y() * 15));
    EXPECT_EQ(pos("FormWidth"), width);
    EXPECT_EQ(pos("FormHeight"), height);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, MainWindowPlaceTest,
    ::testing::Combine(::testing::Values(SavedPlace{"wider and taller than the screen", 1500, 3000, 30000, 20000, {0, 0}},
                                         SavedPlace{"taller than the screen", 1500, 3000, 9000, 20000, {-1, 0}},
                                         SavedPlace{"wider than the screen", 1500, 3000, 30000, 6000, {0, -1}},
                                         SavedPlace{"fits", 1500, 3000, 9000, 6000, {-1, -1}}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SavedPlace, bool>>& info) {
        std::string name;
        for (const char ch : std::string(std::get<0>(info.param).what))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name + (std::get<1>(info.param) ? "_besideAnotherWindow" : "_alone");
    });

}  // namespace
