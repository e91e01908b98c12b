/*
 * Builds the column layout of the format 18 value breakdown from the run's options and lets
 * UtiwakeLayout draw it. The table, the caption block and the single row each build the layout
 * anew through totiTateLayout, so they agree as long as the options do not change in between.
 * Columns are added from left to right, because each caption takes the next sign from one
 * TableSigns, and the result column comes last. A correction column's kind selects both its
 * caption and the record field printed under it.
 */
#include "print/PrintTotiTateUtiwake.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/TableSigns.h"
#include "print/UtiwakeLayout.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"

#include <memory>
#include <vector>

namespace {

enum class TotiTateKind { SenyuRate, Market, Auction, SenyuAmount };

struct TotiTateColumn {
    TotiTateKind kind;
    double x, w;
};

// The correction columns of the band 89 to 134 by the market and occupancy
// settings; a cell's right edge is 1 mm inside its column.
std::vector<TotiTateColumn> totiTateBand(const clsPrintRpt& run)
{
    // Settings 0 and 2 both mean no market column; any other value adds one.
    const int m = run.Option.Settei(QStringLiteral("市場性修正率"));
    const int s = run.Option.Settei(QStringLiteral("占有減価"));
    const bool market = m != 0 && m != 2;
    using K = TotiTateKind;
    if (market) {
        // The widths add up to 45 in each case, 15 + 15 + 15 or 22 + 23, so the band ends at 134
        // where the next column begins. Occupancy 1 puts its rate first, 2 puts an amount last, 4
        // leaves occupancy out, and any other value puts the rate last.
        switch (s) {
        case 1: return {{K::SenyuRate, 89, 15}, {K::Market, 104, 15}, {K::Auction, 119, 15}};
        case 2: return {{K::Market, 89, 15}, {K::Auction, 104, 15}, {K::SenyuAmount, 119, 15}};
        case 4: return {{K::Market, 89, 22}, {K::Auction, 111, 23}};
        default: return {{K::Market, 89, 15}, {K::Auction, 104, 15}, {K::SenyuRate, 119, 15}};
        }
    }
    switch (s) {
    case 1: return {{K::SenyuRate, 89, 22}, {K::Auction, 111, 23}};
    case 2: return {{K::Auction, 89, 22}, {K::SenyuAmount, 111, 23}};
    // With neither market nor occupancy the auction correction fills the whole band, 89 + 45 =
    // 134.
    case 4: return {{K::Auction, 89, 45}};
    default: return {{K::Auction, 89, 22}, {K::SenyuRate, 111, 23}};
    }
}

int totiTateKojo(const clsPrintRpt& run)
{
    return run.Option.Settei(QStringLiteral("その他の控除減価"));
}

double totiTateLeft(const clsPrintRpt& run)
{
    // Setting 2 drops the 23 mm deduction column, and the result starts at 134 instead of 134 + 23
    // = 157.
    return totiTateKojo(run) == 2 ? 134 : 157;
}

QString totiTateCell(const clsPrintRpt& run, const TableRecord& rec, TotiTateKind kind)
{
    switch (kind) {
    case TotiTateKind::SenyuRate:
        // A zero occupancy rate prints as a dash, so it does not read as a factor of zero.
        return CnvNumVal(rec.COLDATA(QStringLiteral("F_SENYU_RITU"))) == 0
                   ? QStringLiteral("─　")
                   : TableRate(run, rec, "F_SENYU_RITU", QStringLiteral("占有減価"));
    case TotiTateKind::Market: return TableRate(run, rec, "F_SIJO_RITU", QStringLiteral("市場性修正率"));
    case TotiTateKind::Auction: return TableRate(run, rec, "F_QUELBO_RITU", QStringLiteral("競売市場性修正率"));
    case TotiTateKind::SenyuAmount: return TableAmount(rec, "F_SENYU_GAKU");
    }
    return QString();
}

QStringList totiTateCaption(TotiTateKind kind)
{
    switch (kind) {
    case TotiTateKind::SenyuRate: return {QStringLiteral("占有減"), QStringLiteral("価修正")};
    case TotiTateKind::SenyuAmount: return {QStringLiteral("占有減"), QStringLiteral("価額")};
    case TotiTateKind::Market: return {QStringLiteral("市場性"), QStringLiteral("修正")};
    case TotiTateKind::Auction: return {QStringLiteral("競売市"), QStringLiteral("場修正")};
    }
    return {};
}

// The table's columns: the number and price-share columns only with more
// than one property; the band; the other deduction; 評価額.
UtiwakeLayout totiTateLayout(const clsPrintRpt& run)
{
    UtiwakeLayout l;
    l.Height = 22;
    l.Numbered = NeedBknNoColumn(run, 2);
    l.NumberDy = 2;
    TableSigns s;
    // Both forms end at 89, where the band starts: 33 + 56 without numbers, or 44 + 30 = 74 plus
    // the 15 mm price share with them. The amount keeps its right edge at 73 either way.
    const double first = l.Numbered ? 44 : 33;
    l.Columns.push_back(MakeUtiwakeColumn(first, l.Numbered ? 30 : 56, 73,
                                          {QStringLiteral("調整後の価格"), QStringLiteral("(円)"), QString(), s.Factor()},
                                          AmountCell("F_CHOSEI_KAKAKU")));
    if (l.Numbered)
        l.Columns.push_back(MakeUtiwakeColumn(74, 15, 88,
                                              {QStringLiteral("価格"), QStringLiteral("割合"), QStringLiteral("(％)"), s.Factor()},
                                              RateCell("F_KOSEIHI", QStringLiteral("構成割合"))));
    for (const TotiTateColumn& c : totiTateBand(run)) {
        // The cell callback is kept in the layout and runs after this loop and its temporary list
        // are gone, so it captures a copy of the kind and not the loop variable.
        const TotiTateKind kind = c.kind;
        l.Columns.push_back(MakeUtiwakeColumn(
            c.x, c.w, c.x + c.w - 1,
            totiTateCaption(kind) << QString()
                                  << s.Factor(kind == TotiTateKind::SenyuAmount ? QStringLiteral("－") : QStringLiteral("×")),
            [kind](clsPrintRpt& run, const ValuedNode&, const TableRecord& rec, double right) {
                DrawRightValue(run, right, 2, totiTateCell(run, rec, kind));
            }));
    }
    const int kojo = totiTateKojo(run);
    // Setting 1 deducts an amount (－), other values apply a rate (×). Setting 2 has no column
    // here, so the rule at 134 is registered by itself.
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(134, 23, 156,
                                              {QStringLiteral("その他の"), QStringLiteral("控除減価"),
                                               GetKojoSuffix(run, kojo),
                                               s.Factor(kojo == 1 ? QStringLiteral("－") : QStringLiteral("×"))},
                                              KojoCell()));
    else
        l.ExtraRules.push_back(134);
    // Caption() has to follow the last Factor() call, since the result's sign depends on the
    // columns before it.
    l.SetResult(totiTateLeft(run), {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), s.Caption(run)});
    return l;
}

}  // namespace

void PrintTotiTateUtiwake(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, totiTateLayout(run), true);
}

void PrintHyokaHeadUtiwake(clsPrintRpt& run)
{
    totiTateLayout(run).PrintHead(run);
}

void DrawHyokaRowUtiwake(clsPrintRpt& run, double height, bool inner)
{
    totiTateLayout(run).DrawRow(run, height, inner);
}
