#include "common/ErrorBoxes.h"

#include "platform/dao/RepeatedRefusal.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QString>

void ShowErrMsg(int number, const QString& description)
{
    ui::msgBox(QStringLiteral("エラー番号：") + QString::number(number) + QLatin1Char(' ') + description,
               ui::MsgIcon::Critical, ui::MsgButtons::Ok);
}

void ShowErrMsg(const vb::VbError& error)
{
    // A file in use that the user was told of already in what they are doing,
    // or met by what a window did only because it was brought to the front:
    // no box now (the user hears of it at their next command).
    if (dynamic_cast<const dao::RepeatedRefusal*>(&error))
        return;
    ShowErrMsg(error.number(), error.description());
}

void ShowErrMsg(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const vb::VbError*>(&error))
        ShowErrMsg(*e);
    else
        ShowErrMsg(vb::ErrInvalidCall, QString::fromLocal8Bit(error.what()));
}

void ShowFatalErrMsg(int number, const QString& description)
{
    const QString text = QStringLiteral("このﾒｯｾｰｼﾞの内容を\n"
                                        "ﾌﾞﾘﾝﾓｱｿﾌﾄｳｪｱ迄ご連絡ください。\n"
                                        "\n"
                                        "ｴﾗｰ番号：")
                         + QString::number(number) + QStringLiteral("\nｴﾗｰ原因：") + description
                         + QLatin1Char('\n');
    ui::msgBox(text, ui::MsgIcon::Exclamation, ui::MsgButtons::Ok, QStringLiteral("致命的ｴﾗｰ"));
}

void ShowFatalErrMsg(const vb::VbError& error) { ShowFatalErrMsg(error.number(), error.description()); }

void ShowLowMemoryMsg()
{
    ui::msgBox(QStringLiteral("ﾒﾓﾘが不足しています。\n"
                              "他のｱﾌﾟﾘｹｰｼｮﾝを終了するか\n"
                              "これ以上『ﾒｯｾｰｼﾞ登録ﾌｫｰﾑ』を開かないで下さい。\n"),
               ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
}

bool IsLowMemoryError(int number) { return number == 7 || number == 50003; }

void ShowFormFailureMsg(int number, const QString& description)
{
    if (IsLowMemoryError(number))
        ShowLowMemoryMsg();
    else
        ShowFatalErrMsg(number, description);
}
