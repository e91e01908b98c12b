/*
 * Collects the answers on how a building is managed and composes them into text. The constructor
 * lays out one row per topic and adds each field under an index with its column. ComposeBun reads
 * those indexes back and passes the six texts to MakeKanriBun.
 */
#include "screens/building/frmDlgKanri.h"

#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

frmDlgKanri::frmDlgKanri(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgKanri"), QStringLiteral("管理の形態等"), parent)
{
    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(8, 4, 8, 4);
    auto label = [area](const char* text) { return new QLabel(QString::fromUtf8(text), area); };

    grid->addWidget(label("管理組合"), 0, 0);
    auto* kumiai = new QHBoxLayout;
    ctl::ImText* umu = AddText(20, QStringLiteral("F_KANRI_UMU"), QStringLiteral("T_UMU"));
    umu->setMaximumWidth(64);
    kumiai->addWidget(umu);
    kumiai->addWidget(label("名称（"));
    kumiai->addWidget(AddText(21, QStringLiteral("F_KANRI_NAME"), QString()), 1);
    kumiai->addWidget(label("）"));
    grid->addLayout(kumiai, 0, 1);
    grid->addWidget(label("法人格"), 1, 0);
    ctl::ImText* hojin = AddText(22, QStringLiteral("F_KANRI_HOJIN"), QStringLiteral("T_UMU"));
    hojin->setMaximumWidth(64);
    // The box is capped at 64 pixels while column 1 takes the spare width; without AlignLeft the
    // layout would centre it in the cell.
    grid->addWidget(hojin, 1, 1, Qt::AlignLeft);
    grid->addWidget(label("管理方式"), 2, 0);
    grid->addWidget(AddText(23, QStringLiteral("F_KANRI_HOSIKI"), QStringLiteral("T_KAMNRI_HO")), 2, 1);
    grid->addWidget(label("管理会社"), 3, 0);
    grid->addWidget(AddText(24, QStringLiteral("F_KANRI_KAISHA"), QString()), 3, 1);
    grid->addWidget(label("管理形態"), 4, 0);
    grid->addWidget(AddText(30, QStringLiteral("F_KANRI_KETAI"), QStringLiteral("T_KAMNRI_KEITAI")), 4, 1);
    grid->setColumnStretch(1, 1);
    resize(500, 400);
}

QString frmDlgKanri::ComposeBun()
{
    // The answers are matched by position, in screen order from top to bottom, so index 30 follows
    // 24.
    return MakeKanriBun({Text(20)->text(), Text(21)->text(), Text(22)->text(), Text(23)->text(), Text(24)->text(),
                         Text(30)->text()});
}
