/*
 * Builds the one-page screen for a condominium site. All the work is in the constructor: it lays
 * out the rows from the common land inputs to the site-use-right price, then hands the description
 * fields to Carry, which keeps them on the screen object without a place on the page.
 */
#include "screens/land/frmH33.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"

#include <QGridLayout>

frmH33::frmH33(QWidget* parent)
    : TotiScreen(TotiVariant::ManSikiti, QStringLiteral("frmH33"), QStringLiteral("ﾏﾝｼｮﾝ敷地"),
                 QStringLiteral("ホーム > 評価書 > マンション敷地"), parent)
{
    QGridLayout* g = AddPage(QStringLiteral("1 敷地利用権価格"), QStringLiteral("1 敷地利用権"));
    int r = 0;
    AddCommonRows(g, r, 4,
                  QStringLiteral("【地積】　「1 物件概要」で入力。現況地積が入っていない場合は登記簿地積を参照。"
                                 "ここで手入力することも可能"));
    Row(g, r, TwoLines(Caption(21, QStringLiteral("建付減価")), QStringLiteral("補正率")),
        Number(5, QStringLiteral("【建付減価補正率】　0.98等の数値入力")));
    Row(g, r, PageLabel(QStringLiteral("共有持分割合")),
        NumberPair(13, QString(), QStringLiteral("/"), 14, QString()), nullptr,
        PageLabel(QStringLiteral("[総括]-[設定](25)")));
    // The pick list is fixed here, whereas frmH30 chooses the list of its field 24 by the format.
    Row(g, r, PageLabel(QStringLiteral("権利の内容")),
        Text(24, QStringLiteral("T_SIKITI_SHURUI"),
             QStringLiteral("【敷地権】　リスト選択もしくは内容を文字入力もしくはリストから選択")));
    Row(g, r, PageLabel(QStringLiteral("権利割合")), Number(17, QStringLiteral("【権利割合】　数値を入力")));
    // Number 6 is the denominator of the ratio here, but the market correction rate in frmH30 and
    // frmH32. Code that handles field 6 for several of these screens has to tell them apart.
    Row(g, r, PageLabel(QStringLiteral("敷地権割合")),
        NumberPair(9, QStringLiteral("【敷地利用権割合】　数値を入力"), QStringLiteral("/"), 6,
                   QStringLiteral("【敷地利用権割合】　数値を入力")),
        nullptr, PageLabel(QStringLiteral("（分子／分母）")));
    Row(g, r, PageLabel(QStringLiteral("敷地利用権価格（円）")),
        Number(10, QStringLiteral("【敷地利用権価格】　建付地価格×敷地利用権割合")));
    g->setColumnStretch(4, 1);

    // The description page is carried, never shown.
    for (int i : {19, 1})
        Carry(Text(i, QStringLiteral("T_ADDRESS"), QString()));
    for (int i : {0, 4})
        Carry(Text(i, QStringLiteral("T_TIMOKU"), QString()));
    // Added through AddText with a phrase list, unlike the carried fields around it.
    Carry(AddText(18, QString(), QStringLiteral("特記事項文章"), QString(), true));
    for (int i : {0, 1})
        Carry(Number(i, QString()));
    resize(1000, 700);
}
