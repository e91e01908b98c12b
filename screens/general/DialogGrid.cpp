#include "screens/general/DialogGrid.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/EditCommands.h"
#include "platform/controls/SpreadGrid.h"

#include <QItemSelectionModel>

void ConnectDialogGrid(QWidget* owner, SpreadGrid* grid, ClaSpread& spread, ClsIME& ime)
{
    QObject::connect(grid, &SpreadGrid::gotFocus, owner, [&ime] { ime.SetIMEMode(false); });
    QObject::connect(grid, &SpreadGrid::textTipFetch, owner,
                     [&spread](int col, int row, QString& tip) { tip = spread.CellToolTipText(col, row); });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, owner,
                     [grid, &ime] { SetSpreadIME(grid, grid->activeCol(), grid->activeRow(), ime); });
}
