/*
 * Draws the land prices of one lot as a ruled table: a caption block, then a 9 mm row per land.
 * Both table functions list the lands, derive one land kind from that list and turn it with the
 * share and market options into a TotiColumns; printTotiRows then passes the caption and row
 * callbacks to PrintTableRows. Rules, captions and cells receive the same column set, because they
 * must agree on which optional columns exist. Drawing happens at run.CurY: the head functions move
 * it past their block, the rule and cell helpers leave it alone.
 */
#include "print/PrintTotiTable.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/TotiTexts.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

namespace {

const QString kMinchoToti = QStringLiteral("ＭＳ 明朝");

// Column edges of one land table, by its kind and optional columns.
struct TotiColumns {
    int landKind = 0;
    bool share = false;
    bool market = false;

    // Kind 1 has no building-fit column. Its 15 mm go to the area column, 23 + 15 = 38, which then
    // runs from 86 to 124 instead of 109.
    bool fit() const { return landKind != 1; }
    double areaWidth() const { return landKind == 1 ? 38 : 23; }
    // Right edge of the area figure, 2 mm inside its column: 86 + 23 - 2 = 107, or 86 + 38 - 2 =
    // 122.
    double areaRight() const { return landKind == 1 ? 122 : 107; }
    double marketLeft() const { return share ? 142 : 124; }
    // The result caption of the market form stops short of the rule at 192.
    double resultCaptionWidth() const
    {
        // With the share column the caption fills the result column: 157 + 35 and 142 + 50 both
        // reach 192. Without it the width ends at 184, from 139 + 45 or 124 + 60.
        if (share)
            return market ? 35 : 50;
        return market ? 45 : 60;
    }
    double resultLeft() const
    {
        // The optional columns start at 124 and push the result to the right, 18 mm for the share
        // and 15 mm for the market: with both, 124 + 18 + 15 = 157.
        if (share)
            return market ? 157 : 142;
        return market ? 139 : 124;
    }
};

QString totiTitle(int landKind, bool site, bool halfWidthDot)
{
    // The order of the tests matters: an all-vacant table keeps its own title even with the site
    // flag, and the site flag overrides the remaining kinds. The dot style only affects the title
    // of a mixture.
    if (landKind == 1)
        return QStringLiteral("更地価格");
    if (site)
        return QStringLiteral("敷地価格");
    switch (landKind) {
    case 0:
        return QStringLiteral("建付地価格");
    case 3:
        return QStringLiteral("底地等価格");
    default:
        return halfWidthDot ? QStringLiteral("更地･建付地価格") : QStringLiteral("更地・建付地価格");
    }
}

QString fitWord(bool increase)
{
    return increase ? QStringLiteral("建付増価") : QStringLiteral("建付減価");
}

// The columns both captions share up to the building fit; signs from ア.
void totiCaptionStart(clsPrintRpt& run, const TotiColumns& c, bool increase, const QString& fitMiddle,
                      TableSigns& signs)
{
    // Factor() is not told which column it serves, so the order of these calls alone ties a sign
    // to its column. Keep them left to right, and take no sign for a column that is left out.
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 27, {QStringLiteral("標準画地価格"), QStringLiteral("(円／㎡)"), signs.Factor()});
    DrawColumnCaption(run, 71, 15, {QStringLiteral("個別"), QStringLiteral("格差"), signs.Factor()});
    DrawColumnCaption(run, 86, c.areaWidth(), {QStringLiteral("地積"), QStringLiteral("(㎡)"), signs.Factor()});
    if (c.fit())
        DrawColumnCaption(run, 109, 15, {fitWord(increase), fitMiddle, signs.Factor()});
    if (c.share)
        DrawColumnCaption(run, 124, 18, {QStringLiteral("共有持分"), QStringLiteral("割合"), signs.Factor()});
}

void totiCaptionEnd(clsPrintRpt& run, double x, double width, const QString& title, TableSigns& signs,
                    bool repeated)
{
    // The result takes its sign last; Current() is read only afterwards, so the base-price list is
    // given the state the finished caption leaves.
    DrawColumnCaption(run, x, width, {title, QStringLiteral("(円)"), signs.Caption(run)});
    AddKisoSign(run, signs.Current(), repeated);
}

void drawTotiRules(clsPrintRpt& run, double height, const TotiColumns& c, bool inner, bool sijo)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    // Without `inner` only the outer box and the bold rules of the result column are drawn.
    if (inner) {
        for (double x : {44.0, 71.0, 86.0})
            run.DrawLine(x, run.CurY, x, run.CurY + height);
        if (c.fit())
            run.DrawLine(109, run.CurY, 109, run.CurY + height);
        // In the plain form 124 is an inner edge only when the share column stands there;
        // otherwise the bold result rule falls on it. In the market form the market column starts
        // at 124, or at 142 after the share, which is why the next rule needs both flags.
        if (sijo || c.share)
            run.DrawLine(124, run.CurY, 124, run.CurY + height);
        if (sijo && c.share)
            run.DrawLine(142, run.CurY, 142, run.CurY + height);
    }
    run.DrawBoldLine(c.resultLeft(), run.CurY, c.resultLeft(), run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}

// The cells of one land row.
void drawTotiCells(clsPrintRpt& run, std::int32_t node, const TableRecord& land, const TotiColumns& c)
{
    PrintBukkenNoCell(run, node);
    DrawRightValue(run, 70, 2, TableAmount(land, "F_HYOJUN_KAKAKU"));
    DrawRightValue(run, 84, 2, TableRate(run, land, "F_KOBETU_RITU", QStringLiteral("個別格差")));
    DrawRightValue(run, c.areaRight(), 2, FmtTiseki(land));
    if (c.fit()) {
        // The fit column exists as soon as one land needs it, so in a mixed table a row with
        // F_RUIKEI 1 gets the not-applicable mark across 109 to 124 instead of a rate.
        if (CnvLngVal(land.COLDATA(QStringLiteral("F_RUIKEI"))) == 1)
            DrawNotApplicable(run, 109, 124, 9);
        else
            DrawRightValue(run, 122, 2, TableRate(run, land, "F_TATE_RITU", QStringLiteral("建付減価")));
    }
    if (c.share)
        DrawShareCell(run, land, 124, 18, 126, 141, 142, 9, 9);
    // Right edge 2 mm inside the 15 mm market column: 124 + 13 = 137, or 142 + 13 = 155 after the
    // share.
    if (c.market)
        DrawRightValue(run, c.marketLeft() + 13, 2, TableRate(run, land, "F_TOTI_SIJO_RITU", QStringLiteral("市場性修正率")));
    DrawRightValue(run, 190, 2, TableAmount(land, "F_KISO_KAKAKU"));
}

TotiColumns totiColumns(int landKind, bool share, bool market)
{
    TotiColumns c;
    c.landKind = landKind;
    c.share = share;
    c.market = market;
    return c;
}

// The rows of one lot's table; `head` draws the caption (repeated after a
// break); the market form closes the result column at a page's foot.
void printTotiRows(clsPrintRpt& run, std::int32_t group, const QString& lot, const std::vector<LotLand>& lands,
                   const TotiColumns& c, bool sijo, const std::function<void(bool)>& head)
{
    // A lot without lands leaves no trace: neither the caption nor the end of the table is drawn.
    if (lands.empty())
        return;
    PrintTableRows(
        run, lands, 9, head,
        [&](const LotLand& l) {
            const auto land = ReadLandRec(run, l.node);
            drawTotiRules(run, 9, c, true, sijo);
            run.SetFont(10, false, kMinchoToti);
            drawTotiCells(run, l.node, *land, c);
        },
        [&] {
            if (sijo)
                run.DrawBoldLine(c.resultLeft(), run.CurY, 192, run.CurY);
        });
    EndLotTable(run, group, lot, c.resultLeft(), 192, true);
}

}  // namespace

void PrintTotiRiyuBun(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    const bool numbered = run.ShosikiType != 10 && run.ShosikiType != 11;
    const bool buildingSite = run.HyodaiNum(ClsTHyodai::col("F_KISO_BKN_TITLE")) == 1;
    QString words;
    // Two group settings give four wordings: F_KISO_BKNNO_CHK at 0 adds the property numbers, and
    // F_KISO_BKN_TITLE at 1 names the building-site price instead of the land.
    if (run.HyodaiNum(ClsTHyodai::col("F_KISO_BKNNO_CHK")) == 0) {
        const QString list = ListKakutiBukken(run.Db(), run.ReportCode(), group, lot, 2);
        words = buildingSite ? QStringLiteral("建付地価格（物件") + list + QStringLiteral("）")
                             : QStringLiteral("物件") + list + QStringLiteral("（土地）");
    } else {
        words = buildingSite ? QStringLiteral("建付地価格") : QStringLiteral("土地");
    }
    PrintKisoItemHeading(run, words, numbered);
    PrintKakutiBun(run, group, lot, "F_TOTI_RIYU_BUN", 12, 76, 35);
}

void PrintTotiTableHead(clsPrintRpt& run, int landKind, bool site, bool share, bool increase, bool repeated)
{
    // The height 15 appears three times, for the block, its rules and the step of CurY; change
    // them together or the first row no longer meets the caption.
    BeginCaptionBlock(run, 15);
    const TotiColumns c = totiColumns(landKind, share, false);
    DrawTotiTableRow(run, 15, landKind, true, share);
    run.DrawBoldLine(c.resultLeft(), run.CurY, 192, run.CurY);
    // Formats 15, 17 and 18 leave the second line of the fit caption empty; the others print 補正率
    // there.
    const bool plainFit = run.ShosikiType == 15 || run.ShosikiType == 17 || run.ShosikiType == 18;
    TableSigns signs;
    totiCaptionStart(run, c, increase, plainFit ? QString() : QStringLiteral("補正率"), signs);
    totiCaptionEnd(run, c.resultLeft(), share ? 50 : 60, totiTitle(landKind, site, false), signs, repeated);
    run.CurY += 15;
}

void PrintTotiTableHeadSijo(clsPrintRpt& run, int landKind, bool share, bool increase, bool repeated)
{
    BeginCaptionBlock(run, 17);
    // The market option is read here, in DrawTotiTableRowSijo and in PrintTotiTableSijo. These
    // have to give the same answer, or captions, rules and figures stand in different columns.
    const TotiColumns c = totiColumns(landKind, share, HasMarketColumn(run));
    DrawTotiTableRowSijo(run, 17, landKind, true, share);
    run.DrawBoldLine(c.resultLeft(), run.CurY, 192, run.CurY);
    TableSigns signs;
    totiCaptionStart(run, c, increase, QString(), signs);
    if (c.market)
        DrawColumnCaption(run, c.marketLeft(), 15,
                          {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), signs.Factor()});
    totiCaptionEnd(run, c.resultLeft(), c.resultCaptionWidth(), totiTitle(landKind, false, true), signs, repeated);
    run.CurY += 17;
}

void DrawTotiTableRow(clsPrintRpt& run, double height, int landKind, bool inner, bool share)
{
    drawTotiRules(run, height, totiColumns(landKind, share, false), inner, false);
}

void DrawTotiTableRowSijo(clsPrintRpt& run, double height, int landKind, bool inner, bool share)
{
    drawTotiRules(run, height, totiColumns(landKind, share, HasMarketColumn(run)), inner, true);
}

void PrintTotiTable(clsPrintRpt& run, std::int32_t group, const QString& lot, bool site)
{
    const bool share = HasShareColumn(run);
    const std::vector<LotLand> lands = ListLotLands(run, group, lot, 2, 12);
    // Taken from the very list that is printed, so the column set suits each row and stays the
    // same on continuation pages.
    const int landKind = LandKindOf(lands);
    // One word heads the fit column for the whole lot; it reads as an increase only when the count
    // is exactly 1.
    const bool increase = CountTatetukeZoka(run.Db(), run.Option, run.ReportCode(), group, lot, 2) == 1;
    const TotiColumns c = totiColumns(landKind, share, false);
    printTotiRows(run, group, lot, lands, c, false,
                  [&](bool repeated) { PrintTotiTableHead(run, landKind, site, share, increase, repeated); });
}

void PrintTotiTableSijo(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    const bool share = HasShareColumn(run);
    const std::vector<LotLand> lands = ListLotLands(run, group, lot, 2, 2);
    const int landKind = LandKindOf(lands);
    const bool increase = CountTatetukeZoka(run.Db(), run.Option, run.ReportCode(), group, lot, 2) == 1;
    const TotiColumns c = totiColumns(landKind, share, HasMarketColumn(run));
    printTotiRows(run, group, lot, lands, c, true,
                  [&](bool repeated) { PrintTotiTableHeadSijo(run, landKind, share, increase, repeated); });
}
