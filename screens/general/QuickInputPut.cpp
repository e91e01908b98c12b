/*
 * Puts a composed sentence into a caller's text field, over the whole text or, if the user chooses
 * so, over the selection alone.
 */
#include "screens/general/QuickInputPut.h"

#include "platform/notice/MessageBox.h"

bool PutQuickInputResult(QuickInputTarget& target, const QString& result, QuickInputMode mode)
{
    if (result.isEmpty())
        return false;
    bool insert = false;
    if (mode == QuickInputMode::Ask && !target.text.isEmpty()) {
        const ui::MsgResult answer = ui::msgBox(
            QStringLiteral("現在の文章に上書きする場合は[はい]、挿入する場合は[いいえ]をクリックしてください。"),
            ui::MsgIcon::Question, ui::MsgButtons::YesNoCancel);
        if (answer == ui::MsgResult::Cancel)
            return false;
        insert = answer == ui::MsgResult::No;
    }
    if (!insert) {
        target.text = result;
        target.selStart = 0;
        target.selLength = 0;
        return true;
    }
    // The selection is clamped to the text first: with 10 characters, start 8 and length 5 become
    // 8 and 2, and a start past the end appends.
    const int start = qBound(0, target.selStart, static_cast<int>(target.text.size()));
    const int length = qBound(0, target.selLength, static_cast<int>(target.text.size()) - start);
    target.text.replace(start, length, result);
    target.selStart = start + static_cast<int>(result.size());
    target.selLength = 0;
    return true;
}
