/*
 * Runs the window in which a node's lease rows are edited: it builds the page and leaves row
 * handling to a shared RentRollGrid, while the arithmetic and the database work sit in the
 * frmH41Model functions. Loading clears the grid, puts the stored rows in and recomputes deposits
 * and totals; an import from an income node takes the same last two steps. The grid helper gets
 * CalcChinryoTotals as its compute callback. Between load and save the cells are the working copy:
 * saving reads the data rows and the totals row back out of them.
 */
#include "screens/building/frmH41.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ResourcePictures.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace {

namespace L = frmH41Model;

constexpr int kLeasePageMinWidth = 480;   // below this the scroller scrolls instead

// A VbError is shown as it is; another exception goes out under ErrInvalidCall, with its what()
// text read in the local 8-bit encoding.
void leaseFailure(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const vb::VbError*>(&error))
        ShowErrMsg(*e);
    else
        ShowErrMsg(vb::ErrInvalidCall, QString::fromLocal8Bit(error.what()));
}

// Ties the wait cursor to a scope, so a thrown read error restores it too. Qt stacks override
// cursors, so each set needs exactly one restore.
struct LeaseWaitCursor {
    LeaseWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LeaseWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Column widths in twips, columns 1 to 11.
constexpr int kLeaseWidths[L::kColumnCount] = {300, 1000, 2500, 700, 500, 1300, 1800, 1300, 1300, 1600, 2000};

// Derives each column's kind from the model: a text limit above 0 makes it text, otherwise it
// starts as a number. The mark and vacancy columns also have limit 0, so they come out as numbers
// first and are corrected below.
std::vector<RentRollColumn> leaseColumns()
{
    const QStringList heads = L::Headings();
    std::vector<RentRollColumn> cols;
    for (int c = 1; c <= L::kColumnCount; ++c) {
        RentRollColumn col;
        // The lists count from 0 and the columns from 1, so column 2 takes heading 1.
        col.heading = heads[c - 1];
        col.width = kLeaseWidths[c - 1];
        col.kind = L::TextLimit(c) > 0 ? RentRollColumn::Text : RentRollColumn::Number;
        col.textLimit = L::TextLimit(c);
        cols.push_back(col);
    }
    cols[L::kMark - 1].kind = RentRollColumn::Hidden;
    cols[L::kBai - 1].maxValue = QStringLiteral("999");
    cols[L::kBai - 1].minValue = QStringLiteral("0");
    cols[L::kBai - 1].separator = false;
    cols[L::kKuChk - 1].kind = RentRollColumn::Check;
    // Months are kept to one decimal, from 0 to 999.9.
    cols[L::kSikiTuki - 1].maxValue = QStringLiteral("999.9");
    cols[L::kSikiTuki - 1].minValue = QStringLiteral("0");
    cols[L::kSikiTuki - 1].decimals = 1;
    cols[L::kSikiTuki - 1].separator = false;
    return cols;
}

// A lease line as the shared grid's cells and back.
RentRollGrid::Cells leaseCells(const L::Line& line)
{
    // Copies the unused slot 0 as well, so a cell keeps its column number as index: 12 entries for
    // 11 columns.
    RentRollGrid::Cells cells;
    for (const QString& c : line.cell)
        cells << c;
    return cells;
}

// Reads from index 1 and stops at the shorter length; columns that a short row lacks stay empty.
L::Line leaseLine(const RentRollGrid::Cells& cells)
{
    L::Line line;
    for (int c = 1; c <= L::kColumnCount && c < cells.size(); ++c)
        line[c] = cells[c];
    return line;
}

}  // namespace

frmH41::frmH41(QWidget* parent)
    : RentRollScreen(QStringLiteral("frmH41"), QStringLiteral("賃貸借"),
                     QStringLiteral("ホーム > 評価書 > 物件（建物）　> 賃貸借内訳"), parent)
{
    // The window's own caption is the breadcrumb; the rows stamp the report themselves.
    setWindowTitle(Address());
    switches().stamp = false;

    QGridLayout* g = AddPage(QStringLiteral("1 総収入"), QStringLiteral("1 賃貸借内容"));
    insert_ = new QPushButton(QStringLiteral("行挿入"));
    delete_ = new QPushButton(QStringLiteral("行削除"));
    copy_ = new QPushButton(QStringLiteral("同上"));
    import_ = new QPushButton(QStringLiteral("収益から取込..."));
    import_->setObjectName(QStringLiteral("cmdImportH75"));
    // The three row buttons share one object name and are told apart by their array index.
    const std::pair<QPushButton*, int> numbered[] = {{insert_, 1}, {delete_, 7}, {copy_, 2}};
    for (const auto& [b, index] : numbered) {
        b->setObjectName(QStringLiteral("CSCmdBtn2"));
        ctl::setArrayIndex(b, index);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // Without focus a click leaves the current cell where it is, and without auto-default Enter
    // does not press a button of the window.
    for (QPushButton* b : {insert_, delete_, copy_, import_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    g->addLayout(buttons, 0, 0);

    grid_ = new SpreadGrid;
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    ctl::setArrayIndex(grid_, 1);
    // The grid takes the page's width, which follows the window (fitPage).
    grid_->setMinimumSize(kLeasePageMinWidth - 60, 320);
    BindGrid(grid_, spread_);
    JoinEnterOrder(grid_);
    g->addWidget(grid_, 1, 0);
    g->setColumnStretch(0, 1);

    AddButtonStrip();

    connect(insert_, &QPushButton::clicked, this, &frmH41::InsertRow_Click);
    connect(delete_, &QPushButton::clicked, this, &frmH41::DeleteRow_Click);
    connect(copy_, &QPushButton::clicked, this, &frmH41::CopyAbove_Click);
    connect(import_, &QPushButton::clicked, this, &frmH41::cmdImportH75_Click);
    // The helper works on the grid and spread bound above, so it is created after them. Its gate
    // answers with Loaded(), and its compute step comes back to this class.
    roll_ = new RentRollGrid(grid_, spread_, this);
    roll_->setColumns(leaseColumns());
    roll_->setMultiplierColumn(L::kBai);
    roll_->setGate([this] { return Loaded(); });
    roll_->setCompute([this] { CalcChinryoTotals(); });
    // The scroller learns its size only when it is shown: the page follows
    // its visible area whenever that changes, not only the window's resizes.
    Container()->viewport()->installEventFilter(this);
    resize(1060, 600);
}

// --- opening and closing ------------------------------------------------------

void frmH41::AfterOpen()
{
    fitPage();
}

// Watches only the viewport's resizes and passes each event on to the base, so nothing is
// swallowed.
bool frmH41::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Container()->viewport() && e->type() == QEvent::Resize)
        fitPage();
    return RentRollScreen::eventFilter(watched, e);
}

void frmH41::resizeEvent(QResizeEvent* e)
{
    RentRollScreen::resizeEvent(e);
    fitPage();
}

// Sets the page to the visible width but not below the minimum: 300 visible gives 480, 900 gives
// 900. The early return on an equal width also ends the loop when laying out the pages resizes the
// viewport again.
void frmH41::fitPage()
{
    // Resize events can arrive while there is no page yet.
    ctl::PictureBox* page = Page(1);
    if (!page)
        return;
    const int w = std::max(kLeasePageMinWidth, Container()->visibleWidth());
    if (page->width() == w)
        return;
    page->resize(w, page->height());
    SetResourcePictureWhenShown(page, QStringLiteral("BMP_GRABAR"));
    LayoutPages();
}

// --- the grid -----------------------------------------------------------------

int frmH41::totalsRow() const
{
    return roll_->TotalsRow();
}

void frmH41::InitChinryoGrid()
{
    roll_->Clear();
}

// The lines carry no totals, so both callers run CalcChinryoTotals right afterwards.
void frmH41::putLines(const std::vector<L::Line>& lines)
{
    std::vector<RentRollGrid::Cells> rows;
    for (const L::Line& line : lines)
        rows.push_back(leaseCells(line));
    roll_->PutRows(rows);
}

// Returns copies; changing them does not change the grid.
std::vector<L::Line> frmH41::DataLines() const
{
    std::vector<L::Line> lines;
    for (const RentRollGrid::Cells& cells : roll_->DataRows())
        lines.push_back(leaseLine(cells));
    return lines;
}

// Lets the model fill in deposits on a copy of the rows, then carries only the differences back to
// the cells before the totals row is written.
void frmH41::CalcChinryoTotals()
{
    std::vector<L::Line> lines = DataLines();
    const L::Totals totals = L::CalcChinryoTotals(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // Only a deposit whose text changed is written, so rows without a months figure keep what
        // was typed.
        if (grid_->getTextAt(L::kSikiKin, r) != lines[i][L::kSikiKin])
            grid_->setNumberAt(L::kSikiKin, r, vb::Val(lines[i][L::kSikiKin]));
    }
    if (totalsRow() >= 1)
        roll_->PutRow(totalsRow(), leaseCells(L::TotalsLine(totals)));
}

void frmH41::CellChanged(int col, int row)
{
    roll_->CellChanged(col, row);
}

void frmH41::DeleteBlock()
{
    roll_->DeleteBlock();
}

// --- buttons ------------------------------------------------------------------

void frmH41::InsertRow_Click()
{
    roll_->InsertRow();
}

void frmH41::DeleteRow_Click()
{
    roll_->DeleteRow();
}

void frmH41::CopyAbove_Click()
{
    roll_->CopyAbove();
}

// Picks an income node, asks before replacing rows, reads, and then fills the grid. Nothing is
// stored here; the imported rows reach the database with the next save.
void frmH41::cmdImportH75_Click()
{
    dao::Database* db = ReportDb();
    if (!db || !db->isOpen() || Report() == 0)
        return;
    const QString pickName = QStringLiteral("frmDlgListBkn");
    // The dialog is created by its registered name, so this screen needs no link to its class.
    if (!IsFormClassRegistered(pickName)) {
        PutStatusBar(QStringLiteral("物件の選択が使えません。"));
        return;
    }
    try {
        // The dialog gets this node's group together with 6, the model's income kind.
        const std::int32_t group = L::GroupOf(*db, Report(), Node());
        QWidget* pick = NewFormByName(pickName);
        if (!pick)
            return;
        QVariant chosen;
        CallFormMethod(pick, "ShowForm", {Folder(), Report(), 6, group, false, QString()}, &chosen);
        ReleaseForm(pick);
        // An answer that reads as 0 ends the import with the grid untouched.
        const std::int32_t income = CnvLngVal(vb::Variant(chosen.toString()));
        if (income == 0)
            return;
        // The totals row comes last, so its number less one is the count of data rows. With the
        // totals in row 3 there are two and the question is asked; with the totals in row 2 it is
        // not.
        if (totalsRow() - 1 > 1
            && ui::msgBox(QStringLiteral("現在のデータはクリアされます。よろしいですか？"), ui::MsgIcon::Question,
                          ui::MsgButtons::OkCancel)
                   != ui::MsgResult::Ok)
            return;
        // Set only after both dialogs are done, so they appear with the normal cursor.
        LeaseWaitCursor wait;
        PutStatusBar(QStringLiteral("読み込んでいます..."));
        // Read first: a failed read leaves the grid as it was.
        const std::vector<L::Line> lines = L::ImportRentRoll(*db, Report(), income);
        putLines(lines);
        CalcChinryoTotals();
    } catch (const std::exception& e) {
        leaseFailure(e);
    }
    // Reached after success and after a reported failure alike, so the reading message does not
    // stay behind.
    PutStatusBar(QString());
}

// --- load and save --------------------------------------------------------------

void frmH41::LoadRecords(dao::Database& db)
{
    RentRollScreen::LoadRecords(db);
    InitChinryoGrid();
    // Off until the rows are in: a read that raises leaves the button disabled.
    import_->setEnabled(false);
    putLines(L::LoadRentRoll(db, Report(), Node()));
    import_->setEnabled(L::HasIncomeNode(db, Report(), Node()));
    // The stored totals row is not loaded, so the totals are computed here from the data rows.
    CalcChinryoTotals();
}

void frmH41::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    // A failed input check ends the save before anything is written.
    if (!zpfInputCheck())
        return;
    L::Line last;
    // Takes the totals as the cells show them, without recomputing; they must be current when the
    // save starts.
    for (int c = 1; c <= L::kColumnCount; ++c)
        last[c] = grid_->getTextAt(c, totalsRow());
    L::SaveRentRoll(db, Report(), Node(), DataLines(), last);
}
