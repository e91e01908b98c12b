/*
 * Sets up four text rows describing standing timber and composes one sentence from the ticked lots
 * and those texts.
 */
#include "screens/land/frmDlgRyuboku.h"

#include "platform/controls/ImText.h"

frmDlgRyuboku::frmDlgRyuboku(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgRyuboku"), QStringLiteral("立木（山林）"), LotColumns::WithAreas, parent)
{
    AddFieldRow(QStringLiteral("樹種・林令："), {AddText(21, QStringLiteral("F_JUSHU"), QStringLiteral("T_JUREI"))});
    AddFieldRow(QStringLiteral("生長性："), {AddText(4, QStringLiteral("F_SEICHO"), QStringLiteral("T_SEICHO"))});
    AddFieldRow(QStringLiteral("立木の形質："), {AddText(5, QStringLiteral("F_KEISITU"), QStringLiteral("T_KEISITU"))});
    AddFieldRow(QStringLiteral("撫育の状況："), {AddText(6, QStringLiteral("F_BUIKU"), QStringLiteral("T_BUIKU"))});
    resize(700, 420);
}

QString frmDlgRyuboku::ComposeBun()
{
    // The box numbers run 21, 4, 5, 6 because they follow the rows; the sentence maker receives
    // them by position only.
    return MakeRyubokuBun(LotTicks(), {Text(21)->text(), Text(4)->text(), Text(5)->text(), Text(6)->text()});
}
