/*
 * Prints three ruled tables of cost and land prices, with the caption and row rules of each open
 * to other callers. The two adjustment tables share one printer, in which a KagenTable value
 * selects captions, rate field and source of the total. Position is kept in run.CurY: the row
 * functions draw at that height without moving it, and the code that fills the cells then advances
 * it. The bold frame of the result column is built in pieces, with the top drawn by the caption,
 * the sides by each row and the bottom after the last row, so these steps must stay together.
 */
#include "print/PrintSekisanKagen.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace {

const QString kMinchoKagen = QStringLiteral("ＭＳ 明朝");

// The two adjustment tables differ in their captions, the rate read for a
// building or unit, and where the total comes from.
enum class KagenTable { Kagen, Kobetu };

// Right edge of the result column. The table ends at 33 + 155 = 188; with a ratio column the price
// stops at 174, which leaves 14 mm for the ratio.
double kagenPriceRight(bool ratio)
{
    return ratio ? 174 : 188;
}

void kagenHead(clsPrintRpt& run, KagenTable table, bool ratio)
{
    // Has to come before anything is drawn, because it may start a new page and so change CurY.
    BeginCaptionBlock(run, 21);
    run.PageCanvas->setAlignment(0);
    DrawSekisanKagenRow(run, ratio, 21, true);
    // Top edge of the bold frame; the sides come from the row rules.
    run.DrawBoldLine(134, run.CurY, kagenPriceRight(ratio), run.CurY);
    run.SetFont(10, false, kMinchoKagen);
    const bool kagen = table == KagenTable::Kagen;
    const QString yen = QStringLiteral("(円)");
    DrawColumnCaption(run, 33, 11, GetBknNoTitle(run, false).split(QStringLiteral("\r\n")));
    DrawColumnCaption(run, 44, 33,
                      {kagen ? QStringLiteral("加減算前") : QStringLiteral("基礎となる"),
                       kagen ? QStringLiteral("積算価格") : QStringLiteral("価格"), yen, QStringLiteral("ア")});
    DrawColumnCaption(run, 77, 32,
                      {kagen ? QStringLiteral("敷地利用権等") : GetRiyokenWord(run, false) + QStringLiteral("価格"),
                       kagen ? QStringLiteral("価格の加減算") : QStringLiteral("の控除及び加算"), yen,
                       QStringLiteral("イ")});
    DrawColumnCaption(run, 109, 25,
                      {QStringLiteral("個　別"), kagen ? QStringLiteral("格差率") : QStringLiteral("格差"), QString(),
                       QStringLiteral("ウ")});
    const QString formula = QStringLiteral("(ア±イ)×ウ＝エ");
    // The width follows the right edge: 174 - 134 = 40 mm with the ratio column, 188 - 134 = 54 mm
    // without.
    DrawColumnCaption(run, 134, kagenPriceRight(ratio) - 134,
                      kagen ? QStringList{QStringLiteral("加減算後"), QStringLiteral("積算価格"), yen, formula}
                            : QStringList{QStringLiteral("積算価格"), yen, QString(), formula});
    if (ratio)
        DrawColumnCaption(run, 174, 14, {QStringLiteral("価格"), QStringLiteral("割合")});
    // Moved only after all captions are placed, since they are positioned from the top of the
    // block.
    run.CurY += 21;
}

// The site-use right of a row: deducted from a land, added to a building or
// unit; a vacant land has none.
void drawKagenAdjustment(clsPrintRpt& run, int kind, const TableRecord& rec)
{
    // The test on F_RUIKEI counts for kind 2 alone; any other kind with the value 1 still prints
    // its amount.
    if (kind == 2 && RecordNumber(rec, "F_RUIKEI") == 1) {
        DrawNotApplicable(run, 77, 109, 9);
        return;
    }
    const QString amount = TableAmount(rec, "F_SIKITI_KAKAKU");
    // A zero amount is printed without a sign. Otherwise kind 2 gets － and every other kind ＋, the
    // sign being put before the formatted text.
    const bool zero = CnvNumVal(rec.COLDATA(QStringLiteral("F_SIKITI_KAKAKU"))) == 0;
    const QString sign = zero ? QString() : kind == 2 ? QStringLiteral("－") : QStringLiteral("＋");
    DrawRightValue(run, 108, 2, sign + amount);
}

// The caption rows, the rows and the total row with its closing line.
void printKagenTable(clsPrintRpt& run, std::int32_t group, KagenTable table, bool ratio)
{
    const auto head = [&] { kagenHead(run, table, ratio); };
    // Asked before each row and before the total, so that no 9 mm row is cut by the page end;
    // after a break the captions are drawn again first.
    const auto fitOrBreak = [&] {
        if (!RowFits(run, 9)) {
            run.AddRptPage(12);
            head();
        }
    };
    run.PageCanvas->setAlignment(0);
    head();
    // The comparison format totals what it printed, in whole yen and 64 bits:
    // its rows may sum beyond what 32 bits hold.
    std::int64_t sum = 0;
    for (const ValuedNode& n : ListValuedNodes(run, group, false)) {
        fitOrBreak();
        const auto rec = ReadNodeRec(run, n.kind, n.node);
        DrawSekisanKagenRow(run, ratio, 9, true);
        run.SetFont(10, false, kMinchoKagen);
        PrintBukkenNoCell(run, n.node);
        DrawRightValue(run, 71, 2, TableAmount(*rec, "F_KISO_KAKAKU"));
        drawKagenAdjustment(run, n.kind, *rec);
        // The Kobetu table reads F_KOBETU_RITU2 for every row. The Kagen table does so for kind 2
        // only and takes F_KOBETU_RITU for the others.
        const char* rate = table == KagenTable::Kobetu || n.kind == 2 ? "F_KOBETU_RITU2" : "F_KOBETU_RITU";
        DrawRightValue(run, 133, 2, TableRate(run, *rec, rate, QStringLiteral("個別格差")));
        DrawRightValue(run, ratio ? 173 : 186, 2, TableAmount(*rec, "F_SEKI_KAKAKU"));
        // Each row is rounded before it is added, so two rows of 100.4 total 200, not the 201 that
        // rounding their sum would give.
        sum += std::llround(RecordNumber(*rec, "F_SEKI_KAKAKU"));
        if (ratio)
            DrawRightValue(run, 186, 2,
                           TableRate(run, *rec, "F_KOSEIHI", QStringLiteral("構成割合")) + QStringLiteral("%"));
        run.CurY += 9;
    }
    fitOrBreak();
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // Without the inner rules the cells left of the result column become one, which holds the 計
    // label.
    DrawSekisanKagenRow(run, ratio, 9, false);
    run.SetFont(10, false, kMinchoKagen);
    DrawCentredValue(run, 33, 103, 2, QStringLiteral("計"));
    // The Kobetu table totals the rows it has just listed; the Kagen table prints the total stored
    // on the group.
    const QString total = table == KagenTable::Kobetu ? FormatYen(sum) : TableAmount(g, "F_SEKISAN_TOTAL");
    DrawRightValue(run, ratio ? 173 : 186, 2, total);
    if (ratio)
        DrawRightValue(run, 186, 2, QStringLiteral("100%"));
    run.CurY += 9;
    // Closes the bold frame; CurY already stands at the foot of the total row.
    run.DrawBoldLine(134, run.CurY, kagenPriceRight(ratio), run.CurY);
    run.CurY += 6;
}

}  // namespace

void PrintSekisanKagen(clsPrintRpt& run, std::int32_t group, bool ratioColumn)
{
    printKagenTable(run, group, KagenTable::Kagen, ratioColumn);
    run.SetFont(12, false, kMinchoKagen);
}

void PrintSekisanKagenHead(clsPrintRpt& run, bool ratioColumn)
{
    kagenHead(run, KagenTable::Kagen, ratioColumn);
}

// Leaves CurY alone, so callers can still place texts in the row and must add the height
// themselves. The same rules serve captions (21 mm) and rows (9 mm).
void DrawSekisanKagenRow(clsPrintRpt& run, bool ratioColumn, double height, bool inner)
{
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, y, 155, height);
    if (inner)
        for (double x : {44.0, 77.0, 109.0})
            run.DrawLine(x, y, x, y + height);
    run.DrawBoldLine(134, y, 134, y + height);
    // With the ratio column this is a divider at 174; without it the line lies on the right side
    // of the box at 188.
    run.DrawBoldLine(kagenPriceRight(ratioColumn), y, kagenPriceRight(ratioColumn), y + height);
}

void PrintSekisanKobetu(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = QStringLiteral("（３）積算価格");
    run.PrintText(35, pitch, heading, 12, true, kMinchoKagen);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SEKISAN_HYOKA_BUN"))).toString(), 12, 74, 35, 6, false, true);
    // Keeps the start of the table in one piece: 33 mm must be left for captions and a first row.
    // With BottomY at 280, a CurY of 248 gives 281 and breaks, while 247 still fits.
    if (run.BottomY < run.CurY + 24 + 9)
        run.AddRptPage(12);
    printKagenTable(run, group, KagenTable::Kobetu, true);
    const bool large = run.HyodaiNum(ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")) == 1;
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SEKISAN_TUIKI_BUN"))).toString(), run.HoseiFontSize,
                 large ? 86 : 88, 35, 6, false, true);
    run.SetFont(12, false, kMinchoKagen);
}

void PrintSekisanKobetuHead(clsPrintRpt& run)
{
    kagenHead(run, KagenTable::Kobetu, true);
}

void DrawSekisanKobetuRow(clsPrintRpt& run, double height, bool inner)
{
    // This table always has the ratio column, so its rules are those of the other table with that
    // option on.
    DrawSekisanKagenRow(run, true, height, inner);
}

void PrintTotiKakakuSa(clsPrintRpt& run, std::int32_t group)
{
    run.PageCanvas->setAlignment(0);
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // Must run first: it may change the page, and it leaves CurY at the top of the single value
    // row.
    PrintTotiKakakuSaHead(run);
    DrawTotiKakakuSaRow(run, 9, true);
    run.SetFont(10, false, kMinchoKagen);
    // All three amounts are stored on the group. The ア－イ＝ウ of the caption is not calculated here.
    DrawRightValue(run, 72, 2, TableAmount(g, "F_HIJUN_TOTAL"));
    DrawRightValue(run, 113, 2, TableAmount(g, "F_TATE_KEI"));
    DrawRightValue(run, 154, 2, TableAmount(g, "F_TOTI_KEI"));
    run.CurY += 9;
    run.DrawBoldLine(115, run.CurY, 156, run.CurY);
    run.CurY += 6;
    run.SetFont(12, false, kMinchoKagen);
}

void PrintTotiKakakuSaHead(clsPrintRpt& run)
{
    BeginCaptionBlock(run, 17);
    run.PageCanvas->setAlignment(0);
    DrawTotiKakakuSaRow(run, 17, true);
    run.DrawBoldLine(115, run.CurY, 156, run.CurY);
    run.SetFont(10, false, kMinchoKagen);
    const QString yen = QStringLiteral("(円)");
    DrawColumnCaption(run, 33, 41, {QStringLiteral("マンション一括価格"), yen, QStringLiteral("ア")});
    DrawColumnCaption(run, 74, 41, {QStringLiteral("建物価格"), yen, QStringLiteral("イ")});
    DrawColumnCaption(run, 115, 41, {QStringLiteral("土地価格"), yen, QStringLiteral("ア－イ＝ウ")});
    run.CurY += 17;
}

// Three columns of 41 mm: 33 to 74, 74 to 115 and 115 to 156. The last one is framed in bold, and
// CurY stays for the caller to advance.
void DrawTotiKakakuSaRow(clsPrintRpt& run, double height, bool inner)
{
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, y, 123, height);
    if (inner)
        run.DrawLine(74, y, 74, y + height);
    run.DrawBoldLine(115, y, 115, y + height);
    run.DrawBoldLine(156, y, 156, y + height);
}
