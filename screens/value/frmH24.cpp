/*
 * Adds three read-only total boxes to the shared value frame, one under each of the grids 3, 4 and
 * 1. The constructor makes a box only where its grid exists, under the grid's own index. ShowModel
 * fills it with the model's total and keeps the formula in its tag, and an edit in kSeki or kHyoka
 * shows everything again.
 */
#include "screens/value/frmH24.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/ValueGrid.h"

frmH24::frmH24(QWidget* parent) : ManValueFrame(std::make_unique<frmH24Model>(), parent)
{
    // Each table's total under it, its caption before it.
    for (int index : {3, 4, 1}) {
        SpreadGrid* g = vaSpread1(index);
        if (!g)
            continue;
        auto* n = ImNTotal.add(index, new ctl::ImNumber(g->parentWidget()));
        n->setFormat(QStringLiteral("#,##0"));
        n->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        ctl::setReadOnly(n, true);
        ctl::setTabStop(n, false);
        n->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        n->setFixedWidth(160);
        PutUnderGrid(g, n);
        PutUnderGrid(g, PageLabel(QStringLiteral("合計："), g->parentWidget()));
    }
}

void frmH24::ShowModel()
{
    // The base shows its grids and fields first; a box that was not made is skipped.
    ManValueFrame::ShowModel();
    for (int index : {3, 4, 1})
        if (ctl::ImNumber* n = ImNTotal.value(index)) {
            ShowNumber(n, false, H24().NTotal(index));
            ctl::setTag(n, H24().NTotalFormula(index));
        }
}

void frmH24::AfterCellChange(int index, int col, int row)
{
    (void)col;
    (void)row;
    // A table-4 cell moves its valuation row as well, and either moves the sums.
    if (index == frmH24Model::kSeki || index == frmH24Model::kHyoka)
        ShowModel();
}
