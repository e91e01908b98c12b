/*
 * Prints the section on site-use rights: one table for the group's lands, the group's text, and
 * then the tables of further sites lot by lot. The group as a whole gets either the plain table or
 * the covered-range table, and a single land whose two prices differ is enough to choose the
 * latter. printRiyokenTable settles the optional right-ratio column once, collects the lands, and
 * passes PrintTableRows the functions that draw captions and rows. RiyokenLayout supplies column
 * edges to both rules and cells; the caption functions repeat them as numbers, so a shifted column
 * has to be changed in both places.
 */
#include "print/PrintSikitiRiyokenSection.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintKengaiSikitiTable.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

namespace {

const QString kMinchoRiyoken = QStringLiteral("ＭＳ 明朝");
const QString kOwnership = QStringLiteral("所有権");

// The layout that differs between the plain and the covered-range table.
struct RiyokenLayout {
    // Both flags hold for a whole table, not for a single row.
    bool hani = false;
    bool rightRatio = false;
    double resultLeft() const { return hani ? 154 : 136; }
    double ratioLeft() const { return hani ? 112 : 90; }       // right ratio, or the share without it
    // The right-ratio column takes 15 units from the share column, which then starts at 105
    // instead of 90, or at 127 instead of 112. The result column does not move, so the share width
    // falls from 46 to 31, or from 42 to 27.
    double shareLeft() const { return rightRatio ? ratioLeft() + 15 : ratioLeft(); }
    double shareWidth() const { return resultLeft() - shareLeft(); }
};

// Counts the evaluated lands of the group that meet an extra condition. A null F_TOTI_TYPE counts
// as 0 and is let in. Lands without a T_TOTI row survive the left join, but a comparison on their
// null columns is not true, so the conditions used here leave them out.
std::int32_t countLands(clsPrintRpt& run, std::int32_t group, const QString& condition)
{
    const QString sql = RecordSql<ClsTTree, ClsTToti>(
                            "SELECT COUNT(*) AS AF_COUNT FROM T_TREE LEFT JOIN T_TOTI "
                            "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
                            "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = 2 "
                            "AND COALESCE(T_TREE.F_TOTI_TYPE, 0) <> 1 AND T_TREE.F_HYOKA_CHK = 1 AND ")
                            .str() +
                        condition;
    dao::Params params{vb::Variant(run.ReportCode()), vb::Variant(group)};
    // The condition is appended at the end of the statement, so its value must be the last
    // parameter. One placeholder at most is provided for, and it is filled with the ownership
    // text.
    if (condition.contains(QLatin1Char('?')))
        params.emplace_back(kOwnership);
    dao::Recordset rs = run.Db().openSnapshot(sql, params);
    return rs.eof() ? 0 : CnvLngVal(rs.value(0));
}

bool riyokenRightRatio(clsPrintRpt& run, std::int32_t group)
{
    const std::int32_t f = run.ShosikiType;
    // Only formats 2 to 8, 13, 16 and 20 can have the column; 3, 5 and 7 also need the option
    // "権利割合" to be other than 0.
    if (!((f >= 2 && f <= 8) || f == 13 || f == 16 || f == 20))
        return false;
    if ((f == 3 || f == 5 || f == 7) && run.Option.Settei("権利割合") == 0)
        return false;
    static constexpr RecordSql<ClsTToti> notOwned("T_TOTI.F_SIKITI_NAIYO <> ?");
    // One land held under a right other than ownership brings in the column for all rows of the
    // table.
    return countLands(run, group, notOwned) > 0;
}

bool anyCoveredRange(clsPrintRpt& run, std::int32_t group)
{
    // A null in any of these columns leaves the comparison undecided, so such a land does not call
    // for the wide table.
    static constexpr RecordSql<ClsTToti> differs(
        "T_TOTI.F_KISO_KAKAKU <> T_TOTI.F_SIKITI_HANI_KAKAKU AND T_TOTI.F_RUIKEI <> 1");
    return countLands(run, group, differs) > 0;
}

std::vector<std::int32_t> riyokenNodes(clsPrintRpt& run, std::int32_t group)
{
    // The tree conditions match those in countLands, so the choice of layout and the printed rows
    // rest on the same set of lands; keep the two in step.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 2 "
        "AND COALESCE(F_TOTI_TYPE, 0) <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::int32_t> nodes;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext())
        nodes.push_back(CnvLngVal(rs.value(0)));
    return nodes;
}

QString naiyoOf(const TableRecord& land)
{
    return NullToStr(land.COLDATA(QStringLiteral("F_SIKITI_NAIYO"))).toString();
}

// 借地権割合 over the right's name in brackets, right-aligned.
void drawRightRatio(clsPrintRpt& run, const TableRecord& land, double right, double upperDy, double lowerDy)
{
    DrawRightValue(run, right, upperDy,
                   vb::Format(vb::Variant(CnvNumVal(land.COLDATA(QStringLiteral("F_SHAKUTI_RITU")))),
                              QStringLiteral("0.00")));
    const QString naiyo = naiyoOf(land);
    if (naiyo.isEmpty())
        return;
    const double before = run.FontSize;
    // The limit is counted in ANSI bytes without the brackets: three full-width characters make 6
    // and keep the size, four make 8 and are set in size 6. The former size is put back afterwards
    // for the next cells.
    if (LenAnsi(naiyo) > 6)
        run.SetFont(6, false, kMinchoRiyoken);
    DrawRightValue(run, right, lowerDy, QStringLiteral("(") + naiyo + QStringLiteral(")"));
    run.SetFont(before, false, kMinchoRiyoken);
}

void drawShareRatio(clsPrintRpt& run, const TableRecord& land, const RiyokenLayout& l)
{
    const QString naiyo = naiyoOf(land);
    const double ritu = CnvNumVal(land.COLDATA(QStringLiteral("F_SIKITI_RITU")));
    // A lone 0 is printed only if both the name and the ratio are missing; a named right with
    // ratio 0 still goes through the normal path.
    if (naiyo.isEmpty() && ritu == 0) {
        DrawCentredValue(run, l.shareLeft(), l.shareWidth(), 2, QStringLiteral("0"));
        return;
    }
    const QString format = run.Option.FormatString("敷地利用権割合");
    QString rate = vb::Format(vb::Variant(ritu), format);
    // The name is not drawn here, as drawRightRatio has already put it under the right ratio. A
    // second ratio is added after a slash unless it is 0 or 1: with a format of 0.00, the values
    // 0.5 and 0.8 would read 0.50/0.80.
    if (l.rightRatio) {
        const double ritu2 = CnvNumVal(land.COLDATA(QStringLiteral("F_SIKITI_RITU2")));
        if (ritu2 != 0 && ritu2 != 1)
            rate += QStringLiteral("/") + vb::Format(vb::Variant(ritu2), format);
        DrawRightValue(run, l.resultLeft() - 1, 2, rate);
        return;
    }
    const std::int32_t f = run.ShosikiType;
    // Format 18 puts ratio and name side by side only in the plain table; in the covered-range
    // table it stacks them.
    const bool sideBySide = f == 14 || f == 17 || f == 19 || (f == 18 && !l.hani);
    if (sideBySide) {
        // Leaves 24 units for the name in either table: 112 + 18 = 130 up to 154, or 90 + 22 = 112
        // up to 136.
        const double split = l.ratioLeft() + (l.hani ? 18 : 22);
        DrawCentredValue(run, l.ratioLeft(), split - l.ratioLeft(), 2, rate);
        run.SetPen(1, 1, 0);
        // This rule belongs to the row alone, as drawRiyokenRules does not know the split; its
        // length repeats the row height of 9.
        run.DrawLine(split, run.CurY, split, run.CurY + 9);
        DrawCentredValue(run, split, 24, 2, naiyo);
        return;
    }
    // Ratio above name, both inside the row height of 9.
    DrawCentredValue(run, l.ratioLeft(), l.shareWidth(), 1, rate);
    DrawCentredValue(run, l.ratioLeft(), l.shareWidth(), 5, naiyo);
}

void drawRiyokenCells(clsPrintRpt& run, std::int32_t node, const TableRecord& land, const RiyokenLayout& l)
{
    PrintBukkenNoCell(run, node);
    if (l.hani) {
        DrawRightValue(run, 77, 2, TableAmount(land, "F_KISO_KAKAKU"));
        DrawRightValue(run, 111, 2, TableAmount(land, "F_SIKITI_HANI_KAKAKU"));
    } else {
        DrawRightValue(run, 88, 2, TableAmount(land, "F_KISO_KAKAKU"));
    }
    // Right-aligned one unit inside the 15-wide column, at 104 or 126.
    if (l.rightRatio)
        drawRightRatio(run, land, l.ratioLeft() + 14, 1, 5);
    drawShareRatio(run, land, l);
    DrawRightValue(run, 186, 2, TableAmount(land, "F_SIKITI_KAKAKU"));
}

void printRiyokenTable(clsPrintRpt& run, std::int32_t group, bool hani)
{
    RiyokenLayout l;
    l.hani = hani;
    // Determined once and captured by the callbacks, so captions, rules and cells agree on the
    // number of columns on every page.
    l.rightRatio = riyokenRightRatio(run, group);
    const auto head = [&](bool) {
        if (hani)
            PrintSikitiRiyokenHaniHead(run, l.rightRatio);
        else
            PrintSikitiRiyokenHead(run, l.rightRatio);
    };
    // Vacant land has no site-use right, nor has a land never opened (no
    // land record), as the value decision's test of the section has it.
    std::vector<LotLand> rows;
    for (std::int32_t node : riyokenNodes(run, group)) {
        std::unique_ptr<TableRecord> land;
        // The order of the two tests matters: the record is looked into only after it has been
        // read.
        if (ReadBukkenRec(run.Db(), 2, run.ReportCode(), node, land) &&
            CnvLngVal(land->COLDATA(QStringLiteral("F_RUIKEI"))) != 1)
            rows.push_back({node, 0});
    }
    PrintTableRows(
        run, rows, 9, head,
        [&](const LotLand& row) {
            // The rows carry just the node, so the record is read again when its row is drawn.
            const auto land = ReadLandRec(run, row.node);
            if (hani)
                DrawSikitiRiyokenHaniRow(run, 9, l.rightRatio);
            else
                DrawSikitiRiyokenRow(run, 9, l.rightRatio);
            run.SetFont(10, false, kMinchoRiyoken);
            drawRiyokenCells(run, row.node, *land, l);
        },
        [&] {
            if (!hani)
                run.DrawBoldLine(136, run.CurY, 188, run.CurY);
        });
    const bool printed = !rows.empty();
    // With no rows there is no bottom edge to draw, yet the font and the gap of 6 below are set in
    // any case.
    if (printed)
        run.DrawBoldLine(l.resultLeft(), run.CurY, 188, run.CurY);
    run.SetFont(12, false, kMinchoRiyoken);
    run.CurY += 6;
}

// Draws the frame for a caption block of 20 or a row of 9 at the current position without moving
// run.CurY, so that the caller can still write into it.
void drawRiyokenRules(clsPrintRpt& run, double height, const RiyokenLayout& l)
{
    run.PageCanvas->setAlignment(0);
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    run.DrawLine(44, run.CurY, 44, run.CurY + height);
    if (l.hani)
        run.DrawLine(78, run.CurY, 78, run.CurY + height);
    run.DrawLine(l.ratioLeft(), run.CurY, l.ratioLeft(), run.CurY + height);
    if (l.rightRatio)
        run.DrawLine(l.shareLeft(), run.CurY, l.shareLeft(), run.CurY + height);
    run.DrawBoldLine(l.resultLeft(), run.CurY, l.resultLeft(), run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}

}  // namespace

void PrintSikitiRiyokenSection(clsPrintRpt& run, std::int32_t group)
{
    run.PageCanvas->setAlignment(0);
    if (anyCoveredRange(run, group))
        PrintSikitiRiyokenHaniTable(run, group);
    else
        PrintSikitiRiyokenTable(run, group);
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // The text is set narrower, 86 instead of 88, when the cover record's font setting is 1.
    const int width = run.HyodaiNum(ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")) == 1 ? 86 : 88;
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SIKITI_BUN"))).toString(), run.HoseiFontSize, width, 35, 5,
                 false, true);
    run.SetFont(12, false, kMinchoRiyoken);
    // Sites of kind 12 share the lots and the label of the sites outside the case.
    const struct {
        int kindA, kindB;
        bool longLabel;
    } families[] = {{10, 12, false}, {15, 15, true}};
    // A family without lots prints nothing, not even its label. Otherwise the label appears once
    // above the tables of all its lots, which are printed under the first kind of the pair.
    for (const auto& f : families) {
        const QStringList lots = ListGroupLots(run, group, f.kindA, f.kindB);
        if (lots.isEmpty())
            continue;
        run.PageCanvas->setAlignment(0);
        double pitch = 6;
        QString label = GetBukkenKindLabel(run.Db(), run.ReportCode(), f.kindA, f.longLabel);
        run.PrintText(35, pitch, label, 12, false, kMinchoRiyoken);
        for (const QString& lot : lots)
            PrintKengaiSikitiTable(run, group, lot, f.kindA);
    }
}

void PrintSikitiRiyokenTable(clsPrintRpt& run, std::int32_t group)
{
    printRiyokenTable(run, group, false);
}

void PrintSikitiRiyokenHaniTable(clsPrintRpt& run, std::int32_t group)
{
    printRiyokenTable(run, group, true);
}

void PrintSikitiRiyokenHead(clsPrintRpt& run, bool rightRatio)
{
    BeginCaptionBlock(run, 20);
    DrawSikitiRiyokenRow(run, 20, rightRatio);
    run.DrawBoldLine(136, run.CurY, 188, run.CurY);
    const QString w = SiteWord(run);
    // Signs are handed out as the columns are captioned, so the calls must keep the order from
    // left to right. The right-ratio column asks for one only when it is printed.
    TableSigns signs;
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 46, {QStringLiteral("建付地価格"), QStringLiteral("(円)"), signs.Factor()});
    if (rightRatio)
        DrawColumnCaption(run, 90, 15, {QStringLiteral("権利"), QStringLiteral("割合"), signs.Factor()});
    // Starts at 105 with width 31 or at 90 with width 46, so it meets the result column at 136
    // either way.
    DrawColumnCaption(run, rightRatio ? 105 : 90, rightRatio ? 31 : 46,
                      {w + QStringLiteral("利用権等割合"), QString(), signs.Factor()});
    DrawColumnCaption(run, 136, 52, {w + QStringLiteral("利用権等価格"), QStringLiteral("(円)"), signs.Caption(run)});
    AddSikitiSign(run, signs.Current());
    run.CurY += 20;
}

void DrawSikitiRiyokenRow(clsPrintRpt& run, double height, bool rightRatio)
{
    // The hani flag keeps its default of false, which gives the plain table's edges.
    RiyokenLayout l;
    l.rightRatio = rightRatio;
    drawRiyokenRules(run, height, l);
}

void PrintSikitiRiyokenHaniHead(clsPrintRpt& run, bool rightRatio)
{
    BeginCaptionBlock(run, 20);
    run.DrawBoldLine(154, run.CurY, 188, run.CurY);
    DrawSikitiRiyokenHaniRow(run, 20, rightRatio);
    const QString w = SiteWord(run);
    TableSigns signs;
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    // The base price draws its sign with Take here, whereas the plain caption block uses Factor
    // for it; the covered-range price is the first column to use Factor.
    DrawColumnCaption(run, 44, 34, {QStringLiteral("建付地価格"), QStringLiteral("(円)"), QString(), signs.Take()});
    DrawColumnCaption(run, 78, 34,
                      {w + QStringLiteral("利用権の及ぶ"), QStringLiteral("範囲の建付地価格"), QStringLiteral("(円)"),
                       signs.Factor()});
    // The ratio columns fill the 42 units between 112 and 154, either as 15 + 27 or as one.
    if (rightRatio) {
        DrawColumnCaption(run, 112, 15, {QStringLiteral("権利"), QStringLiteral("割合"), QString(), signs.Factor()});
        DrawColumnCaption(run, 127, 27, {w + QStringLiteral("利用権等"), QStringLiteral("割合"), QString(), signs.Factor()});
    } else {
        DrawColumnCaption(run, 112, 42, {w + QStringLiteral("利用権等割合"), QString(), QString(), signs.Factor()});
    }
    DrawColumnCaption(run, 154, 34,
                      {w + QStringLiteral("利用権等価格"), QStringLiteral("(円)"), QString(), signs.Caption(run)});
    AddSikitiSign(run, signs.Current());
    run.CurY += 20;
}

void DrawSikitiRiyokenHaniRow(clsPrintRpt& run, double height, bool rightRatio)
{
    RiyokenLayout l;
    l.hani = true;
    l.rightRatio = rightRatio;
    drawRiyokenRules(run, height, l);
}
