/*
 * Puts the standard screen's widgets over a frmH299Model and then adjusts the finished page once,
 * in the constructor. First the lines under the grids get their total caption and a 円 label, then
 * the labels of the reconciliation block get fixed widths so that its rows stand under the heads.
 * Labels are found by their caption text alone, so the texts here must stay equal to those in the
 * model's page description. H299() gives the base's model back under its own type.
 */
#include "screens/value/frmH299.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/frmH299Model.h"

#include <QHBoxLayout>

frmH299::frmH299(QWidget* parent) : frmH296(std::make_unique<frmH299Model>(), false, parent)
{
    // Each table total reads "合　計" ... "円".
    for (const frmH296Model::Total& total : H296().Totals()) {
        ctl::ImNumber* n = ImNTotal.value(total.index);
        QHBoxLayout* line = n ? LineUnderGrid(vaSpread1(total.grid)) : nullptr;
        if (!line)
            continue;
        // The caption is the item directly before the number box; position 0 has none before it,
        // and a box outside this line gives -1.
        const int at = line->indexOf(n);
        if (auto* caption = at > 0 ? qobject_cast<ctl::Label*>(line->itemAt(at - 1)->widget()) : nullptr)
            caption->setCaption(QStringLiteral("合　計"));
        ctl::Label* yen = PageLabel(QStringLiteral("円"));
        yen->setParent(n->parentWidget());
        line->insertWidget(at + 1, yen);
    }
    // The reconciliation block: one row per approach under the four column heads.
    const QStringList heads{QStringLiteral("占有減価修正前試算価格(円)"), QStringLiteral("占有減価修正(円)"),
                            QStringLiteral("試算価格(円)"), QStringLiteral("重視比率")};
    const QStringList rows{QStringLiteral("積算価格"), QStringLiteral("比準価格"), QStringLiteral("収益価格"),
                           QStringLiteral("調整後合計価格")};
    const auto inBlock = [&](QWidget* line) {
        for (auto* x : line->findChildren<ctl::Label*>())
            if (heads.contains(x->caption()) || rows.contains(x->caption()))
                return true;
        return false;
    };
    for (auto* l : Container()->canvas()->findChildren<ctl::Label*>()) {
        QWidget* line = l->parentWidget();
        // A line with a number box can only be a row of the block, one without it only the heads'
        // line.
        const bool withNumbers = line && line->findChild<ctl::ImNumber*>();
        if (heads.contains(l->caption()) && !withNumbers) {
            l->setFixedWidth(180);
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
        } else if (rows.contains(l->caption()) && withNumbers) {
            l->setFixedWidth(186);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else if (l->caption().isEmpty() && line && inBlock(line)) {
            // The heads' corner, and the income row's cells without a box.
            l->setFixedWidth(withNumbers ? 180 : 186);
        }
    }
}

frmH299Model& frmH299::H299()
{
    // The cast holds because the constructor hands the base a frmH299Model.
    return static_cast<frmH299Model&>(Model());
}
