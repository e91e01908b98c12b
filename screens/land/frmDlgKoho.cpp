/*
 * Sets up a public-law dialog and composes its sentence from the shared planning answers plus one
 * text of its own.
 */
#include "screens/land/frmDlgKoho.h"

#include "platform/controls/ImText.h"

frmDlgKoho::frmDlgKoho(QWidget* parent)
    : LandKohoDialog(QStringLiteral("frmDlgKoho"), QStringLiteral("公法上の規制（宅地）"), parent)
{
    AddPlanningRows(true);
    AddCodeRow(QStringLiteral("防火規制："), 31, "F_BOKA_TIIKI_CODE", "T_BOUKA_TIIKI", 16, "F_BOKA_TIIKI");
    AddFieldRow(QStringLiteral("その他規制："), {AddText(7, QStringLiteral("F_SONOTA_KISEI"), QString())});
    resize(620, 520);
}

QString frmDlgKoho::ComposeBun()
{
    KohoAnswers a = PlanningAnswers();
    // Index 16 must match the text box named in the fire-regulation row above.
    a.fifth = Text(16)->text();
    return Compose(MakeKohoBun(a));
}
