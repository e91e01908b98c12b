#include "screens/general/DialogSave.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/MainWindowCalls.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"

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

std::uint64_t NoteReportRead(dao::Database& db)
{
    db.compareMark();
    return db.changeGeneration();
}

bool RunDialogSave(dao::Database& db, std::uint64_t& readAt, const std::function<void()>& save)
{
    bool changedElsewhere = false;
    const bool ran = RunDialogSave([&] {
        dao::Transaction tx(db);
        // Begun, the report is this program's again: rows read before another
        // machine saved it are not written over that save unasked.
        changedElsewhere = db.changeGeneration() != readAt;
        if (changedElsewhere)
            return;
        save();
        tx.commit();
    });
    if (!ran || !changedElsewhere)
        return ran;
    const QString machine = db.changedOn();
    const QString where =
        machine.isEmpty() ? QStringLiteral("他のコンピュータ") : QStringLiteral("コンピュータ '%1' ").arg(machine);
    ui::MsgRequest ask;
    ask.text = QStringLiteral("この画面を読み込んだ後に、報告書が%1で変更されました。\r\nこの画面の内容は保存していません。"
                              "\r\n\r\nこの画面の内容をすべて保存して、%1での変更を上書きしますか？\r\n"
                              "[はい]を選ぶと、この画面に表示している内容をすべて保存します。\r\n"
                              "[いいえ]を選ぶと、この画面の内容は保存しません。")
                   .arg(where);
    ask.icon = ui::MsgIcon::Exclamation;
    ask.buttons = ui::MsgButtons::YesNo;
    ask.defaultButton = 1;
    if (ui::msgBox(ask) != ui::MsgResult::Yes)
        return false;
    readAt = db.changeGeneration();  // the user's word: stored over it
    return RunDialogSave(db, readAt, save);
}
