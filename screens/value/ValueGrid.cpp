/*
 * Keeps the rows and cells of a value table and applies the grid's number rules to them: setValue
 * rounds and limits, text formats what was kept, and setText sends typed numbers through setValue.
 * Columns have to be set up before rows are added, since addRow copies each column's lock and
 * button text into the new cells.
 */
#include "screens/value/ValueGrid.h"

#include "platform/vb/SpreadNumber.h"
#include "platform/vb/VbRuntime.h"

// Index 0 stays unused, hence the extra slot: seven columns take eight entries. Cells added to
// existing rows start locked and without button text, whatever their column says.
void ValueGrid::setColumnCount(int n)
{
    columns_.resize(std::size_t(n) + 1);
    for (Row& r : rows_)
        r.cells.resize(std::size_t(n) + 1);
}

void ValueGrid::setRowCount(int n)
{
    while (rowCount() > n)
        rows_.pop_back();
    while (rowCount() < n)
        addRow(0, 0, QString(), QString());
}

int ValueGrid::addRow(std::int32_t node, std::int32_t kind, const QString& kindLabel, const QString& number)
{
    Row r;
    r.node = node;
    r.kind = kind;
    r.cells.resize(columns_.size());
    for (std::size_t c = 1; c < columns_.size(); ++c) {
        r.cells[c].locked = !columns_[c].typed;
        r.cells[c].text = columns_[c].buttonText;
    }
    rows_.push_back(std::move(r));
    const int at = rowCount();
    // Written directly and not through setValue, so the node is neither rounded nor checked. In a
    // text column value() reads the cell's text instead; there the node is found in Row::node.
    if (columnCount() >= 1)
        cell(1, at).value = node;
    if (columnCount() >= 2)
        cell(2, at).text = kindLabel;
    if (columnCount() >= 3)
        cell(3, at).text = number;
    return at;
}

double ValueGrid::value(int col, int r) const
{
    if (!has(col, r))
        return 0;
    const Column& c = column(col);
    const Cell& x = cell(col, r);
    if (c.kind == CellKind::Number && !x.blank)
        return x.value;
    // A text column read as a number, as the grid's value of a text cell.
    return c.kind == CellKind::Text ? vb::Val(x.text) : 0;
}

void ValueGrid::setValue(int col, int r, double v)
{
    if (!has(col, r))
        return;
    const Column& c = column(col);
    Cell& x = cell(col, r);
    // Rounding comes before the limit check: with two decimals and a limit of 999.99, 999.994 is
    // kept as 999.99, while 999.996 becomes 1000 and is not held.
    const double rounded = spread::roundHalfAway(v, c.decimals);
    x.unheld = c.kind == CellKind::Number && !(rounded >= c.minValue && rounded <= c.maxValue);
    if (x.unheld)
        ++unheld_;
    x.value = x.unheld ? 0.0 : rounded;
}

double ValueGrid::savedValue(int col, int r, double stored) const
{
    const double v = value(col, r);
    if (!has(col, r) || !hidden(col) || column(col).kind != CellKind::Number)
        return v;
    // With two decimals, a stored 0.954 is held as 0.95; while the cell is 0.95 the result is
    // 0.954, and a cell changed to 0.97 gives 0.97.
    return spread::roundHalfAway(stored, column(col).decimals) == v ? stored : v;
}

QString ValueGrid::text(int col, int r) const
{
    if (!has(col, r))
        return QString();
    const Column& c = column(col);
    const Cell& x = cell(col, r);
    if (x.blank || (c.kind == CellKind::Number && x.unheld))
        return QString();
    if (c.kind == CellKind::Number)
        return spread::shownNumber(x.value, c.decimals, c.separator ? QLatin1Char(',') : QChar());
    return x.text;
}

void ValueGrid::setText(int col, int r, const QString& text)
{
    if (!has(col, r))
        return;
    // Val stops at a comma, so 1,234 would count as 1 without the removal.
    if (column(col).kind == CellKind::Number)
        setValue(col, r, vb::Val(text.trimmed().remove(QLatin1Char(','))));
    else
        cell(col, r).text = text;
}

void ValueGrid::setNumberFormat(int col, int decimals, double minValue, double maxValue, bool separator)
{
    Column& c = column(col);
    c.kind = CellKind::Number;
    c.decimals = decimals < 0 ? 0 : (decimals > 10 ? 10 : decimals);
    c.minValue = minValue;
    c.maxValue = maxValue;
    c.separator = separator;
}

int ValueGrid::lastDataRow() const
{
    for (int r = rowCount(); r >= 1; --r)
        for (int c = 1; c <= columnCount(); ++c) {
            const Column& k = column(c);
            const Cell& x = cell(c, r);
            if (x.blank)
                continue;
            // Hidden columns count too, so a nonzero node in a number column 1 already makes a
            // data row; button cells and numbers not held do not.
            if (k.kind == CellKind::Number ? x.value != 0
                                           : (k.kind == CellKind::Text && !x.text.isEmpty()))
                return r;
        }
    return 0;
}
