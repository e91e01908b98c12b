/*
 * Prints the yearly cash flows of a property as sheets of up to four year columns beside a column
 * of item captions. printCashFlowSheet serves both the older and the standard form: it reads the
 * heading row, fixes the unit for the whole table, then draws captions, frames and stored T_DLIST
 * cells year by year. One list of lines per form drives captions and values, so both stay on the
 * same heights. The captions and frames hang from run.CurY without moving it, and the sheet moves
 * it below the columns at the end.
 */
#include "print/PrintDcfCashFlow.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTDList.h"
#include "records/ClsTSHyodai.h"

#include <vector>

namespace {

const QString kMinchoCashFlow = QStringLiteral("ＭＳ 明朝");
// The F_SS_INDEX under which the cells of this table are stored in T_DLIST.
constexpr int kCashFlowGrid = 17;
constexpr double kCashFlowPitch = 6;
// Four columns of this width from x 88 end at 188.
constexpr double kYearWidth = 25;

// One item line: its block heading (x 34), its item caption (x 57) and the
// grid row it prints (0: none).
struct CashFlowLine {
    const char* block;
    const char* item;
    int gridRow;
};

// The position in the list is the printed line and gridRow is the stored row, so lines can be
// moved without touching the data. The lists hold 17 and 21 lines; with the caption row that makes
// the 18 and 22 rows the frame methods pass, and a line added here needs the same change there and
// in the rule methods.
const std::vector<CashFlowLine>& cashFlowLines(bool std)
{
    static const std::vector<CashFlowLine> older{
        {"ア　総収益", "支払賃料", 1}, {"", "共益費収入", 2},   {"", "駐車場収入", 3},
        {"", "その他収入", 4},         {"", "可能総収益", 7},   {"", "空室損失", 8},
        {"", "貸倒損失", 9},           {"", "有効総収益", 10},  {"イ　総費用", "維持管理費(修繕費含む)", 11},
        {"", "長期計画修繕費", 13},    {"", "公租公課", 14},    {"", "損害保険料", 15},
        {"", "その他費用", 16},        {"", "総費用合計", 20},  {"ウ　有効純収益　　　　ア－イ", "", 22},
        {"エ　割引率", "", 23},        {"オ　有効純収益の現価　ウ×エ", "", 24},
    };
    // The line with grid row 0 only continues the ratio's caption, and the line for row 23 is
    // blank because its caption contains the discount rate and is built when printed.
    static const std::vector<CashFlowLine> standard{
        {"ア　総収益", "支払賃料", 1},   {"", "共益費収入", 2},  {"", "駐車場収入", 3},
        {"", "その他収入", 4},           {"", "可能総収益", 7},  {"", "空室損失", 8},
        {"", "貸倒損失", 9},             {"", "有効総収益", 10}, {"イ　総費用", "維持管理費", 11},
        {"", "修繕費", 13},              {"", "公租公課", 14},   {"", "損害保険料", 15},
        {"", "その他", 16},              {"", "運営支出合計", 18}, {"", "資本的支出", 19},
        {"", "総費用合計", 20},          {"ウ　経費率", "", 21}, {"　（運営支出／可能総収益）", "", 0},
        {"エ　有効純収益", "", 22},      {"", "", 23},           {"カ　有効純収益の現価", "", 24},
    };
    return std ? standard : older;
}

// A cell as printed: the expense ratio and the discount factor unscaled.
QString cashFlowCell(double value, int gridRow, double unit)
{
    // These two rows are factors and not amounts; scaled to thousands, a ratio of 25.50 would
    // shrink to almost nothing.
    if (gridRow == 21)
        return FmtPrint(vb::Variant(value), QStringLiteral("△#,##0.00"));
    if (gridRow == 23)
        return FmtPrint(vb::Variant(value), QStringLiteral("△#,##0.00000"));
    return FmtPrint(vb::Variant(value * unit), QStringLiteral("△#,##0"));
}

void printCashFlowLabels(clsPrintRpt& run, bool std, double discountRate)
{
    const double y = run.CurY;
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoCashFlow);
    if (std)
        DrawCashFlowColumnStd(run, 33, kCashFlowPitch, true);
    else
        DrawCashFlowColumn(run, 33, kCashFlowPitch, true);
    DrawCentredValue(run, 33, 55, 1, QStringLiteral("項　　目"));
    run.PageCanvas->setAlignment(0);
    const std::vector<CashFlowLine>& lines = cashFlowLines(std);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double top = y + 1 + kCashFlowPitch * double(i + 1);
        QString block = QString::fromUtf8(lines[i].block);
        // The rate is shown with one decimal, so 5 appears as 5.0％.
        if (std && lines[i].gridRow == 23)
            block = QStringLiteral("オ　複利現価率（割引率") +
                    vb::Format(vb::Variant(discountRate), QStringLiteral("0.0")) + QStringLiteral("％）");
        if (!block.isEmpty())
            run.DrawTextAt(34, top, 0, 0, block);
        if (*lines[i].item) {
            // This caption is long for the 31 mm between x 57 and the column's edge at 88, so it
            // alone is set in 8 pt.
            const bool small = !std && lines[i].gridRow == 11;
            if (small)
                run.SetFont(8, false, kMinchoCashFlow);
            run.DrawTextAt(57, top, 0, 0, QString::fromUtf8(lines[i].item));
            if (small)
                run.SetFont(10, false, kMinchoCashFlow);
        }
    }
}

// The rules of a column: `full` across it, `item` from the section column's
// edge (with that edge over the line above) in the item column, `dashed` the
// same dashed; anything else no rule.
enum class CashFlowRule { Full, FullEdge, Item, Dashed, None };

void drawCashFlowColumn(clsPrintRpt& run, double x, double pitch, bool itemColumn, int rows,
                        CashFlowRule (*ruleOf)(int))
{
    const double y = run.CurY;
    const double width = itemColumn ? 55 : kYearWidth;
    run.SetPen(1, 1, 0);
    run.DrawBox(x, y, width, rows * pitch);
    for (int i = 1; i < rows; ++i) {
        const double at = y + i * pitch;
        const CashFlowRule rule = ruleOf(i);
        if (rule == CashFlowRule::None)
            continue;
        // A full rule is drawn without the section edge, so the row above it stays undivided and a
        // long block heading can run across.
        if (rule == CashFlowRule::Full) {
            run.DrawLine(x, at, x + width, at);
            continue;
        }
        // The edge covers just the row above the rule, at x 56 when the column starts at 33; item
        // captions begin 1 mm to its right.
        if (itemColumn)
            run.DrawLine(x + 23, at - pitch, x + 23, at);
        if (rule == CashFlowRule::FullEdge) {
            run.DrawLine(x, at, x + width, at);
            continue;
        }
        if (rule == CashFlowRule::Dashed)
            run.SetPen(2, 1, 0);
        // A year column has no section part, so there the rule runs over the whole width. The
        // solid pen is restored for the next rule.
        run.DrawLine(itemColumn ? x + 23 : x, at, x + width, at);
        run.SetPen(1, 1, 0);
    }
}

// Rule 9 closes the income block, 15 the cost block, and 16 and 17 part the single lines at the
// end.
CashFlowRule olderRule(int i)
{
    return i == 1 || i == 9 || i == 15 || i == 16 || i == 17 ? CashFlowRule::Full : CashFlowRule::Item;
}

// Rules 9 and 17 close the income and cost blocks and keep the section edge beside their totals.
// Rule 18 is missing because the expense ratio's caption takes two lines. Solid item rules set off
// the subtotals, dashed ones the plain items.
CashFlowRule standardRule(int i)
{
    switch (i) {
    case 1: case 19: case 20: case 21: return CashFlowRule::Full;
    case 9: case 17: return CashFlowRule::FullEdge;
    case 5: case 8: case 14: case 15: case 16: return CashFlowRule::Item;
    case 18: return CashFlowRule::None;
    default: return CashFlowRule::Dashed;
    }
}

void printCashFlowSheet(clsPrintRpt& run, const TableRecord& rec, bool std)
{
    const std::int32_t report = CnvLngVal(rec.COLDATA(QStringLiteral("F_LINK_CODE")));
    const std::int32_t node = CnvLngVal(rec.COLDATA(QStringLiteral("F_BUKKEN_CODE")));
    ClsTSHyodai head;
    head.Clear();
    // Without its heading row the sheet prints nothing at all.
    if (!head.ReadLinkRow(run.Db(), {vb::Variant(report), vb::Variant(node)}))
        return;
    const auto text = [&](const char* column) { return NullToStr(head.COLDATA(QString::fromLatin1(column))).toString(); };
    const double rate = CnvNumVal(head.COLDATA(QStringLiteral("F_FUKURI_SHUKA")));
    // Settled once before the loop, so all pages of a table use the same unit.
    const double unit = GetCashFlowScale(run, report, node, kCashFlowGrid);
    const int years = CnvLngVal(rec.COLDATA(QStringLiteral("F_TENBAI_NEN")));
    const std::vector<CashFlowLine>& lines = cashFlowLines(std);
    const double height = (lines.size() + 1) * kCashFlowPitch;
    double top = run.CurY;
    double x = 88;
    for (int year = 1; year <= years; ++year) {
        // The place of the year on its page. Years 1, 5 and 9 start a page with the captions
        // again; with 5 years the first four stand at x 88, 113, 138 and 163 and the fifth at 88
        // on the next page.
        const int k = (year - 1) % 4;
        if (k == 0) {
            run.AddRptPage(12);
            if (year == 1) {
                run.PageCanvas->setAlignment(0);
                double pitch = 6;
                QString title = QStringLiteral("分析期間中のキャッシュフロー");
                run.PrintText(33, pitch, title, 12, false, kMinchoCashFlow);
                run.PrintBun(text("F_DCF_BUN"), 12, 76, 29, 6, false, true);
                // A sheet pushed down by a long introduction moves to the next page.
                if (run.BottomY < run.CurY + height)
                    run.AddRptPage(12);
            }
            // Taken after the title, the introduction and a possible page change, because the
            // captions and all columns of the page align to it.
            top = run.CurY;
            if (std)
                PrintCashFlowKomokuStd(run, rate);
            else
                PrintCashFlowKomoku(run);
            x = 88;
        } else {
            x += kYearWidth;
        }
        run.CurY = top;
        if (std)
            DrawCashFlowColumnStd(run, x, kCashFlowPitch, false);
        else
            DrawCashFlowColumn(run, x, kCashFlowPitch, false);
        run.SetFont(10, false, kMinchoCashFlow);
        // The unit is printed once a page, right-aligned over the last column there: with 5 years,
        // over year 4 and again over year 5.
        if (year == years || k == 3) {
            run.PageCanvas->setAlignment(1);
            run.DrawTextAt(0, top - 4, x + kYearWidth, 0,
                           unit == 1 ? QStringLiteral("［単位：円］") : QStringLiteral("［単位：千円］"));
        }
        DrawCentredValue(run, x, kYearWidth, 1, vb::Format(vb::Variant(year), QStringLiteral("##0")) + QStringLiteral("年目"));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = lines[i].gridRow;
            if (row == 0)
                continue;
            const double lineTop = top + kCashFlowPitch * double(i + 1);
            // The final year has no discount factor or present value in this table, so a diagonal
            // strikes out both cells instead of a number.
            if (year == years && (row == 23 || row == 24)) {
                run.SetPen(1, 1, 0);
                run.DrawLine(x, lineTop + kCashFlowPitch, x + kYearWidth, lineTop);
                continue;
            }
            // Stored columns run one ahead of the years: year 1 is read from F_COL 2.
            const double value = GetDListValue(run, report, node, kCashFlowGrid, year + 1, row);
            run.PageCanvas->setAlignment(1);
            run.DrawTextAt(0, lineTop + 1, x + 24, 0, cashFlowCell(value, row, unit));
        }
    }
    // With no years no column was drawn and top is just the starting height, so the height stays;
    // the closing text is still printed.
    if (years > 0)
        run.CurY = top + height;
    const QString closing = text("F_TUIKI_BUN");
    if (!closing.isEmpty()) {
        run.CurY += 6;
        run.PageCanvas->setAlignment(0);
        run.PrintBun(closing, 12, 74, 35, 6, false, true);
    }
    run.SetFont(12, false, kMinchoCashFlow);
}

}  // namespace

void PrintCashFlowTable(clsPrintRpt& run, const TableRecord& rec)
{
    printCashFlowSheet(run, rec, false);
}

void PrintCashFlowTableStd(clsPrintRpt& run, const TableRecord& rec)
{
    printCashFlowSheet(run, rec, true);
}

// The rate of 0 is a filler, as the older form's captions do not show one.
void PrintCashFlowKomoku(clsPrintRpt& run)
{
    printCashFlowLabels(run, false, 0);
}

void PrintCashFlowKomokuStd(clsPrintRpt& run, double discountRate)
{
    printCashFlowLabels(run, true, discountRate);
}

// The 18 rows are the 17 lines of the older list and the caption row.
void DrawCashFlowColumn(clsPrintRpt& run, double x, double pitch, bool itemColumn)
{
    drawCashFlowColumn(run, x, pitch, itemColumn, 18, olderRule);
}

// The 22 rows are the 21 lines of the standard list and the caption row.
void DrawCashFlowColumnStd(clsPrintRpt& run, double x, double pitch, bool itemColumn)
{
    drawCashFlowColumn(run, x, pitch, itemColumn, 22, standardRule);
}

// A single cell of 1,000,000,000 or more puts the whole table in thousands, so 2,000,000,000
// prints as 2,000,000; at 999,999,999 the unit remains yen. The search stops at the first such
// cell, and a grid without cells gives 1.
double GetCashFlowScale(clsPrintRpt& run, std::int32_t report, std::int32_t node, int grid)
{
    static constexpr RecordSql<ClsTDList> sql(
        "SELECT F_DATA FROM T_DLIST WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_SS_INDEX = ?");
    dao::Recordset rs =
        run.Db().openSnapshot(sql, {vb::Variant(report), vb::Variant(node), vb::Variant(std::int16_t(grid))});
    for (; !rs.eof(); rs.moveNext())
        if (CnvNumVal(rs.value(0)) >= 1000000000.0)
            return 0.001;
    return 1;
}

// A cell that is not stored counts as 0, so callers cannot tell it from a stored zero. Each call
// runs its own query.
double GetDListValue(clsPrintRpt& run, std::int32_t report, std::int32_t node, int grid, int column, int row)
{
    static constexpr RecordSql<ClsTDList> sql(
        "SELECT F_DATA FROM T_DLIST WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_SS_INDEX = ? AND F_COL = ? "
        "AND F_ROW = ?");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(report), vb::Variant(node),
                                                    vb::Variant(std::int16_t(grid)), vb::Variant(std::int32_t(column)),
                                                    vb::Variant(std::int32_t(row))});
    return rs.eof() ? 0 : CnvNumVal(rs.value(0));
}
