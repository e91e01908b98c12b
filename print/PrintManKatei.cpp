/*
 * Prints the value-calculation chapter for six formats, each entry point fixing the order of its
 * parts and drawing on shared helpers for building tables, site lots, comparison, reconciliation
 * and the final value section. Some headings carry their numeral in the text, others take it from
 * the run's section number, which must be set before the first of them. The value table differs by
 * format and is handed to the final section as a callable. Height, page and numerals live in the
 * run, so the order of calls is the order on paper.
 */
#include "print/PrintManKatei.h"

#include "document/TreeQueries.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/CondoKateiParts.h"
#include "print/CondoUtiwake.h"
#include "print/PrintChoseiTable.h"
#include "print/PrintHijunhyo.h"
#include "print/PrintHyokaTableIttaiJirei.h"
#include "print/PrintKihonKakaku.h"
#include "print/PrintSekisanKagen.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/PrintSikitikenTable.h"
#include "print/PrintSikitikenTateKakaku.h"
#include "print/PrintStdShuekiKatei.h"
#include "print/PrintTateTables.h"
#include "print/PrintTotiTable.h"
#include "print/PrintWariKakaku.h"
#include "print/ValuationParagraphs.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <functional>

namespace {

const QString kManTitleKatei = QStringLiteral("第５　評価額算出の過程");
const QString kManTitleSatei = QStringLiteral("第５　試算価格の査定（評価額算出の過程）");
const QString kManTitleJirei = QStringLiteral("第５　試算価格の査定（取引事例比較法）");

// Callers in this file pass level 4 for reason texts, 2 for the closing text and 3 for the rest;
// the size is 12 pt unless given.
void manText(clsPrintRpt& run, std::int32_t group, const char* column, int level, double size = 12)
{
    run.PrintGroupBun(group, QString::fromLatin1(column), level, size, 0);
}

// The units' cost tables under the building text; 6 mm after them.
void manTateSection(clsPrintRpt& run, std::int32_t group)
{
    manText(run, group, "F_TATE_RIYU_BUN", 4);
    PrintTateTables(run, group, true);
}

// The site-right tables of each lot of condominium sites, each after its reason.
void manSikitikenLots(clsPrintRpt& run, std::int32_t group)
{
    // With no lots of kind 12 nothing is printed here, though the caller has already printed the
    // section's heading.
    for (const QString& lot : ListCondoLots(run, group, 12)) {
        PrintCondoLotReason(run, group, lot);
        PrintSikitikenTable(run, group, lot);
    }
}

// The separated formats' site-share section, only with land: its numbered
// heading and each lot's reason and land table.
void manTotiMochibun(clsPrintRpt& run, std::int32_t group)
{
    const QStringList lots = ListCondoLots(run, group, 2);
    // Leaving before the heading keeps the numeral unused: with land the share is １ and the
    // building price ２, without land the building price becomes １.
    if (lots.isEmpty())
        return;
    PrintSectionHeading(run, 29, QStringLiteral("　敷地持分価格"), true);
    for (const QString& lot : lots) {
        PrintCondoLotReason(run, group, lot);
        PrintTotiTable(run, group, lot, true);
    }
}

// The comparison part of formats 4 and 5 on a new page.
void manHijunPart(clsPrintRpt& run, std::int32_t group, const QString& part, const QString& price, bool basicPrice)
{
    run.AddRptPage(12);
    PrintKateiHeading(run, 23, part, false);
    PrintGroupHijunhyo(run, group);
    PrintKateiHeading(run, 29, price, true);
    PrintKihonKakaku(run, group, true, basicPrice);
    PrintHijunHoseiBun(run, group, 39);
}

// The reconciliation of formats 4 and 5 on a new page.
void manChoseiPart(clsPrintRpt& run, std::int32_t group)
{
    run.AddRptPage(12);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅲ　評価額の判定"), false);
    PrintKateiHeading(run, 29, QStringLiteral("１　試算価格の調整"), true);
    PrintChoseiTable(run, group);
    manText(run, group, "F_CHOSEI_BUN", 3);
}

// The value section that ends every older format but 2: its heading (on the
// section number when `numbered`), the group's text, the value table, the
// correction paragraph and the closing text.
void manHanteiSection(clsPrintRpt& run, std::int32_t group, const QString& heading, bool numbered,
                      const std::function<void()>& table)
{
    if (numbered)
        PrintSectionHeading(run, 29, heading, true);
    else
        PrintKateiHeading(run, 29, heading, true);
    manText(run, group, "F_HYOKA_HANTEI_BUN", 3);
    // The callable runs before this function returns, so callers may capture their run and group
    // by reference.
    table();
    PrintCondoHoseiBun(run, group);
    manText(run, group, "F_SONOTA_BUN", 2);
}

}  // namespace

// Counts its headings with the run's HeadingNo instead of the section number, and stops after the
// follow-up text, without calling the shared value section.
void PrintManIttaiKatei(clsPrintRpt& run, std::int32_t group)
{
    run.AddRptPage(12);
    // The counter lives on the run and may hold a value from before, so it is reset before the
    // first numbered heading.
    run.HeadingNo = 1;
    PrintKateiHeading(run, 23, kManTitleKatei, true);
    PrintCondoBun35(run, group, "F_SEKISAN_HYOKA_BUN");
    PrintCondoBknLine(run, group);
    PrintTateKakakuRiyu(run, group);
    PrintTateTables(run, group, true);
    PrintKateiHeading(run, 35, vb::StrConvWide(QString::number(run.HeadingNo)) + QStringLiteral("　敷地権価格"), true);
    ++run.HeadingNo;
    for (const QString& lot : ListCondoLots(run, group, 12)) {
        PrintKakutiRiyuBun(run, group, lot);
        PrintSikitikenTable(run, group, lot);
    }
    PrintCondoBun35(run, group, "F_KISO_TUIKI_BUN");
}

// Cost only, with the site share apart. All headings after the chapter title use the section
// number, the final value section included, so they close up when there is no land.
void PrintManBunriKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, kManTitleKatei);
    run.SectionNo = QStringLiteral("１");
    manTotiMochibun(run, group);
    PrintSectionHeading(run, 29, QStringLiteral("　") + GetTateKakakuTitle(run), true);
    manTateSection(run, group);
    manText(run, group, "F_KISO_TUIKI_BUN", 3);
    // The 6 mm gap follows the added text here, while formats 4 and 5 leave it directly after the
    // building tables.
    run.CurY += 6;
    PrintSectionHeading(run, 29, QStringLiteral("　敷地利用権等の価格"), true);
    PrintSikitiRiyokenSection(run, group);
    manText(run, group, "F_KISO_TUIKI_BUN", 3);
    PrintSectionHeading(run, 29, QStringLiteral("　敷地利用権等を加減した積算価格"), true);
    PrintSekisanKagen(run, group, false);
    manText(run, group, "F_SEKISAN_TUIKI_BUN", 3);
    manHanteiSection(run, group, QStringLiteral("　評価額の判定"), true, [&] { PrintBunriUtiwake(run, group); });
}

void PrintManIttaiHijunKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, kManTitleSatei);
    PrintKateiHeading(run, 29, QStringLiteral("Ⅰ　積算価格の試算"), false);
    manText(run, group, "F_SEKISAN_HYOKA_BUN", 3);
    const QString word = GetTateKakakuTitle(run);
    PrintKateiHeading(run, 29, QStringLiteral("１　") + word, true);
    manTateSection(run, group);
    run.CurY += 6;
    PrintKateiHeading(run, 29, QStringLiteral("２　敷地権価格"), true);
    manSikitikenLots(run, group);
    PrintKateiHeading(run, 29, QStringLiteral("３　敷地権付") + word, true);
    PrintSikitikenTateKakaku(run, group);
    // Set in 10 pt, while the other group texts of this chapter use the 12 pt default.
    manText(run, group, "F_SIKITI_BUN", 3, 10);
    manText(run, group, "F_KISO_TUIKI_BUN", 3);
    manHijunPart(run, group, QStringLiteral("Ⅱ　比準価格の試算"), QStringLiteral("２　比準価格の試算"), false);
    manChoseiPart(run, group);
    // The flag is false here and true in format 5, the counterpart with the site share valued
    // apart.
    manHanteiSection(run, group, QStringLiteral("２　評価額の決定"), false,
                     [&] { PrintChoseiUtiwake(run, group, false); });
}

void PrintManBunriHijunKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, kManTitleKatei);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅰ　積算価格の試算"), false);
    manText(run, group, "F_SEKISAN_HYOKA_BUN", 3);
    // Numbers only the sections under Ⅰ; from the comparison part on, the headings bring their own
    // numerals.
    run.SectionNo = QStringLiteral("１");
    manTotiMochibun(run, group);
    PrintSectionHeading(run, 29, QStringLiteral("　") + GetTateKakakuTitle(run), true);
    manTateSection(run, group);
    run.CurY += 6;
    PrintSectionHeading(
        run, 29, QStringLiteral("　敷地利用権等の価格(借地権，場所的利益又は敷地占有利益(収去されない利益))"), true);
    PrintSikitiRiyokenSection(run, group);
    PrintSectionHeading(run, 29, QStringLiteral("　敷地利用権等を加減した積算価格"), true);
    PrintSekisanKagen(run, group, true);
    manText(run, group, "F_KISO_TUIKI_BUN", 3);
    manHijunPart(run, group, QStringLiteral("Ⅱ　比準価格の試算"), QStringLiteral("２　比準価格の試算"), false);
    manChoseiPart(run, group);
    // The reconciled price is allotted to the properties before the value section, which therefore
    // is ３ here and ２ in format 4.
    PrintKateiHeading(run, 29, QStringLiteral("２　調整後の価格の各物件に対する割付"), true);
    PrintWariKakaku(run, group);
    manHanteiSection(run, group, QStringLiteral("３　評価額"), false, [&] { PrintChoseiUtiwake(run, group, true); });
}

// Comparison alone: no cost part and no reconciliation, and no section number to set, because its
// value heading carries its own numeral.
void PrintManIttaiJireiKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, kManTitleJirei);
    PrintGroupHijunhyo(run, group);
    manHanteiSection(run, group, QStringLiteral("２　評価額の決定"), false, [&] {
        // Printed inside the callable so that the price stands after the decision text and
        // directly above the value table.
        PrintKihonKakaku(run, group, false, false);
        PrintHyokaTableIttaiJirei(run, group);
    });
}

void PrintManBunriJireiKatei(clsPrintRpt& run, std::int32_t group)
{
    OpenCondoChapter(run, group, kManTitleJirei);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅰ　基本価格の査定"), false);
    PrintGroupHijunhyo(run, group);
    PrintKateiHeading(run, 29, QStringLiteral("２　基本価格"), true);
    // The last argument is true only here; the other formats of this file pass false.
    PrintKihonKakaku(run, group, true, true);
    PrintHijunHoseiBun(run, group, 39);

    run.AddRptPage(12);
    PrintKateiHeading(run, 23, QStringLiteral("Ⅱ　評価額の判定"), false);
    manText(run, group, "F_HYOKA_HANTEI_BUN", 3);
    // Set after part Ⅰ, whose headings have fixed numerals, so the sections of part Ⅱ start at １
    // with the building price.
    run.SectionNo = QStringLiteral("１");
    PrintSectionHeading(run, 29, QStringLiteral("　建物価格の査定"), true);
    manTateSection(run, group);
    manText(run, group, "F_KISO_TUIKI_BUN", 3);
    run.CurY += 6;
    // Without land the whole section is skipped and the site-use right takes ２ instead of ３.
    if (!ListCondoLots(run, group, 2).isEmpty()) {
        PrintSectionHeading(run, 29, QStringLiteral("　土地価格の査定"), true);
        manText(run, group, "F_TOTI_RIYU_BUN", 4);
        // One flag steers both subheadings, so they agree: at 0 they name the property numbers, as
        // in "(1) 物件…の土地価格"; at other values they use the plain wording "(1) 土地価格".
        const bool numbers = run.HyodaiNum(ClsTHyodai::col("F_KISO_BKNNO_CHK")) == 0;
        const QString lands = ListHyojunTiti(run.Db(), run.ReportCode(), group, 2, true, 0, 0);
        PrintKateiHeading(run, 35,
                          numbers ? QStringLiteral("(1) 物件") + lands + QStringLiteral("の土地価格")
                                  : QStringLiteral("(1) 土地価格"),
                          false);
        PrintTotiKakakuSa(run, group);
        PrintKateiHeading(run, 35,
                          numbers ? QStringLiteral("(2) 物件") + lands + QStringLiteral("それぞれの価格")
                                  : QStringLiteral("(2) 物件の価格"),
                          false);
        PrintTisekiAnbun(run, group);
    }
    PrintSectionHeading(run, 29, QStringLiteral("　敷地利用権等の価格(敷地占有利益又は借地権等)"), true);
    PrintSikitiRiyokenSection(run, group);
    manHanteiSection(run, group, QStringLiteral("　評価額"), true, [&] { PrintKagenUtiwake(run, group); });
}
