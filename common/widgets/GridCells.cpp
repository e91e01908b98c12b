/*
 * Reads a grid's data rows out as text and puts single stored texts back. Both directions split
 * cells the same way, into text cells, skipped static captions and numeric values, so what was
 * read can be put back by column and row. Reading goes straight to the grid, writing through the
 * wrapper's setters.
 */
#include "common/widgets/GridCells.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"

namespace {

bool isTextCell(int type)
{
    return type == spread::TypeEdit || type == spread::TypeComboBox;
}

}  // namespace

void ReadGridCells(const ClaSpread& grid, const std::function<QString(double)>& numberText,
                   const std::function<void(int col, int row, const QString& data)>& cell)
{
    const SpreadGrid* g = grid.grid();
    if (!g)
        return;
    const int rows = g->maxRows();
    const int cols = g->maxCols();
    for (int row = 1; row <= rows; ++row) {
        if (!grid.IsDataRow(row))
            continue;
        for (int col = 1; col <= cols; ++col) {
            // The wrapper's CellText and CellValue, read by cell so that the
            // grid's Col and Row stay where the screen left them.
            const int type = g->cellType(col, row);
            if (type == spread::TypeStaticText)
                continue;
            // Text cells keep their exact text; the others go through a number, so the caller's
            // numberText decides how they are written.
            cell(col, row, isTextCell(type) ? g->sheet()->text(col, row) : numberText(vb::Val(g->getTextAt(col, row))));
        }
    }
}

bool PutGridCell(ClaSpread& grid, int col, int row, const QString& data)
{
    const SpreadGrid* g = grid.grid();
    // Checked before the cell type is asked for: with four columns now, a stored cell of column 5
    // gives false.
    if (!g || col < 1 || row < 1 || col > g->maxCols() || row > g->maxRows())
        return false;
    const int type = g->cellType(col, row);
    if (type == spread::TypeStaticText)
        return false;
    if (isTextCell(type))
        grid.setCellText(col, row, vb::Variant(data));
    else
        grid.setCellValue(col, row, vb::Variant(data));
    return true;
}
