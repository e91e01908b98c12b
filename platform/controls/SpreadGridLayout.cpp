#include "platform/controls/SpreadGrid.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadGridImpl.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <climits>

using namespace spread;
using namespace spread::gridimpl;

namespace {

// It is added once to the widest line, both sides together.
constexpr int kTextPadding = 6;  // pixels around a cell's text

}  // namespace

// ---------------------------------------------------------------- rows and columns

double SpreadGrid::colWidth(int col) const
{
    checkCell(col, 0);
    const double s = model_->colLine(col).size;
    // Zero is a width of its own and is returned as such; a negative size stands for the default,
    // 40 * 15 = 600 twips for the header column and 64 * 15 = 960 for the others.
    if (s >= 0)
        return s;
    return col == 0 ? kDefaultRowHeaderWidth : kDefaultColWidth;
}

void SpreadGrid::setColWidth(int col, double twips)
{
    // Refused before anything is written, because a negative size in the model would be read back
    // as the default.
    if (twips < 0)
        vb::raise(vb::ErrInvalidProperty);
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            model_->setColSize(c, twips);
        return;
    }
    // The model indexes its lines without a check of its own, so this must come before the write.
    checkCell(col, 0);
    model_->setColSize(col, twips);
}

double SpreadGrid::rowHeight(int row) const
{
    checkCell(0, row);
    const double s = model_->rowLine(row).size;
    if (s >= 0)
        return s;
    return row == 0 ? kDefaultColHeaderHeight : kDefaultRowHeight;
}

void SpreadGrid::setRowHeight(int row, double twips)
{
    if (twips < 0)
        vb::raise(vb::ErrInvalidProperty);
    // The loop starts at 1: the header row keeps its height and is set by its own number, 0.
    if (row == -1) {
        for (int r = 1; r <= maxRows(); ++r)
            model_->setRowSize(r, twips);
        return;
    }
    checkCell(0, row);
    model_->setRowSize(row, twips);
}

bool SpreadGrid::isColHidden(int col) const
{
    checkCell(col, 0);
    return model_->colLine(col).hidden;
}

void SpreadGrid::setColHidden(int col, bool hidden)
{
    // Hiding leaves the stored width alone, so a column shown again has the width it had.
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            model_->setColHidden(c, hidden);
        return;
    }
    checkCell(col, 0);
    model_->setColHidden(col, hidden);
}

bool SpreadGrid::isRowHidden(int row) const
{
    checkCell(0, row);
    return model_->rowLine(row).hidden;
}

void SpreadGrid::setRowHidden(int row, bool hidden)
{
    if (row == -1) {
        for (int r = 1; r <= maxRows(); ++r)
            model_->setRowHidden(r, hidden);
        return;
    }
    checkCell(0, row);
    model_->setRowHidden(row, hidden);
}

void SpreadGrid::syncAllLines()
{
    // Both ranges start at 0 to take in the headers' own thickness and visibility.
    syncLines(Qt::Horizontal, 0, maxCols());
    syncLines(Qt::Vertical, 0, maxRows());
}

void SpreadGrid::syncLines(Qt::Orientation o, int first, int last)
{
    // The view takes every line's settings when it takes the sheet.
    if (!attached_)
        return;
    // The former value is put back at the end rather than false, so a call made inside another
    // sync does not end the outer one's mark.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    if (o == Qt::Horizontal) {
        for (int c = std::max(first, 0); c <= std::min(last, maxCols()); ++c) {
            const SpreadModel::Line& line = model_->colLine(c);
            // colWidth fills in the default for a column without a size; 1000 twips give 1000 / 15
            // + 0.5 = 67.17, cut to 67 pixels.
            const int w = toPixels(colWidth(c));
            if (c == 0) {
                // Column 0 is the vertical header itself, so its settings go to the whole widget
                // and not to a section.
                verticalHeader()->setVisible(!line.hidden);
                verticalHeader()->setFixedWidth(w);
                continue;
            }
            // Qt reports 0 for a hidden section and keeps a size given to it until it is shown. So
            // the size goes in before the hidden flag changes, and a section about to appear comes
            // up at its right width.
            if (horizontalHeader()->sectionSize(c - 1) != w || line.hidden)
                horizontalHeader()->resizeSection(c - 1, w);
            if (isColumnHidden(c - 1) != line.hidden)
                setColumnHidden(c - 1, line.hidden);
        }
    } else {
        for (int r = std::max(first, 0); r <= std::min(last, maxRows()); ++r) {
            const SpreadModel::Line& line = model_->rowLine(r);
            const int h = toPixels(rowHeight(r));
            if (r == 0) {
                horizontalHeader()->setVisible(!line.hidden);
                horizontalHeader()->setFixedHeight(h);
                continue;
            }
            if (verticalHeader()->sectionSize(r - 1) != h || line.hidden)
                verticalHeader()->resizeSection(r - 1, h);
            // The class's own isRowHidden counts from 1 and asks the model; the view's state is
            // needed here, so the base is named.
            if (QTableView::isRowHidden(r - 1) != line.hidden)
                QTableView::setRowHidden(r - 1, line.hidden);
        }
    }
    syncing_ = wasSyncing;
}

namespace {

// The width in twips the text of a cell needs in the font's metrics.
double textWidth(const SpreadModel& model, int col, int row, const QFontMetrics& fm)
{
    const SpreadCellFormat& f = model.format(col, row);
    QString t = f.cellType == TypeButton ? f.buttonText : model.text(col, row);
    // Blank cells ask for no room, not even the padding, so a column without text measures 0.
    if (t.isEmpty())
        return 0;
    t = SpreadDelegate::drawnText(f, t);
    int w = 0;
    // The widest line decides: lines of 30 and 50 pixels give 50 + 6 = 56 pixels, or 840 twips,
    // before a combo's arrow.
    for (const QString& line : t.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    w += kTextPadding;
    if (f.cellType == TypeComboBox)
        w += SpreadDelegate::comboArrowWidth();
    return w * kTwipsPerPixel;
}

}  // namespace

double SpreadGrid::maxTextCellWidth(int col, int row) const
{
    checkCell(col, row);
    return textWidth(*model_, col, row, QFontMetrics(font()));
}

double SpreadGrid::maxTextColWidth(int col) const
{
    checkCell(col, 0);
    const QFontMetrics fm(font());
    double w = 0;
    // Row 0 is measured too, so a stored caption counts; hidden rows count as well.
    for (int r = 0; r <= maxRows(); ++r)
        w = std::max(w, textWidth(*model_, col, r, fm));
    return w;
}

double SpreadGrid::maxTextRowHeight(int row) const
{
    checkCell(0, row);
    const QFontMetrics fm(font());
    int h = 0;
    for (int c = 1; c <= maxCols(); ++c) {
        const SpreadCellFormat& f = model_->format(c, row);
        // These two add nothing to the height; a row of them alone measures 0.
        if (f.cellType == TypeCheckBox || f.cellType == TypeButton)
            continue;
        const QString t = SpreadDelegate::drawnText(f, model_->text(c, row));
        if (t.isEmpty())
            continue;
        // The room the cell draws its text in: the grid line and a combo's
        // arrow take their shares. A pixel too many wraps a line fewer than
        // the cell draws, whose first and last lines the row then cuts.
        const int arrow = f.cellType == TypeComboBox ? SpreadDelegate::comboArrowWidth() : 0;
        const int line = showGrid() ? 1 : 0;
        // A default column of 960 twips is 64 pixels, which leaves 64 - 1 - 4 = 59 for text with
        // the grid shown. At least 1 pixel is kept for columns narrower than these shares.
        const int width = std::max(1, toPixels(colWidth(c)) - line - 4 - arrow);
        // The height given is practically unlimited, so the width alone decides how the text
        // wraps.
        const QRect r = fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), SpreadDelegate::textFlags(f), t);
        h = std::max(h, r.height() + 4);
    }
    return h * kTwipsPerPixel;
}

int SpreadGrid::dataRowCnt() const
{
    return model_->dataRowCnt();
}

int SpreadGrid::dataColCnt() const
{
    return model_->dataColCnt();
}

void SpreadGrid::setOperationMode(int mode)
{
    // A mode out of range raises here, before the mode or the selection settings change.
    operationMode_ = checked(mode, OperationNormal, OperationExtendedSelect);
    switch (mode) {
    case OperationRowMode:
    case OperationSingleSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case OperationMultiSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case OperationExtendedSelect:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    default:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ExtendedSelection);
        break;
    }
    syncCurrent();
}

void SpreadGrid::sortRows(int keyCol, bool ascending, int row1, int row2)
{
    checkCell(keyCol, 0);
    // A negative row2 means the last row. The model brings the other bounds into the sheet and
    // leaves the rows alone for a key column below 1.
    model_->sortRows(keyCol, ascending, row1, row2 < 0 ? maxRows() : row2);
}

// ---------------------------------------------------------------- geometry

QRect SpreadGrid::cellRect(int col, int row) const
{
    checkCell(col, row);
    // visualRect and the section positions are relative to the viewport; adding its position gives
    // the rectangle in the grid's own coordinates.
    const QPoint vp = viewport()->pos();
    if (col >= 1 && row >= 1) {
        if (model_->colLine(col).hidden || model_->rowLine(row).hidden)
            return QRect();
        const QRect r = visualRect(model_->index(row - 1, col - 1));
        return r.translated(vp);
    }
    if (row == 0 && col >= 1) {
        if (model_->colLine(col).hidden || !horizontalHeader()->isVisible())
            return QRect();
        return QRect(vp.x() + horizontalHeader()->sectionViewportPosition(col - 1), horizontalHeader()->y(),
                     horizontalHeader()->sectionSize(col - 1), horizontalHeader()->height());
    }
    if (col == 0 && row >= 1) {
        if (model_->rowLine(row).hidden || !verticalHeader()->isVisible())
            return QRect();
        return QRect(verticalHeader()->x(), vp.y() + verticalHeader()->sectionViewportPosition(row - 1),
                     verticalHeader()->width(), verticalHeader()->sectionSize(row - 1));
    }
    // The corner where both headers meet has no rectangle.
    return QRect();
}

bool SpreadGrid::isCellVisible(int col, int row) const
{
    // Header addresses and negative ones answer false here, before cellRect can raise for them.
    if (col < 1 || row < 1)
        return false;
    const QRect r = cellRect(col, row);
    // A cell partly scrolled out still counts as visible.
    return !r.isEmpty() && r.intersects(viewport()->geometry());
}
