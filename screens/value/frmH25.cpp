#include "screens/value/frmH25.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/ManChoseiBlock.h"
#include "screens/value/ValueGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace {


// Puts the control on a line of its own under the grid, at the grid's right
// edge (the last put is the first read): beside the grid, whose table is
// about as wide as the page shows, a total would stand off its right edge.
void h25UnderGrid(SpreadGrid* grid, QWidget* control)
{
    QWidget* holder = grid ? grid->parentWidget() : nullptr;
    auto* row = holder ? qobject_cast<QHBoxLayout*>(holder->layout()) : nullptr;
    if (!row)
        return;
    const QString name = QStringLiteral("underGrid");
    auto* under = holder->findChild<QHBoxLayout*>(name);
    if (!under) {
        const int at = row->indexOf(grid);
        row->removeWidget(grid);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(grid);
        under = new QHBoxLayout;
        under->setObjectName(name);
        under->addStretch(1);
        column->addLayout(under);
        row->insertLayout(at, column);
    }
    control->setParent(holder);
    under->insertWidget(1, control);
}

}  // namespace

frmH25::frmH25(QWidget* parent)
    : frmH25(std::make_unique<frmH25Model>(), QStringLiteral("合計："), QString(), parent)
{
}

frmH25::frmH25(std::unique_ptr<frmH25Model> model, const QString& totalCaption, const QString& totalUnit,
               QWidget* parent)
    : ManValueFrame(std::move(model), parent)
{
    for (const ManPassModel::Total& n : H25().Totals()) {
        auto* total = ImNTotal.add(n.index, new ctl::ImNumber(Container()->canvas()));
        total->setFormat(QStringLiteral("#,##0"));
        total->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        ctl::setReadOnly(total, true);
        ctl::setTabStop(total, false);
        total->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        total->setFixedWidth(160);
        // Each goes straight after the grid: the last put is the first read.
        if (!totalUnit.isEmpty())
            h25UnderGrid(vaSpread1(n.grid), PageLabel(totalUnit));
        h25UnderGrid(vaSpread1(n.grid), total);
        h25UnderGrid(vaSpread1(n.grid), PageLabel(totalCaption));
    }
    warning_ = PageLabel(QStringLiteral("※構成比の合計が100にならなかったため、最終行で調整しました。"));
    warning_->setObjectName(QStringLiteral("sspMsg1"));
    ctl::setForeColor(warning_, ctl::fromVbColor(255));
    warning_->hide();
    h25UnderGrid(vaSpread1(H25().Costs().grid), warning_);
    ManChoseiBlock::AlignCaptions(Container()->canvas());
}

void frmH25::ShowModel()
{
    ManValueFrame::ShowModel();
    frmH25Model& m = H25();
    for (const ManPassModel::Total& n : m.Totals())
        if (ctl::ImNumber* total = ImNTotal.value(n.index)) {
            ShowNumber(total, false, m.NTotal(n.index));
            ctl::setTag(total, m.NTotalFormula(n.index));
        }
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
