/*
 * Builds the income-approach screen with the machinery's tables and texts added to pages 1 and 3,
 * and keeps its controls in step with KyoyoIncomeModel. The new parts are first added at the end
 * of a page's grid, then moved to their place together with their tab order. A change in a control
 * goes to the model through the base screen's handlers, after which the machinery tables and
 * numbers are shown again. While the screen fills its own controls, the showing flag makes the
 * handlers return at once.
 */
#include "screens/value/KyoyoIncomeScreen.h"

#include "common/ScopedFlag.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTGroup.h"
#include "screens/building/BuildingFieldBinder.h"
#include "screens/value/KyoyoIncomeModel.h"
#include "screens/value/KyoyoIncomeRoutines.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueScreen.h"

#include <QGridLayout>

#include <algorithm>
#include <map>
#include <vector>

using namespace value;

namespace {

constexpr int kIncomeKyoyoBox = 1;  // ImNumber1(1), F_KYOYO_IKKATU_KAKAKU

// Gives -1 for a null widget and for one that does not sit directly in this grid layout, which
// callers take as "no such row".
int incomeRowOf(QGridLayout* g, QWidget* w)
{
    const int i = w ? g->indexOf(w) : -1;
    if (i < 0)
        return -1;
    int row = 0, col = 0, rows = 0, cols = 0;
    g->getItemPosition(i, &row, &col, &rows, &cols);
    return row;
}

// Rows [from, end) of the grid moved up to `at`, the rows between them moving down.
void incomeMoveRows(QGridLayout* g, int at, int from, int end)
{
    // A target of -1 or less comes from a widget that was not found; a target at or after the
    // block leaves nothing to move up.
    if (at < 0 || at >= from)
        return;
    struct Placed {
        QLayoutItem* item;
        int row, col, rows, cols;
    };
    std::vector<Placed> all;
    // A grid layout cannot move an item in place, so all items are taken out and added again.
    // Going from the last index down keeps the remaining indexes valid, and the position must be
    // read before takeAt removes the item.
    for (int i = g->count() - 1; i >= 0; --i) {
        Placed p{nullptr, 0, 0, 0, 0};
        g->getItemPosition(i, &p.row, &p.col, &p.rows, &p.cols);
        p.item = g->takeAt(i);
        all.push_back(p);
    }
    // With at 2, from 5 and end 7, rows 5 and 6 become 2 and 3, and rows 2 to 4 become 4 to 6.
    // Rows before 2 and from 7 on keep their numbers, as do columns and spans.
    for (Placed& p : all) {
        if (p.row >= from && p.row < end)
            p.row = at + (p.row - from);
        else if (p.row >= at && p.row < from)
            p.row += end - from;
        g->addItem(p.item, p.row, p.col, p.rows, p.cols, p.item->alignment());
    }
}

}  // namespace

KyoyoIncomeScreen::KyoyoIncomeScreen(QWidget* parent)
    : IncomeValueScreen(std::make_unique<KyoyoIncomeModel>(), parent)
{
    // The base pages must be built first, because buildKyoyoParts looks up their grids and boxes.
    // LimitTexts comes last, when the added text boxes exist as well.
    buildIncomePages();
    buildKyoyoParts();
    std::map<int, const char*> columns;
    for (const GroupText& t : KyoyoIncome().GroupTexts())
        columns[t.index] = t.column;
    LimitTexts(ClsTGroup(), columns);
}

KyoyoIncomeModel& KyoyoIncomeScreen::KyoyoIncome()
{
    // The cast holds because the constructor hands the base screen a KyoyoIncomeModel.
    return static_cast<KyoyoIncomeModel&>(Model());
}

// The page's grid is the second item of its layout. A page without such an item, or whose second
// item is no grid layout, gives null, and the caller then skips that page.
QGridLayout* KyoyoIncomeScreen::pageGrid(int page)
{
    for (auto* p : findChildren<ctl::PictureBox*>(QStringLiteral("picPage")))
        if (ctl::arrayIndex(p) == page && p->layout() && p->layout()->count() > 1)
            return qobject_cast<QGridLayout*>(p->layout()->itemAt(1)->layout());
    return nullptr;
}

// Gives the first free tab index of the whole screen, 0 if there is none in use. Taken before and
// after a block is added, it bounds the block's fields as the range [firstTab, endTab).
int KyoyoIncomeScreen::nextTabIndex() const
{
    int highest = -1;
    for (const QWidget* w : findChildren<QWidget*>())
        highest = std::max(highest, ctl::tabIndex(w));
    return highest + 1;
}

void KyoyoIncomeScreen::placeBlock(QGridLayout* g, QWidget* before, int from, int end, int firstTab, int endTab)
{
    // The block stands, and is reached by Enter, just before `before`'s part.
    const int at = incomeRowOf(g, before) - 1;
    incomeMoveRows(g, at, from, end);
    const int target = ctl::tabIndex(before);
    // Without a tab index on `before` there is no place to insert at, so the rows are moved but
    // the tab order stays.
    if (target < 0)
        return;
    std::vector<QWidget*> order;
    for (QWidget* w : findChildren<QWidget*>())
        if (ctl::tabIndex(w) >= 0)
            order.push_back(w);
    std::sort(order.begin(), order.end(), [](QWidget* a, QWidget* b) { return ctl::tabIndex(a) < ctl::tabIndex(b); });
    // The fields in tab order are split into the block and the rest, both keeping their order, so
    // that the block can be put back in as a whole.
    std::vector<QWidget*> block, rest;
    for (QWidget* w : order)
        (ctl::tabIndex(w) >= firstTab && ctl::tabIndex(w) < endTab ? block : rest).push_back(w);
    auto pos = std::find(rest.begin(), rest.end(), before);
    rest.insert(pos, block.begin(), block.end());
    // The whole screen is numbered again from 0 without gaps. With A, B, C at 0 to 2 and a block
    // X, Y at 3 and 4 placed before B, the order becomes A 0, X 1, Y 2, B 3, C 4. Tab indexes
    // taken before this call are stale afterwards.
    for (std::size_t i = 0; i < rest.size(); ++i)
        ctl::setTabIndex(rest[i], int(i));
}

// Each page is built in the same way: note the first free tab index and row, add the new rows at
// the end, then let placeBlock move them. Page 3 takes its first tab index after page 1 has been
// renumbered, so the two blocks do not disturb each other.
void KyoyoIncomeScreen::buildKyoyoParts()
{
    KyoyoValueScreen::AddKikaiMark(*this);
    const QString note = QStringLiteral("※占有減価率は０(ゼロ)を入力すると「---」と印字");
    // Page 1: the machinery after the buildings.
    if (QGridLayout* p1 = pageGrid(1)) {
        const int firstTab = nextTabIndex();
        // start stays at the block's first row while r runs on, so at the end the block is the
        // rows from start up to but not including r.
        const int start = p1->rowCount();
        int r = start;
        addHead(p1, r, {PageLabel(QStringLiteral("③機械器具等"))});
        p1->addWidget(addGrid(0, 120), r++, 0, 1, 2);
        addTotalRow(p1, r, kKyoyoTotal);
        addHead(p1, r, {AddDropButton(10, QStringLiteral("供用評価文章"), 4), AddRepTextButton(9, 4), lineBreakLabel()});
        p1->addWidget(addTextBox(4, QString(), QStringLiteral("【機械・器具等価格決定文章】　文章入力")), r++, 0, 1, 2);
        addHead(p1, r, {PageLabel(QStringLiteral("現価率文章：")), addBunButton(1, QStringLiteral("文章自動作成")),
                        AddDropButton(9, QStringLiteral("供用現価率文章"), 6), AddRepTextButton(12, 6), lineBreakLabel()});
        p1->addWidget(addTextBox(6, QString(), QStringLiteral("【現価率文章】　機械・器具等の価格の計算内訳などを入力")), r++,
                      0, 1, 2);
        addHead(p1, r, {PageLabel(QStringLiteral("概要の特記事項文章：")), AddDropButton(11, QStringLiteral("供用概要文章"), 9),
                        AddRepTextButton(11, 9), lineBreakLabel()});
        p1->addWidget(addTextBox(9, QString(),
                                 QStringLiteral("【概要文章】　供用物件の概要を入力。建物の概要の後に特記事項として記載する文章など。")),
                      r++, 0, 1, 2);
        // After the buildings, before the added text of the basic prices.
        placeBlock(p1, ImText1.value(5), start, r, firstTab, nextTabIndex());
    }
    // Page 3: the machinery's values and the lump-sum table.
    if (QGridLayout* p3 = pageGrid(3)) {
        const int firstTab = nextTabIndex();
        const int start = p3->rowCount();
        int r = start;
        addHead(p3, r, {PageLabel(QStringLiteral("②　機械器具等の内訳価格"))});
        p3->addWidget(addGrid(kKyoyoHyoka, 140), r++, 0, 1, 2);
        p3->addWidget(PageLabel(note), r++, 0, 1, 2);
        // This box shows the sum of the machinery table, so it is taken out of the tab stops.
        ctl::setTabStop(addLumpRow(p3, r, kIncomeKyoyoBox), false);
        addHead(p3, r, {PageLabel(QStringLiteral("各補正率内訳文章：")), AddDropButton(12, QStringLiteral("土地補正率文章"), 10),
                        addBunButton(2, QStringLiteral("文章自動作成")), AddRepTextButton(10, 10), lineBreakLabel()});
        p3->addWidget(addTextBox(10, QString(), QStringLiteral("【補正率内容】　各補正率の内容を文章入力")), r++, 0, 1, 2);
        addHead(p3, r, {AddDropButton(13, QStringLiteral("内訳価格文章"), 11), AddRepTextButton(13, 11), lineBreakLabel()});
        p3->addWidget(addTextBox(11, QString(), QStringLiteral("【供用物件価格決定文章】　文章入力")), r++, 0, 1, 2);
        p3->addWidget(PageLabel(QStringLiteral("③　不動産及び機械器具等の一括価格")), r++, 0, 1, 2);
        p3->addWidget(addGrid(kIkkatu, 140), r++, 0, 1, 2);
        // After the real estate's rates, before the other notes.
        placeBlock(p3, ImText1.value(7), start, r, firstTab, nextTabIndex());
        // frmH22's lump sum is the lump-sum table's sum here: it goes under that table.
        QWidget* lump = ImNumber1.value(kIkkatuBox);
        // The box may sit inside a container of its row, so the search climbs to the ancestor that
        // is itself placed in the page's grid; it ends with null if there is none.
        while (lump && p3->indexOf(lump) < 0)
            lump = lump->parentWidget();
        // Both rows are looked up after placeBlock, which has changed the row numbers.
        const int lumpRow = incomeRowOf(p3, lump);
        const int tableRow = incomeRowOf(p3, vaSpread1(kIkkatu));
        // Moving the rows after the lump sum up by one puts it under the table. With the lump sum
        // in row 4 and the table in row 9, rows 5 to 9 become 4 to 8 and the lump sum goes to row
        // 9.
        if (lumpRow >= 0 && tableRow > lumpRow)
            incomeMoveRows(p3, lumpRow, lumpRow + 1, tableRow + 1);
    }
    // The lump sum box of frmH22 is the lump-sum table's sum here.
    if (ctl::ImNumber* lump = ImNumber1.value(kIkkatuBox))
        ctl::setTabStop(lump, false);
}

// --- model and controls ---------------------------------------------------------------

void KyoyoIncomeScreen::readControls()
{
    // The lump sums are always the tables' sums: a typed one is not taken.
    const BuildingField lump = Model().ikkatu;
    IncomeValueScreen::readControls();
    // The base reading may have taken the box's content into the field, so the computed sum saved
    // above is put back.
    Model().ikkatu = lump;
}

void KyoyoIncomeScreen::showNumbers()
{
    IncomeValueScreen::showNumbers();
    // The flag is held while the box is filled, so that the change this causes is not taken for
    // typing: Compute returns as long as showing() is true.
    ScopedFlag quiet(showingFlag(), true);
    if (ctl::ImNumber* box = ImNumber1.value(kIncomeKyoyoBox))
        BuildingFieldBinder::Show(*this, KyoyoIncome().kyoyoIkkatu, box, false);
}

// Shows again what a recalculation of the machinery can change: both tables and the sums. Grid 0
// is not among them, as its cells are not typed here.
void KyoyoIncomeScreen::showKyoyo()
{
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
    showNumbers();
}

void KyoyoIncomeScreen::ShowModel()
{
    IncomeValueScreen::ShowModel();
    showGrid(0);
    showGrid(kKyoyoHyoka);
    showGrid(kIkkatu);
}

void KyoyoIncomeScreen::Compute(QWidget* changed)
{
    if (showing())
        return;
    // The machinery lump sum box is handled apart from the base fields. The controls are read, the
    // reconciliation runs, and the valuation table is shown again along with the machinery's
    // tables, since its prices may have changed.
    if (changed && changed == ImNumber1.value(kIncomeKyoyoBox)) {
        // As a weight does: the reconciliation runs again.
        readControls();
        if (auto* k = dynamic_cast<KyoyoIncomeRoutines*>(&Model().routines()))
            k->CalcChoseiKakaku(Model());
        showGrid(kHyoka);
        showKyoyo();
        return;
    }
    IncomeValueScreen::Compute(changed);
    // The base handler does not know the lump-sum table, so the table and the sums are shown again
    // after it has run.
    showGrid(kIkkatu);
    showNumbers();
}

// --- events -------------------------------------------------------------------------------

void KyoyoIncomeScreen::vaSpread1_Change(int index, int col, int row)
{
    if (showing())
        return;
    IncomeValueScreen::vaSpread1_Change(index, col, row);
    // These are the tables whose edits can reach the lump-sum table; the base handler has passed
    // the change on before they are shown again.
    if (index == kHyoka || index == kKyoyoHyoka || index == kCost)
        showKyoyo();
}

void KyoyoIncomeScreen::vaSpread1_ButtonClicked(int index, int col, int row)
{
    // A row below 1 is a click on the heading, which has no item behind it.
    if (showing() || row < 1)
        return;
    if (index == kKyoyoHyoka && col == kKhButton) {
        ValueGrid& t = Model().grid(kKyoyoHyoka);
        // The spread can report a row the model does not have; without this check t.row(row) would
        // be asked for a missing row.
        if (row > t.rowCount())
            return;
        // The question starts from the item's node and its present rate. The tables are shown
        // again only if the model has taken the answer.
        if (KyoyoIncome().TakeKyoyoSijoUtiwake(row, askSijo(t.row(row).node, t.value(kKhSijo, row))))
            showKyoyo();
        return;
    }
    IncomeValueScreen::vaSpread1_ButtonClicked(index, col, row);
    if (index == kHyoka)
        showKyoyo();
}

void KyoyoIncomeScreen::CreateBun()
{
    // If the rate texts cannot be composed, the three automatic texts are not made either.
    if (!composeHoseiTexts())
        return;
    for (int i : {0, 1, 2})
        cmdBun_Click(i);
}
