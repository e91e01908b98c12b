#pragma once

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

namespace vb {
class Variant;
}

// The wrapper a window keeps for each of its grids: cells by column and row
// with the special coordinates -1 (all), -2 (the active one), -3 (the last)
// and, for hiding only, -4 (leave that dimension alone); a tag text and a
// tool-tip text per cell kept here beside the grid; combo cells whose items
// are code texts ("3-借地権"). Anything else goes to the grid itself (grid()).
//
// Members raise vb::VbError: 91 when no grid is attached, 380 for a negative
// count or an address the grid refuses, 5 from CellCboSelCode let for an
// item without "-".
class ClaSpread {
public:
    ClaSpread() = default;
    ClaSpread(const ClaSpread&) = delete;
    ClaSpread& operator=(const ClaSpread&) = delete;

    // The attached grid; null when none is attached or it was destroyed.
    SpreadGrid* grid() const { return spd_.data(); }

    void StartObject(SpreadGrid* grid);
    void EndObject();

    std::int32_t MaxCols() const;
    void setMaxCols(std::int32_t count);  // keeps tags and tips of the remaining columns
    std::int32_t MaxRows() const;
    void setMaxRows(std::int32_t count);  // keeps tags and tips of the remaining rows

    QString CellToolTipText(std::int32_t col, std::int32_t row) const;
    void setCellToolTipText(std::int32_t col, std::int32_t row, const QString& text);
    QString CellTag(std::int32_t col, std::int32_t row) const;
    void setCellTag(std::int32_t col, std::int32_t row, const QString& text);

    // Sums of the column widths (row heights), headers included, in twips.
    std::int32_t MaxWidth() const;
    std::int32_t MaxHeight() const;
    // Whether some cell of the row holds data: an edit cell with text, or a
    // cell other than picture, static text, button and owner-drawn whose
    // value is not 0. Reads without moving the grid's Col and Row.
    bool IsDataRow(std::int32_t row) const;

    void SetMaxTextColWidth(std::int32_t col);
    // Mode 1 also lowers (raises) the grid's row or column count by one.
    void DeleteCol(std::int32_t col, std::int16_t mode);
    void DeleteRow(std::int32_t row, std::int16_t mode);
    void InsertCol(std::int32_t col, std::int16_t mode);
    void InsertRow(std::int32_t row, std::int16_t mode);
    void MoveActiveCell(std::int32_t col, std::int32_t row);
    void MoveActiveCol(std::int32_t col);
    void MoveActiveRow(std::int32_t row);
    // Moves (exchanges) rows or columns: the value and both colours of every
    // cell; mode 1 keeps the source of a move.
    void MoveColData(std::int32_t dest, std::int32_t source, std::int16_t mode);
    void MoveRowData(std::int32_t dest, std::int32_t source, std::int16_t mode);
    void ChangeRowData(std::int32_t dest, std::int32_t source);

    bool CellLock(std::int32_t col, std::int32_t row) const;
    void setCellLock(std::int32_t col, std::int32_t row, bool locked);
    std::int32_t CellForeColor(std::int32_t col, std::int32_t row) const;
    void setCellForeColor(std::int32_t col, std::int32_t row, std::int32_t color);
    std::int32_t CellBackColor(std::int32_t col, std::int32_t row) const;
    void setCellBackColor(std::int32_t col, std::int32_t row, std::int32_t color);

    // A button cell's caption, any other cell's text.
    QString CellText(std::int32_t col, std::int32_t row) const;
    void setCellText(std::int32_t col, std::int32_t row, const vb::Variant& text);
    // A check box's value, any other cell's text read as a number (Val; 0
    // for an empty cell).
    double CellValue(std::int32_t col, std::int32_t row) const;
    void setCellValue(std::int32_t col, std::int32_t row, const vb::Variant& value);

    void setCellCboSelText(std::int32_t col, std::int32_t row, const QString& text);
    QString CellCboData(std::int32_t col, std::int32_t row) const;
    void setCellCboData(std::int32_t col, std::int32_t row, const QString& tabSeparated);
    // index -1: ""; -2: the item at the grid's combo item index (index
    // becomes it); else that item, the grid's combo item index set to it.
    QString CellCboSelValue(std::int32_t col, std::int32_t row, std::int32_t& index) const;
    std::int32_t CellCboSelCode(std::int32_t col, std::int32_t row) const;
    void setCellCboSelCode(std::int32_t col, std::int32_t row, std::int32_t code);
    QString CellCboSelCodeText(std::int32_t col, std::int32_t row) const;
    std::int16_t CellCboSelIndex(std::int32_t col, std::int32_t row) const;
    void setCellCboSelIndex(std::int32_t col, std::int32_t row, std::int16_t index);
    std::int16_t CellAlign(std::int32_t col, std::int32_t row) const;
    void setCellAlign(std::int32_t col, std::int32_t row, std::int16_t align);

    // Twips; get rounds to a whole number; let accepts -1 (all), -2 and -3.
    std::int32_t ColWidth(std::int32_t col) const;
    void setColWidth(std::int32_t col, std::int32_t width);
    std::int32_t RowHeight(std::int32_t row) const;
    void setRowHeight(std::int32_t row, std::int32_t height);

    bool CellHidden(std::int32_t col, std::int32_t row) const;
    void setCellHidden(std::int32_t col, std::int32_t row, bool hidden);
    bool HiddenActive() const { return hiddenActive_; }
    void setHiddenActive(bool on) { hiddenActive_ = on; }

    void setCellBorderColor(std::int32_t col, std::int32_t row, std::int32_t value);
    void setCellBorderType(std::int32_t col, std::int32_t row, std::int32_t value);
    void setCellBorderStyle(std::int32_t col, std::int32_t row, std::int32_t value);

    // The case is named, never a bare number: spread::CaseLower (0) changes
    // what is typed, and a cell keeps what is typed only with CaseDefault.
    void SetupCellTypeEdit(std::int32_t col, std::int32_t row, std::int16_t align, std::int32_t maxLength,
                           spread::EditCharSet charSet, spread::EditCharCase charCase);
    void SetupCellTypeLabel(std::int32_t col, std::int32_t row, const QString& text, bool wordWrap,
                            std::int16_t hAlign, std::int16_t vAlign);
    void SetupCellTypeFloat(std::int32_t col, std::int32_t row, std::int16_t align, const QString& maxValue,
                            const QString& minValue, std::int16_t decimals, bool money, bool separator);
    void SetupCellTypeCheck(std::int32_t col, std::int32_t row, bool center);
    void SetupCellTypeDate(std::int32_t col, std::int32_t row, std::int16_t align, bool century,
                           std::int16_t format, const QString& separator);
    void SetupCellMaxWidth(std::int32_t col, std::int32_t row, double width);

private:
    // Tag or tool-tip texts of rows 1..rows and columns 1..cols; storage
    // grows only with the texts given (header cells read empty and keep none).
    struct Table {
        int rows = -1;
        int cols = -1;
        QHash<quint64, QString> texts;  // by row and column; no entry: ""
        void reset(int r, int c);
        // New bounds; the texts beyond them are dropped.
        void limit(int r, int c);
        bool has(int col, int row) const { return col >= 1 && row >= 1 && col <= cols && row <= rows; }
        const QString& text(int col, int row) const;
        void put(int col, int row, const QString& text);
    };

    // The attached grid; raises 91 when there is none.
    SpreadGrid& attached() const;
    // The grid addressed at one cell: -2 and -3 resolved, -1 left for the
    // grid (every column or row).
    SpreadGrid& at(int col, int row) const;
    // Likewise for the set-up members, which resolve only -3.
    SpreadGrid& setupAt(int col, int row) const;
    int resolveCol(int col) const;
    int resolveRow(int row) const;
    void putText(Table& table, int col, int row, const QString& text);
    QString getText(const Table& table, int col, int row) const;
    // Copies value and colours of every cell of line source to line dest:
    // rows for Qt::Vertical, columns for Qt::Horizontal (as the headers run).
    void copyCells(Qt::Orientation line, int dest, int source);

    QPointer<SpreadGrid> spd_;  // a grid destroyed while attached reads as none
    bool hiddenActive_ = false;
    Table tags_;
    Table tips_;
};
