/*
 * Prints the valuation table for the farmland or forest lands of one lot, a 9 mm row for each
 * land, running from the standard price through the factors to the assessed amount. NorinColumns
 * turns the option settings into a layout. Captions, rules and cells branch on it separately and
 * hold their own positions in mm, so moving a column edge means changing all three alike.
 * PrintNorinTable lists the lands and leaves the paging to PrintTableRows, which gets the head,
 * the row and the closing line as callbacks.
 */
#include "print/PrintNorinTable.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

#include <algorithm>

namespace {

const QString kMinchoNorin = QStringLiteral("ＭＳ 明朝");

// The columns of one farmland or forest table, from the group's options.
struct NorinColumns {
    // 0 puts the rate after the auction column, 1 before the area and 3 after the area. 2 puts an
    // amount to subtract after the auction column instead.
    int senyu = 0;  // "占有減価"
    // 0 makes the deduction a factor and 1 a subtraction. 2 leaves the column out, and the result
    // then starts at 146 mm instead of 160.
    int kojo = 0;   // "その他の控除減価"
    bool market = false;
    bool share = false;
    // The area, with any occupancy rate beside it, ends at 97 mm instead of 123, which frees the
    // space between for the share and market columns.
    bool narrow = false;

    bool rateBeforeArea() const { return senyu == 1; }
    bool rateAfterArea() const { return senyu == 3; }
    // The auction column is narrowed by an occupancy column after it.
    bool afterAuction() const { return senyu == 0 || senyu == 2; }
    bool kojoColumn() const { return kojo == 0 || kojo == 1; }
    double resultLeft() const { return kojo == 2 ? 146 : 160; }
};

NorinColumns norinColumns(const clsPrintRpt& run, bool share)
{
    NorinColumns c;
    c.senyu = run.Option.Settei("占有減価");
    c.kojo = run.Option.Settei("その他の控除減価");
    c.market = HasMarketColumn(run);
    c.share = share;
    c.narrow = share || run.Option.Settei("市場性修正率") != 0;
    return c;
}

QStringList occupancyCaption(const clsPrintRpt& run, const QString& sign)
{
    return {QStringLiteral("占有"), QStringLiteral("減価"), QStringLiteral("修正") + GetRituSuffix(run), sign};
}

QStringList areaCaption(const QString& sign)
{
    return {QStringLiteral("地積"), QStringLiteral("(㎡)"), QString(), sign};
}

// A zero occupancy rate is a dash, not a factor of 0.
QString occupancyRate(const clsPrintRpt& run, const TableRecord& land)
{
    if (CnvNumVal(land.COLDATA(QStringLiteral("F_SENYU_RITU"))) == 0)
        return QStringLiteral("─　");
    return TableRate(run, land, "F_SENYU_RITU", QStringLiteral("占有減価"));
}

void drawNorinCaptions(clsPrintRpt& run, const NorinColumns& c)
{
    // One object supplies the signs for the whole head. They are asked for from left to right, so
    // a new column's caption belongs in the code where it stands on paper.
    TableSigns signs;
    // The rate and the area together fill 26 mm when narrow, as 9 + 17, and 52 mm otherwise, as 26
    // + 26.
    const double occupancyWidth = c.narrow ? 9 : 26;
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 18,
                      {QStringLiteral("標準画地"), QStringLiteral("価格"), QStringLiteral("(円／㎡)"), signs.Factor()});
    DrawColumnCaption(run, 62, 9, {QStringLiteral("個別"), QStringLiteral("格差"), QString(), signs.Factor()});
    if (c.rateBeforeArea()) {
        DrawColumnCaption(run, 71, occupancyWidth, occupancyCaption(run, signs.Factor()));
        DrawColumnCaption(run, c.narrow ? 80 : 97, c.narrow ? 17 : 26, areaCaption(signs.Factor()));
    } else if (c.rateAfterArea()) {
        DrawColumnCaption(run, 71, c.narrow ? 17 : 26, areaCaption(signs.Factor()));
        DrawColumnCaption(run, c.narrow ? 88 : 97, occupancyWidth, occupancyCaption(run, signs.Factor()));
    } else {
        DrawColumnCaption(run, 71, c.narrow ? 26 : 52, areaCaption(signs.Factor()));
    }
    // Share and market divide the 26 mm from 97 to 123 as 17 + 9, meeting at 114 mm. Either one
    // alone takes the full 26.
    if (c.share)
        DrawColumnCaption(run, 97, c.market ? 17 : 26,
                          {QStringLiteral("共有持分"), QStringLiteral("割合"), QString(), signs.Factor()});
    if (c.market)
        DrawColumnCaption(run, c.share ? 114 : 97, c.share ? 9 : 26,
                          {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), signs.Factor()});
    DrawColumnCaption(run, 123, c.afterAuction() ? 11 : 23,
                      {QStringLiteral("競売市"), QStringLiteral("場修正"), GetRituSuffix(run) + QLatin1Char(' '),
                       signs.Factor()});
    // A rate enters as a factor, while the amount of setting 2 is captioned with a minus sign.
    if (c.senyu == 0)
        DrawColumnCaption(run, 134, 12, occupancyCaption(run, signs.Factor()));
    else if (c.senyu == 2)
        DrawColumnCaption(run, 134, 12,
                          {QStringLiteral("占有"), QStringLiteral("減価"), QStringLiteral("実額"),
                           signs.Factor(QStringLiteral("－"))});
    if (c.kojoColumn())
        DrawColumnCaption(run, 146, 14,
                          {QStringLiteral("その他"), QStringLiteral("の控除"),
                           QStringLiteral("減価") + GetKojoSuffix(run, c.kojo),
                           c.kojo == 1 ? signs.Factor(QStringLiteral("－")) : signs.Factor()});
    DrawColumnCaption(run, c.resultLeft(), 192 - c.resultLeft(),
                      {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), signs.Caption(run)});
    AddKisoSign(run, signs.Current(), false);
}

void drawNorinRules(clsPrintRpt& run, double height, const NorinColumns& c)
{
    const auto rule = [&](double x) { run.DrawLine(x, run.CurY, x, run.CurY + height); };
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    for (double x : {44.0, 62.0, 71.0})
        rule(x);
    // With a rate beside the area, 97 mm is an edge in both layouts: the end of the narrow pair or
    // the middle of the wide one. An area alone needs it only when narrow.
    if (c.rateBeforeArea() || c.rateAfterArea()) {
        if (c.narrow)
            rule(c.rateBeforeArea() ? 80 : 88);
        rule(97);
    } else if (c.narrow) {
        rule(97);
    }
    if (c.share && c.market)
        rule(114);
    rule(123);
    // This edge is in every layout. Without a deduction column the bold rule of the result falls
    // on it.
    rule(146);
    if (c.afterAuction())
        rule(134);
    run.DrawBoldLine(c.resultLeft(), run.CurY, c.resultLeft(), run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}

// A figure wider than its cell would run into the next one and read as
// another number; it is drawn smaller (8, then 6 pt) until it fits.
void drawNorinValue(clsPrintRpt& run, double left, double right, const QString& text)
{
    const double before = run.FontSize;
    for (double size : {8.0, 6.0}) {
        // The width is turned from twips, 1440 to the inch, into mm, and 0.5 mm is kept free. A
        // cell from 71 to 79 mm thus takes 7.5 mm, about 425 twips.
        if (run.MeasureText(text).width() * 25.4 / 1440.0 <= right - left - 0.5)
            break;
        // The minimum keeps a font that is already smaller from growing. After 6 pt nothing is
        // measured again, and the text is drawn as it is.
        run.SetFont(std::min(size, run.FontSize), false, kMinchoNorin);
    }
    DrawRightValue(run, right, 2, text);
    // The former size is put back rather than a fixed one, since the caller may have chosen 8.5.
    run.SetFont(before, false, kMinchoNorin);
}

// Values passed to drawNorinValue end 1 mm before their column's right edge, such as 61 for the
// rule at 62, and 2 mm before it in the result column. The branches follow those of the captions.
void drawNorinCells(clsPrintRpt& run, std::int32_t node, const TableRecord& land, const NorinColumns& c)
{
    PrintBukkenNoCell(run, node);
    drawNorinValue(run, 44, 61, TableAmount(land, "F_HYOJUN_KAKAKU"));
    // A difference of more than two decimals would run into the price.
    if (run.Option.Keta(clsOption::Ref("個別格差")) > 2)
        run.SetFont(8.5, false, kMinchoNorin);
    drawNorinValue(run, 62, 70, TableRate(run, land, "F_KOBETU_RITU", QStringLiteral("個別格差")));
    // drawNorinValue leaves the 8.5 chosen above in place, so 10 has to be set again for the other
    // cells.
    run.SetFont(10, false, kMinchoNorin);
    const QString area = FmtTiseki(land);
    if (c.rateBeforeArea()) {
        drawNorinValue(run, 71, c.narrow ? 79 : 96, occupancyRate(run, land));
        drawNorinValue(run, c.narrow ? 80 : 97, c.narrow ? 96 : 122, area);
    } else if (c.rateAfterArea()) {
        drawNorinValue(run, 71, c.narrow ? 87 : 96, area);
        drawNorinValue(run, c.narrow ? 88 : 97, c.narrow ? 96 : 122, occupancyRate(run, land));
    } else {
        drawNorinValue(run, 71, c.narrow ? 96 : 122, area);
    }
    if (c.share)
        DrawShareCell(run, land, 97, c.market ? 17 : 26, 98, c.market ? 113 : 122, c.market ? 114 : 123, 9, 9);
    if (c.market)
        drawNorinValue(run, c.share ? 114 : 97, 122,
                       TableRate(run, land, "F_TOTI_SIJO_RITU", QStringLiteral("市場性修正率")));
    drawNorinValue(run, 123, c.afterAuction() ? 133 : 145,
                   TableRate(run, land, "F_QUELBO_RITU", QStringLiteral("競売市場性修正率")));
    if (c.senyu == 0)
        drawNorinValue(run, 134, 145, occupancyRate(run, land));
    else if (c.senyu == 2)
        drawNorinValue(run, 134, 145, TableAmount(land, "F_SENYU_GAKU"));
    if (c.kojoColumn())
        drawNorinValue(run, 146, 159, GetKojoText(land, run.Option));
    drawNorinValue(run, c.resultLeft(), 190, TableAmount(land, "F_KISO_KAKAKU"));
}

}  // namespace

void PrintNorinTableHead(clsPrintRpt& run, bool share)
{
    BeginCaptionBlock(run, 23);
    const NorinColumns c = norinColumns(run, share);
    drawNorinRules(run, 23, c);
    run.DrawBoldLine(c.resultLeft(), run.CurY, 192, run.CurY);
    drawNorinCaptions(run, c);
    // Moved last, because rules, bold line and captions are all placed from the same CurY.
    run.CurY += 23;
}

// Draws the rules of a row without values and leaves CurY to the caller. `share` has to be the one
// given to the head, or the rules will not meet its columns.
void DrawNorinTableRow(clsPrintRpt& run, double height, bool share)
{
    drawNorinRules(run, height, norinColumns(run, share));
}

void PrintNorinTable(clsPrintRpt& run, std::int32_t group, const QString& lot, bool site)
{
    const bool share = HasShareColumn(run);
    run.SetFont(10, false, kMinchoNorin);
    // A table holds one node type: 12 when site lands are asked for, otherwise 2.
    const int kind = site ? 12 : 2;
    const std::vector<LotLand> lands = ListLotLands(run, group, lot, kind, kind);
    // Returning before anything is drawn gives a lot without such lands neither a head nor a
    // closing line.
    if (lands.empty())
        return;
    const NorinColumns c = norinColumns(run, share);
    PrintTableRows(
        run, lands, 9, [&](bool) { PrintNorinTableHead(run, share); },
        [&](const LotLand& l) {
            const auto land = ReadLandRec(run, l.node);
            drawNorinRules(run, 9, c);
            // Set for each row, so that it does not depend on the size a head or an earlier row
            // left behind.
            run.SetFont(10, false, kMinchoNorin);
            drawNorinCells(run, l.node, *land, c);
        },
        [&] { run.DrawBoldLine(c.resultLeft(), run.CurY, 192, run.CurY); });
    EndLotTable(run, group, lot, c.resultLeft(), 192, true);
}
