/*
 * Loads, computes and words the valuation of a group appraised by cost and income together.
 * Figures run one way: cost prices per property give a total and percentage shares, the total is
 * reconciled with the income price, the result is split over the valuation rows by share, and the
 * rows are summed into the lump sum. Each step calls the next, so a change may enter at any stage
 * and still reach the end. The model's grids and number boxes hold the data. SetupSpreadCols has
 * to run before loading and computing, because a column's hidden state decides whether its figure
 * counts.
 */
#include "screens/value/H216Routines.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "screens/value/H216Layout.h"
#include "screens/value/IncomeNodes.h"
#include "screens/value/IncomeValueModel.h"

#include <map>
#include <memory>
#include <vector>

using namespace value;

namespace {

// The market-correction rate column of a property's record.
const char* sijoColumnOf(std::int32_t kind)
{
    // Kind 2 is land; any other kind reads the building's column.
    return kind == 2 ? "F_TOTI_SIJO_RITU" : "F_TATE_SIJO_RITU";
}

// Rounds by the method and digit position the options hold for the named item. The last two
// arguments are passed on to those two lookups: the cost price gives 0 for both, the adjusted
// price gives its own amount for the position.
double h216Round(const clsOption& o, const char* item, double v, double methodFor, double positionFor)
{
    const clsOption::Ref ref(item);
    return ValueRoutines::Rounded(v, o.Round(ref, methodFor), o.RoundKeta(ref, positionFor));
}

// Without both numbers there are no records to read, and the loaders leave their tables empty.
bool h216HasGroup(const ValueScreenModel& m)
{
    return m.report != 0 && m.group != 0;
}

}  // namespace

// --- layout ---------------------------------------------------------------------------

void H216Routines::SetupSpreadCols(ValueScreenModel& m)
{
    IncomeValueModel* im = income(m);
    if (!im)
        return;
    const clsOption& o = m.option;
    showAppraisedBox(im->number(kH216HyokaBox), o);

    // Setting 4 places the occupancy rate in the cost-price table, before shares are formed; other
    // settings leave it to the valuation table. The two places exclude each other, otherwise the
    // reduction would be applied once in CalcKoseiWariai and again in CalcHyokaRow.
    const std::int32_t senyu = o.Settei("占有減価");
    ValueGrid& cost = m.grid(kCost);
    FormatFrom(cost, kScShare, o, "構成割合");
    ShowColumn(cost, kScSenyu, senyu == 4);
    if (senyu == 4)
        FormatFrom(cost, kScSenyu, o, "占有減価");

    // The setting says where the market correction stands: 1 shows it in the land and building
    // tables and in the valuation table, 2 only in the former, 0 in none, and other values only in
    // the valuation table.
    const std::int32_t market = o.Settei("市場性修正率");
    const bool share = o.Settei("共有持分割合") == 1;
    ValueGrid& toti = m.grid(kToti);
    FormatFrom(toti, 5, o, "個別格差");
    ShowColumn(toti, 8, share);
    ShowColumn(toti, 9, share);
    ShowColumn(toti, 10, market == 1 || market == 2);
    FormatFrom(toti, 10, o, "市場性修正率");

    ValueGrid& tate = m.grid(kTate);
    ShowColumn(tate, 6, share);
    ShowColumn(tate, 7, share);
    FormatFrom(tate, 9, o, "市場性修正率");
    ShowColumn(tate, 9, market == 1 || market == 2);
    FormatFrom(tate, 8, o, "建物現価率");

    ValueGrid& t = m.grid(kHyoka);
    FormatFrom(t, kHvShare, o, "構成割合");
    // Hiding the column also takes its rate out of the computation, since CalcHyokaRow and
    // GetKojoBaseKakaku pass over hidden columns.
    const bool marketShown = market != 0 && market != 2;
    ShowColumn(t, kHvSijoButton, marketShown);
    ShowColumn(t, kHvSijo, marketShown);
    if (marketShown)
        FormatFrom(t, kHvSijo, o, "市場性修正率");
    FormatFrom(t, kHvQuelbo, o, "競売市場性修正率");
    if (senyu == 4) {
        // The rate stands in the cost-price table.
        for (int c : {kHvSenyuBefore, kHvSenyuAfter, kHvSenyuGaku})
            ShowColumn(t, c, false);
    } else {
        SetupSenyuColumns(t, o, kHvSenyuBefore, kHvSenyuAfter, kHvSenyuGaku);
    }
    FormatFrom(t, kHvTaino, o, "滞納管理減価率");
    SetupKojoColumns(t, o, kHvKojoRitu, kHvKojoGaku);
    ShowColumn(t, kHvKojoButton, o.Settei("その他の控除減価") != 2);
    // Stays hidden under every option. LoadHyokaRows still fills it, but the row computation does
    // not use it.
    ShowColumn(t, kHvHikiuke, false);
}

// --- loading --------------------------------------------------------------------------

void H216Routines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    // One pass over the lands fills both the land table and the site-use right table. Both are
    // cleared before the group is tested, so rows of an earlier group cannot remain.
    ValueGrid& toti = m.grid(kToti);
    ValueGrid& sikiti = m.grid(kH216Sikiti);
    toti.clearRows();
    sikiti.clearRows();
    if (!h216HasGroup(m))
        return;
    IncomeNodes rows(db, m, IncomeNodes::Lands);
    for (const IncomeNodes::Node& n : rows.nodes()) {
        IncomeNodes::put(toti, rows.start(toti, n), n,
                {{4, "F_HYOJUN_KAKAKU"}, {5, "F_KOBETU_RITU"}, {6, "F_TISEKI_CALC"}, {7, "F_TATE_RITU"},
                 {8, "F_KYOYU_BUNSI"}, {9, "F_KYOYU_BUNBO"}, {10, "F_TOTI_SIJO_RITU"}, {kH216TotiPrice, "F_KISO_KAKAKU"}});
        // Vacant land has no land-use right.
        if (n.num("F_RUIKEI") == 1)
            continue;
        // Rows are counted separately from here on: with vacant land skipped, this table can be
        // shorter, and a row number of one table does not identify the same land in the other.
        const int r = rows.start(sikiti, n);
        IncomeNodes::put(sikiti, r, n, {{4, "F_KISO_KAKAKU"}, {5, "F_SIKITI_RITU"}, {kH216SikitiPrice, "F_SIKITI_KAKAKU"}});
        // The text is read from the record itself, so a node without one has to be passed over.
        if (n.rec)
            sikiti.setText(6, r, CnvStrVal(n.rec->COLDATA(QStringLiteral("F_SIKITI_NAIYO"))));
    }
}

// Adds one row per valued property to the cost-price table and one to the valuation table in the
// same pass. Row r therefore means the same property in both, and CalcHyokaRow depends on this
// when it copies the share across.
void H216Routines::LoadHyokaRows(ValueScreenModel& m, dao::Database& db)
{
    IncomeValueModel* im = income(m);
    if (!im)
        return;
    ValueGrid& cost = m.grid(kCost);
    ValueGrid& t = m.grid(kHyoka);
    cost.clearRows();
    t.clearRows();
    if (!h216HasGroup(m))
        return;
    IncomeNodes rows(db, m, IncomeNodes::Valued);
    for (const IncomeNodes::Node& n : rows.nodes()) {
        int r = rows.start(cost, n);
        IncomeNodes::put(cost, r, n,
                {{kScKiso, "F_KISO_KAKAKU"}, {kScKobetu, "F_KOBETU_RITU2"}, {kScBunsi, "F_KYOYU_BUNSI"},
                 {kScBunbo, "F_KYOYU_BUNBO"}, {kScSijo, sijoColumnOf(n.kind)}, {kScSeki, "F_SEKI_KAKAKU"},
                 {kScShare, "F_KOSEIHI"}});
        // A land's land-use right is deducted from its price, a building's added.
        const double sikiti = n.num("F_SIKITI_KAKAKU");
        // Storing the sign here lets CalcKoseiWariai simply add the column for either kind.
        cost.setValue(kScSikiti, r, n.kind == 2 ? -sikiti : sikiti);
        // Vacant land has no right to deduct: the cell is marked blank and its value set to 0, so
        // the sum in CalcKoseiWariai is unaffected.
        if (n.kind == 2 && n.num("F_RUIKEI") == 1) {
            ValueGrid::Cell& x = cost.cell(kScSikiti, r);
            x.blank = true;
            x.value = 0;
        }
        if (!cost.hidden(kScSenyu))
            cost.setValue(kScSenyu, r, n.num("F_SENYU_RITU"));

        r = rows.start(t, n);
        IncomeNodes::put(t, r, n,
                {{kHvChosei, "F_CHOSEI_KAKAKU"}, {kHvShare, "F_KOSEIHI"}, {kHvSijo, "F_SIJO_RITU"},
                 {kHvQuelbo, "F_QUELBO_RITU"}, {kHvSenyuGaku, "F_SENYU_GAKU"}, {kHvTaino, "F_TAINOKANRIHI_RITU"},
                 {kHvKojoRitu, "F_KOJO_RITU"}, {kHvKojoGaku, "F_KOJO_GAKU"}, {kHvHikiuke, "F_HIKIUKESAIMU"},
                 {kHvSisan, "F_SISAN_KAKAKU"}, {kHvHyoka, "F_HYOKAGAKU"}});
        // Both positions of the occupancy rate read the same field; the options decide which one
        // receives it.
        for (int c : {kHvSenyuBefore, kHvSenyuAfter})
            if (!t.hidden(c))
                t.setValue(c, r, n.num("F_SENYU_RITU"));
        // The row's share and appraised value follow the property's own options.
        m.PropertyOption(db, n.code);
    }
    // The income price is taken over as a finished total. The computations below read this box but
    // never set it.
    im->number(kH216ShuekiBox).setValue(IncomeNodes::IncomeTotal(db, m));
}

// --- computations -----------------------------------------------------------------------

void H216Routines::RecalcAll(ValueScreenModel& m)
{
    // Starting at the cost prices is enough, as the later stages follow from there.
    CalcKoseiWariai(m);
}

// Computes each property's cost price, their total and their shares, then carries on to the
// reconciliation.
void H216Routines::CalcKoseiWariai(ValueScreenModel& m)
{
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    IncomeValueModel& im = *model;
    const clsOption& o = m.option;
    ValueGrid& t = m.grid(kCost);
    const bool senyu = !t.hidden(kScSenyu);
    for (int r = 1; r <= t.rowCount(); ++r) {
        // The land-use right only moves value between land and building. With land at 10,000,000,
        // a building at 5,000,000 and a right of 4,000,000, the rows become 6,000,000 and
        // 9,000,000, and the sum stays 15,000,000.
        double v = t.value(kScKiso, r) + t.value(kScSikiti, r);
        // A rate of 0 counts as not entered and leaves the price whole instead of wiping it out. A
        // rate of 0.90 turns 6,000,000 into 5,400,000.
        if (senyu && t.value(kScSenyu, r) != 0)
            v *= t.value(kScSenyu, r);
        t.setValue(kScSeki, r, h216Round(o, "積算・敷地権付建物価格", v, 0, 0));
    }
    // The total must be in its box before SpreadShares reads it back as the base of the
    // percentages.
    BuildingField& totalBox = im.number(kH216SekisanBox);
    QString tag;
    totalBox.setValue(SumColumn(t, kScSeki, tag));
    totalBox.tag = tag;

    im.shareWarning = SpreadShares(m, t, kScSeki, kScShare, totalBox.number());
    CalcChoseiKakaku(m);
}

// Weights the cost price against the income price and passes the result to the valuation rows. By
// the formula in the box's tip, 15,000,000 and 12,000,000 at 2:1 give 10,000,000 + 4,000,000 =
// 14,000,000.
void H216Routines::CalcChoseiKakaku(ValueScreenModel& m)
{
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    IncomeValueModel& im = *model;
    const double price = Reconcile(im.number(kH216SekisanBox).number(), im.number(kH216SekisanKajuBox).number(),
                                   im.number(kH216ShuekiBox).number(), im.number(kH216ShuekiKajuBox).number());
    im.number(kH216ChoseiBox).setValue(price);
    // With setting 0 the appraised box keeps what was typed into it; otherwise each recalculation
    // overwrites it with the rounded adjusted price. The rows start from this box, so it has to be
    // settled before CalcRows.
    if (m.option.Settei("調整後価格") != 0)
        im.number(kH216HyokaBox).setValue(h216Round(m.option, "調整後価格", price, 0, price));
    CalcRows(m, true);
}

// Recomputes all valuation rows but sums at most once. While quietRows_ is set, a row only notes
// in rowsAskedSum_ that it wants the lump sum; afterwards the sum is made if a row asked for it or
// the caller demands it.
void H216Routines::CalcRows(ValueScreenModel& m, bool sum)
{
    quietRows_ = true;
    rowsAskedSum_ = false;
    for (int r = 1; r <= m.grid(kHyoka).rowCount(); ++r)
        CalcHyokaRow(m, r, -1);
    quietRows_ = false;
    if (sum || rowsAskedSum_)
        CalcIkkatuKakaku(m);
}

// Gives the price to which a row's other deduction applies, without changing the table; a row
// outside the table gives 0. It repeats the first steps of CalcHyokaRow, so a change to the order
// or the columns there belongs here too.
double H216Routines::GetKojoBaseKakaku(const ValueScreenModel& m, int row, bool withArrears)
{
    const ValueGrid& t = m.grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return 0;
    // Hidden or zero rates act as 1, so an unused column changes nothing.
    const auto factor = [&t, row](int col) { return !t.hidden(col) && t.value(col, row) != 0 ? t.value(col, row) : 1.0; };
    // The share is a percentage while the rates are plain factors: 14,000,000 at 40.0 gives
    // 5,600,000, and a rate of 0.70 brings that to 3,920,000.
    double v = t.value(kHvChosei, row) * t.value(kHvShare, row) / 100;
    for (int c : {kHvSenyuBefore, kHvSijo, kHvQuelbo, kHvSenyuAfter})
        v *= factor(c);
    // The occupancy amount comes off after the rates, so they do not shrink it; the arrears rate,
    // when asked for, applies to what is left.
    if (!t.hidden(kHvSenyuGaku))
        v -= t.value(kHvSenyuGaku, row);
    if (withArrears)
        v *= factor(kHvTaino);
    return Rounded(v, 0, 0);
}

// Recomputes one valuation row from the appraised box down to its appraised value, and the lump
// sum with it unless CalcRows is collecting. Rows outside the table are ignored.
void H216Routines::CalcHyokaRow(ValueScreenModel& m, int row, int flag)
{
    (void)flag;  // the same while loading and after a change
    IncomeValueModel* model = income(m);
    if (!model)
        return;
    ValueGrid& t = m.grid(kHyoka);
    if (row < 1 || row > t.rowCount())
        return;
    // Price and share are copied afresh on each call, so the box and the cost-price table are
    // their only sources and a figure placed in these two cells does not last.
    t.setValue(kHvChosei, row, model->number(kH216HyokaBox).number());
    t.setValue(kHvShare, row, m.grid(kCost).value(kScShare, row));
    // The deduction base is the row up to the occupancy; the other deduction follows.
    double v = t.value(kHvChosei, row) * t.value(kHvShare, row) / 100;
    const auto shown = [&t](int col) { return !t.hidden(col); };
    for (int c : {kHvSenyuBefore, kHvSijo, kHvQuelbo, kHvSenyuAfter})
        if (shown(c) && t.value(c, row) != 0)
            v *= t.value(c, row);
    if (shown(kHvSenyuGaku))
        v -= t.value(kHvSenyuGaku, row);
    // The deduction rate applies before the deduction amount. For 3,920,000 with a rate of 0.90
    // and an amount of 100,000, the row gives 3,528,000 and then 3,428,000.
    if (shown(kHvKojoRitu) && t.value(kHvKojoRitu, row) != 0)
        v *= t.value(kHvKojoRitu, row);
    if (shown(kHvKojoGaku) && t.value(kHvKojoGaku, row) != 0)
        v -= t.value(kHvKojoGaku, row);
    v = Rounded(v, 0, 0);
    t.setValue(kHvSisan, row, v);

    // When SetAppraised answers false, the row does not ask for a new lump sum; CalcRows still
    // makes one if its caller passed sum.
    if (!SetAppraised(m, t, kHvHyoka, row, v))
        return;
    if (quietRows_)
        rowsAskedSum_ = true;
    else
        CalcIkkatuKakaku(m);
}

// Sums the three price tables and the appraised values. The land and building entries use their
// grid number twice, but the site-use right table is grid 9 and goes with number 5.
void H216Routines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    if (!income(m))
        return;
    SumTotals(m, {{kToti, kToti, kH216TotiPrice}, {kTate, kTate, kH216TatePrice}, {5, kH216Sikiti, kH216SikitiPrice}},
              kHvHyoka);
}

// --- sentences --------------------------------------------------------------------------

HoseiBunMaker::Style H216Routines::HoseiStyle(const ValueScreenModel& m) const
{
    (void)m;
    using Item = HoseiBunMaker::Item;
    // The style is constructed first because the parts take their labels from its own defaults;
    // only the market correction brings a label of its own.
    HoseiBunMaker::Style s;
    s.parts = {
        {Item::Kakusa, s.kakusaLabel, 0, true},
        {Item::Chiseki, s.chisekiLabel, 0, false},
        {Item::Tatetuke, QString(), 0, true},
        {Item::Kyoyu, s.kyoyuLabel, 8, false},
        {Item::Sijo, QStringLiteral("　市場性修正　："), 10, false},
    };
    return s;
}

// Swaps the model's "not needed" answer for a fuller sentence when the caller supplies one. The
// test compares the exact wording, so that text must stay identical to what the model returns; an
// empty notApplied leaves the answer as it is.
QString H216Routines::MakeColumnKoteiBun(const ValueScreenModel& m, int grid, int col, const QString& sentence,
                                         bool amount, const QString& notApplied)
{
    const QString text = m.MakeColumnKoteiBun(grid, col, sentence, amount);
    if (!notApplied.isEmpty() && text == QStringLiteral("必要なし"))
        return notApplied;
    return text;
}

// Composes the explanation of the valuation rates as lettered parts beginning at イ, in the order
// of the table's columns. The deduction appears as a rate and as an amount with the same pair of
// sentences, so its wording does not depend on which form the options use.
QString H216Routines::MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db)
{
    (void)db;
    const ValueGrid& t = m.grid(kHyoka);
    const QString deposit = QStringLiteral("買受人の引受となるべき敷金等の預り金を控除する。");
    const QString noDeposit = QStringLiteral("買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。");
    const QString auction = QuelboPart(m, kHvQuelbo);
    return LetterParts(t, QStringLiteral("イ"), {
        {kHvSenyuBefore, "　占　有　減　価　率：", m.MakeColumnBun(kHyoka, kHvSenyuBefore, 0)},
        {kHvSijo, "　市　場　性　修　正：",
         MakeColumnKoteiBun(m, kHyoka, kHvSijo, QStringLiteral("地域における中古マンション市場の取引動向等を考慮した。"), false,
                            QString())},
        {kHvQuelbo, "　競売市場性修正　　：", auction},
        {kHvSenyuAfter, "　占　有　減　価　率：", m.MakeColumnBun(kHyoka, kHvSenyuAfter, 0)},
        {kHvSenyuGaku, "　占　有　減　価　額：", m.MakeColumnBun(kHyoka, kHvSenyuGaku, 1)},
        {kHvKojoRitu, "　その他の控除減価(敷金等)：", MakeColumnKoteiBun(m, kHyoka, kHvKojoRitu, deposit, false, noDeposit)},
        // Amounts: any amount but 0 is a deduction (1 yen too).
        {kHvKojoGaku, "　その他の控除減価(敷金等)：", MakeColumnKoteiBun(m, kHyoka, kHvKojoGaku, deposit, true, noDeposit)},
    });
}

// Words the occupancy reduction for the cost price only when its rate stands in that table, which
// is setting 4; otherwise the text is empty and MakeHoseiRituBun covers the occupancy.
QString H216Routines::MakeSekisanTuikiBun(const ValueScreenModel& m)
{
    if (m.grid(kCost).hidden(kScSenyu))
        return QString();
    return ConvTouten(QStringLiteral("ウ　占有減価：") + m.MakeColumnBun(kCost, kScSenyu, 0));
}

// Composes the sentence on how the two prices were weighted, naming only prices that are not 0.
// With both present and weights 2 and 1 it names ① and ②, joined by と, and gives the ratio as 2：1.
// A model without number boxes yields an empty text.
QString H216Routines::MakeChoseiRiyuBun(const ValueScreenModel& m)
{
    const auto* im = dynamic_cast<const IncomeValueModel*>(&m);
    if (!im)
        return QString();
    const BuildingField& cost = im->number(kH216SekisanBox);
    const BuildingField& income = im->number(kH216ShuekiBox);
    // Trailing full-width spaces are cut from the numeral, since they would leave gaps inside the
    // sentence.
    const auto circled = [](int n) {
        QString c = GetCircledNo(n);
        while (c.endsWith(QChar(0x3000)))
            c.chop(1);
        return c;
    };
    QString s;
    // Numbers are given out as prices are named, so the income price becomes ① when there is no
    // cost price.
    int n = 0;
    if (cost.number() != 0)
        s = QStringLiteral("物件の個別性を反映した") + circled(++n);
    if (income.number() != 0) {
        if (!s.isEmpty())
            s += QStringLiteral("と");
        s += QStringLiteral("収益性を反映した") + circled(++n);
    }
    s = QStringLiteral("※") + s + QStringLiteral("を");
    // The weights repeat the conditions and order used for the names above; both halves have to
    // change together or the ratio would no longer fit the prices.
    QString w;
    if (cost.number() != 0)
        w = im->number(kH216SekisanKajuBox).text();
    if (income.number() != 0) {
        if (!w.isEmpty())
            w += QStringLiteral("：");
        w += im->number(kH216ShuekiKajuBox).text();
    }
    return ConvTouten(s + w + QStringLiteral("で加重平均後、調整した。\r\n"));
}
