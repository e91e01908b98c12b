/*
 * Runs a step until it succeeds or the user cancels, turning each vb::VbError into a beep and a
 * question. Other exceptions pass through. OK restarts the step from its beginning, so it must be
 * able to run again over whatever a failed attempt left behind.
 */
#include "transfer/archive/OpenErrorRetry.h"

#include "platform/notice/Beep.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

QString openErrorText(int number)
{
    const QString first = number == 71 ? QStringLiteral("ディスクがセットされていません！")
                                       : QStringLiteral("エラー番号 ") + QString::number(number) +
                                             QStringLiteral("が発生しました。");
    return first + QStringLiteral("\r\n") + vb::errorDescription(number) + QStringLiteral("\r\n 継続しますか？");
}

bool runWithOpenErrorRetry(const std::function<void()>& step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const vb::VbError& e) {
            ui::beep();
            if (ui::msgBox(openErrorText(e.number()), ui::MsgIcon::None, ui::MsgButtons::OkCancel,
                           QStringLiteral("オープンエラー"))
                != ui::MsgResult::Ok)
                return false;
        }
    }
}
