#include "print/PrintIkkatuKakaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const QString kMinchoIkkatu = QStringLiteral("ＭＳ 明朝");

QString amount(double v)
{
    return vb::Format(vb::Variant(v), QStringLiteral("#,##0"));
}

// The bold foot of the appraised-value column, closing the table or its page.
void closeIkkatuColumn(clsPrintRpt& run)
{
    run.DrawBoldLine(147, run.CurY, 188, run.CurY);
}

}  // namespace

void PrintIkkatuKakaku(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const std::int32_t ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    run.PageCanvas->setAlignment(0);
    if (run.BottomY < run.CurY + 30)
        run.AddRptPage(12);
    double pitch = 6;
    QString heading = GetCircledNo(run.HeadingNo) + QStringLiteral("不動産及び機械器具等の一括価格");
    run.PrintText(35, pitch, heading, 12, false, kMinchoIkkatu);
    ++run.HeadingNo;
    if (run.BottomY < run.CurY + 33)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoIkkatu);
    ValueTableSteps steps;
    // The appraised value of the row just drawn, which the lump sum adds up.
    double shown = 0;
    steps.head = [&] { PrintIkkatuKakakuHead(run); };
    steps.close = [&](bool) { closeIkkatuColumn(run); };
    steps.row = [&](const ValuedNode& n, const TableRecord& rec) {
        DrawIkkatuKakakuRule(run, 9, IkkatuRowMode::Property);
        run.SetFont(10, false, kMinchoIkkatu);
        PrintBukkenNoCell(run, n.node);
        // A unit's record keeps neither figure. The column of machinery holds
        // the unlisted items alone, so the listed ones count with the real
        // estate, and ア + イ = ウ.
        const UnitMachinery::Breakdown b = UnitMachinery::Of(run.Db(), run.ReportCode(), n.node, rec);
        DrawRightValue(run, 78, 2, amount(b.withListed()));
        if (CountMokurokuBukkenRaising(run.Db(), run.ReportCode(), n.node, 0, true) != 0)
            DrawRightValue(run, 146, 2, amount(b.unlisted));
        else
            DrawNotApplicable(run, 79, 147, 9);
        // Where no machinery pages valued the group its stored value is the
        // real estate's alone.
        shown = b.value;
        DrawRightValue(run, 186, 2, amount(shown));
    };
    steps.counted = [&](const TableRecord&) { return shown; };
    steps.lumpRow = [&](std::int64_t sum) {
        DrawIkkatuKakakuRule(run, 9, IkkatuRowMode::Total);
        run.SetFont(10, false, kMinchoIkkatu);
        DrawCentredValue(run, 0, 151, 2, QStringLiteral("一括価格（合計）"));
        DrawRightValue(run, 186, 2, FormatYen(sum));
    };
    PrintValueTableRows(run, ListValuedNodes(run, group, ikkatu == 2), ikkatu, true, steps);
    run.SetFont(12, false, kMinchoIkkatu);
}

void PrintIkkatuKakakuHead(clsPrintRpt& run, std::int32_t)
{
    if (run.BottomY < run.CurY + 29)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoIkkatu);
    run.PageCanvas->setAlignment(0);
    DrawIkkatuKakakuRule(run, 20, IkkatuRowMode::Caption);
    closeIkkatuColumn(run);
    run.PageCanvas->setAlignment(2);
    const auto caption = [&](double x, double width, const QString& text) {
        run.DrawTextAt(x, run.CurY + 2, width, 20, text);
    };
    caption(33, 11, GetBknNoTitle(run, false));
    caption(44, 35, QStringLiteral("不動産の\r\n内訳価格(円)\r\nア"));
    caption(79, 63, QStringLiteral("機械器具等の内訳価格\r\nイ"));
    // A fixed full-width formula, as the table has always shown it.
    caption(147, 45, QStringLiteral("評価額\r\n(円)\r\nア＋イ＝ウ"));
    run.CurY += 20;
}

void DrawIkkatuKakakuRule(clsPrintRpt& run, double height, IkkatuRowMode mode)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (mode != IkkatuRowMode::Total) {
        run.DrawLine(44, run.CurY, 44, run.CurY + height);
        run.DrawLine(79, run.CurY, 79, run.CurY + height);
    }
    run.DrawBoldLine(147, run.CurY, 147, run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}
