/*
 * Lays out the two pages of the machinery value screen and keeps their controls in step with a
 * KyoyoValueModel. The general work of showing, reading and reacting is left to CostValueScreen;
 * the overrides here add the machinery tables, the combined table and the machinery lump sum. A
 * change first goes through the base handler or the model, and then the dependent grids and number
 * boxes are drawn again. The showing() flag separates changes made by the user from those caused
 * by filling the controls.
 */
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


// The base class receives the model first, because buildKyoyoPages creates controls for grids and
// fields that belong to it.
KyoyoValueScreen::KyoyoValueScreen(ValueScreenKind kind, QWidget* parent)
    : CostValueScreen(std::make_unique<KyoyoValueModel>(kind), parent)
{
    buildKyoyoPages();
}

// The cast holds because the constructor hands the base class a KyoyoValueModel and nothing else.
KyoyoValueModel& KyoyoValueScreen::Kyoyo()
{
    return static_cast<KyoyoValueModel&>(Model());
}

// Works on any widget with a picTitle picture box, and does nothing to one without it. The title
// is the label's parent and therefore deletes it.
void KyoyoValueScreen::AddKikaiMark(QWidget& screen)
{
    auto* title = screen.findChild<ctl::PictureBox*>(QStringLiteral("picTitle"));
    if (!title)
        return;
    auto* mark = new ctl::Label(QStringLiteral("（機械器具あり）"), title);
    mark->setObjectName(QStringLiteral("lblKikai"));
    if (auto* row = qobject_cast<QHBoxLayout*>(title->layout())) {
        // indexOf gives -1 when lblMenu is absent or not in this layout, and the mark then goes to
        // the end. With lblMenu at position 2 the mark is inserted at 3.
        const int at = row->indexOf(screen.findChild<QWidget*>(QStringLiteral("lblMenu")));
        row->insertWidget(at < 0 ? row->count() : at + 1, mark);
    }
}

void KyoyoValueScreen::buildKyoyoPages()
{
    const KyoyoTexts kt = kyoyoTexts(Kind());
    addFormatLabel();
    AddKikaiMark(*this);
    // The lump sums are always the sums of their tables (the model locks them).
    auto lumpRow = [this](QGridLayout* g, int& r, int index) { ctl::setTabStop(addLumpRow(g, r, index), false); };

    // Page 1: the basic prices, the machinery's among them.
    QGridLayout* p1 = AddPage(QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"));
    // The next free grid row. The part builders are handed r and the direct addWidget calls use
    // r++, so the page reads from top to bottom in the order of the code. Moving a call moves its
    // part on the page.
    int r = 0;
    addBasicParts(p1, r);
    addHead(p1, r, {PageLabel(QStringLiteral("③機械器具等")), AddDropButton(7, QStringLiteral("供用評価文章"), 0),
                    AddRepTextButton(8, 0), lineBreakLabel()});
    p1->addWidget(addTextBox(0, QString(), QStringLiteral("【機械・器具等価格決定文章】　文章入力")), r++, 0, 1, 2);
    p1->addWidget(addGrid(kKyoyo, 120), r++, 0, 1, 2);
    addTotalRow(p1, r, kKyoyoTotal);
    addHead(p1, r, {PageLabel(QStringLiteral("概要の特記事項文章：")), AddDropButton(11, QStringLiteral("供用概要文章"), 9),
                    AddRepTextButton(11, 9), lineBreakLabel()});
    p1->addWidget(addTextBox(9, QString(),
                             QStringLiteral("【概要文章】　供用物件の概要を入力。建物の概要の後に特記事項として記載する文章など。")),
                  r++, 0, 1, 2);
    // The present-value text and the land text are composed or carried and
    // stored, never shown, with their buttons.
    QWidget* genkaHead = PackedRow({PageLabel(QStringLiteral("現価率文章：")), addBunButton(1, QStringLiteral("文章自動作成")),
                                    AddDropButton(8, QStringLiteral("供用現価率文章"), 1), AddRepTextButton(12, 1)});
    ctl::ImText* genka = addTextBox(1, QString(), QStringLiteral("【現価率文章】　機械・器具等の価格の計算内訳などを入力"));
    QWidget* totiHead = PackedRow({AddDropButton(2, QStringLiteral("土地評価文章"), 8), AddRepTextButton(3, 8)});
    ctl::ImText* toti = addTextBox(8, QStringLiteral("土地評価文章"), QStringLiteral("【建付地価格決定文章】　文章入力"));
    // The heads and boxes are real controls on the page although hidden, so texts 1 and 8 keep a
    // box each. They are also taken out of the tab order.
    for (QWidget* w : {genkaHead, static_cast<QWidget*>(genka), totiHead, static_cast<QWidget*>(toti)}) {
        w->setVisible(false);
        ctl::setTabStop(w, false);
        p1->addWidget(w, r++, 0, 1, 2);
    }
    addTuikiPart(p1, r);

    // Page 2: the real estate's, the machinery's and the combined values.
    QGridLayout* p2 = AddPage(QStringLiteral("2 評価額決定"));
    // The second page has a grid of its own, so its rows count from 0 again.
    r = 0;
    addHanteiPart(p2, r, QStringLiteral("【評価の条件】　文章入力"));
    // H298 passes 3, the button index that the model's cmdBun answers on that screen alone; the
    // other screen passes -1.
    addSikitiPart(p2, r, kt.sikitiLabel, kt.sikitiTextLabel,
                  QStringLiteral("【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力"),
                  Kind() == ValueScreenKind::H298 ? 3 : -1);
    addHead(p2, r, {PageLabel(QStringLiteral("②　不動産の内訳価格")), AddDropButton(4, QStringLiteral("内訳価格文章"), 30),
                    AddRepTextButton(0, 30), lineBreakLabel()});
    p2->addWidget(addTextBox(30, QString(), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kHyoka, 160), r++, 0, 1, 2);
    p2->addWidget(numberedLabel(kt.senyuNote, 28), r++, 0, 1, 2);
    addHoseiRituPart(p2, r);
    addHead(p2, r, {PageLabel(QStringLiteral("③　機械器具等の内訳価格")), AddDropButton(10, QStringLiteral("内訳価格文章"), 6),
                    AddRepTextButton(10, 6), lineBreakLabel()});
    p2->addWidget(addTextBox(6, QString(), QStringLiteral("【供用物件価格決定文章】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kKyoyoHyoka, 140), r++, 0, 1, 2);
    p2->addWidget(PageLabel(kt.senyuNote), r++, 0, 1, 2);
    lumpRow(p2, r, kKyoyoIkkatuBox);
    addHead(p2, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(9, QStringLiteral("土地補正率文章"), 4),
                    addBunButton(2, QStringLiteral("文章自動作成")), AddRepTextButton(9, 4), lineBreakLabel()});
    p2->addWidget(addTextBox(4, QString(), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++, 0, 1, 2);
    p2->addWidget(PageLabel(QStringLiteral("④　不動産及び機械器具等の一括価格")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kIkkatu, 140), r++, 0, 1, 2);
    lumpRow(p2, r, kIkkatuBox);
    addSonotaPart(p2, r);
}

// --- model and controls ---------------------------------------------------------------

void KyoyoValueScreen::readControls()
{
    // The lump sums are always the tables' sums: a typed one is not taken.
    const BuildingField lump = Model().ikkatu;
    CostValueScreen::readControls();
    // Puts back the whole field as it was before the base class read the boxes. If the sum is
    // 12,000,000 and the box says 5, the model still holds 12,000,000.
    Model().ikkatu = lump;
}

void KyoyoValueScreen::showNumbers()
{
    CostValueScreen::showNumbers();
    // Filling the box can raise change events; with the flag set, Compute and the grid handlers
    // can tell them from typing. It falls back by itself at the end of the scope.
    ScopedFlag quiet(showingFlag(), true);
    if (ctl::ImNumber* box = ImNumber1.value(kKyoyoIkkatuBox))
        BuildingFieldBinder::Show(*this, Kyoyo().kyoyoIkkatu, box, false);
}

void KyoyoValueScreen::ShowModel()
{
    CostValueScreen::ShowModel();
    // The base class shows its own part first, then the machinery grids are added from the same
    // list that the model's constructor uses.
    for (int g : kKyoyoGrids)
        showGrid(g);
}

void KyoyoValueScreen::Compute(QWidget* changed)
{
    // A change in the machinery lump-sum box is answered by taking the sums again and showing
    // them, so the table's sum replaces what was typed. No valuation row needs computing for this,
    // and the base class is not called.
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
    // Filling a grid from the model must not be taken for typing, or each shown cell could start
    // another calculation and redraw.
    if (showing())
        return;
    CostValueScreen::vaSpread1_Change(index, col, row);
    // The combined table draws on these two tables, so a change in another grid needs no redraw
    // beyond the base class's own.
    if (index != kHyoka && index != kKyoyoHyoka)
        return;
    // The row, the combined table and the totals follow at once.
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
    showNumbers();
}

void KyoyoValueScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    // Rows count from 1; a click with a lower row number belongs to no item.
    if (showing() || row < 1)
        return;
    // The machinery table's button is handled here completely and does not reach the base class.
    if (index == kKyoyoHyoka && col == kKhButton) {
        kyoyoSijoButton(row);
        return;
    }
    CostValueScreen::vaSpread1_ButtonClicked(index, col, row);
    // The base class deals with the button itself; a new market value in the valuation table also
    // alters the combined table and the lump sums, so these are shown again.
    if (index == kHyoka) {
        showGrid(kIkkatu);
        showNumbers();
    }
}

void KyoyoValueScreen::kyoyoSijoButton(int row)
{
    ValueGrid& t = Model().grid(kKyoyoHyoka);
    // Checked before the row's node and cell are read for the question below.
    if (row > t.rowCount())
        return;
    // The present market value goes into the question as its starting point. An empty answer makes
    // the model return false, and the screen stays as it is.
    if (!Kyoyo().TakeKyoyoSijoUtiwake(row, askSijo(t.row(row).node, t.value(kKhSijo, row))))
        return;
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
    showNumbers();
}

// Composes the texts in one go, starting with composeHoseiTexts; if that returns false, none of
// the button texts is composed. The buttons then run in the order 0, 1, 2, which fill texts 20, 1
// and 4.
void KyoyoValueScreen::CreateBun()
{
    if (!composeHoseiTexts())
        return;
    // The land-use right text (frmH298's cmdBun(3)) is composed only on request.
    for (int i : {0, 1, 2})
        cmdBun_Click(i);
}
