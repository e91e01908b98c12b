#pragma once

#include "platform/controls/SpreadTarget.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct SpreadCellFormat;

// The sheet behind SpreadGrid: cells addressed by column and row, where row 0
// holds the column headers and column 0 the row headers. Cells live in one
// flat row-major array; cells with equal settings share one format.
// Qt indexes are shifted by one: cell (col, row) is index(row - 1, col - 1).
class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using FormatPtr = std::shared_ptr<const SpreadCellFormat>;

    struct Cell {
        QString data;         // the value (unformatted)
        FormatPtr format;
        int comboIndex = -1;  // combo cells: the selected item, -1 none
    };

    // A row or a column: its size in twips (negative: the default), whether it
    // is hidden, and the format that new cells in it take.
    struct Line {
        double size = -1;
        bool hidden = false;
        FormatPtr format;
    };

    using Target = SpreadTarget;

    explicit SpreadModel(QObject* parent = nullptr);
    ~SpreadModel() override;

    int maxRows() const { return maxRows_; }
    int maxCols() const { return maxCols_; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    // Locked cells refuse edits only while the sheet is protected (the default).
    bool protect() const { return protect_; }
    void setProtect(bool on) { protect_ = on; }

    bool isCell(int col, int row) const { return col >= 0 && row >= 0 && col <= maxCols_ && row <= maxRows_; }
    const Cell& cell(int col, int row) const { return cells_[slot(col, row)]; }
    const SpreadCellFormat& format(int col, int row) const { return *cells_[slot(col, row)].format; }
    // The format that a read of (col, row) sees where either may be -1: the
    // column's or row's template, or the sheet's.
    const SpreadCellFormat& readFormat(int col, int row) const;

    const Line& rowLine(int row) const { return rows_[row]; }
    const Line& colLine(int col) const { return cols_[col]; }
    void setRowSize(int row, double twips);
    void setColSize(int col, double twips);
    void setRowHidden(int row, bool hidden);
    void setColHidden(int col, bool hidden);

    // The data of a cell (empty for a button).
    QString value(int col, int row) const;
    // The text the cell shows (numbers formatted, a button's caption is not text).
    QString text(int col, int row) const;
    bool isEditable(int col, int row) const;

    // Stores an input as the cell's data, normalised for its type; a combo cell
    // selects the first item equal to the text (or none, keeping the text).
    // Returns whether the data changed. Invalid number/date input empties the cell.
    bool setValue(int col, int row, const QString& input);
    void setValue(const Target& t, const QString& input);
    // Combo cells: selects item (-1 none) and takes its text.
    bool setComboIndex(int col, int row, int item);
    void clearText(const Target& t);

    // Changes a setting of every addressed cell (and of the templates the
    // target covers); the data follows a change of cell type or combo list.
    void modifyFormat(const Target& t, const std::function<void(SpreadCellFormat&)>& change);

    // Structural changes as the grid's actions make them: the counts stay,
    // so an insertion drops the last rows (columns) and a deletion appends
    // empty ones at the end.
    void insertRowsAt(int row, int count);
    void deleteRowsAt(int row, int count);
    void insertColsAt(int col, int count);
    void deleteColsAt(int col, int count);

    // Sorts rows row1..row2 by the data of the key column (numbers by value,
    // before texts; empty cells last), moving whole rows of cells.
    void sortRows(int keyCol, bool ascending, int row1, int row2);

    // The texts of a block as tab-separated columns and CR LF-separated rows.
    QString blockText(int col1, int row1, int col2, int row2) const;
    // Puts tab/newline text into the sheet from (col, row) on; cells beyond
    // the sheet, locked cells and static, button and picture cells are left
    // alone. Returns the cells whose data changed.
    std::vector<QPoint> pasteText(int col, int row, const QString& text);

    // The last row (column) in which some cell holds data; 0 when none.
    int dataRowCnt() const;
    int dataColCnt() const;
    bool cellHasData(int col, int row) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A row's or column's size or hidden state changed (first..last, grid numbering).
    void linesChanged(Qt::Orientation orientation, int first, int last);

private:
    int slot(int col, int row) const { return row * (maxCols_ + 1) + col; }
    void notifyCells(int col1, int row1, int col2, int row2);
    void resolveCombo(Cell& c) const;

    int maxRows_ = 0;
    int maxCols_ = 0;
    bool protect_ = true;
    std::vector<Cell> cells_;
    std::vector<Line> rows_;
    std::vector<Line> cols_;
    FormatPtr sheet_;
};
