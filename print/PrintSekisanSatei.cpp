/*
 * Prints a cost-price section from the building blocks of PrintSekisanSateiShueki: opening,
 * caption, one row per listed property, total row and the group's added text. It adds up the base
 * prices that the row printer returns, so that column's total comes from the rows, while the
 * cost-price total is read from the group.
 */
#include "print/PrintSekisanSatei.h"

#include "common/Rounding.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/PrintSekisanSateiShueki.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoSekisanShin = QStringLiteral("ＭＳ 明朝");

}  // namespace

void PrintSekisanSatei(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const bool single = CnvLngVal(g.COLDATA(ClsTGroup::col("F_KISO_TITLE_CHK"))) == 0;
    PrintSekisanOpening(run, group, true, single ? QStringLiteral("２　個別価格の査定") : QStringLiteral("２　積算価格の査定"),
                        single ? QStringLiteral("内訳及び一括価格") : QStringLiteral("積算価格"));
    if (run.BottomY < run.CurY + 24 + 9)
        run.AddRptPage(12);
    // Drawn before the loop, so a group without properties still gets the caption and a total row
    // with a base of 0.
    PrintSekisanHead(run);
    double base = 0;
    for (const auto& [node, kind] : ListSekisanNodes(run, group)) {
        if (!RowFits(run, 9))
            BreakSekisanSatei(run);
        base += PrintSekisanSateiCells(run, node, kind, QString());
        run.CurY += 9;
    }
    // Asks for 32 mm although the row takes 9, so the total is not placed right at the page foot.
    if (run.BottomY < run.CurY + 23 + 9)
        BreakSekisanSatei(run);
    DrawSekisanRow(run, 9, true);
    // CurY has not moved yet, so the bottom edge of the bold frame is drawn 9 mm below it.
    run.DrawBoldLine(124, run.CurY + 9, 164, run.CurY + 9);
    run.SetFont(10, false, kMinchoSekisanShin);
    DrawCentredValue(run, 33, 11, 2, QStringLiteral("合計"));
    DrawRightValue(run, 75, 2, vb::Format(vb::Variant(base), QStringLiteral("#,##0")));
    DrawNotApplicable(run, 77, 124, 9);
    DrawRightValue(run, 162, 2, TableAmount(g, "F_SEKISAN_TOTAL_MAE"));
    DrawRightValue(run, 186, 2, vb::Format(vb::Variant(100.0), QStringLiteral("0.0")));
    run.CurY += 9 + 6;
    run.PrintGroupBun(group, QStringLiteral("F_SEKISAN_TUIKI_BUN"), 3, 12, 74);
    run.SetFont(12, false, kMinchoSekisanShin);
}
