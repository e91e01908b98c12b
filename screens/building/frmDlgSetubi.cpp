/*
 * Asks for the elevator, parking, meeting room and other facilities of a building and composes the
 * answers into text. The constructor ties each field to an index and a column, and ComposeBun
 * reads the fields by index for MakeSetubiBun.
 */
#include "screens/building/frmDlgSetubi.h"

#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QLabel>

frmDlgSetubi::frmDlgSetubi(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgSetubi"), QStringLiteral("設備"), parent)
{
    // The limits follow what the fields hold (parking 20 bytes, meeting room
    // 10), not the swapped columns' sizes.
    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(new QLabel(QStringLiteral("エレベーター："), area), 0, 0);
    grid->addWidget(AddText(20, QStringLiteral("F_EREBETER"), QStringLiteral("T_UMU")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("駐車場："), area), 1, 0);
    grid->addWidget(AddText(1, QStringLiteral("F_SHUKAI"), QStringLiteral("T_CHUSHA"), 20), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("集会所："), area), 2, 0);
    grid->addWidget(AddText(0, QStringLiteral("F_CHUSHA"), QStringLiteral("T_UMU"), 10), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("その他："), area), 3, 0);
    grid->addWidget(AddText(2, QStringLiteral("F_SETUBI_SONOTA"), QString()), 3, 1);
    grid->setColumnStretch(1, 1);
    resize(460, 360);
}

QString frmDlgSetubi::ComposeBun()
{
    // Matched by position in screen order: elevator 20, parking 1, meeting room 0, other 2.
    // Sorting the indexes would exchange the parking and meeting room answers.
    return MakeSetubiBun({Text(20)->text(), Text(1)->text(), Text(0)->text(), Text(2)->text()});
}
