#include <gtest/gtest.h>

#include "support/HangGuard.h"
#include "support/ShardOnly.h"

#ifdef QS_TEST_WIDGETS
#include "platform/ui/AccessKeys.h"
#include "platform/ui/EventLoopChoice.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/FocusShown.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <QFile>
#include <QTemporaryDir>

#include <clocale>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    HangGuard::install();
    ShardOnly::install();
#ifdef QS_TEST_WIDGETS
    // GUI tests run without a display, on one screen of a small laptop's
    // 1366 x 768 pixels at 96 dpi; a developer may still name another platform.
    QTemporaryDir screenDir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && screenDir.isValid()) {
        QFile screens(screenDir.filePath(QStringLiteral("screens.json")));
        if (screens.open(QIODevice::WriteOnly) &&
            screens.write(R"({"screens":[{"name":"Laptop","x":0,"y":0,"width":1366,"height":768,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})") > 0 &&
            screens.flush())
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
        else
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The event loop the program runs on.
    ui::useQtEventLoop();
    QApplication app(argc, argv);
    ui::installMessageBoxes();
    ui::installWindowPlacement();
    ui::installFocusReturn();
    ui::installFocusShown();
    ui::installAccessKeys();
    // Qt's own texts as the program shows them.
    ui::installQtTranslations();
#else
    QCoreApplication app(argc, argv);
#endif
    // Deletions to the desktop trash land in a folder of this run, never in
    // the user's trash (nor, where the data folder is missing, the working folder).
    QTemporaryDir dataHome;
    if (dataHome.isValid())
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
#ifdef QS_PICTURE_READER_PATH
    // The metafile reader the build made, wherever the test program runs.
    if (qEnvironmentVariableIsEmpty("QS_PICTURE_READER"))
        qputenv("QS_PICTURE_READER", QS_PICTURE_READER_PATH);
#endif
#ifdef QS_JET_CONVERTER_PATH
    // The Jet converter likewise.
    if (qEnvironmentVariableIsEmpty("QS_JET_CONVERTER"))
        qputenv("QS_JET_CONVERTER", QS_JET_CONVERTER_PATH);
#endif
#ifdef QS_SQLITE_PAGES_PATH
    // And the page table that the recovery of a damaged database loads.
    if (qEnvironmentVariableIsEmpty("QS_SQLITE_PAGES"))
        qputenv("QS_SQLITE_PAGES", QS_SQLITE_PAGES_PATH);
#endif
    // Number formatting must not follow the machine's locale.
    std::setlocale(LC_NUMERIC, "C");
    const int failed = RUN_ALL_TESTS();
    HangGuard::stop();
    return failed;
}
