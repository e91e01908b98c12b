/*
 * Builds the three pages of the income-approach value window and moves values between its controls
 * and the IncomeValueModel. A typed number box runs through Compute: the controls are read into
 * the model, the model recomputes, and the boxes and the valuation table are shown again. A typed
 * cell goes through the family's handler first, and the cost-price table then has its dependent
 * parts redrawn. The showing flag ties these together: while it is set, change handlers return at
 * once, so filling the controls does not start another computation.
 */
#include "screens/value/IncomeValueScreen.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTGroup.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/general/KobetuCall.h"
#include "screens/general/PageLine.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeValueModel.h"

#include <QGridLayout>

#include <map>

using namespace value;

namespace {

const QString kShareWarning = QStringLiteral("※構成比の合計が100にならなかったため、最終行で調整しました。");

}  // namespace

IncomeValueScreen::IncomeValueScreen(ValueScreenKind kind, QWidget* parent)
    : CostValueScreen(std::make_unique<IncomeValueModel>(kind), parent)
{
    // A grid's menu keeps the states the last field's right click gave it.
    switches().gridMenu = Switches::GridMenu::AsItStands;
    // Enter stays on the last field here, unlike the cost-approach screens.
    switches().enterWrapsFromLast = false;
    buildIncomePages();
    // The texts hold what their group columns hold.
    std::map<int, const char*> columns;
    for (const GroupText& t : Income().GroupTexts())
        columns[t.index] = t.column;
    // Runs after the pages are built, so the text boxes it limits are there. The group passed in
    // is a fresh one without loaded data.
    LimitTexts(ClsTGroup(), columns);
}

// Builds no page and limits no text, as the derived screen does both. That screen must also set
// the warning label, through buildCostPage or SetShareWarning, before the first ShowModel, because
// showShares uses it without a null check.
IncomeValueScreen::IncomeValueScreen(std::unique_ptr<IncomeValueModel> model, QWidget* parent)
    : CostValueScreen(std::move(model), parent)
{
    switches().gridMenu = Switches::GridMenu::AsItStands;
    // Enter stays on the last field here, unlike the cost-approach screens.
    switches().enterWrapsFromLast = false;
}

ctl::ImNumber* IncomeValueScreen::incomeBox(int index, const char* tip)
{
    // Format and limits come from the model's field, so the model's SetupNumbers must have listed
    // this index before the box is made. An unlisted index would silently add an empty field to
    // the model.
    const BuildingField& f = Income().number(index);
    ctl::ImNumber* box = AddNumber(index, QString(), QString::fromUtf8(tip), f.format, f.minValue, f.maxValue);
    box->setFixedWidth(170);
    return box;
}

IncomeValueModel& IncomeValueScreen::Income()
{
    // The cast is unchecked and holds because both constructors accept or create nothing but an
    // IncomeValueModel.
    return static_cast<IncomeValueModel&>(Model());
}

void IncomeValueScreen::buildIncomePages()
{
    const IncomeTexts it = incomeTexts(Kind());
    addFormatLabel();
    // Finds the box's tip by its index. An index not in incomeNumbers() gives nullptr, so the
    // indexes used below must all be listed there.
    const auto number = [this](int index) {
        for (const IncomeNumber& n : incomeNumbers())
            if (n.index == index)
                return incomeBox(index, n.tip);
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<ctl::ImNumber*>(nullptr);
    };
    buildProcessPage(it);
    buildCostPage(it);

    // Page 3: the reconciliation and the valuation.
    QGridLayout* p3 = AddPage(QStringLiteral("3 評価額決定"), it.jumps.value(2));
    // Next free row of the page. The heading takes row 0 and the reconciliation block row 1, so
    // the first text heading starts from row 2.
    int r = 0;
    p3->addWidget(PageLabel(QStringLiteral("Ⅲ　評価額の判定")), r++, 0, 1, 2);
    // The reconciliation has a layout of its own with labels, prices and weights in columns 0, 1
    // and 2, so its column widths do not disturb the two columns of the page.
    auto* block = new QWidget(Container()->canvas());
    auto* g = new QGridLayout(block);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(PageLabel(QStringLiteral("価格合計")), 0, 1, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("重視比率")), 0, 2, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("積算価格")), 1, 0);
    g->addWidget(number(kSekisanBox), 1, 1);
    g->addWidget(number(kSekisanKajuBox), 1, 2);
    g->addWidget(PageLabel(QStringLiteral("収益価格")), 2, 0);
    g->addWidget(number(kShuekiBox), 2, 1);
    g->addWidget(number(kShuekiKajuBox), 2, 2);
    g->addWidget(PageLabel(QStringLiteral("調整後合計価格")), 3, 0);
    g->addWidget(number(kChoseiBox), 3, 1);
    g->addWidget(PageLabel(QStringLiteral("評価額")), 4, 0);
    g->addWidget(number(kHyokaBox), 4, 1);
    p3->addWidget(block, r++, 0, 1, 2, Qt::AlignLeft);
    addHead(p3, r, {PageLabel(QStringLiteral("評価の条件：")), AddDropButton(0, QStringLiteral("評価額決定文章"), 3),
                    AddRepTextButton(1, 3), lineBreakLabel()});
    p3->addWidget(addTextBox(3, QStringLiteral("評価額決定文章"), QStringLiteral("【評価の条件】　文章入力")), r++, 0, 1, 2);
    // Without a heading no row is used up, and the note below moves up by one.
    if (!it.hyokaHeading.isEmpty())
        p3->addWidget(PageLabel(it.hyokaHeading), r++, 0, 1, 2);
    p3->addWidget(numberedLabel(QStringLiteral("※占有減価率は０(ゼロ)を入力すると「---」と印字"), 28), r++, 0, 1, 2);
    p3->addWidget(addGrid(kHyoka, 180), r++, 0, 1, 2);
    addLumpRow(p3, r, kIkkatuBox);
    addHead(p3, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(6, QStringLiteral("土地補正率文章"), 20),
                    addBunButton(0, QStringLiteral("文章自動作成")), AddRepTextButton(8, 20), lineBreakLabel()});
    p3->addWidget(addTextBox(20, QStringLiteral("土地補正率文章"), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++,
                  0, 1, 2);
    addSonotaPart(p3, r);
}

void IncomeValueScreen::buildProcessPage(const IncomeTexts& it)
{
    // Page 1: the basic prices.
    QGridLayout* p1 = AddPage(QStringLiteral("1 評価額算出の過程"), it.jumps.value(0));
    int r = 0;
    p1->addWidget(PageLabel(QStringLiteral("１　基礎となる価格")), r++, 0, 1, 2);
    addHead(p1, r, {PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")), lineBreakLabel()});
    p1->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p1->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    p1->addWidget(numberedLabel(it.totiLabel, 0), r++, 0, 1, 2);
    p1->addWidget(addGrid(kToti, 140), r++, 0, 1, 2);
    addTotalRow(p1, r, kToti);
    // cmdRepText(3) stands beside the land text without an action.
    auto* idle = cmdRepText.add(3, new ctl::SSCommand(QStringLiteral("置換文字列挿入"), Container()->canvas()));
    // Neither Tab nor a click gives this button the focus, so pressing it leaves the focus in the
    // field being typed.
    ctl::setTabStop(idle, false);
    idle->setFocusPolicy(Qt::NoFocus);
    addHead(p1, r, {PageLabel(QStringLiteral("建付地価格決定文章：")), AddDropButton(2, QStringLiteral("土地評価文章"), 8), idle,
                    lineBreakLabel()});
    p1->addWidget(addTextBox(8, QStringLiteral("土地評価文章"), QStringLiteral("【建付地価格決定文章】　文章入力")), r++, 0, 1, 2);
    addHead(p1, r, {numberedLabel(it.tateLabel, 36), PageLabel(QStringLiteral("※ 現価率の内訳は建物画面で入力します。"))});
    p1->addWidget(addGrid(kTate, 140), r++, 0, 1, 2);
    addTotalRow(p1, r, kTate);
    addHead(p1, r, {PageLabel(QStringLiteral("建物価格決定文章：")), AddDropButton(3, QStringLiteral("建物評価文章"), 2),
                    AddRepTextButton(4, 2), lineBreakLabel()});
    p1->addWidget(addTextBox(2, QStringLiteral("建物評価文章"), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1, 2);
    addTuikiPart(p1, r, it.tuikiRep);
}

// Creates the warning label that showShares switches, so it has to run before the model is first
// shown.
void IncomeValueScreen::buildCostPage(const IncomeTexts& it)
{
    // Page 2: the site-use right and the cost prices.
    QGridLayout* p2 = AddPage(QStringLiteral("2 積算価格"), it.jumps.value(1));
    int r = 0;
    p2->addWidget(numberedLabel(it.sekisanHead, 82), r++, 0, 1, 2);
    addHead(p2, r, {numberedLabel(it.sikitiLabel, 5), PageLabel(QStringLiteral("※ 更地以外"))});
    p2->addWidget(addGrid(kIncomeSikiti, 120), r++, 0, 1, 2);
    addTotalRow(p2, r, kIncomeSikiti);
    addHead(p2, r, {numberedLabel(it.sikitiTextLabel, 7), AddDropButton(4, QStringLiteral("土地補正率文章"), 0),
                    AddRepTextButton(6, 0), lineBreakLabel()});
    p2->addWidget(addTextBox(0, QStringLiteral("土地補正率文章"),
                             QStringLiteral("【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力")),
                  r++, 0, 1, 2);
    p2->addWidget(PageLabel(QStringLiteral("②　積算価格")), r++, 0, 1, 2);
    p2->addWidget(addGrid(kCost, 140), r++, 0, 1, 2);
    warning_ = PageLabel(kShareWarning);
    warning_->setObjectName(QStringLiteral("sspMsg1"));
    // A VB colour keeps red in its lowest byte, so 255 is pure red.
    ctl::setForeColor(warning_, ctl::fromVbColor(255));
    // A hidden widget takes no space in the layout; when showShares reveals the label, the rows
    // below move down.
    warning_->hide();
    p2->addWidget(warning_, r++, 0, 1, 2);
    // Page 2's copy of the cost total is a box with its own index, but it borrows the tip of the
    // first entry in incomeNumbers(), which therefore must not be empty.
    ctl::ImNumber* copy = incomeBox(kSekisanCopyBox, incomeNumbers().front().tip);
    p2->addWidget(PackedRow({PageLabel(QStringLiteral("積算価格合計：")), copy, PageLabel(QStringLiteral("円"))}), r++, 0, 1, 2,
                  Qt::AlignRight);
    addHead(p2, r, {PageLabel(QStringLiteral("積算価格判定文章：")), AddDropButton(8, QStringLiteral("積算価格判定文章"), 25),
                    AddRepTextButton(0, 25), lineBreakLabel()});
    p2->addWidget(addTextBox(25, QStringLiteral("積算価格判定文章"), QStringLiteral("【評価額決定文章】　文章入力")), r++, 0, 1, 2);
    addHead(p2, r, {PageLabel(QStringLiteral("積算価格追記文章")), PageLabel(QStringLiteral("原価法のみの場合は不要")),
                    AddDropButton(7, QStringLiteral("追記文章"), 1), AddRepTextButton(it.sekiTuikiRep, 1), lineBreakLabel()});
    p2->addWidget(addTextBox(1, QString(),
                             QStringLiteral("【積算価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力")),
                  r++, 0, 1, 2);
}

// --- model and controls ---------------------------------------------------------------

void IncomeValueScreen::readControls()
{
    CostValueScreen::readControls();
    // Locked boxes are left out because their numbers are the model's own results; reading them
    // back could replace a result with what the control made of it.
    for (auto& [index, f] : Income().numbers)
        if (!f.locked)
            BuildingFieldBinder::Read(f, ImNumber1.value(index));
}

void IncomeValueScreen::showNumbers()
{
    CostValueScreen::showNumbers();
    // Set for the rest of this function and put back on leaving, so the changes made to the boxes
    // below do not reach Compute as typing.
    ScopedFlag quiet(showingFlag(), true);
    for (auto& [index, f] : Income().numbers) {
        ctl::ImNumber* box = ImNumber1.value(index);
        // The model may hold a number for which the screen has made no box.
        if (!box)
            continue;
        BuildingFieldBinder::Show(*this, f, box, true);
        // A computed box is passed over by Enter and Tab.
        ctl::setTabStop(box, !f.locked);
    }
}

void IncomeValueScreen::showShares()
{
    // Both the warning and the operation mode are results of the last share computation, so this
    // belongs after a recomputation, not before it.
    warning_->setVisible(Income().shareWarning);
    if (SpreadGrid* g = vaSpread1(kCost))
        g->setOperationMode(Income().costOperationMode);
}

void IncomeValueScreen::ShowModel()
{
    CostValueScreen::ShowModel();
    // The site-use right table is this screen's addition and is shown once the family's part is
    // done.
    showGrid(kIncomeSikiti);
    showShares();
}

void IncomeValueScreen::Compute(QWidget* changed)
{
    if (showing())
        return;
    // No widget, or one that is not a number box, gives a negative index and is left to the
    // family.
    const int index = changed ? ImNumber1.indexOf(changed) : -1;
    if (index < 0) {
        CostValueScreen::Compute(changed);
        return;
    }
    // The order matters: the model computes from its fields, so the typed value must be in them
    // before NumberChanged runs, and the results can be shown only afterwards.
    readControls();
    Income().NumberChanged(index);
    showNumbers();
    showGrid(kHyoka);
}

void IncomeValueScreen::vaSpread1_Change(int index, int col, int row)
{
    if (showing())
        return;
    CostValueScreen::vaSpread1_Change(index, col, row);
    // Holds for any column of the cost-price table. Only the share column makes the model
    // recompute, so after another column the same results are simply shown again.
    if (index == kCost) {
        // A typed share recomputes every row.
        showGrid(kCost);
        showGrid(kHyoka);
        showNumbers();
        showShares();
    }
}

QString IncomeValueScreen::openSijo(std::int32_t node, double rate)
{
    // The rate's rounding is asked for 0, as for every value screen's breakdown.
    return CallKobetu(Folder(), 5, Report(), node, rate, Model().option, 1, QString(), QStringLiteral("H"), 0.0).text;
}
