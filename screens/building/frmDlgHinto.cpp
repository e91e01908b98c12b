/*
 * Asks for a single answer from T_YURETU_5 and has MakeHintoBun word it. The public constructor
 * delegates to the protected one, which takes form name, title and column, so a derived dialog
 * reuses both the layout and ComposeBun.
 */
#include "screens/building/frmDlgHinto.h"

#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QLabel>

frmDlgHinto::frmDlgHinto(QWidget* parent)
    : frmDlgHinto(QStringLiteral("frmDlgHinto"), QStringLiteral("品等"), QStringLiteral("F_HINTO"), parent)
{
}

frmDlgHinto::frmDlgHinto(const QString& formName, const QString& title, const QString& column, QWidget* parent)
    : QuickInputDialog(formName, title, parent)
{
    auto* grid = new QGridLayout(FieldArea());
    grid->setContentsMargins(8, 4, 8, 4);
    grid->addWidget(new QLabel(QStringLiteral("優劣："), FieldArea()), 0, 0);
    grid->addWidget(AddText(12, column, QStringLiteral("T_YURETU_5")), 0, 1);
    grid->setColumnStretch(1, 1);
    resize(440, 300);
}

QString frmDlgHinto::ComposeBun()
{
    return MakeHintoBun(Text(12)->text());
}
