/*
 * Prints the value-calculation chapter that leads from the cost price, through comparison and
 * income prices where the group has them, to the decided value. Four entry points fill a form
 * record with headings, a flag and a value-table function and hand it to one shared sequence; the
 * fifth, which starts from separate land prices, has its own body but reuses the optional,
 * reconciliation and closing steps. All steps share the run's height, font and section number, so
 * calls must stay in printing order and the first numeral must be set before the first section
 * heading.
 */
#include "print/PrintManHyojunKatei.h"

#include "common/TextHelpers.h"
#include "print/CaptionTexts.h"
#include "print/CondoKateiParts.h"
#include "print/CondoUtiwake.h"
#include "print/PrintChoseiTable.h"
#include "print/PrintHijunhyo.h"
#include "print/PrintKihonKakaku.h"
#include "print/PrintSekisanKagen.h"
#include "print/PrintShuekiKakaku.h"
#include "print/PrintSikitikenTable.h"
#include "print/PrintSikitikenTateKakaku.h"
#include "print/PrintStdShuekiKatei.h"
#include "print/PrintTateTables.h"
#include "print/PrintTotiTable.h"
#include "print/PrintUtiwakeTable.h"
#include "print/ValuationConventions.h"
#include "print/ValuationParagraphs.h"
#include "print/clsPrintRpt.h"

namespace {

const QString kMinchoHyojunKatei = QStringLiteral("ＭＳ 明朝");

// What sets the formats of the cost, site-right and unit-price sequence apart.
struct HyojunForm {
    QString title;
    QString firstNo;       // the numeral of the first part
    QString tateHeading;   // before the building-price word
    QString sikitiHeading;
    QString sekisanHeading;
    QString choseiHeading;
    QString hanteiHeading;
    // Besides the tables, this decides whether the opening text is printed and whether the
    // comparison table depends on a setting.
    bool standard;         // the standard formats' texts and tables
    // Called between the decision text and the closing paragraphs; a new format's table needs
    // exactly this signature.
    void (*valueTable)(clsPrintRpt&, std::int32_t);
};

// The column name goes through fromLatin1, so it must stay plain ASCII. Only the size has a
// default, 12 pt.
void hyojunText(clsPrintRpt& run, std::int32_t group, const char* column, int level, double size = 12)
{
    run.PrintGroupBun(group, QString::fromLatin1(column), level, size, 0);
}

// The optional comparison and income parts, each taking the next numeral.
void hyojunOptionalParts(clsPrintRpt& run, std::int32_t group, bool standard)
{
    // Without nodes of kind 11 neither the page nor the heading is made and no numeral is used up,
    // so an income part after a cost part Ⅰ becomes Ⅱ.
    if (CountCondoKind(run, group, 11) > 0) {
        run.AddRptPage(12);
        PrintSectionHeading(run, 23, QStringLiteral("　比準価格の試算"), false);
        if (!standard) {
            PrintGroupHijunhyo(run, group);
            PrintKateiHeading(run, 29, QStringLiteral("２　比準価格"), true);
            PrintKihonKakaku(run, group, true, false);
            PrintHijunHoseiBun(run, group, 39);
        } else {
            // The comparison table depends on this setting being 1; the price table and the
            // correction text follow either way.
            if (run.Option.Settei2(QStringLiteral("比準価格")) == 1)
                PrintGroupHijunhyo(run, group);
            PrintKihonKakakuStd(run, group, true, false);
            PrintHijunHoseiBun(run, group, 35);
        }
    }
    // Runs with or without a comparison part, so the income part starts in 12 pt in both cases.
    run.SetFont(12, false, kMinchoHyojunKatei);
    if (CountCondoKind(run, group, 6) > 0) {
        PrintShuekiKakaku(run, group, run.SectionNo);
        // The income part gets its numeral as an argument, so the section number is stepped here
        // by hand. Without this the value decision would repeat it: with all parts present, cost
        // is Ⅰ, comparison Ⅱ, income Ⅲ and the decision Ⅳ.
        run.SectionNo = NextChar(run.SectionNo);
    }
}

// The value-decision part on a new page, up to its reconciliation table.
void hyojunChoseiPart(clsPrintRpt& run, std::int32_t group, const QString& heading, bool standard)
{
    run.AddRptPage(12);
    PrintSectionHeading(run, 23, QStringLiteral("　評価額の決定"), false);
    PrintKateiHeading(run, 29, heading, true);
    if (standard) {
        hyojunText(run, group, "F_SISAN_KAKAKU_BUN", 3);
        PrintChoseiTableSenyuStd(run, group);
    } else {
        PrintChoseiTableSenyu(run, group);
    }
    PrintCondoHoseiSizeBun(run, group, "F_CHOSEI_BUN", 35);
}

// Ends the chapter with the correction paragraph and the group's remaining text, then sets 12 pt
// again so that what prints next does not depend on the sizes used there.
void hyojunClosing(clsPrintRpt& run, std::int32_t group)
{
    PrintCondoHoseiBun(run, group);
    hyojunText(run, group, "F_SONOTA_BUN", 2);
    run.SetFont(12, false, kMinchoHyojunKatei);
}

void printHyojunSequence(clsPrintRpt& run, std::int32_t group, const HyojunForm& f)
{
    OpenCondoChapter(run, group, f.title);
    if (f.standard)
        hyojunText(run, group, "F_HYOKAGAKU_SANSHUTU_BUN", 3);
    // Seeds the numerals of the whole chapter: later parts step on from this character, so Ⅰ or １
    // here also picks the series.
    run.SectionNo = f.firstNo;
    PrintSectionHeading(run, 29, QStringLiteral("　積算価格の試算"), false);
    hyojunText(run, group, "F_SEKISAN_HYOKA_BUN", 3);

    PrintKateiHeading(run, 29, f.tateHeading + GetTateKakakuTitle(run), true);
    // The signs 1 here and 2 below match the numerals of the building and site-right headings in
    // each form. If the two parts are reordered, signs and headings must change together.
    AddSignListItem(run.KisoSignList, QStringLiteral("1"));
    hyojunText(run, group, "F_TATE_RIYU_BUN", 4);
    PrintTateTables(run, group, true);
    run.CurY += 6;

    PrintKateiHeading(run, 29, f.sikitiHeading, true);
    AddSignListItem(run.SikitiSignList, QStringLiteral("2"));
    // Each lot's reason stands directly above its table. With no lots the loop prints nothing, but
    // the heading above is already on the page.
    for (const QString& lot : ListCondoLots(run, group, 12)) {
        PrintCondoLotReason(run, group, lot);
        PrintSikitikenTable(run, group, lot);
    }

    PrintKateiHeading(run, 29, f.sekisanHeading, true);
    if (f.standard)
        PrintSikitikenTateKakakuStd(run, group);
    else
        PrintSikitikenTateKakaku(run, group);
    hyojunText(run, group, "F_KISO_TUIKI_BUN", 3, 10);

    hyojunOptionalParts(run, group, f.standard);
    hyojunChoseiPart(run, group, f.choseiHeading, f.standard);
    PrintKateiHeading(run, 29, f.hanteiHeading, true);
    hyojunText(run, group, "F_HYOKA_HANTEI_BUN", 3);
    f.valueTable(run, group);
    hyojunClosing(run, group);
}

// The flag changes the numerals of both levels together: parts Ⅰ, Ⅱ go with subheadings １, ２, and
// parts １, ２ go with （１）, （２）, so that a part and a subheading never look alike.
HyojunForm hyojunStandardForm(void (*valueTable)(clsPrintRpt&, std::int32_t), bool roman)
{
    if (roman)
        return {QStringLiteral("第５　評価額算出の過程"), QStringLiteral("Ⅰ"), QStringLiteral("１　"),
                QStringLiteral("２　敷地権価格"), QStringLiteral("３　積算価格（敷地権付建物の価格）"),
                QStringLiteral("１　試算価格の調整"), QStringLiteral("２　評価額の判定"), true, valueTable};
    return {QStringLiteral("第５　評価額算出の過程"), QStringLiteral("１"), QStringLiteral("（１）"),
            QStringLiteral("（２）敷地権価格"), QStringLiteral("（３）積算価格（敷地権付建物の価格）"),
            QStringLiteral("（１）試算価格の調整"), QStringLiteral("（２）評価額の判定"), true, valueTable};
}

}  // namespace

// The one form with the flag off: it has no opening text, prints the comparison table whatever the
// setting, and uses the non-standard price and reconciliation tables.
void PrintManShinKatei(clsPrintRpt& run, std::int32_t group)
{
    printHyojunSequence(run, group,
                        {QStringLiteral("第５　試算価格の算定（評価額算出過程）"), QStringLiteral("Ⅰ"),
                         QStringLiteral("１　"), QStringLiteral("２　敷地権価格"), QStringLiteral("３　積算価格の判定"),
                         QStringLiteral("１　試算価格の調整"), QStringLiteral("２　評価額の判定"), false,
                         PrintShinUtiwake});
}

void PrintManHyojunKatei(clsPrintRpt& run, std::int32_t group)
{
    printHyojunSequence(run, group, hyojunStandardForm(PrintStdUtiwake, true));
}

// Differs from PrintManHyojunKatei only in its numerals, and from PrintManHaiguKatei only in the
// value table.
void PrintManHyojunKateiKai(clsPrintRpt& run, std::int32_t group)
{
    printHyojunSequence(run, group, hyojunStandardForm(PrintStdUtiwake, false));
}

void PrintManHaiguKatei(clsPrintRpt& run, std::int32_t group)
{
    printHyojunSequence(run, group, hyojunStandardForm(PrintHaiguUtiwake, false));
}

// Builds the cost price from land and building bases, then the site-use right and the cost
// adjustments. From there it joins the shared optional and reconciliation parts, and apportions
// the reconciled price to the properties before the breakdown.
void PrintManBunriHyojunKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, QStringLiteral("第５　評価額算出の過程"));
    hyojunText(run, group, "F_HYOKAGAKU_SANSHUTU_BUN", 3);
    run.SectionNo = QStringLiteral("１");
    PrintSectionHeading(run, 29, QStringLiteral("　積算価格の試算"), false);
    run.CurY += 6;
    PrintKateiHeading(run, 29, QStringLiteral("（１）基礎となる価格"), true);
    // Takes lots of kind 2, where the shared sequence takes kind 12 for its site-right tables.
    for (const QString& lot : ListCondoLots(run, group, 2)) {
        PrintTotiRiyuBun(run, group, lot);
        PrintTotiTableSijo(run, group, lot);
    }
    PrintTateRiyu(run, group, true);
    PrintTateTables(run, group, true);
    hyojunText(run, group, "F_KISO_TUIKI_BUN", 3);
    PrintRiyokenKakaku(run, group);
    PrintSekisanKobetu(run, group);

    hyojunOptionalParts(run, group, true);
    hyojunChoseiPart(run, group, QStringLiteral("（１）試算価格の調整"), true);
    PrintKateiHeading(run, 29, QStringLiteral("（２）調整後の価格の各物件に対する案分"), true);
    hyojunText(run, group, "F_UTIWAKE_BUN", 3);
    PrintAnbunTable(run, group);
    PrintKateiHeading(run, 29, QStringLiteral("（３）内訳及び一括価格"), true);
    hyojunText(run, group, "F_HYOKA_HANTEI_BUN", 3);
    PrintAnbunUtiwake(run, group);
    hyojunClosing(run, group);
}
