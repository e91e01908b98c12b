/*
 * Runs the calculation chapter of one group by choosing a print sequence from the group's format
 * number. PrintSanshutuKatei first resets the state that the sections share through the run (sign
 * lists, format, property counts), then hands over to one sequence. Most cases go to a printer
 * included from elsewhere, while the cost and income sequences are put together here from smaller
 * sections. The order of calls is the order on paper, as each section goes on from where the run
 * stands.
 */
#include "print/PrintSanshutuKatei.h"

#include "common/Rounding.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/CaptionTexts.h"
#include "print/CondoUtiwake.h"
#include "print/PrintSikitikenTateKakaku.h"
#include "print/PrintHyokaHantei.h"
#include "print/PrintHyokaHanteiChosei.h"
#include "print/PrintKisoKakaku.h"
#include "print/PrintKyoyoUchiwake.h"
#include "print/PrintManHyojunKatei.h"
#include "print/PrintManKatei.h"
#include "print/PrintSekisanSateiShueki.h"
#include "print/PrintShinShuekiKatei.h"
#include "print/PrintShuekiKakaku.h"
#include "print/PrintStdShuekiKatei.h"
#include "print/PrintNotiKatei.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoKatei = QStringLiteral("ＭＳ 明朝");

// Sums CountBukken over the listed kinds, one query call per kind; a kind listed twice would be
// counted twice.
std::int32_t countKinds(clsPrintRpt& run, std::int32_t group, std::initializer_list<int> kinds)
{
    std::int32_t n = 0;
    for (int kind : kinds)
        n += CountBukken(run.Db(), group, kind, QString(), run.ReportCode());
    return n;
}

// The land-and-building formats that share format 0's sequence, with their value section.
void costSequence(clsPrintRpt& run, std::int32_t group, void (*valueSection)(clsPrintRpt&, std::int32_t))
{
    // The value section is a function pointer because it is the one step in which format 19
    // differs from the default formats; the steps around it are shared.
    PrintKisoKakaku(run, group);
    valueSection(run, group);
    PrintKyoyoUchiwake(run, group);
    PrintSonotaBun(run, group);
}

void incomeSequence(clsPrintRpt& run, std::int32_t group)
{
    PrintKisoKakakuShueki(run, group);
    PrintSekisanSateiShueki(run, group);
    PrintShuekiKakaku(run, group, QStringLiteral("Ⅱ"));
    // Exactly one of the two decision sections is printed: a setting of 1 picks the Hikiuke one,
    // any other value the Chosei one.
    if (run.Option.Settei("引受債務相当額") == 1)
        PrintHyokaHanteiHikiuke(run, group);
    else
        PrintHyokaHanteiChosei(run, group);
    PrintKyoyoUchiwake(run, group);
    PrintSonotaBun(run, group);
}

void printHeading(clsPrintRpt& run, double x, const QString& words, bool bold)
{
    double pitch = 6;
    QString text = words;
    run.PrintText(x, pitch, text, 12, bold, kMinchoKatei);
}

}  // namespace

void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group)
{
    // Sections add signs to these lists while printing and later captions read them, so signs left
    // from an earlier group would turn up in this group's captions.
    run.KisoSignList.clear();
    run.SikitiSignList.clear();
    run.KyoyoSignList.clear();
    // The format and both counts are stored before the switch, so that a section reading them from
    // the run gets this group's values and not the previous group's.
    run.ShosikiType = GetShosikiType(run.Db(), group);
    run.CountLandBuilding = countKinds(run, group, {2, 3, 5});
    run.CountSite = countKinds(run, group, {10, 15, 12});
    switch (run.ShosikiType) {
    case 1: incomeSequence(run, group); break;
    case 2:
        // The decision section starts on a page of its own, so it has to follow the calculation.
        PrintManIttaiKatei(run, group);
        PrintManIttaiHantei(run, group);
        break;
    case 3: PrintManBunriKatei(run, group); break;
    case 4: PrintManIttaiHijunKatei(run, group); break;
    case 5: PrintManBunriHijunKatei(run, group); break;
    case 6: PrintManIttaiJireiKatei(run, group); break;
    case 7: PrintManBunriJireiKatei(run, group); break;
    case 8: PrintManShinKatei(run, group); break;
    case 9: case 15: PrintShinShuekiKatei(run, group); break;
    case 10: PrintNotiKatei(run, group); break;
    case 11: PrintSanrinKatei(run, group); break;
    case 13: PrintManHyojunKatei(run, group); break;
    case 16: PrintManHyojunKateiKai(run, group); break;
    case 17: PrintManBunriHyojunKatei(run, group); break;
    case 18: PrintStdShuekiKatei(run, group); break;
    case 19: costSequence(run, group, PrintHyokaHanteiHaigu); break;
    case 20: PrintManHaiguKatei(run, group); break;
    default: costSequence(run, group, PrintHyokaHantei); break;  // 0, 12, 14 and any other
    }
}

void PrintSonotaBun(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // The alignment belongs to the canvas and outlasts a section, so it is set again before
    // running text.
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SONOTA_BUN"))).toString(), 12, 74, 35, 6, false, true);
    run.SetFont(12, false, kMinchoKatei);
}

void PrintManIttaiHantei(clsPrintRpt& run, std::int32_t group)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    printHeading(run, 29, QStringLiteral("３　評価額の判定"), true);
    printHeading(run, 35, QStringLiteral("①　敷地権付") + GetTateKakakuTitle(run), false);
    PrintSikitikenTateKakaku(run, group);
    run.PrintGroupBun(group, QStringLiteral("F_SEKISAN_TUIKI_BUN"), 3, 10, 0);
    PrintIttaiUtiwake(run, group);
    // The texts and tables above may leave another font set; the next section starts from 12
    // point.
    run.SetFont(12, false, kMinchoKatei);
}
