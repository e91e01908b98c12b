#pragma once

#include <QString>
#include <vector>

// One grid of the DCF screen as a table of cells, without widgets: rows and
// columns from 1 (row 0 and column 0, the headers, are not cells). A cell
// keeps its value, the text the grid shows, its formula tag, lock, colour and
// kind; what the grid store writes of it follows the kind.
class DcfSheet {
public:
    enum class Kind { Edit, Combo, Static, Check, Number, Date, Time, Picture, Button, OwnerDrawn };

    struct Cell {
        Kind kind = Kind::Number;
        double value = 0;
        QString text;
        QString tag;
        QString format = QStringLiteral("#,##0");
        bool locked = false;
        int color = 0;  // BGR
        int maxLength = kMaxText;
        // A number cell's range as the grid takes typing.
        double minValue = -kMaxNumber;
        double maxValue = kMaxNumber;
        // Horizontal alignment, the grid's own values (0 left, 1 right, 2 centred); -1 the kind's own.
        int hAlign = -1;
        bool operator==(const Cell&) const = default;
    };

    // The store's column takes 255 characters; a longer cell text is cut
    // where it is typed, so no cell is ever stored without its value.
    static constexpr int kMaxText = 255;
    static constexpr double kMaxNumber = 999999999999999.0;
    static constexpr int kBlue = 12582912;
    static constexpr int kRed = 255;
    // The system's grey text: an input a manual-input box has switched off.
    static constexpr int kGrey = 8421504;
    static constexpr int kAlignRight = 1;
    // The height of the one row a per-year sheet is entered on.
    static constexpr double kEntryRowHeight = 10.5;

    // What the grid shows beside the cells of a column or row: its header,
    // the hint of its cells, hidden or not, its width in characters (0 the
    // grid's own), a thin rule at its left edge (a column) or under it (a row)
    // and, for a row, a white top edge and its height.
    struct Line {
        QString header;
        QString hint;
        bool hidden = false;
        double width = 0;
        bool rule = false;
        // A row whose top edge is white, so that it reads as one block with the row above.
        bool seam = false;
        // A row's height in points (0 the grid's own); never lower than its text.
        double height = 0;
        bool operator==(const Line&) const = default;
    };

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // New cells take `kind`; cells that still fit keep their contents.
    void Resize(int rows, int cols, Kind kind = Kind::Number);
    void InsertRow(int before);
    void DeleteRow(int row);
    bool Contains(int col, int row) const { return col >= 1 && row >= 1 && col <= cols_ && row <= rows_; }
    // Same size with the same header lines: only cells can differ.
    bool SameFrame(const DcfSheet& other) const
    {
        return rows_ == other.rows_ && cols_ == other.cols_ && colLines_ == other.colLines_ &&
               rowLines_ == other.rowLines_;
    }

    // Header lines from 1; line 0 is the corner and has no use.
    Line& ColLine(int col);
    const Line& ColLine(int col) const;
    Line& RowLine(int row);
    const Line& RowLine(int row) const;

    Cell& At(int col, int row);
    const Cell& At(int col, int row) const;

    // A number cell's value with its shown text; a text cell's text (cut).
    void SetNumber(int col, int row, double value);
    void SetText(int col, int row, const QString& text);
    // What the cell holds as a number: a number cell's value, a text read as one.
    double Number(int col, int row) const;
    QString Text(int col, int row) const;

    // Text written by the store for the cell; false for cells not stored.
    static bool Stored(const Cell& cell);
    // A row the store keeps: some edit cell with text, or some cell of a
    // storing kind whose value is not 0.
    bool RowHoldsData(int row) const;
    static QString StoreText(const Cell& cell);
    // A stored text back into a cell of its present kind.
    static void TakeStored(Cell& cell, const QString& data);
    // Every cell emptied (mode 1 of the control reset), kinds kept.
    void ClearCells();

private:
    int index(int col, int row) const { return (row - 1) * cols_ + (col - 1); }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
    std::vector<Line> colLines_{1};
    std::vector<Line> rowLines_{1};
};
