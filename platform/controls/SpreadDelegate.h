#pragma once

#include <QStyledItemDelegate>

class QComboBox;
class SpreadGrid;
class SpreadModel;
struct SpreadCellFormat;

// Draws the cells of a SpreadGrid and makes the editor of each cell type:
// a line edit for edit, number and date cells (a plain-text edit for
// multi-line edit cells), a combo box for combo cells. Check boxes and
// buttons have no editor: the grid handles their clicks.
class SpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SpreadDelegate(SpreadGrid* grid, const SpreadModel* model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Text drawing flags of a cell (alignment and wrapping).
    static int textFlags(const SpreadCellFormat& format);
    // Whether a cell's text is drawn whole, smaller where it is too wide:
    // numbers, dates and texts that read as numbers on one line.
    static bool fitsWhole(const SpreadCellFormat& format, const QString& text);
    // The text as drawn (line breaks of multi-line cells as "\n").
    static QString drawnText(const SpreadCellFormat& format, const QString& text);
    // Drops a list cell's list for a press of the mouse, whose release then
    // leaves it down.
    void dropByPress(QComboBox* combo);

    // Room a check box or combo arrow takes from a cell, in pixels.
    static int comboArrowWidth() { return 14; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Typing into a number cell's editor: true when the key is refused.
    bool filterNumberTyping(QWidget* editor, QEvent* event) const;
    // A list cell's drop-down list, shown: typed keys go into the cell's
    // text (a cell that takes text) or choose an entry (a plain list); Enter
    // and Tab take the entry chosen in the list, else the cell's text; a
    // press beside the list ends it and is the click it was.
    bool filterShownList(QComboBox* combo, QObject* object, QEvent* event);

private:
    SpreadGrid* grid_;
    const SpreadModel* model_;
};
