/*
 * Prints the breakdown of a group's machinery into evaluated prices: heading, reason text, one
 * table over all items, closing texts, and then PrintIkkatuKakaku. Three run options decide which
 * columns exist; uchiwakeColumns reads them once for the rows and again for each head, and
 * UchiwakeColumns turns them into column edges. Unlike the base price tables, items share one
 * table, so the row loop must close the price column and repeat the head at each page break. The
 * head also needs run.KyoyoSignList, so the base price section has to be printed before this one.
 */
#include "print/PrintKyoyoUchiwake.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/DrawKyoyoUtiwakeRule.h"
#include "print/FittedCellText.h"
#include "print/PrintIkkatuKakaku.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <vector>

namespace {

const QString kMinchoUchiwake = QStringLiteral("ＭＳ 明朝");

// The columns by "供用市場性修正率" (market), "供用占有減価" (occupancy unless
// 1) and "供用その他の控除減価率" (0 rate, 1 amount, 2 none).
struct UchiwakeColumns {
    // Market correction column, shown from 106 to 120 when set.
    bool market = false;
    bool senyu = false;
    // Tested as 1 for an amount and 2 for no column; any other value is treated as a rate.
    std::int32_t kojo = 0;

    // The auction column always ends at 134 and widens to the left, starting at 106, when there is
    // no market column.
    double auctionLeft() const { return market ? 120 : 106; }
    // The space from 134 to 166 belongs to the two deductions. If both are shown they meet at 148;
    // if one is shown it takes the full width; if neither is, the price column starts at 134.
    double priceLeft() const { return senyu || kojo != 2 ? 166 : 134; }
    double kojoLeft() const { return senyu ? 148 : 134; }
    double senyuRight() const { return kojo != 2 ? 148 : 166; }
};

UchiwakeColumns uchiwakeColumns(const clsPrintRpt& run)
{
    UchiwakeColumns c;
    const std::int32_t market = run.Option.Settei("供用市場性修正率");
    // 1 or 3 here, against 1 or 2 for the base price table, so the column can appear in one table
    // and not in the other.
    c.market = market == 1 || market == 3;
    c.senyu = run.Option.Settei("供用占有減価") != 1;
    c.kojo = run.Option.Settei("供用その他の控除減価率");
    return c;
}

// A machinery node and the top property it belongs to; a change of owner between neighbours is
// what closes a subtotal.
struct KyoyoNode {
    std::int32_t node = 0;
    std::int32_t owner = 0;
};

// Evaluated machinery in F_ROW order, with the owners filled in by a second pass over the codes.
// Totals compare neighbours only, so an owner whose items are not consecutive gets a total for
// each stretch.
std::vector<KyoyoNode> kyoyoNodes(clsPrintRpt& run, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 14 "
        "AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<KyoyoNode> out;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), 0});
    for (KyoyoNode& n : out)
        n.owner = GetTopBukken(run.Db(), run.ReportCode(), n.node);
    return out;
}

// Draws a bold line across the price column at CurY. Used before CurY moves it forms the top of
// the head; used after the last row it forms the foot.
void closePriceColumn(clsPrintRpt& run, const UchiwakeColumns& c)
{
    run.DrawBoldLine(c.priceLeft(), run.CurY, 192, run.CurY);
}

// Formats with the run's options, whereas the base price table uses those of the single item.
QString kyoyoRate(const clsPrintRpt& run, const TableRecord& rec, const char* column, const char* item)
{
    return vb::Format(vb::Variant(RecordNumber(rec, column)), run.Option.FormatString(item));
}

// The item's kind wrapped at 14 units, drawn smaller (down to 6 pt) where
// 10 pt would run over the 9 mm row's foot, the row taller only where 6 pt
// cannot hold it.
FittedCellText uchiwakeKind(clsPrintRpt& run, const TableRecord& rec)
{
    const QStringList lines =
        clsPrintRpt::SplitLines(NullToStr(rec.COLDATA(QStringLiteral("F_KIKAIKBN"))).toString(), 14);
    return FitCellText(run, lines.join(QStringLiteral("\r\n")), 9);
}

// Draws one row without moving CurY, which the caller advances by the same height. Optional values
// are tested with the same conditions as their captions in the head, so the two have to be changed
// together.
void uchiwakeRow(clsPrintRpt& run, const UchiwakeColumns& c, std::int32_t node, const TableRecord& rec,
                 const FittedCellText& kind)
{
    DrawKyoyoUtiwakeRule(run, kind.height, true);
    run.SetFont(10, false, kMinchoUchiwake);
    run.PrintCellCaption(GetBukkenFullNo(run.Db(), node), 34, run.CurY + 1);
    run.SetFont(kind.size, false, kMinchoUchiwake);
    DrawLeftValue(run, 45, 36, 2, kind.text);
    run.SetFont(10, false, kMinchoUchiwake);
    DrawRightValue(run, 105, 2, FormatYen(std::llround(RecordNumber(rec, "F_KISO_KAKAKU"))));
    if (c.market)
        DrawRightValue(run, 119, 2, kyoyoRate(run, rec, "F_SIJO_RITU", "市場性修正率"));
    DrawRightValue(run, 133, 2, kyoyoRate(run, rec, "F_QUELBO_RITU", "競売市場性修正率"));
    if (c.senyu) {
        // As the table has always shown it: the group's "占有減価" format, that of
        // "供用占有減価" only when the column is widened.
        const char* item = c.kojo == 2 ? "供用占有減価" : "占有減価";
        const QString text = RecordNumber(rec, "F_SENYU_RITU") == 0 ? QStringLiteral("─　")
                                                                    : kyoyoRate(run, rec, "F_SENYU_RITU", item);
        DrawRightValue(run, c.senyuRight() - 1, 2, text);
    }
    // The deduction prints as a rounded yen amount when the option is 1, and otherwise as a rate
    // from a different column.
    if (c.kojo != 2)
        DrawRightValue(run, 165, 2,
                       c.kojo == 1 ? FormatYen(std::llround(RecordNumber(rec, "F_KOJO_GAKU")))
                                   : kyoyoRate(run, rec, "F_KOJO_RITU", "供用その他の控除減価率"));
    DrawRightValue(run, 190, 2, FormatYen(std::llround(RecordNumber(rec, "F_HYOKAGAKU"))));
}

}  // namespace

void PrintKyoyoUchiwake(clsPrintRpt& run, std::int32_t group)
{
    // A group without machinery leaves before anything happens: HeadingNo is not advanced and
    // PrintIkkatuKakaku is not called.
    if (CountBukken(run.Db(), group, 14, QString(), run.ReportCode()) == 0)
        return;
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const bool totals = CnvLngVal(g.COLDATA(ClsTGroup::col("F_KYOYO_UTI_GOKEI_CHK"))) != 0;
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = GetCircledNo(run.HeadingNo) + QStringLiteral("機械器具等の内訳価格");
    run.PrintText(35, pitch, heading, 12, false, kMinchoUchiwake);
    ++run.HeadingNo;
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_KYOYO_UTIWAKERIYU_BUN"))).toString(), 12, 74, 35, 5, false,
                 true);
    if (run.BottomY < run.CurY + 24 + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoUchiwake);

    const UchiwakeColumns c = uchiwakeColumns(run);
    // The bold foot must be drawn before the page is added, while CurY still refers to the old
    // page. The new page then needs its own head before any row.
    const auto pageBreak = [&] {
        closePriceColumn(run, c);
        run.AddRptPage(12);
        PrintKyoyoUchiwakeHead(run);
    };
    const std::vector<KyoyoNode> nodes = kyoyoNodes(run, group);
    std::int64_t total = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // The kind text is fitted first because its height feeds the page checks. For a 9 mm first
        // row, 22 + 9 = 31 mm is already covered by the 33 mm tested above; the check below
        // matters once the row is taller than 11 mm.
        const auto rec = ReadNodeRec(run, 14, nodes[k].node);
        const FittedCellText kind = uchiwakeKind(run, *rec);
        if (k == 0) {
            // The caption block and a taller first row stay together.
            if (run.BottomY < run.CurY + 22 + kind.height)
                run.AddRptPage(12);
            PrintKyoyoUchiwakeHead(run);
        } else if (!RowFits(run, kind.height)) {
            pageBreak();
        }
        uchiwakeRow(run, c, nodes[k].node, *rec, kind);
        // Rounded amounts are added, not raw ones, so the total agrees with the printed rows: two
        // values of 100.4 print as 100 each and total 200, where the raw sum would round to 201.
        total += std::llround(RecordNumber(*rec, "F_HYOKAGAKU"));
        run.CurY += kind.height;
        // The end of the list is tested first, which keeps nodes[k + 1] in range. With owners 5,
        // 5, 7 a total follows the second and the third row.
        const bool ownerEnds = k + 1 == nodes.size() || nodes[k + 1].owner != nodes[k].owner;
        if (totals && ownerEnds) {
            // The total row needs its own page check, since only the item row was tested before;
            // it can therefore open a new page under a repeated head.
            if (!RowFits(run, 9))
                pageBreak();
            DrawKyoyoUtiwakeRule(run, 9, false);
            run.SetFont(10, false, kMinchoUchiwake);
            DrawCentredValue(run, 33, 166, 2, QStringLiteral("合　　計"));
            DrawRightValue(run, 190, 2, FormatYen(total));
            total = 0;
            run.CurY += 9;
        }
        // Closes the table under whichever row came last, item or total, and leaves 6 mm before
        // the text.
        if (k + 1 == nodes.size()) {
            closePriceColumn(run, c);
            run.CurY += 6;
        }
    }
    // These two calls run even if no item was marked for evaluation, in which case the loop above
    // drew no table.
    PrintGroupHoseiText(run, NullToStr(g.COLDATA(ClsTGroup::col("F_KYOYO_UTIWAKE_BUN"))).toString());
    PrintIkkatuKakaku(run, group);
}

void PrintKyoyoUchiwakeHead(clsPrintRpt& run)
{
    BeginCaptionBlock(run, 22);
    const UchiwakeColumns c = uchiwakeColumns(run);
    DrawKyoyoUtiwakeRule(run, 22, true);
    closePriceColumn(run, c);
    // The signs gathered by the base price heading and tables become the row-number note shown in
    // the 基礎となる価格 caption, pointing back to where that price was found.
    run.KyoyoSignList = MakeRowNoNote(run, run.KyoyoSignList);
    // Signs are handed out as the columns are drawn, so the calls must stay in left-to-right order
    // with the price caption last.
    TableSigns signs;
    const QString ritu = GetRituSuffix(run);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 38, {QStringLiteral("機械器具"), QStringLiteral("等の区分")});
    DrawColumnCaption(run, 82, 24,
                      {QStringLiteral("基礎となる"), QStringLiteral("価　　　格"), QStringLiteral("(円)"),
                       run.KyoyoSignList + signs.Factor()});
    if (c.market)
        DrawColumnCaption(run, 106, 14,
                          {QStringLiteral("市場性"), QStringLiteral("修正") + ritu, QString(), signs.Factor()});
    DrawColumnCaption(run, c.auctionLeft(), 134 - c.auctionLeft(),
                      {QStringLiteral("競売"), QStringLiteral("市場"), QStringLiteral("修正") + ritu, signs.Factor()});
    if (c.senyu)
        DrawColumnCaption(run, 134, c.senyuRight() - 134,
                          {QStringLiteral("占有"), QStringLiteral("減価率"), QString(), signs.Factor()});
    // An amount is subtracted and a rate is multiplied, so the operator in the caption switches
    // between － and × with the option.
    if (c.kojo != 2)
        DrawColumnCaption(run, c.kojoLeft(), 166 - c.kojoLeft(),
                          {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, c.kojo),
                           signs.Factor(c.kojo == 1 ? QStringLiteral("－") : QStringLiteral("×"))});
    DrawColumnCaption(run, c.priceLeft(), 192 - c.priceLeft(),
                      {QStringLiteral("内訳価格"), QStringLiteral("(円)"), QString(), signs.Caption(run)});
    run.CurY += 22;
}
