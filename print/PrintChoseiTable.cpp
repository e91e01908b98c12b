/*
 * Prints the reconciliation of a group's trial prices as a table in one of three layouts, all run
 * by printChosei. It first collects the rows as finished texts in choseiRows, then draws the
 * captions, the rows and the closing rule, repeating captions and rule when a page ends. The
 * public methods are thin entries that choose a layout. Drawing goes by run.CurY: the rule methods
 * read it, while choseiHead and printChosei move it down. The occupancy setting decides the
 * deduction cells, their caption and the formula together.
 */
#include "print/PrintChoseiTable.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <vector>

namespace {

const QString kMinchoChosei = QStringLiteral("ＭＳ 明朝");

// Senyu and SenyuStd share the same columns. They differ in their captions, in the formats that
// show the comparison and income rows, and in the rules of the last row.
enum class ChoseiLayout { Plain, Senyu, SenyuStd };

// One row: its word and the texts of ア, イ and ウ (the plain table: ウ only);
// `last` is the adjusted price, drawn without the inner rules.
struct ChoseiRow {
    QString word;
    QString a, b, c;
    bool last = false;
};

bool inFormats(int format, std::initializer_list<int> formats)
{
    for (int f : formats)
        if (f == format)
            return true;
    return false;
}

QString choseiAmount(const ClsTGroup& g, const char* column)
{
    return TableAmount(g, column);
}

// At setting 2 the deduction is an amount to subtract, otherwise a rate to multiply by. Cell,
// caption and formula all ask here, so they cannot disagree.
bool deductsAmount(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("占有減価")) == 2;
}

// The order in which rows are added is the printed order, and printChosei numbers them in that
// order.
std::vector<ChoseiRow> choseiRows(clsPrintRpt& run, std::int32_t group, ChoseiLayout layout)
{
    const int format = GetShosikiType(run.Db(), group);
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const auto deduction = [&](const char* column) {
        return deductsAmount(run) ? TableAmount(g, column) : TableRate(run, g, column, QStringLiteral("占有減価"));
    };
    std::vector<ChoseiRow> rows;
    if (layout == ChoseiLayout::Plain) {
        rows.push_back({QStringLiteral("積算価格"), {}, {}, choseiAmount(g, "F_SEKISAN_TOTAL")});
        // The comparison row is left out for the listed formats and the income row is printed for
        // its own list. Format 4 thus shows cost and comparison, format 18 cost and income, and
        // format 8 all three.
        if (!inFormats(format, {9, 15, 17, 18}))
            rows.push_back({QStringLiteral("比準価格"), {}, {}, choseiAmount(g, "F_HIJUN_TOTAL")});
        if (inFormats(format, {8, 9, 15, 17, 18}))
            rows.push_back({QStringLiteral("収益価格"), {}, {}, choseiAmount(g, "F_SHUEKI_TOTAL")});
    } else {
        const bool std = layout == ChoseiLayout::SenyuStd;
        // In the occupancy tables a row needs both a suitable format and at least one node counted
        // in the group. The lists differ by layout: format 17 can show the comparison row in
        // SenyuStd but not in Senyu, and format 15 the income row in Senyu but not in SenyuStd.
        const bool hijun = CountBukken(run.Db(), group, 11, QString(), run.ReportCode()) > 0 &&
                           !inFormats(format, std ? std::initializer_list<int>{9, 15, 18}
                                                  : std::initializer_list<int>{9, 15, 17, 18});
        const bool shueki = CountBukken(run.Db(), group, 6, QString(), run.ReportCode()) > 0 &&
                            inFormats(format, std ? std::initializer_list<int>{8, 9, 13, 16, 17, 20}
                                                  : std::initializer_list<int>{8, 9, 13, 15, 16, 17, 18, 20});
        rows.push_back({QStringLiteral("積算価格"), choseiAmount(g, "F_SEKISAN_TOTAL_MAE"), deduction("F_SENYU_GAKU_SEKI"),
                        choseiAmount(g, "F_SEKISAN_TOTAL")});
        if (hijun)
            rows.push_back({QStringLiteral("比準価格"), choseiAmount(g, "F_HIJUN_TOTAL_MAE"),
                            deduction("F_SENYU_GAKU_HJN"), choseiAmount(g, "F_HIJUN_TOTAL")});
        // The income price has no figures before deduction here, so its first two cells carry a
        // dash. They are texts and get drawn, unlike the empty cells of the adjusted price.
        if (shueki)
            rows.push_back({QStringLiteral("収益価格"), QStringLiteral("─　"), QStringLiteral("─　"),
                            choseiAmount(g, "F_SHUEKI_TOTAL")});
    }
    rows.push_back({QStringLiteral("調整後の価格"), {}, {}, choseiAmount(g, "F_CHOSEI_KAKAKU"), true});
    return rows;
}

// The formula of the occupancy tables: always the half-width "=".
QString senyuFormula(const clsPrintRpt& run)
{
    // Subtraction for an amount and multiplication for a rate, in step with the cells under イ.
    return AppendTogoResult(run, deductsAmount(run) ? QStringLiteral("ｱ-ｲ") : QStringLiteral("ｱ×ｲ"),
                            QStringLiteral("="), QStringLiteral("ｳ"));
}

// Leaves run.CurY below the captions, ready for the first row.
void choseiHead(clsPrintRpt& run, ChoseiLayout layout)
{
    const double height = layout == ChoseiLayout::Plain ? 11 : 15;
    // The captions need room for one 9 mm row as well, 20 mm in the plain layout and 24 in the
    // others; otherwise they move to the next page.
    if (run.BottomY < run.CurY + height + 9)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoChosei);
    switch (layout) {
    case ChoseiLayout::Plain:
        // The divider is left out because the single caption spans both columns.
        DrawChoseiRow(run, height, false);
        run.DrawBoldLine(33, run.CurY, 121, run.CurY);
        DrawColumnCaption(run, 33, 88, {QStringLiteral("試　算　価　格"), QStringLiteral("(円)")});
        break;
    case ChoseiLayout::Senyu: {
        DrawChoseiRowSenyu(run, height, true);
        run.DrawBoldLine(148, run.CurY, 188, run.CurY);
        // The head is not given a group, so the format comes from the run.
        const int format = run.ShosikiType;
        // Formats 15, 17 and 18 have a fixed caption whatever the setting; the others name the
        // deduction as an amount or a rate.
        const QString second = inFormats(format, {15, 17, 18}) ? QStringLiteral("減価修正")
                               : deductsAmount(run)            ? QStringLiteral("減価額(円)")
                                                               : QStringLiteral("減価率");
        DrawColumnCaption(run, 69, 40, {QStringLiteral("占有減価修正前"), QStringLiteral("試算価格(円)"), QStringLiteral("ア")});
        DrawColumnCaption(run, 109, 39, {QStringLiteral("占有"), second, QStringLiteral("イ")});
        DrawColumnCaption(run, 148, 40, {QStringLiteral("試算価格"), QStringLiteral("(円)"), senyuFormula(run)});
        break;
    }
    case ChoseiLayout::SenyuStd:
        DrawChoseiRowSenyuStd(run, height, true);
        run.DrawBoldLine(148, run.CurY, 188, run.CurY);
        DrawColumnCaption(run, 69, 40, {QStringLiteral("占有減価修正前"), QStringLiteral("の試算価格(円)"), QStringLiteral("ア")});
        DrawColumnCaption(run, 109, 39,
                          {deductsAmount(run) ? QStringLiteral("占有減価修正(円)") : QStringLiteral("占有減価修正(率)"),
                           QString(), QStringLiteral("イ")});
        DrawColumnCaption(run, 148, 40, {QStringLiteral("試算価格(円)"), QString(), senyuFormula(run)});
        break;
    }
    run.CurY += height;
}

void choseiRule(clsPrintRpt& run, ChoseiLayout layout, double height, bool inner)
{
    switch (layout) {
    case ChoseiLayout::Plain: DrawChoseiRow(run, height, inner); break;
    case ChoseiLayout::Senyu: DrawChoseiRowSenyu(run, height, inner); break;
    case ChoseiLayout::SenyuStd: DrawChoseiRowSenyuStd(run, height, inner); break;
    }
}

// The bold rule under the table, or under the part of it on a page.
void choseiClose(clsPrintRpt& run, ChoseiLayout layout)
{
    if (layout == ChoseiLayout::Plain)
        run.DrawBoldLine(33, run.CurY, 121, run.CurY);
    else
        run.DrawBoldLine(148, run.CurY, 188, run.CurY);
}

void printChosei(clsPrintRpt& run, std::int32_t group, ChoseiLayout layout)
{
    const std::vector<ChoseiRow> rows = choseiRows(run, group, layout);
    choseiHead(run, layout);
    int number = 0;
    for (const ChoseiRow& row : rows) {
        if (!RowFits(run, 9)) {
            // The part already printed gets its bold lower edge before the page changes, since
            // run.CurY belongs to the new page afterwards.
            choseiClose(run, layout);
            run.AddRptPage(12);
            choseiHead(run, layout);
        }
        // The adjusted price has no ア or イ, so the occupancy layouts drop inner rules in its row;
        // the plain layout keeps its divider in all rows.
        choseiRule(run, layout, 9, layout == ChoseiLayout::Plain || !row.last);
        run.SetFont(10, false, kMinchoChosei);
        // The number counts printed rows, so an omitted trial price leaves no gap, and it runs on
        // across a page break.
        DrawLeftValue(run, 34, 0, 2, GetCircledNo(++number) + row.word);
        if (layout == ChoseiLayout::Plain) {
            DrawRightValue(run, 119, 2, row.c);
        } else {
            // Each right edge lies 1 mm inside its column line: 108, 147 and 187 against 109, 148
            // and 188.
            if (!row.a.isEmpty())
                DrawRightValue(run, 108, 2, row.a);
            if (!row.b.isEmpty())
                DrawRightValue(run, 147, 2, row.b);
            DrawRightValue(run, 187, 2, row.c);
        }
        run.CurY += 9;
    }
    choseiClose(run, layout);
    // Leaves a gap below the table and sets the font back to 12 pt for what is printed next.
    run.CurY += 6;
    run.SetFont(12, false, kMinchoChosei);
}

// The standard layout keeps the caption column's rule in the last row.
void drawSenyuRow(clsPrintRpt& run, double height, bool inner, bool std)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (inner || std)
        run.DrawLine(69, run.CurY, 69, run.CurY + height);
    if (inner)
        for (double x : {109.0, 148.0})
            run.DrawLine(x, run.CurY, x, run.CurY + height);
    // These bold lines frame the price column in all rows, the last included; they come after the
    // thin lines so that the one at 148 ends up bold.
    run.DrawBoldLine(148, run.CurY, 148, run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}

}  // namespace

void PrintChoseiTable(clsPrintRpt& run, std::int32_t group)
{
    printChosei(run, group, ChoseiLayout::Plain);
}

// Moves run.CurY below the captions and may start a new page, so a caller must not reuse a height
// taken before the call.
void PrintChoseiHead(clsPrintRpt& run)
{
    choseiHead(run, ChoseiLayout::Plain);
}

// The bold sides are drawn piecewise with each row, whereas the top and bottom edges come from
// choseiHead and choseiClose.
void DrawChoseiRow(clsPrintRpt& run, double height, bool divider)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 88, height);
    if (divider)
        run.DrawLine(69, run.CurY, 69, run.CurY + height);
    run.DrawBoldLine(33, run.CurY, 33, run.CurY + height);
    run.DrawBoldLine(121, run.CurY, 121, run.CurY + height);
}

void PrintChoseiTableSenyu(clsPrintRpt& run, std::int32_t group)
{
    printChosei(run, group, ChoseiLayout::Senyu);
}

void PrintChoseiHeadSenyu(clsPrintRpt& run)
{
    choseiHead(run, ChoseiLayout::Senyu);
}

void DrawChoseiRowSenyu(clsPrintRpt& run, double height, bool inner)
{
    drawSenyuRow(run, height, inner, false);
}

void PrintChoseiTableSenyuStd(clsPrintRpt& run, std::int32_t group)
{
    printChosei(run, group, ChoseiLayout::SenyuStd);
}

void PrintChoseiHeadSenyuStd(clsPrintRpt& run)
{
    choseiHead(run, ChoseiLayout::SenyuStd);
}

// The inner flag removes the lines at 109 and 148 here, but not the one at 69.
void DrawChoseiRowSenyuStd(clsPrintRpt& run, double height, bool inner)
{
    drawSenyuRow(run, height, inner, true);
}
