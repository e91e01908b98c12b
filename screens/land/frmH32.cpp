/*
 * Builds the one-page screen for a site outside the case or the petition. The constructor lays out
 * the inputs down to the site-use-right price; AfterStates then looks up the node's kind and sets
 * the header picture, menu caption and address to match, so the same screen serves several kinds.
 */
#include "screens/land/frmH32.h"

#include "common/widgets/PropertyIcons.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"

#include <QGridLayout>

namespace {

constexpr int kH32Mousitate = 15;

}  // namespace

frmH32::frmH32(QWidget* parent)
    : TotiScreen(TotiVariant::Kengai, QStringLiteral("frmH32"), QStringLiteral("件外敷地"),
                 QStringLiteral("ホーム > 評価書 > 件外敷地"), parent)
{
    QGridLayout* g = AddPage(QStringLiteral("1 敷地利用権価格"), QStringLiteral("1 敷地利用権"));
    int r = 0;
    AddCommonRows(g, r, 0, QStringLiteral("【地積】　数値入力"));
    Row(g, r, TwoLines(Caption(21, QStringLiteral("建付減価")), QStringLiteral("補正率")),
        Number(5, QStringLiteral("【建付減価補正率】　0.98等の数値入力")));
    Row(g, r, PageLabel(QStringLiteral("共有持分割合")),
        NumberPair(13, QString(), QStringLiteral("/"), 14, QString()), nullptr,
        PageLabel(QStringLiteral("[総括]-[設定](25)")));
    Row(g, r, TwoLines(PageLabel(QStringLiteral("市場性")), QStringLiteral("修正率")),
        Number(6, QStringLiteral("【市場性修正率】　建付地価格算出前か敷地利用権価格控除のいずれか一方で考慮することができる。")),
        KobetuButton(1));
    Row(g, r, PageLabel(QStringLiteral("敷地利用権割合")), Number(9, QStringLiteral("【敷地利用権割合】　数値を入力")));
    // No caption: the row continues the ratio above it.
    Row(g, r, nullptr,
        Text(24, QStringLiteral("T_SIKITI_RIYO_SHURUI"),
             QStringLiteral("【敷地権】　リスト選択もしくは内容を文字入力もしくはリストから選択")));
    Row(g, r, PageLabel(QStringLiteral("敷地利用権価格（円）")),
        Number(10, QStringLiteral("【敷地利用権価格】　建付地価格×敷地利用権割合")));
    g->setColumnStretch(4, 1);
    resize(1000, 700);
}

void frmH32::AfterStates()
{
    dao::Database* db = ReportDb();
    // Without an open database the label and picture stay as they were, which on a new screen
    // means the defaults of the class.
    if (!db || !db->isOpen())
        return;
    const std::int32_t kind = GetBukkenType(*db, Report(), Node());
    kindLabel_ = GetBukkenKindLabel(*db, Report(), kind);
    // Keeps the caption and the end of the address from being blank when the kind has no label.
    if (kindLabel_.isEmpty())
        kindLabel_ = QStringLiteral("件外敷地");
    headerPicture_ = kind == kH32Mousitate ? 1 : 0;
    // Image1(0) and Image1(1): the pictures the tree gives the two kinds.
    const QString picture = headerPicture_ == 1 ? QStringLiteral("ID_MOUSITATE") : QStringLiteral("ID_SIKITI");
    // The name is captured by value because the function may be called after this method has
    // returned, when the local string is gone.
    SetHeaderPicture([picture](int side) { return PropertyPicture(picture, side); });
    SetMenuCaption(kindLabel_);
    SetAddress(QStringLiteral("ホーム > 評価書 > ") + kindLabel_);
}
