#pragma once

#include "platform/controls/CellControl.h"
#include "platform/controls/SpreadTarget.h"

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTableView>

class QPixmap;
class SpreadModel;
class SpreadDelegate;
struct SpreadCellFormat;

// The spreadsheet grid of the screens and dialogs: a sheet of cells addressed
// by column and row from 1, with row 0 the column headers and column 0 the row
// headers (their texts are the cells' texts).
//
// Like the grid the screens were written for, cell settings are reached by
// setting Col and Row (and for a block Col2, Row2 and BlockMode) and then
// reading or writing a property; -1 in Col or Row means every column or row.
// Addressing outside the sheet (or below -1) raises VbError 380 when the
// address is used. Widths and heights are in twips (15 twips per pixel).
//
// The grid is also the ctl::CellControl that the focus order, the edit
// commands and the form helpers work through.
//
// Events are the signals below; handlers receive grid coordinates. Events fire
// for what the user does, not for programmatic changes. Reference arguments
// (cancel, keyCode, tipText) are answers the handler may set; connect them
// directly (same thread).
class SpreadGrid : public QTableView, public ctl::CellControl {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);
    ~SpreadGrid() override;

    const SpreadModel* sheet() const { return model_; }

    // The view takes the sheet as its model only when it is first needed
    // (shown, or asked about what it shows): a screen made hidden to load and
    // save its values never pays for the view's model connections. These
    // hide the view's own and take the sheet on first.
    QAbstractItemModel* model() const;
    QItemSelectionModel* selectionModel() const;
    QHeaderView* horizontalHeader() const;
    QHeaderView* verticalHeader() const;
    QModelIndex currentIndex() const;
    QRect visualRect(const QModelIndex& index) const override;

    // Sheet size; a negative count raises VbError 380.
    int maxRows() const override;
    void setMaxRows(int rows);
    int maxCols() const override;
    void setMaxCols(int cols);

    // Addressing.
    int col() const { return col_; }
    void setCol(int col);
    int row() const { return row_; }
    void setRow(int row);
    int col2() const { return col2_; }
    void setCol2(int col);
    int row2() const { return row2_; }
    void setRow2(int row);
    bool blockMode() const { return blockMode_; }
    void setBlockMode(bool on) { blockMode_ = on; }

    // The active cell; 0 when the sheet has no rows (columns).
    int activeCol() const override;
    int activeRow() const override;
    // Makes (col, row) the active cell without events (action 0 at that cell).
    void setActiveCell(int col, int row) override;
    // Leaves the active cell as the user's move does (leaveCell may refuse).
    bool enterCell(int col, int row) override { return userMoveTo(col, row); }

    // Carries out an action code (spread::Action) on the addressed cells.
    // Unknown codes raise VbError 380.
    void setAction(int action);

    // Cell contents of the addressed cell(s). value is the cell's data (a
    // number cell's plain number, a date cell's yyyymmdd, a check box's 1/0);
    // text is what the cell shows. Setting either stores the input as data.
    QString text() const;
    void setText(const QString& text);
    QString value() const;
    void setValue(const QString& value);
    // The SetText/GetText calls: the data of one cell (-1: every column/row).
    void setTextAt(int col, int row, const QString& value);
    QString getTextAt(int col, int row) const;
    // Stores a number in one cell as its text (vb::CStr) would be stored; a
    // number cell keeps it as a number, without the text.
    void setNumberAt(int col, int row, double value);

    // Cell settings of the addressed cell(s).
    int cellType() const;
    void setCellType(int type);  // spread::CellType; other values raise 380
    bool lock() const;
    void setLock(bool locked);
    bool protect() const;
    void setProtect(bool on);  // locked cells refuse edits only while protected (default)
    int foreColor() const;
    void setForeColor(int color);
    int backColor() const;
    void setBackColor(int color);
    int typeHAlign() const;
    void setTypeHAlign(int align);  // spread::HAlign
    int typeVAlign() const;
    void setTypeVAlign(int align);  // spread::VAlign

    // Edit cells.
    int typeMaxEditLen() const;
    void setTypeMaxEditLen(int chars);  // 0: no limit
    int typeEditCharSet() const;
    void setTypeEditCharSet(int charSet);  // spread::EditCharSet
    int typeEditCharCase() const;
    void setTypeEditCharCase(int charCase);  // spread::EditCharCase
    bool typeEditMultiLine() const;
    void setTypeEditMultiLine(bool on);  // Ctrl+Enter gives a line break (stored as CR LF)

    // Static-text cells.
    bool typeTextWordWrap() const;
    void setTypeTextWordWrap(bool on);

    // Float cells.
    int typeFloatDecimalPlaces() const;
    void setTypeFloatDecimalPlaces(int places);
    double typeFloatMin() const;
    void setTypeFloatMin(double v);
    double typeFloatMax() const;
    void setTypeFloatMax(double v);
    bool typeFloatMoney() const;
    void setTypeFloatMoney(bool on);
    bool typeFloatSeparator() const;
    void setTypeFloatSeparator(bool on);
    QString typeFloatSepChar() const;
    void setTypeFloatSepChar(const QString& c);
    QString typeFloatDecimalChar() const;
    void setTypeFloatDecimalChar(const QString& c);
    QString typeFloatCurrencyChar() const;
    void setTypeFloatCurrencyChar(const QString& c);  // "\" shows as the yen sign

    // Integer cells.
    int typeIntegerMin() const;
    void setTypeIntegerMin(int v);
    int typeIntegerMax() const;
    void setTypeIntegerMax(int v);

    // Date cells (data "yyyymmdd"; default range 1912-07-29 to 2087-12-31).
    bool typeDateCentury() const;
    void setTypeDateCentury(bool on);
    int typeDateFormat() const;
    void setTypeDateFormat(int format);  // spread::DateFormat
    QString typeDateSeparator() const;
    void setTypeDateSeparator(const QString& sep);  // its first character
    QString typeDateMin() const;
    void setTypeDateMin(const QString& yyyymmdd);
    QString typeDateMax() const;
    void setTypeDateMax(const QString& yyyymmdd);

    // Combo cells. The list is one tab-separated text; CurSel is the selected
    // item (-1 none). TypeComboBoxIndex is the grid's item pointer for
    // TypeComboBoxString: reading gives that item of the addressed cell,
    // writing with index -1 appends an item, else replaces that item.
    QString typeComboBoxList() const;
    void setTypeComboBoxList(const QString& tabSeparated);
    bool typeComboBoxEditable() const;
    void setTypeComboBoxEditable(bool on);
    int typeComboBoxCurSel() const;
    void setTypeComboBoxCurSel(int item);
    int typeComboBoxCount() const;
    int typeComboBoxIndex() const { return comboIndex_; }
    void setTypeComboBoxIndex(int index) { comboIndex_ = index; }
    QString typeComboBoxString() const;
    void setTypeComboBoxString(const QString& item);
    int typeComboBoxMaxDrop() const;
    void setTypeComboBoxMaxDrop(int items);

    // Button cells.
    QString typeButtonText() const;
    void setTypeButtonText(const QString& caption);
    QPixmap typeButtonPicture() const;
    void setTypeButtonPicture(const QPixmap& picture);

    // Check-box cells.
    bool typeCheckCenter() const;
    void setTypeCheckCenter(bool on);

    // Border settings applied by action 16 (spread::BorderType bits, BorderStyle).
    int cellBorderType() const { return borderType_; }
    void setCellBorderType(int bits) { borderType_ = bits; }
    int cellBorderStyle() const { return borderStyle_; }
    void setCellBorderStyle(int style) { borderStyle_ = style; }
    int cellBorderColor() const { return borderColor_; }
    void setCellBorderColor(int color) { borderColor_ = color; }

    // Columns and rows by number (0 the header; -1 every column/row for the setters).
    double colWidth(int col) const;
    void setColWidth(int col, double twips);
    double rowHeight(int row) const;
    void setRowHeight(int row, double twips);
    bool isColHidden(int col) const override;
    void setColHidden(int col, bool hidden);
    bool isRowHidden(int row) const override;
    void setRowHidden(int row, bool hidden);
    // Widths and heights the texts need, in twips.
    double maxTextColWidth(int col) const;
    double maxTextCellWidth(int col, int row) const;
    double maxTextRowHeight(int row) const;

    // The last row (column) holding data; 0 when none.
    int dataRowCnt() const;
    int dataColCnt() const;

    // The selected block; -1 for a bound when whole rows (columns) are
    // selected; the active cell when nothing is selected.
    int selBlockCol() const;
    int selBlockRow() const;
    int selBlockCol2() const;
    int selBlockRow2() const;
    bool retainSelBlock() const { return retainSelBlock_; }
    void setRetainSelBlock(bool on) override { retainSelBlock_ = on; }

    int operationMode() const { return operationMode_; }
    void setOperationMode(int mode);  // spread::OperationMode

    // Edit mode of the active cell.
    bool editMode() const;
    void setEditMode(bool on);
    bool editModeReplace() const { return editModeReplace_; }
    void setEditModeReplace(bool on) { editModeReplace_ = on; }
    int editEnterAction() const { return enterAction_; }
    void setEditEnterAction(int action) override { enterAction_ = action; }  // spread::EnterAction
    // Selection inside the cell being edited ("" / 0 when not editing).
    QString selText() const;
    void setSelText(const QString& text);
    int selStart() const;
    void setSelStart(int pos);
    int selLength() const;
    void setSelLength(int length);

    // Position of a cell in this widget's coordinates; empty when hidden or
    // outside the sheet. isCellVisible: whether any part of it is in view.
    QRect cellRect(int col, int row) const;
    bool isCellVisible(int col, int row) const;

    // Sorts rows row1..row2 (-1: to the last) by a column.
    void sortRows(int keyCol, bool ascending, int row1 = 1, int row2 = -1);

    void keyboardSearch(const QString& search) override;

    // Whether Tab and Shift+Tab walk the cells: a grid with a cell to type
    // into or to tick keeps them, as the sheet does; Ctrl+Tab still leaves it.
    bool tabWalksCells() const;
    // Whether Enter, walking the cells, has none left after the active cell:
    // the key is the window's, whose Enter order goes on to the next field.
    bool enterLeavesGrid() const;

    // ctl::CellControl, by cell (-1 for all columns or rows where it sets).
    int cellType(int col, int row) const override;
    bool isComboEditable(int col, int row) const override;
    bool isCellLocked(int col, int row) const override;
    void setCellLocked(int col, int row, bool locked) override;
    void setCellForeColor(int col, int row, const QColor& color) override;
    void clearCellText(int col, int row) override;
    bool isEditing() const override { return editMode(); }
    QString editSelText() const override { return selText(); }
    void setEditSelText(const QString& text) override { setSelText(text); }
    int editTextLength() const override;
    void setEditSelection(int start, int length) override
    {
        setSelStart(start);
        setSelLength(length);
    }
    void selectedBlock(int& col, int& row, int& col2, int& row2) const override;
    void copyBlock(int col, int row, int col2, int row2) override;
    void pasteBlock(int col, int row, int col2, int row2, const QString& text) override;

signals:
    // A cell's data changed by the user; a pick from a list cell that changes
    // it comes as comboSelChange and then change.
    void change(int col, int row);
    void leaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    // Button cells: buttonDown 0. Check boxes: the new value (1 ticked, 0 not).
    void buttonClicked(int col, int row, int buttonDown);
    void comboSelChange(int col, int row);
    void click(int col, int row);
    void dblClick(int col, int row);
    void rightClick(int col, int row);
    void textTipFetch(int col, int row, QString& tipText);
    void gotFocus();
    // The key code as ctl::vbKeyCode gives it (13 Enter, 46 Delete...);
    // shift bits 1 Shift, 2 Ctrl, 4 Alt. Setting keyCode to 0 keeps the grid
    // from acting on the key.
    void keyDown(int& keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The watched object is the cell area of another grid.
    bool isOtherGridsCells(const QObject* watched) const;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class SpreadDelegate;
    // The addressed cells; raises VbError 380 for an address outside the sheet.
    SpreadTarget target() const;
    template <class F>
    void modify(F change);
    const SpreadCellFormat& readFormat() const;
    void checkCell(int col, int row) const;

    // Gives the view the sheet, its line sizes and the active cell.
    void attachView() const;
    void syncLines(Qt::Orientation o, int first, int last);
    void syncAllLines();
    void syncCurrent();
    bool userMoveTo(int col, int row);
    // The cell the action moves the active cell to; null when there is none.
    QPoint enterTarget(int action) const;
    // Whether a cell was there to move to.
    bool moveByEnterAction(int action);
    void tabWalk(bool next);
    void moveHorizontally(int step);
    void block(int* c1, int* r1, int* c2, int* r2) const;
    void selectBlock(int col, int row, int col2, int row2);
    void copySelection(bool cut);
    void pasteText(const QString& text);
    void applyBorders(const SpreadTarget& t);
    void toggleCheck(int col, int row);
    void pressButton(int col, int row);
    int colAtPos(const QPoint& viewportPos) const;
    int rowAtPos(const QPoint& viewportPos) const;

    // Called by the delegate when an edit ends with a new input.
    void commitInput(int col, int row, const QString& input, int comboItem, bool fromList);
    void editorKey(QWidget* editor, const QKeyEvent& key);
    // The right button on a cell's editor is the grid's own right click.
    void takeEditorRightButton(QWidget* editor);
    // Whether typing that leaves a number cell's editor holding text is
    // refused: a refused key sounds the warning, and so does every key typed
    // after it until the typing is interrupted (refusingTyped_), so "1.5" in
    // a whole-number cell leaves 1, never 15.
    bool refuseTyped(const SpreadCellFormat& format, const QString& text);

    SpreadModel* model_ = nullptr;
    SpreadDelegate* delegate_ = nullptr;
    QPointer<QWidget> editor_;
    // The window whose closing ends the cell being typed (see showEvent).
    QPointer<QWidget> closingWindow_;
    int col_ = 1, row_ = 1, col2_ = 1, row2_ = 1;
    bool blockMode_ = false;
    int activeCol_ = 1, activeRow_ = 1;
    int comboIndex_ = -1;
    int borderType_ = 0, borderStyle_ = 0, borderColor_ = 0;
    bool retainSelBlock_ = true;
    int operationMode_ = 0;
    bool editModeReplace_ = false;
    int enterAction_ = 5;
    bool replaceOnOpen_ = false;
    bool popupOnOpen_ = false;
    bool refusingTyped_ = false;
    // A click on the active cell opens it once a double click can no longer
    // follow; the grid keeps that wait itself (see edit()). Only the cell
    // that was active at the press, and only while it still is.
    QBasicTimer clickEdit_;
    QPersistentModelIndex pressedActive_, clickEditCell_;
    int programmatic_ = 0;
    bool syncing_ = false;
    bool attached_ = false;
    int pressedButtonCol_ = 0, pressedButtonRow_ = 0;
};
