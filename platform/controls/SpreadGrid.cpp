/*
 * Ties a table view to the sheet in model_ and moves the active cell between its cells. The sheet
 * is given to the view by attachView(), on first show or first question about the view, and
 * syncCurrent() does nothing until then. The active cell is kept in activeCol_ and activeRow_,
 * counted from 1, while view indexes count from 0. Moves by code pass under programmatic_ and
 * raise no leaveCell; moves by the user go through currentChanged() or userMoveTo(), where a
 * handler may refuse them.
 */
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadGridImpl.h"
#include "platform/controls/SpreadHeader.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>

using namespace spread;
using namespace spread::gridimpl;

SpreadGrid::SpreadGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new SpreadModel(this);
    delegate_ = new SpreadDelegate(this, model_);
    setItemDelegate(delegate_);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Captions wrap or shrink to their sections rather than being cut.
    setHorizontalHeader(new SpreadHeader(Qt::Horizontal, this));
    setVerticalHeader(new SpreadHeader(Qt::Vertical, this));
    // The view's own accessors, named in full: the grid's versions would call attachView() and
    // take the sheet on during construction.
    QHeaderView* columns = QTableView::horizontalHeader();
    QHeaderView* rows = QTableView::verticalHeader();
    columns->setMinimumSectionSize(0);
    columns->setDefaultSectionSize(toPixels(kDefaultColWidth));
    columns->setHighlightSections(false);
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(toPixels(kDefaultRowHeight));
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setHighlightSections(false);

    connect(model_, &SpreadModel::linesChanged, this, &SpreadGrid::syncLines);
    // A size the user drags is stored in the sheet: section 2 drawn to 80 pixels gives column 3 a
    // width of 1200 twips. Size 0 is what Qt reports for a section being hidden, so it must not
    // replace the stored width; syncing_ keeps out sizes that come from the sheet itself.
    connect(columns, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!syncing_ && size > 0)
            model_->setColSize(section + 1, size * kTwipsPerPixel);
    });
    connect(rows, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!syncing_ && size > 0)
            model_->setRowSize(section + 1, size * kTwipsPerPixel);
    });
    connect(columns, &QHeaderView::sectionClicked, this, [this](int s) { emit click(s + 1, 0); });
    connect(rows, &QHeaderView::sectionClicked, this, [this](int s) { emit click(0, s + 1); });
    connect(columns, &QHeaderView::sectionDoubleClicked, this, [this](int s) { emit dblClick(s + 1, 0); });
    connect(rows, &QHeaderView::sectionDoubleClicked, this, [this](int s) { emit dblClick(0, s + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit click(i.column() + 1, i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit dblClick(i.column() + 1, i.row() + 1); });
    // Focus passing between the grid and an editor inside it is not an entry; only a change from
    // outside (or from no widget at all) is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(now) && !inside(old))
            emit gotFocus();
    });
}

SpreadGrid::~SpreadGrid() = default;

// ---------------------------------------------------------------- the view

void SpreadGrid::attachView() const
{
    // Runs once. It is const because the const accessors call it, hence the cast below.
    if (attached_)
        return;
    auto* self = const_cast<SpreadGrid*>(this);
    // Set before the work: syncCurrent() needs it, and the accessors called on the way would
    // otherwise enter here again without end.
    self->attached_ = true;
    {
        // The new sections are the sheet's, not sizes the user gave them.
        const bool wasSyncing = syncing_;
        self->syncing_ = true;
        self->QTableView::setModel(model_);
        self->syncing_ = wasSyncing;
    }
    // Line sizes come before the active cell, so that scrolling to it reckons with the sheet's
    // widths and heights.
    self->syncAllLines();
    self->syncCurrent();
    if (QTableView::currentIndex().isValid())
        self->scrollTo(QTableView::currentIndex());
}

QAbstractItemModel* SpreadGrid::model() const
{
    attachView();
    return QTableView::model();
}

// Before a model is set the view has no selection model, so attaching first is what gives callers
// one.
QItemSelectionModel* SpreadGrid::selectionModel() const
{
    attachView();
    return QTableView::selectionModel();
}

QHeaderView* SpreadGrid::horizontalHeader() const
{
    attachView();
    return QTableView::horizontalHeader();
}

QHeaderView* SpreadGrid::verticalHeader() const
{
    attachView();
    return QTableView::verticalHeader();
}

QModelIndex SpreadGrid::currentIndex() const
{
    attachView();
    return QTableView::currentIndex();
}

// Virtual in Qt, unlike the accessors above, so calls through a base pointer attach the sheet too.
QRect SpreadGrid::visualRect(const QModelIndex& index) const
{
    attachView();
    return QTableView::visualRect(index);
}

void SpreadGrid::showEvent(QShowEvent* event)
{
    attachView();
    // The close box and Alt+F4 take no focus from the cell being typed: its
    // text is taken into the grid as the window's close begins, before the
    // window stores (or drops) what its grids hold.
    if (window() != closingWindow_) {
        // The grid has been moved to another window since it was last shown; the former one is no
        // longer watched.
        if (closingWindow_)
            closingWindow_->removeEventFilter(this);
        closingWindow_ = window();
        if (closingWindow_ != this)
            closingWindow_->installEventFilter(this);
    }
    QTableView::showEvent(event);
}

// ---------------------------------------------------------------- size

int SpreadGrid::maxRows() const
{
    return model_->maxRows();
}

int SpreadGrid::maxCols() const
{
    return model_->maxCols();
}

void SpreadGrid::setMaxRows(int rows)
{
    if (rows < 0)
        vb::raise(vb::ErrInvalidProperty);
    {
        // Removing rows can make the view move its current index; counted as programmatic, that
        // raises no leaveCell.
        Counter c(programmatic_);
        model_->setMaxRows(rows);
    }
    // New rows have the default height and show, as the header's new
    // sections do: nothing to bring over, however many rows come.
    syncCurrent();
}

void SpreadGrid::setMaxCols(int cols)
{
    if (cols < 0)
        vb::raise(vb::ErrInvalidProperty);
    const int old = model_->maxCols();
    {
        Counter c(programmatic_);
        model_->setMaxCols(cols);
    }
    // Only added columns are brought over: going from 3 to 5 syncs columns 4 and 5, shrinking
    // syncs none.
    if (cols > old)
        syncLines(Qt::Horizontal, old + 1, cols);
    syncCurrent();
}

// ---------------------------------------------------------------- addressing

void SpreadGrid::setCol(int col)
{
    col_ = checked(col, -1, maxCols());
}

void SpreadGrid::setRow(int row)
{
    row_ = checked(row, -1, maxRows());
}

void SpreadGrid::setCol2(int col)
{
    col2_ = checked(col, -1, maxCols());
}

void SpreadGrid::setRow2(int row)
{
    row2_ = checked(row, -1, maxRows());
}

SpreadTarget SpreadGrid::target() const
{
    // Outside block mode the second corner repeats the first, so values left in col2_ and row2_
    // have no effect.
    return resolveTarget(col_, row_, blockMode_ ? col2_ : col_, blockMode_ ? row2_ : row_, maxCols(), maxRows());
}

void SpreadGrid::checkCell(int col, int row) const
{
    // Headers (0) pass, but -1 does not: this is for calls that need one cell.
    if (col < 0 || row < 0 || col > maxCols() || row > maxRows())
        vb::raise(vb::ErrInvalidProperty);
}

const SpreadCellFormat& SpreadGrid::readFormat() const
{
    // Checked again on use, as the sheet may have shrunk since Col and Row were set. Col2 and Row2
    // play no part in reading.
    if (col_ < -1 || row_ < -1 || col_ > maxCols() || row_ > maxRows())
        vb::raise(vb::ErrInvalidProperty);
    return model_->readFormat(col_, row_);
}

// ---------------------------------------------------------------- active cell

int SpreadGrid::activeCol() const
{
    // Limited on reading, while activeCol_ keeps its value: with column 8 active, shrinking to 5
    // columns reads 5, and growing back to 10 reads 8 again if nothing moved the cell meanwhile.
    return maxCols() == 0 ? 0 : std::min(activeCol_, maxCols());
}

int SpreadGrid::activeRow() const
{
    return maxRows() == 0 ? 0 : std::min(activeRow_, maxRows());
}

void SpreadGrid::setActiveCell(int col, int row)
{
    // Only the lower bound is applied here; activeCol() and activeRow() apply the upper one.
    activeCol_ = std::max(1, col);
    activeRow_ = std::max(1, row);
    syncCurrent();
    // A view still without the sheet is brought to the cell when it takes it.
    if (attached_ && currentIndex().isValid())
        scrollTo(currentIndex());
}

void SpreadGrid::syncCurrent()
{
    if (!attached_)
        return;
    Counter c(programmatic_);
    if (maxRows() == 0 || maxCols() == 0) {
        if (currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex i = model_->index(activeRow() - 1, activeCol() - 1);
    // An unchanged index is left alone, which keeps a block the user has selected around it.
    if (currentIndex() != i) {
        // Moving the active cell ends the block selection, as a click does.
        const bool rowMode = operationMode_ != OperationNormal && operationMode_ != OperationReadOnly;
        selectionModel()->setCurrentIndex(i, rowMode ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::ClearAndSelect);
    }
}

// Called when the view has already moved, by mouse for instance, so the handler is asked
// afterwards and a refusal has to be undone.
void SpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (programmatic_ || !current.isValid())
        return;
    const int nc = current.column() + 1, nr = current.row() + 1;
    if (nc == activeCol() && nr == activeRow())
        return;
    bool cancel = false;
    emit leaveCell(activeCol(), activeRow(), nc, nr, cancel);
    if (cancel) {
        // The active cell still holds the old position here, so this puts the view back, without a
        // second leaveCell.
        syncCurrent();
        return;
    }
    activeCol_ = nc;
    activeRow_ = nr;
}

// Asks before anything moves, unlike currentChanged(), and works without an attached view. False
// means a header, a cell outside the sheet or a refusal; the cell already active gives true and is
// only scrolled to.
bool SpreadGrid::userMoveTo(int col, int row)
{
    if (col < 1 || row < 1 || col > maxCols() || row > maxRows())
        return false;
    if (col != activeCol() || row != activeRow()) {
        bool cancel = false;
        emit leaveCell(activeCol(), activeRow(), col, row, cancel);
        if (cancel)
            return false;
        activeCol_ = col;
        activeRow_ = row;
        syncCurrent();
    }
    if (attached_ && currentIndex().isValid())
        scrollTo(currentIndex());
    return true;
}

QPoint SpreadGrid::enterTarget(int action) const
{
    const int c = activeCol(), r = activeRow();
    if (c == 0 || r == 0)
        return {};
    // Both searches skip hidden lines and give 0 when they run off the sheet, which at() turns
    // into the null point. No cell is (0, 0), so null can stand for "none".
    auto visibleCol = [this](int from, int step) {
        for (int x = from; x >= 1 && x <= maxCols(); x += step)
            if (!model_->colLine(x).hidden)
                return x;
        return 0;
    };
    auto visibleRow = [this](int from, int step) {
        for (int y = from; y >= 1 && y <= maxRows(); y += step)
            if (!model_->rowLine(y).hidden)
                return y;
        return 0;
    };
    auto at = [](int x, int y) { return x && y ? QPoint(x, y) : QPoint(); };
    switch (action) {
    case EnterUp:
        return at(c, visibleRow(r - 1, -1));
    case EnterDown:
        return at(c, visibleRow(r + 1, 1));
    case EnterLeft:
        return at(visibleCol(c - 1, -1), r);
    case EnterRight:
        return at(visibleCol(c + 1, 1), r);
    case EnterNext:
        // Wraps to the first shown column of the next shown row: with three columns, (3, 2) leads
        // to (1, 3), and so does (2, 2) if column 3 is hidden. In the last shown row there is no
        // target.
        if (int x = visibleCol(c + 1, 1))
            return at(x, r);
        return at(visibleCol(1, 1), visibleRow(r + 1, 1));
    case EnterPrevious:
        if (int x = visibleCol(c - 1, -1))
            return at(x, r);
        return at(visibleCol(maxCols(), -1), visibleRow(r - 1, -1));
    case EnterNextRow:
        return at(visibleCol(1, 1), visibleRow(r + 1, 1));
    default:
        return {};
    }
}

// The result tells whether a target existed, not whether the move was made: a refused leaveCell
// still gives true, so tabWalk() keeps the focus in the grid.
bool SpreadGrid::moveByEnterAction(int action)
{
    const QPoint to = enterTarget(action);
    if (to.isNull())
        return false;
    userMoveTo(to.x(), to.y());
    return true;
}

bool SpreadGrid::enterLeavesGrid() const
{
    // An empty sheet also has a null target, so the active cell is tested to keep it from counting
    // as walked to its end.
    return (enterAction_ == EnterNext || enterAction_ == EnterNextRow) && activeCol() > 0 && activeRow() > 0
        && enterTarget(enterAction_).isNull();
}

// An empty sheet offers no target either way, so Tab passes straight on from it.
void SpreadGrid::tabWalk(bool next)
{
    // Past the last cell (before the first) Tab goes on to the next control,
    // as it does from any other.
    if (!moveByEnterAction(next ? EnterNext : EnterPrevious))
        QTableView::focusNextPrevChild(next);
}
