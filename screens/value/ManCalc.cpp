/*
 * Does the arithmetic of the condominium valuation on table rows and plain numbers, and writes the
 * matching formula texts beside the results. A typical path runs from a row's cost price through
 * column totals and the occupancy deduction to the weighted reconciliation, then by way of the
 * composition shares and correction steps to the appraised value and the lump sum. Roundings set
 * by an option item go through RoundBy. No state is held here: results go into the caller's table,
 * the return value or the text pointers.
 */
#include "screens/value/ManCalc.h"

#include "document/clsOption.h"
#include "platform/vb/SpreadNumber.h"
#include "platform/vb/VbRuntime.h"
#include "screens/value/ValueRoutines.h"

QString ManCalc::Num(double v)
{
    return vb::CStr(v);
}

double ManCalc::RoundBy(const clsOption& o, const char* item, double v, double methodFor, double ketaFor)
{
    // Method and digits are looked up separately, each for its own amount, because callers may ask
    // one for the value and the other for 0.
    const clsOption::Ref ref(item);
    return ValueRoutines::Rounded(v, o.Round(ref, methodFor), o.RoundKeta(ref, ketaFor));
}

double ManCalc::CostPrice(ValueGrid& t, int row, const clsOption& o, const CostRow& how, QString* formula)
{
    // Column 0, a column beyond the table and a hidden one all count as absent, so their factor is
    // neither applied nor written.
    const auto shown = [&t](int col) { return col > 0 && col <= t.columnCount() && !t.hidden(col); };
    const double base = t.value(how.base, row);
    const double site = t.cell(how.site, row).blank ? 0.0 : t.value(how.site, row);
    double v = base + site;
    // Its own minus sign joins a negative price given away, so the text still reads as the sum.
    QString f = Num(base) + (how.siteJoined && site < 0 ? QString() : QStringLiteral(" + ")) + Num(site);
    // A factor of 0 is taken as not entered and skipped; multiplying by it would wipe out the
    // price.
    if (shown(how.kobetu) && t.value(how.kobetu, row) != 0) {
        v *= t.value(how.kobetu, row);
        f += QStringLiteral(" * ") + Num(t.value(how.kobetu, row));
    }
    if (shown(how.bunsi) && shown(how.bunbo) && t.value(how.bunbo, row) != 0) {
        // With 1 over 4 the price is multiplied by 0.25. The text gains " * 1 / 4", or " * 0.25"
        // with shareAsQuotient, or " * 1 / 4 * 0.25" with shareThenQuotient.
        const double x = t.value(how.bunsi, row) / t.value(how.bunbo, row);
        // The share as numerator and denominator, on some screens its quotient after them;
        // a share of 0 multiplies nothing, though some screens still record its fraction.
        if (x != 0 || (how.shareWrittenAtZero && !how.shareAsQuotient))
            f += QStringLiteral(" * ") + (how.shareAsQuotient ? Num(x)
                                                               : Num(t.value(how.bunsi, row)) + QStringLiteral(" / ") +
                                                                     Num(t.value(how.bunbo, row)));
        if (x != 0) {
            v *= x;
            if (how.shareThenQuotient && !how.shareAsQuotient)
                f += QStringLiteral(" * ") + Num(x);
        }
    }
    if (shown(how.market) && t.value(how.market, row) != 0) {
        v *= t.value(how.market, row);
        f += QStringLiteral(" * ") + Num(t.value(how.market, row));
    }
    // The formula was finished before this point, so it shows the factors and not the effect of
    // rounding.
    v = how.roundForValue ? RoundBy(o, how.roundItem, v, v, v)
                          : RoundBy(o, how.roundItem, v, 0, how.ketaForValue ? v : 0);
    t.setValue(how.result, row, v);
    if (formula)
        *formula = f;
    // Read back from the table, so the caller goes on with the figure the cell holds.
    return t.value(how.result, row);
}

double ManCalc::Sum(const ValueGrid& t, int col, const std::function<bool(int)>& skip, QString* formula)
{
    double sum = 0;
    QString f;
    for (int r = 1; r <= t.rowCount(); ++r) {
        if (skip && skip(r))
            continue;
        sum += t.value(col, r);
        // The text keeps its leading " + "; a caller that wants a plain sum has to strip it.
        f += QStringLiteral(" + ") + Num(t.value(col, r));
    }
    if (formula)
        *formula = f;
    return sum;
}

double ManCalc::Occupancy(double total, double deduction, bool amount)
{
    // Tested first because 0 means no deduction in both forms; as a rate it would turn the total
    // into 0. A rate is the part that remains: 1000 at 0.8 gives 800, as does an amount of 200.
    if (deduction == 0)
        return total;
    return amount ? total - deduction : total * deduction;
}

bool ManCalc::CalcShares(ValueGrid& t, double base, const Shares& how, std::vector<QString>* tags)
{
    // One entry more than there are rows, so that the row number is the index. Entry 0 and those
    // of skipped or typed rows stay empty.
    if (tags)
        tags->assign(std::size_t(t.rowCount()) + 1, QString());
    double sum = 0;
    for (int r = 1; r <= t.rowCount(); ++r) {
        if (how.skip && how.skip(r))
            continue;
        ValueGrid::Cell& cell = t.cell(how.share, r);
        double share = 0;
        if (how.typed && how.typed(r)) {
            cell.locked = false;
            cell.foreColor = ValueGrid::kBlack;
            share = t.value(how.share, r);
        } else {
            cell.locked = true;
            cell.foreColor = ValueGrid::kRed;
            const double price = t.value(how.price, r);
            // With a base of 0 the share stays 0 and its tag is "0", which avoids the division.
            if (base != 0)
                share = ValueRoutines::Rounded(how.hundredFirst ? 100 * price / base : price / base * 100, how.method,
                                               how.position);
            t.setValue(how.share, r, share);
            if (tags && how.tags)
                (*tags)[std::size_t(r)] =
                    base != 0 ? Num(price) + QStringLiteral(" / ") + Num(base) + how.tagEnd : QStringLiteral("0");
        }
        sum += share;
    }
    // Compared at the shares' own decimals: a binary sum a hair off 100 is 100.
    const double shown = spread::roundHalfAway(sum, t.column(how.share).decimals);
    // A sum of 0 means that no shares exist yet, so there is nothing to spread.
    if (shown == 0 || shown == 100)
        return false;
    for (int last = t.rowCount(); last >= 1; --last) {
        if ((how.skip && how.skip(last)) || t.value(how.price, last) == 0)
            continue;
        double above = 0;
        for (int r = 1; r < last; ++r)
            above += t.value(how.share, r);
        // Three equal prices at one decimal give 33.3 each, 99.9 in all, so the last row becomes
        // 100 - 66.6 = 33.4.
        t.setValue(how.share, last, 100 - above);
        break;
    }
    return true;
}

double ManCalc::Reconcile(const std::vector<std::pair<double, double>>& weightedPrices, bool productFirst)
{
    double w = 0;
    for (const auto& [weight, price] : weightedPrices)
        w += weight;
    double v = 0;
    // Only the ratio of the weights matters. Prices 3000 and 2400 at 2 and 1 give 2000 + 800 =
    // 2800, and so they do at 20 and 10. Rounding comes once, after the sum.
    if (w != 0)
        for (const auto& [weight, price] : weightedPrices)
            v += productFirst ? price * weight / w : price * (weight / w);
    return ValueRoutines::Rounded(v, 0, 0);
}

double ManCalc::ApplySteps(const ValueGrid& t, int row, double v, const std::vector<Step>& steps, QString* formula)
{
    // The order of the steps changes the result: 1000 times 0.8 less 50 is 750, while subtracting
    // first gives 760.
    for (const Step& s : steps) {
        if (s.col < 1 || s.col > t.columnCount())
            continue;
        if (t.hidden(s.col) && !s.evenHidden)
            continue;
        // The divided value is also what the formula shows: a cell of 70 with divisor 100 is
        // written " * 0.7".
        const double x = s.divisor == 1 ? t.value(s.col, row) : t.value(s.col, row) / s.divisor;
        // Without evenZero an empty or 0 cell leaves v and the formula untouched.
        if (x == 0 && !s.evenZero)
            continue;
        if (s.op == Step::Op::Multiply) {
            v *= x;
            if (formula)
                *formula += QStringLiteral(" * ") + Num(x);
        } else {
            v -= x;
            if (formula)
                *formula += QStringLiteral(" - ") + Num(x);
        }
    }
    return v;
}

bool ManCalc::Appraise(ValueGrid& t, int col, int row, const clsOption& own, double v)
{
    ValueGrid::Cell& appraised = t.cell(col, row);
    const bool computed = own.Settei("評価額") != 0;
    appraised.locked = computed;
    appraised.foreColor = computed ? ValueGrid::kRed : ValueGrid::kBlack;
    // Runs only when the setting asks for it, so a value typed by the user is not overwritten.
    if (computed)
        t.setValue(col, row, RoundBy(own, "評価額", v, v, v));
    return computed;
}

ManCalc::Shares ManCalc::GroupShares(const clsOption& group, int price, int share)
{
    const clsOption::Ref item("構成割合");
    Shares how;
    // skip and typed stay unset, so every row gets a computed share unless the caller fills them
    // in.
    how.price = price;
    how.share = share;
    how.method = group.Round(item, 0);
    how.position = group.RoundKeta(item, 0);
    how.tags = true;
    return how;
}

double ManCalc::LumpSum(const ValueGrid& t, int col, const clsOption& group, QString* tag)
{
    QString shown;
    double total = ValueRoutines::SumColumn(t, col, shown);
    // The method is asked for 0 but the digits for the total. The tag is taken from the cells, so
    // it does not show this rounding.
    if (group.Settei("一括価格") != 1)
        total = RoundBy(group, "一括価格", total, 0, total);
    if (tag)
        *tag = shown;
    return total;
}
