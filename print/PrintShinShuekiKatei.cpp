/*
 * Prints the chapter by calling its parts in the order they appear on paper; no price is worked
 * out here. The cost price and the income price come first, then part Ⅲ starts on its own page,
 * where headings alternate with the group's stored texts and the tables that belong to them.
 * Moving a call moves its piece in the printed report.
 */
#include "print/PrintShinShuekiKatei.h"

#include "common/Rounding.h"
#include "platform/report/ReportPage.h"
#include "print/PrintKisoKakaku.h"
#include "print/PrintChoseiTable.h"
#include "print/PrintHyokaHanteiGroup.h"
#include "print/PrintSekisanSatei.h"
#include "print/PrintShuekiKakaku.h"
#include "print/PrintStdShuekiKatei.h"
#include "print/PrintUtiwakeTable.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoShinShueki = QStringLiteral("ＭＳ 明朝");

}  // namespace

void PrintShinShuekiKatei(clsPrintRpt& run, std::int32_t group)
{
    PrintKisoKakakuShin(run, group);
    PrintSekisanSatei(run, group);
    PrintShuekiKakaku(run, group, QStringLiteral("Ⅱ"));

    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    run.AddRptPage(12);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅲ　評価額の決定"), false);
    PrintKateiHeading(run, 29, QStringLiteral("１　試算価格の調整"), true);
    run.PrintGroupBun(group, QStringLiteral("F_SISAN_KAKAKU_BUN"), 3, 12, 74);
    PrintChoseiTableSenyu(run, group);
    run.PrintGroupBun(group, QStringLiteral("F_CHOSEI_BUN"), 3, 12, 74);
    PrintKateiHeading(run, 29, QStringLiteral("２　評価額の判定"), true);
    run.PrintGroupBun(group, QStringLiteral("F_HYOKA_HANTEI_BUN"), 3, 12, 74);
    PrintHyokaHanteiGroup(run, group);
    run.PageCanvas->setAlignment(0);
    // Unlike the neighbouring texts, which PrintGroupBun finds by field name and sets with fixed
    // arguments, this one is taken from the group record read above, because its font size and
    // width follow the run's settings.
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_TOTI_HOSEI_BUN"))).toString(), run.HoseiFontSize,
                 HoseiBunWidth(run), 33, 5, false, true);
    PrintKateiHeading(run, 29, QStringLiteral("３　内訳価格の判定"), true);
    run.PrintGroupBun(group, QStringLiteral("F_UTIWAKE_BUN"), 3, 12, 74);
    PrintUtiwakeTable(run, group);
    run.PrintGroupBun(group, QStringLiteral("F_SONOTA_BUN"), 2, 12, 76);
    run.SetFont(12, false, kMinchoShinShueki);
}
