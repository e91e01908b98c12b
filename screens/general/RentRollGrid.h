#pragma once

#include "platform/vb/Variant.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ClaSpread;
class SpreadGrid;

// One column of a rent roll: heading, width in twips and the kind of cell.
struct RentRollColumn {
    enum Kind { Text, Number, Combo, Check, Hidden };
    QString heading;
    int width = 0;                   // twips; 0: as wide as the heading reads
    Kind kind = Number;
    int textLimit = 0;               // Text and Combo: characters, 0 none
    QString maxValue = QStringLiteral("99999999999");
    QString minValue = QStringLiteral("-99999999999");
    int decimals = 0;
    bool separator = true;
    QString list;                    // Combo: tab-separated items
    bool locked = false;             // always computed: no typing
};

// The rent-roll grid every rent-roll window shares: unit rows from row 1,
// the locked red totals row "計" last; an empty unit row grows above "計" when
// the last unit row is edited; "行挿入", "同上" and "行削除" with their
// messages; the block-clear key. Each grid row carries the stored record row
// it came from, so columns without a cell survive a save. What the totals and
// derived cells hold is the screen's routine (`setCompute`).
class RentRollGrid : public QObject {
    Q_OBJECT
public:
    // A grid row's cells by column (0 unused), numbers as their plain text.
    using Cells = QStringList;
    // A stored row as read (every column), empty for a new row.
    using Record = std::vector<vb::Variant>;

    RentRollGrid(SpreadGrid* grid, ClaSpread& spread, QObject* parent = nullptr);

    void setColumns(std::vector<RentRollColumn> columns);
    // The 階数倍 column: "1" in every fresh unit row, those of a cleared grid
    // and every row the grid adds.
    void setMultiplierColumn(int col);
    // Key code 46 clears the selected block when these shift bits are down
    // (0: Delete alone, 1: Shift+Delete).
    void setBlockClearShift(int shift) { clearShift_ = shift; }
    // Whether a cell change counts now (the screen's loaded flag).
    void setGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // The totals and derived cells, after every change.
    void setCompute(std::function<void()> compute) { compute_ = std::move(compute); }

    // Headings, widths and cell kinds, then the cleared grid; after the
    // wrapper has started on the grid.
    void Start();
    int ColumnCount() const { return int(columns_.size()); }
    const RentRollColumn& Column(int col) const { return columns_.at(std::size_t(col - 1)); }
    int TotalsRow() const;

    // A fresh unit row: 階数倍 1, the rest empty.
    Cells EmptyCells() const;
    // One empty unit row and "計".
    void Clear();
    // The unit rows and then the totals row (empty cells when not given).
    void PutRows(const std::vector<Cells>& rows, const Cells& totals = {}, const std::vector<Record>& records = {},
                 const Record& totalsRecord = {});
    void PutRow(int row, const Cells& cells);
    Cells RowCells(int row) const;
    // The unit rows (every row above "計").
    std::vector<Cells> DataRows() const;
    // The carried records of the unit rows and of "計".
    std::vector<Record> DataRecords() const;
    Record TotalsRecord() const;

    // The change handling of a cell: an empty row above "計" when the last
    // unit row changed, then the screen's computation.
    void CellChanged(int col, int row);
    void DeleteBlock();
    void InsertRow();
    void CopyAbove();
    void DeleteRow();

private:
    void markTotalsRow();
    bool recordsFollowRows() const;
    void compute();
    void insertAt(int row);
    bool changes() const { return !gate_ || gate_(); }

    SpreadGrid* grid_;
    ClaSpread& spread_;
    std::vector<RentRollColumn> columns_;
    std::vector<Record> records_;  // by grid row - 1, "計" last
    int clearShift_ = 0;
    bool changing_ = false;
    std::function<bool()> gate_;
    std::function<void()> compute_;
};
