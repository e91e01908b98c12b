#include "platform/ui/EventLoopChoice.h"

#include <QCoreApplication>

namespace ui {

namespace {

// Once the application has made its loop: programs this one starts keep their own choice.
void forgetLoopChoice()
{
    qunsetenv("QT_NO_GLIB");
}

}  // namespace

void useQtEventLoop()
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", "1");
        qAddPreRoutine(forgetLoopChoice);
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

}  // namespace ui
