/*
 * Builds and prints the tables that lead from a condominium group's starting price, through its
 * corrections and deductions, to the valuation amount. A layout builder turns the run's options
 * into a UtiwakeLayout: columns from left to right, each with caption lines and a cell function,
 * then the result column with its formula. The same builders serve the heading functions, the row
 * functions and the functions that print a whole table, so a change in a builder reaches all
 * three. Column positions are absolute millimetres, and a column that an option drops changes
 * where its neighbours or the result begin.
 */
#include "print/CondoUtiwake.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

namespace {

const QString kMinchoCondoUtiwake = QStringLiteral("ＭＳ 明朝");
// Text handed to SenyuRateCell, trailing full-width space included. KagenUtiwakeLayout passes a
// longer one with three such spaces where its rate column is 26 wide instead of 12.
const QString kSenyuDash = QStringLiteral("─　");

// Setting of the other deduction. 2 drops its column and its formula part in every layout here, 1
// subtracts it as an amount, and any other value multiplies by it.
int condoKojo(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("その他の控除減価"));
}

// Setting of the occupancy deduction. 1 puts its rate before the auction correction, 2 replaces
// the rate with an amount subtracted after that correction, and any other value puts the rate
// after it. StdUtiwakeLayout has no such column and does not read it.
int condoSenyu(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("占有減価"));
}

// "×" or, for an amount that is subtracted, "－".
QString condoJoin(bool subtracted)
{
    return subtracted ? QStringLiteral("－") : QStringLiteral("×");
}

// The other deduction's formula part of the fixed formulas.
QString condoKojoPart(int kojo, const QString& sign)
{
    // With the sign ｵ, setting 1 gives －ｵ, setting 0 gives ×ｵ and setting 2 gives nothing, so that
    // the formula does not name a column that is not drawn.
    return kojo == 2 ? QString() : condoJoin(kojo == 1) + sign;
}

UtiwakeCell condoMarket()
{
    return RateCell("F_SIJO_RITU", QStringLiteral("市場性修正率"));
}

UtiwakeCell condoAuction()
{
    return RateCell("F_QUELBO_RITU", QStringLiteral("競売市場性修正率"));
}

// The composition count: the group's nodes of kinds 2, 3 and 5, valued or not.
bool condoShare(clsPrintRpt& run, std::int32_t group)
{
    int count = 0;
    for (int kind : {2, 3, 5})
        count += CountBukken(run.Db(), group, kind, QString(), run.ReportCode());
    // One node of kind 3 and one of kind 5 give 2 and bring in the share column; a group with a
    // single such node goes without it.
    return count >= 2;
}

// Reads from a record the caller has already loaded, so g must have been through ReadLinkRow
// first.
QString condoGroupText(const ClsTGroup& g, const char* column)
{
    return NullToStr(g.COLDATA(QString::fromLatin1(column))).toString();
}

// Site-use-right price of format 7: subtracted on built-on land, added on a
// unit; vacant land has none.
void condoSikitiCell(clsPrintRpt& run, const ValuedNode& node, const TableRecord& rec, double right)
{
    // The span 73 to 102 repeats the column that KagenUtiwakeLayout gives this cell (x 73, width
    // 29); if that column moves, these two numbers must move with it.
    if (node.kind == 2 && RecordNumber(rec, "F_RUIKEI") == 1) {
        DrawNotApplicable(run, 73, 102, 9);
        return;
    }
    QString text = TableAmount(rec, "F_SIKITI_KAKAKU");
    // Only a nonzero amount gets a sign, so a zero stays as TableAmount wrote it.
    if (RecordNumber(rec, "F_SIKITI_KAKAKU") != 0)
        text.prepend(node.kind == 2 ? QStringLiteral("－") : QStringLiteral("＋"));
    DrawRightValue(run, right, 2, text);
}

}  // namespace

// Each column starts where the one before it ends, so the variants differ in where those edges
// lie. MakeUtiwakeColumn takes the left edge, the width and the x its values are set right
// against, here one millimetre inside the right edge.
UtiwakeLayout StdUtiwakeLayout(const clsPrintRpt& run, StdUtiwakeKind kind, bool share)
{
    const bool anbun = kind == StdUtiwakeKind::Anbun;
    const bool haigu = kind == StdUtiwakeKind::Haigu;
    const bool shin = kind == StdUtiwakeKind::Shin;
    // The Anbun variant has no share column, whatever the caller asks for.
    share = share && !anbun;
    const int kojo = condoKojo(run);
    // The assumed-debt column exists only in the Shin variant, and there only with the option at
    // 1.
    const bool saimu = shin && run.Option.Settei(QStringLiteral("引受債務相当額")) == 1;
    const QString ritu = GetRituSuffix(run);
    UtiwakeLayout l;
    l.Numbered = shin || NeedBknNoColumn(run, 2);
    l.NumberDy = anbun ? 2 : 1;
    // The signs are handed out as the columns are built: one Factor call for each column, in
    // drawing order, and Caption last. A column inserted out of order would get a sign that does
    // not match its place.
    TableSigns s;
    const double priceEnd = haigu ? 69 : 74;
    // Without a number column the price column starts at 33 and takes over that room, while its
    // right edge stays put: in the Std variant it is 74 - 33 = 41 wide instead of 30.
    const double first = l.Numbered ? 44 : 33;
    l.Columns.push_back(MakeUtiwakeColumn(first, priceEnd - first, priceEnd - 1,
                                    {anbun ? QStringLiteral("案分後の価格") : QStringLiteral("調整後の価格"),
                                     QStringLiteral("(円)"), QString(), s.Factor()},
                                    AmountCell("F_CHOSEI_KAKAKU")));
    // Left edge of the next column. In the Std variant the share column moves it from 74 to 89,
    // leaving the market column 15 wide; without a share that column runs from 74 to 104 and is 30
    // wide.
    double x = priceEnd;
    if (share) {
        const double end = haigu ? 83 : 89;
        l.Columns.push_back(MakeUtiwakeColumn(x, end - x, end - 1,
                                        {QStringLiteral("構成"), QStringLiteral("割合"), QStringLiteral("(％)"), s.Factor()},
                                        RateCell("F_KOSEIHI", QStringLiteral("構成割合"))));
        x = end;
    }
    if (haigu) {
        // A copy for the cell function, which runs when the table is drawn. By then x has moved on
        // and this function has returned, so the lambda captures the value and not a reference.
        const double from = x;
        l.Columns.push_back(MakeUtiwakeColumn(
            from, 95 - from, 94,
            {QStringLiteral("配偶者"), QStringLiteral("居住権"), QStringLiteral("修正") + ritu, s.Factor()},
            [from](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
                // A rate of zero means the correction does not apply to the row; the cell is then
                // marked across its whole width, from its left edge to 95.
                if (RecordNumber(rec, "F_HAIGU_RITU") == 0)
                    DrawNotApplicable(run, from, 95, 9);
                else
                    DrawRightValue(run, right, 2, TableRate(run, rec, "F_HAIGU_RITU", QStringLiteral("配偶者居住権修正")));
            }));
        x = 95;
    }
    const double marketEnd = haigu ? 107 : 104;
    l.Columns.push_back(MakeUtiwakeColumn(x, marketEnd - x, marketEnd - 1,
                                    {QStringLiteral("市場性"), QStringLiteral("修正") + ritu, QString(), s.Factor()},
                                    condoMarket()));
    // In the Shin variant without the other deduction nothing fills 119 to 138, so the auction
    // column is stretched over that gap. In the other cases the next column starts at 119.
    const double auctionEnd = shin && kojo == 2 ? 138 : 119;
    l.Columns.push_back(MakeUtiwakeColumn(marketEnd, auctionEnd - marketEnd, auctionEnd - 1,
                                    {QStringLiteral("競売市"), QStringLiteral("場修正") + (shin ? QString() : ritu),
                                     shin ? ritu : QString(), s.Factor()},
                                    condoAuction()));
    // The Shin variant has no column for management-fee arrears; its other deduction takes the
    // place at 119 instead.
    if (!shin)
        l.Columns.push_back(MakeUtiwakeColumn(
            119, 19, 137, {QStringLiteral("滞納管理"), QStringLiteral("費等相当"), QStringLiteral("額の減価"), s.Factor()},
            RateCell("F_TAINOKANRIHI_RITU", QStringLiteral("滞納管理減価率"))));
    // The deduction is 19 wide in both places: 119 to 138 in the Shin variant, 138 to 157 in the
    // others.
    const double kojoFrom = shin ? 119 : 138;
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(kojoFrom, 19, kojoFrom + 18,
                                        {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, kojo),
                                         s.Factor(condoJoin(kojo == 1))},
                                        KojoCell()));
    // Subtracted as an amount, hence the minus passed to Factor. It starts at 138 whether or not
    // the other deduction is drawn, because the auction column is stretched when that one is
    // missing.
    if (saimu)
        l.Columns.push_back(MakeUtiwakeColumn(138, 19, 156,
                                        {QStringLiteral("引受債務"), QStringLiteral("相当額"), QStringLiteral("(円)"),
                                         s.Factor(condoJoin(true))},
                                        AmountCell("F_HIKIUKESAIMU")));
    // Must equal the right edge of the last column drawn. A Shin table with assumed debt ends at
    // 138 + 19 = 157 and one without it at 138; the other variants end at 157 with the other
    // deduction and at 138 without.
    const double resultLeft = shin ? (saimu ? 157 : 138) : (kojo == 2 ? 138 : 157);
    l.SetResult(resultLeft, {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), s.Caption(run)});
    return l;
}

// Formats 3, 4 and 5 get the numbered table with an occupancy column, and any other format returns
// early with the one-row table. The allocated flag matters only in formats 4 and 5, where it
// selects F_WARI_KAKAKU instead of F_CHOSEI_KAKAKU as the starting price.
UtiwakeLayout ChoseiUtiwakeLayout(const clsPrintRpt& run, int format, bool allocated)
{
    const int kojo = condoKojo(run);
    const QString ritu = GetRituSuffix(run);
    UtiwakeLayout l;
    if (format != 3 && format != 4 && format != 5) {
        // The one-row table of a group valued as a whole: no number column,
        // no occupancy column; the captions as those of formats 4 and 5, the
        // signs on their fourth line (an empty 率 line in the standard formats).
        TableSigns s;
        l.Columns.push_back(MakeUtiwakeColumn(33, 44, 76,
                                              {QStringLiteral("調整後の価格"), QStringLiteral("(円)"), QString(), s.Factor()},
                                              AmountCell("F_CHOSEI_KAKAKU")));
        l.Columns.push_back(MakeUtiwakeColumn(77, 28, 103,
                                              {QStringLiteral("市場性"), QStringLiteral("修正") + ritu, QString(), s.Factor()},
                                              condoMarket()));
        l.Columns.push_back(MakeUtiwakeColumn(105, 23, 127,
                                              {QStringLiteral("競売市"), QStringLiteral("場修正"), ritu, s.Factor()},
                                              condoAuction()));
        if (kojo != 2)
            l.Columns.push_back(MakeUtiwakeColumn(128, 23, 150,
                                                  {QStringLiteral("その他の"), QStringLiteral("控除減価"),
                                                   GetKojoSuffix(run, kojo), s.Factor(condoJoin(kojo == 1))},
                                                  KojoCell()));
        // The columns end at 128 after the auction correction, or at 128 + 23 = 151 when the other
        // deduction is drawn.
        l.SetResult(kojo == 2 ? 128 : 151, {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), s.Caption(run)});
        return l;
    }
    const int senyu = condoSenyu(run);
    l.Numbered = true;
    TableSigns s;
    const char* price = format == 3 ? "F_SEKI_KAKAKU" : allocated ? "F_WARI_KAKAKU" : "F_CHOSEI_KAKAKU";
    l.Columns.push_back(MakeUtiwakeColumn(44, 33, 76,
                                    {format == 3 ? QStringLiteral("積算価格") : QStringLiteral("調整後の価格"),
                                     QStringLiteral("(円)"), QString(), s.Factor()},
                                    AmountCell(price)));
    enum { Rate, Market, Auction, Amount };
    // One row for each occupancy setting (1, 2, any other), listing the columns from left to
    // right. The formula is a product from left to right, so the subtracted amount has to stand
    // after both corrections.
    const int order[3][3] = {{Rate, Market, Auction}, {Market, Auction, Amount}, {Market, Auction, Rate}};
    const int* columns = order[senyu == 1 ? 0 : senyu == 2 ? 1 : 2];
    // Edges of the three slots, the last entry being the right end of the third. The widths 14, 14
    // and 23 belong to the slot and not to the column, so the auction correction is 23 wide under
    // setting 1 and 14 wide otherwise.
    const double xs[4] = {77, 91, 105, 128};
    for (int k = 0; k < 3; ++k) {
        const double x = xs[k], width = xs[k + 1] - xs[k];
        switch (columns[k]) {
        case Rate:
            l.Columns.push_back(MakeUtiwakeColumn(x, width, x + width - 1,
                                            {QStringLiteral("占有"), QStringLiteral("減価率"), QString(), s.Factor()},
                                            SenyuRateCell(kSenyuDash)));
            break;
        case Market:
            l.Columns.push_back(MakeUtiwakeColumn(x, width, x + width - 1,
                                            {QStringLiteral("市場性"), QStringLiteral("修正") + ritu, QString(), s.Factor()},
                                            condoMarket()));
            break;
        case Auction:
            l.Columns.push_back(MakeUtiwakeColumn(x, width, x + width - 1,
                                            {QStringLiteral("競売市"), QStringLiteral("場修正"), ritu, s.Factor()},
                                            condoAuction()));
            break;
        // Amount, the one column of the four that is subtracted instead of multiplied.
        default:
            l.Columns.push_back(MakeUtiwakeColumn(x, width, x + width - 1,
                                            {QStringLiteral("占有"), QStringLiteral("減価実額"), QString(),
                                             s.Factor(condoJoin(true))},
                                            AmountCell("F_SENYU_GAKU")));
            break;
        }
    }
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(128, 23, 150,
                                        {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, kojo),
                                         s.Factor(condoJoin(kojo == 1))},
                                        KojoCell()));
    // Format 3 keeps its fixed formula: no mark, no result sign, the minus as written.
    const QString formula = format == 3 ? QStringLiteral("ｱ×ｲ×ｳ") + condoJoin(senyu == 2) + QStringLiteral("ｴ") +
                                              condoKojoPart(kojo, QStringLiteral("ｵ"))
                                        : s.Caption(run);
    // In format 3, occupancy setting 2 with deduction setting 1 gives ｱ×ｲ×ｳ－ｴ－ｵ, and occupancy
    // setting 1 with deduction setting 2 gives ｱ×ｲ×ｳ×ｴ.
    l.SetResult(kojo == 2 ? 128 : 151, {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), formula});
    return l;
}

// The signs are written out here instead of coming from TableSigns, so captions and formula have
// to be kept in step by hand. The sign belongs to the position: イ stands at 85 and ウ at 106,
// whichever column is placed there.
UtiwakeLayout IttaiUtiwakeLayout(const clsPrintRpt& run)
{
    const int kojo = condoKojo(run);
    const int senyu = condoSenyu(run);
    UtiwakeLayout l;
    l.Numbered = true;
    l.LumpRoom = 23 + 9;
    l.Columns.push_back(MakeUtiwakeColumn(44, 41, 84, {QStringLiteral("敷地権付建物価格"), QStringLiteral("(円)"), QString(), QStringLiteral("ア")},
                                    AmountCell("F_SEKI_KAKAKU")));
    // The rate and the auction correction change places with the occupancy setting, so both are
    // built by helpers that take the position and the sign.
    const auto rate = [&](double x, const QString& sign) {
        return MakeUtiwakeColumn(x, 21, x + 20, {QStringLiteral("占有減価"), QStringLiteral("率"), QString(), sign},
                           SenyuRateCell(kSenyuDash));
    };
    const auto auction = [&](double x, const QString& sign) {
        return MakeUtiwakeColumn(x, 21, x + 20, {QStringLiteral("競売市場"), QStringLiteral("修正率"), QString(), sign},
                           condoAuction());
    };
    if (senyu == 1) {
        l.Columns.push_back(rate(85, QStringLiteral("イ")));
        l.Columns.push_back(auction(106, QStringLiteral("ウ")));
    } else {
        l.Columns.push_back(auction(85, QStringLiteral("イ")));
        if (senyu == 2)
            l.Columns.push_back(MakeUtiwakeColumn(106, 21, 126,
                                            {QStringLiteral("占有減価"), QStringLiteral("実額"), QString(), QStringLiteral("ウ")},
                                            AmountCell("F_SENYU_GAKU")));
        else
            l.Columns.push_back(rate(106, QStringLiteral("ウ")));
    }
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(127, 25, 150,
                                        {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, kojo),
                                         QStringLiteral("エ")},
                                        KojoCell()));
    // Occupancy setting 2 with deduction setting 1 gives ア×イ－ウ－エ; occupancy setting 1 with
    // deduction setting 2 gives ア×イ×ウ.
    const QString formula = QStringLiteral("ア×イ") + condoJoin(senyu == 2) + QStringLiteral("ウ") +
                            condoKojoPart(kojo, QStringLiteral("エ"));
    l.SetResult(kojo == 2 ? 127 : 151, {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), formula});
    // The result caption's box stands a millimetre right of the bold line and
    // runs a millimetre past the table, as the table has always been drawn.
    l.ResultBoxX = kojo == 2 ? 127 : 152;
    // Both boxes end at the same x: 127 + 62 and 152 + 37 are 189.
    l.ResultBoxWidth = kojo == 2 ? 62 : 37;
    return l;
}

// The site-use-right amount is added to or taken from the starting price before any rate applies,
// so its column comes second and the formula brackets the two. As in IttaiUtiwakeLayout the signs
// are fixed by position and must match the formula.
UtiwakeLayout KagenUtiwakeLayout(const clsPrintRpt& run)
{
    const int kojo = condoKojo(run);
    const int senyu = condoSenyu(run);
    UtiwakeLayout l;
    l.Height = 22;
    l.Numbered = true;
    l.LumpText = QStringLiteral("合　　計");
    l.LumpRoom = 23 + 9;
    l.Columns.push_back(MakeUtiwakeColumn(44, 29, 72, {QStringLiteral("加減算前"), QStringLiteral("価　　格"), QStringLiteral("(円)"), QStringLiteral("ア")},
                                    AmountCell("F_KISO_KAKAKU")));
    l.Columns.push_back(MakeUtiwakeColumn(73, 29, 101,
                                    {QStringLiteral("敷地利用権価格"), QStringLiteral("の控除及び加算"), QStringLiteral("(円)"),
                                     QStringLiteral("イ")},
                                    condoSikitiCell));
    // Three caption lines without a sign. Each use below appends the sign to a temporary copy, so
    // the same list serves as ウ or as エ.
    const QStringList auction{QStringLiteral("競売"), QStringLiteral("市場"), QStringLiteral("修正") + GetRituSuffix(run)};
    // The slots keep their widths of 12 and 26, and the occupancy setting only decides what fills
    // them. The amount appears in the wide slot only.
    if (senyu == 1) {
        l.Columns.push_back(MakeUtiwakeColumn(102, 12, 113, {QStringLiteral("占有"), QStringLiteral("減価率"), QString(), QStringLiteral("ウ")},
                                        SenyuRateCell(kSenyuDash)));
        l.Columns.push_back(MakeUtiwakeColumn(114, 26, 139, QStringList(auction) << QStringLiteral("エ"), condoAuction()));
    } else {
        l.Columns.push_back(MakeUtiwakeColumn(102, 12, 113, QStringList(auction) << QStringLiteral("ウ"), condoAuction()));
        if (senyu == 2)
            l.Columns.push_back(MakeUtiwakeColumn(114, 26, 139,
                                            {QStringLiteral("占有"), QStringLiteral("減価実額"), QStringLiteral("(円)"), QStringLiteral("エ")},
                                            AmountCell("F_SENYU_GAKU")));
        else
            l.Columns.push_back(MakeUtiwakeColumn(114, 26, 139, {QStringLiteral("占有"), QStringLiteral("減価率"), QString(), QStringLiteral("エ")},
                                            SenyuRateCell(QStringLiteral("─　　　"))));
    }
    // The caption gets its unit (円) only under setting 1, where the deduction is an amount.
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(140, 19, 158,
                                        {QStringLiteral("その他の"), QStringLiteral("控除減価"),
                                         GetKojoSuffix(run, kojo) + (kojo == 1 ? QStringLiteral("(円)") : QString()),
                                         QStringLiteral("オ")},
                                        KojoCell()));
    // ± because the direction differs by row: condoSikitiCell puts － before the amount of a kind 2
    // node and ＋ before that of other kinds. Occupancy setting 2 with deduction setting 1 gives
    // (ア±イ)×ウ－エ－オ.
    const QString formula = QStringLiteral("(ア±イ)×ウ") + condoJoin(senyu == 2) + QStringLiteral("エ") +
                            condoKojoPart(kojo, QStringLiteral("オ"));
    // Narrowing turns the full-width katakana of the formula into half-width, so ア shows as ｱ here
    // while the column captions keep the wide sign. The result starts at 140, or at 140 + 19 = 159
    // after the other deduction.
    l.SetResult(kojo == 2 ? 140 : 159,
                {QStringLiteral("評価額"), QString(), QStringLiteral("(円)"), vb::StrConvNarrow(formula)});
    return l;
}

// The heading and row functions each build the layout anew from the options. A heading and its
// rows must be given the same share value, or their column lines will not meet.
void PrintHyokaHeadHyojun(clsPrintRpt& run, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Std, share).PrintHead(run);
}

void DrawHyokaRowHyojun(clsPrintRpt& run, double height, bool inner, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Std, share).DrawRow(run, height, inner);
}

// The share value has no effect here, since the layout switches it off for Anbun.
void PrintHyokaHeadAnbun(clsPrintRpt& run, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Anbun, share).PrintHead(run);
}

void DrawHyokaRowAnbun(clsPrintRpt& run, double height, bool inner, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Anbun, share).DrawRow(run, height, inner);
}

void PrintHyokaHeadHaigu(clsPrintRpt& run, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Haigu, share).PrintHead(run);
}

void DrawHyokaRowHaigu(clsPrintRpt& run, double height, bool inner, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Haigu, share).DrawRow(run, height, inner);
}

void PrintHyokaHeadShin(clsPrintRpt& run, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Shin, share).PrintHead(run);
}

void DrawHyokaRowShin(clsPrintRpt& run, double height, bool inner, bool share)
{
    StdUtiwakeLayout(run, StdUtiwakeKind::Shin, share).DrawRow(run, height, inner);
}

void PrintHyokaHeadIttai(clsPrintRpt& run)
{
    IttaiUtiwakeLayout(run).PrintHead(run);
}

void DrawHyokaRowIttai(clsPrintRpt& run, double height, bool inner)
{
    IttaiUtiwakeLayout(run).DrawRow(run, height, inner);
}

// The allocated flag is not read for format 3, so false is only a filler.
void PrintHyokaHeadBunri(clsPrintRpt& run)
{
    ChoseiUtiwakeLayout(run, 3, false).PrintHead(run);
}

void DrawHyokaRowBunri(clsPrintRpt& run, double height, bool inner)
{
    ChoseiUtiwakeLayout(run, 3, false).DrawRow(run, height, inner);
}

void PrintHyokaHeadBunriJirei(clsPrintRpt& run)
{
    KagenUtiwakeLayout(run).PrintHead(run);
}

void DrawHyokaRowBunriJirei(clsPrintRpt& run, double height, bool inner)
{
    KagenUtiwakeLayout(run).DrawRow(run, height, inner);
}

// The share column depends on condoShare, which counts nodes whether valued or not, so it can
// appear even when fewer than two of them are valued.
void PrintStdUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, StdUtiwakeLayout(run, StdUtiwakeKind::Std, condoShare(run, group)), true);
}

void PrintAnbunUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, StdUtiwakeLayout(run, StdUtiwakeKind::Anbun, false), true);
}

void PrintHaiguUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, StdUtiwakeLayout(run, StdUtiwakeKind::Haigu, condoShare(run, group)), true);
}

void PrintShinUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, StdUtiwakeLayout(run, StdUtiwakeKind::Shin, condoShare(run, group)), true);
}

// Prints the heading, the F_HYOKA_HANTEI_BUN paragraph, the table and then the correction and
// remaining texts, all from one read of the group's row. A group without units prints nothing, not
// even the heading.
void PrintIttaiUtiwake(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // 1 changes only the heading, to the plain 評価額; 2 is passed on to ListGroupUnits as its flag
    // and so affects which units are listed.
    const std::int32_t ikkatu = CnvLngVal(g.COLDATA(ClsTGroup::col("F_IKKATU_CHK")));
    const std::vector<ValuedNode> units = ListGroupUnits(run, group, ikkatu == 2);
    if (units.empty())
        return;
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = ikkatu == 1 ? QStringLiteral("②　評価額") : QStringLiteral("②　内訳価格及び一括価格");
    run.PrintText(35, pitch, heading, 12, false, kMinchoCondoUtiwake);
    run.PrintBun(condoGroupText(g, "F_HYOKA_HANTEI_BUN"), 12, 74, 35, 6, false, true);
    // Hands back the list read above whatever the flag, so the table shows the same units that the
    // test for an empty group looked at.
    PrintUtiwakeTable(run, group, IttaiUtiwakeLayout(run), false, [&](bool) { return units; });
    PrintGroupHoseiText(run, condoGroupText(g, "F_TOTI_HOSEI_BUN"));
    run.PrintBun(condoGroupText(g, "F_SONOTA_BUN"), 12, 74, 35, 6, false, true);
}

void PrintBunriUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, ChoseiUtiwakeLayout(run, 3, false), true);
}

// Format 4 also stands for format 5, because ChoseiUtiwakeLayout treats the two alike. The one-row
// table cannot be reached from here.
void PrintChoseiUtiwake(clsPrintRpt& run, std::int32_t group, bool allocated)
{
    PrintUtiwakeTable(run, group, ChoseiUtiwakeLayout(run, 4, allocated), true);
}

void PrintKagenUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, KagenUtiwakeLayout(run), false);
}
