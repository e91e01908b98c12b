/*
 * Asks for the materials, workmanship and design of a building and composes the three answers into
 * text. Materials and workmanship share the list T_YURETU_5, while design has T_RYOHI. ComposeBun
 * reads the fields by the indexes set in the constructor.
 */
#include "screens/building/frmDlgTateHinto.h"

#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QLabel>

frmDlgTateHinto::frmDlgTateHinto(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgTateHinto"), QStringLiteral("建物の品等"), parent)
{
    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(new QLabel(QStringLiteral("使用資材"), area), 0, 0);
    grid->addWidget(AddText(12, QStringLiteral("F_SIYO_SIZAI"), QStringLiteral("T_YURETU_5")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("施工"), area), 1, 0);
    grid->addWidget(AddText(17, QStringLiteral("F_SEKO"), QStringLiteral("T_YURETU_5")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("設計の良否"), area), 2, 0);
    grid->addWidget(AddText(0, QStringLiteral("F_SEKKEI_RYOHI"), QStringLiteral("T_RYOHI")), 2, 1);
    grid->setColumnStretch(1, 1);
    resize(460, 340);
}

QString frmDlgTateHinto::ComposeBun()
{
    // Matched by position: materials 12, workmanship 17, design 0.
    return MakeTateHintoBun({Text(12)->text(), Text(17)->text(), Text(0)->text()});
}
