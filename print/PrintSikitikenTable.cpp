/*
 * Prints the 敷地権 price table of one lot. The lot's sites are listed first, then PrintTableRows
 * calls back for the caption block and for each row. The flags share and rightRatio are settled
 * once per lot and fix the column edges through SikitikenColumns, so captions, rules and cell
 * values must all get the same pair. The number column is not passed to the captions and rules,
 * which ask NeedBknNoColumn(run, 10) again. Positions are millimetres, with heights counted from
 * run.CurY.
 */
#include "print/PrintSikitikenTable.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "document/TotiTexts.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <algorithm>

namespace {

const QString kMinchoSikitiken = QStringLiteral("ＭＳ 明朝");
const QString kOwnedRight = QStringLiteral("所有権");

// True when an evaluated kind 12 site of the lot is held by something other than 所有権. A tree row
// with no T_TOTI match, or with a NULL F_SIKITI_NAIYO, compares as NULL and is not counted, while
// an empty string is. COALESCE lets an empty lot match rows whose F_KAKUTI_NO is NULL.
bool sikitikenRightRatio(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT COUNT(*) AS AF_COUNT FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = 12 "
        "AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT "
        "AND T_TOTI.F_SIKITI_NAIYO <> ?");
    dao::Recordset rs = run.Db().openSnapshot(
        sql, {vb::Variant(run.ReportCode()), vb::Variant(group), vb::Variant(lot), vb::Variant(kOwnedRight)});
    return !rs.eof() && CnvLngVal(rs.value(0)) > 0;
}

// CStr adds no thousands separators or fixed decimals, so the lengths measured for the ratio are
// those of the bare digits.
QString plainNumber(const TableRecord& land, const char* column)
{
    return vb::CStr(CnvNumVal(land.COLDATA(QString::fromLatin1(column))));
}

// Column edges by the share and right-ratio columns: the share from 117, the
// right ratio after it, then the site-right ratio up to the price at 156.
struct SikitikenColumns {
    bool share = false;
    bool rightRatio = false;
    // Without the share column the right ratio takes its place, 117 to 131; beside it the right
    // ratio gets only 131 to 141.
    double kenriLeft() const { return share ? 131 : 117; }
    double kenriRight() const { return share ? 141 : 131; }
    // The ratio's caption box, as the captions stand (not the rules).
    double ratioCaptionLeft() const
    {
        if (share)
            return rightRatio ? 141 : 131;
        return rightRatio ? 132 : 117;
    }
    // The one special case runs from 132 to 155; the others end at the price rule at 156.
    double ratioCaptionWidth() const { return !share && rightRatio ? 23 : 156 - ratioCaptionLeft(); }
    // The rule left of the site-right ratio.
    double ratioRule() const { return rightRatio ? kenriRight() : kenriLeft(); }
};

SikitikenColumns sikitikenColumns(bool share, bool rightRatio)
{
    SikitikenColumns c;
    c.share = share;
    c.rightRatio = rightRatio;
    return c;
}

// Fills one row at CurY. It expects the row's rules for the same columns and a 10 pt font on
// entry; a cell that switches to 6 or 7 pt sets 10 pt again before the next one.
void drawSikitikenCells(clsPrintRpt& run, std::int32_t node, const TableRecord& land, bool signColumn,
                        const SikitikenColumns& c)
{
    if (signColumn)
        PrintBukkenNoCell(run, node);
    DrawRightValue(run, 65, 2, TableAmount(land, "F_HYOJUN_KAKAKU"));
    DrawRightValue(run, 75, 2, TableRate(run, land, "F_KOBETU_RITU", QStringLiteral("個別格差")));
    DrawRightValue(run, 103, 2, FmtTiseki(land));
    DrawRightValue(run, 116, 2, TableRate(run, land, "F_TATE_RITU", QStringLiteral("建付減価")));
    if (c.share)
        DrawShareCell(run, land, 117, 14, 119, 130, 131, 11, 8);
    if (c.rightRatio) {
        const QString naiyo = NullToStr(land.COLDATA(QStringLiteral("F_SIKITI_NAIYO"))).toString();
        // An owned site has no right ratio, so in a lot that mixes rights its cell is marked as
        // not applicable.
        if (naiyo == kOwnedRight) {
            DrawNotApplicable(run, c.kenriLeft(), c.kenriRight(), 11);
        } else {
            DrawRightValue(run, c.kenriRight() - 1, 2,
                           vb::Format(vb::Variant(CnvNumVal(land.COLDATA(QStringLiteral("F_SHAKUTI_RITU")))),
                                      QStringLiteral("0.00")));
            if (!naiyo.isEmpty()) {
                QString name = QStringLiteral("(") + naiyo + QStringLiteral(")");
                // Beside the share the cell is 10 mm: the name in 6 pt, on two
                // lines when it needs more than 8 bytes.
                if (c.share)
                    name = clsPrintRpt::WrapText(name, 8, true);
                // Without the share column a name of up to 6 bytes keeps 10 pt: 借地権 is 6 bytes and
                // stays, 定期借地権 is 10 and drops to 6 pt. Beside the share, (借地権) is just 8 bytes
                // and stays on one line.
                if (c.share || LenAnsi(naiyo) > 6)
                    run.SetFont(6, false, kMinchoSikitiken);
                DrawRightValue(run, c.kenriRight() - 1, 6, name);
                run.SetFont(10, false, kMinchoSikitiken);
            }
        }
    }
    // A half-width figure is about 1.76 mm wide at 10 pt and 1.23 mm at 7 pt;
    // a ratio too long for one line at 7 pt stands as a fraction.
    const QString upper = plainNumber(land, "F_SIKITI_RITU");
    const QString lower = plainNumber(land, "F_SIKITI_RITU2");
    const QString ratio = upper + QStringLiteral("/") + lower;
    const double left = c.ratioRule() + 1;
    const double width = 156 - left - 1;
    // With both optional columns the rule is at 141, so left is 142 and width 13: up to 6 bytes
    // print at 10 pt, 7 to 10 at 7 pt. 1234/100000 has 11 bytes and becomes a fraction. With
    // neither column the width is 37 and the limits are 20 and 30 bytes.
    if (LenAnsi(ratio) < int(width / 1.76)) {
        DrawLeftValue(run, left, width, 2, ratio);
    } else if (LenAnsi(ratio) <= int(width / 1.23)) {
        run.SetFont(7, false, kMinchoSikitiken);
        DrawLeftValue(run, left, width, 2, ratio);
    } else {
        // The fraction keeps 7 pt while its longer part fits the width, otherwise both parts drop
        // to 6 pt.
        run.SetFont(std::max(LenAnsi(upper), LenAnsi(lower)) <= int(width / 1.23) ? 7 : 6, false, kMinchoSikitiken);
        // The margins are given back here, so the figures are centred between the rule and the
        // price edge at 156.
        DrawCentredValue(run, left - 1, width + 2, 1, upper);
        DrawCentredValue(run, left - 1, width + 2, 5, lower);
        run.SetPen(1, 1, 0);
        run.DrawLine(left, run.CurY + 4.7, left + width, run.CurY + 4.7);
    }
    run.SetFont(10, false, kMinchoSikitiken);
    DrawRightValue(run, 190, 2, TableAmount(land, "F_SIKITI_KAKAKU"));
}

}  // namespace

// Reads the lot's flags once, so that a caption block repeated after a page break has the same
// columns as the first.
void PrintSikitikenTable(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    const bool rightRatio = sikitikenRightRatio(run, group, lot);
    const bool increase = CountTatetukeZoka(run.Db(), run.Option, run.ReportCode(), group, lot, 12) == 1;
    const bool share = HasShareColumn(run);
    const bool signColumn = NeedBknNoColumn(run, 10);
    const std::vector<LotLand> sites = ListLotLands(run, group, lot, 12, 12);
    // Leaving here also skips EndLotTable, so a lot without sites prints no correction text
    // either.
    if (sites.empty())
        return;
    const SikitikenColumns c = sikitikenColumns(share, rightRatio);
    PrintTableRows(
        run, sites, 11, [&](bool) { PrintSikitikenHead(run, share, rightRatio, increase); },
        [&](const LotLand& s) {
            // The rules come before the cells, and the font is set after them for each row because
            // the captions may have left another one.
            const auto land = ReadLandRec(run, s.node);
            DrawSikitikenRow(run, 11, share, rightRatio);
            run.SetFont(10, false, kMinchoSikitiken);
            drawSikitikenCells(run, s.node, *land, signColumn, c);
        });
    EndLotTable(run, group, lot, 156, 192, true);
}

// Draws the captions at CurY, then moves below them. The signs come from one local counter in the
// order of the Factor calls, so each optional column shifts the letters of those after it and the
// calls must stay in column order.
void PrintSikitikenHead(clsPrintRpt& run, bool share, bool rightRatio, bool increase)
{
    BeginCaptionBlock(run, 20);
    const SikitikenColumns c = sikitikenColumns(share, rightRatio);
    DrawSikitikenRow(run, 20, share, rightRatio);
    run.DrawBoldLine(156, run.CurY, 192, run.CurY);
    run.SetFont(10, false, kMinchoSikitiken);
    const bool signColumn = NeedBknNoColumn(run, 10);
    TableSigns signs;
    if (signColumn)
        DrawColumnCaption(run, 33, 11, {QStringLiteral("土地"), QStringLiteral("符号")});
    // Without the number column the unit price also takes its 11 mm and starts at 33.
    DrawColumnCaption(run, signColumn ? 44 : 33, signColumn ? 22 : 33,
                      {QStringLiteral("標準画地価格"), QStringLiteral("(円／㎡)"), signs.Factor()});
    DrawColumnCaption(run, 66, 10, {QStringLiteral("個別"), QStringLiteral("格差"), signs.Factor()});
    DrawColumnCaption(run, 76, 28, {QStringLiteral("地積"), QStringLiteral("(㎡)"), signs.Factor()});
    DrawColumnCaption(run, 104, 13,
                      {increase ? QStringLiteral("建付増") : QStringLiteral("建付減"), QStringLiteral("価"),
                       QStringLiteral("　") + signs.Factor()});
    if (share)
        DrawColumnCaption(run, 117, 14, {QStringLiteral("共有持"), QStringLiteral("分割合"), signs.Factor()});
    if (rightRatio)
        DrawColumnCaption(run, c.kenriLeft(), c.kenriRight() - c.kenriLeft(),
                          {QStringLiteral("権利"), QStringLiteral("割合"), signs.Factor()});
    DrawColumnCaption(run, c.ratioCaptionLeft(), c.ratioCaptionWidth(),
                      {QStringLiteral("敷地権"), QStringLiteral("割合"), signs.Factor()});
    DrawColumnCaption(run, 156, 36, {QStringLiteral("敷地権価格"), QStringLiteral("(円)"), signs.Caption(run)});
    run.CurY += 20;
    // Current is read only after Caption has put the result sign in the price column, so the list
    // gets the sign of the price.
    AddSikitiSign(run, signs.Current());
}

// Draws rules only and leaves CurY where it is; the captions use it with 20 mm and the rows with
// 11.
void DrawSikitikenRow(clsPrintRpt& run, double height, bool share, bool rightRatio)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    if (NeedBknNoColumn(run, 10))
        run.DrawLine(44, run.CurY, 44, run.CurY + height);
    for (double x : {66.0, 76.0, 104.0, 117.0})
        run.DrawLine(x, run.CurY, x, run.CurY + height);
    // The rule at 131 closes whichever optional column starts at 117; the one at 141 is needed
    // only when both stand side by side.
    if (share || rightRatio)
        run.DrawLine(131, run.CurY, 131, run.CurY + height);
    if (share && rightRatio)
        run.DrawLine(141, run.CurY, 141, run.CurY + height);
    run.DrawBoldLine(156, run.CurY, 156, run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}
