/*
 * Prints the table that breaks a group's reconciled price down into the value of each property.
 * The options are read into one layout, which gives the rules and the row values their x
 * positions; the caption list repeats the same positions as plain numbers, so the two must be
 * changed together. printChoseiSection reads the group's record, prints heading and text on a new
 * page, and passes its drawing steps to PrintValueTableRows, which runs through the valued
 * properties. Rates and values are printed from the records and are not recalculated from the
 * formula shown in the caption.
 */
#include "print/PrintHyokaHanteiChosei.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <cmath>
#include <vector>

namespace {

const QString kMinchoHanteiChosei = QStringLiteral("ＭＳ 明朝");

// One caption column: its box, caption lines (the sign goes where the line
// holds "%s") and the operator entering its sign in the formula.
struct ChoseiCaption {
    double x;
    double width;
    QStringList lines;
    QString op;
};

// The layout of one of the two tables, from the group's options.
struct HanteiChoseiLayout {
    // Set by the caller and not by an option; it switches the whole table to the tighter positions
    // that make room for the assumed-debt column.
    bool debt = false;
    bool share = false;
    bool market = false;
    // 2 means the occupancy deduction is a yen amount and is subtracted; any other value means a
    // rate that is multiplied.
    std::int32_t senyu = 0;
    // 2 removes the other-deduction column, 1 subtracts the deduction, and the remaining values
    // multiply by it.
    std::int32_t kojo = 0;

    double height() const { return debt ? 24 : 20; }
    double firstRight() const { return debt ? 65 : 72; }
    double koseiRight() const { return debt ? 74 : 83; }
    // With the debt column the value always starts at 160. Without it, a missing other deduction
    // lets the value column start at 141 and so grow from 30 to 47 mm.
    double valueLeft() const { return debt ? 160 : (kojo == 2 ? 141 : 158); }
    // Share column x..right, bar from..to.
    double shareRight() const { return debt ? (market ? 88 : 93) : 100; }
    double marketLeft() const { return share ? shareRight() : koseiRight(); }
    double marketRight() const { return debt ? (share ? 97 : 90) : (share ? 111 : 100); }
    // The auction column starts where the last optional column ends, while its right edge is
    // fixed, so it takes up the width of the columns left out. Without debt it runs from 111 to
    // 122 with both share and market, and from 83 to 122 with neither.
    double auctionLeft() const { return market ? marketRight() : share ? shareRight() : koseiRight(); }
    double auctionRight() const { return debt ? 106 : 122; }
    double occupancyRight() const { return debt ? 122 : 141; }
    double kojoRight() const { return debt ? 141 : 158; }
    // Without the other deduction the debt column also fills that space, 122 to 160 instead of 141
    // to 160.
    double debtLeft() const { return kojo == 2 ? 122 : 141; }
    std::vector<double> lines() const
    {
        // Inner rules from left to right. The left edge of the value column is left to
        // drawChoseiRules, which draws it bold; without debt and other deduction that edge falls
        // on the 141 listed here.
        std::vector<double> x{44, firstRight(), koseiRight()};
        if (share)
            x.push_back(shareRight());
        if (market)
            x.push_back(marketRight());
        x.push_back(auctionRight());
        if (debt) {
            x.push_back(122);
            if (kojo != 2)
                x.push_back(141);
        } else {
            x.push_back(141);
        }
        return x;
    }
};

// The exported caption and row functions call this again each time, so the options must stay the
// same between a caption row and the rows below it.
HanteiChoseiLayout choseiLayout(const clsPrintRpt& run, bool debt)
{
    HanteiChoseiLayout l;
    l.debt = debt;
    l.share = run.Option.Settei("共有持分割合") == 1;
    const std::int32_t market = run.Option.Settei("市場性修正率");
    l.market = market == 1 || market == 3;
    l.senyu = run.Option.Settei("占有減価");
    l.kojo = run.Option.Settei("その他の控除減価");
    return l;
}

// Draws from CurY downwards and leaves CurY as it is, so the values of the same row can be placed
// afterwards.
void drawChoseiRules(clsPrintRpt& run, const HanteiChoseiLayout& l, double height, bool lines, bool merged)
{
    run.SetPen(1, 1, 0);
    const double y = run.CurY;
    // The top edge skips the stretch from 44 to firstRight, the reconciled-price column. No bottom
    // edge is drawn either: it comes from the top of the next row or from the closing steps of the
    // section.
    if (merged) {
        run.DrawLine(33, y, 33, y + height);
        run.DrawLine(188, y, 188, y + height);
        run.DrawLine(33, y, 44, y);
        run.DrawLine(l.firstRight(), y, 188, y);
    } else {
        run.DrawBox(33, y, 155, height);
    }
    if (lines)
        for (double x : l.lines())
            run.DrawLine(x, y, x, y + height);
    // Drawn after the thin rules, so that the bold strokes lie on top where both share a position,
    // as at 188.
    run.DrawBoldLine(l.valueLeft(), y, l.valueLeft(), y + height);
    run.DrawBoldLine(188, y, 188, y + height);
}

// The entries must stay in order from left to right, because choseiHead hands out the signs and
// builds the formula in list order. The first entry has no operator, as it opens the formula.
std::vector<ChoseiCaption> choseiCaptions(const HanteiChoseiLayout& l)
{
    const QString s = QStringLiteral("%s");
    const QString times = QStringLiteral("×");
    const QString minus = QStringLiteral("－");
    std::vector<ChoseiCaption> out;
    if (l.debt) {
        out.push_back({44, 21, {"調整後の", "合計価格", "(円)" + s}, QString()});
        out.push_back({65, 9, {"構成", "比", "(％)", s}, times});
        if (l.share)
            out.push_back(l.market ? ChoseiCaption{74, 14, {"共有持", "分割合", s}, times}
                                   : ChoseiCaption{74, 19, {"共有持分", "割合", s}, times});
        if (l.market)
            out.push_back(l.share ? ChoseiCaption{88, 9, {"市場", "性修", "正率", s}, times}
                                  : ChoseiCaption{74, 16, {"市場性", "修正率", QString(), s}, times});
        // The caption is broken to suit the width left over: two characters a line at 9 mm (97 to
        // 106), three at 13 mm (93 to 106), and four at 16 mm or more.
        const double ax = l.auctionLeft();
        if (l.share && l.market)
            out.push_back({ax, 106 - ax, {"競売", "市場", "修正", "率", s}, times});
        else if (l.share)
            out.push_back({ax, 106 - ax, {"競売市", "場修正", "率", s}, times});
        else
            out.push_back({ax, 106 - ax, {"競売市場", "修正率", s}, times});
        out.push_back({106, 16, {"占有減価", l.senyu == 2 ? QString() : QStringLiteral("率"), s},
                       l.senyu == 2 ? minus : times});
        if (l.kojo != 2)
            out.push_back({122, 19, {"その他の", l.kojo == 0 ? "控除減価率" : "控除減価", s},
                           l.kojo == 1 ? minus : times});
        out.push_back({l.debtLeft(), 160 - l.debtLeft(), {"引受債務相", "当額(円)", s}, minus});
        return out;
    }
    out.push_back({44, 28, {"調整後の合計", "価格　(円)", s}, QString()});
    out.push_back({72, 11, {"構成比", "(％)", s}, times});
    if (l.share)
        out.push_back({83, 17, {"共有持分", "割合", s}, times});
    if (l.market)
        out.push_back(l.share ? ChoseiCaption{100, 11, {"市場性", "修正", "率　" + s}, times}
                              : ChoseiCaption{83, 17, {"市場性", "修正率", s}, times});
    const double ax = l.auctionLeft();
    out.push_back({ax, 122 - ax, {"競売市", "場修正", "率　" + s}, times});
    out.push_back({122, 19, {"占有減価", l.senyu == 2 ? QString() : QStringLiteral("率"), s},
                   l.senyu == 2 ? minus : times});
    if (l.kojo != 2)
        out.push_back({141, 17, {"その他の", "控除減価", l.kojo == 0 ? "率 " + s : s}, l.kojo == 1 ? minus : times});
    return out;
}

// Draws the caption row at CurY and moves CurY below it. Signs go only to columns that are
// present, so the letters in the captions and in the formula agree for any set of options.
void choseiHead(clsPrintRpt& run, const HanteiChoseiLayout& l, std::int32_t sharedUse)
{
    BeginCaptionBlock(run, l.height());
    drawChoseiRules(run, l, l.height(), true, false);
    run.DrawBoldLine(l.valueLeft(), run.CurY, 188, run.CurY);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    QString sign = QStringLiteral("ア");
    QString formula;
    for (const ChoseiCaption& c : choseiCaptions(l)) {
        const QString s = sign;
        sign = NextKana(sign, 1);
        // The 20 mm caption breaks a long formula before the other-deduction term.
        const bool kojoTerm = !l.debt && l.kojo != 2 && c.x == 141;
        // With both share and market columns, six signs and five operators precede this term, 11
        // characters, so it goes on a new line. With only one of them there are 9 and the formula
        // stays on one line.
        if (kojoTerm && formula.size() > 10)
            formula += QStringLiteral("\r\n");
        formula += c.op + s;
        QStringList lines;
        for (const QString& line : c.lines)
            lines << QString(line).replace(QStringLiteral("%s"), s);
        DrawColumnCaption(run, c.x, c.width, lines);
    }
    const QString title = sharedUse < 1 ? QStringLiteral("評価額") : QStringLiteral("内訳価格");
    QStringList lines{title, QStringLiteral("(円)")};
    // The formula is narrowed to half-width characters to fit the column, then split at the break
    // put in above so that each part becomes a caption line of its own.
    lines += vb::StrConvNarrow(formula).split(QStringLiteral("\r\n"));
    DrawColumnCaption(run, l.valueLeft(), 188 - l.valueLeft(), lines);
    run.CurY += l.height();
}

QString rateText(const clsPrintRpt& run, const TableRecord& rec, const char* column, const char* item)
{
    return vb::Format(vb::Variant(RecordNumber(rec, column)), run.Option.FormatString(item));
}

// Prints one property's row without moving CurY, unlike choseiHead. The price passed in is the
// group's, so the same figure stands in each row of the table.
void choseiRow(clsPrintRpt& run, const HanteiChoseiLayout& l, const ValuedNode& n, const TableRecord& rec, double chosei)
{
    drawChoseiRules(run, l, 9, true, true);
    run.SetFont(10, false, kMinchoHanteiChosei);
    PrintBukkenNoCell(run, n.node);
    DrawRightValue(run, l.firstRight() - 1, 2, FormatYen(std::llround(chosei)));
    DrawRightValue(run, l.koseiRight() - 1, 2, rateText(run, rec, "F_KOSEIHI", "構成割合"));
    if (l.share) {
        const double x = l.koseiRight();
        const double right = l.shareRight();
        DrawShareCell(run, rec, x, right - x, x + (l.debt ? 1 : 2), right - 1, right, 9, 9);
    }
    if (l.market)
        DrawRightValue(run, l.marketRight() - 1, 2, rateText(run, rec, "F_SIJO_RITU", "市場性修正率"));
    DrawRightValue(run, l.auctionRight() - 1, 2, rateText(run, rec, "F_QUELBO_RITU", "競売市場性修正率"));
    // A rate of zero is shown as a dash, with a full-width space holding it off the rule; an
    // amount goes through FormatYen even when it is zero.
    QString occupancy;
    if (l.senyu == 2)
        occupancy = FormatYen(std::llround(RecordNumber(rec, "F_SENYU_GAKU")));
    else if (RecordNumber(rec, "F_SENYU_RITU") == 0)
        occupancy = QStringLiteral("─　");
    else
        occupancy = rateText(run, rec, "F_SENYU_RITU", "占有減価");
    DrawRightValue(run, l.occupancyRight() - 1, 2, occupancy);
    if (l.kojo != 2)
        DrawRightValue(run, l.kojoRight() - 1, 2, GetKojoText(rec, run.Option));
    if (l.debt)
        DrawRightValue(run, 159, 2, FormatYen(std::llround(RecordNumber(rec, "F_HIKIUKESAIMU"))));
    DrawRightValue(run, 186, 2, FormatYen(std::llround(RecordNumber(rec, "F_HYOKAGAKU"))));
}

void printChoseiSection(clsPrintRpt& run, std::int32_t group, bool debt)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // 2 stands for lump sums per lot: the lump row then prints the sum passed to it, and otherwise
    // the group's stored price.
    const std::int32_t ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    const double chosei = CnvNumVal(g.COLDATA(ClsTGroup::col("F_CHOSEI_KAKAKU")));
    const std::int64_t stored = std::llround(CnvNumVal(g.COLDATA(ClsTGroup::col("F_IKKATU_KAKAKU"))));
    // This count decides the numbered subheading, the wording of the result caption and whether
    // lump-sum rows are allowed.
    const std::int32_t sharedUse = CountBukken(run.Db(), group, 14, QString(), run.ReportCode());
    run.AddRptPage(12);
    run.HeadingNo = 1;
    const auto heading = [&](double x, const QString& words) {
        run.PageCanvas->setAlignment(0);
        double pitch = 6;
        QString text = words;
        run.PrintText(x, pitch, text, 12, false, kMinchoHanteiChosei);
    };
    heading(23, QStringLiteral("Ⅲ．評価額の判定"));
    if (sharedUse > 0) {
        heading(35, GetCircledNo(run.HeadingNo) + QStringLiteral("不動産の内訳価格"));
        ++run.HeadingNo;
    }
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_HYOKA_HANTEI_BUN"))).toString(), 12, 76, 29, 6, false, true);

    const HanteiChoseiLayout l = choseiLayout(run, debt);
    // The steps hold references to the locals of this function, so they must not be kept or called
    // after it returns.
    ValueTableSteps steps;
    steps.head = [&] { choseiHead(run, l, sharedUse); };
    steps.close = [&](bool atBreak) {
        // A row left open for its lump-sum row is closed at a page's foot by a rule.
        if (atBreak) {
            run.SetPen(1, 1, 0);
            run.DrawLine(33, run.CurY, 188, run.CurY);
        }
        run.DrawBoldLine(l.valueLeft(), run.CurY, 188, run.CurY);
    };
    steps.row = [&](const ValuedNode& n, const TableRecord& rec) { choseiRow(run, l, n, rec, chosei); };
    // The full box, drawn unmerged, closes the reconciled-price column that the rows above left
    // open. Inner rules are left out so that the title can spread across the columns.
    steps.lumpRow = [&](std::int64_t sum) {
        drawChoseiRules(run, l, 9, false, false);
        DrawCentredValue(run, 33, debt ? 127 : 99, 2, QStringLiteral("一括価格（合計）"));
        DrawRightValue(run, 186, 2, FormatYen(ikkatu == 2 ? sum : stored));
    };
    // A row that no lump-sum row follows is closed by a rule across the
    // table, the reconciled-price column included.
    steps.withoutLump = [&](bool) {
        run.SetPen(1, 1, 0);
        run.DrawLine(33, run.CurY, 188, run.CurY);
    };
    PrintValueTableRows(run, ListValuedNodes(run, group, ikkatu == 2), ikkatu, sharedUse == 0, steps);
    PrintGroupHoseiText(run, NullToStr(g.COLDATA(ClsTGroup::col("F_TOTI_HOSEI_BUN"))).toString());
}

}  // namespace

void PrintHyokaHanteiChosei(clsPrintRpt& run, std::int32_t group)
{
    printChoseiSection(run, group, false);
}

void PrintHyokaHanteiHikiuke(clsPrintRpt& run, std::int32_t group)
{
    printChoseiSection(run, group, true);
}

// Takes its layout from the current options, so it can be called without the section; CurY ends 20
// mm lower.
void PrintHyokaHanteiHeadShueki(clsPrintRpt& run, std::int32_t sharedUse)
{
    choseiHead(run, choseiLayout(run, false), sharedUse);
}

void PrintHyokaHanteiHeadSaimu(clsPrintRpt& run, std::int32_t sharedUse)
{
    choseiHead(run, choseiLayout(run, true), sharedUse);
}

// CurY is not moved; the caller adds the height once the row's values are written.
void DrawHyokaHanteiRowShueki(clsPrintRpt& run, double height, bool lines, bool merged)
{
    drawChoseiRules(run, choseiLayout(run, false), height, lines, merged);
}

void DrawHyokaHanteiRowSaimu(clsPrintRpt& run, double height, bool lines, bool merged)
{
    drawChoseiRules(run, choseiLayout(run, true), height, lines, merged);
}
