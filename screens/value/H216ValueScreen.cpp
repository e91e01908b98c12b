/*
 * Lays out the two pages of the screen and carries values between the widgets and the model. The
 * constructor builds the pages, FillLists supplies the choices of the area list, ShowModel puts
 * the model on screen and readControls takes the user's input back. The deduction button follows
 * the same circle: it reads the controls, lets the model compute and redraws what may have
 * changed. While the screen fills itself a shared flag is raised, so that its own changes are not
 * taken for the user's.
 */
#include "screens/value/H216ValueScreen.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ComboBox.h"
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
#include "screens/general/PageLine.h"
#include "screens/value/H216Layout.h"
#include "screens/value/H216Routines.h"
#include "screens/value/H216ValueModel.h"
#include "screens/value/KojoCall.h"

#include <QGridLayout>

#include <map>

using namespace value;

H216ValueScreen::H216ValueScreen(QWidget* parent) : IncomeValueScreen(std::make_unique<H216ValueModel>(), parent)
{
    // The pages come first because LimitTexts works on the text boxes they create, pairing each
    // with the group column that stores it.
    buildPages();
    std::map<int, const char*> columns;
    for (const GroupText& t : H216().GroupTexts())
        columns[t.index] = t.column;
    LimitTexts(ClsTGroup(), columns);
}

H216ValueModel& H216ValueScreen::H216()
{
    // The cast holds because the constructor hands the base class an H216ValueModel.
    return static_cast<H216ValueModel&>(Model());
}

void H216ValueScreen::buildPages()
{
    // The statements below run in page order: r is the next free layout row, so moving a statement
    // moves its widget on the page.
    const IncomeTexts it = h216Texts();
    addFormatLabel();
    // Makes the box for a number index with the format and limits of the model's own field, so
    // both accept the same range. An index that h216Numbers() does not list gives a null pointer,
    // so every box placed through this must be in that table.
    const auto number = [this](int index) {
        for (const IncomeNumber& n : h216Numbers())
            if (n.index == index) {
                const BuildingField& f = H216().number(index);
                ctl::ImNumber* box = AddNumber(index, QString(), QString::fromUtf8(n.tip), f.format, f.minValue, f.maxValue);
                box->setFixedWidth(170);
                return box;
            }
        return static_cast<ctl::ImNumber*>(nullptr);
    };
    // Replacement buttons that stand beside their box without an action.
    const auto idleRepText = [this](int index) {
        auto* b = cmdRepText.add(index, new ctl::SSCommand(QStringLiteral("置換文字列挿入"), Container()->canvas()));
        // Neither the Tab key nor a click moves the focus here, so the cursor stays in the text
        // being edited.
        ctl::setTabStop(b, false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // Page 1: the cost price.
    QGridLayout* p1 = AddPage(QStringLiteral("1 積算価格"), it.jumps.value(0));
    int r = 0;
    p1->addWidget(PageLabel(QStringLiteral("第５　評価額算出の過程")), r++, 0, 1, 2);
    addHead(p1, r, {PageLabel(QStringLiteral("【評価額算出の過程】")), AddDropButton(10, QStringLiteral("評価額算出の過程文章"), 6),
                    idleRepText(10), lineBreakLabel()});
    p1->addWidget(addTextBox(6, QString(), QStringLiteral("【評価額算出の過程】　文章入力")), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("Ⅰ　積算価格の試算")), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("１　基礎となる価格")), r++, 0, 1, 2);
    // The list is still empty at this point; FillLists adds the choices, and until then nothing
    // can be selected.
    menKbn_ = AddCombo(kMenKbnCombo, QString(), FieldKind::ListIndex, {}, QStringLiteral("【面積区分】　いずれか選択"), false);
    menKbn_->setFixedWidth(160);
    addHead(p1, r, {PageLabel(QStringLiteral("面積種類：")), menKbn_});
    addHead(p1, r, {PageLabel(QStringLiteral("※ 一体画地ごとに表や文章が印刷されます。")), lineBreakLabel()});
    p1->addWidget(addGrid(kKakutiBun, 110), r++, 0, 1, 2);
    p1->addWidget(addGrid(kHosei, 110), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("①　建付地価格")), r++, 0, 1, 2);
    p1->addWidget(addGrid(kToti, 140), r++, 0, 1, 2);
    addTotalRow(p1, r, kToti);
    addHead(p1, r, {PageLabel(QStringLiteral("②　建物価格")), PageLabel(QStringLiteral("※ 現価率の内訳は建物画面で入力します。"))});
    p1->addWidget(addGrid(kTate, 140), r++, 0, 1, 2);
    addTotalRow(p1, r, kTate);
    addHead(p1, r, {PageLabel(QStringLiteral("建物価格決定文章：")), AddDropButton(3, QStringLiteral("建物評価文章"), 2),
                    AddRepTextButton(4, 2), lineBreakLabel()});
    p1->addWidget(addTextBox(2, QStringLiteral("建物評価文章"), QStringLiteral("【建物価格決定文章】　文章入力")), r++, 0, 1, 2);
    addTuikiPart(p1, r);
    addHead(p1, r, {PageLabel(QStringLiteral("積算価格の試算：")), AddDropButton(8, QStringLiteral("積算価格判定文章"), 25),
                    AddRepTextButton(0, 25), lineBreakLabel()});
    p1->addWidget(addTextBox(25, QStringLiteral("積算価格判定文章"), QStringLiteral("【積算価格の試算】　文章入力")), r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("２　積算価格の査定")), r++, 0, 1, 2);
    addHead(p1, r, {PageLabel(QStringLiteral("①　土地利用権等価格")), PageLabel(QStringLiteral("※ 更地以外"))});
    p1->addWidget(addGrid(kH216Sikiti, 120), r++, 0, 1, 2);
    addTotalRow(p1, r, 5);
    addHead(p1, r, {PageLabel(QStringLiteral("敷地利用権価格追記文章：")), AddDropButton(12, QStringLiteral("土地補正率文章"), 10),
                    idleRepText(11), lineBreakLabel()});
    p1->addWidget(addTextBox(10, QString(),
                             QStringLiteral("【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力")),
                  r++, 0, 1, 2);
    p1->addWidget(PageLabel(QStringLiteral("②　積算価格")), r++, 0, 1, 2);
    p1->addWidget(addGrid(kCost, 140), r++, 0, 1, 2);
    auto* warning = PageLabel(QStringLiteral("※価格割合の合計が100にならなかったため、最終行で調整しました。"));
    warning->setObjectName(QStringLiteral("sspMsg1"));
    // Visual Basic colours keep red in the lowest byte, so 255 is pure red.
    ctl::setForeColor(warning, ctl::fromVbColor(255));
    warning->hide();
    // The label starts hidden and is handed to the base class, which can then show it when the
    // last row's share had to be adjusted.
    SetShareWarning(warning);
    p1->addWidget(warning, r++, 0, 1, 2);
    // The numbers must agree with the model: button 4 makes cmdBun write text 9, which is the box
    // added just below, and the replacement button names the same text 9.
    addHead(p1, r, {PageLabel(QStringLiteral("積算価格追記文章：")), AddDropButton(13, QStringLiteral("追記文章"), 9),
                    addBunButton(4, QStringLiteral("文章自動作成")), AddRepTextButton(13, 9), lineBreakLabel()});
    p1->addWidget(addTextBox(9, QString(),
                             QStringLiteral("【積算価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力")),
                  r++, 0, 1, 2);

    // Page 2: the reconciliation and the valuation.
    QGridLayout* p2 = AddPage(QStringLiteral("2 評価額決定"), it.jumps.value(1));
    // The second page has a layout of its own, so the row count starts again.
    r = 0;
    p2->addWidget(PageLabel(QStringLiteral("Ⅲ　評価額の決定")), r++, 0, 1, 2);
    addHead(p2, r, {PageLabel(QStringLiteral("１　試算価格の調整")), AddDropButton(9, QStringLiteral("試算価格の調整文章"), 0),
                    AddRepTextButton(9, 0), lineBreakLabel()});
    p2->addWidget(addTextBox(0, QString(), QStringLiteral("【試算価格の調整】　文章入力")), r++, 0, 1, 2);
    // The block is a widget with its own grid, so its three columns line up without following the
    // two columns of the page.
    auto* block = new QWidget(Container()->canvas());
    auto* g = new QGridLayout(block);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(PageLabel(QStringLiteral("試算価格(円)")), 0, 1, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("重視比率")), 0, 2, Qt::AlignCenter);
    g->addWidget(PageLabel(QStringLiteral("①積算価格")), 1, 0);
    g->addWidget(number(kH216SekisanBox), 1, 1);
    g->addWidget(number(kH216SekisanKajuBox), 1, 2);
    g->addWidget(PageLabel(QStringLiteral("②収益価格")), 2, 0);
    g->addWidget(number(kH216ShuekiBox), 2, 1);
    g->addWidget(number(kH216ShuekiKajuBox), 2, 2);
    g->addWidget(PageLabel(QStringLiteral("調整後の価格")), 3, 0);
    // The last line breaks the column headings: its second box is not a weight. Editing it
    // recomputes the valuation rows, while the two boxes above it start the reconciliation again.
    g->addWidget(number(kH216ChoseiBox), 3, 1);
    g->addWidget(number(kH216HyokaBox), 3, 2);
    p2->addWidget(block, r++, 0, 1, 2, Qt::AlignLeft);
    addHead(p2, r, {PageLabel(QStringLiteral("調整理由：")), AddDropButton(7, QStringLiteral("調整価格文章"), 4),
                    addBunButton(2, QStringLiteral("文章自動作成")), AddRepTextButton(6, 4), lineBreakLabel()});
    p2->addWidget(addTextBox(4, QStringLiteral("調整価格文章"), QStringLiteral("【調整理由文章】　文章入力")), r++, 0, 1, 2);
    addHead(p2, r, {PageLabel(QStringLiteral("評価額の判定：")), AddDropButton(0, QStringLiteral("評価額決定文章"), 3),
                    AddRepTextButton(1, 3), lineBreakLabel()});
    p2->addWidget(addTextBox(3, QStringLiteral("評価額決定文章"), QStringLiteral("【評価額の判定】　文章入力")), r++, 0, 1, 2);
    p2->addWidget(PageLabel(QStringLiteral("２　内訳価格及び一括価格")), r++, 0, 1, 2);
    p2->addWidget(numberedLabel(QStringLiteral("※占有減価率は０(ゼロ)を入力すると「---」と印字"), 28), r++, 0, 1, 2);
    p2->addWidget(addGrid(kHyoka, 180), r++, 0, 1, 2);
    addLumpRow(p2, r, kIkkatuBox);
    addHead(p2, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(6, QStringLiteral("土地補正率文章"), 20),
                    addBunButton(0, QStringLiteral("文章自動作成")), AddRepTextButton(7, 20), lineBreakLabel()});
    p2->addWidget(addTextBox(20, QStringLiteral("土地補正率文章"), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++,
                  0, 1, 2);
    addHead(p2, r, {PageLabel(QStringLiteral("その他記載事項：")),
                    PageLabel(QStringLiteral("評価額の判定の後に追記する事項があれば記載する")),
                    AddDropButton(5, QStringLiteral("追記文章"), 7), AddRepTextButton(8, 7), lineBreakLabel()});
    p2->addWidget(addTextBox(7, QStringLiteral("追記文章"),
                             QStringLiteral("【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力　調整割合やその他の控除減価等の理由を記載")),
                  r++, 0, 1, 2);
}

// --- lists and controls -------------------------------------------------------------------

void H216ValueScreen::FillLists()
{
    IncomeValueScreen::FillLists();
    // FillMenKbnCombo.
    ScopedFlag quiet(showingFlag(), true);
    // Clearing and refilling the list moves its selection, which must not count as a choice by the
    // user, so the showing flag is up meanwhile.
    menKbn_->clear();
    menKbn_->addItems(menKbnItems());
    // Nothing is selected until showMenKbn puts the model's code in; a read before that leaves the
    // model unchanged.
    menKbn_->setListIndex(-1);
}

void H216ValueScreen::showMenKbn()
{
    ScopedFlag quiet(showingFlag(), true);
    // With three choices, for example, codes 0 to 2 select a line, while 3 or -1 select none.
    const std::int32_t code = H216().menKbn;
    // A code the list cannot show: no selection, the stored code kept.
    menKbn_->setListIndex(code >= 0 && code < menKbn_->listCount() ? int(code) : -1);
}

void H216ValueScreen::readControls()
{
    IncomeValueScreen::readControls();
    // No selection is not taken as an answer. Otherwise a stored code outside the list would turn
    // into -1 at the first read, although the user never touched the list.
    if (const int i = menKbn_->listIndex(); i >= 0)
        H216().menKbn = i;
}

void H216ValueScreen::ShowModel()
{
    // The shared controls are shown first; the site-use right table and the area list are added
    // here.
    IncomeValueScreen::ShowModel();
    showGrid(kH216Sikiti);
    showMenKbn();
}

// The applied-rates text is put together from records in the database, so edits that are only on
// screen would be missing from it unless they are stored first.
bool H216ValueScreen::StoresBeforeText(int bunIndex) const
{
    // Every text of this screen reads the stored rows.
    (void)bunIndex;
    return true;
}

// --- buttons ------------------------------------------------------------------------------

void H216ValueScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    // Clicks that arrive while the screen fills itself and clicks on the heading row are ignored.
    if (showing() || row < 1)
        return;
    if (index == kHyoka && col == kHvKojoButton)
        kojoButton(row);
    else
        IncomeValueScreen::vaSpread1_ButtonClicked(index, col, row);
}

void H216ValueScreen::kojoButton(int row)
{
    // Figures still in the controls have to reach the model first, or the price handed to the
    // breakdown would be computed from old values.
    readControls();
    ValueGrid& t = Model().grid(kHyoka);
    if (row > t.rowCount())
        return;
    const double price = H216Routines::GetKojoBaseKakaku(Model(), row, true);
    // The breakdown is opened for the row's own property with the price its deduction applies to.
    // If the answer is not ok, the row keeps its rate and amount.
    const KojoResult answer = CallSonotaKojo(Folder(), Report(), t.row(row).node, price);
    if (!answer.ok)
        return;
    H216().TakeSonotaKojo(row, answer.ritu, answer.gokei);
    // Taking the answer recomputes the row, and the lump sum may follow from it, so the number
    // boxes are redrawn along with the table.
    showGrid(kHyoka);
    showNumbers();
}

void H216ValueScreen::CreateBun()
{
    // If the lot texts cannot be composed, the other three are not made either and keep their
    // present wording.
    if (!composeHoseiTexts())
        return;
    // Runs the same click handler as the user's buttons, in this order: the cost-price note, the
    // reconciliation's reason and the applied rates.
    for (int index : {4, 2, 0})
        cmdBun_Click(index);
}
