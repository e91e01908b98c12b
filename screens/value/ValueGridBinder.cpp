/*
 * Moves a ValueGrid to its spread control and typed cells back. Setup lays out headers and columns
 * and leaves no rows; Show then matches the row count, captions and hidden columns and writes the
 * cells, while ShowRow rewrites one row. Both end in reportUnheld, which keeps one list of grids
 * for all callers to decide on the error box. Read goes through setValue and setText, so typed
 * numbers are rounded and limited by the table, and the grid needs another Show or ShowRow to
 * display the result.
 */
#include "screens/value/ValueGridBinder.h"

#include "common/widgets/ClaSpread.h"
#include "common/ErrorBoxes.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "screens/value/ValueGrid.h"

#include <QPointer>
#include <algorithm>
#include <vector>
#include <cmath>

namespace {

using CK = ValueGrid::CellKind;
// Blue is 0xC8, green 0xD0 and red 0xD4, that is RGB 212, 208, 200.
constexpr std::int32_t kButtonFace = 0xC8D0D4;  // BGR of the button face

void valueCellType(ClaSpread& s, const ValueGrid::Column& c, int col, int row)
{
    switch (c.kind) {
    case CK::Number:
        s.SetupCellTypeFloat(col, row, spread::HAlignRight, vb::CStr(c.maxValue), vb::CStr(c.minValue),
                             std::int16_t(c.decimals), false, c.separator);
        break;
    case CK::Text:
        if (c.typed) {
            s.SetupCellTypeEdit(col, row, spread::HAlignLeft, 0, spread::CharSetAscii, spread::CaseDefault);
            if (c.multiLine) {
                SpreadGrid* g = s.grid();
                // The property setters below carry no address; they act on the cell selected by
                // setCol and setRow, so these two come first.
                g->setCol(col);
                g->setRow(row);
                g->setTypeEditMultiLine(true);
                g->setTypeTextWordWrap(true);
            }
        } else {
            s.SetupCellTypeLabel(col, row, QString(), c.multiLine, spread::HAlignLeft, spread::VAlignCenter);
        }
        break;
    case CK::Button: {
        SpreadGrid* g = s.grid();
        g->setCol(col);
        g->setRow(row);
        g->setCellType(spread::TypeButton);
        g->setTypeButtonText(c.buttonText);
        break;
    }
    case CK::Blank:
        s.SetupCellTypeLabel(col, row, QString(), false, spread::HAlignLeft, spread::VAlignCenter);
        break;
    }
}

// A column without a title shows none (an empty header shows the column's letter).
QString shownCaption(const ValueGrid::Column& c)
{
    return c.caption.isEmpty() ? QStringLiteral(" ") : c.caption;
}

}  // namespace

void ValueGridBinder::Setup(ClaSpread& s, const ValueGrid& t)
{
    SpreadGrid* g = s.grid();
    s.setMaxCols(t.columnCount());
    s.setMaxRows(0);
    for (int c = 1; c <= t.columnCount(); ++c) {
        const ValueGrid::Column& col = t.column(c);
        s.setCellText(c, 0, vb::Variant(shownCaption(col)));
        s.setColWidth(c, col.width);
        g->setColHidden(c, col.hidden);
    }
    s.setColWidth(0, 300);
    s.setRowHeight(0, 600);
}

// Widths are not touched here, so a column whose width changed in the table needs Setup again. The
// number of columns is taken as already matching.
void ValueGridBinder::Show(ClaSpread& s, const ValueGrid& t)
{
    SpreadGrid* g = s.grid();
    if (s.MaxRows() != t.rowCount())
        s.setMaxRows(t.rowCount());
    for (int c = 1; c <= t.columnCount(); ++c) {
        const ValueGrid::Column& col = t.column(c);
        // Compared with the caption as shown, since an empty one stands in the header as a space
        // and would otherwise differ on each call.
        if (s.CellText(c, 0) != shownCaption(col))
            s.setCellText(c, 0, vb::Variant(shownCaption(col)));
        if (g->isColHidden(c) != col.hidden)
            g->setColHidden(c, col.hidden);
    }
    for (int r = 1; r <= t.rowCount(); ++r)
        showCells(s, t, r);
    reportUnheld(s, t);
}

void ValueGridBinder::ShowRow(ClaSpread& s, const ValueGrid& t, int r)
{
    showCells(s, t, r);
    reportUnheld(s, t);
}

void ValueGridBinder::reportUnheld(ClaSpread& s, const ValueGrid& t)
{
    // As a number box gives it: one box when a grid first holds a number it
    // cannot show, none again while some grid stays so.
    static std::vector<QPointer<SpreadGrid>> over;
    // The count is only reset; what decides is the scan of the cells below, so a number stored
    // twice or corrected since does not matter.
    t.takeUnheld();
    // A grid destroyed while on the list leaves a null pointer. Kept, it would hold back the box
    // for good, because the list would never be empty again.
    std::erase_if(over, [](const QPointer<SpreadGrid>& g) { return g.isNull(); });
    SpreadGrid* g = s.grid();
    if (!g)
        return;
    bool unheld = false;
    for (int r = 1; r <= t.rowCount() && !unheld; ++r)
        for (int c = 1; c <= t.columnCount() && !unheld; ++c)
            unheld = t.cell(c, r).unheld;
    const auto at = std::find(over.begin(), over.end(), g);
    if (!unheld) {
        if (at != over.end())
            over.erase(at);
        return;
    }
    if (at != over.end())
        return;
    // Read before the grid is added, or it would never be true. Grid A gives the box and grid B
    // joins silently; the next box needs both to be free of such numbers or destroyed first.
    const bool first = over.empty();
    over.emplace_back(g);
    if (first)
        ShowErrMsg(vb::VbError(vb::ErrInvalidProperty, vb::errorDescription(vb::ErrInvalidProperty)));
}

void ValueGridBinder::showCells(ClaSpread& s, const ValueGrid& t, int r)
{
    if (r < 1 || r > t.rowCount())
        return;
    for (int c = 1; c <= t.columnCount(); ++c) {
        const ValueGrid::Column& col = t.column(c);
        const ValueGrid::Cell& x = t.cell(c, r);
        if (x.blank) {
            // A fresh column of kind Blank replaces the real one, so a blank cell in a number or
            // button column gets a plain label without a 0 or a button.
            ValueGrid::Column blank;
            blank.kind = CK::Blank;
            valueCellType(s, blank, c, r);
            s.setCellBackColor(c, r, kButtonFace);
            s.setCellLock(c, r, true);
            continue;
        }
        valueCellType(s, col, c, r);
        switch (col.kind) {
        case CK::Number:
            if (x.unheld)
                s.setCellText(c, r, vb::Variant(QString()));
            else
                s.setCellValue(c, r, vb::Variant(x.value));
            break;
        case CK::Text:
            s.setCellText(c, r, vb::Variant(x.text));
            break;
        default: break;
        }
        // A locked button cell of the protected grid takes no click: the buttons stay open.
        s.setCellLock(c, r, col.kind != CK::Button && x.locked);
        s.setCellForeColor(c, r, x.foreColor);
    }
    // Points to twips: 15 becomes 300. At 0 the grid's row height is left as it is, so a row that
    // had a height before keeps it.
    if (t.row(r).height > 0)
        s.setRowHeight(r, std::int32_t(std::lround(t.row(r).height * 20)));
}

void ValueGridBinder::Read(const ClaSpread& s, ValueGrid& t, int col, int row)
{
    if (col < 1 || col > t.columnCount() || row < 1 || row > t.rowCount())
        return;
    const ValueGrid::Column& c = t.column(col);
    if (c.kind == CK::Number)
        t.setValue(col, row, s.CellValue(col, row));
    else if (c.kind == CK::Text)
        t.setText(col, row, s.CellText(col, row));
}

void ValueGridBinder::FitRowHeight(ClaSpread& s, int row, int minTwips)
{
    SpreadGrid* g = s.grid();
    if (!g || row < 1 || row > s.MaxRows())
        return;
    // As high as the text needs; the least height only for a row without text.
    const double need = g->maxTextRowHeight(row);
    // Taken as twips, without the factor of 20 that showCells applies to Row::height.
    s.setRowHeight(row, need > 0 ? std::int32_t(std::lround(need)) : minTwips);
}
