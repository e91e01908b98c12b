// A box the start-up shows while the splash window is up is not hidden under
// the splash: a person sees it and clicks its button.
#include "common/AppFolder.h"
#include "common/Folders.h"
#include "platform/notice/MessageBox.h"
#include "shell/StartUp.h"
#include "support/DesktopInput.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(StartUpBoxTest, TheBoxOfAProgramFolderWithoutItsTemplatesIsClickedOverTheSplash)
{
    ASSERT_TRUE(desktop::available());
    TempDir dir;
    const QString savedApp = AppFolder();
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
    const QString app = dir.file("prog") + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(app));
    SetAppFolder(app);
    ResetFolderSettings();

    const ui::MsgHandler recorder = ui::setMsgHandler({});
    QString shown;
    bool stuck = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !desktop::waitFramed(box))
            return;
        poll.stop();
        shown = box->text();
        // Clicked where the box shows on the screen, through the window system.
        desktop::click(box->buttons().value(0));
        if (!desktop::waitUntil([box] { return !box->isVisible(); }, 5000)) {
            stuck = true;
            box->reject();
        }
    });
    poll.start();
    EXPECT_EQ(Main(), nullptr);
    poll.stop();
    ui::setMsgHandler(recorder);
    ResetFolderSettings();
    SetAppFolder(savedApp);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    EXPECT_TRUE(shown.startsWith(QStringLiteral("『"))) << shown.toStdString();
    EXPECT_FALSE(stuck) << "the click did not reach the box";
}

}  // namespace
