/*
 * Sets up the farmland public-law dialog, whose sentence joins the shared planning answers with
 * one text of its own.
 */
#include "screens/land/frmDlgKoho2.h"

#include "platform/controls/ImText.h"

frmDlgKoho2::frmDlgKoho2(QWidget* parent)
    : LandKohoDialog(QStringLiteral("frmDlgKoho2"), QStringLiteral("公法上の規制（農地）"), parent)
{
    AddPlanningRows(true);
    AddFieldRow(QStringLiteral("農振法上の規制："), {AddText(16, QStringLiteral("F_NOSIN"), QStringLiteral("T_NOUSIN"))});
    AddFieldRow(QStringLiteral("その他規制："), {AddText(7, QStringLiteral("F_SONOTA_KISEI"), QString())});
    resize(620, 520);
}

QString frmDlgKoho2::ComposeBun()
{
    KohoAnswers a = PlanningAnswers();
    // Box 16, the fifth answer, holds the farmland-promotion text here, not fire regulation.
    a.fifth = Text(16)->text();
    return Compose(MakeKoho2Bun(a));
}
