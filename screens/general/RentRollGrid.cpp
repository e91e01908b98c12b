/*
 * Runs a sheet of unit rows with a totals row kept last, and a list of records parallel to the
 * rows. setColumns has to come before Start, which types the columns from that list and leaves one
 * empty unit row. Edits, block clearing and the row commands then change sheet and records
 * together and have the owner's callback work out the figures again. Row r has its record at index
 * r - 1, so the totals record is the last one.
 */
#include "screens/general/RentRollGrid.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbRuntime.h"
#include "screens/general/RentRollRules.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::int32_t kRollRed = 255;  // the run time's colour value of red
constexpr int kRollDeleteKey = 46;
constexpr int kRollCharTwips = 200;  // a full-width character of the heading font
constexpr int kRollMinWidth = 700;
constexpr int kRollMaxWidth = 2600;

int rollWidth(const RentRollColumn& col)
{
    if (col.width > 0)
        return col.width;
    // Without a width of its own a column is sized by its heading: 5 characters give 5 * 200 + 200
    // = 1200, 2 characters give 600 and are raised to 700, 13 give 2800 and are cut to 2600.
    return std::clamp(int(col.heading.size()) * kRollCharTwips + 200, kRollMinWidth, kRollMaxWidth);
}

}  // namespace

RentRollGrid::RentRollGrid(SpreadGrid* grid, ClaSpread& spread, QObject* parent)
    : QObject(parent), grid_(grid), spread_(spread)
{
    connect(grid_, &SpreadGrid::change, this, &RentRollGrid::CellChanged);
    connect(grid_, &SpreadGrid::buttonClicked, this, [this](int col, int row, int) { CellChanged(col, row); });
    connect(grid_, &SpreadGrid::keyDown, this, [this](int& keyCode, int shift) {
        // The bits of clearShift_ must all be held, though further ones may be; with 0 the plain
        // key is enough. keyCode is a reference, so the grid gets the 0 back.
        if (keyCode == kRollDeleteKey && (shift & clearShift_) == clearShift_) {
            DeleteBlock();
            keyCode = 0;
        }
    });
}

void RentRollGrid::setMultiplierColumn(int col)
{
    // New rows start with "1" in this column; a column of 0 or less takes the default away again.
    // EmptyCells reads the same defaults.
    spread::setRowDefaults(grid_, col > 0 ? spread::RowDefaults{{col, QStringLiteral("1")}} : spread::RowDefaults());
}

void RentRollGrid::setColumns(std::vector<RentRollColumn> columns)
{
    columns_ = std::move(columns);
}

void RentRollGrid::Start()
{
    spread_.setMaxCols(ColumnCount());
    for (int c = 1; c <= ColumnCount(); ++c) {
        const RentRollColumn& col = Column(c);
        // An empty heading would show the column's letter.
        spread_.setCellText(c, 0, vb::Variant(col.heading.isEmpty() ? QStringLiteral(" ") : col.heading));
        spread_.setColWidth(c, rollWidth(col));
        switch (col.kind) {
        case RentRollColumn::Text:
            spread_.SetupCellTypeEdit(c, -1, 0, col.textLimit, spread::CharSetAscii, spread::CaseDefault);
            break;
        case RentRollColumn::Number:
            spread_.SetupCellTypeFloat(c, -1, 1, col.maxValue, col.minValue, std::int16_t(col.decimals), false,
                                       col.separator);
            break;
        case RentRollColumn::Check:
            spread_.SetupCellTypeCheck(c, -1, true);
            break;
        case RentRollColumn::Combo: {
            // The combo type is set through the grid's current column and row, so block mode is
            // off meanwhile and then put back as it was. Row -1 addresses the whole column.
            const bool block = grid_->blockMode();
            grid_->setBlockMode(false);
            grid_->setCol(c);
            grid_->setRow(-1);
            grid_->setCellType(spread::TypeComboBox);
            grid_->setTypeComboBoxList(col.list);
            grid_->setTypeComboBoxEditable(true);
            grid_->setTypeMaxEditLen(col.textLimit);
            grid_->setBlockMode(block);
            break;
        }
        case RentRollColumn::Hidden:
            grid_->setColHidden(c, true);
            break;
        }
        if (col.locked)
            spread_.setCellLock(c, -1, true);
    }
    spread_.setColWidth(0, 500);
    spread_.setRowHeight(0, 600);
    // This has to come last: the totals row's lock and label cells are laid over the column-wide
    // types set above.
    Clear();
}

int RentRollGrid::TotalsRow() const
{
    // The totals row is found by position, so its number changes with each row inserted or
    // deleted; ask again after such a step instead of keeping the value.
    return spread_.MaxRows();
}

RentRollGrid::Cells RentRollGrid::EmptyCells() const
{
    Cells cells;
    // Index 0 is a filler for the row heading, so that cells[c] belongs to column c.
    for (int c = 0; c <= ColumnCount(); ++c)
        cells << QString();
    for (const auto& [c, data] : spread::rowDefaults(grid_).cells())
        if (c <= ColumnCount())
            cells[c] = data;
    return cells;
}

void RentRollGrid::Clear()
{
    PutRows({EmptyCells()});
}

void RentRollGrid::markTotalsRow()
{
    const int t = TotalsRow();
    spread_.setCellText(0, t, vb::Variant(QStringLiteral("計")));
    spread_.setCellLock(-1, t, true);
    spread_.setCellForeColor(-1, t, kRollRed);
    // A check or a choice has no total: no box on this row.
    for (int c = 1; c <= ColumnCount(); ++c)
        if (Column(c).kind == RentRollColumn::Check || Column(c).kind == RentRollColumn::Combo)
            spread_.SetupCellTypeLabel(c, t, QString(), false, 0, 0);
}

void RentRollGrid::PutRow(int row, const Cells& cells)
{
    for (int c = 1; c <= ColumnCount(); ++c) {
        // A row shorter than the column list blanks the remaining columns. Empty text in a number
        // column is written as text, because Val would turn the blank into 0.
        const QString text = c < cells.size() ? cells[c] : QString();
        if (Column(c).kind == RentRollColumn::Number && !text.isEmpty())
            grid_->setNumberAt(c, row, vb::Val(text));
        else
            grid_->setTextAt(c, row, text);
    }
}

void RentRollGrid::PutRows(const std::vector<Cells>& rows, const Cells& totals, const std::vector<Record>& records,
                           const Record& totalsRecord)
{
    // Going through 0 rows drops the old totals row, whose lock, colour and labels would otherwise
    // end up on a unit row when the sheet grows. With 3 rows given, the sheet then has 4 and the
    // totals are in row 4.
    spread_.setMaxRows(0);
    spread_.setMaxRows(static_cast<std::int32_t>(rows.size()) + 1);
    // One record per unit row plus one for the totals; rows beyond the end of the given records
    // keep an empty one.
    records_.assign(rows.size() + 1, Record());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PutRow(static_cast<int>(i) + 1, rows[i]);
        if (i < records.size())
            records_[i] = records[i];
    }
    records_.back() = totalsRecord;
    PutRow(TotalsRow(), totals);
    markTotalsRow();
}

RentRollGrid::Cells RentRollGrid::RowCells(int row) const
{
    Cells cells;
    cells << QString();
    for (int c = 1; c <= ColumnCount(); ++c)
        cells << grid_->getTextAt(c, row);
    return cells;
}

std::vector<RentRollGrid::Cells> RentRollGrid::DataRows() const
{
    std::vector<Cells> rows;
    for (int r = 1; r < TotalsRow(); ++r)
        rows.push_back(RowCells(r));
    return rows;
}

bool RentRollGrid::recordsFollowRows() const
{
    // Rows changed past this grid's own steps: a record could land on the
    // wrong row, so none is carried.
    return !records_.empty() && records_.size() == std::size_t(std::max(0, TotalsRow()));
}

std::vector<RentRollGrid::Record> RentRollGrid::DataRecords() const
{
    // The result has one entry per unit row in either case, empty ones when the records are out of
    // step, so it can be paired with DataRows by index.
    std::vector<Record> out(std::size_t(std::max(0, TotalsRow() - 1)));
    if (recordsFollowRows())
        std::copy(records_.begin(), records_.begin() + std::ptrdiff_t(out.size()), out.begin());
    return out;
}

RentRollGrid::Record RentRollGrid::TotalsRecord() const
{
    return recordsFollowRows() ? records_.back() : Record();
}

void RentRollGrid::insertAt(int row)
{
    spread_.InsertRow(row, 1);
    // The record goes in at the same place as the row. Inserting at totals row 4 puts an empty
    // record at index 3 and moves the totals record to index 4.
    if (row >= 1 && std::size_t(row - 1) <= records_.size())
        records_.insert(records_.begin() + (row - 1), Record());
}

void RentRollGrid::compute()
{
    if (!compute_)
        return;
    // A std::exception from the callback ends here as a message, so CellChanged still gets to
    // reset changing_.
    try {
        compute_();
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

void RentRollGrid::CellChanged(int col, int row)
{
    (void)col;
    // changing_ keeps out changes reported while this method inserts a row or the callback writes
    // its figures; without it they could start the whole step again.
    if (!changes() || changing_)
        return;
    changing_ = true;
    // A change in the last unit row adds an empty one below it for further typing: with the totals
    // in row 5, a change in row 4 inserts a new row 5 and the totals move to 6.
    if (row >= 1 && row == TotalsRow() - 1)
        insertAt(TotalsRow());
    compute();
    changing_ = false;
}

void RentRollGrid::DeleteBlock()
{
    int c1 = grid_->selBlockCol(), r1 = grid_->selBlockRow();
    int c2 = grid_->selBlockCol2(), r2 = grid_->selBlockRow2();
    // A negative block coordinate stands for the full extent in that direction, as when whole rows
    // or columns are selected.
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
            // Tested cell by cell, so a block that reaches over locked cells or the totals row
            // still has its other cells cleared. TotalsRow is asked each time because CellChanged
            // may have added a row.
            if (r < 1 || c < 1 || r >= TotalsRow() || c > spread_.MaxCols() || spread_.CellLock(c, r))
                continue;
            grid_->setTextAt(c, r, QString());
            CellChanged(c, r);
        }
    }
}

void RentRollGrid::InsertRow()
{
    const int r = grid_->activeRow();
    // The new row goes in above the active one; the totals row is refused as a place.
    if (r < 1 || r >= TotalsRow())
        return;
    insertAt(r);
    compute();
}

void RentRollGrid::DeleteRow()
{
    const int r = grid_->activeRow();
    if (r < 1 || !rentroll::MayDeleteRow(r, TotalsRow()))
        return;
    spread_.DeleteRow(r, 1);
    // The record leaves with its row, or the records below would belong to the wrong units.
    if (std::size_t(r - 1) < records_.size())
        records_.erase(records_.begin() + (r - 1));
    // Like every row grid, never without a unit row: one to type into again.
    if (TotalsRow() == 1)
        insertAt(1);
    compute();
}

void RentRollGrid::CopyAbove()
{
    const int r = grid_->activeRow();
    if (r < 1 || !rentroll::MayCopyAbove(r, TotalsRow()))
        return;
    for (int c = 1; c <= spread_.MaxCols(); ++c)
        grid_->setTextAt(c, r, grid_->getTextAt(c, r - 1));
    // The record is copied along with the cells: for row 3, index 2 takes the record at index 1.
    if (std::size_t(r - 1) < records_.size())
        records_[std::size_t(r - 1)] = records_[std::size_t(r - 2)];
    // Copying into the last unit row uses up the empty one, so another is added as in CellChanged.
    if (r == TotalsRow() - 1)
        insertAt(TotalsRow());
    compute();
}
