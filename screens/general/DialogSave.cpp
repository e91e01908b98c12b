#include "screens/general/DialogSave.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/MainWindowCalls.h"

#include <QApplication>
#include <QString>

#include <exception>

bool RunDialogSave(const std::function<void()>& save)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PutStatusBar(QStringLiteral("保存しています..."));
    InitializeProgressBar(0, 3, 0);
    bool ok = true;
    try {
        save();
        UpdateProgressBar();
    } catch (const std::exception& e) {
        ok = false;
        QApplication::restoreOverrideCursor();
        ShowErrMsg(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
    QApplication::restoreOverrideCursor();
    return ok;
}
