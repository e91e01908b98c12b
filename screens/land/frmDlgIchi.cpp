/*
 * Asks for the nearest station and bus stop and composes the location sentence from the answers
 * and the ticked lots. The constructor builds the rows and binds each field index to a column and
 * master table. ComposeBun() copies the fields by index into an IchiAnswers for MakeIchiBun().
 */
#include "screens/land/frmDlgIchi.h"

#include "platform/controls/ImText.h"

frmDlgIchi::frmDlgIchi(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgIchi"), QStringLiteral("位置・交通"), LotColumns::WithAreas, parent)
{
    // The same master may serve two fields: T_HOUI lists the directions for both 21 (station) and
    // 1 (bus stop).
    auto text = [this](int index, const char* column, const char* table) {
        return AddText(index, QString::fromLatin1(column), QString::fromLatin1(table));
    };
    AddFieldRow(QStringLiteral("最寄り駅："),
                {text(7, "F_MOYORI_ROSEN", "T_MOYORI_ROSEN"), Caption(QStringLiteral("線")), Caption(QStringLiteral("「")),
                 text(6, "F_MOYORI_EKIMEI", "T_EKI"), Caption(QStringLiteral("」駅")), text(21, "F_MOYORI_HOUI", "T_HOUI"),
                 Caption(QStringLiteral("方"))});
    // The empty label continues the station's row above.
    AddFieldRow(QString(), {text(5, "F_MOYORI_KYORI_KBN", "T_KYORI_KBN"), text(4, "F_MOYORI_YAKU", "T_YAKU"),
                            text(0, "F_MOYORI_KYORI", ""), text(9, "F_MOYORI_TANI", "T_TANI")});
    AddFieldRow(QString(), {text(8, "F_MOYORI_SONOTA", "T_MOYORI_SONOTA")});
    AddFieldRow(QStringLiteral("バス停："),
                {text(11, "F_BASU_ROSEN", "T_BASU_ROSEN"), Caption(QStringLiteral("「")), text(10, "F_BASU_EKIMEI", "T_BASU"),
                 Caption(QStringLiteral("」停留所")), text(1, "F_BASU_HOUI", "T_HOUI"), Caption(QStringLiteral("方"))});
    AddFieldRow(QString(), {text(3, "F_BASU_KYORI_KBN", "T_KYORI_KBN"), text(2, "F_BASU_YAKU", "T_YAKU"),
                            text(12, "F_BASU_KYORI", ""), text(14, "F_BASU_TANI", "T_TANI")});
    resize(820, 460);
}

QString frmDlgIchi::ComposeBun()
{
    // The indexes do not follow the page order, so each must match its column in the constructor:
    // the distance is 0 for the station but 12 for the bus stop.
    IchiAnswers a;
    a.rosen = Text(7)->text();
    a.eki = Text(6)->text();
    a.houi = Text(21)->text();
    a.kyoriKbn = Text(5)->text();
    a.yaku = Text(4)->text();
    a.kyori = Text(0)->text();
    a.tani = Text(9)->text();
    a.sonota = Text(8)->text();
    a.basuRosen = Text(11)->text();
    a.basu = Text(10)->text();
    a.basuHoui = Text(1)->text();
    a.basuKyoriKbn = Text(3)->text();
    a.basuYaku = Text(2)->text();
    a.basuKyori = Text(12)->text();
    a.basuTani = Text(14)->text();
    return MakeIchiBun(LotTicks(), a);
}
