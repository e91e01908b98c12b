#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// One table of a value screen without its grid: rows of property cells by
// column (1-based) and row (1-based), each row keyed by its node code and the
// kind code the tree gives it; per column the caption, whether it is hidden
// and the number format. A number cell keeps its value rounded to the
// column's decimals, as the grid keeps it, and shows it as the grid shows it,
// so sentences quote exactly what the user sees.
class ValueGrid {
public:
    enum class CellKind { Number, Text, Button, Blank };
    static constexpr std::int32_t kRed = 255;
    static constexpr std::int32_t kBlack = 0;
    static constexpr std::int32_t kBlue = 16711680;
    // Prices are whole yen of at most twelve digits, in cells and boxes alike.
    static constexpr double kPriceLimit = 999999999999.0;

    struct Column {
        QString caption;
        CellKind kind = CellKind::Number;
        bool hidden = false;
        int decimals = 0;
        double minValue = -kPriceLimit;
        double maxValue = kPriceLimit;
        bool separator = true;  // number columns: thousands grouped
        bool multiLine = false; // text columns: Ctrl+Enter gives a line break
        int width = 1200;       // twips
        bool typed = false;     // cells open to typing (else locked)
        QString buttonText;     // button columns
    };
    struct Cell {
        double value = 0;
        QString text;  // text and button cells
        bool locked = true;
        std::int32_t foreColor = kBlack;
        bool blank = false;  // a blank static cell in the button-face colour
        bool unheld = false; // a number past the column's limits: shown empty, counts 0
    };
    struct Row {
        std::int32_t node = 0;
        std::int32_t kind = 0;
        double height = 0;  // points; 0 the grid's default
        std::vector<Cell> cells;  // index 0 unused
    };

    ValueGrid() = default;
    explicit ValueGrid(int columns) { setColumnCount(columns); }

    int columnCount() const { return int(columns_.size()) - 1; }
    void setColumnCount(int n);
    int rowCount() const { return int(rows_.size()); }
    // Empties the table (InitFormControls' rows) and makes n empty rows.
    void clearRows() { rows_.clear(); }
    void setRowCount(int n);
    // A row for the property: column 1 the node code, 2 the kind label, 3 the number text.
    int addRow(std::int32_t node, std::int32_t kind, const QString& kindLabel, const QString& number);

    Column& column(int col) { return columns_.at(std::size_t(col)); }
    const Column& column(int col) const { return columns_.at(std::size_t(col)); }
    bool hidden(int col) const { return column(col).hidden; }
    Row& row(int r) { return rows_.at(std::size_t(r - 1)); }
    const Row& row(int r) const { return rows_.at(std::size_t(r - 1)); }
    Cell& cell(int col, int r) { return row(r).cells.at(std::size_t(col)); }
    const Cell& cell(int col, int r) const { return row(r).cells.at(std::size_t(col)); }

    // A number cell's value (0 for any other cell and for an address outside the table).
    double value(int col, int r) const;
    // Stores a number as the grid would: rounded to the column's decimals. A
    // number past the column's limits is not held: the cell shows empty,
    // counts 0 and is noted for the window's error box.
    void setValue(int col, int r, double v);
    // The figure a record column gets back from a cell on save. A hidden
    // column only carries what was loaded, held at its decimals: while the
    // cell still equals the stored figure at those decimals, the stored
    // figure goes back unchanged (a share of 12.5, a rate of 0.955).
    double savedValue(int col, int r, double stored) const;
    // How many numbers were not held since the last call; resets the count.
    int takeUnheld() const { return std::exchange(unheld_, 0); }
    // What the cell shows: a number at the column's decimals, else its text.
    QString text(int col, int r) const;
    // A text or button cell's text; for a number cell, an input as typed
    // (Val of it: a text that is no number counts 0).
    void setText(int col, int r, const QString& text);
    // The number format of a column from a rate option's decimals and limits.
    void setNumberFormat(int col, int decimals, double minValue, double maxValue, bool separator = false);
    // Rows 1 to the last row where some number cell is not 0 or some text or
    // editable cell holds text (ClaSpread.IsDataRow).
    int lastDataRow() const;

private:
    bool has(int col, int r) const { return col >= 1 && col <= columnCount() && r >= 1 && r <= rowCount(); }
    std::vector<Column> columns_{Column{}};
    std::vector<Row> rows_;
    mutable int unheld_ = 0;
};
