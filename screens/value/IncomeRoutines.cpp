/*
 * Loads the income screens' tables, shows their columns by the options, computes from the cost
 * total down to the lump-sum price, and composes the correction-rate sentences. Control runs in a
 * fixed chain: the cost total and shares, the price reconciled with the income total, the
 * valuation rows, then the totals. Column visibility is part of the calculation, since hidden
 * columns are left out of both the row formula and the sentences, so SetupSpreadCols has to run
 * before loading and computing. The cost and valuation tables share row numbers. The members
 * batch_ and totalsAsked_ hold back the totals while many rows are computed.
 */
#include "screens/value/IncomeRoutines.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/SpreadNumber.h"
#include "records/ClsTTree.h"
#include "screens/value/CostTableLoader.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeNodes.h"
#include "screens/value/IncomeValueModel.h"
#include "screens/value/ManCalc.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <vector>

using namespace value;

namespace {

double toYen(double v)
{
    // Method and position are fixed at 0 here; roundByItem below takes them from an option item
    // instead.
    return ValueRoutines::Rounded(v, 0, 0);
}

bool incomeHasGroup(const ValueScreenModel& m)
{
    return m.report != 0 && m.group != 0;
}

// Overrides the decimals and bounds from the column data, so it only lasts if the grid is not set
// up again afterwards.
void formatFromOption(ValueGrid& t, int col, const clsOption& o, const char* item)
{
    const clsOption::Ref ref(item);
    t.setNumberFormat(col, o.Keta(ref), o.MinValue(ref), o.MaxValue(ref));
}

void showIncomeCol(ValueGrid& t, int col, bool shown)
{
    t.column(col).hidden = !shown;
}

// The rounding of an option item, asked for the value 0 (method) and for `v` (position).
double roundByItem(const clsOption& o, const char* item, double v, bool methodForValue = false)
{
    // With methodForValue the method is asked for v as well. The appraised value of a row uses
    // that form, while the adjusted price asks the method for 0.
    const clsOption::Ref ref(item);
    return ValueRoutines::Rounded(v, o.Round(ref, methodForValue ? v : 0), o.RoundKeta(ref, v));
}

}  // namespace

// Gives null for a model outside the income family; the routines that test it then return without
// touching the model.
IncomeValueModel* IncomeRoutines::income(ValueScreenModel& m)
{
    return dynamic_cast<IncomeValueModel*>(&m);
}

// --- layout ---------------------------------------------------------------------------

void IncomeRoutines::showAppraisedBox(BuildingField& box, const clsOption& o)
{
    // CalcChoseiKakaku tests the same setting before it overwrites this box, so the look and the
    // behaviour must keep the same condition.
    if (o.Settei("調整後価格") != 0)
        box.showComputed();
    else
        box.showTyped();
}

void IncomeRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    IncomeValueModel* im = income(m);
    if (!im)
        return;
    const clsOption& o = m.option;
    showAppraisedBox(im->number(kHyokaBox), o);

    // One setting steers two tables: 1 shows the market rate in both, 2 only in the building
    // table, 0 in neither, and another value such as 3 only in the valuation table.
    const std::int32_t market = o.Settei("市場性修正率");
    ValueGrid& tate = m.grid(kTate);
    formatFromOption(tate, 9, o, "市場性修正率");
    showIncomeCol(tate, 9, market == 1 || market == 2);
    formatFromOption(tate, 8, o, "建物現価率");

    formatFromOption(m.grid(kCost), kCoShare, o, "構成割合");
    formatFromOption(m.grid(kIncomeSikiti), 5, o, "敷地利用権割合");

    ValueGrid& t = m.grid(kHyoka);
    formatFromOption(t, kIhShare, o, "構成割合");
    // With these hidden, CalcHyokaRow skips the co-ownership fraction even if the cells hold one.
    const bool share = o.Settei("共有持分割合") == 1;
    showIncomeCol(t, 6, share);
    showIncomeCol(t, 7, share);
    const bool marketShown = market != 0 && market != 2;
    showIncomeCol(t, 9, marketShown);
    showIncomeCol(t, 10, marketShown);
    if (marketShown)
        formatFromOption(t, 10, o, "市場性修正率");
    formatFromOption(t, 11, o, "競売市場性修正率");
    showIncomeCol(t, 11, true);
    // Setting 2 takes the occupancy reduction as an amount (column 13), other settings as a rate
    // (column 12). The two are never shown together, so the reduction is not applied twice. Column
    // 8 stays hidden either way, which makes LoadHyokaRows put the rate into column 12.
    if (o.Settei("占有減価") == 2) {
        showIncomeCol(t, 8, false);
        showIncomeCol(t, 12, false);
        showIncomeCol(t, 13, true);
    } else {
        showIncomeCol(t, 8, false);
        showIncomeCol(t, 12, true);
        t.column(12).caption = QStringLiteral("占有減価(率)");
        formatFromOption(t, 12, o, "占有減価");
        showIncomeCol(t, 13, false);
    }
    // 0 deducts by rate, 1 by amount and 2 not at all.
    switch (o.Settei("その他の控除減価")) {
    case 0:
        showIncomeCol(t, 14, true);
        showIncomeCol(t, 15, false);
        formatFromOption(t, 14, o, "その他の控除減価");
        break;
    case 1:
        showIncomeCol(t, 14, false);
        showIncomeCol(t, 15, true);
        break;
    case 2:
        showIncomeCol(t, 14, false);
        showIncomeCol(t, 15, false);
        break;
    // An unlisted value behaves like 0 but keeps the number format column 14 already has.
    default:
        showIncomeCol(t, 14, true);
        showIncomeCol(t, 15, false);
        break;
    }
    showIncomeCol(t, kIhHikiuke, o.Settei("引受債務相当額") == 1);
}

// --- loading --------------------------------------------------------------------------

void IncomeRoutines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    if (!income(m))
        return;
    ValueGrid& toti = m.grid(kToti);
    ValueGrid& sikiti = m.grid(kIncomeSikiti);
    // Cleared before the group check, so a screen without a group ends up with empty tables and
    // not with old rows.
    toti.clearRows();
    sikiti.clearRows();
    if (!incomeHasGroup(m))
        return;
    IncomeNodes nodes(db, m, IncomeNodes::Lands);
    for (const IncomeNodes::Node& n : nodes.nodes()) {
        // The selection also brings kinds 10 and 15; they get no row in the land table but can
        // still have one in the site-use right table. Row numbers of the two tables therefore need
        // not match.
        if (n.kind == 2)
            IncomeNodes::put(toti, nodes.start(toti, n), n,
                             {{4, "F_HYOJUN_KAKAKU"}, {5, "F_KOBETU_RITU"}, {6, "F_TISEKI_CALC"}, {7, "F_TATE_RITU"},
                              {8, "F_KYOYU_BUNSI"}, {9, "F_KYOYU_BUNBO"}, {kTotiPrice, "F_KISO_KAKAKU"}});
        // Vacant land has no site-use right.
        if (n.num("F_RUIKEI") != 1) {
            const int r = nodes.start(sikiti, n);
            IncomeNodes::put(sikiti, r, n, {{4, "F_KISO_KAKAKU"}, {5, "F_SIKITI_RITU"}, {kSikitiPrice, "F_SIKITI_KAKAKU"}});
            // num copes with a missing record by itself, but this text is read straight from the
            // record and needs the test.
            if (n.rec)
                sikiti.setText(6, r, CnvStrVal(n.rec->COLDATA(QStringLiteral("F_SIKITI_NAIYO"))));
        }
    }
}

void IncomeRoutines::LoadTateRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadTate(m, db, true);
}

// Fills the cost and valuation tables from one node list, one row in each per node, so row r is
// the same property in both. CalcHyokaRow relies on this when it takes its share from the cost
// table. Prices and shares come in as stored; they are recomputed only by the calculation
// routines.
void IncomeRoutines::LoadHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    IncomeValueModel* im = income(m);
    if (!im)
        return;
    ValueGrid& cost = m.grid(kCost);
    ValueGrid& t = m.grid(kHyoka);
    cost.clearRows();
    t.clearRows();
    if (!incomeHasGroup(m))
        return;
    {
        const RowColumns cols = HyokaRowColumns();
        IncomeNodes nodes(db, m, IncomeNodes::Valued);
        for (const IncomeNodes::Node& n : nodes.nodes()) {
            int r = nodes.start(cost, n);
            IncomeNodes::put(cost, r, n, cols.cost);
            // Vacant land has no site-use right, so the figure just written by put is taken out
            // again: the cell is marked blank and its value set to 0.
            if (n.kind == 2 && n.num("F_RUIKEI") == 1) {
                ValueGrid::Cell& x = cost.cell(cols.costSikiti, r);
                x.blank = true;
                x.value = 0;
            }
            r = nodes.start(t, n);
            IncomeNodes::put(t, r, n, cols.hyoka);
            // The rate goes to column 12 when column 8 is hidden, so the columns must have been
            // shown or hidden before loading.
            t.setValue(t.hidden(8) ? 12 : 8, r, n.num("F_SENYU_RITU"));
            // The row's share and appraised value follow the property's own options.
            m.PropertyOption(db, n.code);
        }
    }
    // The income total comes from the database only here; the reconciliation later reads it back
    // from the box.
    im->number(kShuekiBox).setValue(IncomeNodes::IncomeTotal(db, m));
}

IncomeRoutines::RowColumns IncomeRoutines::HyokaRowColumns() const
{
    // Lists the cost columns, the cost table's site-right column and the valuation columns. Column
    // 4 is absent because CalcHyokaRow writes it from the appraised price box, and 8 and 12
    // because LoadHyokaRows chooses between them.
    return {{{kCoKiso, "F_KISO_KAKAKU"}, {kCoSikiti, "F_SIKITI_KAKAKU"}, {kCoSeki, "F_SEKI_KAKAKU"}, {kCoShare, "F_KOSEIHI"}},
            kCoSikiti,
            {{6, "F_KYOYU_BUNSI"}, {7, "F_KYOYU_BUNBO"}, {10, "F_SIJO_RITU"}, {11, "F_QUELBO_RITU"},
             {13, "F_SENYU_GAKU"}, {14, "F_KOJO_RITU"}, {15, "F_KOJO_GAKU"}, {kIhHikiuke, "F_HIKIUKESAIMU"},
             {kIhShare, "F_KOSEIHI"}, {17, "F_SISAN_KAKAKU"}, {18, "F_HYOKAGAKU"}}};
}

// --- computations -----------------------------------------------------------------------

void IncomeRoutines::RecalcAll(ValueScreenModel& m)
{
    if (!income(m))
        return;
    // The order matters: the shares step also sets the cost total that the reconciliation reads,
    // and the rows need both the shares and the reconciled price.
    CalcKoseiWariai(m);
    CalcChoseiKakaku(m);
    CalcAllRows(m, 0);
    // Needed although the rows may already have asked for the totals: with no rows, or with only
    // typed appraised values, none of them does.
    CalcIkkatuKakaku(m);
}

void IncomeRoutines::CalcAllRows(ValueScreenModel& m, int flag)
{
    // Only the outermost call opens and closes the batch. Within it each row merely notes that the
    // totals are due, so three computed rows lead to one summing at the end instead of three. If
    // no row asks, the totals are left alone.
    const bool outer = !batch_;
    if (outer) {
        batch_ = true;
        totalsAsked_ = false;
    }
    for (int r = 1; r <= m.grid(kHyoka).rowCount(); ++r)
        CalcHyokaRow(m, r, flag);
    if (outer) {
        batch_ = false;
        if (totalsAsked_)
            CalcIkkatuKakaku(m);
    }
}

// Sums the cost prices into both total boxes and spreads the total over the rows as shares. The
// tag lists the shown prices, each preceded by a plus sign; a cell with no text is left out of the
// tag, though its value is still added.
void IncomeRoutines::CalcKoseiWariai(ValueScreenModel& m)
{
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    IncomeValueModel& im = *model;
    ValueGrid& t = m.grid(kCost);
    QString tag;
    double total = 0;
    for (int r = 1; r <= t.rowCount(); ++r) {
        total += t.value(kCoSeki, r);
        const QString shown = t.text(kCoSeki, r);
        if (!shown.isEmpty())
            tag += QStringLiteral(" + ") + shown;
    }
    for (int box : {kSekisanBox, kSekisanCopyBox}) {
        im.number(box).setValue(total);
        im.number(box).tag = tag;
    }

    // The result is kept as the share warning, and the mode is written to costOperationMode.
    im.shareWarning = SpreadShares(m, t, kCoSeki, kCoShare, im.number(kSekisanBox).number(), &im.costOperationMode);
}

bool IncomeRoutines::SpreadShares(ValueScreenModel& m, ValueGrid& t, int priceCol, int shareCol, double total,
                                  int* typedMode)
{
    const clsOption::Ref item("構成割合");
    ManCalc::Shares how;
    how.price = priceCol;
    how.share = shareCol;
    how.method = m.option.Round(item, 0);
    how.position = m.option.RoundKeta(item, 0);
    // A property's own option wins over the screen's, so one table can mix typed and computed
    // shares. The mode is rewritten at each row asked, 0 for a typed share and 2 otherwise, and so
    // ends with that of the last row asked.
    how.typed = [&](int r) {
        const clsOption* own = m.KnownPropertyOption(t.row(r).node);
        const bool typed = (own ? *own : m.option).Settei(item) == 1;
        if (typedMode)
            *typedMode = typed ? 0 : 2;
        return typed;
    };
    return ManCalc::CalcShares(t, total, how);
}

double IncomeRoutines::Reconcile(double cost, double costWeight, double income, double incomeWeight)
{
    // Each pair is weight first, then price, the reverse of the parameter order. By the formula in
    // the box's tip, 10,000,000 at weight 2 and 7,000,000 at weight 1 give 9,000,000.
    return ManCalc::Reconcile({{costWeight, cost}, {incomeWeight, income}});
}

void IncomeRoutines::CalcChoseiKakaku(ValueScreenModel& m)
{
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    IncomeValueModel& im = *model;
    const double price = Reconcile(im.number(kSekisanBox).number(), im.number(kSekisanKajuBox).number(),
                                   im.number(kShuekiBox).number(), im.number(kShuekiKajuBox).number());
    im.number(kChoseiBox).setValue(price);
    im.number(kChoseiBox).tag.clear();
    // With setting 0 the appraised price is typed by hand and must not be overwritten; otherwise
    // it follows the reconciled price, rounded by the option.
    if (m.option.Settei("調整後価格") != 0) {
        im.number(kHyokaBox).setValue(roundByItem(m.option, "調整後価格", price));
        im.number(kHyokaBox).tag.clear();
    }
    // The rows start from the appraised price box, so they are recomputed even when only the
    // reconciled price changed.
    CalcAllRows(m, -1);
}

// Computes a row's trial price from the appraised price, its share and the shown corrections. For
// example 10,000,000 at 60 percent gives 6,000,000, a half ownership 3,000,000 and an auction rate
// of 0.7 2,100,000; less an occupancy amount of 100,000, times a deduction rate of 0.9, that is
// 1,800,000, and less a debt of 300,000 it is 1,500,000.
void IncomeRoutines::CalcHyokaRow(ValueScreenModel& m, int row, int flag)
{
    (void)flag;  // the same while loading and after a change
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    IncomeValueModel& im = *model;
    ValueGrid& t = m.grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return;
    const auto shown = [&t](int col) { return !t.hidden(col); };
    const double p = im.number(kHyokaBox).number();
    t.setValue(kIhChosei, row, p);
    const double share = m.grid(kCost).value(kCoShare, row);
    t.setValue(kIhShare, row, share);
    double v = p * share / 100;
    // Equal parts, such as 1/1 or the unset 0/0, mean no reduction, and a denominator of 0 is
    // never divided by.
    if (shown(6) && t.value(6, row) != t.value(7, row) && t.value(7, row) != 0)
        v *= t.value(6, row) / t.value(7, row);
    // A rate of 0 means none; the auction rate always takes part.
    for (int col : {8, 10, 11, 12})
        if ((col == 11 || shown(col)) && t.value(col, row) != 0)
            v *= t.value(col, row);
    // Subtracted after the rates above but before the rate in column 14, which therefore applies
    // to the reduced price. Moving it changes the result.
    if (shown(13))
        v -= t.value(13, row);
    if (shown(14) && t.value(14, row) != 0)
        v *= t.value(14, row);
    for (int col : {15, int(kIhHikiuke)})
        if (shown(col) && t.value(col, row) != 0)
            v -= t.value(col, row);
    v = toYen(v);
    t.setValue(17, row, v);

    // A typed appraised value does not depend on the trial price, so the totals are not asked for
    // on its account.
    if (!SetAppraised(m, t, 18, row, v))
        return;
    if (batch_)
        totalsAsked_ = true;
    else
        CalcIkkatuKakaku(m);
}

// Decides by the property's own option, or the screen's when none is known, whether the appraised
// value is computed. A computed cell is locked, red and overwritten with the rounded price; a
// typed one is unlocked, black and keeps its value. The result tells the caller whether it was
// computed.
bool IncomeRoutines::SetAppraised(ValueScreenModel& m, ValueGrid& t, int col, int row, double v)
{
    const clsOption* own = m.KnownPropertyOption(t.row(row).node);
    const clsOption& o = own ? *own : m.option;
    ValueGrid::Cell& appraised = t.cell(col, row);
    const bool computed = o.Settei("評価額") != 0;
    appraised.locked = computed;
    appraised.foreColor = computed ? ValueGrid::kRed : ValueGrid::kBlack;
    if (computed)
        t.setValue(col, row, roundByItem(o, "評価額", v, true));
    return computed;
}

void IncomeRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    if (!income(m))
        return;
    // In each entry the same number names the box in m.totals and the grid it sums; 18 is the
    // appraised value column of the valuation table.
    SumTotals(m,
              {{kToti, kToti, kTotiPrice}, {kTate, kTate, kTatePrice}, {kIncomeSikiti, kIncomeSikiti, kSikitiPrice}},
              18);
}

void IncomeRoutines::SumTotals(ValueScreenModel& m, std::initializer_list<TotalSource> sums, int hyokaCol)
{
    for (const TotalSource& s : sums) {
        BuildingField& f = m.totals[s.box];
        f.setValue(SumColumn(m.grid(s.grid), s.col, f.tag));
    }
    QString tag;
    // The appraised values are added first and the sum rounded afterwards, so the lump sum can
    // differ from the plain sum of the rows.
    m.ikkatu.setValue(RoundIkkatu(m, SumColumn(m.grid(kHyoka), hyokaCol, tag)));
    m.ikkatu.tag = tag;
}

// --- sentences --------------------------------------------------------------------------

HoseiBunMaker::Style IncomeRoutines::HoseiStyle(const ValueScreenModel& m) const
{
    (void)m;
    // The list of parts stays empty, so the flags below decide what is composed.
    HoseiBunMaker::Style s;
    // Only the individual difference, the area and the building fit.
    s.kyoyu = false;
    s.sijo = false;
    return s;
}

QString IncomeRoutines::QuelboPart(const ValueScreenModel& m, int col)
{
    // Settings 1 and 2 replace the rates by a fixed sentence; any other value words the column's
    // own figures.
    switch (m.option.Settei("競売市場性修正率")) {
    case 1:
        return m.MakeColumnKoteiBun(kHyoka, col, QStringLiteral("評価の条件欄記載の不動産競売市場の特殊性等を考慮した。"), false);
    case 2:
        return m.MakeColumnKoteiBun(kHyoka, col, QStringLiteral("「第２　評価の条件」欄記載の競売市場の特殊性による修正率"), false);
    default: return m.MakeColumnBun(kHyoka, col, 0);
    }
}

QString IncomeRoutines::MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    (void)db;
    const ValueGrid& t = m.grid(kHyoka);
    // LetterParts moves to the next letter before printing, so this letter itself does not appear
    // in the text. When co-ownership is in use one more letter is passed over.
    QString sign = QStringLiteral("イ");
    if (m.option.Settei("共有持分割合") == 1)
        sign = NextKana(sign, 1);
    const QString auction = QuelboPart(m, 11);
    // The bodies are composed for hidden columns too; LetterParts drops those, so the list can
    // name both the rate and the amount forms.
    return LetterParts(t, sign, {
        {8, "　占　有　減　価　率：", m.MakeColumnBun(kHyoka, 8, 0)},
        {10, "　市 場 性 修 正 率 ：", m.MakeColumnBun(kHyoka, 10, 0)},
        {11, "　競売市場性修正率　　：", auction},
        {12, "　占　有　減　価　率：", m.MakeColumnBun(kHyoka, 12, 0)},
        {13, "　占　有　減　価　額：", m.MakeColumnBun(kHyoka, 13, 1)},
        {14, "　その他の控除減価　：", m.MakeColumnBun(kHyoka, 14, 0)},
        {15, "　その他の控除減価　：", m.MakeColumnBun(kHyoka, 15, 1)},
        {kIhHikiuke, "　引受債務相当額　　：", m.MakeColumnBun(kHyoka, kIhHikiuke, 1)},
    });
}

QString IncomeRoutines::LetterParts(const ValueGrid& t, QString sign, std::initializer_list<RatePart> parts) const
{
    QString text;
    for (const RatePart& p : parts) {
        // Skipped before the letter advances, so hidden columns leave no gap in the lettering.
        if (t.hidden(p.col))
            continue;
        text = AddSuffix(text, QStringLiteral("\r\n"));
        sign = NextKana(sign, 1);
        // RateLabel gets the column and the listed label and has the last word on the heading
        // printed.
        text += sign + QString::fromUtf8(RateLabel(p.col, p.label)) + p.body;
    }
    return ConvTouten(text);
}
