/*
 * Runs a dialog's save behind the hourglass, status text and progress bar, and turns a thrown
 * failure into an error box and a false result. The two longer forms wrap ReadMark's store in the
 * plain one, then decide from its outcome whether to read the dialog again and whether it may
 * close.
 */
#include "screens/general/DialogSave.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ShownAtRead.h"
#include "common/widgets/StoreOverAsk.h"
#include "platform/dao/ReadMark.h"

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
        // Override cursors stack: the hourglass is taken off while the box shows, then put back so
        // that the restore at the end has one to remove.
        QApplication::restoreOverrideCursor();
        ShowErrMsg(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    PutStatusBar(QString());
    InitializeProgressBar(0, 3, 0);
    QApplication::restoreOverrideCursor();
    return ok;
}

bool RunDialogSave(dao::Database& db, dao::ReadMark& mark, const std::function<void()>& save,
                   const std::function<void()>& readAgain, const std::function<bool()>& untouched)
{
    // Stays NotStored when the store throws, so a failure never counts as stored.
    auto outcome = dao::ReadMark::Outcome::NotStored;
    const bool ran = RunDialogSave([&] {
        outcome = mark.store(db, save, AskStoreOver, untouched);
    });
    // After a failure the dialog is not read again, which leaves the user's typing in place.
    if (ran && outcome != dao::ReadMark::Outcome::Stored)
        readAgain();
    return ran && outcome != dao::ReadMark::Outcome::NotStored;
}

bool RunDialogSave(dao::Database& db, dao::ReadMark& mark, const std::function<void()>& save,
                   const std::function<void()>& readAgain, ShownAtRead& shown)
{
    auto outcome = dao::ReadMark::Outcome::NotStored;
    const bool ran = RunDialogSave([&] {
        // The last callback receives the other machine's name and lays the typed values over a
        // fresh read before storing.
        outcome = mark.store(db, save, AskStoreOver, [&shown] { return shown.Untouched(); },
                             [&](const QString& machine) { return shown.LayTypedOverRead(readAgain, machine); });
    });
    if (ran && outcome != dao::ReadMark::Outcome::Stored)
        readAgain();
    return ran && outcome != dao::ReadMark::Outcome::NotStored;
}
