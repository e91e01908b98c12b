/*
 * Prints the income price of each evaluated income property of a group, with the table chosen by
 * F_HYOKA_KBN. The capitalisation tables share one engine: a layout function lists the columns as
 * data, shuekiColumns drops or moves them for the rent option, and captions, rules and values are
 * all drawn from that one list, so they stay aligned. The exported head and row functions go
 * through the same layouts. The caption block moves run.CurY down by 20 and the value row by 9,
 * while drawShuekiRow leaves it unchanged.
 */
#include "print/PrintShuekiKakaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/PrintDcfCashFlow.h"
#include "print/PrintDcfTable.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

#include <memory>
#include <vector>

namespace {

const QString kMinchoShueki = QStringLiteral("ＭＳ 明朝");
// The result column of each layout has to end here, with or without rent: 153 + 35, 156 + 32 and
// 136 + 52 all give 188.
constexpr double kShuekiRight = 188;

// What a column holds and how it enters the formula of the result column.
enum class ShuekiRole { Amount, Minuend, Subtrahend, Base, Rent, Rate, Other, Result };

struct ShuekiColumn {
    ShuekiRole role;
    const char* caption;
    const char* unit;
    const char* field;
    // There is one value edge for both cases because the rent column only shifts the left side of
    // the rate column. In the first layout the rate column spans 97 + 39 or 113 + 23, ending at
    // 136 both times, and its value is right-aligned at 134.
    double x, w, right;        // without the rent column
    double xRent, wRent;       // with it (the rent column itself: its only place)
};

struct ShuekiLayout {
    // Kept from left to right, which is also the order of the signs; the result column must stay
    // last, since resultLeft and the formula rely on it.
    std::vector<ShuekiColumn> columns;
};

// The rent column is present only with "収益家賃等補正" 1.
bool hasRentColumn(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("収益家賃等補正")) == 1;
}

// For kind 2 the table shows income and costs and the formula becomes (ア-イ)÷ウ×エ. For other kinds
// it shows income and net income, and the formula starts from the second column: イ÷ウ×エ, or イ×ウ÷エ×オ
// with the rent column.
ShuekiLayout junShuekiLayout(int hyokaKbn)
{
    const bool net = hyokaKbn != 2;
    return {{
        {net ? ShuekiRole::Amount : ShuekiRole::Minuend, "総収益", "(円)", "F_SO_SHUEKI", 33, 32, 63, 33, 32},
        {net ? ShuekiRole::Base : ShuekiRole::Subtrahend, net ? "純収益" : "総費用", "(円)",
         net ? "F_JUN_SHUEKI" : "F_SO_HIYO", 65, 32, 95, 65, 32},
        {ShuekiRole::Rent, "家賃等", "補正", "F_YATIN_RITU", 97, 16, 111, 97, 16},
        {ShuekiRole::Rate, "還元利回り", "", "F_RATE", 97, 39, 134, 113, 23},
        {ShuekiRole::Other, "その他", "補正", "F_SONOTA_RITU", 136, 17, 151, 136, 17},
        {ShuekiRole::Result, "収益価格", "(円)", "F_SHUEKI_KAKAKU", 153, 35, 186, 153, 35},
    }};
}

// Shows income, costs and net income side by side; only the net income enters the formula, ウ÷エ×オ
// without rent.
ShuekiLayout soHiyoLayout()
{
    return {{
        {ShuekiRole::Amount, "総収益", "(円)", "F_SO_SHUEKI", 33, 26, 58, 33, 26},
        {ShuekiRole::Amount, "総費用", "(円)", "F_SO_HIYO", 59, 26, 84, 59, 26},
        {ShuekiRole::Base, "純収益", "(円)", "F_JUN_SHUEKI", 85, 26, 110, 85, 26},
        {ShuekiRole::Rent, "家賃等", "補正", "F_YATIN_RITU", 111, 14, 124, 111, 14},
        {ShuekiRole::Rate, "還元利回り", "", "F_RATE", 111, 31, 141, 125, 17},
        {ShuekiRole::Other, "その他", "補正", "F_SONOTA_RITU", 142, 14, 155, 142, 14},
        {ShuekiRole::Result, "収益価格", "(円)", "F_SHUEKI_KAKAKU", 156, 32, 186, 156, 32},
    }};
}

// Here gross income itself is the base, so the formula is ア÷イ×ウ, or ア×イ÷ウ×エ with rent.
ShuekiLayout araRimawariLayout()
{
    return {{
        {ShuekiRole::Base, "総収益", "(円)", "F_SO_SHUEKI", 33, 47, 78, 33, 47},
        {ShuekiRole::Rent, "家賃等", "補正", "F_YATIN_RITU", 80, 16, 94, 80, 16},
        {ShuekiRole::Rate, "粗利回り", "", "F_RATE", 80, 39, 117, 96, 23},
        {ShuekiRole::Other, "その他", "補正", "F_SONOTA_RITU", 119, 17, 134, 119, 17},
        {ShuekiRole::Result, "収益価格", "(円)", "F_SHUEKI_KAKAKU", 136, 52, 186, 136, 52},
    }};
}

// The columns printed under the run's options, at their place.
std::vector<ShuekiColumn> shuekiColumns(const clsPrintRpt& run, const ShuekiLayout& layout)
{
    const bool rent = hasRentColumn(run);
    std::vector<ShuekiColumn> out;
    // Taken by value, so that moving a column does not alter the layout passed in.
    for (ShuekiColumn c : layout.columns) {
        if (c.role == ShuekiRole::Rent && !rent)
            continue;
        if (rent) {
            c.x = c.xRent;
            c.w = c.wRent;
        }
        out.push_back(c);
    }
    return out;
}

double resultLeft(const std::vector<ShuekiColumn>& columns)
{
    return columns.back().x;
}

void drawShuekiRow(clsPrintRpt& run, const std::vector<ShuekiColumn>& columns, double height, bool inner)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, kShuekiRight - 33, height);
    // The line at 33 is left out because the box already draws it, and the result column's because
    // its left edge is drawn bold below.
    if (inner)
        for (const ShuekiColumn& c : columns)
            if (c.x > 33 && c.role != ShuekiRole::Result)
                run.DrawLine(c.x, run.CurY, c.x, run.CurY + height);
    run.DrawBoldLine(resultLeft(columns), run.CurY, resultLeft(columns), run.CurY + height);
    run.DrawBoldLine(kShuekiRight, run.CurY, kShuekiRight, run.CurY + height);
}

void printShuekiHead(clsPrintRpt& run, const std::vector<ShuekiColumn>& columns)
{
    if (run.BottomY < run.CurY + 20 + 9)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.SetFont(10, false, kMinchoShueki);
    drawShuekiRow(run, columns, 20, true);
    run.DrawBoldLine(resultLeft(columns), run.CurY, kShuekiRight, run.CurY);
    // The formula follows the columns; the difference of two amounts enters
    // as one bracketed operand.
    QString sign = QStringLiteral("ア");
    QString formula;
    // The signs and the formula are built in one pass. An Amount takes a sign but stays out of the
    // formula, a Base starts the formula afresh, and the later factors are appended, so column
    // order decides the order of the operations.
    for (const ShuekiColumn& c : columns) {
        const QString own = sign;
        switch (c.role) {
        case ShuekiRole::Amount: break;
        case ShuekiRole::Minuend: formula = QStringLiteral("(") + own; break;
        case ShuekiRole::Subtrahend: formula += QStringLiteral("-") + own + QStringLiteral(")"); break;
        case ShuekiRole::Base: formula = own; break;
        case ShuekiRole::Rent:
        case ShuekiRole::Other: formula += QStringLiteral("×") + own; break;
        case ShuekiRole::Rate: formula += QStringLiteral("÷") + own; break;
        case ShuekiRole::Result: break;
        }
        // Only the result column shows the formula, which is complete by then because that column
        // comes last.
        const QString third = c.role == ShuekiRole::Result
                                  ? vb::StrConvNarrow(AppendTogoResult(run, formula, run.TogoMark, own))
                                  : own;
        DrawColumnCaption(run, c.x, c.w, {QString::fromUtf8(c.caption), QString::fromUtf8(c.unit), third});
        // Advances once per printed column, so leaving out the rent column causes no gap in the
        // signs.
        sign = NextKana(sign, 1);
    }
    run.CurY += 20;
}

QString shuekiCell(const clsPrintRpt& run, const TableRecord& rec, const ShuekiColumn& c)
{
    switch (c.role) {
    case ShuekiRole::Rent: return vb::Format(vb::Variant(CnvNumVal(rec.COLDATA(QString::fromLatin1(c.field)))),
                                             QStringLiteral("0.00"));
    case ShuekiRole::Rate: return TableRate(run, rec, c.field, QStringLiteral("還元利回り")) + QStringLiteral("％");
    case ShuekiRole::Other: return TableRate(run, rec, c.field, QStringLiteral("収益その他補正"));
    default: return TableAmount(rec, c.field);
    }
}

void printShuekiTable(clsPrintRpt& run, const TableRecord& rec, const ShuekiLayout& layout)
{
    const std::vector<ShuekiColumn> columns = shuekiColumns(run, layout);
    printShuekiHead(run, columns);
    drawShuekiRow(run, columns, 9, true);
    for (const ShuekiColumn& c : columns) {
        const QString text = shuekiCell(run, rec, c);
        // The correction column is only 14 to 17 wide, so a text of more than 8 ANSI bytes goes
        // down to size 8. Size 10 must come back at once, as the result column follows.
        const bool small = c.role == ShuekiRole::Other && LenAnsi(text) > 8;
        if (small)
            run.SetFont(8, false, kMinchoShueki);
        DrawRightValue(run, c.right, 2, text);
        if (small)
            run.SetFont(10, false, kMinchoShueki);
    }
    run.CurY += 9;
    run.DrawBoldLine(resultLeft(columns), run.CurY, kShuekiRight, run.CurY);
}

QString methodLine(int hyokaKbn)
{
    switch (hyokaKbn) {
    case 0:
    case 2: return QStringLiteral("　（純収益を還元利回りで還元する方法による）");
    case 3: return QStringLiteral("　（ＤＣＦ法による）");
    default: return QStringLiteral("　（総収益を粗利回りで還元する方法による）");
    }
}

void shuekiLine(clsPrintRpt& run, double x, double pitch, const QString& words)
{
    run.PageCanvas->setAlignment(0);
    QString text = words;
    run.PrintText(x, pitch, text, 12, false, kMinchoShueki);
}

}  // namespace

void PrintShuekiKakaku(clsPrintRpt& run, std::int32_t group, const QString& numeral)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    const std::vector<std::int32_t> nodes = ListEvaluatedChildren(run, group, 6);
    if (nodes.empty())
        return;
    shuekiLine(run, 29, 9, numeral + QStringLiteral("　収益価格の試算"));
    for (std::int32_t node : nodes) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), 6, run.ReportCode(), node, rec);
        // A property without a record is printed from a new blank one, so the code below can read
        // its columns.
        if (!rec)
            rec = NewBukkenRec(6);
        const auto column = [&](const char* name) { return rec->COLDATA(QString::fromLatin1(name)); };
        const int kbn = CnvLngVal(column("F_HYOKA_KBN"));
        shuekiLine(run, 23, 6, methodLine(kbn));
        if (nodes.size() > 1)
            shuekiLine(run, 29, 6, GetBukkenNo(run.Db(), node));
        run.PageCanvas->setAlignment(0);
        run.PrintBun(NullToStr(column("F_HYOKA_RIYU_BUN")).toString(), 12, 76, 29, 6, false, false);
        // Kind 2 has two forms: with F_JUN_SHUEKI_CHK at 0 it uses the narrower table with the
        // bracketed difference, otherwise the one with a separate net income column. Kind 3 is the
        // DCF table, and any kind other than 0, 2 and 3 falls through to the gross-yield table, in
        // step with methodLine.
        if (kbn == 0 || (kbn == 2 && CnvLngVal(column("F_JUN_SHUEKI_CHK")) == 0))
            PrintJunShuekiTable(run, *rec);
        else if (kbn == 2)
            PrintSoHiyoTable(run, *rec);
        else if (kbn == 3)
            PrintDcfTable(run, *rec, 33);
        else
            PrintAraRimawariTable(run, *rec);
        run.CurY += 6;
        run.PageCanvas->setAlignment(0);
        run.PrintBun(NullToStr(column("F_SONOTA_BUN")).toString(), run.HoseiFontSize,
                     run.HoseiFontSize == 10.5 ? 86 : 88, 35, 6, false, false);
        // The cash-flow sheet comes after the supplementary text, and the report format decides
        // between its two versions: below 12, or 12 and above.
        if (kbn == 3) {
            if (run.ShosikiType < 12)
                PrintCashFlowTable(run, *rec);
            else
                PrintCashFlowTableStd(run, *rec);
        }
    }
}

void PrintJunShuekiTable(clsPrintRpt& run, const TableRecord& rec, double)
{
    printShuekiTable(run, rec, junShuekiLayout(CnvLngVal(rec.COLDATA(QStringLiteral("F_HYOKA_KBN")))));
}

void PrintSoHiyoTable(clsPrintRpt& run, const TableRecord& rec, double)
{
    printShuekiTable(run, rec, soHiyoLayout());
}

void PrintAraRimawariTable(clsPrintRpt& run, const TableRecord& rec, double)
{
    printShuekiTable(run, rec, araRimawariLayout());
}

void PrintJunShuekiTableHead(clsPrintRpt& run, int hyokaKbn)
{
    printShuekiHead(run, shuekiColumns(run, junShuekiLayout(hyokaKbn)));
}

void PrintSoHiyoTableHead(clsPrintRpt& run, int)
{
    printShuekiHead(run, shuekiColumns(run, soHiyoLayout()));
}

void PrintAraRimawariTableHead(clsPrintRpt& run, int)
{
    printShuekiHead(run, shuekiColumns(run, araRimawariLayout()));
}

void DrawJunShuekiTableRow(clsPrintRpt& run, double height, bool inner)
{
    // Any kind would do here: it changes the roles, captions and fields of the first two columns
    // but not their positions, and the rules depend only on positions and on which column is the
    // result.
    drawShuekiRow(run, shuekiColumns(run, junShuekiLayout(0)), height, inner);
}

void DrawSoHiyoTableRow(clsPrintRpt& run, double height, bool inner)
{
    drawShuekiRow(run, shuekiColumns(run, soHiyoLayout()), height, inner);
}

void DrawAraRimawariTableRow(clsPrintRpt& run, double height, bool inner)
{
    drawShuekiRow(run, shuekiColumns(run, araRimawariLayout()), height, inner);
}
