/*
 * Prints the cost-price table of a property group: a caption block, one row for each node from
 * ListSekisanNodes and a total row. Everything is placed at run.CurY; the caption block moves it
 * down by 21 and each row by 9, while DrawSekisanRowStd only draws rules and leaves it alone. So
 * the order is rules, then cells, then the advance. A row that does not fit goes to a new page
 * under a repeated caption block. The occupancy option is read separately for captions, rules and
 * cells, and must not change while the table prints.
 */
#include "print/PrintSekisanSateiStd.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintSekisanSateiShueki.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <cstdint>

namespace {

const QString kMinchoStd = QStringLiteral("ＭＳ 明朝");

bool occupancyColumn(const clsPrintRpt& run)
{
    return run.Option.Settei("占有減価") == 4;
}

QString shareText(const clsPrintRpt& run, double value)
{
    // The value is already a percentage and is not multiplied here: the total row passes 100, not
    // 1.
    return vb::Format(vb::Variant(value), run.Option.FormatString(QStringLiteral("構成割合"))) + QStringLiteral("%");
}

}  // namespace

void PrintSekisanSateiStd(clsPrintRpt& run, std::int32_t group)
{
    PrintSekisanOpening(run, group, false);
    // Asks for 33 units, more than the 30 that the caption block checks for itself: with 31 left
    // the page already turns here and not in PrintSekisanHeadStd.
    if (run.BottomY < run.CurY + 24 + 9)
        run.AddRptPage(12);
    PrintSekisanTableStd(run, group);
    run.PrintGroupBun(group, QStringLiteral("F_SEKISAN_TUIKI_BUN"), 3, 12, 74);
    run.SetFont(12, false, kMinchoStd);
}

void PrintSekisanTableStd(clsPrintRpt& run, std::int32_t group)
{
    const bool occupancy = occupancyColumn(run);
    // One unit left of the column's right rule, which stands at 119 with the occupancy column and
    // at 134 without it.
    const double siteRight = occupancy ? 118 : 133;
    run.PageCanvas->setAlignment(0);
    PrintSekisanHeadStd(run);
    // Whole yen in 64 bits, each price as printed: a group's total may pass
    // the 32-bit range.
    std::int64_t total = 0;
    for (const auto& [node, kind] : ListSekisanNodes(run, group)) {
        if (!RowFits(run, 9)) {
            run.AddRptPage(12);
            PrintSekisanHeadStd(run);
        }
        const auto rec = ReadNodeRec(run, kind, node);
        DrawSekisanRowStd(run, 9, true);
        run.SetFont(10, false, kMinchoStd);
        PrintBukkenNoCell(run, node);
        DrawRightValue(run, 71, 2, TableAmount(*rec, "F_KISO_KAKAKU"));
        const double site = CnvNumVal(rec->COLDATA(QStringLiteral("F_SIKITI_KAKAKU")));
        if (kind == 2 && CnvLngVal(rec->COLDATA(QStringLiteral("F_RUIKEI"))) == 1) {
            DrawNotApplicable(run, 77, occupancy ? 119 : 134, 9);
        } else {
            // The sign comes from the kind, not from the stored value: kind 2 shows as a
            // deduction, other kinds as an addition, and zero gets no sign.
            const QString sign = site == 0 ? QString() : kind == 2 ? QStringLiteral("－") : QStringLiteral("＋");
            DrawRightValue(run, siteRight, 2, sign + TableAmount(*rec, "F_SIKITI_KAKAKU"));
        }
        if (occupancy) {
            const double rate = CnvNumVal(rec->COLDATA(QStringLiteral("F_SENYU_RITU")));
            DrawRightValue(run, 133, 2,
                           rate == 0 ? QStringLiteral("─　")
                                     : vb::Format(vb::Variant(rate), run.Option.FormatString(QStringLiteral("占有減価"))));
        }
        const double price = CnvNumVal(rec->COLDATA(QStringLiteral("F_SEKI_KAKAKU")));
        DrawRightValue(run, 173, 2, TableAmount(*rec, "F_SEKI_KAKAKU"));
        // Rounding each price before adding keeps the total a sum of whole yen: 1000.4 twice gives
        // 2000, where rounding the sum would give 2001.
        total += std::llround(price);
        DrawRightValue(run, 186, 2, shareText(run, CnvNumVal(rec->COLDATA(QStringLiteral("F_KOSEIHI")))));
        run.CurY += 9;
    }
    if (!RowFits(run, 9)) {
        run.AddRptPage(12);
        PrintSekisanHeadStd(run);
    }
    // Without the inner rules the caption can run across the columns of the number, the base price
    // and the site price.
    DrawSekisanRowStd(run, 9, false);
    run.SetFont(10, false, kMinchoStd);
    DrawCentredValue(run, 33, 103, 2, QStringLiteral("積算価格（合計）"));
    DrawRightValue(run, 173, 2, vb::Format(vb::Variant(double(total)), QStringLiteral("#,##0")));
    // The share of the total is the constant 100, not the sum of the F_KOSEIHI values printed
    // above it.
    DrawRightValue(run, 186, 2, shareText(run, 100));
    run.CurY += 9;
    run.DrawBoldLine(134, run.CurY, 174, run.CurY);
    run.CurY += 6;
}

void PrintSekisanHeadStd(clsPrintRpt& run)
{
    const bool occupancy = occupancyColumn(run);
    if (run.BottomY < run.CurY + 21 + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoStd);
    DrawSekisanRowStd(run, 21, true);
    run.DrawBoldLine(134, run.CurY, 174, run.CurY);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 33, {QStringLiteral("基礎となる"), QStringLiteral("価格"), QStringLiteral("(円)"),
                                    QStringLiteral("ア")});
    DrawColumnCaption(run, 77, occupancy ? 42 : 57,
                      {GetRiyokenWord(run, false) + QStringLiteral("価格"), QStringLiteral("の控除及び加算"),
                       QStringLiteral("(円)"), QStringLiteral("イ")});
    if (occupancy)
        DrawColumnCaption(run, 119, 15, {QStringLiteral("占有減"), QStringLiteral("価修正"), QString(),
                                         QStringLiteral("ウ")});
    // Always with "＝" and the result, whatever the report's equals setting.
    DrawColumnCaption(run, 134, 40, {QStringLiteral("積算価格"), QStringLiteral("(円)"), QString(),
                                     occupancy ? QStringLiteral("(ア±イ)×ウ＝エ") : QStringLiteral("(ア±イ)＝ウ")});
    DrawColumnCaption(run, 174, 14, {QStringLiteral("価格"), QStringLiteral("割合"), QString(), QString()});
    run.CurY += 21;
}

void DrawSekisanRowStd(clsPrintRpt& run, double height, bool inner)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (inner) {
        run.DrawLine(44, run.CurY, 44, run.CurY + height);
        run.DrawLine(77, run.CurY, 77, run.CurY + height);
        if (occupancyColumn(run))
            run.DrawLine(119, run.CurY, 119, run.CurY + height);
    }
    run.DrawBoldLine(134, run.CurY, 134, run.CurY + height);
    run.DrawBoldLine(174, run.CurY, 174, run.CurY + height);
    run.DrawLine(188, run.CurY, 188, run.CurY + height);
}
