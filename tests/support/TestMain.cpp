#include <gtest/gtest.h>

#ifdef QS_TEST_WIDGETS
#include "platform/ui/MessageBoxPresenter.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <clocale>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QS_TEST_WIDGETS
    // GUI tests run without a display; a developer may still override this.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installMessageBoxes();
#else
    QCoreApplication app(argc, argv);
#endif
    // Number formatting must not follow the machine's locale.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
