/*
 * Wires a dialog's table to its tips and input method, sizes it to its cells and asks before a row
 * is inserted or deleted. The asking changes only the selection; the caller moves the rows once it
 * has the answer.
 */
#include "screens/general/DialogGrid.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/EditCommands.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MessageBox.h"

#include <QItemSelectionModel>

void ConnectDialogGrid(QWidget* owner, SpreadGrid* grid, ClaSpread& spread, ClsIME& ime)
{
    // The connections end with `owner`, but the lambdas hold `spread` and `ime` by reference, so
    // both must live as long as `owner` and the grid can signal.
    QObject::connect(grid, &SpreadGrid::gotFocus, owner, [&ime] { ime.SetIMEMode(false); });
    QObject::connect(grid, &SpreadGrid::textTipFetch, owner,
                     [&spread](int col, int row, QString& tip) { tip = spread.CellToolTipText(col, row); });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, owner,
                     [grid, &ime] { SetSpreadIME(grid, grid->activeCol(), grid->activeRow(), ime); });
}

void FitDialogGrid(SpreadGrid* grid, const ClaSpread& spread)
{
    // 1440 twips to the inch at 96 pixels: a width of 6000 twips gives 400 pixels, plus both frame
    // edges and 2 spare.
    constexpr int twipsPerPixel = 15;
    const int width = spread.MaxWidth() / twipsPerPixel + grid->frameWidth() * 2 + 2;
    const int height = spread.MaxHeight() / twipsPerPixel + grid->frameWidth() * 2 + 2;
    grid->setFixedSize(width, height);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool AskRowMove(SpreadGrid* grid, int row, bool insert)
{
    // The block's corners have to be set before the select action, which works on them.
    grid->setCol(1);
    grid->setRow(row);
    grid->setCol2(grid->maxCols());
    grid->setRow2(row);
    grid->setAction(spread::ActionSelectBlock);
    const QString question = QString::number(row)
        + (insert ? QStringLiteral("行目に行を挿入しても良いですか？") : QStringLiteral("行目を削除しても良いですか？"));
    const bool ok = ui::msgBox(question, ui::MsgIcon::Question, ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
    grid->setAction(spread::ActionDeselectBlock);
    return ok;
}
