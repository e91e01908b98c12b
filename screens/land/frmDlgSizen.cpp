/*
 * Sets up five text rows on the natural conditions of farmland and composes one sentence from the
 * ticked lots and those texts.
 */
#include "screens/land/frmDlgSizen.h"

#include "platform/controls/ImText.h"

frmDlgSizen::frmDlgSizen(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgSizen"), QStringLiteral("自然的条件（農地）"), LotColumns::WithAreas,
                           parent)
{
    AddFieldRow(QStringLiteral("地勢："), {AddText(21, QStringLiteral("F_TISEI"), QStringLiteral("T_TISEI"))});
    AddFieldRow(QStringLiteral("日照："), {AddText(4, QStringLiteral("F_NISSHO"), QStringLiteral("T_NISSHO"))});
    AddFieldRow(QStringLiteral("水量："), {AddText(5, QStringLiteral("F_KANGAI"), QStringLiteral("T_KANGAI"))});
    // This row draws on a master whose name differs from its column, as the cultivation row below
    // does; the two names are independent.
    AddFieldRow(QStringLiteral("土壌の肥沃度："), {AddText(6, QStringLiteral("F_DOJO"), QStringLiteral("T_YURETU_3"))});
    AddFieldRow(QStringLiteral("耕作の難易："), {AddText(7, QStringLiteral("F_KOSAKU"), QStringLiteral("T_NANI"))});
    resize(700, 440);
}

QString frmDlgSizen::ComposeBun()
{
    // The list follows the rows from top to bottom, so a new row needs its place here too.
    return MakeSizenBun(LotTicks(),
                        {Text(21)->text(), Text(4)->text(), Text(5)->text(), Text(6)->text(), Text(7)->text()});
}
