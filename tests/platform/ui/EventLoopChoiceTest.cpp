#include "platform/ui/EventLoopChoice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <gtest/gtest.h>

// The test program starts as the program does: on Qt's own loop (GLib's wakes
// itself with a system call for every event posted), with Qt's own dialogs.
TEST(EventLoopChoice, ProgramRunsOnQtsOwnLoopWithQtsOwnDialogs)
{
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->inherits("QEventDispatcherUNIX")) << loop->metaObject()->className();
    EXPECT_FALSE(loop->inherits("QEventDispatcherGlib"));
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}
