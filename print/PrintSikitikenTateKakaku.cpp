/*
 * Prints, for each evaluated unit of a group, the building price and the site-right price with the
 * factors that lead to the combined price. A layout is built first from the report's options, and
 * the captions, the rules and the cells are all driven by it, so a column is changed in one place.
 * The older and the standard formats differ only in their layout and in the market column passed
 * along. The amounts are read from the unit's record; nothing is calculated here.
 */
#include "print/PrintSikitikenTateKakaku.h"

#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

#include <QStringList>
#include <vector>

namespace {

const QString kMinchoSikitiTate = QStringLiteral("ＭＳ 明朝");

// Tells printSikitiTateCells which value a column holds, so the cells follow the layout's order
// instead of fixed positions.
enum class SikitiTateValue { Number, Building, Site, Rate, Share, Market, Price };

// One column of a layout: its span, caption lines, a small note with the
// sign below it (the standard layout's narrow rate column), and its value.
struct SikitiTateColumn {
    // Both edges are absolute positions in millimetres; right is also the x of the next column.
    double x, right;
    QStringList caption;
    SikitiTateValue value;
    // Filled only for the rate column of the standard layout; an empty note or sign is skipped
    // when the captions are drawn.
    QString note = {};
    double noteSize = 0, noteY = 0;
    QString sign = {};  // at y + 15 in 10 pt
};

struct SikitiTateLayout {
    std::vector<SikitiTateColumn> columns;
    // Only the thin inner rules belong here. The edge at priceLeft is drawn bold by
    // drawSikitiTateRules, so listing it here would draw it twice.
    std::vector<double> thin;
    // The standard layout keeps this default; the older one overwrites it with 156 when the share
    // column is present.
    double priceLeft = 142;
};

// The columns both layouts begin with: number, building price, site-right price.
std::vector<SikitiTateColumn> sikitiTateFirst(const clsPrintRpt& run, bool number)
{
    std::vector<SikitiTateColumn> c;
    // The title may hold line breaks, and each of its lines becomes a caption line.
    if (number)
        c.push_back({33, 44, GetBknNoTitle(run, false).split(QStringLiteral("\r\n")), SikitiTateValue::Number});
    // The empty third string keeps the sign on the fourth caption line, level with the signs of
    // the neighbouring columns. Without the number column the building price starts at the table's
    // left edge.
    c.push_back({number ? 44.0 : 33.0, 78, {QStringLiteral("建物価格"), QStringLiteral("(円)"), QString(), QStringLiteral("ア")},
                 SikitiTateValue::Building});
    c.push_back({78, 112, {QStringLiteral("敷地権価格"), QStringLiteral("(円)"), QString(), QStringLiteral("イ")},
                 SikitiTateValue::Site});
    return c;
}

// Both layouts place the share at 124 to 142 with the sign エ. printSikitiTateCells repeats these
// positions as plain numbers, so the two must be changed together.
SikitiTateColumn sikitiTateShare()
{
    return {124, 142, {QStringLiteral("共有持分"), QStringLiteral("割合"), QString(), QStringLiteral("エ")},
            SikitiTateValue::Share};
}

// The older formats: (ア＋イ)×個別格差 [× share] × market correction.
SikitiTateLayout sikitiTateLayout(const clsPrintRpt& run)
{
    const bool share = HasShareColumn(run);
    const bool number = NeedBknNoColumn(run, 2);
    SikitiTateLayout l;
    l.columns = sikitiTateFirst(run, number);
    l.columns.push_back({112, 124, {QStringLiteral("個別"), QStringLiteral("格差"), QString(), QStringLiteral("ウ")},
                         SikitiTateValue::Rate});
    if (share)
        l.columns.push_back(sikitiTateShare());
    // The market correction is 14 mm beside the share column and takes the
    // share's 18 mm without it, so the price column starts at 156 or 142.
    const double m = share ? 142 : 124;
    const double priceLeft = share ? 156 : 142;
    l.columns.push_back({m, priceLeft,
                         {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), QString(),
                          share ? QStringLiteral("オ") : QStringLiteral("エ")},
                         SikitiTateValue::Market});
    // The formula is fixed text, with its "＝" whatever the report's mark.
    l.columns.push_back({priceLeft, 188,
                         {QStringLiteral("敷地権付") + GetTateKakakuTitle(run), QStringLiteral("(円)"), QString(),
                          share ? QStringLiteral("(ｱ＋ｲ)×ｳ×ｴ×ｵ＝ｶ") : QStringLiteral("(ｱ＋ｲ)×ｳ×ｴ＝ｵ")},
                         SikitiTateValue::Price});
    l.priceLeft = priceLeft;
    if (number)
        l.thin.push_back(44);
    // The rule at 124 is needed in both cases, since either the share or the market correction
    // starts there.
    l.thin.insert(l.thin.end(), {78, 112, 124});
    if (share)
        l.thin.push_back(142);
    return l;
}

// The standard formats: (ア＋イ)×個別格差 [× share], no market correction.
SikitiTateLayout sikitiTateLayoutStd(const clsPrintRpt& run)
{
    const bool share = HasShareColumn(run);
    const bool number = NeedBknNoColumn(run, 2);
    SikitiTateLayout l;
    l.columns = sikitiTateFirst(run, number);
    if (share) {
        // In this 12 mm column the note takes two lines in 6 pt from y + 10, so the sign cannot be
        // a fourth caption line and is drawn by itself below.
        l.columns.push_back({112, 124, {QStringLiteral("個別"), QStringLiteral("格差"), QString()}, SikitiTateValue::Rate,
                             QStringLiteral("(階層･位置\r\n･品等程度)"), 6, 10, QStringLiteral("ウ")});
        l.columns.push_back(sikitiTateShare());
    } else {
        // With no share the rate spreads over 30 mm. The note fits on one 8 pt line at y + 6, and
        // the sign stays in the caption.
        l.columns.push_back({112, 142, {QStringLiteral("個別格差"), QString(), QString(), QStringLiteral("ウ")},
                             SikitiTateValue::Rate, QStringLiteral("(階層･位置･品等程度)"), 8, 6});
    }
    // The result sign is the letter after the last factor: ｵ when the share is ｴ, or ｴ when the
    // rate ｳ comes last.
    const QString formula =
        AppendTogoResult(run, share ? QStringLiteral("(ｱ＋ｲ)×ｳ×ｴ") : QStringLiteral("(ｱ＋ｲ)×ｳ"), QStringLiteral("＝"),
                         share ? QStringLiteral("ｵ") : QStringLiteral("ｴ"));
    l.columns.push_back(
        {142, 188, {QStringLiteral("積算価格"), QStringLiteral("(円)"), QString(), formula}, SikitiTateValue::Price});
    if (number)
        l.thin.push_back(44);
    l.thin.insert(l.thin.end(), {78, 112});
    if (share)
        l.thin.push_back(124);
    return l;
}

// Draws at CurY without moving it. With inner false only the outer box and the two bold price
// edges appear.
void drawSikitiTateRules(clsPrintRpt& run, const SikitiTateLayout& l, double height, bool inner)
{
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, y, 155, height);
    if (inner)
        for (double x : l.thin)
            run.DrawLine(x, y, x, y + height);
    run.DrawBoldLine(l.priceLeft, y, l.priceLeft, y + height);
    run.DrawBoldLine(188, y, 188, y + height);
}

// Needs room for its 20 mm first, then leaves CurY at the top of the first row. The bold line
// closes the top of the price column.
void printSikitiTateHead(clsPrintRpt& run, const SikitiTateLayout& l)
{
    BeginCaptionBlock(run, 20);
    run.PageCanvas->setAlignment(0);
    drawSikitiTateRules(run, l, 20, true);
    run.DrawBoldLine(l.priceLeft, run.CurY, 188, run.CurY);
    for (const SikitiTateColumn& c : l.columns) {
        DrawColumnCaption(run, c.x, c.right - c.x, c.caption);
        if (!c.note.isEmpty())
            DrawCentredNote(run, c.x, c.right - c.x, c.noteY, c.noteSize, c.note);
        if (!c.sign.isEmpty())
            DrawCentredValue(run, c.x, c.right - c.x, 15, c.sign);
    }
    run.CurY += 20;
}

void printSikitiTateCells(clsPrintRpt& run, const SikitiTateLayout& l, std::int32_t unit, const TableRecord& man,
                          const char* marketColumn)
{
    for (const SikitiTateColumn& c : l.columns) {
        // Values end 1 mm inside their column; the price alone ends 2 mm inside, at 186.
        const double right = c.right - 1;
        switch (c.value) {
        case SikitiTateValue::Number: PrintBukkenNoCell(run, unit); break;
        case SikitiTateValue::Building: DrawRightValue(run, right, 2, TableAmount(man, "F_KISO_KAKAKU")); break;
        case SikitiTateValue::Site: DrawRightValue(run, right, 2, TableAmount(man, "F_SIKITI_KAKAKU")); break;
        case SikitiTateValue::Rate:
            DrawRightValue(run, right, 2, TableRate(run, man, "F_KOBETU_RITU", QStringLiteral("個別格差")));
            break;
        case SikitiTateValue::Share: DrawShareCell(run, man, 124, 18, 126, 141, 142, 9, 9); break;
        case SikitiTateValue::Market:
            // marketColumn is read only for a layout that has a Market column, so the standard
            // layout never uses the name it is given.
            DrawRightValue(run, right, 2, TableRate(run, man, marketColumn, QStringLiteral("市場性修正率")));
            break;
        case SikitiTateValue::Price: DrawRightValue(run, 186, 2, TableAmount(man, "F_SEKI_KAKAKU")); break;
        }
    }
}

// A group without evaluated kind 5 children prints nothing, not even captions. Each row is checked
// for 9 mm of room, and a new page starts with the captions again.
void printSikitiTateTable(clsPrintRpt& run, std::int32_t group, const SikitiTateLayout& l, const char* marketColumn)
{
    const std::vector<std::int32_t> units = ListEvaluatedChildren(run, group, 5);
    if (units.empty())
        return;
    printSikitiTateHead(run, l);
    for (std::int32_t unit : units) {
        if (!RowFits(run, 9)) {
            run.AddRptPage(12);
            printSikitiTateHead(run, l);
        }
        const auto man = ReadNodeRec(run, 5, unit);
        drawSikitiTateRules(run, l, 9, true);
        // Set again for each row, because the captions and their notes use other sizes.
        run.SetFont(10, false, kMinchoSikitiTate);
        printSikitiTateCells(run, l, unit, *man, marketColumn);
        run.CurY += 9;
    }
    // Closes the foot of the price column after the last row, then leaves 9 mm free for what
    // follows.
    run.DrawBoldLine(l.priceLeft, run.CurY, 188, run.CurY);
    run.CurY += 9;
}

}  // namespace

void PrintSikitikenTateKakaku(clsPrintRpt& run, std::int32_t group)
{
    const int format = GetShosikiType(run.Db(), group);
    // Formats 4 and 8 take the market correction from a column of its own; the other formats share
    // F_SIJO_RITU.
    printSikitiTateTable(run, group, sikitiTateLayout(run),
                         format == 4 || format == 8 ? "F_TATE_SIJO_RITU" : "F_SIJO_RITU");
}

void PrintSikitikenTateTableHead(clsPrintRpt& run)
{
    // The layout is built anew from the report's options, so captions and rows drawn through
    // separate calls match only while those options stay the same.
    printSikitiTateHead(run, sikitiTateLayout(run));
}

void DrawSikitikenTateTableRow(clsPrintRpt& run, double height, bool inner)
{
    drawSikitiTateRules(run, sikitiTateLayout(run), height, inner);
}

void PrintSikitikenTateKakakuStd(clsPrintRpt& run, std::int32_t group)
{
    printSikitiTateTable(run, group, sikitiTateLayoutStd(run), "F_SIJO_RITU");
}

void PrintSikitikenTateTableHeadStd(clsPrintRpt& run)
{
    printSikitiTateHead(run, sikitiTateLayoutStd(run));
}

void DrawSikitikenTateTableRowStd(clsPrintRpt& run, double height, bool inner)
{
    drawSikitiTateRules(run, sikitiTateLayoutStd(run), height, inner);
}
