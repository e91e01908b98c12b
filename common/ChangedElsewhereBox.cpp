#include "common/ChangedElsewhereBox.h"

#include "platform/notice/MessageBox.h"

#include <QString>

QString ChangedElsewherePlace(const QString& machine)
{
    return machine.isEmpty() ? QStringLiteral("他のコンピュータ") : QStringLiteral("コンピュータ '%1' ").arg(machine);
}

QString ChangedElsewhereHead(const QString& machine)
{
    return QStringLiteral("この画面を読み込んだ後に、報告書が%1で変更されました。\r\nこの画面の内容は保存していません。")
        .arg(ChangedElsewherePlace(machine));
}

bool AskStoreOverChangeElsewhere(const QString& machine)
{
    // What was typed cannot be told field by field in every dialog: the
    // choice is all it shows, or the file read again.
    ui::MsgRequest ask;
    ask.text = ChangedElsewhereHead(machine) +
               QStringLiteral("\r\n\r\nこの画面の内容をすべて保存して、%1での変更を上書きしますか？\r\n"
                              "[はい]を選ぶと、この画面に表示している内容をすべて保存します。\r\n"
                              "[いいえ]を選ぶと、入力した内容は保存せずに、画面を読み直します。")
                   .arg(ChangedElsewherePlace(machine));
    ask.icon = ui::MsgIcon::Exclamation;
    ask.buttons = ui::MsgButtons::YesNo;
    ask.defaultButton = 1;
    return ui::msgBox(ask) == ui::MsgResult::Yes;
}
