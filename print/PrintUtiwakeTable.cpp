/*
 * Prints how a group's price is split over its valued properties, either as the breakdown of a
 * lump sum or as an apportionment of the adjusted price. Both run through printAllocation, where
 * the `anbun` flag selects the captions, the group amount, the property's result field and the way
 * the table closes. Rows are drawn at run.CurY by helpers that do not move it; the caller steps on
 * afterwards. Both forms share one column grid.
 */
#include "print/PrintUtiwakeTable.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintIkkatuKakaku.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <memory>
#include <vector>

namespace {

const QString kMinchoUtiwake = QStringLiteral("ＭＳ 明朝");

void utiwakeHead(clsPrintRpt& run, bool anbun)
{
    // The caption needs 20 mm and its first row 9, so a caption never ends a page alone. With
    // BottomY at 270 it still starts at 241, but from 242 it moves to a new page.
    if (run.BottomY < run.CurY + 20 + 9)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoUtiwake);
    DrawUtiwakeRow(run, 20, true);
    run.DrawBoldLine(130, run.CurY, 188, run.CurY);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    if (anbun) {
        DrawColumnCaption(run, 44, 58, {QStringLiteral("調整後の"), QStringLiteral("価格　(円)"), QStringLiteral("ア")});
        DrawColumnCaption(run, 102, 28, {QStringLiteral("価格割合"), QString(), QStringLiteral("イ")});
        DrawColumnCaption(run, 130, 58, {QStringLiteral("案分後の価格"), QStringLiteral("(円)"), QStringLiteral("ｱ×ｲ")});
    } else {
        DrawColumnCaption(run, 44, 58, {QStringLiteral("評価額"), QStringLiteral("　(円)"), QStringLiteral("ア")});
        DrawColumnCaption(run, 102, 28, {QStringLiteral("構成比"), QString(), QStringLiteral("イ")});
        DrawColumnCaption(run, 130, 58, {QStringLiteral("内訳価格"), QStringLiteral("(円)"), QStringLiteral("ｱ×ｲ")});
    }
    run.CurY += 20;
}

// Closes the result column on this page and carries the caption over.
void utiwakeBreak(clsPrintRpt& run, bool anbun)
{
    // Has to come before the new page is added, because the line belongs to the foot of the page
    // being left.
    run.DrawBoldLine(130, run.CurY, 188, run.CurY);
    run.AddRptPage(12);
    utiwakeHead(run, anbun);
}

void printAllocation(clsPrintRpt& run, std::int32_t group, bool anbun)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    run.PageCanvas->setAlignment(0);
    const auto nodes = ListValuedNodes(run, group, CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK"))) == 2);
    // Without valued properties no caption is drawn, and the breakdown prints no total row either.
    if (!nodes.empty())
        utiwakeHead(run, anbun);
    // The same group amount stands in each row, so it is formatted once before the loop.
    const QString whole = TableAmount(g, anbun ? "F_CHOSEI_KAKAKU" : "F_IKKATU_KAKAKU");
    for (const ValuedNode& node : nodes) {
        if (!RowFits(run, 9))
            utiwakeBreak(run, anbun);
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), node.kind, run.ReportCode(), node.node, rec);
        // A property without a stored record still gets its row, filled from a blank record of its
        // kind.
        if (!rec)
            rec = NewBukkenRec(node.kind);
        DrawUtiwakeRow(run, 9, true);
        run.SetFont(10, false, kMinchoUtiwake);
        PrintBukkenNoCell(run, node.node);
        DrawRightValue(run, 100, 2, whole);
        // Share and result are both stored values. Nothing is multiplied here, so the printed
        // product is only as consistent as the data.
        DrawRightValue(run, 128, 2, TableRate(run, *rec, "F_KOSEIHI", QStringLiteral("構成割合")) + QStringLiteral("%"));
        DrawRightValue(run, 186, 2, TableAmount(*rec, anbun ? "F_CHOSEI_KAKAKU" : "F_HYOKAGAKU"));
        run.CurY += 9;
    }
    if (anbun) {
        run.DrawBoldLine(130, run.CurY, 188, run.CurY);
        run.CurY += 9;
    } else if (!nodes.empty()) {
        // The total needs its own check: the last property may have used up the page, and the
        // caption is then repeated above the total.
        if (!RowFits(run, 9))
            utiwakeBreak(run, anbun);
        // Without inner rules the number, price and share cells merge into one field for the
        // total's label.
        DrawUtiwakeRow(run, 9, false);
        run.SetFont(10, false, kMinchoUtiwake);
        DrawCentredValue(run, 33, 99, 2, QStringLiteral("一括価格（合計）"));
        DrawRightValue(run, 186, 2, TableAmount(g, "F_UTIWAKE_TOTAL"));
        run.CurY += 9;
        run.DrawBoldLine(130, run.CurY, 188, run.CurY);
        run.CurY += 6;
    }
    run.SetFont(12, false, kMinchoUtiwake);
}

}  // namespace

void PrintUtiwakeTable(clsPrintRpt& run, std::int32_t group)
{
    printAllocation(run, group, false);
}

void PrintUtiwakeHead(clsPrintRpt& run)
{
    utiwakeHead(run, false);
}

void DrawUtiwakeRow(clsPrintRpt& run, double height, bool inner)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    // 33 + 155 = 188, so the bold rule at 188 covers the box's right edge.
    if (inner) {
        run.DrawLine(44, run.CurY, 44, run.CurY + height);
        run.DrawLine(102, run.CurY, 102, run.CurY + height);
    }
    run.DrawBoldLine(130, run.CurY, 130, run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}

void PrintAnbunTable(clsPrintRpt& run, std::int32_t group)
{
    printAllocation(run, group, true);
}

void PrintAnbunHead(clsPrintRpt& run)
{
    utiwakeHead(run, true);
}

void DrawAnbunRow(clsPrintRpt& run, double height, bool inner)
{
    // The apportionment uses the breakdown's rules; changing them there changes both tables.
    DrawUtiwakeRow(run, height, inner);
}
