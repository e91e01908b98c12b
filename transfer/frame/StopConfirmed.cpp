/*
 * Yields once, then asks about stopping only if a request is pending; a refusal clears the flag,
 * so the next call stays silent.
 */
#include "transfer/frame/StopConfirmed.h"

#include "platform/notice/MessageBox.h"

#include <QString>

bool StopConfirmed(const std::function<void()>& yield, bool& stop)
{
    if (yield)
        yield();
    if (!stop)
        return false;
    if (ui::msgBox(QStringLiteral("処理を中止します。よろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::YesNo) == ui::MsgResult::Yes)
        return true;
    stop = false;
    return false;
}
