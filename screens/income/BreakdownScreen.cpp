/*
 * Sets up the rent roll grid, its row buttons and the print buttons for the income breakdown
 * screens, and keeps the pages as wide as the view. The constructor creates the grid and its
 * RentRollGrid; a derived class then calls RollBlock to give it columns and place it on a page.
 * Grid changes reach the derived class through RollChanged. Resizes and layout requests lead to
 * FitPages, whose fitting_ flag stops it from re-entering itself.
 */
#include "screens/income/BreakdownScreen.h"

#include "common/widgets/ResourcePictures.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/income/BreakdownPrint.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBreakdownPages = 4;

}  // namespace

BreakdownScreen::BreakdownScreen(const QString& formName, const QString& menuCaption, const QString& address,
                                 const QString& caption, QWidget* parent)
    : RentRollScreen(formName, menuCaption, address, parent), form_(formName)
{
    switches().enterWrapsFromLast = true;
    setWindowTitle(caption);
    SetActivationSetsAddress(true);
    // No box takes the right button, and the arrow keys stay in the box
    // while its pick list shows; the rent roll's cells show the menu.
    switches().textMenu = false;
    switches().numberMenu = Switches::NumberMenu::None;
    switches().gridMenu = Switches::GridMenu::Refreshed;
    switches().arrowsIntoPickList = false;
    switches().progressMax = 0;
    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    grid_->setMinimumSize(600, 240);
    roll_ = new RentRollGrid(grid_, spread_, this);
    // Delete alone edits a cell; Shift+Delete clears the block.
    roll_->setBlockClearShift(1);
    // The gate hands the roll the screen's loaded state, and the compute callback leads to the
    // derived class's RollChanged. Both run later than this constructor, so the virtual call finds
    // the derived override.
    roll_->setGate([this] { return Loaded(); });
    roll_->setCompute([this] { RollChanged(); });

    print_ = new QPushButton(QStringLiteral("印刷(&P)"));
    print_->setObjectName(QStringLiteral("cmdPrint"));
    preview_ = new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&V)..."));
    preview_->setObjectName(QStringLiteral("cmdPreview"));
    AddButtonStrip({print_, preview_});
    connect(print_, &QPushButton::clicked, this, [this] { cmdPrint_Click(0); });
    connect(preview_, &QPushButton::clicked, this, [this] { cmdPrint_Click(1); });
    // The viewport can change size without the window doing so, for instance when a scroll bar
    // appears, so resizeEvent alone would not be enough.
    Container()->viewport()->installEventFilter(this);
}

std::vector<RentRollColumn> BreakdownScreen::UnitColumns(const QStringList& headings, int kubunLimit,
                                                         int meishoLimit)
{
    std::vector<RentRollColumn> cols;
    // Heading 0 is skipped, so heading c lands in cols[c - 1]: six headings give five columns, and
    // cols[3] carries heading 4. With fewer than four columns the special setup below is left out,
    // as it would index past the end.
    for (int c = 1; c < headings.size(); ++c) {
        RentRollColumn col;
        col.heading = headings[c];
        cols.push_back(col);
    }
    if (cols.size() < 4)
        return cols;
    cols[0].kind = RentRollColumn::Hidden;
    // The references into the vector stay valid because no column is added after this point.
    RentRollColumn& kubun = cols[1];
    kubun.kind = RentRollColumn::Combo;
    kubun.list = QStringLiteral("駐車場");
    kubun.width = 1100;
    kubun.textLimit = kubunLimit;
    RentRollColumn& meisho = cols[2];
    meisho.kind = RentRollColumn::Text;
    meisho.textLimit = meishoLimit;
    meisho.width = 2600;
    RentRollColumn& bai = cols[3];
    // The range 0 to 999 fits the 16-bit conversion in BreakdownMultiplier, which counts 0 as 1.
    bai.maxValue = QStringLiteral("999");
    bai.minValue = QStringLiteral("0");
    bai.separator = false;
    bai.width = 700;
    return cols;
}

QWidget* BreakdownScreen::RollBlock(std::vector<RentRollColumn> columns, int multiplierCol)
{
    // The columns are moved into the roll, so the local list must not be read after this.
    roll_->setColumns(std::move(columns));
    roll_->setMultiplierColumn(multiplierCol);
    auto* block = new QWidget(BuildParent());
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    insert_ = new QPushButton(QStringLiteral("行挿入"));
    copy_ = new QPushButton(QStringLiteral("同上"));
    delete_ = new QPushButton(QStringLiteral("行削除"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (const auto& [b, index] : {std::pair{insert_, 1}, std::pair{copy_, 2}, std::pair{delete_, 7}}) {
        b->setObjectName(QStringLiteral("CSCmdBtn2"));
        ctl::setArrayIndex(b, index);
        b->setAutoDefault(false);
        // Without focus of their own, the buttons leave the focus in the grid when clicked, so the
        // row being worked on stays the target.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);
    // Adding the grid to this layout makes the block its parent; until then it has none, so
    // RollBlock is meant to run once per screen.
    v->addWidget(grid_, 1);
    connect(insert_, &QPushButton::clicked, roll_, &RentRollGrid::InsertRow);
    connect(copy_, &QPushButton::clicked, roll_, &RentRollGrid::CopyAbove);
    connect(delete_, &QPushButton::clicked, roll_, &RentRollGrid::DeleteRow);
    BindGrid(grid_, spread_);
    JoinEnterOrder(grid_);
    return block;
}

RentRollRows BreakdownScreen::RollRows() const
{
    RentRollRows roll;
    roll.rows = roll_->DataRows();
    roll.records = roll_->DataRecords();
    roll.totals = roll_->RowCells(roll_->TotalsRow());
    roll.totalsRecord = roll_->TotalsRecord();
    return roll;
}

void BreakdownScreen::PutRollRows(const RentRollRows& roll)
{
    // PutRows takes the totals before the records, unlike the order in which RollRows fills the
    // structure; swapping arguments here would mix cells with records.
    roll_->PutRows(roll.rows, roll.totals, roll.records, roll.totalsRecord);
}

void BreakdownScreen::cmdPrint_Click(int mode)
{
    // The sheet is printed from the file: only once it holds what the screen shows.
    if (!SavedReportDb())
        return;
    PrintBreakdownSheet(mode, form_, Folder(), Report(), Node(), this);
}

void BreakdownScreen::LockComputed(QWidget* box)
{
    ctl::setReadOnly(box, true);
    ctl::setTabStop(box, false);
}

void BreakdownScreen::FitPages()
{
    // Resizing pages and laying them out can raise events that come back here through eventFilter;
    // the flag ends such a nested call at once.
    if (fitting_)
        return;
    fitting_ = true;
    const int visible = Container()->visibleWidth();
    for (int p = 1; p <= kBreakdownPages; ++p) {
        ctl::PictureBox* page = Page(p);
        // A screen may have fewer than four pages, so a number without a page is passed over.
        if (!page)
            continue;
        // Qt does not install the same filter twice on one object, so repeating this on each pass
        // adds no extra calls.
        page->installEventFilter(this);
        const QSize hint = page->sizeHint();
        // A hint of 620 by 900 in a view 800 wide gives 800 by 900; in a view 500 wide it stays
        // 620 by 900.
        const QSize want(std::max(hint.width(), visible), hint.height());
        // A page that already fits is left alone, which spares redrawing its picture and lets
        // layout requests posted by an earlier resize die out instead of looping.
        if (page->size() != want) {
            page->resize(want);
            SetResourcePictureWhenShown(page, QStringLiteral("BMP_GRABAR"));
        }
    }
    LayoutPages();
    fitting_ = false;
}

void BreakdownScreen::resizeEvent(QResizeEvent* e)
{
    RentRollScreen::resizeEvent(e);
    FitPages();
}

bool BreakdownScreen::eventFilter(QObject* watched, QEvent* e)
{
    // A page posts a layout request when its contents change their size needs, so its height
    // follows them. The event is still passed on to the base class below.
    if ((watched == Container()->viewport() && e->type() == QEvent::Resize)
        || (e->type() == QEvent::LayoutRequest && qobject_cast<ctl::PictureBox*>(watched)))
        FitPages();
    return RentRollScreen::eventFilter(watched, e);
}
