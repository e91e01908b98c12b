/*
 * Prints the base price section of the valuation chapter for one group. Each public function hands
 * a fixed KisoForm to printKisoSection, which opens the chapter, prints the headings, then goes
 * through land, buildings and, where the form allows it, machinery. The group row read at the
 * start supplies both the title flag and the closing added text.
 */
#include "print/PrintKisoKakaku.h"

#include "common/Rounding.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/PrintKyoyoKakaku.h"
#include "print/PrintTateTables.h"
#include "print/PrintTotiTable.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoKiso = QStringLiteral("ＭＳ 明朝");

// Short gives the plain title whatever the group holds; ByGroupFlag lets the group's
// F_KISO_TITLE_CHK decide, 0 selecting the longer title.
enum class SectionTitle { Short, ByGroupFlag };

struct KisoForm {
    bool sanshutuBun;   // the group's 評価額算出の過程文章 before "Ⅰ"
    bool trialHeading;  // "Ⅰ　積算価格の試算"
    SectionTitle title;
    bool marketTable;   // the land table with the market column
    bool machinery;
};

void kisoHeading(clsPrintRpt& run, double x, const QString& words, bool bold)
{
    double pitch = 6;
    QString text = words;
    run.PrintText(x, pitch, text, 12, bold, kMinchoKiso);
}

void printKisoSection(clsPrintRpt& run, std::int32_t group, const KisoForm& form)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    OpenValuationChapter(run);
    if (form.sanshutuBun)
        run.PrintGroupBun(group, QStringLiteral("F_HYOKAGAKU_SANSHUTU_BUN"), 3, 12, 74);
    if (form.trialHeading)
        kisoHeading(run, 23, QStringLiteral("Ⅰ　積算価格の試算"), false);
    const bool longTitle = form.title == SectionTitle::ByGroupFlag &&
                           CnvLngVal(g.COLDATA(ClsTGroup::col("F_KISO_TITLE_CHK"))) == 0;
    kisoHeading(run, 29,
                longTitle ? QStringLiteral("１　基礎となる価格及び評価額（一括価格）の判定")
                          : QStringLiteral("１　基礎となる価格"),
                true);
    // Numbering restarts for each section, so a second group does not carry on from the first
    // group's count.
    run.HeadingNo = 1;
    // Each lot's reason text comes directly before its own table, so texts and tables alternate
    // when a group has several lots.
    for (const QString& lot : ListGroupLots(run, group, 2, 2)) {
        PrintTotiRiyuBun(run, group, lot);
        if (form.marketTable)
            PrintTotiTableSijo(run, group, lot);
        else
            PrintTotiTable(run, group, lot, false);
    }
    PrintTateRiyu(run, group);
    PrintTateTables(run, group);
    // PrintKyoyoRiyu has to run first: its heading is given KyoyoSignList before the tables add
    // their result sign to that list.
    if (form.machinery && CountBukken(run.Db(), group, 14, QString(), run.ReportCode()) != 0) {
        PrintKyoyoRiyu(run, group);
        PrintKyoyoKakaku(run, group);
    }
    // The added text starts from alignment 0, whatever the tables above left set.
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_KISO_TUIKI_BUN"))).toString(), 12, 74, 35, 6, false, true);
    run.SetFont(12, false, kMinchoKiso);
}

}  // namespace

void PrintKisoKakaku(clsPrintRpt& run, std::int32_t group)
{
    printKisoSection(run, group, {false, false, SectionTitle::Short, true, true});
}

void PrintKisoKakakuShueki(clsPrintRpt& run, std::int32_t group)
{
    printKisoSection(run, group, {false, true, SectionTitle::Short, false, true});
}

void PrintKisoKakakuShin(clsPrintRpt& run, std::int32_t group)
{
    printKisoSection(run, group, {false, true, SectionTitle::ByGroupFlag, false, false});
}

void PrintKisoKakakuSanshutu(clsPrintRpt& run, std::int32_t group)
{
    printKisoSection(run, group, {true, true, SectionTitle::Short, true, false});
}
