/*
 * Prints the valuation chapter of two land formats, lot by lot. Both entry points open the
 * chapter, set the heading counter to 1, walk the lots from ListGroupLots and end with the group's
 * F_SONOTA_BUN text. The second one can add a tree part and a combined part to each lot, and
 * remembers whether any lot got them, because the layout of the text after its loop depends on it.
 */
#include "print/PrintNotiKatei.h"

#include "common/Rounding.h"
#include "document/TreeSums.h"
#include "print/PrintNorinTable.h"
#include "print/PrintTotiTable.h"
#include "print/ValuationConventions.h"
#include "print/ValuationParagraphs.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"

namespace {

const QString kMinchoNoti = QStringLiteral("ＭＳ 明朝");

void printClosingText(clsPrintRpt& run, std::int32_t group)
{
    run.PrintGroupBun(group, QStringLiteral("F_SONOTA_BUN"), 2, 12, 0);
}

bool printsTrees(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    // Any setting other than 1 keeps the tree part without looking at values; with 1, a lot whose
    // F_IKKATU_KAKAKU sum is 0 loses it.
    if (run.HyodaiNum(ClsTHyodai::col("F_RYUBOKU_UTIWAKE_PRN_CHK")) != 1)
        return true;
    return SumRyubokuField(run.Db(), run.ReportCode(), group, lot, QStringLiteral("F_IKKATU_KAKAKU")) != 0;
}

void printSectionHeading(clsPrintRpt& run, const QString& words)
{
    double pitch = 6;
    QString text = words;
    run.PrintText(29, pitch, text, 12, false, kMinchoNoti);
}

}  // namespace

void PrintNotiKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenValuationChapter(run);
    run.HeadingNo = 1;
    for (const QString& lot : ListGroupLots(run, group, 2, 2)) {
        PrintTotiRiyuBun(run, group, lot);
        PrintNorinTable(run, group, lot);
    }
    printClosingText(run, group);
}

void PrintSanrinKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenValuationChapter(run);
    run.HeadingNo = 1;
    const QStringList lots = ListGroupLots(run, group, 2, 2);
    bool treesPrinted = false;
    for (const QString& lot : lots) {
        PrintTotiHyoka(run, group, lot);
        PrintNorinTable(run, group, lot);
        // Leaves out both the ロ and the ハ part, so such a lot ends with its land table.
        if (!printsTrees(run, group, lot))
            continue;
        treesPrinted = true;
        printSectionHeading(run, QStringLiteral("ロ　立木の評価"));
        PrintRyubokuBun(run, group, lot);
        printSectionHeading(run, QStringLiteral("ハ　土地及び立木"));
        PrintKakutiHyokagaku(run, group, lot);
    }
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // Once any lot has printed trees, 29 is passed, the x of the ロ and ハ headings, otherwise 23.
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_RYUBOKU_UTIWAKE_BUN"))).toString(), run.HoseiFontSize,
                 run.HoseiFontSize == 10.5 ? 86 : 88, treesPrinted ? 29 : 23, lots.isEmpty() ? 9 : 6, false, true);
    run.SetFont(12, false, kMinchoNoti);
    printClosingText(run, group);
}
