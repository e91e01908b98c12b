/*
 * Sets up the rows for the natural conditions of forest land and composes one sentence from the
 * ticked lots and nine texts. Eight rows give nine answers because the elevation is a range with
 * two boxes.
 */
#include "screens/land/frmDlgSizen2.h"

#include "platform/controls/ImText.h"

frmDlgSizen2::frmDlgSizen2(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgSizen2"), QStringLiteral("自然的条件（山林）"), LotColumns::WithAreas,
                           parent)
{
    AddFieldRow(QStringLiteral("気温："), {AddText(21, QStringLiteral("F_KION"), QStringLiteral("T_KION"))});
    AddFieldRow(QStringLiteral("乾湿："), {AddText(4, QStringLiteral("F_KANSITU"), QStringLiteral("T_KANSITU"))});
    AddFieldRow(QStringLiteral("風："), {AddText(5, QStringLiteral("F_KAZE"), QStringLiteral("T_KAZE"))});
    // Boxes 6 and 3 are the lower and upper ends of one range, stored in separate columns. Neither
    // names a master, as the values are plain figures.
    AddFieldRow(QStringLiteral("標高："), {AddText(6, QStringLiteral("F_HYOKO"), QString()), Caption(QStringLiteral("ｍ")),
                                         Caption(QStringLiteral("～")), AddText(3, QStringLiteral("F_HYOKO2"), QString()),
                                         Caption(QStringLiteral("ｍ"))});
    AddFieldRow(QStringLiteral("方位："), {AddText(7, QStringLiteral("F_KEISHA_HOUI"), QStringLiteral("T_HOUI"))});
    AddFieldRow(QStringLiteral("傾斜："), {AddText(0, QStringLiteral("F_KEISHA"), QStringLiteral("T_KEISHA"))});
    AddFieldRow(QStringLiteral("斜面の位置："),
                {AddText(1, QStringLiteral("F_KEISHA_ITI"), QStringLiteral("T_KEISHA_ITI"))});
    AddFieldRow(QStringLiteral("地味："), {AddText(2, QStringLiteral("F_JIMI"), QStringLiteral("T_JIMI"))});
    resize(700, 500);
}

QString frmDlgSizen2::ComposeBun()
{
    // Elevation takes the fourth and fifth places, box 6 before box 3; swapping them would turn
    // the range around.
    return MakeSizen2Bun(LotTicks(), {Text(21)->text(), Text(4)->text(), Text(5)->text(), Text(6)->text(),
                                      Text(3)->text(), Text(7)->text(), Text(0)->text(), Text(1)->text(),
                                      Text(2)->text()});
}
