/*
 * Puts a condominium value model on screen, adding read-only table totals and a share warning to
 * the common frame. The constructor creates these controls once and places them under their grids.
 * ShowModel() then fills them from the model, and AfterCellChange() calls it again when a cost or
 * valuation cell has changed.
 */
#include "screens/value/frmH25.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/ManChoseiBlock.h"
#include "screens/value/ValueGrid.h"

#include <utility>

frmH25::frmH25(QWidget* parent)
    : frmH25(std::make_unique<frmH25Model>(), QStringLiteral("合計："), QString(), parent)
{
}

frmH25::frmH25(std::unique_ptr<frmH25Model> model, const QString& totalCaption, const QString& totalUnit,
               QWidget* parent)
    : ManValueFrame(std::move(model), parent)
{
    // The model decides which totals exist, so Totals() must be complete when its constructor
    // ends, as frmH26Model sets them there.
    for (const ManPassModel::Total& n : H25().Totals()) {
        auto* total = ImNTotal.add(n.index, new ctl::ImNumber(Container()->canvas()));
        total->setFormat(QStringLiteral("#,##0"));
        total->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        ctl::setReadOnly(total, true);
        ctl::setTabStop(total, false);
        total->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        total->setFixedWidth(160);
        // Each goes under the grid before those put before: the last put is the first read.
        if (!totalUnit.isEmpty())
            PutUnderGrid(vaSpread1(n.grid), PageLabel(totalUnit));
        PutUnderGrid(vaSpread1(n.grid), total);
        PutUnderGrid(vaSpread1(n.grid), PageLabel(totalCaption));
    }
    warning_ = PageLabel(QStringLiteral("※構成比の合計が100にならなかったため、最終行で調整しました。"));
    warning_->setObjectName(QStringLiteral("sspMsg1"));
    ctl::setForeColor(warning_, ctl::fromVbColor(255));
    warning_->hide();
    PutUnderGrid(vaSpread1(H25().Costs().grid), warning_);
    ManChoseiBlock::AlignCaptions(Container()->canvas());
}

void frmH25::ShowModel()
{
    ManValueFrame::ShowModel();
    frmH25Model& m = H25();
    for (const ManPassModel::Total& n : m.Totals())
        if (ctl::ImNumber* total = ImNTotal.value(n.index)) {
            // The formula travels with the number as the control's tag, so both have to be
            // refreshed together.
            ShowNumber(total, false, m.NTotal(n.index));
            ctl::setTag(total, m.NTotalFormula(n.index));
        }
    // Set on each refresh, so the warning disappears again once the shares need no adjustment.
    if (warning_)
        warning_->setVisible(m.ShareWarning());
}

void frmH25::AfterCellChange(int index, int col, int row)
{
    (void)col;
    (void)row;
    // A cost cell moves every row and total; a valuation cell its row and the sums.
    if (index == H25().Costs().grid || index == frmH25Model::kHyokaGrid)
        ShowModel();
}
