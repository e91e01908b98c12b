/*
 * Prints the valuation chapter of the standard income format by calling the section printers in
 * reading order. The group record is read only once the first two parts are done, for the two
 * texts that go through PrintBun; PrintGroupBun is given just a column name. The order of the
 * calls is the order on paper.
 */
#include "print/PrintStdShuekiKatei.h"

#include "common/Rounding.h"
#include "platform/report/ReportPage.h"
#include "print/PrintKisoKakaku.h"
#include "print/PrintSekisanSateiStd.h"
#include "print/PrintChoseiTable.h"
#include "print/PrintShuekiKakaku.h"
#include "print/PrintTotiTateUtiwake.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoStdKatei = QStringLiteral("ＭＳ 明朝");

}  // namespace

void PrintKateiHeading(clsPrintRpt& run, double x, const QString& words, bool bold)
{
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString text = words;
    run.PrintText(x, pitch, text, 12, bold, kMinchoStdKatei);
}

void PrintStdShuekiKatei(clsPrintRpt& run, std::int32_t group)
{
    PrintKisoKakakuSanshutu(run, group);
    run.AddRptPage(12);
    PrintSekisanSateiStd(run, group);
    PrintShuekiKakaku(run, group, QStringLiteral("Ⅱ"));

    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // The column names are plain ASCII, and NullToStr turns a NULL column into text that PrintBun
    // can take.
    const auto text = [&](const char* column) { return NullToStr(g.COLDATA(QString::fromLatin1(column))).toString(); };
    run.AddRptPage(12);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅲ　評価額の決定"), false);
    PrintKateiHeading(run, 29, QStringLiteral("１　試算価格の調整"), true);
    run.PrintGroupBun(group, QStringLiteral("F_SISAN_KAKAKU_BUN"), 3, 12, 74);
    PrintChoseiTable(run, group);
    // At 10.5 pt the line is cut to 86 instead of 88, since the larger characters need more room.
    run.PrintBun(text("F_CHOSEI_BUN"), run.HoseiFontSize, run.HoseiFontSize == 10.5 ? 86 : 88, 35, 6, false, true);
    PrintKateiHeading(run, 29, QStringLiteral("２　内訳及び一括価格"), true);
    run.PrintGroupBun(group, QStringLiteral("F_HYOKA_HANTEI_BUN"), 3, 12, 74);
    PrintTotiTateUtiwake(run, group);
    run.PrintBun(text("F_TOTI_HOSEI_BUN"), run.HoseiFontSize, HoseiBunWidth(run), 33, 5, false, true);
    run.PrintGroupBun(group, QStringLiteral("F_SONOTA_BUN"), 2, 12, 76);
    // Leaves the report in 12 pt for whatever is printed next.
    run.SetFont(12, false, kMinchoStdKatei);
}
