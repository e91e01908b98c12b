/*
 * Lays out the questions about road, market and village access and turns the answers into one
 * sentence together with the ticked lots. The constructor ties each field index to its record
 * column and master table, and ComposeBun() reads the fields back by those same indexes.
 */
#include "screens/land/frmDlgDoro.h"

#include "platform/controls/ImText.h"

frmDlgDoro::frmDlgDoro(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgDoro"), QStringLiteral("道路条件及び交通接近条件等"),
                           LotColumns::WithAreas, parent)
{
    auto text = [this](int index, const char* column, const char* table) {
        return AddText(index, QString::fromLatin1(column), QString::fromLatin1(table));
    };
    // A braced list is evaluated left to right, so the fields are made in reading order.
    AddFieldRow(QStringLiteral("接面道路："), {text(21, "F_SETUMEN_HOUI", "T_HOUI"),
                                             text(4, "F_SETUMEN_SHURUI", "T_DORO_SHURUI"),
                                             text(0, "F_SETUMEN_KYORI", ""), Caption(QStringLiteral("ｍ"))});
    AddFieldRow(QStringLiteral("搬出条件："), {text(5, "F_HANSHUTU_TITEN", "T_HANSHUTU"),
                                             text(1, "F_HANSHUTU_KYORI", ""), Caption(QStringLiteral("ｍ"))});
    AddFieldRow(QStringLiteral("道路状況："), {text(8, "F_HANSHUTU_JOKYO", "")});
    AddFieldRow(QStringLiteral("最寄り市場："), {text(6, "F_ITIBA_NAME", "T_ITIBA"), text(2, "F_ITIBA_KYORI", ""),
                                               Caption(QStringLiteral("km"))});
    AddFieldRow(QStringLiteral("最寄り集落："), {text(7, "F_SHURAKU_NAME", "T_SHURAKU"),
                                               text(3, "F_SHURAKU_KYORI", ""), Caption(QStringLiteral("km"))});
    // The road kind is kept by its name: the list shows the names alone.
    SetListColumn(4, 2);
    resize(760, 480);
}

QString frmDlgDoro::ComposeBun()
{
    // The answers go by position, not by index: road 21, 4, 0, carrying-out 5, 1, 8, market 6, 2,
    // village 7, 3. Swapping two would still compile.
    return MakeDoroBun(LotTicks(), {Text(21)->text(), Text(4)->text(), Text(0)->text(), Text(5)->text(),
                                    Text(1)->text(), Text(8)->text(), Text(6)->text(), Text(2)->text(),
                                    Text(7)->text(), Text(3)->text()});
}
