#pragma once

#include "platform/vb/RowDefaults.h"

#include <QString>
#include <QStringList>
#include <vector>

// One valuation sheet of the standing-trees screen as its grid keeps it:
// cells by column and row from 1, number cells holding the number rounded to
// the column's decimals and written plainly, shown as the grid shows them.
// A typed text that is no number is kept as typed and reads as 0.
class RyubokuSheet {
public:
    struct Column {
        bool number = false;
        bool factor = false;    // 1 in every fresh row; a 1 there alone is no data
        bool computed = false;  // written by the sheet's computation; never data
        bool unused = false;    // no heading, holds nothing
        int decimals = 0;
        bool separator = false;
        double minValue = 0;
        double maxValue = 99999999999999.0;
        bool hidden = false;
    };

    explicit RyubokuSheet(int columns = 0);

    int columnCount() const { return static_cast<int>(columns_.size()) - 1; }
    Column& column(int c);
    const Column& column(int c) const;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // What every fresh row holds: 1 in the factor columns.
    spread::RowDefaults rowDefaults() const;
    // Grows with fresh rows or drops rows from the bottom.
    void setRowCount(int n);
    // A fresh row before `before`.
    void insertRow(int before);
    // A sheet left without rows gets one fresh row.
    void deleteRow(int row);
    // One fresh row.
    void reset();

    QString data(int c, int r) const;
    // A typed or loaded input: numbers rounded to the column's decimals,
    // commas dropped; "" empties the cell.
    void setData(int c, int r, const QString& input);
    // A computed or stored number; a value that is not finite empties the cell.
    void setNumber(int c, int r, double v);
    // The cell's number: 0 when empty or not a number.
    double value(int c, int r) const;
    // The text the grid shows.
    QString text(int c, int r) const;

    bool rowHoldsData(int r) const;
    // The last row that holds data (0 for none).
    int filledRows() const;
    // Adds one fresh row when the rows holding data fill the sheet; true when added.
    bool ensureFreeRow();

private:
    QStringList blankRow() const;

    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
};
