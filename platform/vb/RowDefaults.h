#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

// What every fresh row of a grid holds: the values its reset or load gives
// each row (a 100, a factor of 1, today's era, a kind), and so every row the
// grid adds, typed past its last row, put in by 行挿入 or left at the end by
// 行削除. A screen model that keeps its own rows adds them through the row
// steps below, and reads a cell holding its default alone as nothing the user
// gave (isDefault); the grid takes them for the rows it adds itself
// (spread::setRowDefaults).
namespace spread {

class RowDefaults {
public:
    RowDefaults() = default;
    RowDefaults(std::initializer_list<std::pair<int, QString>> cells);

    // The column's default; an empty text takes it away.
    void set(int column, const QString& data);
    bool empty() const { return cells_.empty(); }
    bool has(int column) const;
    // The column's default, "" when it has none.
    QString value(int column) const;
    // Whether `data` is the column's default, so nothing the user gave.
    bool isDefault(int column, const QString& data) const;
    // By column, ascending.
    const std::vector<std::pair<int, QString>>& cells() const { return cells_; }
    // "10=100 19=1", for a check to name them.
    QString toString() const;

    // Puts the defaults into a row indexed by column.
    template <class Row>
    void fill(Row& row) const
    {
        for (const auto& [column, data] : cells_)
            row[column] = data;
    }

    bool operator==(const RowDefaults& other) const = default;

private:
    std::vector<std::pair<int, QString>> cells_;
};

// The row steps of a model that keeps its grid's rows itself (grid row r is
// rows[r - 1]): every row they add is `blank` given the defaults.

template <class Row>
Row freshRow(const RowDefaults& defaults, Row blank = Row{})
{
    defaults.fill(blank);
    return blank;
}

// Grows to n rows with fresh ones, or drops rows from the bottom.
template <class Row>
void resizeRows(std::vector<Row>& rows, int n, const RowDefaults& defaults, const Row& blank = Row{})
{
    const std::size_t count = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (count <= rows.size())
        rows.resize(count, blank);
    else
        rows.resize(count, freshRow(defaults, blank));
}

// A fresh row before row `before` (1 .. the row count); false when out of range.
template <class Row>
bool insertRow(std::vector<Row>& rows, int before, const RowDefaults& defaults, const Row& blank = Row{})
{
    if (before < 1 || before > static_cast<int>(rows.size()))
        return false;
    rows.insert(rows.begin() + (before - 1), freshRow(defaults, blank));
    return true;
}

// Row `row` removed; a grid left without rows gets one fresh row to type into.
template <class Row>
bool deleteRow(std::vector<Row>& rows, int row, const RowDefaults& defaults, const Row& blank = Row{})
{
    if (row < 1 || row > static_cast<int>(rows.size()))
        return false;
    rows.erase(rows.begin() + (row - 1));
    if (rows.empty())
        rows.push_back(freshRow(defaults, blank));
    return true;
}

// Every row made fresh again (the screen's reset).
template <class Row>
void resetRows(std::vector<Row>& rows, const RowDefaults& defaults, const Row& blank = Row{})
{
    for (Row& r : rows)
        r = freshRow(defaults, blank);
}

}  // namespace spread
