/*
 * Builds the land price screen on top of TotiScreen. The constructor lays out two pages, each with
 * an input panel and a notice in the same grid, and hands further fields to Carry so that they
 * exist without being shown. AfterStates reads the land's sub-type from the tree and swaps panels
 * for notices. RuikeiLayout then sets the price caption and, unless the land is a parent, decides
 * about page 2 again. It relies on totiType_, so AfterStates has to run before it for each node.
 */
#include "screens/land/frmH30.h"

#include "document/TreeQueries.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Database.h"
#include "screens/land/TotiKakaku.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString kH30ParentNotice = QStringLiteral("このページの入力は不要です。各子土地で入力して下さい。");
// Names both reasons because page 2 shows it in two cases: for a parent land, and when
// TotiSikitiPageShown says the page is not needed.
const QString kH30SaratiNotice = QStringLiteral("親土地の場合、更地の場合はこのページの入力は不要です。");
const QString kH30FarmOnly = QStringLiteral("新様式農地･林地のみ");
const QString kH30SenyuComment = QStringLiteral("【土地利用権減価修正率】　新書式農地・林地のみ入力");

}  // namespace

frmH30::frmH30(QWidget* parent)
    : TotiScreen(TotiVariant::Toti, QStringLiteral("frmH30"), QStringLiteral("土地"),
                 QStringLiteral("ホーム > 評価書 > 物件（土地）"), parent)
{
    // Page 1: the building-site price.
    QGridLayout* page1 = AddPage(QStringLiteral("1 建付地価格"), QStringLiteral("1建付地価格"));
    // All inputs of the page sit on one widget, so a single ShowPart call hides or shows them
    // together.
    panel1_ = new QWidget(BuildParent());
    panel1_->setObjectName(QStringLiteral("picPanel1"));
    auto* g = new QGridLayout(panel1_);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    AddCommonRows(g, r, 4,
                  QStringLiteral("【地積】　「1 物件概要」で入力。現況地積が入っていない場合は登記簿地積を参照。"
                                 "ここで手入力することも可能"));
    Row(g, r, PageLabel(QStringLiteral("占有減価修正")), Number(28, kH30SenyuComment), nullptr,
        PageLabel(QStringLiteral("新様式農地のみ")));
    Row(g, r, TwoLines(Caption(21, QStringLiteral("建付減価")), QStringLiteral("補正率")),
        Number(5, QStringLiteral("【建付減価補正率】　0.98等の数値入力")));
    Row(g, r, PageLabel(QStringLiteral("共有持分割合")),
        NumberPair(13, QString(), QStringLiteral("/"), 14, QString()), nullptr,
        PageLabel(QStringLiteral("[総括]-[設定](25)")));
    Row(g, r, TwoLines(PageLabel(QStringLiteral("市場性")), QStringLiteral("修正")),
        Number(6, QStringLiteral("【市場性修正率】　建付地価格算出前か敷地利用権価格控除のいずれか一方で考慮することができる。")),
        KobetuButton(1));
    Row(g, r, TwoLines(PageLabel(QStringLiteral("競売市場")), QStringLiteral("性修正")),
        Number(22, QStringLiteral("【競売市場性修正率】　新書式農地・林地のみ入力")), nullptr, PageLabel(kH30FarmOnly));
    // A heading with no input beside it, so it is placed directly and has to advance the row
    // counter itself; otherwise the next row would land on top of it.
    g->addWidget(TwoLines(PageLabel(QStringLiteral("土地利用権")), QStringLiteral("減価修正率")), r++, 0);
    Row(g, r, PageLabel(QStringLiteral("占有減価")),
        NumberPair(23, kH30SenyuComment, QStringLiteral("円"), 24, QString()), nullptr,
        PageLabel(kH30FarmOnly));
    Row(g, r, PageLabel(QStringLiteral("その他控除減価")),
        NumberPair(26, kH30SenyuComment, QStringLiteral("円"), 27, QString()), nullptr,
        PageLabel(kH30FarmOnly));
    // Kept in lblTate because RuikeiLayout replaces this text according to the format.
    ctl::Label* tate = lblTate.add(0, PageLabel(QStringLiteral("建付地価格")));
    Row(g, r, TwoLines(tate, QStringLiteral("（円）")),
        Number(7, QStringLiteral("【建付地価格】　標準画地価格×個別格差×地積×建付減価×市場性修正")));
    g->setColumnStretch(4, 1);
    notice1_ = PageLabel(kH30ParentNotice);
    notice1_->setObjectName(QStringLiteral("lblNotice1"));
    page1->addWidget(panel1_, 0, 0);
    page1->addWidget(notice1_, 1, 0);

    // Page 2: the site-use-right price.
    QGridLayout* page2 = AddPage(QStringLiteral("2 敷地利用権価格"), QStringLiteral("2 敷地利用権"));
    panel2_ = new QWidget(BuildParent());
    panel2_->setObjectName(QStringLiteral("picPanel2"));
    auto* g2 = new QGridLayout(panel2_);
    g2->setContentsMargins(0, 0, 0, 0);
    // The second panel has its own grid, so the row count starts again.
    r = 0;
    // Field 8 is a control of its own, separate from field 7, which holds the price on page 1. The
    // check box beside it is for typing the price by hand.
    ctl::ImNumber* copy = Number(8, QStringLiteral("【建付地価格】　標準価格×個別格差×地積×建付減価×市場性修正"));
    Row(g2, r, TwoLines(PageLabel(QStringLiteral("建付地価格")), QStringLiteral("（円）")), copy,
        AddCheck(1, QString(), QStringLiteral("価格を手入力する"), QString()));
    g2->addWidget(Caption(13, QString()), r++, 0, 1, 4);
    // By the formula in the second tool tip, a price of 10,000,000 with 50㎡ in range out of 200㎡
    // gives 2,500,000.
    Row(g2, r, nullptr,
        NumberPair(20, QStringLiteral("【敷地利用権価格の及ぶ範囲の地積】　地積と異なる場合のみ入力する"), QStringLiteral("㎡"),
                   21, QStringLiteral("【敷地利用権価格の及ぶ範囲の建付地価格】　建付地価格×(敷地利用権の及ぶ範囲の地積／地積)")),
        PageLabel(QStringLiteral("（円）")));
    // No pick list is given here, because AfterStates chooses it by the format of the report.
    Row(g2, r, PageLabel(QStringLiteral("敷地権")),
        Text(24, QString(), QStringLiteral("【敷地権】　リスト選択もしくは内容を文字入力もしくはリストから選択")), nullptr,
        PageLabel(QStringLiteral("ﾏﾝｼｮﾝ書式のみ")));
    Row(g2, r, PageLabel(QStringLiteral("権利割合")), Number(17, QStringLiteral("【権利割合】　数値を入力")));
    Row(g2, r, Caption(53, QString()),
        NumberPair(9, QStringLiteral("【敷地利用権割合】　数値を入力"), QStringLiteral("/"), 15,
                   QStringLiteral("【敷地利用権割合】　数値を入力")),
        nullptr, PageLabel(QStringLiteral("分母はﾏﾝｼｮﾝ書式のみ")));
    Row(g2, r, TwoLines(Caption(56, QString()), QStringLiteral("（円）")),
        Number(10, QStringLiteral("【敷地利用権価格】　建付地価格×敷地利用権割合")));
    g2->setColumnStretch(4, 1);
    notice2_ = PageLabel(kH30SaratiNotice);
    notice2_->setObjectName(QStringLiteral("lblNotice2"));
    page2->addWidget(panel2_, 0, 0);
    page2->addWidget(notice2_, 1, 0);

    // The description page and the value page are carried, never shown.
    for (int i : {19, 3, 0, 1, 2, 4})
        Carry(Text(i, i == 19 || i == 1 ? QStringLiteral("T_ADDRESS")
                                        : (i == 0 || i == 4 ? QStringLiteral("T_TIMOKU") : QString()),
                   QString()));
    Carry(AddText(18, QString(), QStringLiteral("特記事項文章"), QString(), true));
    // None of these numbers has a Row call above. They get no tool tip, since they are never seen.
    for (int i : {0, 1, 18, 11, 12, 16})
        Carry(Number(i, QString()));
    resize(1000, 760);
}

void frmH30::AfterStates()
{
    // Reset first, so that without an open database the sub-type of the previous land does not
    // remain. With 0 the land counts as neither parent nor child: both panels show and the area is
    // a copy.
    totiType_ = 0;
    if (dao::Database* db = ReportDb(); db && db->isOpen())
        totiType_ = GetTotiType(*db, Node());
    const int f = state().shosiki;
    // The formats listed here pick the right of use from T_SIKITI_RIYO_SHURUI, the others from
    // T_SIKITI_SHURUI: format 9 gets the first list, format 2 the second.
    const bool riyo = f == 0 || f == 1 || f == 9 || f == 10 || f == 11 || f == 15 || f == 18;
    SetFieldMaster(ImText1[24], riyo ? QStringLiteral("T_SIKITI_RIYO_SHURUI") : QStringLiteral("T_SIKITI_SHURUI"));
    // A child land types its own area; elsewhere it comes from the description.
    state()[4].look = totiType_ == 2 ? TotiField::Look::TypedButton : TotiField::Look::Copy;
    // Panel and notice are switched as opposites, so each page shows one of them. For other lands
    // page 2 is only provisional here, as RuikeiLayout may still replace its panel with the
    // notice.
    const bool parentLand = totiType_ == 1;
    ShowPart(panel1_, !parentLand);
    ShowPart(panel2_, !parentLand);
    ShowPart(notice1_, parentLand);
    ShowPart(notice2_, parentLand);
}

// The argument is ignored; the layout follows from state() and totiType_ alone.
void frmH30::RuikeiLayout(bool /*chosen*/)
{
    lblTate[0]->setText(TotiTateCaption(state().shosiki, state().ruikei));
    // A parent land keeps the notices set by AfterStates. Without this return, page 2 could get
    // its panel back.
    if (totiType_ == 1)
        return;
    const bool shown = TotiSikitiPageShown(state());
    ShowPart(panel2_, shown);
    ShowPart(notice2_, !shown);
}
