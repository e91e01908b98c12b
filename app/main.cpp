#include "common/AppFolder.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/MessageBoxPresenter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("クエルボ");
    ui::setProgramTitle(title);
    ui::installMessageBoxes();
    SetAppFolder(QCoreApplication::applicationDirPath());

    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("frmMain"));
    mainWindow.setWindowTitle(title);
    mainWindow.resize(1024, 768);
    mainWindow.show();
    return app.exec();
}
