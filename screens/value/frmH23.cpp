#include "screens/value/frmH23.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/ValueGrid.h"

#include <QHBoxLayout>

#include <iterator>

frmH23::frmH23(QWidget* parent) : ManValueFrame(std::make_unique<frmH23Model>(), parent)
{
    // The totals of grids 4, 3 and 1 go, in page order, between the "合　計" and "円" under each grid.
    const int totals[] = {4, 3, 1};
    std::size_t next = 0;
    for (auto* label : Container()->canvas()->findChildren<ctl::Label*>()) {
        QWidget* holder = label->parentWidget();
        auto* line = holder ? qobject_cast<QHBoxLayout*>(holder->layout()) : nullptr;
        if (next >= std::size(totals) || label->caption() != QStringLiteral("合　計") || !line)
            continue;
        auto* n = ImNTotal.add(totals[next++], new ctl::ImNumber(holder));
        n->setFormat(QStringLiteral("#,##0"));
        n->setMinMax(-ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
        ctl::setReadOnly(n, true);
        ctl::setTabStop(n, false);
        n->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        n->setFixedWidth(160);
        line->insertWidget(line->indexOf(label) + 1, n);
    }
}

void frmH23::ShowModel()
{
    ManValueFrame::ShowModel();
    for (int index : {4, 3, 1})
        if (ctl::ImNumber* n = ImNTotal.value(index)) {
            const QSignalBlocker quiet(n);
            ShowNumber(n, false, H23().NTotal(index));
            ctl::setTag(n, H23().NTotalFormula(index));
        }
}

void frmH23::AfterCellChange(int index, int col, int row)
{
    (void)col;
    (void)row;
    // Table 1 moves the valuation row of its unit, wherever it stands; the totals follow both.
    if (index == 1 || index == 2)
        ShowModel();
}
