#include "screens/value/frmH291.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/frmH291Model.h"

#include <QLayout>

frmH291::frmH291(QWidget* parent) : frmH296(std::make_unique<frmH291Model>(), false, parent)
{
    // The reconciliation block as a table: its lines are the head, the note under
    // the deduction's head and one line per approach; each line's first cell is the
    // approach's caption, the others stand in the columns of the number boxes.
    QList<QWidget*> lines;
    for (auto* l : Container()->canvas()->findChildren<ctl::Label*>())
        if (l->caption() == QStringLiteral("占有減価修正前試算価格(円)") || l->caption() == QStringLiteral("[設定](21)"))
            lines << l->parentWidget();
    for (int index : {4, 5, 0})
        if (ctl::ImNumber* n = ImNumber1.value(index))
            lines << n->parentWidget();
    for (QWidget* line : lines) {
        QLayout* row = line ? line->layout() : nullptr;
        for (int i = 0; row && i < row->count(); ++i) {
            auto* l = qobject_cast<ctl::Label*>(row->itemAt(i)->widget());
            if (!l)
                continue;
            l->setFixedWidth(i == 0 ? 190 : 180);
            l->setWordWrap(i != 0);
            l->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
    }
}

frmH291Model& frmH291::H291()
{
    return static_cast<frmH291Model&>(Model());
}
