#include "screens/value/KyoyoValueScreen.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/general/PageLine.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueModel.h"
#include "screens/value/ValueGridBinder.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace value;

namespace {

const QString kKyoyoLineBreak = QStringLiteral("※改行は[Ctrl]+{Enter]");
const QString kLumpTip = QStringLiteral("【一括価格】　上記表の評価額合計");
const QString kHoseiTip = QStringLiteral("【補正率内容】　各補正率の内容を文章入力");
// ImText1 indices of the machinery texts.
constexpr int kKyoyoTexts[] = {0, 1, 4, 6, 9};

}  // namespace

KyoyoValueScreen::KyoyoValueScreen(ValueScreenKind kind, QWidget* parent)
    : CostValueScreen(std::make_unique<KyoyoValueModel>(kind), parent)
{
    buildKyoyoPages();
}

KyoyoValueModel& KyoyoValueScreen::Kyoyo()
{
    return static_cast<KyoyoValueModel&>(Model());
}

void KyoyoValueScreen::buildKyoyoPages()
{
    const KyoyoTexts kt = kyoyoTexts(Kind());
    addFormatLabel();
    if (auto* title = findChild<ctl::PictureBox*>(QStringLiteral("picTitle"))) {
        auto* mark = new ctl::Label(QStringLiteral("（機械器具あり）"), title);
        mark->setObjectName(QStringLiteral("lblKikai"));
        if (auto* row = qobject_cast<QHBoxLayout*>(title->layout())) {
            const int at = row->indexOf(findChild<QWidget*>(QStringLiteral("lblMenu")));
            row->insertWidget(at < 0 ? row->count() : at + 1, mark);
        }
    }
    auto text = [this](int index, const QString& master, const QString& tip) {
        ctl::ImText* t = AddText(index, QString(), master, tip, true);
        t->setFixedSize(900, 110);
        return t;
    };
    auto head = [](QGridLayout* g, int& r, std::initializer_list<QWidget*> parts) {
        g->addWidget(PackedRow(parts), r++, 0, 1, 2, Qt::AlignLeft);
    };
    auto totalRow = [this](QGridLayout* g, int& r, int index) {
        g->addWidget(PackedRow({PageLabel(QStringLiteral("合　計")), addTotal(index), PageLabel(QStringLiteral("円"))}),
                     r++, 0, 1, 2, Qt::AlignRight);
    };
    auto lumpRow = [this](QGridLayout* g, int& r, int index) {
        ctl::ImNumber* n = AddNumber(index, QString(), kLumpTip, QStringLiteral("#,##0"), -BuildingField::kLimit,
                                     BuildingField::kLimit);
        n->setFixedWidth(180);
        // Always the sum of the table above (the model locks it): a typed
        // value would give way to it at once.
        ctl::setTabStop(n, false);
        g->addWidget(PackedRow({PageLabel(QStringLiteral("一括価格")), n, PageLabel(QStringLiteral("円"))}), r++, 0, 1, 2,
                     Qt::AlignRight);
    };
    auto numberedLabel = [](const QString& caption, int index) {
        ctl::Label* l = PageLabel(caption);
        l->setObjectName(QStringLiteral("Label1"));
        ctl::setArrayIndex(l, index);
        return l;
    };

    // Page 1: the basic prices, the machinery's among them.
    QGridLayout* p1 = AddPage(QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"));
    int r = 0;
    p1->addWidget(PageLabel(QStringLiteral("１　基礎となる価格")), r++, 0, 1, 2);
    head(p1, r, {PageLabel(QStringLiteral("①土地")), PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")),
                 PageLabel(kKyoyoLineBreak)});
    p1->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p1->addWidget(addGrid(kToti, 140), r++, 0, 1, 2);
    totalRow(p1, r, 3);
    p1->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    head(p1, r, {PageLabel(QStringLiteral("②建物")), AddDropButton(3, QStringLiteral("建物評価文章"), 2),
                 AddRepTextButton(4, 2), PageLabel(kKyoyoLineBreak)});
    p1->addWidget(text(2, QStringLiteral("建物評価文章"), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1, 2);
    p1->addWidget(addGrid(kTate, 140), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("※ 現価率の内訳は建物画面で入力します。")), r++, 0, 1, 2);
    totalRow(p1, r, 4);
    head(p1, r, {PageLabel(QStringLiteral("③機械器具等")), AddDropButton(7, QStringLiteral("供用評価文章"), 0),
                 AddRepTextButton(8, 0), PageLabel(kKyoyoLineBreak)});
    p1->addWidget(text(0, QString(), QStringLiteral("【機械・器具等価格決定文章】　文章入力")), r++, 0, 1, 2);
    p1->addWidget(addGrid(kKyoyo, 120), r++, 0, 1, 2);
    totalRow(p1, r, kKyoyoTotal);
    head(p1, r, {PageLabel(QStringLiteral("概要の特記事項文章：")), AddDropButton(11, QStringLiteral("供用概要文章"), 9),
                 AddRepTextButton(11, 9), PageLabel(kKyoyoLineBreak)});
    p1->addWidget(text(9, QString(),
                       QStringLiteral("【概要文章】　供用物件の概要を入力。建物の概要の後に特記事項として記載する文章など。")),
                  r++, 0, 1, 2);
    // The present-value text is composed and stored but never shown.
    QWidget* genkaHead = PackedRow({PageLabel(QStringLiteral("現価率文章：")), addBunButton(1, QStringLiteral("文章自動作成")),
                                    AddDropButton(8, QStringLiteral("供用現価率文章"), 1), AddRepTextButton(12, 1)});
    genkaHead->setVisible(false);
    p1->addWidget(genkaHead, r++, 0, 1, 2);
    ctl::ImText* genka = text(1, QString(), QStringLiteral("【現価率文章】　機械・器具等の価格の計算内訳などを入力"));
    // The land text stays hidden as well, with its two buttons.
    QWidget* totiHead = PackedRow({AddDropButton(2, QStringLiteral("土地評価文章"), 8), AddRepTextButton(3, 8)});
    ctl::ImText* toti = text(8, QStringLiteral("土地評価文章"), QStringLiteral("【建付地価格決定文章】　文章入力"));
    for (QWidget* w : {static_cast<QWidget*>(genka), totiHead, static_cast<QWidget*>(toti)}) {
        w->setVisible(false);
        ctl::setTabStop(w, false);
        p1->addWidget(w, r++, 0, 1, 2);
    }
    head(p1, r, {PageLabel(QStringLiteral("追記文章：")),
                 PageLabel(QStringLiteral("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載")),
                 AddDropButton(1, QStringLiteral("追記文章"), 5), AddRepTextButton(2, 5), PageLabel(kKyoyoLineBreak)});
    p1->addWidget(text(5, QStringLiteral("追記文章"),
                       QStringLiteral("【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力")),
                  r++, 0, 1, 2);

    // Page 2: the real estate's, the machinery's and the combined values.
    QGridLayout* p2 = AddPage(QStringLiteral("2 評価額決定"));
    r = 0;
    head(p2, r, {PageLabel(QStringLiteral("２　評価額の判定")), AddDropButton(0, QStringLiteral("評価額決定文章"), 3),
                 AddRepTextButton(1, 3), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(3, QStringLiteral("評価額決定文章"), QStringLiteral("【評価の条件】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(numberedLabel(kt.sikitiLabel, 3), r++, 0, 1, 2);
    p2->addWidget(addGrid(kSikiti, 120), r++, 0, 1, 2);
    totalRow(p2, r, 1);
    if (Kind() == ValueScreenKind::H298)
        head(p2, r, {numberedLabel(kt.sikitiTextLabel, 7), PageLabel(QStringLiteral("※ 更地以外")), AddRepTextButton(5, 25),
                     addBunButton(3, QString()), PageLabel(kKyoyoLineBreak)});
    else
        head(p2, r, {numberedLabel(kt.sikitiTextLabel, 7), PageLabel(QStringLiteral("※ 更地以外")), AddRepTextButton(5, 25),
                     PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(25, QStringLiteral("積算価格判定文章"),
                       QStringLiteral("【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力")),
                  r++, 0, 1, 2);
    head(p2, r, {PageLabel(QStringLiteral("②　不動産の内訳価格")), AddDropButton(4, QStringLiteral("内訳価格文章"), 30),
                 AddRepTextButton(0, 30), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(30, QString(), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kHyoka, 160), r++, 0, 1, 2);
    p2->addWidget(numberedLabel(kt.senyuNote, 28), r++, 0, 1, 2);
    head(p2, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(6, QStringLiteral("土地補正率文章"), 20),
                 addBunButton(0, QStringLiteral("文章自動作成")), AddRepTextButton(6, 20), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(20, QStringLiteral("土地補正率文章"), kHoseiTip), r++, 0, 1, 2);
    head(p2, r, {PageLabel(QStringLiteral("③　機械器具等の内訳価格")), AddDropButton(10, QStringLiteral("内訳価格文章"), 6),
                 AddRepTextButton(10, 6), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(6, QString(), QStringLiteral("【供用物件価格決定文章】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kKyoyoHyoka, 140), r++, 0, 1, 2);
    p2->addWidget(PageLabel(kt.senyuNote), r++, 0, 1, 2);
    lumpRow(p2, r, kKyoyoIkkatuBox);
    head(p2, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(9, QStringLiteral("土地補正率文章"), 4),
                 addBunButton(2, QStringLiteral("文章自動作成")), AddRepTextButton(9, 4), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(4, QString(), kHoseiTip), r++, 0, 1, 2);
    p2->addWidget(PageLabel(QStringLiteral("④　不動産及び機械器具等の一括価格")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kIkkatu, 140), r++, 0, 1, 2);
    lumpRow(p2, r, kIkkatuBox);
    head(p2, r, {PageLabel(QStringLiteral("その他記載事項：")),
                 PageLabel(QStringLiteral("評価額の判定の後に追記する事項があれば記載する")),
                 AddDropButton(5, QStringLiteral("追記文章"), 7), AddRepTextButton(7, 7), PageLabel(kKyoyoLineBreak)});
    p2->addWidget(text(7, QStringLiteral("追記文章"),
                       QStringLiteral("【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力")),
                  r++, 0, 1, 2);
}

// --- model and controls ---------------------------------------------------------------

void KyoyoValueScreen::readControls()
{
    // The lump sums are always the tables' sums: a typed one is not taken.
    const BuildingField lump = Model().ikkatu;
    CostValueScreen::readControls();
    KyoyoValueModel& m = Kyoyo();
    m.ikkatu = lump;
    for (int i : kKyoyoTexts)
        if (ctl::ImText* box = ImText1.value(i))
            m.texts[i] = box->text();
}

void KyoyoValueScreen::showTexts()
{
    CostValueScreen::showTexts();
    ScopedFlag quiet(showingFlag(), true);
    KyoyoValueModel& m = Kyoyo();
    for (int i : kKyoyoTexts)
        if (ctl::ImText* box = ImText1.value(i))
            if (box->text() != m.texts[i])
                box->setText(m.texts[i]);
}

void KyoyoValueScreen::showNumbers()
{
    CostValueScreen::showNumbers();
    ScopedFlag quiet(showingFlag(), true);
    if (ctl::ImNumber* box = ImNumber1.value(kKyoyoIkkatuBox))
        BuildingFieldBinder::Show(*this, Kyoyo().kyoyoIkkatu, box, false);
}

void KyoyoValueScreen::ShowModel()
{
    CostValueScreen::ShowModel();
    for (int g : kKyoyoGrids)
        showGrid(g);
}

void KyoyoValueScreen::Compute(QWidget* changed)
{
    if (!showing() && changed && changed == ImNumber1.value(kKyoyoIkkatuBox)) {
        Model().routines().CalcIkkatuKakaku(Model());
        showNumbers();
        return;
    }
    CostValueScreen::Compute(changed);
}

// --- events -------------------------------------------------------------------------------

void KyoyoValueScreen::vaSpread1_Change(int index, int col, int row)
{
    if (showing())
        return;
    CostValueScreen::vaSpread1_Change(index, col, row);
    if (index != kHyoka && index != kKyoyoHyoka)
        return;
    // The row, the combined table and the totals follow at once.
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
    showNumbers();
}

void KyoyoValueScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    if (showing() || row < 1)
        return;
    if (index == kKyoyoHyoka && col == kKhButton) {
        kyoyoSijoButton(row);
        return;
    }
    CostValueScreen::vaSpread1_ButtonClicked(index, col, row);
    if (index == kHyoka) {
        showGrid(kIkkatu);
        showNumbers();
    }
}

void KyoyoValueScreen::kyoyoSijoButton(int row)
{
    ValueGrid& t = Model().grid(kKyoyoHyoka);
    if (row > t.rowCount())
        return;
    if (!Kyoyo().TakeKyoyoSijoUtiwake(row, askSijo(t.row(row).node, t.value(kKhSijo, row))))
        return;
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
    showNumbers();
}

void KyoyoValueScreen::CreateBun()
{
    if (!Model().AutoText())
        return;
    for (int r = 1; r <= Model().HoseiRows(); ++r)
        hoseiButton(r);
    // The land-use right text (frmH298's cmdBun(3)) is composed only on request.
    for (int i : {0, 1, 2})
        cmdBun_Click(i);
}
