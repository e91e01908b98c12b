/*
 * Gives cell-by-cell access to an attached grid whose own interface works on a current column and
 * row. Most members go through at() or setupAt(), which raise 91 without a grid, turn special
 * coordinates into real ones and leave the grid's Col and Row there; many setters hold a
 * SingleCell guard meanwhile. Tags and tool tips live in two sparse tables beside the grid, whose
 * bounds come from StartObject and the two count setters. StartObject has to come first: before it
 * there is no grid to address and the tables admit no cell.
 */
#include "common/widgets/ClaSpread.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace spread;

namespace {

constexpr int kErrObjectNotSet = 91;

// Cell setters act on the one cell even when the caller left the grid in
// block mode; the mode comes back afterwards, also after an error.
class SingleCell {
public:
    // The old mode is read in the initialiser list, before the body switches block mode off.
    explicit SingleCell(SpreadGrid& g) : g_(g), saved_(g.blockMode()) { g_.setBlockMode(false); }
    ~SingleCell() { g_.setBlockMode(saved_); }
    // A copy would put the mode back a second time, at a moment nobody chose.
    SingleCell(const SingleCell&) = delete;
    SingleCell& operator=(const SingleCell&) = delete;

private:
    SpreadGrid& g_;
    bool saved_;
};

// The items of the addressed combo cell as its tab-separated list reads (a
// lone empty item is no item). The address has been checked.
QStringList comboItems(const SpreadGrid& g)
{
    const QStringList& items = g.sheet()->readFormat(g.col(), g.row()).comboItems;
    if (items.size() == 1 && items.front().isEmpty())
        return QStringList();
    return items;
}

// The selected item of a combo cell; none when nothing (or a place past the
// list) is selected.
std::optional<QString> selectedItem(const SpreadGrid& g)
{
    const int sel = g.typeComboBoxCurSel();
    const QStringList items = comboItems(g);
    // With three items, places 0 to 2 pass; -1 and 3 both give none.
    if (sel < 0 || sel >= items.size())
        return std::nullopt;
    return items[sel];
}

// Where the active cell goes when lines from `from` on are hidden: the first
// shown line from there to `last`, else the nearest shown one before; -1 when
// every line is hidden.
template <class IsHidden>
int nearestShown(int from, int last, IsHidden isHidden)
{
    for (int i = from; i <= last; ++i)
        if (!isHidden(i))
            return i;
    for (int i = std::min(from - 1, last); i >= 0; --i)
        if (!isHidden(i))
            return i;
    return -1;
}

// Numbers the grid takes as numbers, whose text is what CStr writes.
bool isPlainNumber(const vb::Variant& v)
{
    // Any type not listed is no plain number here, and setCellValue then writes it as text.
    switch (v.type()) {
    case vb::VarType::Double:
    case vb::VarType::Long:
    case vb::VarType::Integer:
    case vb::VarType::Byte:
        return true;
    default:
        return false;
    }
}

// Call it only after isPlainNumber has said yes: whatever is not a Double is read through
// intValue, which suits just the three whole-number types.
double variantNumber(const vb::Variant& v)
{
    return v.type() == vb::VarType::Double ? v.doubleValue() : static_cast<double>(v.intValue());
}

// Null and Empty become no text. A Boolean becomes 1 or 0 rather than a word, so that Val can read
// it back as a number.
QString variantText(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    if (v.type() == vb::VarType::Boolean)
        return v.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

}  // namespace

namespace {

// The row fills the upper 32 bits and the column the lower 32, so two cells never share a key:
// column 3 of row 2 gives 2 * 2^32 + 3. The cast to quint32 keeps a negative column's sign bits
// out of the row half.
quint64 tableKey(int col, int row)
{
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
}

}  // namespace

void ClaSpread::Table::reset(int r, int c)
{
    rows = r;
    cols = c;
    texts.clear();
}

void ClaSpread::Table::limit(int r, int c)
{
    rows = r;
    cols = c;
    // erase hands back the next entry, so the loop steps on by itself only when it keeps one.
    // Lowering the rows from 10 to 8 drops the texts of rows 9 and 10; raising a bound drops
    // nothing.
    for (auto it = texts.begin(); it != texts.end();) {
        const int row = static_cast<int>(it.key() >> 32);
        const int col = static_cast<int>(static_cast<quint32>(it.key()));
        if (row > r || col > c)
            it = texts.erase(it);
        else
            ++it;
    }
}

// The reference points into the table or at one shared empty string, so it holds only until the
// table next changes. getText copies it into its result at once.
const QString& ClaSpread::Table::text(int col, int row) const
{
    static const QString none;
    const auto it = texts.constFind(tableKey(col, row));
    return it == texts.cend() ? none : *it;
}

void ClaSpread::Table::put(int col, int row, const QString& text)
{
    // An empty text removes the entry, which text() reads back as empty all the same, so the table
    // stores only cells that have something to say.
    if (text.isEmpty())
        texts.remove(tableKey(col, row));
    else
        texts.insert(tableKey(col, row), text);
}

SpreadGrid& ClaSpread::attached() const
{
    if (!spd_)
        vb::raise(kErrObjectNotSet);
    return *spd_;
}

// Col and Row stay on this cell after the member returns, for the const getters too. Code that
// also drives the grid through grid() can't count on its own address surviving a call.
SpreadGrid& ClaSpread::at(int col, int row) const
{
    SpreadGrid& g = attached();
    g.setCol(resolveCol(col));
    g.setRow(resolveRow(row));
    return g;
}

// The set-up members take -1 as the whole sheet's columns (rows), which keeps
// the setting for rows added later, and -3 as the last; -2 reaches the grid
// unresolved, which refuses it.
SpreadGrid& ClaSpread::setupAt(int col, int row) const
{
    SpreadGrid& g = attached();
    g.setCol(col == -3 ? g.maxCols() : col);
    g.setRow(row == -3 ? g.maxRows() : row);
    return g;
}

// Ordinary numbers and -1 pass through unchanged, and so does -4, which setCellHidden therefore
// filters out beforehand. On a sheet of 8 columns -3 gives 8.
int ClaSpread::resolveCol(int col) const
{
    if (col == -2)
        return attached().activeCol();
    if (col == -3)
        return attached().maxCols();
    return col;
}

int ClaSpread::resolveRow(int row) const
{
    if (row == -2)
        return attached().activeRow();
    if (row == -3)
        return attached().maxRows();
    return row;
}

// ---------------------------------------------------------------- lifecycle

void ClaSpread::StartObject(SpreadGrid* g)
{
    // A null grid is accepted and works as a detach: both tables then get bounds of 0, which no
    // cell fits.
    spd_ = g;
    hiddenActive_ = false;
    const int rows = g ? g->maxRows() : 0;
    const int cols = g ? g->maxCols() : 0;
    // Texts kept for an earlier grid are dropped here. The bounds are the grid's counts at this
    // moment; afterwards only setMaxRows and setMaxCols change them.
    tags_.reset(rows, cols);
    tips_.reset(rows, cols);
}

void ClaSpread::EndObject()
{
    // The tables keep their contents, but getText and putText raise 91 without a grid, and the
    // next StartObject empties them.
    spd_ = nullptr;
    hiddenActive_ = false;
}

// ---------------------------------------------------------------- counts

std::int32_t ClaSpread::MaxCols() const
{
    return attached().maxCols();
}

std::int32_t ClaSpread::MaxRows() const
{
    return attached().maxRows();
}

void ClaSpread::setMaxRows(std::int32_t count)
{
    SpreadGrid& g = attached();
    // Refused before anything changes, so a negative count leaves both the tables and the grid as
    // they were.
    if (count < 0)
        vb::raise(vb::ErrInvalidProperty);
    // The column bound is taken afresh from the grid as well, so a column count changed directly
    // on the grid reaches the tables here.
    tags_.limit(count, g.maxCols());
    tips_.limit(count, g.maxCols());
    g.setMaxRows(count);
}

void ClaSpread::setMaxCols(std::int32_t count)
{
    SpreadGrid& g = attached();
    if (count < 0)
        vb::raise(vb::ErrInvalidProperty);
    tags_.limit(g.maxRows(), count);
    tips_.limit(g.maxRows(), count);
    g.setMaxCols(count);
}

// ---------------------------------------------------------------- tags and tips

void ClaSpread::putText(Table& table, int col, int row, const QString& text)
{
    const SpreadGrid& g = attached();
    // A -1 becomes the full span without the header: column -1 with row 2 on a sheet of 4 columns
    // covers columns 1 to 4 of row 2.
    const int c1 = col == -1 ? 1 : resolveCol(col);
    const int c2 = col == -1 ? g.maxCols() : c1;
    const int r1 = row == -1 ? 1 : resolveRow(row);
    const int r2 = row == -1 ? g.maxRows() : r1;
    // has() passes over header cells and cells beyond the table's bounds, so such an address is
    // ignored and raises nothing.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (table.has(c, r))
                table.put(c, r, text);
}

// Reads one cell even for -1, where the first column or row answers for the whole span.
QString ClaSpread::getText(const Table& table, int col, int row) const
{
    const SpreadGrid& g = attached();
    if (col == -1)
        col = 1;
    else
        col = resolveCol(col);
    if (row == -1)
        row = 1;
    else
        row = resolveRow(row);
    // The grid's counts are checked beside the table's bounds because the two can differ when the
    // grid's count was changed directly. An address outside either gives an empty text, not an
    // error.
    if (col < 1 || col > g.maxCols() || row < 1 || row > g.maxRows() || !table.has(col, row))
        return QString();
    return table.text(col, row);
}

QString ClaSpread::CellToolTipText(std::int32_t col, std::int32_t row) const
{
    return getText(tips_, col, row);
}

void ClaSpread::setCellToolTipText(std::int32_t col, std::int32_t row, const QString& text)
{
    putText(tips_, col, row, text);
}

QString ClaSpread::CellTag(std::int32_t col, std::int32_t row) const
{
    return getText(tags_, col, row);
}

void ClaSpread::setCellTag(std::int32_t col, std::int32_t row, const QString& text)
{
    putText(tags_, col, row, text);
}

// ---------------------------------------------------------------- sizes

std::int32_t ClaSpread::MaxWidth() const
{
    // Column 0 is the header, hence the start at 0. The widths are summed as doubles and rounded
    // once: three columns of 10.4 give 31, where rounding each would give 30.
    const SpreadGrid& g = attached();
    double sum = 0;
    for (int c = 0; c <= g.maxCols(); ++c)
        sum += g.colWidth(c);
    return vb::CLng(sum);
}

std::int32_t ClaSpread::MaxHeight() const
{
    const SpreadGrid& g = attached();
    double sum = 0;
    for (int r = 0; r <= g.maxRows(); ++r)
        sum += g.rowHeight(r);
    return vb::CLng(sum);
}

// Only widens: a column already as wide as its longest text stays as it is. The column goes to the
// grid as given, so it has to be a real column number.
void ClaSpread::SetMaxTextColWidth(std::int32_t col)
{
    SpreadGrid& g = attached();
    const double widest = g.maxTextColWidth(col);
    if (g.colWidth(col) < widest)
        g.setColWidth(col, widest);
}

std::int32_t ClaSpread::ColWidth(std::int32_t col) const
{
    // CLng rounds a half to the even neighbour: 100.5 reads as 100, 101.5 as 102.
    return vb::CLng(attached().colWidth(resolveCol(col)));
}

void ClaSpread::setColWidth(std::int32_t col, std::int32_t width)
{
    attached().setColWidth(resolveCol(col), width);
}

std::int32_t ClaSpread::RowHeight(std::int32_t row) const
{
    return vb::CLng(attached().rowHeight(resolveRow(row)));
}

void ClaSpread::setRowHeight(std::int32_t row, std::int32_t height)
{
    attached().setRowHeight(resolveRow(row), height);
}

void ClaSpread::SetupCellMaxWidth(std::int32_t col, std::int32_t row, double width)
{
    SpreadGrid& g = attached();
    const int c = resolveCol(col);
    g.setCol(c);
    g.setRow(row);
    // -1 asks for a fit to the cell's text, which never narrows the column: at width 1000, a text
    // needing 1200 widens it and one needing 800 changes nothing. Any other width is set as given,
    // even a smaller one.
    if (width == -1) {
        width = g.maxTextCellWidth(c, row);
        if (width <= g.colWidth(c))
            return;
    }
    g.setColWidth(c, width);
}

// ---------------------------------------------------------------- data rows

bool ClaSpread::IsDataRow(std::int32_t row) const
{
    const SpreadGrid& g = attached();
    const int r = resolveRow(row);
    // Every row (-1) is no one row's data; a row outside the sheet raises 380.
    if (g.maxCols() == 0 || r == -1)
        return false;
    for (int c = 1; c <= g.maxCols(); ++c) {
        switch (g.cellType(c, r)) {
        // An edit cell counts by having text at all, so a typed 0 is data here, while in the
        // numeric cells below a 0 is not.
        case TypeEdit:
            if (!g.sheet()->text(c, r).isEmpty())
                return true;
            break;
        case TypePic:
        case TypeStaticText:
        case TypeButton:
        case TypePicture:
        case TypeOwnerDrawn:
            break;
        default:
            // Val reads the number at the start of the text: "3-x" gives 3 and counts, "abc" gives
            // 0 and does not.
            if (vb::Val(g.getTextAt(c, r)) != 0)
                return true;
            break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- rows and columns

void ClaSpread::DeleteCol(std::int32_t col, std::int16_t mode)
{
    SpreadGrid& g = attached();
    if (g.maxCols() == 0)
        return;
    const SingleCell single(g);
    g.setCol(resolveCol(col));
    // The column goes before the count drops. Lowering the count first would cut off the last
    // column's data instead of the addressed one's.
    g.setAction(ActionDeleteCol);
    if (mode == 1)
        g.setMaxCols(g.maxCols() - 1);
}

void ClaSpread::DeleteRow(std::int32_t row, std::int16_t mode)
{
    SpreadGrid& g = attached();
    if (g.maxRows() == 0)
        return;
    // Block mode has to be off so that the action takes the one row and not a block the caller had
    // set.
    const SingleCell single(g);
    g.setRow(resolveRow(row));
    g.setAction(ActionDeleteRow);
    if (mode == 1)
        g.setMaxRows(g.maxRows() - 1);
}

void ClaSpread::InsertCol(std::int32_t col, std::int16_t mode)
{
    SpreadGrid& g = attached();
    // Room is made before the columns are pushed right, so that in mode 1 the old last column is
    // not pushed off the sheet.
    if (mode == 1)
        g.setMaxCols(g.maxCols() + 1);
    const SingleCell single(g);
    g.setCol(resolveCol(col));  // after the count grew: -3 is the new last column
    g.setAction(ActionInsertCol);
}

void ClaSpread::InsertRow(std::int32_t row, std::int16_t mode)
{
    SpreadGrid& g = attached();
    // Grows first for the same reason as InsertCol. On 10 rows, mode 1 with row -3 makes 11 rows
    // and inserts at 11, so the new row ends up last.
    if (mode == 1)
        g.setMaxRows(g.maxRows() + 1);
    const SingleCell single(g);
    g.setRow(resolveRow(row));  // after the count grew: -3 is the new last row
    g.setAction(ActionInsertRow);
}

void ClaSpread::MoveActiveCell(std::int32_t col, std::int32_t row)
{
    at(col, row).setAction(ActionActiveCell);
}

void ClaSpread::MoveActiveCol(std::int32_t col)
{
    SpreadGrid& g = attached();
    g.setCol(resolveCol(col));
    g.setRow(g.activeRow());
    g.setAction(ActionActiveCell);
}

void ClaSpread::MoveActiveRow(std::int32_t row)
{
    SpreadGrid& g = attached();
    g.setRow(resolveRow(row));
    // Only normal operation mode carries the active column over; in the other modes Col stays
    // where it was last set.
    if (g.operationMode() == OperationNormal)
        g.setCol(g.activeCol());
    g.setAction(ActionActiveCell);
}

void ClaSpread::copyCells(Qt::Orientation line, int dest, int source)
{
    SpreadGrid& g = attached();
    const SingleCell single(g);
    const bool rows = line == Qt::Vertical;
    // (i, l): cell i of line l, a row's column or a column's row.
    auto address = [&](int i, int l) {
        g.setCol(rows ? i : l);
        g.setRow(rows ? l : i);
    };
    const int count = rows ? g.maxCols() : g.maxRows();
    for (int i = 1; i <= count; ++i) {
        address(i, source);
        // All three are read before the address moves, because the grid has a single Col and Row
        // for reading and writing alike.
        const QString value = g.value();
        const int fore = g.foreColor();
        const int back = g.backColor();
        address(i, dest);
        g.setValue(value);
        g.setForeColor(fore);
        g.setBackColor(back);
    }
}

void ClaSpread::MoveRowData(std::int32_t dest, std::int32_t source, std::int16_t mode)
{
    SpreadGrid& g = attached();
    if (g.maxRows() == 0)
        return;
    // Both rows are resolved before the insertion, since -2 and -3 could name other rows once the
    // sheet has grown.
    const int d = resolveRow(dest);
    int s = resolveRow(source);
    // Moving row 5 to 2 inserts at 2, copies the source from 6 and deletes 6. Moving row 2 to 5
    // inserts at 5, copies from 2 and deletes 2, which leaves the moved row at 4, just before the
    // row that was 5.
    InsertRow(d, 1);
    if (s >= d)
        ++s;  // the insertion pushed the source down
    copyCells(Qt::Vertical, d, s);
    if (mode != 1)
        DeleteRow(s, 1);
}

void ClaSpread::MoveColData(std::int32_t dest, std::int32_t source, std::int16_t mode)
{
    SpreadGrid& g = attached();
    if (g.maxCols() == 0)
        return;
    const int d = resolveCol(dest);
    int s = resolveCol(source);
    InsertCol(d, 1);
    // Equal numbers count as pushed too: column 3 moved onto itself is copied from 4 back to 3,
    // and then 4 is removed.
    if (s >= d)
        ++s;
    copyCells(Qt::Horizontal, d, s);
    if (mode != 1)
        DeleteCol(s, 1);
}

void ClaSpread::ChangeRowData(std::int32_t dest, std::int32_t source)
{
    SpreadGrid& g = attached();
    if (g.maxRows() == 0)
        return;
    const int d = resolveRow(dest);
    int s = resolveRow(source);
    // The inserted row serves as the buffer of the exchange. For rows 2 and 5, the old 2 goes to 3
    // and the old 5 to 6; 6 is copied to 2, 3 to 6, and row 3 is deleted, which brings the old 2
    // to row 5 and the count back to what it was.
    InsertRow(d, 1);
    if (s >= d)
        ++s;
    copyCells(Qt::Vertical, d, s);      // the source into the new row
    copyCells(Qt::Vertical, s, d + 1);  // the old destination into the source
    DeleteRow(d + 1, 1);
}

// ---------------------------------------------------------------- cell state

bool ClaSpread::CellLock(std::int32_t col, std::int32_t row) const
{
    return at(col, row).lock();
}

void ClaSpread::setCellLock(std::int32_t col, std::int32_t row, bool locked)
{
    // The guard comes before at(), so block mode is already off when the cell is addressed and
    // stays off until the write is done. Many setters below open the same way.
    const SingleCell single(attached());
    at(col, row).setLock(locked);
}

std::int32_t ClaSpread::CellForeColor(std::int32_t col, std::int32_t row) const
{
    return at(col, row).foreColor();
}

void ClaSpread::setCellForeColor(std::int32_t col, std::int32_t row, std::int32_t color)
{
    // A button draws its caption in the cell's text colour too.
    const SingleCell single(attached());
    at(col, row).setForeColor(color);
}

std::int32_t ClaSpread::CellBackColor(std::int32_t col, std::int32_t row) const
{
    return at(col, row).backColor();
}

void ClaSpread::setCellBackColor(std::int32_t col, std::int32_t row, std::int32_t color)
{
    const SingleCell single(attached());
    at(col, row).setBackColor(color);
}

// ---------------------------------------------------------------- text and value

QString ClaSpread::CellText(std::int32_t col, std::int32_t row) const
{
    SpreadGrid& g = at(col, row);
    return g.cellType() == TypeButton ? g.typeButtonText() : g.text();
}

void ClaSpread::setCellText(std::int32_t col, std::int32_t row, const vb::Variant& text)
{
    const SingleCell single(attached());
    const QString t = text.toString();
    SpreadGrid& g = at(col, row);
    // Writes to the place CellText reads from, so that a button's caption comes back as it was
    // set.
    if (g.cellType() == TypeButton)
        g.setTypeButtonText(t);
    else
        g.setText(t);
}

double ClaSpread::CellValue(std::int32_t col, std::int32_t row) const
{
    const SpreadGrid& g = at(col, row);
    double number = 0;
    // A number the sheet holds is taken directly. An address still at -1 names no single cell and
    // goes on to the text.
    if (g.col() >= 0 && g.row() >= 0 && g.sheet()->number(g.col(), g.row(), &number))
        return number;  // what Val reads from the number's plain text
    const QString text = g.cellType() == TypeCheckBox ? g.value() : g.getTextAt(g.col(), g.row());
    return vb::Val(text);
}

void ClaSpread::setCellValue(std::int32_t col, std::int32_t row, const vb::Variant& value)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    // With -1 in the address even a number is written as text further down.
    if (g.col() >= 0 && g.row() >= 0 && isPlainNumber(value)) {
        // The number goes in as a number; only a cell that keeps text makes one.
        g.setNumberAt(g.col(), g.row(), variantNumber(value));
        return;
    }
    // Values other than plain numbers arrive here, and so do writes to a whole column or row. A
    // check box takes its state through setValue, where True arrives as 1.
    if (g.cellType() == TypeCheckBox)
        g.setValue(variantText(value));
    else
        g.setTextAt(g.col(), g.row(), variantText(value));
}

// ---------------------------------------------------------------- combo cells

void ClaSpread::setCellCboSelText(std::int32_t col, std::int32_t row, const QString& text)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    // The whole text has to match, case included, and the first match wins. A text not in the list
    // leaves the selection alone.
    const int i = static_cast<int>(comboItems(g).indexOf(text));
    if (i >= 0)
        g.setTypeComboBoxCurSel(i);
}

QString ClaSpread::CellCboData(std::int32_t col, std::int32_t row) const
{
    return at(col, row).typeComboBoxList();
}

void ClaSpread::setCellCboData(std::int32_t col, std::int32_t row, const QString& tabSeparated)
{
    const SingleCell single(attached());
    at(col, row).setTypeComboBoxList(tabSeparated);
}

QString ClaSpread::CellCboSelValue(std::int32_t col, std::int32_t row, std::int32_t& index) const
{
    (void)attached();  // 91 before the index is looked at
    if (index == -1)
        return QString();
    SpreadGrid& g = at(col, row);
    // The item index read or moved here is a different property from the current selection, which
    // CellCboSelIndex returns.
    if (index == -2)
        index = g.typeComboBoxIndex();
    else
        g.setTypeComboBoxIndex(index);
    return g.typeComboBoxString();
}

std::int32_t ClaSpread::CellCboSelCode(std::int32_t col, std::int32_t row) const
{
    const std::optional<QString> selected = selectedItem(at(col, row));
    // No selection gives 0 and an item without a dash -1, so a caller can't tell a listed code 0
    // from nothing selected. "12-abc" gives 12.
    if (!selected)
        return 0;
    const QString& item = *selected;
    const int dash = static_cast<int>(item.indexOf(QLatin1Char('-')));
    if (dash < 0)
        return -1;
    return vb::CLng(vb::Val(item.left(dash)));
}

void ClaSpread::setCellCboSelCode(std::int32_t col, std::int32_t row, std::int32_t code)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    const QStringList items = comboItems(g);
    // Codes are compared as numbers, so "03-x" matches 3. The first match ends the search, so an
    // item without a dash raises only when no match stands before it. If no code matches, the
    // selection stays.
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        if (item.isEmpty())
            continue;
        const int dash = static_cast<int>(item.indexOf(QLatin1Char('-')));
        if (dash < 0)
            vb::raise(vb::ErrInvalidCall);  // every listed item must be a code text
        if (vb::CLng(vb::Val(item.left(dash))) == code) {
            g.setTypeComboBoxCurSel(i);
            return;
        }
    }
}

QString ClaSpread::CellCboSelCodeText(std::int32_t col, std::int32_t row) const
{
    const std::optional<QString> selected = selectedItem(at(col, row));
    if (!selected)
        return QString();
    const QString& item = *selected;
    const int dash = static_cast<int>(item.indexOf(QLatin1Char('-')));
    // Only the first dash separates: "3-A-B" gives "A-B". An item without one is returned whole.
    return dash < 0 ? item : item.mid(dash + 1);
}

std::int16_t ClaSpread::CellCboSelIndex(std::int32_t col, std::int32_t row) const
{
    return static_cast<std::int16_t>(at(col, row).typeComboBoxCurSel());
}

void ClaSpread::setCellCboSelIndex(std::int32_t col, std::int32_t row, std::int16_t index)
{
    const SingleCell single(attached());
    at(col, row).setTypeComboBoxCurSel(index);
}

std::int16_t ClaSpread::CellAlign(std::int32_t col, std::int32_t row) const
{
    return static_cast<std::int16_t>(at(col, row).typeHAlign());
}

void ClaSpread::setCellAlign(std::int32_t col, std::int32_t row, std::int16_t align)
{
    const SingleCell single(attached());
    at(col, row).setTypeHAlign(align);
}

// ---------------------------------------------------------------- hiding

bool ClaSpread::CellHidden(std::int32_t col, std::int32_t row) const
{
    const SpreadGrid& g = attached();
    // The row alone decides unless it is -4; a cell in a shown row reads as shown even when its
    // column is hidden.
    if (row != -4)
        return g.isRowHidden(resolveRow(row));
    return g.isColHidden(resolveCol(col));
}

void ClaSpread::setCellHidden(std::int32_t col, std::int32_t row, bool hidden)
{
    SpreadGrid& g = attached();
    if (col != -4) {
        const int c = resolveCol(col);  // -1 stays: every column
        g.setColHidden(c, hidden);
        // Block mode ends up off whatever it was before, as no SingleCell brings it back here.
        g.setBlockMode(false);
        // With hiddenActive_ on, each hiding moves the active cell, wherever it was: hiding column
        // 3 of 5 makes 4 active, and hiding 5 falls back to 4 if that is shown.
        if (hidden && hiddenActive_ && g.maxCols() > 0) {
            const int target = nearestShown(c == -1 ? 1 : c, g.maxCols(), [&g](int i) { return g.isColHidden(i); });
            if (target >= 0)
                g.setActiveCell(target, g.activeRow());
        }
    }
    if (row != -4) {
        const int r = resolveRow(row);
        g.setRowHidden(r, hidden);
        g.setBlockMode(false);
        // Rows come after columns, so when both are hidden in one call activeCol() already gives
        // the column chosen above.
        if (hidden && hiddenActive_ && g.maxRows() > 0) {
            const int target = nearestShown(r == -1 ? 1 : r, g.maxRows(), [&g](int i) { return g.isRowHidden(i); });
            if (target >= 0)
                g.setActiveCell(g.activeCol(), target);
        }
    }
}

// ---------------------------------------------------------------- borders

void ClaSpread::setCellBorderColor(std::int32_t col, std::int32_t row, std::int32_t value)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    g.setCellBorderColor(value);
    // The action applies the border setting to the addressed cell, so the value has to be set
    // before it, here and in the two setters below.
    g.setAction(ActionSetBorder);
}

void ClaSpread::setCellBorderType(std::int32_t col, std::int32_t row, std::int32_t value)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    g.setCellBorderType(value);
    g.setAction(ActionSetBorder);
}

void ClaSpread::setCellBorderStyle(std::int32_t col, std::int32_t row, std::int32_t value)
{
    const SingleCell single(attached());
    SpreadGrid& g = at(col, row);
    g.setCellBorderStyle(value);
    g.setAction(ActionSetBorder);
}

// ---------------------------------------------------------------- cell types

void ClaSpread::SetupCellTypeEdit(std::int32_t col, std::int32_t row, std::int16_t align, std::int32_t maxLength,
                                  spread::EditCharSet charSet, spread::EditCharCase charCase)
{
    const SingleCell single(attached());
    SpreadGrid& g = setupAt(col, row);
    // The type is set ahead of its details, here and in the other SetupCellType members, because
    // those details belong to the type.
    g.setCellType(TypeEdit);
    g.setTypeEditMultiLine(false);
    g.setTypeEditCharCase(charCase);
    g.setTypeEditCharSet(charSet);
    g.setTypeMaxEditLen(maxLength);
    g.setTypeHAlign(align);
}

void ClaSpread::SetupCellTypeLabel(std::int32_t col, std::int32_t row, const QString& text, bool wordWrap,
                                   std::int16_t hAlign, std::int16_t vAlign)
{
    const SingleCell single(attached());
    SpreadGrid& g = setupAt(col, row);
    g.setCellType(TypeStaticText);
    g.setText(text);
    g.setTypeTextWordWrap(wordWrap);
    g.setTypeHAlign(hAlign);
    g.setTypeVAlign(vAlign);
}

void ClaSpread::SetupCellTypeFloat(std::int32_t col, std::int32_t row, std::int16_t align, const QString& maxValue,
                                   const QString& minValue, std::int16_t decimals, bool money, bool separator)
{
    (void)attached();  // 91 before a bad number raises 13
    // Both limits are converted before the cell is touched, so a text that is no number raises
    // with the old cell type still in place.
    const double maxV = vb::CDbl(maxValue);
    const double minV = vb::CDbl(minValue);
    const SingleCell single(attached());
    SpreadGrid& g = setupAt(col, row);
    g.setCellType(TypeFloat);
    // The characters are fixed here and don't follow the system's regional settings. In Japanese
    // character sets the backslash stands where the yen sign is.
    g.setTypeFloatSepChar(QStringLiteral(","));
    g.setTypeFloatCurrencyChar(QStringLiteral("\\"));
    g.setTypeFloatDecimalChar(QStringLiteral("."));
    g.setTypeFloatDecimalPlaces(decimals);
    g.setTypeFloatMax(maxV);
    g.setTypeFloatMin(minV);
    g.setTypeFloatMoney(money);
    g.setTypeFloatSeparator(separator);
    g.setTypeHAlign(align);
}

void ClaSpread::SetupCellTypeCheck(std::int32_t col, std::int32_t row, bool center)
{
    const SingleCell single(attached());
    SpreadGrid& g = setupAt(col, row);
    g.setCellType(TypeCheckBox);
    g.setTypeCheckCenter(center);
}

void ClaSpread::SetupCellTypeDate(std::int32_t col, std::int32_t row, std::int16_t align, bool century,
                                  std::int16_t format, const QString& separator)
{
    const SingleCell single(attached());
    SpreadGrid& g = setupAt(col, row);
    g.setCellType(TypeDate);
    g.setTypeDateCentury(century);
    g.setTypeDateFormat(format);
    // Only the first character is passed on; an empty separator stays empty.
    g.setTypeDateSeparator(separator.left(1));
    g.setTypeHAlign(align);
    // The range is the same for every cell set up here, written as year, month and day: 29 July
    // 1912 to 31 December 2087.
    g.setTypeDateMin(QStringLiteral("19120729"));
    g.setTypeDateMax(QStringLiteral("20871231"));
}
