/*
 * Turns the property prices of the cost table into one lump sum for the group and splits that sum
 * back over the properties. A full run goes through CalcSekisanKosei, SumTableTotals,
 * CalcChoseiKakaku and CalcHyokaRow; an edit may enter part-way, since the steps hand results on
 * through the model's boxes and grids. SetupSpreadCols has to come first, because the enabled
 * flags it sets from the options decide which corrections count. The sentence makers read the same
 * boxes afterwards.
 */
#include "screens/value/NewFormatRoutines.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/KakusaTexts.h"
#include "document/Touten.h"
#include "platform/vb/SpreadNumber.h"
#include "screens/value/NewFormatValueModel.h"

#include <cmath>
#include <limits>

using namespace value;

namespace {

// The rounding of an option item: the method asked for `methodFor`, the position for `v`.
double roundNf(const clsOption& o, const char* item, double v, double methodFor)
{
    const clsOption::Ref ref(item);
    return ValueRoutines::Rounded(v, o.Round(ref, methodFor), o.RoundKeta(ref, v));
}

void nfFormat(BuildingField& f, const clsOption& o, const char* item)
{
    const clsOption::Ref ref(item);
    f.format = o.FormatString(ref);
    f.minValue = o.MinValue(ref);
    f.maxValue = o.MaxValue(ref);
}

// Empty and 0 both mean "no correction" to the callers, so a factor left at 0 is skipped instead
// of wiping out the price.
bool nonZero(const BuildingField& f)
{
    return !f.empty && f.value != 0;
}

}  // namespace

// Gives null for a model of another class; the routines here then return without touching it.
NewFormatValueModel* NewFormatRoutines::newFormat(ValueScreenModel& m)
{
    return dynamic_cast<NewFormatValueModel*>(&m);
}

// --- layout ---------------------------------------------------------------------------

void NewFormatRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    NewFormatValueModel* nm = newFormat(m);
    if (!nm)
        return;
    const clsOption& o = m.option;

    BuildingField& senyu = nm->number(kSenyuBox);
    senyu.enabled = true;
    // Setting 2 makes the box an amount in yen, any other setting a rate. CalcSekisanKosei tests
    // the same setting to choose between subtracting and multiplying, so the two tests must stay
    // alike.
    if (o.Settei("占有減価") == 2) {
        nm->senyuLabel = QStringLiteral("占有減価額(円)");
        senyu.format = QStringLiteral("###,###,##0");
        senyu.minValue = -999999999.0;
        senyu.maxValue = 999999999.0;
    } else {
        nm->senyuLabel = QStringLiteral("占有減価率");
        nfFormat(senyu, o, "占有減価");
    }
    showAppraisedBox(nm->number(kHyokaBox), o);
    nfFormat(nm->number(kSijoBox), o, "市場性修正率");
    nfFormat(nm->number(kQuelboBox), o, "競売市場性修正率");
    BuildingField& kojoRitu = nm->number(kKojoRituBox);
    BuildingField& kojoGaku = nm->number(kKojoGakuBox);
    // Setting 0 opens the rate, 1 the amount, 2 neither; any other value leaves both flags as they
    // were. CalcChoseiKakaku and MakeHoseiRituBun go by these flags, so a number left in a
    // disabled box has no effect.
    switch (o.Settei("その他の控除減価")) {
    case 0:
        kojoRitu.enabled = true;
        nfFormat(kojoRitu, o, "その他の控除減価");
        kojoGaku.enabled = false;
        break;
    case 1:
        kojoRitu.enabled = false;
        kojoGaku.enabled = true;
        break;
    case 2:
        kojoRitu.enabled = false;
        kojoGaku.enabled = false;
        break;
    default: break;
    }

    const bool share = o.Settei("共有持分割合") == 1;
    ValueGrid& toti = m.grid(kToti);
    ShowColumn(toti, 8, share);
    ShowColumn(toti, 9, share);
    ValueGrid& tate = m.grid(kTate);
    ShowColumn(tate, 6, share);
    ShowColumn(tate, 7, share);
    const std::int32_t market = o.Settei("市場性修正率");
    FormatFrom(tate, 9, o, "市場性修正率");
    ShowColumn(tate, 9, market == 1 || market == 2);
    FormatFrom(tate, 8, o, "建物現価率");
    FormatFrom(m.grid(kCost), kNfCoShare, o, "構成割合");
    FormatFrom(m.grid(kIncomeSikiti), 5, o, "敷地利用権割合");
    ValueGrid& t = m.grid(kHyoka);
    FormatFrom(t, kNfShare, o, "構成割合");
    FormatFrom(t, 11, o, "競売市場性修正率");
    // Hiding column 8 also steers SaveBukkenData, which then takes F_SENYU_RITU from column 12.
    for (int c : {8, 12, 13})
        ShowColumn(t, c, false);
    if (o.Settei("その他の控除減価") == 0)
        FormatFrom(t, 14, o, "その他の控除減価");
}

IncomeRoutines::RowColumns NewFormatRoutines::HyokaRowColumns() const
{
    // No market rate and no assumed debt on these screens.
    return {{{kNfCoKiso, "F_KISO_KAKAKU"}, {kNfCoSikiti, "F_SIKITI_KAKAKU"}, {kNfCoSeki, "F_SEKI_KAKAKU"},
             {kNfCoShare, "F_KOSEIHI"}},
            kNfCoSikiti,
            {{6, "F_KYOYU_BUNSI"}, {7, "F_KYOYU_BUNBO"}, {11, "F_QUELBO_RITU"}, {13, "F_SENYU_GAKU"},
             {14, "F_KOJO_RITU"}, {15, "F_KOJO_GAKU"}, {kNfShare, "F_KOSEIHI"}, {kNfSisan, "F_SISAN_KAKAKU"},
             {kNfUtiwake, "F_HYOKAGAKU"}}};
}

// --- computations -----------------------------------------------------------------------

void NewFormatRoutines::CalcSekisanKosei(ValueScreenModel& m)
{
    NewFormatValueModel* nm = newFormat(m);
    if (!nm)
        return;
    ValueGrid& t = m.grid(kCost);
    const clsOption::Ref costItem("積算・敷地権付建物価格");
    const std::int32_t costMethod = m.option.Round(costItem, 0);
    const std::int16_t costPosition = m.option.RoundKeta(costItem, 0);
    double total = 0;
    QString tag;
    for (int r = 1; r <= t.rowCount(); ++r) {
        // A land's site-use right is taken off; a building's or unit's added.
        const double site = t.value(kNfCoSikiti, r);
        // With a base of 10,000,000 and a site-use right of 2,000,000, kind 2 gives 8,000,000 and
        // any other kind 12,000,000, before rounding.
        const double base = t.value(kNfCoKiso, r) + (t.row(r).kind == 2 ? -site : site);
        t.setValue(kNfCoSeki, r, Rounded(base, costMethod, costPosition));
        // The rounded price is read back from the cell, so the total is the sum of the prices in
        // the table and not of the unrounded ones.
        total += t.value(kNfCoSeki, r);
        tag += QStringLiteral(" + ") + t.text(kNfCoSeki, r);
    }
    for (int box : {int(kSekisanCopyBox), int(kSekisanMaeBox)}) {
        nm->number(box).setValue(total);
        nm->number(box).tag = tag;
    }

    // The occupancy depreciation: an amount is taken off; a rate multiplies
    // unless it is 0 or the box is empty, which leave the total as it is.
    const BuildingField& senyu = nm->number(kSenyuBox);
    // Kept apart from `after` because the shares below divide by the total before depreciation;
    // changing the occupancy box therefore leaves computed shares alone.
    const double before = nm->number(kSekisanMaeBox).number();
    double after = before;
    if (senyu.enabled && !senyu.empty) {
        // From 20,000,000, an amount of 500,000 leaves 19,500,000 and a rate of 0.9 leaves
        // 18,000,000.
        if (m.option.Settei("占有減価") == 2)
            after = before - senyu.value;
        else if (senyu.value != 0)
            after = senyu.value * before;
    }
    nm->number(kSekisanBox).setValue(after);

    const clsOption::Ref shareItem("構成割合");
    const std::int32_t method = m.option.Round(shareItem, 0);
    const std::int16_t position = m.option.RoundKeta(shareItem, 0);
    // On until the sum proves to be 0 or 100. It stays on when the last share is adjusted below,
    // even though the shares may then add up.
    nm->shareWarning = true;
    double sum = 0;
    for (int r = 1; r <= t.rowCount(); ++r) {
        // A property's own option goes before the group's. Setting 1 leaves the share open for
        // typing and keeps its value; any other setting locks the cell and computes it, so
        // 12,000,000 of 20,000,000 gives 60. A total of 0 gives a share of 0 and avoids the
        // division.
        const clsOption* own = m.KnownPropertyOption(t.row(r).node);
        ValueGrid::Cell& cell = t.cell(kNfCoShare, r);
        if ((own ? *own : m.option).Settei(shareItem) == 1) {
            cell.locked = false;
            cell.foreColor = ValueGrid::kBlack;
        } else {
            cell.locked = true;
            cell.foreColor = ValueGrid::kRed;
            t.setValue(kNfCoShare, r, before != 0 ? Rounded(100 * (t.value(kNfCoSeki, r) / before), method, position) : 0);
        }
        sum += t.value(kNfCoShare, r);
    }
    // Compared at the shares' own decimals: a binary sum a hair off 100 is 100.
    const double shown = spread::roundHalfAway(sum, t.column(kNfCoShare).decimals);
    if (shown == 0 || shown == 100) {
        nm->shareWarning = false;
    } else {
        // The last row with a cost price takes the remainder: shares of 33.3, 33.3 and 33.3 become
        // 33.3, 33.3 and 33.4. A typed share in that row is replaced too. If no row has a price,
        // nothing is changed.
        for (int last = t.rowCount(); last >= 1; --last) {
            if (t.value(kNfCoSeki, last) == 0)
                continue;
            double above = 0;
            for (int r = 1; r < last; ++r)
                above += t.value(kNfCoShare, r);
            t.setValue(kNfCoShare, last, 100 - above);
            break;
        }
    }
    SumTableTotals(m);
}

void NewFormatRoutines::SumTableTotals(ValueScreenModel& m)
{
    if (!newFormat(m))
        return;
    const std::pair<int, int> sums[] = {{kToti, kTotiPrice}, {kTate, kTatePrice}, {kIncomeSikiti, kSikitiPrice}};
    for (const auto& [grid, col] : sums) {
        BuildingField& f = m.totals[grid];
        f.setValue(SumColumn(m.grid(grid), col, f.tag));
    }
    CalcChoseiKakaku(m);
}

void NewFormatRoutines::CalcChoseiKakaku(ValueScreenModel& m)
{
    NewFormatValueModel* model = newFormat(m);
    if (!model)
        return;
    NewFormatValueModel& nm = *model;
    const double ws = nm.number(kSekisanKajuBox).number();
    const double wi = nm.number(kShuekiKajuBox).number();
    const double w = ws + wi;
    double v = 0;
    // The weights are divided by their sum, so 3 and 2 work like 0.6 and 0.4: a cost price of
    // 20,000,000 and an income price of 10,000,000 give 16,000,000. Without weights the value is
    // 0.
    if (w != 0)
        v = nm.number(kSekisanBox).number() * (ws / w) + nm.number(kShuekiBox).number() * (wi / w);
    v = Rounded(v, 0, 0);
    nm.number(kChoseiBox).setValue(v);
    // Any setting but 0 overwrites 評価額 with the rounded reconciled value; 0 keeps what was typed,
    // which then becomes the start of the corrections.
    if (m.option.Settei("調整後価格") != 0)
        nm.number(kHyokaBox).setValue(roundNf(m.option, "調整後価格", v, 0));
    // An empty 評価額 leaves the reconciled value as the start.
    if (!nm.number(kHyokaBox).empty)
        v = nm.number(kHyokaBox).value;
    BuildingField& start = nm.number(kStartBox);
    start.setValue(v);
    // The tag grows along with `v` and gets a term just for the corrections really applied, so it
    // spells out how the lump sum came about.
    QString tag = start.text();
    for (int box : {int(kSijoBox), int(kQuelboBox), int(kKojoRituBox)}) {
        const BuildingField& f = nm.number(box);
        if (f.enabled && nonZero(f)) {
            v *= f.value;
            tag += QStringLiteral(" * ") + f.text();
        }
    }
    // The amount comes off after the rates; taken earlier, it would be scaled by them. For
    // example, 16,000,000 * 0.9 * 0.7 is 10,080,000, and an amount of 80,000 leaves 10,000,000.
    const BuildingField& gaku = nm.number(kKojoGakuBox);
    if (gaku.enabled && nonZero(gaku)) {
        v -= gaku.value;
        tag += QStringLiteral(" - ") + gaku.text();
    }
    // Rounded as it comes: only a binary hair is taken off first.
    m.ikkatu.setValue(roundNf(m.option, "評価額", WithoutHair(v), 0));
    m.ikkatu.tag = tag;
    // The rows read the lump sum from the model, so they can follow only once it is set.
    for (int r = 1; r <= m.grid(kHyoka).rowCount(); ++r)
        CalcHyokaRow(m, r, -1);
}

void NewFormatRoutines::CalcHyokaRow(ValueScreenModel& m, int row, int flag)
{
    (void)flag;
    NewFormatValueModel* nm = newFormat(m);
    if (!nm)
        return;
    ValueGrid& t = m.grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return;
    const double lump = m.ikkatu.number();
    t.setValue(kNfChosei, row, lump);
    // The share comes from the same row number of the cost table, so both tables must list the
    // properties in the same order.
    const double share = m.grid(kCost).value(kNfCoShare, row);
    t.setValue(kNfShare, row, share);
    // The factors' columns stay hidden here: the group's corrections stand in for them.
    const double v = WithoutHair(lump * share / 100);
    // A lump sum of 10,000,000 at a share of 60 gives 6,000,000.
    t.setValue(kNfSisan, row, Rounded(v, 0, 0));
    const clsOption* own = m.KnownPropertyOption(t.row(row).node);
    const clsOption& o = own ? *own : m.option;
    ValueGrid::Cell& cell = t.cell(kNfUtiwake, row);
    // With setting 0 the price is typed by hand and left as it is; otherwise it is rounded by the
    // property's own option, or the group's if it has none.
    if (o.Settei("評価額") != 0) {
        cell.locked = true;
        cell.foreColor = ValueGrid::kRed;
        t.setValue(kNfUtiwake, row, roundNf(o, "評価額", v, v));
    } else {
        cell.locked = false;
        cell.foreColor = ValueGrid::kBlack;
    }
    BuildingField& total = nm->number(kUtiwakeBox);
    total.setValue(SumColumn(t, kNfUtiwake, total.tag));
    // The comparison is exact, so rounding alone can raise the warning: 10,000,000 at shares of
    // 33.3, 33.3 and 33.4, each price rounded to the nearest 100,000, adds up to 9,900,000. During
    // a full run the result counts after the last row.
    nm->utiwakeWarning = total.number() != m.ikkatu.number();
}

// --- sentences --------------------------------------------------------------------------

QString NewFormatRoutines::touten(const QString& text) const
{
    return newFormatCaptions(kind_).touten ? ConvTouten(text) : text;
}

// Writes one marked line for each enabled correction box, in the order the corrections are
// applied. The mark moves on only when a further box adds its line.
QString NewFormatRoutines::MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    NewFormatValueModel* model = newFormat(m);
    if (!model)
        return QString();
    NewFormatValueModel& nm = *model;
    const NewFormatCaptions caps = newFormatCaptions(kind_);
    QString sign = QStringLiteral("イ");
    QString text;
    const auto add = [&text, &sign](const char* label, const QString& body) {
        text = AddSuffix(text, QStringLiteral("\r\n")) + sign + QString::fromUtf8(label) + body;
    };
    const BuildingField& sijo = nm.number(kSijoBox);
    if (sijo.enabled) {
        QString body = MakeKakusaText(db, m.report, m.group, 5, sijo.number(), false, false);
        if (body.isEmpty())
            body = QStringLiteral("必要なし");
        add("　市 場 性 修 正 率 ：", body);
    }
    const BuildingField& quelbo = nm.number(kQuelboBox);
    if (quelbo.enabled) {
        QString body;
        const std::int32_t settei = m.option.Settei("競売市場性修正率");
        // frmH297 needs no sentence for a rate of exactly 1.
        const bool none = quelbo.is(0) || (caps.quelboOne && (settei == 1 || settei == 2) && quelbo.is(1));
        if (none)
            body = QStringLiteral("必要なし");
        else if (settei == 1)
            body = QStringLiteral("評価の条件欄記載の不動産競売市場の特殊性等を考慮した。");
        else if (settei == 2)
            body = QStringLiteral("「第２　評価の条件」欄記載の競売市場の特殊性による修正率");
        else
            body = quelbo.text();
        sign = NextKana(sign, 1);
        add("　競売市場性修正率　：", body);
    }
    const BuildingField& ritu = nm.number(kKojoRituBox);
    if (ritu.enabled) {
        sign = NextKana(sign, 1);
        add("　その他の控除　　　：", ritu.is(0) ? QStringLiteral("必要なし") : ritu.text());
    }
    const BuildingField& gaku = nm.number(kKojoGakuBox);
    if (gaku.enabled) {
        sign = NextKana(sign, 1);
        add("　その他の控除　　　：", gaku.is(0) ? QStringLiteral("必要なし") : gaku.text() + QStringLiteral("円"));
    }
    return touten(text);
}

// A price that is empty or 0 drops out together with its weight. With both prices and weights of 3
// and 2 the sentence reads ※物件の個別性を反映した①と収益性を反映した②を3：2で加重平均後、調整した。
QString NewFormatRoutines::MakeChoseiRiyuBun(ValueScreenModel& m)
{
    NewFormatValueModel* model = newFormat(m);
    if (!model)
        return QString();
    NewFormatValueModel& nm = *model;
    // The circled numbers without their trailing blank.
    const auto circled = [](int n) { return GetCircledNo(n).chopped(1); };
    const bool cost = nonZero(nm.number(kSekisanBox));
    const bool income = nonZero(nm.number(kShuekiBox));
    QString s;
    int n = 0;
    if (cost) {
        s = QStringLiteral("物件の個別性を反映した") + circled(1);
        n = 1;
    }
    if (income) {
        if (!s.isEmpty())
            s += QStringLiteral("と");
        // The number follows on from the cost part: ② after it, ① when income stands alone.
        s += QStringLiteral("収益性を反映した") + circled(n + 1);
    }
    s = QStringLiteral("※") + s + QStringLiteral("を");
    QString w;
    if (cost)
        w = nm.number(kSekisanKajuBox).text();
    if (income) {
        if (!w.isEmpty())
            w += QStringLiteral("：");
        w += nm.number(kShuekiKajuBox).text();
    }
    s += w + QStringLiteral("で加重平均後、調整した。");
    if (nm.number(kSenyuBox).is(0))
        s += QStringLiteral("\r\nイ　占有減価額：必要なし");
    return touten(s);
}
