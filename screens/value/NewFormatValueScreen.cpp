/*
 * Builds the pages of the new-format screens and keeps the controls and the model in step. An edit
 * of a number box goes one way round: the controls are read into the model, the model recomputes,
 * and showComputed puts the results back. Handlers return early while showing() is true, so that
 * filling the controls does not count as an edit. Page 3 follows the computation from top to
 * bottom, from the cost total before depreciation to the breakdown total.
 */
#include "screens/value/NewFormatValueScreen.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTGroup.h"
#include "screens/general/PageLine.h"
#include "screens/value/NewFormatLayout.h"
#include "screens/value/NewFormatValueModel.h"

#include <QGridLayout>

#include <map>

using namespace value;

namespace {

const QString kUtiwakeWarning = QStringLiteral("※内訳価格の合計が評価額と一致しません！");

// The screen's own list is searched first, so its tip wins if an index stands in both lists. An
// index in neither gets an empty tip.
const char* newFormatTip(int index)
{
    for (const IncomeNumber& n : newFormatNumbers())
        if (n.index == index)
            return n.tip;
    for (const IncomeNumber& n : incomeNumbers())
        if (n.index == index)
            return n.tip;
    return "";
}

}  // namespace

// The model made here is a NewFormatValueModel, which is what makes the unchecked cast in
// NewFormat() valid.
NewFormatValueScreen::NewFormatValueScreen(ValueScreenKind kind, QWidget* parent)
    : IncomeValueScreen(std::make_unique<NewFormatValueModel>(kind), parent)
{
    const IncomeTexts it = incomeTexts(kind);
    addFormatLabel();
    buildProcessPage(it);
    buildCostPage(it);
    buildJudgePage(it);
    std::map<int, const char*> columns;
    for (const GroupText& t : NewFormat().GroupTexts())
        columns[t.index] = t.column;
    LimitTexts(ClsTGroup(), columns);
}

NewFormatValueModel& NewFormatValueScreen::NewFormat()
{
    return static_cast<NewFormatValueModel&>(Model());
}

void NewFormatValueScreen::buildJudgePage(const IncomeTexts& it)
{
    const NewFormatCaptions caps = newFormatCaptions(Kind());
    const auto box = [this](int index) { return incomeBox(index, newFormatTip(index)); };
    QGridLayout* p3 = AddPage(QStringLiteral("3 評価額決定"), it.jumps.value(2));
    int r = 0;
    p3->addWidget(PageLabel(QStringLiteral("Ⅲ　評価額の決定")), r++, 0, 1, 2);
    // The two forms of this part take different numbers of rows, so the rows below are counted
    // with `r` and not fixed.
    if (caps.sisanText) {
        addHead(p3, r, {PageLabel(QStringLiteral("１　試算価格の調整")), numberedLabel(QStringLiteral("※改行は[Ctrl]+{Enter]"), 61),
                        AddDropButton(11, QStringLiteral("試算価格の調整文章"), 6), AddRepTextButton(11, 6)});
        p3->addWidget(addTextBox(6, QString(), QStringLiteral("【試算価格の調整】　文章入力")), r++, 0, 1, 2);
    } else {
        p3->addWidget(PageLabel(QStringLiteral("１　試算価格の調整")), r++, 0, 1, 2);
    }

    // The reconciliation of the cost total after the occupancy depreciation.
    auto* block = new QWidget(Container()->canvas());
    auto* g = new QGridLayout(block);
    g->setContentsMargins(0, 0, 0, 0);
    // The caption is a first value; showNumbers replaces it with the model's label, which names a
    // rate or an amount by option.
    senyu_ = numberedLabel(QStringLiteral("占有減価率"), 44);
    g->addWidget(PageLabel(QStringLiteral("占有減価修正前試算価格(円)")), 0, 0);
    g->addWidget(box(kSekisanMaeBox), 0, 1);
    g->addWidget(senyu_, 0, 2);
    g->addWidget(box(kSenyuBox), 0, 3);
    g->addWidget(PageLabel(QStringLiteral("価格合計")), 1, 1, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("重視比率")), 1, 2, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("積算価格")), 2, 0);
    // This is the total after depreciation, computed from the two boxes in the row at the top of
    // the block. It is the one weighted with the income price below.
    g->addWidget(box(kSekisanBox), 2, 1);
    g->addWidget(box(kSekisanKajuBox), 2, 2);
    g->addWidget(PageLabel(QStringLiteral("収益価格")), 3, 0);
    g->addWidget(box(kShuekiBox), 3, 1);
    g->addWidget(box(kShuekiKajuBox), 3, 2);
    g->addWidget(PageLabel(QStringLiteral("調整価格")), 4, 0);
    g->addWidget(box(kChoseiBox), 4, 1);
    g->addWidget(PageLabel(QStringLiteral("評価額")), 5, 0);
    g->addWidget(box(kHyokaBox), 5, 1);
    p3->addWidget(block, r++, 0, 1, 2, Qt::AlignLeft);

    bun2_ = new ctl::SSCommand(QStringLiteral("文章自動作成"), Container()->canvas());
    bun2_->setObjectName(QStringLiteral("cmdBun2"));
    bun2_->setToolTip(QStringLiteral("入力した数値等から文章を作成し、代入します。"));
    // Without focus of its own the button leaves the cursor in the field the user was in, and the
    // Tab key passes it by.
    bun2_->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(bun2_, false);
    connect(bun2_, &QPushButton::clicked, this, [this] { cmdBun2_Click(); });
    addHead(p3, r, {PageLabel(QStringLiteral("調整理由：")), AddDropButton(9, QStringLiteral("調整価格文章"), 4), bun2_,
                    AddRepTextButton(8, 4), lineBreakLabel()});
    p3->addWidget(addTextBox(4, QStringLiteral("調整価格文章"), QStringLiteral("【調整理由文章】　文章入力")), r++, 0, 1, 2);

    addHead(p3, r, {PageLabel(QStringLiteral("２　評価額の判定")), AddDropButton(0, QStringLiteral("評価額決定文章"), 3),
                    AddRepTextButton(1, 3), lineBreakLabel()});
    p3->addWidget(addTextBox(3, QStringLiteral("評価額決定文章"), QStringLiteral("【評価の条件】　文章入力")), r++, 0, 1, 2);

    // The group corrections from the reconciled value to the lump sum.
    auto* fix = new QWidget(Container()->canvas());
    auto* f = new QGridLayout(fix);
    f->setContentsMargins(0, 0, 0, 0);
    // Index 2 is the one cmdDlgKobetu_Click accepts; with another index the button would do
    // nothing.
    auto* kobetu = cmdDlgKobetu.add(2, new ctl::SSCommand(QStringLiteral("..."), Container()->canvas()));
    kobetu->setToolTip(QStringLiteral("個性率内訳を入力します。"));
    kobetu->setFocusPolicy(Qt::NoFocus);
    ctl::setTabStop(kobetu, false);
    connect(kobetu, &QPushButton::clicked, this, [this] { cmdDlgKobetu_Click(2); });
    f->addWidget(PageLabel(QStringLiteral("調整後の価格")), 0, 0);
    f->addWidget(PackedRow({numberedLabel(caps.sijo, 77), kobetu}), 0, 1);
    f->addWidget(StackedLines({numberedLabel(caps.quelbo[0], 53), numberedLabel(caps.quelbo[1], 52)}), 0, 2);
    // Either form spans columns 3 and 4, because the rate box and the amount box both stand under
    // this caption. An empty second caption means a single line.
    if (caps.kojo[1].isEmpty())
        f->addWidget(numberedLabel(caps.kojo[0], 54), 0, 3, 1, 2);
    else
        f->addWidget(StackedLines({numberedLabel(caps.kojo[0], 54), numberedLabel(caps.kojo[1], 1)}), 0, 3, 1, 2);
    f->addWidget(PageLabel(QStringLiteral("評価額")), 0, 5);
    // From left to right the boxes stand in the order CalcChoseiKakaku applies them, ending in the
    // lump sum. A change of that order there should be made here as well.
    f->addWidget(box(kStartBox), 1, 0);
    f->addWidget(box(kSijoBox), 1, 1);
    f->addWidget(box(kQuelboBox), 1, 2);
    f->addWidget(box(kKojoRituBox), 1, 3);
    f->addWidget(box(kKojoGakuBox), 1, 4);
    ctl::ImNumber* lump = AddNumber(kIkkatuBox, QString(), QStringLiteral("【一括価格】　上記表の評価額合計"),
                                    QStringLiteral("#,##0"), -ValueGrid::kPriceLimit, ValueGrid::kPriceLimit);
    lump->setFixedWidth(170);
    f->addWidget(lump, 1, 5);
    p3->addWidget(fix, r++, 0, 1, 2, Qt::AlignLeft);

    addHead(p3, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(6, QStringLiteral("土地補正率文章"), 20),
                    addBunButton(0, QStringLiteral("文章自動作成")), AddRepTextButton(9, 20), lineBreakLabel()});
    p3->addWidget(addTextBox(20, QStringLiteral("土地補正率文章"), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++,
                  0, 1, 2);

    addHead(p3, r, {PageLabel(QStringLiteral("３　内訳価格の判定")), AddDropButton(10, QStringLiteral("内訳価格文章"), 30),
                    AddRepTextButton(2, 30), lineBreakLabel()});
    p3->addWidget(addTextBox(30, QStringLiteral("内訳価格文章"), QStringLiteral("【内訳価格の判定】　文章入力")), r++, 0, 1, 2);
    p3->addWidget(addGrid(kHyoka, 150), r++, 0, 1, 2);
    utiwake_ = PageLabel(kUtiwakeWarning);
    utiwake_->setObjectName(QStringLiteral("sspMsg2"));
    // VB colours keep red in the lowest byte, so 255 is pure red.
    ctl::setForeColor(utiwake_, ctl::fromVbColor(255));
    // Hidden until showComputed shows or hides it by the model's flag.
    utiwake_->hide();
    p3->addWidget(utiwake_, r++, 0, 1, 2);
    p3->addWidget(PackedRow({PageLabel(QStringLiteral("内訳価格合計")), box(kUtiwakeBox), PageLabel(QStringLiteral("円"))}), r++,
                  0, 1, 2, Qt::AlignRight);
    addSonotaPart(p3, r, 10);
}

// --- model and controls ---------------------------------------------------------------

void NewFormatValueScreen::showNumbers()
{
    IncomeValueScreen::showNumbers();
    // The check covers a call that comes before buildJudgePage has made the label.
    if (senyu_)
        senyu_->setText(NewFormat().senyuLabel);
}

// Redraws what a run of the routines can change: the number boxes, the cost and breakdown tables,
// the shares and the warning. It needs page 3 to be built, as it uses the warning label directly.
void NewFormatValueScreen::showComputed()
{
    showNumbers();
    showGrid(kCost);
    showGrid(kHyoka);
    showShares();
    utiwake_->setVisible(NewFormat().utiwakeWarning);
}

void NewFormatValueScreen::ShowModel()
{
    IncomeValueScreen::ShowModel();
    showComputed();
}

void NewFormatValueScreen::Compute(QWidget* changed)
{
    if (showing())
        return;
    const int index = changed ? ImNumber1.indexOf(changed) : -1;
    // A control that is not one of the number boxes, or no control at all, is left to the base
    // class.
    if (index < 0) {
        IncomeValueScreen::Compute(changed);
        return;
    }
    // The routines compute from the model's boxes and not from the controls, so the typed number
    // has to be read in before NumberChanged runs.
    readControls();
    NewFormat().NumberChanged(index);
    showComputed();
}

void NewFormatValueScreen::vaSpread1_Change(int index, int col, int row)
{
    if (showing())
        return;
    IncomeValueScreen::vaSpread1_Change(index, col, row);
    // Edits in these two tables also change boxes and cells elsewhere on the pages, so more than
    // the edited table is shown again.
    if (index == kCost || index == kHyoka)
        showComputed();
}

void NewFormatValueScreen::cmdDlgKobetu_Click(int index)
{
    if (index != 2 || showing())
        return;
    // Reads pending input first, so that the dialog starts from the rate now in the box and the
    // recomputation uses current numbers.
    readControls();
    const QString answer = askSijo(Node(), NewFormat().number(kSijoBox).number());
    // A cancelled dialog gives an empty answer; the model then reports false and the screen stays
    // as it is.
    if (NewFormat().TakeGroupSijo(answer))
        showComputed();
}

void NewFormatValueScreen::cmdBun2_Click()
{
    cmdBun_Click(2);
}

void NewFormatValueScreen::CreateBun()
{
    // If the base's texts are not composed, the reconciliation sentence and the correction-rate
    // text stay untouched too.
    if (!composeHoseiTexts())
        return;
    cmdBun2_Click();
    cmdBun_Click(0);
}
