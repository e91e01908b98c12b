/*
 * Prints the section that settles a group's values: its texts, a site-use-right part when a land
 * qualifies, and a value table whose columns depend on the report's options. One `HanteiColumns`
 * layout, worked out from those options, gives the positions to the rules, the captions and the
 * cells, which is what keeps them in line. The section hands its drawing steps to
 * `PrintValueTableRows`, which runs them over the group's nodes. The steps draw at `run.CurY`, and
 * only the caption step moves it. The ordinary and the spouse's variant differ by one flag.
 */
#include "print/PrintHyokaHantei.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <vector>

namespace {

const QString kMinchoHantei = QStringLiteral("ＭＳ 明朝");

// `OccupancyAmount` is a sum in yen taken off in the formula; the other three are factors
// multiplied in.
enum class RateKind { Occupancy, OccupancyAmount, Market, Auction };

struct RateColumn {
    RateKind kind;
    double left;
    double right;
};

// The value table's columns: the spouse's right column (format 19) or the
// share column stands between the site-use-right price and the rates.
struct HanteiColumns {
    // `haigu` and `share` are never both set by `hanteiColumns`, as their columns take the same
    // place left of 101 mm. `senyu` and `kojo` hold the raw option numbers.
    bool haigu = false;
    bool share = false;
    bool market = false;
    std::int32_t senyu = 0;
    std::int32_t kojo = 0;

    // Without an extra column the price columns run 44 to 73 and 73 to 101. The spouse's or share
    // column takes its room from both of them, so everything from 101 mm on stays in place.
    double kisoRight() const { return haigu ? 67 : share ? 66 : 73; }
    double sikitiRight() const { return haigu ? 90 : share ? 88 : 101; }
    // Under 2 there is no column for other deductions, and the value column takes over its 18 mm
    // from 141 to 159.
    double valueLeft() const { return kojo == 2 ? 141 : 159; }
    // Between 101 and 141: an occupancy rate first under "占有減価" 1, else
    // after the auction-market column (an amount under 2).
    std::vector<RateColumn> rates() const
    {
        // The auction and occupancy columns are there under every setting and the market one is
        // optional, so there are two or three kinds.
        std::vector<RateKind> kinds;
        if (senyu == 1)
            kinds.push_back(RateKind::Occupancy);
        if (market)
            kinds.push_back(RateKind::Market);
        kinds.push_back(RateKind::Auction);
        if (senyu != 1)
            kinds.push_back(senyu == 2 ? RateKind::OccupancyAmount : RateKind::Occupancy);
        // There must be one edge more than there are kinds, because column k runs from edge k to
        // edge k + 1. With `senyu` 1 and the market column, occupancy gets 101 to 112, market 112
        // to 123 and auction 123 to 141. With `senyu` 0 and no market column, auction gets 101 to
        // 123 and occupancy 123 to 141.
        const std::vector<double> edges = market ? std::vector<double>{101, 112, 123, 141}
                                                 : std::vector<double>{101, 123, 141};
        std::vector<RateColumn> out;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            out.push_back({kinds[k], edges[k], edges[k + 1]});
        return out;
    }
};

// The spouse's layout wins over the share option: with `haigu` set, a share setting of 2 is
// ignored.
HanteiColumns hanteiColumns(const clsPrintRpt& run, bool haigu)
{
    HanteiColumns c;
    c.haigu = haigu;
    c.share = !haigu && run.Option.Settei("共有持分割合") == 2;
    const std::int32_t market = run.Option.Settei("市場性修正率");
    c.market = market == 1 || market == 3;
    c.senyu = run.Option.Settei("占有減価");
    c.kojo = run.Option.Settei("その他の控除減価");
    return c;
}

// Draws the frame and the thick rules of the value column at the current height without moving it.
// `lines` false leaves out the inner verticals, as the lump-sum row needs for its wide label.
void drawHanteiRules(clsPrintRpt& run, const HanteiColumns& c, double height, bool lines)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (lines) {
        std::vector<double> thin{44, c.kisoRight()};
        // A right edge of 101 means there is no extra column, and the rule at 101 is drawn below
        // anyway.
        if (c.sikitiRight() != 101)
            thin.push_back(c.sikitiRight());
        thin.push_back(101);
        // These positions must match the edges in `HanteiColumns::rates`: 112 exists only with the
        // market column, 123 in both layouts.
        if (c.market)
            thin.push_back(112);
        thin.push_back(123);
        // Under 2 the thick left rule of the value column already stands at 141.
        if (c.kojo != 2)
            thin.push_back(141);
        for (double x : thin)
            run.DrawLine(x, run.CurY, x, run.CurY + height);
    }
    run.DrawBoldLine(c.valueLeft(), run.CurY, c.valueLeft(), run.CurY + height);
    run.DrawBoldLine(188, run.CurY, 188, run.CurY + height);
}

void closeValueColumn(clsPrintRpt& run, const HanteiColumns& c)
{
    run.DrawBoldLine(c.valueLeft(), run.CurY, 188, run.CurY);
}

// Hands out the current sign and moves `sign` on to the following one, so the order of the calls
// fixes which letter a column gets.
QString nextSign(QString& sign)
{
    const QString s = sign;
    sign = NextKana(sign, 1);
    return s;
}

// Builds the captions and the formula in one pass from left to right. Each column takes its sign
// and adds it to the formula at once, so the letters over the columns and those in the formula
// agree. Without an extra or market column, with `senyu` 2 and `kojo` 2, the auction column is ウ
// and the occupancy amount エ, which gives (ア±イ)×ウ－エ.
void hanteiHead(clsPrintRpt& run, const HanteiColumns& c, std::int32_t sharedUse)
{
    BeginCaptionBlock(run, 22);
    drawHanteiRules(run, c, 22, true);
    // Drawn before `CurY` moves on, this is the top edge of the value column.
    closeValueColumn(run, c);
    run.KisoSignList = MakeRowNoNote(run, run.KisoSignList);
    run.SikitiSignList = MakeRowNoNote(run, run.SikitiSignList);
    QString sign = QStringLiteral("ア");
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    const QString kiso = nextSign(sign);
    const QString sikiti = nextSign(sign);
    QString formula = QStringLiteral("(") + kiso + QStringLiteral("±") + sikiti + QStringLiteral(")");
    const QString word = GetRiyokenWord(run, true);
    if (c.share || c.haigu) {
        // The 22 mm columns of the share layout carry format 19's words too.
        DrawColumnCaption(run, 44, 22,
                          {QStringLiteral("基礎となる"), QStringLiteral("価格(円)"), run.KisoSignList, kiso});
        DrawColumnCaption(run, c.kisoRight(), 22,
                          {word, QStringLiteral("価格の控除及"), QStringLiteral("び加算(円)"),
                           run.SikitiSignList + sikiti});
    } else {
        DrawColumnCaption(run, 44, 29, {QStringLiteral("基礎となる価格"), QStringLiteral("(円)"), run.KisoSignList, kiso});
        // The column's own width (73 to 101): a 29 mm box would run over its right rule.
        DrawColumnCaption(run, 73, 28,
                          {word + QStringLiteral("価格"), QStringLiteral("の控除及び加算"), QStringLiteral("(円)"),
                           run.SikitiSignList + sikiti});
    }
    if (c.haigu) {
        const QString s = nextSign(sign);
        formula += QStringLiteral("×") + s;
        DrawColumnCaption(run, 90, 11,
                          {QStringLiteral("配偶"), QStringLiteral("者居"), QStringLiteral("住権"), QStringLiteral("修正"), s});
    } else if (c.share) {
        const QString s = nextSign(sign);
        formula += QStringLiteral("×") + s;
        DrawColumnCaption(run, 88, 13, {QStringLiteral("共有持"), QStringLiteral("分割合"), QString(), s});
    }
    const QString ritu = GetRituSuffix(run);
    for (const RateColumn& r : c.rates()) {
        const QString s = nextSign(sign);
        // An occupancy amount is subtracted where a rate is multiplied; the deduction column below
        // follows the same rule, with `kojo` 1 as the amount.
        formula += (r.kind == RateKind::OccupancyAmount ? QStringLiteral("－") : QStringLiteral("×")) + s;
        QStringList lines;
        switch (r.kind) {
        case RateKind::Occupancy:
        case RateKind::OccupancyAmount:
            lines = {QStringLiteral("占有"), QStringLiteral("減価"), QStringLiteral("修正"), s};
            break;
        case RateKind::Market:
            lines = {QStringLiteral("市場"), QStringLiteral("性修"), QStringLiteral("正") + ritu, s};
            break;
        case RateKind::Auction:
            lines = {QStringLiteral("競売"), QStringLiteral("市場"), QStringLiteral("修正") + ritu, s};
            break;
        }
        DrawColumnCaption(run, r.left, r.right - r.left, lines);
    }
    if (c.kojo != 2) {
        const QString s = nextSign(sign);
        formula += (c.kojo == 1 ? QStringLiteral("－") : QStringLiteral("×")) + s;
        QStringList lines{QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, c.kojo)};
        if (c.kojo == 1)
            lines << QStringLiteral("(円)");
        lines << s;
        DrawColumnCaption(run, 141, 18, lines);
    }
    // No equals mark and no result sign: the formula alone, narrowed.
    DrawColumnCaption(run, c.valueLeft(), 188 - c.valueLeft(),
                      {sharedUse < 1 ? QStringLiteral("評価額") : QStringLiteral("内訳価格"), QString(),
                       QStringLiteral("(円)"), vb::StrConvNarrow(formula)});
    // Rows start directly under the captions, so the step has to equal the height given to
    // `BeginCaptionBlock` and to the rules.
    run.CurY += 22;
}

// A land without a land record (added to the tree, never opened) has no
// site-use right to price: the plain comparison leaves it out.
bool hasQualifyingLand(clsPrintRpt& run, std::int32_t group)
{
    // Only the existence of a row counts. A land record whose F_RUIKEI is NULL is left out too,
    // since the comparison with 1 is then not true, whereas a missing F_TOTI_TYPE is read as 0 and
    // keeps the node in.
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT T_TREE.F_CODE FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? "
        "AND (T_TREE.F_BUKKEN_TYPE = 2 OR T_TREE.F_BUKKEN_TYPE = 10 OR T_TREE.F_BUKKEN_TYPE = 15) "
        "AND COALESCE(T_TREE.F_TOTI_TYPE, 0) <> 1 AND T_TREE.F_HYOKA_CHK = 1 AND T_TOTI.F_RUIKEI <> 1");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    return !rs.eof();
}

void printHeading(clsPrintRpt& run, double x, const QString& words, bool bold)
{
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString text = words;
    run.PrintText(x, pitch, text, 12, bold, kMinchoHantei);
}

// A zero occupancy rate or amount counts as not applicable, while the market and auction rates are
// printed whatever their value.
void drawRateCell(clsPrintRpt& run, const RateColumn& r, const TableRecord& rec)
{
    // In formats 12 to 20 an empty occupancy cell is marked as not applicable. In the others a
    // zero rate shows a dash and a zero amount leaves the cell blank.
    const bool crossZero = run.ShosikiType >= 12 && run.ShosikiType <= 20;
    switch (r.kind) {
    case RateKind::Occupancy:
        if (RecordNumber(rec, "F_SENYU_RITU") != 0)
            DrawRightValue(run, r.right - 1, 2,
                           vb::Format(vb::Variant(RecordNumber(rec, "F_SENYU_RITU")), run.Option.FormatString("占有減価")));
        else if (crossZero)
            DrawNotApplicable(run, r.left, r.right, 9);
        else
            DrawRightValue(run, r.right - 1, 2, QStringLiteral("─　"));
        break;
    case RateKind::OccupancyAmount:
        if (RecordNumber(rec, "F_SENYU_GAKU") != 0)
            DrawRightValue(run, r.right - 1, 2, FormatYen(std::llround(RecordNumber(rec, "F_SENYU_GAKU"))));
        else if (crossZero)
            DrawNotApplicable(run, r.left, r.right, 9);
        break;
    case RateKind::Market:
        DrawRightValue(run, r.right - 1, 2,
                       vb::Format(vb::Variant(RecordNumber(rec, "F_SIJO_RITU")), run.Option.FormatString("市場性修正率")));
        break;
    case RateKind::Auction:
        DrawRightValue(run, r.right - 1, 2,
                       vb::Format(vb::Variant(RecordNumber(rec, "F_QUELBO_RITU")),
                                  run.Option.FormatString("競売市場性修正率")));
        break;
    }
}

// Fills one row of 9 mm at the current height. Figures end 1 mm left of their column's right rule,
// and the value 2 mm left of it, so they follow the layout when columns shift.
void hanteiRow(clsPrintRpt& run, const HanteiColumns& c, const ValuedNode& n, const TableRecord& rec,
               std::int32_t sharedUse)
{
    drawHanteiRules(run, c, 9, true);
    run.SetFont(10, false, kMinchoHantei);
    PrintBukkenNoCell(run, n.node);
    DrawRightValue(run, c.kisoRight() - 1, 2, FormatYen(std::llround(RecordNumber(rec, "F_KISO_KAKAKU"))));
    const bool land = rec.TableName() == QLatin1String("T_TOTI");
    // The same F_RUIKEI value of 1 keeps a land from qualifying in `hasQualifyingLand`, so such a
    // land has no price to show here.
    if (land && RecordNumber(rec, "F_RUIKEI") == 1) {
        DrawNotApplicable(run, c.kisoRight(), c.sikitiRight(), 9);
    } else {
        const double sikiti = RecordNumber(rec, "F_SIKITI_KAKAKU");
        QString text = FormatYen(std::llround(sikiti));
        // The sign comes from the kind of node and not from the stored number: kind 2 shows the
        // price as deducted, other kinds as added. A price of 0 gets no sign.
        if (sikiti != 0)
            text = (n.kind == 2 ? QStringLiteral("－") : QStringLiteral("＋")) + text;
        DrawRightValue(run, c.sikitiRight() - 1, 2, text);
    }
    if (c.haigu) {
        const double rate = RecordNumber(rec, "F_HAIGU_RITU");
        if (rate == 0)
            DrawNotApplicable(run, 90, 101, 9);
        else
            DrawRightValue(run, 100, 2, vb::Format(vb::Variant(rate), run.Option.FormatString("配偶者居住権修正")));
    } else if (c.share) {
        DrawShareCell(run, rec, 88, 14, 89, 100, 101, 9, 9);
    }
    for (const RateColumn& r : c.rates())
        drawRateCell(run, r, rec);
    if (c.kojo != 2)
        DrawRightValue(run, 158, 2, GetKojoText(rec, run.Option));
    // The test on `sharedUse` must stay the same as in `hanteiHead`: below 1 the column is
    // captioned 評価額 and shows the stored value, otherwise it is captioned 内訳価格 and shows the price
    // part of the unit's breakdown.
    const double value = sharedUse < 1 ? RecordNumber(rec, "F_HYOKAGAKU")
                                       : UnitMachinery::Of(run.Db(), run.ReportCode(), n.node, rec).price;
    DrawRightValue(run, 186, 2, FormatYen(std::llround(value)));
}

// Runs the whole section on a new page. The order matters: the site-use-right part comes first
// because it adds to the sign list that the table's captions print, and because it uses up a
// heading number.
void printHanteiSection(clsPrintRpt& run, std::int32_t group, bool haigu)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const auto groupText = [&](const char* column) {
        return NullToStr(g.COLDATA(QString::fromLatin1(column))).toString();
    };
    const std::int32_t ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    // The number of nodes of kind 14 in the group; it selects the wording of the title, the
    // caption of the value column and the figure shown in it.
    const std::int32_t sharedUse = CountBukken(run.Db(), group, 14, QString(), run.ReportCode());
    run.AddRptPage(12);
    printHeading(run, 29, QStringLiteral("２　評価額の判定"), true);
    run.HeadingNo = 1;
    run.PageCanvas->setAlignment(0);
    run.PrintBun(groupText("F_HYOKA_HANTEI_BUN"), 12, 74, 35, 6, false, true);
    // With a qualifying land this part is number 1 and the value table number 2; without one the
    // table itself becomes number 1.
    if (hasQualifyingLand(run, group)) {
        const QString circled = GetCircledNo(run.HeadingNo);
        printHeading(run, 35, circled + GetRiyokenWord(run, false) + QStringLiteral("価格"), false);
        // The last character of the circled number is dropped, and the 2 in front is the number of
        // this section's main heading.
        AddSignListItem(run.SikitiSignList, QStringLiteral("2") + circled.chopped(1));
        ++run.HeadingNo;
        PrintSikitiRiyokenSection(run, group);
    }
    // `ikkatu` 1 decides the title before the count is looked at; the count only separates the two
    // remaining wordings.
    const QString title = ikkatu == 1     ? QStringLiteral("評価額")
                          : sharedUse == 0 ? QStringLiteral("内訳価格及び一括価格")
                                           : QStringLiteral("不動産の内訳価格");
    printHeading(run, 35, GetCircledNo(run.HeadingNo) + title, false);
    ++run.HeadingNo;
    run.PageCanvas->setAlignment(0);
    run.PrintBun(groupText("F_UTIWAKE_BUN"), 12, 74, 35, 5, false, true);
    // Asks for 33 mm, a little more than the 22 mm of captions and one row of 9 mm, so that the
    // table does not start at the foot of a page with captions alone.
    if (run.BottomY < run.CurY + 24 + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoHantei);

    // The head step works out its own layout from the same options and the same `haigu`, so it
    // matches this one as long as the options stay unchanged during the section.
    const HanteiColumns c = hanteiColumns(run, haigu);
    const auto head = [&] {
        if (haigu)
            PrintHyokaHanteiHeadHaigu(run, sharedUse);
        else
            PrintHyokaHanteiHead(run, sharedUse);
    };
    // The steps hold references to locals of this function, `c` and `sharedUse` among them, so
    // they must not be kept after it returns.
    ValueTableSteps steps;
    steps.head = head;
    steps.close = [&](bool) { closeValueColumn(run, c); };
    steps.row = [&](const ValuedNode& n, const TableRecord& rec) { hanteiRow(run, c, n, rec, sharedUse); };
    steps.lumpRow = [&](std::int64_t sum) {
        // No inner rules here, as the label runs across the columns they would divide; only the
        // value column keeps its thick rules.
        drawHanteiRules(run, c, 9, false);
        // The standard formats set the label flush left.
        const std::int32_t f = run.ShosikiType;
        const bool left = f == 12 || f == 14 || f == 15 || f == 17 || f == 18 || f == 19;
        if (left)
            DrawLeftValue(run, 35, 116, 2, QStringLiteral("一括価格（合計）"));
        else
            DrawCentredValue(run, 35, 116, 2, QStringLiteral("一括価格（合計）"));
        DrawRightValue(run, 186, 2, FormatYen(sum));
    };
    // Room in mm asked for around the lump-sum row, whose own height is the 9.
    steps.lumpRoom = 23 + 9;
    PrintValueTableRows(run, ListValuedNodes(run, group, ikkatu == 2), ikkatu, sharedUse == 0, steps);
    PrintGroupHoseiText(run, groupText("F_TOTI_HOSEI_BUN"));
}

}  // namespace

void PrintHyokaHantei(clsPrintRpt& run, std::int32_t group)
{
    printHanteiSection(run, group, false);
}

void PrintHyokaHanteiHaigu(clsPrintRpt& run, std::int32_t group)
{
    printHanteiSection(run, group, true);
}

void PrintHyokaHanteiHead(clsPrintRpt& run, std::int32_t sharedUse)
{
    hanteiHead(run, hanteiColumns(run, false), sharedUse);
}

void PrintHyokaHanteiHeadHaigu(clsPrintRpt& run, std::int32_t sharedUse)
{
    hanteiHead(run, hanteiColumns(run, true), sharedUse);
}

// Works out the layout from the options at each call and leaves `CurY` alone, so the caller has to
// step down by `height` itself.
void DrawHyokaHanteiRow(clsPrintRpt& run, double height, bool lines)
{
    drawHanteiRules(run, hanteiColumns(run, false), height, lines);
}

void DrawHyokaHanteiRowHaigu(clsPrintRpt& run, double height, bool lines)
{
    drawHanteiRules(run, hanteiColumns(run, true), height, lines);
}
