/*
 * Stores the sheet's cells, formats and line settings, and serves them to the view. Row 0 and
 * column 0 are headers, so sheet cell (1, 1) is Qt index (0, 0). A row may keep no cells at all
 * and then reads as blank until writable gives it some. A cell without its own format follows its
 * column's template, and formats are shared, so they are copied before a change. Changes of data
 * are gathered by notifyCells and sent by flushNotices; changes of the sheet's size flush first,
 * while the gathered addresses still fit.
 */
#include "platform/controls/SpreadModel.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadColor.h"
#include "platform/controls/SpreadText.h"

#include "platform/vb/VbRuntime.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

using namespace spread;

namespace {

// The constructor shares this one object between row 0, column 0 and the corner cell.
SpreadModel::FormatPtr headerFormat()
{
    auto f = std::make_shared<SpreadCellFormat>();
    f->cellType = TypeStaticText;
    f->hAlign = HAlignCenter;
    return f;
}

QString columnLetters(int col)
{
    QString s;
    // There is no zero digit, hence the col - 1 at both steps: 28 gives 27 % 26 = 1, a B, then 27
    // / 26 = 1, an A in front, so AB.
    while (col > 0) {
        const int r = (col - 1) % 26;
        s.prepend(QChar('A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

bool holdsNumbers(int t)
{
    return t == TypeFloat || t == TypeInteger;
}

bool isTextType(int t)
{
    // Between two of these types, convertDatum leaves the stored text as it is instead of reading
    // it again.
    return t == TypeEdit || t == TypeComboBox || t == TypeStaticText || t == TypePic || t == TypeTime
        || t == TypePicture || t == TypeOwnerDrawn;
}

// Copy-on-write of formats across a range: cells that shared a format keep
// sharing the changed one.
class FormatChanger {
public:
    // The function is held by reference and must outlive the changer.
    explicit FormatChanger(const std::function<void(SpreadCellFormat&)>& change) : change_(change) {}
    void apply(SpreadModel::FormatPtr& p)
    {
        // One pair is remembered, so a run of neighbours with the same format gets a single copy.
        // A format met again after a different one is copied anew.
        if (p == lastSrc_) {
            p = lastDst_;
            return;
        }
        // The copy leaves the old object untouched for the cells outside the range that still
        // point to it.
        auto n = std::make_shared<SpreadCellFormat>(*p);
        change_(*n);
        lastSrc_ = p;
        lastDst_ = n;
        p = n;
    }

private:
    const std::function<void(SpreadCellFormat&)>& change_;
    SpreadModel::FormatPtr lastSrc_;
    SpreadModel::FormatPtr lastDst_;
};

const SpreadModel::Cell& blankCell()
{
    static const SpreadModel::Cell blank;
    return blank;
}

// A cell's datum as text (a number as its plain text).
QString datumText(const SpreadModel::Cell& c, const SpreadCellFormat& f)
{
    return c.isNumber ? numberData(f, c.number) : c.text;
}

bool holdNumber(SpreadModel::Cell& c, double v)
{
    // A cell holds either a number or a text; leftover text counts as a change, because it is
    // cleared below.
    const bool changed = !c.isNumber || c.number != v || !c.text.isEmpty();
    c.isNumber = true;
    c.number = v;
    c.text.clear();
    return changed;
}

bool holdText(SpreadModel::Cell& c, QString text)
{
    const bool changed = c.isNumber || text != c.text;
    c.isNumber = false;
    c.number = 0;
    c.text = std::move(text);
    return changed;
}

// Stores an input as the datum the format keeps (normalizeData's), a number
// cell's as a number. Returns whether the datum changed.
bool holdInput(SpreadModel::Cell& c, const SpreadCellFormat& f, const QString& input)
{
    if (!holdsNumbers(f.cellType))
        return holdText(c, normalizeData(f, input));
    double v = 0, rounded = 0;
    // Input that is no number empties a number cell instead of being kept as text.
    if (!parseNumber(input, &v))
        return holdText(c, QString());
    // When roundNumber returns false, the rounded value is kept as its text and the cell is then
    // no number cell.
    if (roundNumber(f, v, &rounded))
        return holdNumber(c, rounded);
    return holdText(c, numberData(f, rounded));
}

void resolveCombo(SpreadModel::Cell& c, const SpreadCellFormat& f)
{
    // A text that is not in the list gives -1 too, and of equal items the first is taken.
    c.comboIndex = c.isNumber || c.text.isEmpty() ? -1 : static_cast<int>(f.comboItems.indexOf(c.text));
}

// Whether a change of format from before to after changes how cells hold
// their data (convertDatum has work to do).
bool changesDatum(const SpreadCellFormat& before, const SpreadCellFormat& after)
{
    // These tests mirror the branches of convertDatum; a new case there needs one here, or whole
    // columns would skip the conversion.
    if (before.cellType != after.cellType)
        return true;
    if (after.cellType == TypeComboBox)
        return before.comboItems != after.comboItems;
    return after.cellType == TypeFloat && before.floatDecimalPlaces != after.floatDecimalPlaces;
}

// The data follows a change of cell type or combo list: it is read again by
// the new type, and what that cannot hold is dropped.
void convertDatum(SpreadModel::Cell& c, const SpreadCellFormat& before, const SpreadCellFormat& f)
{
    // before must be the format the datum was stored under, since datumText writes a number out by
    // it before the new format reads it.
    if (before.cellType != f.cellType) {
        // A button holds no datum, so a change to one drops the data for good.
        if (f.cellType == TypeButton)
            holdText(c, QString());
        else if (!isTextType(f.cellType) || !isTextType(before.cellType))
            holdInput(c, f, datumText(c, before));
        if (f.cellType == TypeComboBox)
            resolveCombo(c, f);
        else
            c.comboIndex = -1;
    } else if (f.cellType == TypeComboBox && before.comboItems != f.comboItems) {
        resolveCombo(c, f);
    } else if (f.cellType == TypeFloat && before.floatDecimalPlaces != f.floatDecimalPlaces) {
        // The new decimals are applied to the number as the old format wrote it out.
        holdInput(c, f, datumText(c, before));
    }
}

}  // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    sheet_ = std::make_shared<SpreadCellFormat>();
    // The header lines exist from the start, so the vectors hold one entry more than maxRows_ and
    // maxCols_ count.
    rows_.resize(1);
    cols_.resize(1);
    rows_[0].format = headerFormat();
    cols_[0].format = rows_[0].format;
    cells_.resize(1, blankRow());
    cells_[0].resize(1);
    cells_[0][0].own = rows_[0].format;
}

SpreadModel::~SpreadModel() = default;

const SpreadModel::Cell& SpreadModel::cell(int col, int row) const
{
    // The address is not checked here; callers keep it inside the sheet. For a row without cells,
    // one shared blank cell answers.
    const Row& cells = cells_[row];
    return cells.empty() ? blankCell() : cells[col];
}

const SpreadCellFormat& SpreadModel::format(int col, int row) const
{
    return formatOf(cell(col, row), col);
}

SpreadModel::Cell& SpreadModel::writable(int col, int row)
{
    // The reference lasts until the row's cells are resized, inserted or erased.
    Row& cells = cells_[row];
    if (cells.empty())
        cells.resize(maxCols_ + 1);
    // Marks the column as one that may hold more than blank followers; dataColCnt and modifyFormat
    // skip columns without it. Header cells do not count, and clearing the text leaves the mark in
    // place.
    if (row > 0)
        cols_[col].used = true;
    return cells[col];
}

void SpreadModel::insertRowCells(int row, int at, int count)
{
    // Call this after maxCols_ has grown. Going from 5 to 7 columns with at = 6 and count = 2, a
    // row without cells first gets 7 + 1 - 2 = 6 entries, 0 to 5, and then the two new ones.
    Row& cells = cells_[row];
    const FormatPtr& own = rows_[row].format;
    if (cells.empty() && !own)
        return;  // blank cells with their columns' formats
    if (cells.empty())
        cells.resize(maxCols_ + 1 - count);
    // New cells take the row's format; a row never set as a whole has the
    // sheet's, which is also the new columns'.
    Cell fresh;
    fresh.own = own;
    cells.insert(cells.begin() + at, count, fresh);
    // Cells with a format of their own no longer follow the template; without the mark, a change
    // to the whole column would pass them by.
    if (own && row > 0)
        for (int c = at; c < at + count; ++c)
            cols_[c].used = true;
}

void SpreadModel::setMaxRows(int rows)
{
    if (rows < 0 || rows == maxRows_)
        return;
    // The gathered block is addressed in the old size, so it goes out before the rows change.
    flushNotices();
    if (rows > maxRows_) {
        const int first = maxRows_ + 1;
        // Growing from 3 to 5 rows inserts Qt rows 3 and 4, which are sheet rows 4 and 5.
        beginInsertRows(QModelIndex(), maxRows_, rows - 1);
        rows_.resize(rows + 1);
        cells_.resize(rows + 1, blankRow());
        maxRows_ = rows;
        endInsertRows();
        // Filled after endInsertRows, because setValue may send a notice at once and the view must
        // know the rows by then.
        fillRowDefaults(first, rows);
    } else {
        beginRemoveRows(QModelIndex(), rows, maxRows_ - 1);
        rows_.resize(rows + 1);
        cells_.resize(rows + 1, blankRow());
        maxRows_ = rows;
        endRemoveRows();
    }
}

void SpreadModel::setMaxCols(int cols)
{
    if (cols < 0 || cols == maxCols_)
        return;
    flushNotices();
    if (cols > maxCols_) {
        beginInsertColumns(QModelIndex(), maxCols_, cols - 1);
        const int old = maxCols_;
        cols_.resize(cols + 1);
        // The new columns share the sheet's format object, so a later change to the whole sheet
        // copies it once for them all.
        for (int c = old + 1; c <= cols; ++c)
            cols_[c].format = sheet_;
        // Set before the rows are widened: insertRowCells works out the old width from it.
        maxCols_ = cols;
        for (int r = 0; r <= maxRows_; ++r)
            insertRowCells(r, old + 1, cols - old);
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, maxCols_ - 1);
        for (Row& cells : cells_)
            if (!cells.empty())
                cells.resize(cols + 1);
        cols_.resize(cols + 1);
        maxCols_ = cols;
        endRemoveColumns();
    }
}

const SpreadCellFormat& SpreadModel::readFormat(int col, int row) const
{
    // A negative column or row asks for a whole line's template, and both negative for the
    // sheet's. A line beyond the sheet, or a row not set as a whole, answers with the sheet's
    // format.
    if (col < 0 && row < 0)
        return *sheet_;
    if (row < 0)
        return (col <= maxCols_) ? *cols_[col].format : *sheet_;
    if (col < 0)
        return (row <= maxRows_ && rows_[row].format) ? *rows_[row].format : *sheet_;
    return format(col, row);
}

void SpreadModel::setRowSize(int row, double twips)
{
    rows_[row].size = twips;
    // Sent even for an unchanged size, unlike the hidden flags below.
    emit linesChanged(Qt::Vertical, row, row);
}

void SpreadModel::setColSize(int col, double twips)
{
    cols_[col].size = twips;
    emit linesChanged(Qt::Horizontal, col, col);
}

void SpreadModel::setRowHidden(int row, bool hidden)
{
    if (rows_[row].hidden == hidden)
        return;
    rows_[row].hidden = hidden;
    emit linesChanged(Qt::Vertical, row, row);
}

void SpreadModel::setColHidden(int col, bool hidden)
{
    if (cols_[col].hidden == hidden)
        return;
    cols_[col].hidden = hidden;
    emit linesChanged(Qt::Horizontal, col, col);
}

QString SpreadModel::value(int col, int row) const
{
    const Cell& c = cell(col, row);
    const SpreadCellFormat& f = formatOf(c, col);
    // A button has a caption in its format but no value.
    if (f.cellType == TypeButton)
        return QString();
    return datumText(c, f);
}

QString SpreadModel::text(int col, int row) const
{
    const Cell& c = cell(col, row);
    const SpreadCellFormat& f = formatOf(c, col);
    // This is the datum as shown, while value gives the plain one.
    return c.isNumber ? displayNumber(f, c.number) : displayText(f, c.text);
}

bool SpreadModel::number(int col, int row, double* value) const
{
    const Cell& c = cell(col, row);
    // Without a number, the caller's variable stays as it was.
    if (c.isNumber)
        *value = c.number;
    return c.isNumber;
}

bool SpreadModel::isEditable(int col, int row) const
{
    // The bounds come first, since format indexes the cells without a check. Header cells are not
    // editable.
    if (col < 1 || row < 1 || !isCell(col, row))
        return false;
    const SpreadCellFormat& f = format(col, row);
    // A lock counts only while the sheet is protected.
    if (f.lock && protect_)
        return false;
    switch (f.cellType) {
    case TypeEdit:
    case TypeFloat:
    case TypeInteger:
    case TypeDate:
    case TypeComboBox:
        return true;
    default:
        return false;
    }
}

bool SpreadModel::takesInput(int col, int row) const
{
    if (isEditable(col, row))
        return true;
    // Tested again, because isEditable also answers false for addresses outside the sheet.
    if (col < 1 || row < 1 || !isCell(col, row))
        return false;
    const SpreadCellFormat& f = format(col, row);
    return f.cellType == TypeCheckBox && !(f.lock && protect_);
}

bool SpreadModel::setValue(int col, int row, const QString& input)
{
    const SpreadCellFormat& f = format(col, row);
    if (f.cellType == TypeButton)
        return false;
    Cell& c = writable(col, row);
    const int oldIndex = c.comboIndex;
    const bool changed = holdInput(c, f, input);
    if (f.cellType == TypeComboBox)
        resolveCombo(c, f);
    // The index can change while the text stays: with the items A, B, A and index 2 chosen,
    // setting A again goes back to index 0 and counts as a change.
    if (!changed && c.comboIndex == oldIndex)
        return false;
    notifyCells(col, row, col, row);
    return true;
}

void SpreadModel::setValue(const Target& t, const QString& input)
{
    if (t.isEmpty())
        return;
    for (int c = t.col1; c <= t.col2; ++c) {
        // The blank cells of rows that keep no cells stay so when the input
        // leaves such a cell (with its column's format) blank.
        const SpreadCellFormat& columnFormat = *cols_[c].format;
        // The probe shows what a blank cell with the column's format would hold. For a button
        // column it stays empty, which skips the rows without cells.
        Cell probe;
        if (columnFormat.cellType != TypeButton) {
            holdInput(probe, columnFormat, input);
            if (columnFormat.cellType == TypeComboBox)
                resolveCombo(probe, columnFormat);
        }
        const bool staysBlank = probe.isEmpty() && probe.comboIndex < 0;
        for (int r = t.row1; r <= t.row2; ++r) {
            if (staysBlank && cells_[r].empty())
                continue;
            const SpreadCellFormat& f = format(c, r);
            if (f.cellType == TypeButton)
                continue;
            Cell& cl = writable(c, r);
            holdInput(cl, f, input);
            if (f.cellType == TypeComboBox)
                resolveCombo(cl, f);
        }
    }
    // One notice covers the whole block, whether or not a datum in it changed.
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

bool SpreadModel::setNumber(int col, int row, double value)
{
    const SpreadCellFormat& f = format(col, row);
    double rounded = 0;
    // Where the number cannot be stored directly, it goes in as VB text through setValue, which
    // then sends the notice itself.
    if (!holdsNumbers(f.cellType) || !roundsAsItsText(f, value) || !roundNumber(f, value, &rounded))
        return setValue(col, row, vb::CStr(value));
    if (!holdNumber(writable(col, row), rounded))
        return false;
    notifyCells(col, row, col, row);
    return true;
}

bool SpreadModel::setComboIndex(int col, int row, int item)
{
    const QStringList& items = format(col, row).comboItems;
    // An index of -1 empties the cell; one outside the list is refused and changes nothing.
    if (item < -1 || item >= items.size())
        return false;
    const QString data = item < 0 ? QString() : items[item];
    const Cell& now = cell(col, row);
    if (now.comboIndex == item && !now.isNumber && now.text == data)
        return false;
    Cell& c = writable(col, row);
    // The index is kept as given and not looked up by text, so the second of two equal items stays
    // the chosen one.
    c.comboIndex = item;
    holdText(c, data);
    notifyCells(col, row, col, row);
    return true;
}

void SpreadModel::clearText(const Target& t)
{
    if (t.isEmpty())
        return;
    for (int r = t.row1; r <= t.row2; ++r) {
        Row& cells = cells_[r];
        if (cells.empty())
            continue;  // blank already
        for (int c = t.col1; c <= t.col2; ++c) {
            // The datum alone goes; the cell keeps its own format.
            holdText(cells[c], QString());
            cells[c].comboIndex = -1;
        }
    }
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

void SpreadModel::modifyFormat(const Target& t, const std::function<void(SpreadCellFormat&)>& change)
{
    // One changer serves the sheet, the templates and the cells, so formats shared across these
    // levels can stay shared after the change.
    FormatChanger changer(change);
    if (t.allRows && t.allCols)
        changer.apply(sheet_);
    // Whole columns change their templates, which the cells without a format
    // of their own follow; the old templates tell how their data was held.
    const int firstCol = std::max(0, t.col1);
    std::vector<FormatPtr> oldTemplates;
    if (t.allRows) {
        for (int c = firstCol; c <= std::min(t.col2, maxCols_); ++c) {
            // Kept for convertDatum below, at index c - firstCol.
            oldTemplates.push_back(cols_[c].format);
            changer.apply(cols_[c].format);
        }
    }
    if (t.allCols) {
        for (int r = std::max(0, t.row1); r <= std::min(t.row2, maxRows_); ++r) {
            if (rows_[r].format) {
                changer.apply(rows_[r].format);
            } else if (!t.allRows) {
                // The row is set as a whole for the first time: its template
                // leaves the sheet's (which follows a whole-sheet change by itself).
                FormatPtr own = sheet_;
                changer.apply(own);
                rows_[r].format = own;
            }
        }
    }
    // The templates above have already changed by now, so a sheet without rows still takes a
    // format for its columns.
    if (t.isEmpty())
        return;
    for (int c = t.col1; c <= t.col2; ++c) {
        const bool follows = t.allRows;
        const FormatPtr& before = follows ? oldTemplates[c - firstCol] : cols_[c].format;
        const bool convert = follows && changesDatum(*before, *cols_[c].format);
        // The mark spares a walk over the whole column.
        if (follows && !cols_[c].used)
            continue;  // every cell below the header is blank and follows the template
        for (int r = t.row1; r <= t.row2; ++r) {
            if (follows && cells_[r].empty())
                continue;
            Cell& cl = writable(c, r);
            if (cl.own) {
                // Holds on to the old format, which the conversion needs after apply has replaced
                // the pointer.
                const FormatPtr old = cl.own;
                changer.apply(cl.own);
                convertDatum(cl, *old, *cl.own);
            } else if (follows) {
                // The cell keeps following its column, whose template changed above; its datum
                // alone may need reading again.
                if (convert)
                    convertDatum(cl, *before, *cols_[c].format);
            } else {
                // The cell leaves its column here: it starts from the template's format and gets a
                // changed copy of its own.
                cl.own = cols_[c].format;
                changer.apply(cl.own);
                convertDatum(cl, *cols_[c].format, *cl.own);
            }
        }
    }
    notifyCells(t.col1, t.row1, t.col2, t.row2);
}

void SpreadModel::notifyCells(int col1, int row1, int col2, int row2)
{
    if (row1 == 0 || col1 == 0) {
        // Header cells are told of by section: columns 2 to 4 of row 0 are sections 1 to 3. These
        // notices go out at once, while those for cells may wait.
        if (row1 == 0 && col2 >= 1)
            emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, col2 - 1);
        if (col1 == 0 && row2 >= 1)
            emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, row2 - 1);
    }
    const int r1 = std::max(row1, 1), c1 = std::max(col1, 1);
    if (r1 > row2 || c1 > col2)
        return;
    if (immediate_) {
        // What was gathered earlier goes out first, to keep the order of changes.
        flushNotices();
        emit dataChanged(createIndex(r1 - 1, c1 - 1), createIndex(row2 - 1, col2 - 1));
        return;
    }
    // One notice for the block the program fills, sent when it is done.
    if (pending_.isEmpty()) {
        pending_ = SpreadTarget{c1, r1, col2, row2};
    } else {
        // The block grows to the rectangle around both: cell (2, 2) and then (5, 9) give columns 2
        // to 5 and rows 2 to 9, with unchanged cells among them.
        pending_.col1 = std::min(pending_.col1, c1);
        pending_.row1 = std::min(pending_.row1, r1);
        pending_.col2 = std::max(pending_.col2, col2);
        pending_.row2 = std::max(pending_.row2, row2);
    }
    // One call waits in the event loop at a time, however many cells change before it runs.
    if (!queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the flush, so a change made by a listener can queue a call of its
                // own.
                queued_ = false;
                flushNotices();
            },
            Qt::QueuedConnection);
    }
}

void SpreadModel::flushNotices()
{
    if (pending_.isEmpty())
        return;
    const SpreadTarget p = pending_;
    // Emptied before the signal: changes made while it is handled start a new block instead of
    // being lost.
    pending_ = SpreadTarget{};
    // The block is cut to the present sheet, so no index past its end reaches the view.
    const int row2 = std::min(p.row2, maxRows_), col2 = std::min(p.col2, maxCols_);
    if (p.row1 > row2 || p.col1 > col2)
        return;
    emit dataChanged(createIndex(p.row1 - 1, p.col1 - 1), createIndex(row2 - 1, col2 - 1));
}

void SpreadModel::setImmediateNotices(bool on)
{
    immediate_ = on;
    // Leaves nothing waiting from the time when notices were gathered.
    if (on)
        flushNotices();
}

void SpreadModel::insertRowsAt(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows_)
        return;
    // The number of rows stays the same, so at most the rows from here to the end can be pushed
    // out: with 10 rows, 5 inserted at row 8 become 3.
    count = std::min(count, maxRows_ - row + 1);
    flushNotices();
    // The last rows fall off the end.
    beginRemoveRows(QModelIndex(), maxRows_ - count, maxRows_ - 1);
    cells_.resize(maxRows_ - count + 1, blankRow());
    rows_.resize(maxRows_ - count + 1);
    maxRows_ -= count;
    endRemoveRows();

    beginInsertRows(QModelIndex(), row - 1, row + count - 2);
    // Entry 0 is the header row, so sheet row numbers serve directly as offsets here, while the Qt
    // rows above are one less.
    cells_.insert(cells_.begin() + row, count, blankRow());
    rows_.insert(rows_.begin() + row, count, Line());
    maxRows_ += count;
    endInsertRows();
    fillRowDefaults(row, row + count - 1);
}

void SpreadModel::fillRowDefaults(int row1, int row2)
{
    // The defaults pass through setValue like other input, so the column's cell type decides what
    // is kept. Defaults for columns outside the sheet are passed over.
    for (int r = row1; r <= row2; ++r)
        for (const auto& [col, data] : rowDefaults_.cells())
            if (col >= 1 && col <= maxCols_)
                setValue(col, r, data);
}

void SpreadModel::deleteRowsAt(int row, int count)
{
    if (count <= 0 || row < 1 || row > maxRows_)
        return;
    count = std::min(count, maxRows_ - row + 1);
    // The rows below are about to move up, so the gathered addresses must go out before they do.
    flushNotices();
    beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
    cells_.erase(cells_.begin() + row, cells_.begin() + row + count);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    maxRows_ -= count;
    endRemoveRows();
    // Empty rows take their place at the end.
    setMaxRows(maxRows_ + count);
}

void SpreadModel::insertColsAt(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols_)
        return;
    count = std::min(count, maxCols_ - col + 1);
    const int total = maxCols_;
    // Drops the last columns to make room, and flushes the gathered notices on the way.
    setMaxCols(total - count);
    beginInsertColumns(QModelIndex(), col - 1, col + count - 2);
    Line line;
    line.format = sheet_;
    cols_.insert(cols_.begin() + col, count, line);
    // Must precede the loop, because insertRowCells derives the old width from the new one.
    maxCols_ = total;
    for (int r = 0; r <= maxRows_; ++r)
        insertRowCells(r, col, count);
    endInsertColumns();
}

void SpreadModel::deleteColsAt(int col, int count)
{
    if (count <= 0 || col < 1 || col > maxCols_)
        return;
    count = std::min(count, maxCols_ - col + 1);
    const int total = maxCols_;
    flushNotices();
    beginRemoveColumns(QModelIndex(), col - 1, col + count - 2);
    for (Row& cells : cells_)
        if (!cells.empty())
            cells.erase(cells.begin() + col, cells.begin() + col + count);
    cols_.erase(cols_.begin() + col, cols_.begin() + col + count);
    maxCols_ = total - count;
    endRemoveColumns();
    // The missing columns are added at the right end with the sheet's format.
    setMaxCols(total);
}

void SpreadModel::sortRows(int keyCol, bool ascending, int row1, int row2)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, maxRows_);
    if (keyCol < 1 || keyCol > maxCols_ || row1 >= row2)
        return;
    // Rows without cells are given some, since the key column is read and cells are moved by index
    // below.
    for (int r = row1; r <= row2; ++r)
        if (cells_[r].empty())
            cells_[r].resize(maxCols_ + 1);
    // Each key is read as a number once, not at every comparison.
    struct Key {
        // Points into cells_, so the keys are good only until the cells are moved.
        const QString* text;
        double number = 0;
        bool isNumber = false;
        bool empty = true;
    };
    std::vector<Key> keys;
    std::vector<int> order;
    keys.reserve(static_cast<size_t>(row2 - row1 + 1));
    for (int r = row1; r <= row2; ++r) {
        const Cell& cl = cells_[r][keyCol];
        Key k{&cl.text};
        k.empty = cl.isEmpty();
        // Text that reads as a number is compared as one, so 9 comes before 10 even in a text
        // column.
        k.isNumber = cl.isNumber ? true : parseNumber(cl.text, &k.number);
        if (cl.isNumber)
            k.number = cl.number;
        keys.push_back(k);
        order.push_back(r);
    }
    // Rows with equal keys keep their order in both directions, since descending tests cmp > 0
    // instead of reversing the result.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key& ka = keys[static_cast<size_t>(a - row1)];
        const Key& kb = keys[static_cast<size_t>(b - row1)];
        // The keys 10, blank, 2 become 2, 10, blank ascending and 10, 2, blank descending.
        if (ka.empty || kb.empty)
            return !ka.empty && kb.empty;  // empty keys last either way
        int cmp;
        if (ka.isNumber && kb.isNumber)
            cmp = ka.number < kb.number ? -1 : (ka.number > kb.number ? 1 : 0);
        else if (ka.isNumber != kb.isNumber)
            cmp = ka.isNumber ? -1 : 1;
        else
            cmp = ka.text->compare(*kb.text);
        return ascending ? cmp < 0 : cmp > 0;
    });
    // The rows pass through a flat buffer, as moving them in place would overwrite rows still to
    // be read. With 3 columns, column 2 of the second sorted row sits at 1 * 3 + 1 = 4. Cells take
    // their own formats along; row captions, heights and hidden flags stay where they are.
    std::vector<Cell> moved(static_cast<size_t>(row2 - row1 + 1) * maxCols_);
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 1; c <= maxCols_; ++c)
            moved[i * maxCols_ + (c - 1)] = std::move(cells_[order[i]][c]);
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 1; c <= maxCols_; ++c)
            cells_[row1 + i][c] = std::move(moved[i * maxCols_ + (c - 1)]);
    notifyCells(1, row1, maxCols_, row2);
}

bool SpreadModel::isShown(int col, int row) const
{
    return col >= 1 && col <= maxCols_ && row >= 1 && row <= maxRows_ && !cols_[col].hidden && !rows_[row].hidden;
}

QString SpreadModel::blockText(int col1, int row1, int col2, int row2) const
{
    // A hidden line holds what the screen keeps for itself (codes, keys,
    // lines it does not use): it is no part of what the user copies.
    QString out;
    bool anyCol = false;
    for (int c = col1; c <= col2; ++c)
        anyCol = anyCol || !cols_[c].hidden;
    // Without a shown column the result is empty, not a run of bare line ends.
    if (!anyCol)
        return out;
    for (int r = row1; r <= row2; ++r) {
        if (rows_[r].hidden)
            continue;
        bool first = true;
        for (int c = col1; c <= col2; ++c) {
            if (cols_[c].hidden)
                continue;
            if (!first)
                out += QLatin1Char('\t');
            first = false;
            out += text(c, r);
        }
        // The last row gets a line end too; pasteText takes one off again.
        out += QLatin1String("\r\n");
    }
    return out;
}

std::vector<QPoint> SpreadModel::pasteText(int col, int row, const QString& text, int* refused)
{
    if (refused)
        *refused = 0;
    std::vector<QPoint> changed;
    QString t = text;
    // The pairs are replaced before the single returns, or each pair would count as two line ends.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One line end is dropped as the close of the last line; a further one stands for a blank line
    // and is kept.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QStringList lines = t.split(QLatin1Char('\n'));
    // The lines go to the shown rows and the fields to the shown columns, as
    // they were copied from them.
    int r = row - 1;
    for (int i = 0; i < lines.size(); ++i) {
        // With row 2 hidden, two lines pasted at row 1 land in rows 1 and 3. Lines past the last
        // row are dropped.
        for (++r; r <= maxRows_ && rows_[r].hidden; ++r) {
        }
        if (r > maxRows_)
            break;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        int c = col - 1;
        for (int j = 0; j < fields.size(); ++j) {
            for (++c; c <= maxCols_ && cols_[c].hidden; ++c) {
            }
            if (c > maxCols_)
                break;
            const SpreadCellFormat& f = format(c, r);
            // A cell that takes no paste still uses up its field, so the following fields stay in
            // their columns. It is not counted as refused.
            if ((f.lock && protect_) || f.cellType == TypeStaticText || f.cellType == TypeButton
                || f.cellType == TypePic || f.cellType == TypePicture || f.cellType == TypeOwnerDrawn)
                continue;
            // Rounded or emptied, a pasted figure would be stored as none
            // that was copied; the cell keeps its own, as its editor does.
            if (!pastedFits(f, fields[j])) {
                if (refused)
                    ++*refused;
                continue;
            }
            // Longer than the cell takes, the text would outgrow the column
            // it is stored in.
            if (setValue(c, r, pastedText(f, fields[j])))
                changed.emplace_back(c, r);
        }
    }
    // Each point is a cell that really changed, with the column as x and the row as y.
    return changed;
}

bool SpreadModel::cellHasData(int col, int row) const
{
    const Cell& c = cell(col, row);
    if (c.isEmpty())
        return false;
    switch (formatOf(c, col).cellType) {
    case TypeButton:
        return false;
    // An unchecked box counts as no data, whether it holds 0 or is blank.
    case TypeCheckBox:
        return c.text != QLatin1String("0");
    default:
        return true;
    }
}

int SpreadModel::dataRowCnt() const
{
    // The result is the number of the last row with data, not how many rows have some: data in
    // rows 2 and 5 gives 5.
    for (int r = maxRows_; r >= 1; --r) {
        if (cells_[r].empty())
            continue;
        for (int c = 1; c <= maxCols_; ++c)
            if (cellHasData(c, r))
                return r;
    }
    return 0;
}

int SpreadModel::dataColCnt() const
{
    for (int c = maxCols_; c >= 1; --c) {
        // Columns without the mark hold no data, which spares reading down their rows.
        if (!cols_[c].used)
            continue;
        for (int r = 1; r <= maxRows_; ++r)
            if (cellHasData(c, r))
                return c;
    }
    return 0;
}

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    // The cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : maxRows_;
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : maxCols_;
}

QVariant SpreadModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return QVariant();
    const int col = idx.column() + 1, row = idx.row() + 1;
    const Cell& c = cell(col, row);
    const SpreadCellFormat& f = formatOf(c, col);
    switch (role) {
    case Qt::DisplayRole:
        // A check box shows its state through CheckStateRole; text beside it would show the stored
        // digit.
        if (f.cellType == TypeCheckBox)
            return QVariant();
        if (f.cellType == TypeButton)
            return f.buttonText;
        return c.isNumber ? displayNumber(f, c.number) : displayText(f, c.text);
    case Qt::EditRole:
        return editText(f, datumText(c, f));
    case Qt::CheckStateRole:
        if (f.cellType == TypeCheckBox)
            return c.text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f.alignment());
    case Qt::ForegroundRole:
        // An empty answer leaves the colour to the view.
        return f.hasForeColor ? QVariant(QBrush(spreadColor(f.foreColor))) : QVariant();
    case Qt::BackgroundRole:
        return f.hasBackColor ? QVariant(QBrush(spreadColor(f.backColor))) : QVariant();
    default:
        return QVariant();
    }
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (orientation == Qt::Horizontal) {
        const int col = section + 1;
        if (col > maxCols_)
            return QVariant();
        const QString t = datumText(cell(col, 0), format(col, 0));
        // A blank caption falls back to the column's letters, so clearing a caption brings them
        // back.
        return t.isEmpty() ? columnLetters(col) : t;
    }
    const int row = section + 1;
    if (row > maxRows_)
        return QVariant();
    const QString t = datumText(cell(0, row), format(0, row));
    return t.isEmpty() ? QString::number(row) : t;
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lock and protection thus reach the view through isEditable. Check boxes get no edit flag;
    // the grid toggles them itself.
    if (isEditable(idx.column() + 1, idx.row() + 1))
        fl |= Qt::ItemIsEditable;
    return fl;
}
