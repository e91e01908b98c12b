#pragma once

#include "platform/controls/SpreadCellPool.h"
#include "platform/controls/SpreadTarget.h"
#include "platform/vb/RowDefaults.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct SpreadCellFormat;

// The sheet behind SpreadGrid: cells addressed by column and row, where row 0
// holds the column headers and column 0 the row headers. Qt indexes are
// shifted by one: cell (col, row) is index(row - 1, col - 1).
//
// Sizing the sheet builds no cells: a row keeps its cells once one of them is
// written or given a format of its own, and a cell without a format of its
// own has its column's (the template whole-column settings change). Cells
// with equal settings share one format. Number cells keep numbers; their
// texts are made when asked for. Views learn of changed data as one block per
// turn of the event loop, or at once while an editor is open.
class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using FormatPtr = std::shared_ptr<const SpreadCellFormat>;

    struct Cell {
        QString text;         // the datum of every cell that does not keep a number
        double number = 0;    // a number cell's datum (rounded to its decimals)
        bool isNumber = false;
        int comboIndex = -1;  // combo cells: the selected item, -1 none
        FormatPtr own;        // null: the column's format
        bool isEmpty() const { return !isNumber && text.isEmpty(); }
    };

    // A row or a column: its size in twips (negative: the default), whether it
    // is hidden, and the format that new cells in it take (a row's null: the
    // sheet's, as long as the row was never set as a whole).
    struct Line {
        double size = -1;
        bool hidden = false;
        bool used = false;  // columns: some cell below the header may hold data or a format of its own
        FormatPtr format;
    };

    using Target = SpreadTarget;

    explicit SpreadModel(QObject* parent = nullptr);
    ~SpreadModel() override;

    int maxRows() const { return maxRows_; }
    int maxCols() const { return maxCols_; }
    // Rows the sheet adds (grown, inserted, appended after a deletion) take
    // the row defaults, which count as data here as any entry does.
    void setMaxRows(int rows);
    const spread::RowDefaults& rowDefaults() const { return rowDefaults_; }
    void setRowDefaults(const spread::RowDefaults& defaults) { rowDefaults_ = defaults; }
    void setMaxCols(int cols);

    // Locked cells refuse edits only while the sheet is protected (the default).
    bool protect() const { return protect_; }
    void setProtect(bool on) { protect_ = on; }

    bool isCell(int col, int row) const { return col >= 0 && row >= 0 && col <= maxCols_ && row <= maxRows_; }
    const Cell& cell(int col, int row) const;
    const SpreadCellFormat& format(int col, int row) const;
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
    // Whether the cell keeps a number, and which (*value).
    bool number(int col, int row, double* value) const;
    bool isEditable(int col, int row) const;
    // Whether the user can change the cell: type into it or tick it.
    bool takesInput(int col, int row) const;

    // Stores an input as the cell's data, normalised for its type; a combo cell
    // selects the first item equal to the text (or none, keeping the text).
    // Returns whether the data changed. Invalid number/date input empties the cell.
    bool setValue(int col, int row, const QString& input);
    void setValue(const Target& t, const QString& input);
    // Stores a number as its text (vb::CStr) would be stored; a number cell
    // takes it without making the text.
    bool setNumber(int col, int row, double value);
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

    // Whether the cell's row and column are both shown.
    bool isShown(int col, int row) const;
    // The texts of a block's shown cells as tab-separated columns and CR
    // LF-separated rows, hidden rows and columns passed over; empty when the
    // block shows no cell.
    QString blockText(int col1, int row1, int col2, int row2) const;
    // Puts tab/newline text into the sheet's shown rows and columns from
    // (col, row) on, hidden ones passed over; cells beyond
    // the sheet, locked cells and static, button and picture cells are left
    // alone, and so is a cell whose field its format cannot take (pastedFits):
    // it keeps its data, counted in *refused. A text cell takes no more of a
    // field than its editor would (pastedText). Returns the cells whose data
    // changed.
    std::vector<QPoint> pasteText(int col, int row, const QString& text, int* refused = nullptr);

    // The last row (column) in which some cell holds data; 0 when none.
    int dataRowCnt() const;
    int dataColCnt() const;
    bool cellHasData(int col, int row) const;

    // While on, each change of data reaches the views at once (an open editor
    // takes it); turning it on sends what waits.
    void setImmediateNotices(bool on);
    // Sends the changes that wait for the event loop now.
    void flushNotices();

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
    const SpreadCellFormat& formatOf(const Cell& c, int col) const { return c.own ? *c.own : *cols_[col].format; }
    // The cell to write, its row's cells made if the row kept none.
    Cell& writable(int col, int row);
    // Cells for the columns at..at+count-1 just added to a row.
    void insertRowCells(int row, int at, int count);
    void notifyCells(int col1, int row1, int col2, int row2);
    // Rows row1..row2 given the row defaults.
    void fillRowDefaults(int row1, int row2);

    using Row = std::vector<Cell, SpreadCellAllocator<Cell>>;
    Row blankRow() { return Row(SpreadCellAllocator<Cell>(&pool_)); }

    int maxRows_ = 0;
    int maxCols_ = 0;
    bool protect_ = true;
    SpreadCellPool pool_;  // outlives cells_
    std::vector<Row> cells_;  // by row; empty: every cell blank with its column's format
    std::vector<Line> rows_;
    std::vector<Line> cols_;
    FormatPtr sheet_;
    SpreadTarget pending_;  // changed cells the views have not heard of
    bool queued_ = false;
    bool immediate_ = false;
    spread::RowDefaults rowDefaults_;
};
