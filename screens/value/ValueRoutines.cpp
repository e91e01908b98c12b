/*
 * Works out the valuation tables of a ValueScreenModel and puts the applied rates into words.
 * Create picks the set of routines for a screen kind, and the model calls SetupSpreadCols once its
 * options are read, then the loaders, then CalcHyokaRow for each row and CalcIkkatuKakaku for the
 * sums. What ties the steps together is whether a column is hidden: the set-up decides it from the
 * option settings, the row computation leaves hidden optional rates and amounts out, and
 * RateSentence gives them no line. The set-up therefore has to run before a row is computed or a
 * sentence is made. The base loaders pass straight on to CostTableLoader.
 */
#include "screens/value/ValueRoutines.h"

#include "screens/value/H216Routines.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeRoutines.h"
#include "screens/value/LandValueRoutines.h"
#include "screens/value/NewFormatLayout.h"
#include "screens/value/NewFormatRoutines.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoIncomeRoutines.h"
#include "screens/value/KyoyoRoutines.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/KakusaTexts.h"
#include "document/Touten.h"
#include "screens/value/CostTableLoader.h"
#include "screens/value/ValueScreenModel.h"

#include <cmath>
#include <exception>
#include <limits>

using namespace value;

namespace {

// A function-local static is built on first use, so SetFactory and Create may be called whatever
// the order in which other static objects are constructed. It starts empty, which means the
// built-in sets.
ValueRoutines::Factory& routineFactory()
{
    static ValueRoutines::Factory factory;
    return factory;
}

// HasuShori that never raises: an overflow leaves the value as it was.
double rounded(double v, std::int32_t method, std::int16_t position)
{
    // The copy keeps v intact for the fallback, whatever HasuShori does with its argument.
    try {
        double x = v;
        return HasuShori(x, method, position);
    } catch (const std::exception&) {
        return v;
    }
}

// The sum of a column over the rows that hold data.
double columnSum(const ValueGrid& t, int col, QString* tag = nullptr)
{
    // The formula text is appended to the tag, not put in its place, so the caller passes an empty
    // string. Two cells showing 1,200 and 3,000 give " + 1,200 + 3,000", with the leading sign
    // kept.
    double sum = 0;
    for (int r = 1; r <= t.lastDataRow(); ++r) {
        sum += t.value(col, r);
        if (tag) {
            const QString shown = t.text(col, r);
            if (!shown.isEmpty())
                *tag += QStringLiteral(" + ") + shown;
        }
    }
    return sum;
}

// The label of each rate part of the correction-rate text.
struct RateLabels {
    const char* haigu;
    const char* senyuBefore;
    const char* sijo;
    const char* quelbo;
    const char* senyuAfter;
    const char* senyuGaku;
    const char* kojo;
};
// Both tables are filled by position, so their entries must stay in the order of the RateLabels
// fields.
const RateLabels kModelLabels{"", "　占　有　減　価　率：", "　市 場 性 修 正 率 ：", "　競売市場性修正率　：",
                              "　占　有　減　価　率：", "　占　有　減　価　額：", "　その他の控除減価　："};
const RateLabels kStandardLabels{"　配偶者居住権修正：", "　占 有 減 価 修 正：", "　市 場 性 修 正   ：",
                                 "　競売市場修正　　 ：", "　占 有 減 価 修 正：", "　占 有 減 価 修 正：",
                                 "　その他の控除減価 ："};

}  // namespace

// A factory that returns null for a kind falls through to the built-in choice, so a test can
// replace a single screen. The tests below run in order and the first that holds decides; moving
// one changes the result for a kind that satisfies two of them.
std::unique_ptr<ValueRoutines> ValueRoutines::Create(ValueScreenKind kind)
{
    if (routineFactory())
        if (std::unique_ptr<ValueRoutines> r = routineFactory()(kind))
            return r;
    if (kind == ValueScreenKind::H293 || kind == ValueScreenKind::H294)
        return std::make_unique<LandValueRoutines>(kind);
    if (value::isKyoyo(kind))
        return std::make_unique<KyoyoRoutines>(kind);
    if (kind == ValueScreenKind::H221)
        return std::make_unique<KyoyoIncomeRoutines>();
    if (value::isNewFormat(kind))
        return std::make_unique<NewFormatRoutines>(kind);
    if (value::isIncome(kind))
        return std::make_unique<IncomeRoutines>();
    if (kind == ValueScreenKind::H216)
        return std::make_unique<H216Routines>();
    return std::make_unique<ValueRoutines>();
}

// Takes effect for models built afterwards: a model calls Create in its constructor and keeps the
// set it got.
void ValueRoutines::SetFactory(Factory factory)
{
    routineFactory() = std::move(factory);
}

double ValueRoutines::Rounded(double v, std::int32_t method, std::int16_t position)
{
    return rounded(v, method, position);
}

double ValueRoutines::WithoutHair(double v)
{
    // The margin grows with the value: at 100,000,000 it is about 0.00000018, so
    // 99,999,999.99999999 becomes 100,000,000 while 99,999,999.999 stays as it is.
    const double whole = std::round(v);
    return std::fabs(v - whole) <= std::fabs(v) * 8 * std::numeric_limits<double>::epsilon() ? whole : v;
}

// Clears the tag first, so a formula left from an earlier call does not run on into the new one.
// Empty cells add no text, yet their value still goes through the sum.
double ValueRoutines::SumColumn(const ValueGrid& t, int col, QString& tag)
{
    double sum = 0;
    tag.clear();
    for (int r = 1; r <= t.lastDataRow(); ++r) {
        sum += t.value(col, r);
        const QString text = t.text(col, r);
        if (!text.isEmpty())
            tag += QStringLiteral(" + ") + text;
    }
    return sum;
}

void ValueRoutines::FormatFrom(ValueGrid& t, int col, const clsOption& o, const char* item)
{
    // A column below 1 is one the table lacks, so callers can pass the index of an optional column
    // without testing it.
    if (col < 1)
        return;
    const clsOption::Ref ref(item);
    t.setNumberFormat(col, o.Keta(ref), o.MinValue(ref), o.MaxValue(ref));
}

void ValueRoutines::ShowColumn(ValueGrid& t, int col, bool shown)
{
    if (col >= 1)
        t.column(col).hidden = !shown;
}

void ValueRoutines::SetupSenyuColumns(ValueGrid& t, const clsOption& o, int before, int after, int amount, int third)
{
    // Setting 3 needs a third column. Where the table has none it is treated as 0, so the rate
    // after the market corrections is shown and titled instead of no column at all.
    std::int32_t settei = o.Settei("占有減価");
    if (settei == 3 && third < 1)
        settei = 0;
    // The four conditions exclude one another, so at most one occupancy column is visible and
    // CalcHyokaRow, which skips the hidden ones, applies the deduction once.
    ShowColumn(t, before, settei == 1);
    ShowColumn(t, third, settei == 3);
    ShowColumn(t, after, settei != 1 && settei != 2 && settei != 3);
    ShowColumn(t, amount, settei == 2);
    // A hidden rate is still written back: both rates keep the item's
    // decimals, so opening and closing never rounds a stored rate. The amount
    // and the third rate keep their own formats.
    FormatFrom(t, before, o, "占有減価");
    FormatFrom(t, after, o, "占有減価");
    if (settei != 1 && settei != 2 && settei != 3 && after >= 1)
        t.column(after).caption = QStringLiteral("占有減価(率)");
}

void ValueRoutines::SetupKojoColumns(ValueGrid& t, const clsOption& o, int rate, int amount)
{
    // The rate keeps the item's decimals also while hidden: it is written back.
    FormatFrom(t, rate, o, "その他の控除減価");
    switch (o.Settei("その他の控除減価")) {
    case 0:
        ShowColumn(t, rate, true);
        ShowColumn(t, amount, false);
        break;
    case 1:
        ShowColumn(t, rate, false);
        ShowColumn(t, amount, true);
        break;
    // With both columns hidden, CalcHyokaRow deducts nothing and RateSentence writes no line for
    // this item.
    case 2:
        ShowColumn(t, rate, false);
        ShowColumn(t, amount, false);
        break;
    default: break;
    }
}

double ValueRoutines::RoundIkkatu(const ValueScreenModel& m, double sum)
{
    const clsOption::Ref item(QStringLiteral("一括価格"));
    if (m.option.Settei(item) == 1)
        return sum;
    // The rounding position depends on the size of the sum, so it is looked up inside the try as
    // well: a failure there also gives back the unrounded sum.
    try {
        std::int16_t position = m.option.RoundKeta(item, sum);
        double v = sum;
        return HasuShori(v, m.option.Round(item, 0), position);
    } catch (const std::exception&) {
        return sum;  // a failing step is skipped
    }
}

// --- layout ---------------------------------------------------------------------------

void ValueRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    const clsOption& o = m.option;
    // The setting decides at which stage the share appears: 1 shows its columns in the land and
    // building tables, 2 in the valuation table, any other value in neither.
    const std::int32_t share = o.Settei("共有持分割合");
    // The market rate can appear at two stages: 1 shows it in the land and building tables and in
    // the valuation table, 2 only in the former, 3 only in the latter.
    const std::int32_t market = o.Settei("市場性修正率");
    const bool marketInBase = market == 1 || market == 2;

    ValueGrid& toti = m.grid(kToti);
    ShowColumn(toti, 8, share == 1);
    ShowColumn(toti, 9, share == 1);
    ShowColumn(toti, 10, marketInBase);
    FormatFrom(toti, 10, o, "市場性修正率");

    ValueGrid& tate = m.grid(kTate);
    ShowColumn(tate, 6, share == 1);
    ShowColumn(tate, 7, share == 1);
    ShowColumn(tate, 9, marketInBase);
    FormatFrom(tate, 9, o, "市場性修正率");
    FormatFrom(tate, 8, o, "建物現価率");

    FormatFrom(m.grid(kSikiti), 5, o, "敷地利用権割合");

    ValueGrid& t = m.grid(kHyoka);
    const HyokaColumns& c = m.hyoka();
    if (c.haigu) {
        // The spouse's screen has no share step: the share stays out of its rows.
        FormatFrom(t, c.haigu, o, "配偶者居住権修正");
        ShowColumn(t, c.haigu, true);
    } else {
        ShowColumn(t, c.bunsi, share == 2);
        ShowColumn(t, c.bunbo, share == 2);
    }
    FormatFrom(t, c.sijo, o, "市場性修正率");
    ShowColumn(t, c.button, market == 1 || market == 3);
    ShowColumn(t, c.sijo, market == 1 || market == 3);
    FormatFrom(t, c.quelbo, o, "競売市場性修正率");
    // No setting hides the auction correction here, and CalcHyokaRow accordingly multiplies it in
    // without asking whether the column is visible.
    ShowColumn(t, c.quelbo, true);

    SetupSenyuColumns(t, o, c.senyuBefore, c.senyuAfter, c.senyuGaku);
    SetupKojoColumns(t, o, c.kojoRitu, c.kojoGaku);
}

// --- loading ----------------------------------------------------------------------------

void ValueRoutines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadToti(m, db);
}

void ValueRoutines::LoadTateRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadTate(m, db);
}

void ValueRoutines::LoadHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadHyoka(m, db);
}

void ValueRoutines::LoadKakutiRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadKakuti(m, db);
}

// --- computations -------------------------------------------------------------------------

void ValueRoutines::CalcHyokaRow(ValueScreenModel& m, int row, int flag)
{
    (void)flag;  // the computation is the same while loading and after a change
    ValueGrid& t = m.grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return;
    const HyokaColumns& c = m.hyoka();
    // The index is tested first because column 0 stands for a column this screen lacks and must
    // not reach hidden().
    const auto shown = [&t](int col) { return col >= 1 && !t.hidden(col); };
    // For a land with base 10,000,000 and site right 2,000,000 the start is 8,000,000 (a building
    // would have 12,000,000). A share of 1/2 gives 4,000,000, a market rate of 0.9 gives
    // 3,600,000, an auction rate of 0.7 gives 2,520,000, and another deduction of 20,000 leaves
    // 2,500,000.
    double v = t.value(c.kiso, row);
    const double site = t.value(c.sikiti, row);
    // The site-use right is deducted from a land and added to a building.
    v += t.text(2, row) == QStringLiteral("土地") ? -site : site;
    // Times the numerator, then divided by the denominator, in this order.
    if (shown(c.bunsi) && t.value(c.bunsi, row) != 0 && t.value(c.bunbo, row) != 0)
        v = v * t.value(c.bunsi, row) / t.value(c.bunbo, row);
    // A rate of 0 means none, never a product of 0.
    const auto factor = [&](int col, bool always) {
        if (col >= 1 && (always || shown(col)) && t.value(col, row) != 0)
            v *= t.value(col, row);
    };
    const auto deduct = [&](int col) {
        if (shown(col))
            v -= t.value(col, row);
    };
    // The order matters once an amount is deducted between rates. From 1,000,000, an occupancy
    // amount of 100,000 and then a deduction rate of 0.9 give 810,000; with the rate first it
    // would be 800,000.
    factor(c.senyuBefore, false);
    factor(c.haigu, false);
    factor(c.sijo, false);
    factor(c.quelbo, true);
    factor(c.senyuAfter, false);
    deduct(c.senyuGaku);
    factor(c.kojoRitu, false);
    deduct(c.kojoGaku);
    // The appraised value below is rounded from this already rounded estimate, so it can be
    // followed from the figure shown in the sisan column.
    v = rounded(v, 0, 0);
    t.setValue(c.sisan, row, v);

    // There is no database at hand here, so a property's own options count only if PropertyOption
    // has read them since the last Clear; otherwise the group's options decide.
    const clsOption* own = m.KnownPropertyOption(t.row(row).node);
    const clsOption& o = own ? *own : m.option;
    ValueGrid::Cell& appraised = t.cell(c.hyoka, row);
    const clsOption::Ref item("評価額");
    // Any setting but 0 makes the appraised value a computed one: locked, red and overwritten at
    // each call. With 0 it is typed by hand, so the cell is unlocked and keeps its content, and
    // the lump sum, which adds up that column, is not refreshed from here.
    if (o.Settei(item) != 0) {
        appraised.locked = true;
        appraised.foreColor = ValueGrid::kRed;
        t.setValue(c.hyoka, row, rounded(v, o.Round(item, v), o.RoundKeta(item, v)));
        CalcIkkatuKakaku(m);
    } else {
        appraised.locked = false;
        appraised.foreColor = ValueGrid::kBlack;
    }
}

void ValueRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    m.totals[3].setValue(columnSum(m.grid(kToti), 11));
    m.totals[4].setValue(columnSum(m.grid(kTate), 10));
    m.totals[1].setValue(columnSum(m.grid(kSikiti), 7));
    // The tag receives the appraised values as shown in their cells. The lump sum may be rounded
    // afterwards, so the parts of the formula need not add up to the number in the box.
    QString tag;
    double lump = columnSum(m.grid(kHyoka), m.hyoka().hyoka, &tag);
    const clsOption& o = m.option;
    const clsOption::Ref item("一括価格");
    // Setting 1 keeps the plain sum. Otherwise the rounding position is taken from the sum itself,
    // as in RoundIkkatu.
    if (o.Settei(item) != 1)
        lump = rounded(lump, o.Round(item, 0), o.RoundKeta(item, lump));
    m.ikkatu.setValue(lump);
    m.ikkatu.tag = tag;
}

// --- sentences ----------------------------------------------------------------------------

HoseiBunMaker::Style ValueRoutines::HoseiStyle(const ValueScreenModel& m) const
{
    // MakeHoseiBun fetches the style through this virtual method, so a derived set can change
    // labels by overriding it alone. H21 keeps the default market label of the style.
    HoseiBunMaker::Style s;
    // The building-fit label looks at the lot's lands (kind 2) on every screen.
    if (m.kind() != ValueScreenKind::H21)
        s.sijoLabel = QStringLiteral("　市場性修正　：");
    return s;
}

QString ValueRoutines::MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row)
{
    return HoseiBunMaker::Make(m, db, row, HoseiStyle(m));
}

QString ValueRoutines::MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    const ValueGrid& t = m.grid(kHyoka);
    const HyokaColumns& c = m.hyoka();
    const RateLabels& l = m.kind() == ValueScreenKind::H21 ? kModelLabels : kStandardLabels;
    // RateSentence moves to the next kana before it writes a line, so the first line here gets ウ.
    // With the share column visible one more letter is passed over and the lines start at エ.
    QString sign = QStringLiteral("イ");
    if (c.bunsi >= 1 && !t.hidden(c.bunsi))
        sign = NextKana(sign, 1);
    RateLines lines;
    lines.haigu = c.haigu;
    lines.senyuBefore = c.senyuBefore;
    lines.sijo = c.sijo;
    lines.quelbo = c.quelbo;
    lines.senyuAfter = c.senyuAfter;
    lines.senyuGaku = c.senyuGaku;
    lines.kojoRitu = c.kojoRitu;
    lines.kojoGaku = c.kojoGaku;
    // The rate and the amount of the other deductions share one label; SetupKojoColumns shows at
    // most one of the two for its settings 0 to 2.
    const RateLineLabels labels{l.haigu, l.senyuBefore, l.sijo, l.quelbo, l.senyuAfter, l.senyuGaku, l.kojo, l.kojo};
    return RateSentence(m, db, kHyoka, lines, labels, sign, true);
}

QString ValueRoutines::RateSentence(const ValueScreenModel& m, dao::Database& db, int grid, const RateLines& c,
                                    const RateLineLabels& l, QString sign, bool touten)
{
    const ValueGrid& t = m.grid(grid);
    QString text;
    // The kana advances only when a line is really written, so hidden columns leave no gap in the
    // lettering.
    const auto part = [&](int col, const char* label, const QString& body) {
        if (col < 1 || t.hidden(col))
            return;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        sign = NextKana(sign, 1);
        text += sign + QString::fromUtf8(label) + body;
    };
    const auto rates = [&](int col) { return m.MakeColumnBun(grid, col, 0); };
    const auto amounts = [&](int col) { return m.MakeColumnBun(grid, col, 1); };

    if (c.haigu >= 1)
        part(c.haigu, l.haigu, rates(c.haigu));
    part(c.senyuBefore, l.senyuBefore, rates(c.senyuBefore));
    // The visibility is tested here as well as in part, so that the breakdown of each property is
    // not fetched from the database for a line that would be dropped.
    if (c.sijo >= 1 && !t.hidden(c.sijo)) {
        QString body = rates(c.sijo);
        const int rows = t.lastDataRow();
        for (int r = 1; r <= rows; ++r) {
            const QString b = MakeKakusaText(db, m.report, t.row(r).node, 5, 0, false, false);
            if (b.isEmpty())
                continue;
            // With several rows each breakdown is led by its property number, as in 物件2; a single
            // row, or one without a number, stands without it.
            const QString no = t.text(3, r);
            body += (rows == 1 || no.isEmpty() ? QString() : QStringLiteral("物件") + no + QLatin1Char(' ')) + b +
                    QStringLiteral("　");
        }
        part(c.sijo, l.sijo, body);
    }
    // The fixed sentence comes back empty when the setting asks for none, and the individual rates
    // take its place. It is also empty for a hidden column, but then part writes nothing anyway.
    QString auction = m.MakeQuelboKoteiBun(grid, c.quelbo);
    if (auction.isEmpty())
        auction = rates(c.quelbo);
    part(c.quelbo, l.quelbo, auction);
    part(c.senyuAfter, l.senyuAfter, rates(c.senyuAfter));
    part(c.senyuGaku, l.senyuGaku, amounts(c.senyuGaku));
    part(c.kojoRitu, l.kojoRitu, rates(c.kojoRitu));
    part(c.kojoGaku, l.kojoGaku, amounts(c.kojoGaku));
    return touten ? ConvTouten(text) : text;
}
