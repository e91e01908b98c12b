/*
 * Sets up four text rows for utilities and composes one sentence from the ticked lots and the four
 * texts.
 */
#include "screens/land/frmDlgKyokyu.h"

#include "platform/controls/ImText.h"

frmDlgKyokyu::frmDlgKyokyu(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgKyokyu"), QStringLiteral("供給処理施設"), LotColumns::Numbers, parent)
{
    AddFieldRow(QStringLiteral("上水道："), {AddText(3, QStringLiteral("F_SUIDO"), QStringLiteral("T_SUIDO"))});
    AddFieldRow(QStringLiteral("ガス配管："), {AddText(0, QStringLiteral("F_GASU"), QStringLiteral("T_GASU"))});
    // Shares the T_GASU master with the gas-piping row but keeps its answer in a separate column.
    AddFieldRow(QStringLiteral("都市ガス："), {AddText(2, QStringLiteral("F_TOSHIGASU"), QStringLiteral("T_GASU"))});
    AddFieldRow(QStringLiteral("下水道："), {AddText(1, QStringLiteral("F_GESUI"), QStringLiteral("T_GESUI"))});
    SentenceBox()->setToolTip(QStringLiteral("【供給処理施設】　上水道、下水道、ガス等について記載。不明及び可能の場合は"
                                             "「特記事項」欄に地域の供給処理施設について記載する。"));
    resize(640, 420);
}

QString frmDlgKyokyu::ComposeBun()
{
    // The texts go in row order, 3, 0, 2, 1, not in index order.
    return MakeKyokyuBun(LotTicks(), {Text(3)->text(), Text(0)->text(), Text(2)->text(), Text(1)->text()});
}
