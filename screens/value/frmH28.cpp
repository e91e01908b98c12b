/*
 * Adds read-only total boxes under the building and site-right tables and fills them from the
 * model. The constructor makes the boxes and ShowModel refreshes them after the frame has shown
 * the rest; both go by the grid number, which is also the key of the model's totals.
 */
#include "screens/value/frmH28.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/ValueGrid.h"

frmH28::frmH28(QWidget* parent) : frmH27(std::make_unique<frmH28Model>(), parent)
{
    for (int index : {frmH28Model::kTateGrid, frmH28Model::kSiteGrid}) {
        SpreadGrid* g = vaSpread1(index);
        // A table the frame has no grid for gets no total box, which is why ShowModel tests each
        // box before using it.
        if (!g)
            continue;
        auto* n = ImNTotal.add(index, new ctl::ImNumber(g->parentWidget()));
        n->setFormat(QStringLiteral("#,##0"));
        n->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        ctl::setReadOnly(n, true);
        ctl::setTabStop(n, false);
        n->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        n->setFixedWidth(160);
        // The total stands at the foot of its table, after its caption.
        PutUnderGrid(g, n);
        PutUnderGrid(g, PageLabel(QStringLiteral("合　計")));
        // The building table's note stands right under it, above its total.
        if (index == frmH28Model::kTateGrid)
            PutBetweenGridAndLine(g, PageLabel(QStringLiteral("※ 現価率の内訳は建物画面で入力します。")));
    }
}

void frmH28::ShowModel()
{
    ManValueFrame::ShowModel();
    for (int index : {frmH28Model::kTateGrid, frmH28Model::kSiteGrid})
        if (ctl::ImNumber* n = ImNTotal.value(index)) {
            ShowNumber(n, false, H28().NTotal(index));
            // The formula travels in the control's tag, beside the number it explains.
            ctl::setTag(n, H28().NTotalFormula(index));
        }
}
