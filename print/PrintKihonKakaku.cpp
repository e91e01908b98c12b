/*
 * Prints the table that leads from a comparison price per square metre to the price of each
 * evaluated unit. A KihonLayout describes the table as data: column spans, captions, the value
 * each column shows and the inner rules. kihonLayout builds the older order and kihonLayoutStd the
 * standard one, and the same drawing functions serve both. printKihonTable finds the floor wording
 * and the units, then builds the layout once, so heads and rows agree on every page. To alter a
 * column, change the layout builder, keeping its span, the rules and the formula signs in step.
 */
#include "print/PrintKihonKakaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "platform/report/ReportPage.h"
#include "print/CaptionTexts.h"
#include "print/PrintHijunhyo.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHijun.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace {

const QString kMinchoKihon = QStringLiteral("ＭＳ 明朝");

// Names which value printKihonCells puts into a column, so the cells follow the layout whatever
// the column order is.
enum class KihonValue { Base, Area, Rate, Share, Market, Price };

// One column of a layout: its span, caption lines, a small note under them
// (size and height below the row's top) and its value.
struct KihonColumn {
    double x, right;
    QStringList caption;
    KihonValue value;
    QString note = {};
    double noteSize = 0, noteY = 0;
};

// priceLeft() reads the last column, so it is the price column's edge only when price is true. The
// builders therefore add the price column last.
struct KihonLayout {
    std::vector<KihonColumn> columns;
    // x positions between the frame's edges; the left edge of the price column gets a bold line
    // from drawKihonRules.
    std::vector<double> thin;  // inner rules
    double boxRight = 188;
    bool price = true;
    double priceLeft() const { return columns.back().x; }
};

const QString kKihonNoteLines = QStringLiteral("(階層･位置\r\n･品等程度)");

// The first column of both layouts, under the comparison node's floor word.
KihonColumn kihonBaseColumn(int hyokiKbn)
{
    return {33, 61,
            {ClsTHijun::HyokiLabel(hyokiKbn), QStringLiteral("比準価格"), QStringLiteral("(円／㎡)"), QStringLiteral("ア")},
            KihonValue::Base};
}

KihonColumn kihonShareColumn()
{
    return {110, 128, {QStringLiteral("共有持分"), QStringLiteral("割合"), QString(), QStringLiteral("エ")}, KihonValue::Share};
}

// The older formats: base price, area, rate [, share], market correction [, price].
KihonLayout kihonLayout(const clsPrintRpt& run, int hyokiKbn, bool priceColumn, bool basicPrice)
{
    const bool share = HasShareColumn(run);
    KihonLayout l;
    l.price = priceColumn;
    // The signs ア, イ, ウ are written out in the captions, so they must match the formula of the
    // price column when columns are moved or added.
    l.columns = {
        kihonBaseColumn(hyokiKbn),
        {61, 94, {QStringLiteral("専有面積"), QStringLiteral("(㎡)"), QString(), QStringLiteral("イ")}, KihonValue::Area},
        {94, 110, {QStringLiteral("個別格"), QStringLiteral("差率"), QString(), QStringLiteral("ウ")}, KihonValue::Rate,
         kKihonNoteLines, 6, 19},
    };
    if (share)
        l.columns.push_back(kihonShareColumn());
    // The market column runs to 144 (after the share) or 128.
    const double m = share ? 128 : 110;
    // With a share column the market column runs from 128 to 144 and the price is 44 wide; without
    // it the market column takes 110 to 128 and the price is 60 wide.
    const double priceLeft = share ? 144 : 128;
    l.columns.push_back({m, priceLeft,
                         {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), QString(),
                          share ? QStringLiteral("オ") : QStringLiteral("エ")},
                         KihonValue::Market});
    l.thin = {61, 94, 110};
    if (share)
        l.thin.push_back(128);
    // The share column adds one factor, so the result sign moves from ｵ to ｶ. AppendTogoResult
    // receives the plain product and the result sign together with run.TogoMark.
    if (priceColumn) {
        const QString formula = AppendTogoResult(run, share ? QStringLiteral("ｱ×ｲ×ｳ×ｴ×ｵ") : QStringLiteral("ｱ×ｲ×ｳ×ｴ"),
                                                 run.TogoMark, share ? QStringLiteral("ｶ") : QStringLiteral("ｵ"));
        l.columns.push_back({priceLeft, 188,
                             {basicPrice ? QStringLiteral("基本価格") : QStringLiteral("比準価格"), QString(),
                              QStringLiteral("(円)"), formula},
                             KihonValue::Price});
    } else {
        // With no price column the frame ends where the price would have begun, and the frame
        // itself closes the market column.
        l.boxRight = priceLeft;
    }
    return l;
}

// The standard formats: base price, rate, area [, share], price.
KihonLayout kihonLayoutStd(const clsPrintRpt& run, int hyokiKbn, bool priceColumn)
{
    const bool share = HasShareColumn(run);
    KihonLayout l;
    l.price = priceColumn;
    // The share column squeezes the two before it: the rate takes 61 to 77 instead of 61 to 94,
    // and the area 77 to 110 instead of 94 to 128. The note under the rate is then split over two
    // lines and starts 2 mm higher.
    l.columns = {
        kihonBaseColumn(hyokiKbn),
        {61, share ? 77.0 : 94.0, {QStringLiteral("個別"), QStringLiteral("格差"), QString(), QStringLiteral("イ")},
         KihonValue::Rate, share ? kKihonNoteLines : QStringLiteral("(階層･位置･品等程度)"), 8, share ? 17.0 : 19.0},
        {share ? 77.0 : 94.0, share ? 110.0 : 128.0,
         {QStringLiteral("専有面積"), QStringLiteral("(㎡)"), QString(), QStringLiteral("ウ")}, KihonValue::Area},
    };
    l.thin = share ? std::vector<double>{61, 77, 110} : std::vector<double>{61, 94};
    // Without a price column the frame already ends at 128, so a thin rule there is asked for only
    // when the price follows.
    if (share && priceColumn)
        l.thin.push_back(128);
    if (share)
        l.columns.push_back(kihonShareColumn());
    if (priceColumn) {
        const QString formula = AppendTogoResult(run, share ? QStringLiteral("ｱ×ｲ×ｳ×ｴ") : QStringLiteral("ｱ×ｲ×ｳ"),
                                                 run.TogoMark, share ? QStringLiteral("ｵ") : QStringLiteral("ｴ"));
        l.columns.push_back(
            {128, 188, {QStringLiteral("比準価格"), QString(), QStringLiteral("(円)"), formula}, KihonValue::Price});
    } else {
        l.boxRight = 128;
    }
    return l;
}

// Leaves run.CurY as it is; callers advance it after filling the row. With inner off, the frame
// and the price column's bold sides still appear.
void drawKihonRules(clsPrintRpt& run, const KihonLayout& l, double height, bool inner)
{
    const double y = run.CurY;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, y, l.boxRight - 33, height);
    if (inner)
        for (double x : l.thin)
            run.DrawLine(x, y, x, y + height);
    if (l.price) {
        run.DrawBoldLine(l.priceLeft(), y, l.priceLeft(), y + height);
        run.DrawBoldLine(188, y, 188, y + height);
    }
}

// The bold line along the top of the price column is drawn here only, so rows that follow add just
// the sides.
void printKihonHead(clsPrintRpt& run, const KihonLayout& l)
{
    BeginCaptionBlock(run, 24);
    run.PageCanvas->setAlignment(0);
    drawKihonRules(run, l, 24, true);
    if (l.price)
        run.DrawBoldLine(l.priceLeft(), run.CurY, 188, run.CurY);
    run.SetFont(10, false, kMinchoKihon);
    for (const KihonColumn& c : l.columns) {
        DrawColumnCaption(run, c.x, c.right - c.x, c.caption);
        if (!c.note.isEmpty())
            DrawCentredNote(run, c.x, c.right - c.x, c.noteY, c.noteSize, c.note);
    }
    run.CurY += 24;
}

// Values are right-aligned 1 mm inside their column, except the price, which ends at 186, and the
// share, which DrawShareCell fits into the whole span as a fraction.
void printKihonCells(clsPrintRpt& run, const KihonLayout& l, const TableRecord& man)
{
    for (const KihonColumn& c : l.columns) {
        const double right = c.right - 1;
        switch (c.value) {
        case KihonValue::Base: DrawRightValue(run, right, 2, TableAmount(man, "F_HYOJUN_HIJUN")); break;
        case KihonValue::Area: {
            // A flag other than 0 keeps two decimals: an area of 65.5 prints as 65.50, otherwise
            // as 65.5.
            const bool twoDecimals = CnvNumVal(man.COLDATA(QStringLiteral("F_CHK_ZERO_CALC"))) != 0;
            DrawRightValue(run, right, 2,
                           FmtPrint(man.COLDATA(QStringLiteral("F_YUKA_MEN_CALC2")),
                                    twoDecimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.##")));
            break;
        }
        case KihonValue::Rate:
            DrawRightValue(run, right, 2, TableRate(run, man, "F_KOBETU_RITU3", QStringLiteral("個別格差")));
            break;
        case KihonValue::Share:
            // Reads the unit's own numerator and denominator, F_KYOYU_BUNSI2 and F_KYOYU_BUNBO2,
            // in place of the function's defaults.
            DrawShareCell(run, man, c.x, c.right - c.x, c.x + 2, c.right - 1, c.right, 10, 9, "F_KYOYU_BUNSI2",
                          "F_KYOYU_BUNBO2");
            break;
        case KihonValue::Market:
            DrawRightValue(run, right, 2, TableRate(run, man, "F_SIJO_RITU3", QStringLiteral("市場性修正率")));
            break;
        case KihonValue::Price: DrawRightValue(run, 186, 2, TableAmount(man, "F_HIJUN_KAKAKU")); break;
        }
    }
}

// Takes a function instead of a finished layout because the first caption depends on the floor
// kind, which is known only after the comparison node has been read.
void printKihonTable(clsPrintRpt& run, std::int32_t group, const std::function<KihonLayout(int)>& layoutOf)
{
    // Without a comparison node, or without its row, the floor is 標準階.
    int hyokiKbn = 0;
    std::unique_ptr<TableRecord> hijun;
    if (const std::int32_t node = FirstHijunNode(run, group);
        node != 0 && ReadBukkenRec(run.Db(), 11, run.ReportCode(), node, hijun) && hijun)
        hyokiKbn = int(RecordNumber(*hijun, "F_HYOKI_KBN"));
    // A group without evaluated units prints nothing at all, and neither the height nor the font
    // is changed here.
    const std::vector<std::int32_t> units = ListEvaluatedChildren(run, group, 5);
    if (units.empty())
        return;
    const KihonLayout l = layoutOf(hyokiKbn);
    bool first = true;
    for (std::int32_t unit : units) {
        const auto man = ReadNodeRec(run, 5, unit);
        // The first row always needs a head; later ones get it only when 10 mm no longer fit. The
        // test must come before the rules, since the head moves CurY.
        if (first || !RowFits(run, 10))
            printKihonHead(run, l);
        first = false;
        drawKihonRules(run, l, 10, true);
        run.SetFont(10, false, kMinchoKihon);
        printKihonCells(run, l, *man);
        run.CurY += 10;
    }
    // Closes the price column after the last row. The 6 mm gap and the 12 pt font are then left
    // for the text that follows.
    if (l.price)
        run.DrawBoldLine(l.priceLeft(), run.CurY, 188, run.CurY);
    run.CurY += 6;
    run.SetFont(12, false, kMinchoKihon);
}

}  // namespace

// The lambda carries the two flags into the builder, while printKihonTable supplies the floor
// kind.
void PrintKihonKakaku(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice)
{
    printKihonTable(run, group, [&](int hyokiKbn) { return kihonLayout(run, hyokiKbn, priceColumn, basicPrice); });
}

// Draws the head alone for a floor kind the caller already knows, and moves CurY down by 24.
void PrintKihonTableHead(clsPrintRpt& run, int hyokiKbn, bool priceColumn, bool basicPrice)
{
    printKihonHead(run, kihonLayout(run, hyokiKbn, priceColumn, basicPrice));
}

// The floor kind 0 and the false flag only affect captions, which are not drawn here, so the rules
// match a table built with other values. priceColumn does move the edges and must equal the one
// given to the head.
void DrawKihonTableRow(clsPrintRpt& run, double height, bool priceColumn, bool inner)
{
    drawKihonRules(run, kihonLayout(run, 0, priceColumn, false), height, inner);
}

void PrintKihonKakakuStd(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool /*basicPrice*/)
{
    // The standard formats caption their price 比準価格 whatever the flag says.
    printKihonTable(run, group, [&](int hyokiKbn) { return kihonLayoutStd(run, hyokiKbn, priceColumn); });
}

void PrintKihonTableHeadStd(clsPrintRpt& run, int hyokiKbn, bool priceColumn, bool /*basicPrice*/)
{
    printKihonHead(run, kihonLayoutStd(run, hyokiKbn, priceColumn));
}

// Must be paired with the standard head: the older layout has its inner rules at other positions,
// for example 110 where this one without a share column has none.
void DrawKihonTableRowStd(clsPrintRpt& run, double height, bool priceColumn, bool inner)
{
    drawKihonRules(run, kihonLayoutStd(run, 0, priceColumn), height, inner);
}
