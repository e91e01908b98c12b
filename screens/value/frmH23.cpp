#include "screens/value/frmH23.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SpreadGrid.h"

#include <QHBoxLayout>

frmH23::frmH23(QWidget* parent) : ManValueFrame(std::make_unique<frmH23Model>(), parent)
{
    // Each table's total on the grid's line, after it: "合　計", the box, "円".
    for (int index : {4, 3, 1}) {
        SpreadGrid* grid = vaSpread1(index);
        QWidget* holder = grid ? grid->parentWidget() : nullptr;
        auto* line = holder ? qobject_cast<QHBoxLayout*>(holder->layout()) : nullptr;
        if (!line)
            continue;
        auto* n = ImNTotal.add(index, new ctl::ImNumber(holder));
        n->setFormat(QStringLiteral("#,##0"));
        n->setMinMax(-99999999999999.0, 99999999999999.0);
        ctl::setReadOnly(n, true);
        ctl::setTabStop(n, false);
        n->setToolTip(QStringLiteral("【合計】　上記表の価格合計"));
        n->setFixedWidth(160);
        int at = line->indexOf(grid) + 1;
        for (QWidget* w : {static_cast<QWidget*>(PageLabel(QStringLiteral("合　計"), holder)), static_cast<QWidget*>(n),
                           static_cast<QWidget*>(PageLabel(QStringLiteral("円"), holder))})
            line->insertWidget(at++, w, 0, Qt::AlignBottom);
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
