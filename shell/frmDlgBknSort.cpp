/*
 * Lets the user put a report's properties into listing order and stores that order when the dialog
 * closes with OK. OpenReport opens the database, binds the grid and calls Load_Data; the rows come
 * from frmDlgBknSortModel, and sorting or moving rows changes the grid alone. The buttons just set
 * ok_ and end the dialog: the store runs in done(), through Save_Data, while the connection is
 * still open. A ReadMark and a picture of the grid taken at the read decide what happens when
 * another machine saved the report in between.
 */
#include "shell/frmDlgBknSort.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/StoreOverAsk.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "shell/frmDlgBknSortModel.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum BknSortCol { kSortCodeCol = 2, kSortKindCol = 3, kSortNoCol = 4, kSortValueCol = 5 };

// Clears the status text and the progress bar of the main window; without a main window it does
// nothing.
void resetMainStatus()
{
    if (frmMain* main = frmMain::instance()) {
        main->Put_StatusBar(QStringLiteral("Status"), QString());
        main->Initialize_ProgressBar(0, 0, 0);
    }
}

}  // namespace

frmDlgBknSort::frmDlgBknSort(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgBknSort"));
    SetFormClassName(this, QStringLiteral("frmDlgBknSort"));
    setWindowTitle(QStringLiteral("物件並び替え"));

    auto* heading = new QLabel(QStringLiteral("物件並び替え"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    auto* note = new QLabel(QStringLiteral("順序を設定して下さい"), this);

    grid_ = new SpreadGrid(this);
    grid_->setObjectName(QStringLiteral("vaSpread1_1"));
    grid_->setMaxCols(5);
    grid_->setMaxRows(0);
    grid_->setTextAt(kSortKindCol, 0, QStringLiteral("種類"));
    grid_->setTextAt(kSortNoCol, 0, QStringLiteral("物件番号"));
    grid_->setColWidth(0, 450);
    grid_->setColWidth(kSortKindCol, 2000);
    grid_->setColWidth(kSortNoCol, 2200);
    // Column 1 is unused; code and value are kept for saving and sorting.
    for (int c : {1, int(kSortCodeCol), int(kSortValueCol)})
        grid_->setColHidden(c, true);
    grid_->setOperationMode(spread::OperationRowMode);
    // While Load_Data fills the grid, loaded_ is false and row changes are ignored; Load_Data sets
    // the buttons itself once the rows are in. A newRow below 1 means no row is entered.
    connect(grid_, &SpreadGrid::leaveCell, this, [this](int, int, int, int newRow, bool&) {
        if (loaded_ && newRow >= 1)
            updateMoveButtons(newRow);
    });
    connect(grid_, &SpreadGrid::textTipFetch, this, [this](int col, int row, QString& tip) {
        if (col >= 1 && row >= 1)
            tip = spread_.CellToolTipText(col, row);
    });

    auto* sort = new QPushButton(QStringLiteral("物件番号で並べ替え"), this);
    sort->setObjectName(QStringLiteral("cmdBknSort"));
    up_ = new QPushButton(QStringLiteral("上へ移動　　　"), this);
    up_->setObjectName(QStringLiteral("cmdMove_0"));
    down_ = new QPushButton(QStringLiteral("下へ移動　　　"), this);
    down_->setObjectName(QStringLiteral("cmdMove_1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(sort, &QPushButton::clicked, this, &frmDlgBknSort::SortByNumber);
    connect(up_, &QPushButton::clicked, this, [this] { MoveRow(true); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveRow(false); });
    connect(ok, &QPushButton::clicked, this, &frmDlgBknSort::pressOK);
    connect(cancel, &QPushButton::clicked, this, &frmDlgBknSort::pressCancel);
    SetCancelButton(this, cancel);

    auto* side = new QVBoxLayout;
    side->addWidget(sort);
    side->addSpacing(12);
    side->addWidget(up_);
    side->addWidget(down_);
    side->addStretch(1);
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addLayout(body, 1);
    resize(520, 400);
}

// done() releases the same two things on an ordinary close. Here they cover a dialog destroyed
// without passing through done(), such as one prepared with OpenReport and not shown.
frmDlgBknSort::~frmDlgBknSort()
{
    spread_.EndObject();
    CloseDB(db_);
}

bool frmDlgBknSort::ShowForm(const QString& folder, int reportCode)
{
    if (!OpenReport(folder, reportCode))
        return false;
    exec();
    return ok_ && saved_;
}

bool frmDlgBknSort::OpenReport(const QString& folder, std::int32_t reportCode)
{
    ok_ = false;
    saved_ = false;
    // Both ways of failing end in false: an exception is shown here first, while a plain false
    // from OpenProjectDB returns with no further box from this method.
    try {
        if (!OpenProjectDB(db_, folder, QStringLiteral("H"), false))
            return false;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
    spread_.StartObject(grid_);
    Load_Data(reportCode);
    return true;
}

// Fills the grid from the stored order, at the opening and again after a save that was not stored.
// Report 0 reads nothing and leaves loaded_ false. A database error is shown here and does not
// reach the caller; the status bar and cursor are reset on both paths.
void frmDlgBknSort::Load_Data(std::int32_t reportCode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loaded_ = false;
    report_ = reportCode;
    try {
        if (reportCode != 0) {
            if (frmMain* main = frmMain::instance())
                main->Initialize_ProgressBar(0, 0, 0);
            // The mark is taken before the rows are read. Taken afterwards, a save by another
            // machine between the two steps would count as already seen, and its order could be
            // overwritten without a question.
            mark_.take(db_);
            const std::vector<frmDlgBknSortModel::Row> rows = frmDlgBknSortModel::LoadRows(db_, reportCode);
            // Going through 0 rows drops what an earlier read left in the cells before the new
            // count is set.
            spread_.setMaxRows(0);
            spread_.setMaxRows(static_cast<std::int32_t>(rows.size()));
            grid_->setCol(-1);
            grid_->setRow(-1);
            grid_->setCellType(spread::TypeStaticText);
            std::int32_t r = 0;
            for (const frmDlgBknSortModel::Row& row : rows) {
                ++r;
                spread_.setCellText(kSortCodeCol, r, vb::Variant(QString::number(row.code)));
                spread_.setCellText(kSortKindCol, r, vb::Variant(row.kindLabel));
                spread_.setCellText(kSortNoCol, r, vb::Variant(row.number));
                spread_.setCellText(kSortValueCol, r, vb::Variant(row.numeric));
            }
            // The first row becomes the active one so that the move buttons have a row to work on;
            // an empty list has none.
            if (r > 0)
                grid_->setActiveCell(kSortKindCol, 1);
            updateMoveButtons(grid_->activeRow());
            loaded_ = true;
            // The picture of the grid has to come last, with rows and active cell in place, since
            // Save_Data compares against it to tell whether the user moved anything.
            shownAtRead_.Take();
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    resetMainStatus();
    QApplication::restoreOverrideCursor();
}

// Collects the codes from top to bottom of the grid and hands them to SaveOrder through the read
// mark. False means either a shown database error or a store that was refused; readAgain_ is true
// in the second case alone, and done() tells the two apart by it. With no report or no bound grid
// there is nothing to store, which counts as success.
bool frmDlgBknSort::Save_Data()
{
    if (report_ == 0 || !spread_.grid())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    readAgain_ = false;
    try {
        std::vector<std::int32_t> codes;
        const std::int32_t last = grid_->dataRowCnt();
        for (std::int32_t r = 1; r <= last; ++r)
            codes.push_back(vb::Variant(spread_.CellText(kSortCodeCol, r)).toLong());
        // An order read before another machine saved the report is not
        // stored over that save without the user's word.
        // Nothing moved, the other machine's order stays with no box.
        readAgain_ = mark_.store(db_, [&] { frmDlgBknSortModel::SaveOrder(db_, report_, codes); }, AskStoreOver,
                                 [this] { return shownAtRead_.Untouched(); })
                     == dao::ReadMark::Outcome::NotStored;
        ok = !readAgain_;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        ok = false;
    }
    resetMainStatus();
    QApplication::restoreOverrideCursor();
    // Reading again waits until this method's own wait cursor is restored, as Load_Data sets and
    // restores one itself.
    if (readAgain_)
        Load_Data(report_);
    return ok;
}

void frmDlgBknSort::SortByNumber()
{
    const int rows = grid_->dataRowCnt();
    if (rows < 2)
        return;
    // The grid's sort keeps equal keys in place: the second key goes first.
    grid_->sortRows(kSortNoCol, true, 1, rows);
    grid_->sortRows(kSortValueCol, true, 1, rows);
    updateMoveButtons(grid_->activeRow());
}

// The insert position counts rows while the old row is still there. Row 3 moved up goes in before
// row 2 and ends as row 2; moved down it goes in before row 5, and once old row 3 is gone it
// stands as row 4. Hence row + 2 for the insert but row + 1 for the new active row.
void frmDlgBknSort::MoveRow(bool up)
{
    const int row = grid_->activeRow();
    const int rows = grid_->dataRowCnt();
    if (row < 1 || row > rows)
        return;
    if (up ? row == 1 : row == rows)
        return;
    // Into an empty row before the target place; the old row goes.
    spread_.MoveRowData(up ? row - 1 : row + 2, row, 0);
    const int moved = up ? row - 1 : row + 1;
    spread_.MoveActiveCell(kSortKindCol, moved);  // column 1 is hidden
    updateMoveButtons(moved);
    grid_->setFocus();
}

// With three rows, row 1 allows down, row 2 both and row 3 up; a single row allows neither.
void frmDlgBknSort::updateMoveButtons(int row)
{
    const int rows = grid_->dataRowCnt();
    up_->setEnabled(row > 1);
    down_->setEnabled(row >= 1 && row < rows);
}

// Nothing is stored here: accept() leads to done(), which sees ok_ and saves.
void frmDlgBknSort::pressOK()
{
    ok_ = true;
    accept();
}

void frmDlgBknSort::pressCancel()
{
    ok_ = false;
    reject();
}

// Every way of closing, the cancel button included, comes through here, and ok_ decides whether to
// store. saved_ keeps a stored order from being stored twice. After a database error the dialog
// still closes, with saved_ false, so ShowForm returns false. Grid and connection are released
// only after the save, which needs both.
void frmDlgBknSort::done(int result)
{
    if (ok_ && !saved_) {
        saved_ = Save_Data();
        // Returning without QDialog::done keeps the modal loop running; ok_ is taken back so that
        // a later cancel does not save.
        if (readAgain_) {
            ok_ = false;
            return;  // stays open with the order as the file holds it
        }
    }
    spread_.EndObject();
    CloseDB(db_);
    QDialog::done(result);
}
