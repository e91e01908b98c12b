/*
 * Prints one lot's table of site-use rights, from the standard price through the factors to the
 * resulting price. PrintKengaiSikitiTable lists the sites and passes a head and a row callback to
 * PrintTableRows. Captions, rules and cells take their edges from KengaiColumns, which shifts them
 * for the optional share and market columns. The three must therefore be given the same share
 * flag, or texts and rules part company. The amounts and rates are read from each land's record;
 * nothing is multiplied here.
 */
#include "print/PrintKengaiSikitiTable.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/TotiTexts.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

namespace {

const QString kMinchoKengai = QStringLiteral("ＭＳ 明朝");

// Column edges by the share and market columns.
struct KengaiColumns {
    // With both flags off the result column starts at 146 and is 42 wide; the share column moves
    // it to 160 and leaves 28 up to the edge at 188.
    bool share = false;
    bool market = false;
    double resultLeft() const { return share ? 160 : 146; }
    double marketLeft() const { return share ? 127 : 113; }
    double marketRight() const { return share ? 137 : 123; }
    // The caption box of the site-use ratio, as the captions stand (not the rules).
    double ratioCaptionLeft() const
    {
        if (share)
            return market ? 138 : 130;
        return market ? 124 : 113;
    }
    double ratioCaptionWidth() const { return market ? 22 : 33; }
    // Left edge of the small description text, just inside the rule that opens the ratio column:
    // 140 beside the rule at 138, or 114 beside the one at 113.
    double naiyoLeft() const
    {
        if (share)
            return market ? 140 : 128;
        return market ? 126 : 114;
    }
};

// The share flag comes from the caller, but the market flag is looked up in run each time, so it
// must not change while a table is being printed.
KengaiColumns kengaiColumns(const clsPrintRpt& run, bool share)
{
    KengaiColumns c;
    c.share = share;
    c.market = HasMarketColumn(run);
    return c;
}

// In these formats the caption reads just 建付減価 or 建付増価, without the line 補正率.
bool plainFitCaption(const clsPrintRpt& run)
{
    switch (run.ShosikiType) {
    case 12: case 14: case 15: case 17: case 18: case 19:
        return true;
    default:
        return false;
    }
}

void drawKengaiCells(clsPrintRpt& run, std::int32_t node, const TableRecord& land, const KengaiColumns& c)
{
    PrintBukkenNoCell(run, node);
    DrawRightValue(run, 63, 2, TableAmount(land, "F_HYOJUN_KAKAKU"));
    DrawRightValue(run, 75, 2, TableRate(run, land, "F_KOBETU_RITU", QStringLiteral("個別格差")));
    DrawRightValue(run, 100, 2, FmtTiseki(land));
    DrawRightValue(run, 112, 2, TableRate(run, land, "F_TATE_RITU", QStringLiteral("建付減価")));
    if (c.share)
        DrawShareCell(run, land, 113, 13, 115, 125, 126, 9, 8);
    if (c.market)
        DrawRightValue(run, c.marketRight(), 2, TableRate(run, land, "F_TOTI_SIJO_RITU", QStringLiteral("市場性修正率")));
    // The ratio column holds two texts in one 9 mm row: the description in 7 pt at the top and the
    // rate 5 mm below the row's top. The size must return to 10 before the rate and the price are
    // drawn.
    run.SetFont(7, false, kMinchoKengai);
    DrawLeftValue(run, c.naiyoLeft(), 0, 1, NullToStr(land.COLDATA(QStringLiteral("F_SIKITI_NAIYO"))).toString());
    run.SetFont(10, false, kMinchoKengai);
    DrawRightValue(run, c.resultLeft() - 1, 5, TableRate(run, land, "F_SIKITI_RITU", QStringLiteral("敷地利用権割合")));
    DrawRightValue(run, 186, 2, TableAmount(land, "F_SIKITI_KAKAKU"));
}

}  // namespace

void PrintKengaiSikitiTable(clsPrintRpt& run, std::int32_t group, const QString& lot, int kind)
{
    const bool share = HasShareColumn(run);
    // Only a count of exactly 1 changes the caption from 減価 to 増価; it is settled once, so heads
    // repeated on later pages agree.
    const bool increase = CountTatetukeZoka(run.Db(), run.Option, run.ReportCode(), group, lot, kind) == 1;
    const KengaiColumns c = kengaiColumns(run, share);
    run.SetFont(10, false, kMinchoKengai);
    const std::vector<LotLand> sites = ListLotLands(run, group, lot, kind, kind);
    // The head is passed as a callback so that it can be drawn again on a new page. The rules are
    // drawn before the cells, and the font is set again for each row.
    PrintTableRows(
        run, sites, 9, [&](bool) { PrintKengaiSikitiHead(run, share, increase); },
        [&](const LotLand& s) {
            const auto land = ReadLandRec(run, s.node);
            DrawKengaiSikitiRow(run, 9, share);
            run.SetFont(10, false, kMinchoKengai);
            drawKengaiCells(run, s.node, *land, c);
        });
    // Called for an empty list too, since the lot's correction text is still due; the last
    // argument tells whether there were rows.
    EndLotTable(run, group, lot, c.resultLeft(), 188, !sites.empty());
}

// The caption block is begun first because everything below is placed from run.CurY, which moves
// down only at the very end.
void PrintKengaiSikitiHead(clsPrintRpt& run, bool share, bool increase)
{
    BeginCaptionBlock(run, 24);
    const KengaiColumns c = kengaiColumns(run, share);
    DrawKengaiSikitiRow(run, 24, share);
    run.PageCanvas->setAlignment(0);
    run.SetPen(1, 1, 0);
    run.DrawBoldLine(c.resultLeft(), run.CurY, 188, run.CurY);
    const QString w = SiteWord(run);
    // One TableSigns object supplies the signs for the whole head. The captions ask for them from
    // left to right and a column that is absent asks for none, so these calls must keep the order
    // of the columns.
    TableSigns signs;
    DrawColumnCaption(run, 33, 11, {QStringLiteral("土地"), QStringLiteral("符号")});
    DrawColumnCaption(run, 44, 20,
                      {QStringLiteral("標準画地"), QStringLiteral("価格"), QStringLiteral("(円／㎡)"), signs.Factor()});
    DrawColumnCaption(run, 64, 12, {QStringLiteral("個別"), QStringLiteral("格差"), QString(), signs.Factor()});
    DrawColumnCaption(run, 76, 25, {QStringLiteral("地積"), QStringLiteral("(㎡)"), QString(), signs.Factor()});
    // The third line is left empty rather than removed, which keeps the factor sign on the fourth
    // line like its neighbours.
    DrawColumnCaption(run, 101, 12,
                      {QStringLiteral("建付"), increase ? QStringLiteral("増価") : QStringLiteral("減価"),
                       plainFitCaption(run) ? QString() : QStringLiteral("補正率"), signs.Factor()});
    if (share)
        DrawColumnCaption(run, 113, 14, {QStringLiteral("共有持"), QStringLiteral("分割合"), QString(), signs.Factor()});
    if (c.market)
        DrawColumnCaption(run, c.marketLeft(), 11,
                          {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), QString(), signs.Factor()});
    DrawColumnCaption(run, c.ratioCaptionLeft(), c.ratioCaptionWidth(),
                      {w + QStringLiteral("利用権"), QStringLiteral("等割合"), QString(), signs.Factor()});
    DrawColumnCaption(run, c.resultLeft(), share ? 28 : 42,
                      {w + QStringLiteral("利用権"), QStringLiteral("価格(円)"), QString(), signs.Caption(run)});
    // Has to follow the result caption, so that Current() gives the sign of the result and not
    // that of a factor.
    AddSikitiSign(run, signs.Current());
    run.CurY += 24;
}

// Draws at run.CurY without moving it, so the caller can put texts into the same row afterwards.
// The market column's right rule is at 138 with a share column and at 124 without.
void DrawKengaiSikitiRow(clsPrintRpt& run, double height, bool share)
{
    const KengaiColumns c = kengaiColumns(run, share);
    run.PageCanvas->setAlignment(0);
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    for (double x : {44.0, 64.0, 76.0, 101.0, 113.0})
        run.DrawLine(x, run.CurY, x, run.CurY + height);
    if (share)
        run.DrawLine(126, run.CurY, 126, run.CurY + height);
    if (c.market) {
        const double x = share ? 138 : 124;
        run.DrawLine(x, run.CurY, x, run.CurY + height);
    }
    run.DrawBoldLine(c.resultLeft(), run.CurY, c.resultLeft(), run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}
