#include "screens/building/frmH41.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/widgets/CancelButton.h"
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

constexpr std::int32_t kLeaseRed = 255;  // the run time's colour value of red
constexpr int kLeaseBottom = 40;          // pixels under the page: OK and ｷｬﾝｾﾙ
constexpr int kLeasePageMinWidth = 480;   // below this the scroller scrolls instead

void leaseFailure(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const vb::VbError*>(&error))
        ShowErrMsg(*e);
    else
        ShowErrMsg(vb::ErrInvalidCall, QString::fromLocal8Bit(error.what()));
}

struct LeaseWaitCursor {
    LeaseWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LeaseWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Column widths in twips, columns 1 to 11.
constexpr int kLeaseWidths[L::kColumnCount] = {300, 1000, 2500, 700, 500, 1300, 1800, 1300, 1300, 1600, 2000};

}  // namespace

frmH41::frmH41(QWidget* parent)
    : ModalReportScreen(QStringLiteral("frmH41"), QStringLiteral("賃貸借"),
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
    const std::pair<QPushButton*, int> numbered[] = {{insert_, 1}, {delete_, 7}, {copy_, 2}};
    for (const auto& [b, index] : numbered) {
        b->setObjectName(QStringLiteral("CSCmdBtn2"));
        ctl::setArrayIndex(b, index);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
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

    bottom_ = new QWidget(this);
    bottom_->setObjectName(QStringLiteral("picBottom"));
    ok_ = new QPushButton(QStringLiteral("OK"), bottom_);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), bottom_);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* strip = new QHBoxLayout(bottom_);
    strip->setContentsMargins(8, 4, 24, 4);
    strip->addStretch(1);
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        strip->addWidget(b);
    }

    connect(insert_, &QPushButton::clicked, this, &frmH41::InsertRow_Click);
    connect(delete_, &QPushButton::clicked, this, &frmH41::DeleteRow_Click);
    connect(copy_, &QPushButton::clicked, this, &frmH41::CopyAbove_Click);
    connect(import_, &QPushButton::clicked, this, &frmH41::cmdImportH75_Click);
    connect(ok_, &QPushButton::clicked, this, &frmH41::cmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmH41::cmdCancel_Click);
    SetCancelButton(this, cancel_);
    connect(grid_, &SpreadGrid::change, this, &frmH41::CellChanged);
    connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) { CellChanged(col, row); });
    connect(grid_, &SpreadGrid::keyDown, this, [this](int& keyCode, int) {
        if (keyCode == 46) {
            DeleteBlock();
            keyCode = 0;
        }
    });
    if (ctl::SSPanel* jump = JumpButton(0))
        jump->installEventFilter(this);
    // The scroller learns its size only when it is shown: the page follows
    // its visible area whenever that changes, not only the window's resizes.
    Container()->viewport()->installEventFilter(this);
    resize(1060, 600);
}

frmH41::~frmH41()
{
    spread_.EndObject();
}

QPushButton* frmH41::CSCmdBtn2(int index) const
{
    switch (index) {
    case 1:
        return insert_;
    case 7:
        return delete_;
    case 2:
        return copy_;
    default:
        return nullptr;
    }
}

// --- opening and closing ------------------------------------------------------

void frmH41::AfterOpen()
{
    fitPage();
}

bool frmH41::zpfInputCheck()
{
    return true;
}

bool frmH41::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Container()->viewport() && e->type() == QEvent::Resize)
        fitPage();
    if (watched == JumpButton(0) && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        auto* jump = static_cast<QWidget*>(watched);
        QFont f = jump->font();
        f.setBold(e->type() == QEvent::Enter);
        jump->setFont(f);
    }
    return ModalReportScreen::eventFilter(watched, e);
}

void frmH41::resizeEvent(QResizeEvent* e)
{
    ModalReportScreen::resizeEvent(e);
    bottom_->setGeometry(0, height() - kLeaseBottom, width(), kLeaseBottom);
    bottom_->raise();
    fitPage();
}

void frmH41::fitPage()
{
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

void frmH41::StartGrids()
{
    spread_.StartObject(grid_);
    spread_.setMaxCols(L::kColumnCount);
    const QStringList heads = L::Headings();
    for (int c = 1; c <= L::kColumnCount; ++c) {
        // An empty heading would show the column's letter.
        spread_.setCellText(c, 0, vb::Variant(heads[c - 1].isEmpty() ? QStringLiteral(" ") : heads[c - 1]));
        spread_.setColWidth(c, kLeaseWidths[c - 1]);
        if (L::TextLimit(c) > 0)
            spread_.SetupCellTypeEdit(c, -1, 0, L::TextLimit(c), 0, 1);
    }
    spread_.setColWidth(0, 500);
    spread_.setRowHeight(0, 600);
    spread_.SetupCellTypeFloat(L::kBai, -1, 1, QStringLiteral("999"), QStringLiteral("0"), 0, false, false);
    spread_.SetupCellTypeCheck(L::kKuChk, -1, true);
    spread_.SetupCellTypeFloat(L::kTinKin, -1, 1, QStringLiteral("99999999999"), QStringLiteral("-99999999999"), 0,
                               false, true);
    spread_.SetupCellTypeFloat(L::kSikiTuki, -1, 1, QStringLiteral("999.9"), QStringLiteral("0"), 1, false, false);
    spread_.SetupCellTypeFloat(L::kSikiKin, -1, 1, QStringLiteral("99999999999"), QStringLiteral("-99999999999"), 0,
                               false, true);
    grid_->setColHidden(L::kMark, true);
    InitChinryoGrid();
}

void frmH41::EndGrids()
{
    spread_.EndObject();
}

int frmH41::totalsRow() const
{
    return spread_.MaxRows();
}

void frmH41::markTotalsRow()
{
    const int t = totalsRow();
    spread_.setCellText(0, t, vb::Variant(QStringLiteral("計")));
    spread_.setCellLock(-1, t, true);
    spread_.setCellForeColor(-1, t, kLeaseRed);
    // The vacancy mark has no total: no box on this row.
    spread_.SetupCellTypeLabel(L::kKuChk, t, QString(), false, 0, 0);
}

void frmH41::InitChinryoGrid()
{
    putLines({L::EmptyLine()});
}

void frmH41::putLine(int row, const L::Line& line)
{
    for (int c = 1; c <= L::kColumnCount; ++c) {
        if (L::IsNumberColumn(c) && !line[c].isEmpty())
            grid_->setNumberAt(c, row, vb::Val(line[c]));
        else
            grid_->setTextAt(c, row, line[c]);
    }
}

void frmH41::putLines(const std::vector<L::Line>& lines)
{
    spread_.setMaxRows(0);
    spread_.setMaxRows(static_cast<std::int32_t>(lines.size()) + 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        putLine(static_cast<int>(i) + 1, lines[i]);
    L::Line totals = L::EmptyLine();
    putLine(totalsRow(), totals);
    markTotalsRow();
}

std::vector<L::Line> frmH41::DataLines() const
{
    std::vector<L::Line> lines;
    for (int r = 1; r < totalsRow(); ++r) {
        L::Line line;
        for (int c = 1; c <= L::kColumnCount; ++c)
            line[c] = grid_->getTextAt(c, r);
        lines.push_back(line);
    }
    return lines;
}

void frmH41::CalcChinryoTotals()
{
    std::vector<L::Line> lines = DataLines();
    const L::Totals totals = L::CalcChinryoTotals(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        if (grid_->getTextAt(L::kSikiKin, r) != lines[i][L::kSikiKin])
            grid_->setNumberAt(L::kSikiKin, r, vb::Val(lines[i][L::kSikiKin]));
    }
    if (totalsRow() >= 1)
        putLine(totalsRow(), L::TotalsLine(totals));
}

void frmH41::CellChanged(int col, int row)
{
    (void)col;
    if (!Loaded() || changing_)
        return;
    changing_ = true;
    try {
        if (row >= 1 && row == totalsRow() - 1)
            spread_.InsertRow(totalsRow(), 1);
        CalcChinryoTotals();
    } catch (const std::exception& e) {
        leaseFailure(e);
    }
    changing_ = false;
}

void frmH41::DeleteBlock()
{
    int c1 = grid_->selBlockCol(), r1 = grid_->selBlockRow();
    int c2 = grid_->selBlockCol2(), r2 = grid_->selBlockRow2();
    if (c1 < 0 || c2 < 0) {
        c1 = 1;
        c2 = spread_.MaxCols();
    }
    if (r1 < 0 || r2 < 0) {
        r1 = 1;
        r2 = spread_.MaxRows();
    }
    // Rows inserted by the change handling come in above the totals row, so a
    // row of the block keeps its number.
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
            if (r < 1 || c < 1 || r >= totalsRow() || c > spread_.MaxCols() || spread_.CellLock(c, r))
                continue;
            grid_->setTextAt(c, r, QString());
            CellChanged(c, r);
        }
    }
}

// --- buttons ------------------------------------------------------------------

void frmH41::InsertRow_Click()
{
    const int r = grid_->activeRow();
    if (r < 1 || r >= totalsRow())
        return;
    spread_.InsertRow(r, 1);
    CalcChinryoTotals();
}

void frmH41::DeleteRow_Click()
{
    const int r = grid_->activeRow();
    if (r < 1)
        return;
    if (r == totalsRow()) {
        ui::msgBox(QStringLiteral("合計行は削除できません。"), ui::MsgIcon::Exclamation);
        return;
    }
    if (ui::msgBox(QString::number(r) + QStringLiteral("行目を削除しても良いですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel)
        != ui::MsgResult::Ok)
        return;
    spread_.DeleteRow(r, 1);
    // Like every row grid, never without a data row: one to type into again.
    if (totalsRow() == 1) {
        spread_.InsertRow(1, 1);
        putLine(1, L::EmptyLine());
    }
    CalcChinryoTotals();
}

void frmH41::CopyAbove_Click()
{
    const int r = grid_->activeRow();
    if (r < 1)
        return;
    if (r == 1 || r == totalsRow()) {
        ui::msgBox(QStringLiteral("この行には複写できません。"), ui::MsgIcon::Exclamation);
        return;
    }
    for (int c = 1; c <= spread_.MaxCols(); ++c)
        grid_->setTextAt(c, r, grid_->getTextAt(c, r - 1));
    if (r == totalsRow() - 1)
        spread_.InsertRow(totalsRow(), 1);
    CalcChinryoTotals();
}

void frmH41::cmdImportH75_Click()
{
    dao::Database* db = ReportDb();
    if (!db || !db->isOpen() || Report() == 0)
        return;
    const QString pickName = QStringLiteral("frmDlgListBkn");
    if (!IsFormClassRegistered(pickName)) {
        PutStatusBar(QStringLiteral("物件の選択が使えません。"));
        return;
    }
    try {
        const std::int32_t group = L::GroupOf(*db, Report(), Node());
        QWidget* pick = NewFormByName(pickName);
        if (!pick)
            return;
        QVariant chosen;
        CallFormMethod(pick, "ShowForm", {Folder(), Report(), 6, group, false, QString()}, &chosen);
        ReleaseForm(pick);
        const std::int32_t income = CnvLngVal(vb::Variant(chosen.toString()));
        if (income == 0)
            return;
        if (totalsRow() - 1 > 1
            && ui::msgBox(QStringLiteral("現在のデータはクリアされます。よろしいですか？"), ui::MsgIcon::Question,
                          ui::MsgButtons::OkCancel)
                   != ui::MsgResult::Ok)
            return;
        LeaseWaitCursor wait;
        PutStatusBar(QStringLiteral("読み込んでいます..."));
        // Read first: a failed read leaves the grid as it was.
        const std::vector<L::Line> lines = L::ImportRentRoll(*db, Report(), income);
        putLines(lines);
        CalcChinryoTotals();
    } catch (const std::exception& e) {
        leaseFailure(e);
    }
    PutStatusBar(QString());
}

// --- load and save --------------------------------------------------------------

void frmH41::LoadRecords(dao::Database& db)
{
    ModalReportScreen::LoadRecords(db);
    InitChinryoGrid();
    import_->setEnabled(false);
    putLines(L::LoadRentRoll(db, Report(), Node()));
    import_->setEnabled(L::HasIncomeNode(db, Report(), Node()));
    CalcChinryoTotals();
}

void frmH41::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    if (!zpfInputCheck())
        return;
    L::Line last;
    for (int c = 1; c <= L::kColumnCount; ++c)
        last[c] = grid_->getTextAt(c, totalsRow());
    L::SaveRentRoll(db, Report(), Node(), DataLines(), last);
}
