/*
 * Collects the lot's area, frontage, depth, shape and surroundings and composes the lot-condition
 * sentence from them. Ticking a lot puts the total ticked area into the area field and makes the
 * sentence again, while a reset puts back the "約" prefixes. Text and number fields are numbered
 * separately, so Text(2) and Number(2) are different controls, and ComposeBun() must use the
 * indexes given in the constructor.
 */
#include "screens/land/frmDlgKakuti.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"

#include <QGridLayout>
#include <QLabel>

frmDlgKakuti::frmDlgKakuti(QWidget* parent)
    : LandQuickInputDialog(QStringLiteral("frmDlgKakuti"), QStringLiteral("画地条件"), LotColumns::WithAreas, parent)
{
    const QString area = KakutiAreaFormat();
    const QString length = KakutiLengthFormat();
    const QString yaku = QStringLiteral("T_YAKU");
    // Makes a narrow prefix field; all of these share the T_YAKU list.
    auto prefix = [this, &yaku](int index, const char* column) {
        ctl::ImText* t = AddText(index, QString::fromLatin1(column), yaku);
        t->setMaximumWidth(56);
        return t;
    };
    AddFieldRow(QString(), {Caption(QStringLiteral("↓チェックした一体画地の地積合計が表示されます"))});
    AddFieldRow(QStringLiteral("地積："), {prefix(0, "F_KIBO_YAKU"),
                                          AddNumber(2, QStringLiteral("F_KIBO"), area, 0, 999999999.99),
                                          Caption(QStringLiteral("㎡"))});
    AddFieldRow(QStringLiteral("規模："),
                {AddText(8, QStringLiteral("F_KIBO_SETUMEI"), QStringLiteral("T_KIBO_SETUMEI")),
                 prefix(7, "F_CHISEKI_YAKU"), AddNumber(7, QStringLiteral("F_CHISEKI"), area, 0, 999999999.99),
                 Caption(QStringLiteral("㎡"))});
    // A range from one width to another: numbers 3 and 5 are its ends, and the depth below uses 4
    // and 6.
    AddFieldRow(QStringLiteral("間口："),
                {prefix(1, "F_MAGUTI_YAKU"), AddNumber(3, QStringLiteral("F_MAGUTI"), length, -999.9, 999.9),
                 Caption(QStringLiteral("ｍ～")), AddNumber(5, QStringLiteral("F_MAGUTI2"), length, -999.9, 999.9),
                 Caption(QStringLiteral("ｍ"))});
    AddFieldRow(QStringLiteral("奥行："),
                {prefix(2, "F_OKUYUKI_YAKU"), AddNumber(4, QStringLiteral("F_OKUYUKI"), length, -999.9, 999.9),
                 Caption(QStringLiteral("ｍ～")), AddNumber(6, QStringLiteral("F_OKUYUKI2"), length, -999.9, 999.9),
                 Caption(QStringLiteral("ｍ"))});
    ctl::ImNumber* shape = AddNumber(11, QStringLiteral("F_KEIJO_CODE"), QStringLiteral("#,##0"), 0, 999);
    shape->setMaximumWidth(64);
    // Ties the shape code in number 11 to T_KEIJO and text 3; the sentence takes the text, not the
    // code.
    SetCodeField(11, QStringLiteral("T_KEIJO"), 3);
    AddFieldRow(QStringLiteral("形状："), {shape, AddText(3, QStringLiteral("F_KEIJO"), QString())});
    AddFieldRow(QStringLiteral("地勢："), {AddText(21, QStringLiteral("F_TISEI"), QStringLiteral("T_TISEI"))});
    AddFieldRow(QStringLiteral("高低差："), {AddText(4, QStringLiteral("F_KOUTEISA"), QStringLiteral("T_KOTEISA"))});
    AddFieldRow(QStringLiteral("接面道路との関係："),
                {AddText(5, QStringLiteral("F_SETUMEN_KANKEI"), QStringLiteral("T_SETUMEN_KANKEI"))});
    AddFieldRow(QStringLiteral("敷地権割合："),
                {AddText(6, QStringLiteral("F_SIKITI_WARI"), QStringLiteral("T_SIKITI_WARI"))});
    resize(820, 560);
}

// Covers the prefixes of area (0), frontage (1) and depth (2).
void frmDlgKakuti::AfterReset()
{
    for (int i : {0, 1, 2})
        Text(i)->setText(QStringLiteral("約"));
}

// The total replaces whatever area was typed. It must be set before MakeBun(), since the sentence
// reads Number(2).
void frmDlgKakuti::LotClicked()
{
    Number(2)->setValue(TickedArea());
    MakeBun();
}

QString frmDlgKakuti::ComposeBun()
{
    // Numbers are passed as values and not as displayed text, so the formatting is left to
    // MakeKakutiBun().
    KakutiAnswers a;
    a.kiboYaku = Text(0)->text();
    a.kibo = Number(2)->value();
    a.kiboSetumei = Text(8)->text();
    a.magutiYaku = Text(1)->text();
    a.maguti = Number(3)->value();
    a.maguti2 = Number(5)->value();
    a.okuyukiYaku = Text(2)->text();
    a.okuyuki = Number(4)->value();
    a.okuyuki2 = Number(6)->value();
    a.keijo = Text(3)->text();
    a.tisei = Text(21)->text();
    a.kouteisa = Text(4)->text();
    a.setumenKankei = Text(5)->text();
    a.sikitiWari = Text(6)->text();
    return MakeKakutiBun(LotTicks(), a);
}
