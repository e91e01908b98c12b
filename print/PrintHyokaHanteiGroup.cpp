/*
 * Prints a value table with a single row for a group that is valued as a whole. Captions and rules
 * come from ChoseiUtiwakeLayout, built anew from the options on each call, while the values are
 * placed here at fixed right edges that must match its columns.
 */
#include "print/PrintHyokaHanteiGroup.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/CondoUtiwake.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

namespace {

const QString kMinchoHanteiGroup = QStringLiteral("ＭＳ 明朝");

int kojoSetting(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("その他の控除減価"));
}

// The left edge of the value column: 128 without the other deduction.
double valueLeft(const clsPrintRpt& run)
{
    // The deduction's text ends at 150, so the value starts at 151; without that column it starts
    // at 128, just past the auction rate ending at 127.
    return kojoSetting(run) == 2 ? 128 : 151;
}

// A node that is missing from this report counts as not valued, since the query then returns no
// row.
bool groupValued(clsPrintRpt& run, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ? AND F_HYOKA_CHK = 1");
    return !run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)}).eof();
}

}  // namespace

void PrintHyokaHanteiGroup(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const int format = GetShosikiType(run.Db(), group);
    run.SetFont(10, false, kMinchoHanteiGroup);
    PrintHyokaHeadChosei(run, format);
    const double left = valueLeft(run);
    // Only the value row depends on this; the captions and the closing bold line are drawn in
    // either case.
    if (groupValued(run, group)) {
        // If 9 mm no longer fit, the value column is closed on the old page before the captions
        // are repeated on the new one.
        if (!RowFits(run, 9)) {
            run.DrawBoldLine(left, run.CurY, 188, run.CurY);
            run.AddRptPage(12);
            PrintHyokaHeadChosei(run, format);
        }
        DrawHyokaRowChosei(run, 9, format, true);
        run.SetFont(10, false, kMinchoHanteiGroup);
        DrawRightValue(run, 76, 2, TableAmount(g, "F_CHOSEI_KAKAKU"));
        DrawRightValue(run, 103, 2, TableRate(run, g, "F_SIJO_RITU", QStringLiteral("市場性修正率")));
        DrawRightValue(run, 127, 2, TableRate(run, g, "F_QUELBO_RITU", QStringLiteral("競売市場性修正率")));
        if (kojoSetting(run) != 2)
            DrawRightValue(run, 150, 2, GetKojoText(g, run.Option));
        // The stored price is printed; it is not worked out from the rates beside it.
        DrawRightValue(run, 186, 2, TableAmount(g, "F_IKKATU_KAKAKU"));
        run.CurY += 9;
    }
    run.DrawBoldLine(left, run.CurY, 188, run.CurY);
    run.CurY += 6;
    run.SetFont(12, false, kMinchoHanteiGroup);
}

void PrintHyokaHeadChosei(clsPrintRpt& run, int format)
{
    ChoseiUtiwakeLayout(run, format, false).PrintHead(run);
}

void DrawHyokaRowChosei(clsPrintRpt& run, double height, int format, bool inner)
{
    ChoseiUtiwakeLayout(run, format, false).DrawRow(run, height, inner);
}
