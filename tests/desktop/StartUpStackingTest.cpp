// The start as a person meets it: a box or dialog shown while the splash is
// up stands above the splash and takes the click.
#include "shell/ProgramFolderFixture.h"

#include "shell/InstanceLock.h"
#include "shell/StartUp.h"
#include "support/DesktopInput.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QLockFile>
#include <QTimer>
#include <QWindow>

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
    QTimer poll;
    poll.setInterval(10);
    // Only ends a start that never shows what it should.
    const QDeadlineTimer bound(15000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        QWidget* splash = shownSplash();
        if (bound.hasExpired()) {
            poll.stop();
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            return;
        }
        if (!m || !splash || !m->windowHandle() || !m->windowHandle()->isExposed() ||
            m->windowHandle()->frameMargins().isNull() || !splash->windowHandle()->isExposed())
            return;
        poll.stop();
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
    poll.start();
    frmMain* w = Main();
    ui::setMsgHandler(recorder);

    EXPECT_FALSE(shown.isEmpty()) << "nothing showed over the splash";
    EXPECT_EQ(got.clicks, 1) << shown.toStdString() << " lies under the splash";
    EXPECT_EQ(w != nullptr, stop == Stop::FolderCannotBeMade);
    EXPECT_EQ(shownSplash(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stops, StartUpStackingTest,
                         ::testing::Values(Stop::SecondStart, Stop::NoTemplateMaster, Stop::FolderCannotBeMade));

}  // namespace
