/*
 * Draws value-breakdown tables from a description of their columns. PrintUtiwakeTable reads the
 * group's F_IKKATU_CHK, lists the rows and hands PrintValueTableRows a set of callbacks; that loop
 * decides on page breaks, sums and row advance, while the layout draws at the run's current
 * height. Of the layout's drawing methods only PrintHead moves that height, so DrawRow and
 * DrawCells can work on the same row one after the other. The factories at the end build the cell
 * closures the columns carry.
 */
#include "print/UtiwakeLayout.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <algorithm>

namespace {

const QString kMinchoUtiwakeFrame = QStringLiteral("ＭＳ 明朝");

// A formula too wide for the result column breaks onto a second line; the
// empty line above it makes room, so the caption stays inside its block.
QStringList utiwakeFittedResult(const clsPrintRpt& run, double width, QStringList caption)
{
    const qsizetype last = caption.size() - 1;
    // Measured widths are in twips, 1440 to the inch, so 1440 becomes 25.4 mm. A caption without
    // an empty line just above its last one comes back unchanged.
    if (last >= 1 && caption[last - 1].isEmpty() && run.MeasureText(caption[last]).width() * 25.4 / 1440.0 > width)
        caption.removeAt(last - 1);
    return caption;
}

}  // namespace

// Resets the caption box to the full column, 157 giving a width of 31, so a narrower box has to be
// set after this call.
void UtiwakeLayout::SetResult(double left, const QStringList& caption)
{
    ResultLeft = left;
    ResultBoxX = left;
    ResultBoxWidth = 188 - left;
    ResultCaption = caption;
}

void UtiwakeLayout::PrintHead(clsPrintRpt& run) const
{
    // The extra 9 mm keep room for one row, so a caption block is not left alone at the foot of a
    // page. A block of 20 needs 29 mm.
    if (run.BottomY < run.CurY + Height + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoUtiwakeFrame);
    run.PageCanvas->setAlignment(0);
    DrawRow(run, Height, true);
    // Drawn after the thin box of DrawRow so that the bold line lies over its top edge.
    run.DrawBoldLine(ResultLeft, run.CurY, 188, run.CurY);
    if (Numbered)
        DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    for (const UtiwakeColumn& c : Columns)
        DrawColumnCaption(run, c.x, c.width, c.caption);
    DrawColumnCaption(run, ResultBoxX, ResultBoxWidth, utiwakeFittedResult(run, ResultBoxWidth, ResultCaption));
    run.CurY += Height;
}

void UtiwakeLayout::DrawRow(clsPrintRpt& run, double height, bool inner) const
{
    run.SetPen(1, 1, 0);
    const double y = run.CurY;
    run.DrawBox(Left, y, 188 - Left, height);
    if (inner) {
        // A column starting at `Left` needs no rule, since the box already draws that edge.
        for (const UtiwakeColumn& c : Columns)
            if (c.rule && c.x > Left)
                run.DrawLine(c.x, y, c.x, y + height);
        for (double x : ExtraRules)
            run.DrawLine(x, y, x, y + height);
    }
    // The bold sides come last, over the thin lines, and are drawn for lump-sum rows as well.
    run.DrawBoldLine(ResultLeft, y, ResultLeft, y + height);
    run.DrawBoldLine(188, y, 188, y + height);
}

void UtiwakeLayout::DrawCells(clsPrintRpt& run, const ValuedNode& node, const TableRecord& rec) const
{
    if (Numbered)
        run.PrintCellCaption(GetBukkenNo(run.Db(), node.node), 34, run.CurY + NumberDy);
    // A column without a cell function stays blank in the property rows.
    for (const UtiwakeColumn& c : Columns)
        if (c.cell)
            c.cell(run, node, rec, c.right);
    // The result column is not among `Columns`: it shows F_HYOKAGAKU in every table, ending 2 mm
    // inside the right edge.
    DrawRightValue(run, 186, 2, TableAmount(rec, "F_HYOKAGAKU"));
}

void UtiwakeLayout::Close(clsPrintRpt& run) const
{
    run.DrawBoldLine(ResultLeft, run.CurY, 188, run.CurY);
}

bool PrintUtiwakeTable(clsPrintRpt& run, std::int32_t group, const UtiwakeLayout& layout, bool headFirst,
                       const std::function<std::vector<ValuedNode>(bool byLot)>& select)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const std::int32_t ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    run.SetFont(10, false, kMinchoUtiwakeFrame);
    if (headFirst)
        layout.PrintHead(run);
    const std::vector<ValuedNode> nodes = select ? select(ikkatu == 2) : ListValuedNodes(run, group, ikkatu == 2);
    bool lotSums = ikkatu == 2;
    // Chooses only which amount is printed; where the lump-sum rows fall still depends on
    // `ikkatu`. With lots A, A the stored price is shown, with A, B the sums. For an empty list
    // the lambda is not called, so front() is not reached.
    if (lotSums && layout.StoredPriceForOneLot)
        lotSums = std::any_of(nodes.begin(), nodes.end(), [&](const ValuedNode& n) { return n.lot != nodes.front().lot; });
    // The callbacks capture locals by reference, so they must not outlive this call.
    ValueTableSteps steps;
    steps.head = [&] { layout.PrintHead(run); };
    // Tells the row loop that the caption block is already there, otherwise it would be drawn
    // twice.
    steps.headDrawn = headFirst;
    steps.close = [&](bool) { layout.Close(run); };
    steps.row = [&](const ValuedNode& n, const TableRecord& rec) {
        layout.DrawRow(run, 9, true);
        run.SetFont(10, false, kMinchoUtiwakeFrame);
        layout.DrawCells(run, n, rec);
    };
    steps.lumpRow = [&](std::int64_t sum) {
        // Drawn without column lines, because the text runs across the columns.
        layout.DrawRow(run, 9, false);
        DrawCentredValue(run, layout.LumpX, layout.LumpWidth, 2, layout.LumpText);
        DrawRightValue(run, 186, 2, lotSums ? FormatYen(sum) : TableAmount(g, "F_IKKATU_KAKAKU"));
    };
    steps.lumpRoom = layout.LumpRoom;
    PrintValueTableRows(run, nodes, ikkatu, true, steps);
    run.SetFont(12, false, kMinchoUtiwakeFrame);
    return !nodes.empty();
}

UtiwakeColumn MakeUtiwakeColumn(double x, double width, double right, const QStringList& caption, UtiwakeCell cell)
{
    UtiwakeColumn c;
    c.x = x;
    c.width = width;
    c.right = right;
    c.caption = caption;
    c.cell = std::move(cell);
    return c;
}

UtiwakeCell AmountCell(const char* column)
{
    // Keeps the pointer and not the text, so `column` must outlive the cell, as a string literal
    // does.
    return [column](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
        DrawRightValue(run, right, 2, TableAmount(rec, column));
    };
}

UtiwakeCell RateCell(const char* column, const QString& item)
{
    return [column, item](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
        DrawRightValue(run, right, 2, TableRate(run, rec, column, item));
    };
}

UtiwakeCell SenyuRateCell(const QString& dash)
{
    return [dash](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
        DrawRightValue(run, right, 2,
                       RecordNumber(rec, "F_SENYU_RITU") == 0
                           ? dash
                           : TableRate(run, rec, "F_SENYU_RITU", QStringLiteral("占有減価")));
    };
}

UtiwakeCell KojoCell()
{
    return [](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
        // The option set is read when the row is drawn, so the group's options must be loaded by
        // then.
        DrawRightValue(run, right, 2, GetKojoText(rec, run.Option));
    };
}
