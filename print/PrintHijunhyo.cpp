/*
 * Draws a table of price comparisons for one node of a group and the texts around it. The group
 * entry looks up a node and does nothing more when there is none; the node entry prints its text,
 * the heading, the captions, a row of 11 mm per line read from the database, and the closing text.
 * The drawing helpers share the height in `run.CurY`: the caption block moves it down itself,
 * while the rules of a row leave it to the caller.
 */
#include "print/PrintHijunhyo.h"
#include "common/Rounding.h"

#include "db/TableRecord.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTJirei.h"

#include <QStringList>

namespace {

const QString kMinchoHijun = QStringLiteral("ＭＳ 明朝");

// The five correction columns, 15 mm each from x 69: the rate's column, its
// option item, and whether the rate stands over "100" (else under it).
struct HijunRate {
    double x;
    const char* column;
    const char* item;
    bool numerator;
};
const HijunRate kHijunRates[] = {
    {69, "F_JIJO_RITU", "事情補正", false},     {84, "F_JITEN_RITU", "時点修正率", true},
    {99, "F_HYOJUN_RITU", "標準化補正", false}, {114, "F_TIIKI_RITU", "地域格差", false},
    {129, "F_HINTO_RITU", "建物品等", false},
};

// A thick edge across the last column at the current height. It serves as the top edge when called
// before a block moves `CurY` and as the bottom edge when called after the last row.
void closeHijunColumn(clsPrintRpt& run)
{
    run.DrawBoldLine(144, run.CurY, 188, run.CurY);
}

}  // namespace

// Takes the first entry of the list, so the order in which `ListEvaluatedChildren` returns the
// nodes decides which one is printed.
std::int32_t FirstHijunNode(clsPrintRpt& run, std::int32_t group)
{
    const std::vector<std::int32_t> nodes = ListEvaluatedChildren(run, group, 11);
    return nodes.empty() ? 0 : nodes.front();
}

void PrintGroupHijunhyo(clsPrintRpt& run, std::int32_t group)
{
    run.PageCanvas->setAlignment(0);
    const std::int32_t node = FirstHijunNode(run, group);
    if (node == 0)
        return;
    PrintHijunhyo(run, node);
    run.SetFont(12, false, kMinchoHijun);
}

void PrintHijunhyo(clsPrintRpt& run, std::int32_t node)
{
    run.PageCanvas->setAlignment(0);
    run.PrintGroupBun(node, QStringLiteral("F_HIJUN_BUN"), 2, 12, 0);
    run.CurY += 6;
    double pitch = 6;
    QString title = QStringLiteral("（比準表）");
    run.PrintText(29, pitch, title, 12, false, kMinchoHijun);
    PrintHijunTableHead(run);

    dao::Recordset rs = ClsTJirei::SelectLines(run.Db(), run.ReportCode(), node);
    ClsTJirei rec;
    for (; !rs.eof(); rs.moveNext()) {
        rec.RsToObj(rs);
        // The column must be closed before the page changes, while `CurY` still stands under the
        // last row; the captions are then repeated on the new page.
        if (!RowFits(run, 11)) {
            closeHijunColumn(run);
            run.AddRptPage(12);
            PrintHijunTableHead(run);
        }
        DrawHijunTableRow(run, 11, true);
        run.SetFont(10, false, kMinchoHijun);
        DrawRightValue(run, 43, 3, NullToStr(rec.COLDATA(QStringLiteral("F_JIREI_KIGO"))).toString());
        DrawRightValue(run, 68, 3, TableAmount(rec, "F_JIREI_KAKAKU"));
        const QString hundred = QStringLiteral("100");
        // Each fraction has its upper figure at 1 mm and its lower one at 6 mm, either side of the
        // bar at 5 mm. 時点修正率 prints as rate over 100, the other four as 100 over rate.
        for (const HijunRate& r : kHijunRates) {
            const QString rate = TableRate(run, rec, r.column, QString::fromUtf8(r.item));
            DrawCentredValue(run, r.x, 15, 1, r.numerator ? rate : hundred);
            DrawCentredValue(run, r.x, 15, 6, r.numerator ? hundred : rate);
        }
        DrawRightValue(run, 186, 3, TableAmount(rec, "F_SISAN_KAKAKU"));
        run.CurY += 11;
    }
    closeHijunColumn(run);
    run.CurY += 6;
    run.PrintGroupBun(node, QStringLiteral("F_TUIKI_BUN"), 2, 10, 0);
    run.CurY += 6;
    run.SetFont(12, false, kMinchoHijun);
}

void PrintHijunTableHead(clsPrintRpt& run)
{
    BeginCaptionBlock(run, 17);
    run.PageCanvas->setAlignment(0);
    DrawHijunTableRow(run, 17, false);
    closeHijunColumn(run);
    run.SetFont(10, false, kMinchoHijun);
    DrawColumnCaption(run, 33, 11, {QStringLiteral("番号"), QString()});
    DrawColumnCaption(run, 44, 25, {QStringLiteral("事例価格"), QStringLiteral("(円／㎡)"), QStringLiteral("ア")});
    const QStringList captions[] = {
        {QStringLiteral("事情"), QStringLiteral("補正"), QStringLiteral("イ")},
        {QStringLiteral("時点"), QStringLiteral("修正"), QStringLiteral("ウ")},
        {QStringLiteral("標準化"), QStringLiteral("補　正"), QStringLiteral("エ")},
        {QStringLiteral("地域品"), QStringLiteral("等比較"), QStringLiteral("オ")},
        {QStringLiteral("建物品"), QStringLiteral("等比較"), QStringLiteral("カ")},
    };
    // Captions and columns are paired by index, so `captions` must keep the order and length of
    // `kHijunRates`.
    for (int k = 0; k < 5; ++k)
        DrawColumnCaption(run, kHijunRates[k].x, 15, captions[k]);
    // The signs are half-width already; the mark keeps its own width.
    DrawColumnCaption(run, 144, 44,
                      {QStringLiteral("試算価格"), QStringLiteral("(円／㎡)"),
                       AppendTogoResult(run, QStringLiteral("ｱ×ｲ×ｳ×ｴ×ｵ×ｶ"), run.TogoMark, QStringLiteral("ｷ"))});
    run.CurY += 17;
}

// The verticals repeat the column positions of `kHijunRates` and of the captions; moving a column
// means changing all of them. `CurY` stays as it was.
void DrawHijunTableRow(clsPrintRpt& run, double height, bool fractions)
{
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, y, 155, height);
    for (double x : {44.0, 69.0, 84.0, 99.0, 114.0, 129.0})
        run.DrawLine(x, y, x, y + height);
    // The bar leaves 2 mm free on both sides of a 15 mm column, for example 71 to 82 in the column
    // from 69 to 84.
    if (fractions)
        for (const HijunRate& r : kHijunRates)
            run.DrawLine(r.x + 2, y + 5, r.x + 13, y + 5);
    run.DrawBoldLine(144, y, 144, y + height);
    run.DrawBoldLine(188, y, 188, y + height);
}
