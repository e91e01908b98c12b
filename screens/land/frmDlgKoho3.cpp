/*
 * Sets up the forest public-law dialog and passes its six texts directly to the sentence maker,
 * without the shared planning answers.
 */
#include "screens/land/frmDlgKoho3.h"

#include "platform/controls/ImText.h"

frmDlgKoho3::frmDlgKoho3(QWidget* parent)
    : LandKohoDialog(QStringLiteral("frmDlgKoho3"), QStringLiteral("公法上の規制（山林）"), parent)
{
    AddPlanningRows(false);
    AddFieldRow(QStringLiteral("森林法："), {AddText(14, QStringLiteral("F_SHINRIN"), QStringLiteral("T_SINRIN"))});
    AddFieldRow(QStringLiteral("自然公園法："),
                {AddText(16, QStringLiteral("F_SIZEN_KOEN"), QStringLiteral("T_SIZEN_KOEN"))});
    AddFieldRow(QStringLiteral("保安林："), {AddText(0, QStringLiteral("F_HOAN_RIN"), QStringLiteral("T_HOANRIN"))});
    AddFieldRow(QStringLiteral("開発許可："),
                {AddText(1, QStringLiteral("F_KAIHATU_KYOKA"), QStringLiteral("T_KAIHATU_KYOKA"))});
    AddFieldRow(QStringLiteral("その他規制："), {AddText(7, QStringLiteral("F_SONOTA_KISEI"), QString())});
    resize(620, 480);
}

QString frmDlgKoho3::ComposeBun()
{
    // The answers are told apart by position alone, so this order must stay. Box 13 is not added
    // in this constructor; it has to come from the base class's rows.
    return Compose(MakeKoho3Bun({Text(13)->text(), Text(14)->text(), Text(16)->text(), Text(0)->text(),
                                 Text(1)->text(), Text(7)->text()}));
}
