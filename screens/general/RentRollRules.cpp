/*
 * Answers yes or no from row numbers alone, showing the message itself and changing no rows.
 */
#include "screens/general/RentRollRules.h"

#include "platform/notice/MessageBox.h"

#include <QString>

bool rentroll::MayDeleteRow(int row, int totalsRow)
{
    if (row == totalsRow) {
        ui::msgBox(QStringLiteral("合計行は削除できません。"), ui::MsgIcon::Exclamation);
        return false;
    }
    return ui::msgBox(QString::number(row) + QStringLiteral("行目を削除しても良いですか？"), ui::MsgIcon::Question,
                      ui::MsgButtons::OkCancel)
           == ui::MsgResult::Ok;
}

bool rentroll::MayCopyAbove(int row, int totalsRow)
{
    // Row 1 has no unit row above it to copy; with one unit row "計" is row 2, so both are refused.
    if (row == 1 || row == totalsRow) {
        ui::msgBox(QStringLiteral("この行には複写できません。"), ui::MsgIcon::Exclamation);
        return false;
    }
    return true;
}
