/*
 * Computes the discount rate and the terminal rate in the model's number boxes and moves those
 * boxes to and from two table records. Each step writes a rounded value with its formula text into
 * a box, and later steps read that box again, so the order of the steps is part of the calculation
 * and a refused value passes the box's former content on. CalcGoingRate has to run before
 * CalcTerminalRate, which starts from its results and also reads the cash flow sheet and sheet 18.
 * Layout prepares the factor table that Factor and Names search.
 */
#include "screens/income/dcf/DcfRates.h"

#include "common/Rounding.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "screens/income/dcf/DcfCashFlow.h"
#include "screens/income/dcf/DcfYearGrid.h"
#include "screens/income/dcf/frmH74Model.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <iterator>

namespace {

using DRT = DcfRates;
using RYG = DcfYearGrid;

// Half away from zero at a digit position (−1 one decimal, 0 the yen).
double rateRound(double v, int position)
{
    std::int16_t p = static_cast<std::int16_t>(position);
    return HasuShori(v, 0, p);
}

// What a box shows, as formula texts quote it; an empty box reads 0.
QString rateShown(const frmH74Model& m, int field)
{
    const QString t = m.numbers.at(static_cast<std::size_t>(field)).text();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// A computed value and its formula; a value the box refuses leaves it as it was.
void ratePut(frmH74Model& m, int field, double value, const QString& tag)
{
    BuildingField& f = m.numbers.at(static_cast<std::size_t>(field));
    if (f.setValue(value))
        f.tag = tag;
}

// A box taking another's value and formula.
void rateCopy(frmH74Model& m, int field, int source)
{
    ratePut(m, field, m.Num(source), m.numbers.at(static_cast<std::size_t>(source)).tag);
}

// The boxes computed on the two pages; (67), (70) and Rt take typing too.
constexpr int kRateComputed[] = {
    DRT::kKikan, DRT::kYotoHosei, DRT::kYoinHosei, DRT::kR1, DRT::kTosiRate, DRT::kKutai, DRT::kChiku, DRT::kKeizaiNen,
    DRT::kShokyaku, DRT::kWari, DRT::kR2Hiju, DRT::kChosei, DRT::kSijoHosei, DRT::kR2, DRT::kRate,
    DRT::kTenWari, DRT::kTenNen, DRT::kTenRitu, DRT::kKikin, DRT::kGerakuRitu, DRT::kSnCalc, DRT::kSn, DRT::kA2r,
    DRT::kV1, DRT::kV2, DRT::kV2Hiju, DRT::kChoseiKakaku, DRT::kAlpha2Calc, DRT::kA2, 118, 119, 120, 121,
};
// kTr stands here although CalcTerminalRate fills it, so Computed answers false for it and the box
// stays open for typing; the next calculation writes its own sum over a typed value.
constexpr int kRateTyped[] = {69, 80, 101, 71, 72, 73, 70, DRT::kHyojun, 76, 77, 78, 86, 87, 88, 89, DRT::kKoseiWari,
                              DRT::kGeraku, DRT::kR1Hiju, DRT::kKobetu, DRT::kSeiyaku, DRT::kA1, DRT::kV1Hiju, DRT::kTr};

enum class RateBind { Number, Text, Combo };
// `index` counts within the array that `bind` selects: Number in the model's numbers, Text in
// texts, Combo in comboTexts. The same number can thus mean different boxes, as with combo 4
// (kUseCombo) and number 4 (kTikuNen).
struct RateColumn {
    const char* column;
    RateBind bind;
    int index;
};

// Boxes 98 and 99 have no column here; CalcGoingRate copies them again from kKutaiNen and
// kTikuNen.
constexpr RateColumn kRateColumns[] = {
    {"F_HYOJUN_RATE", RateBind::Number, 67}, {"F_TOSI_KIKAN", RateBind::Number, 68},
    {"F_KOKUSAI", RateBind::Number, 69},     {"F_SHASAI", RateBind::Number, 80},
    {"F_KASI_KINRI", RateBind::Number, 101}, {"F_RISK", RateBind::Number, 70},
    {"F_ANZEN", RateBind::Number, 71},       {"F_RYUDO", RateBind::Number, 72},
    {"F_SONOTA", RateBind::Number, 73},      {"F_YOTO_HOSEI", RateBind::Number, 74},
    {"F_TIIKI", RateBind::Combo, DRT::kRegionCombo}, {"F_YOTO_TIKU", RateBind::Combo, DRT::kUseCombo},
    {"F_YOIN_HOSEI", RateBind::Number, 75},  {"F_YOTO", RateBind::Text, 15},
    {"F_SIJO_RISK", RateBind::Number, 76},   {"F_JIGYO_RISK", RateBind::Number, 77},
    {"F_SONOTA_RISK", RateBind::Number, 78}, {"F_R1", RateBind::Number, 79},
    {"F_SIJO_HOSEI", RateBind::Number, 81},  {"F_KOBETU_YOIN", RateBind::Number, 82},
    {"F_KOBETU_NAIYO", RateBind::Text, 13},  {"F_R2", RateBind::Number, 83},
    {"F_SEYAKU_JOKEN", RateBind::Number, 84}, {"F_SEIYAKU_NAIYO", RateBind::Text, 14},
    {"F_RATE", RateBind::Number, 85},        {"F_TOSI_RATE", RateBind::Number, 97},
    {"F_TORI_JIREI", RateBind::Number, 86},  {"F_TAKKEN", RateBind::Number, 87},
    {"F_TOSI", RateBind::Number, 88},        {"F_GAIJIN_TOSI", RateBind::Number, 89},
    {"F_KOSEI_WARI", RateBind::Number, 90},  {"F_KEIZAI_NEN", RateBind::Number, 91},
    {"F_NEN_SHOKYAKU", RateBind::Number, 92}, {"F_NEN_GERAKU", RateBind::Number, 93},
    {"F_R1_HIJU", RateBind::Number, 95},     {"F_R2_HIJU", RateBind::Number, 96},
    {"F_WARI", RateBind::Number, 94},        {"F_CHOSEI_WARI", RateBind::Number, 100},
};

// Boxes 109, 114 and 118 to 121 are not stored; they hold steps and copies that CalcTerminalRate
// produces again.
constexpr RateColumn kRateTColumns[] = {
    {"F_A1", RateBind::Number, 102},         {"F_A1_NAIYO", RateBind::Text, 16},
    {"F_SN", RateBind::Number, 103},         {"F_TEN_WARI", RateBind::Number, 106},
    {"F_TEN_NEN", RateBind::Number, 110},    {"F_TEN_RITU", RateBind::Number, 111},
    {"F_SHOKYAKU_RITU", RateBind::Number, 112}, {"F_GERAKU_RITU", RateBind::Number, 113},
    {"F_A2R", RateBind::Number, 115},        {"F_A2", RateBind::Number, 116},
    {"F_YOSO1", RateBind::Number, 104},      {"F_YOSO2", RateBind::Number, 105},
    {"F_V1_HIJU", RateBind::Number, 117},    {"F_V2_HIJU", RateBind::Number, 107},
    {"F_CHOSEI_KAKAKU", RateBind::Number, 108}, {"F_TRATE", RateBind::Number, 122},
};

// Taking the array by reference lets the compiler deduce its length, so one function serves both
// column lists and a new column needs just a new row in its list.
template <std::size_t N>
void rateRead(frmH74Model& m, const TableRecord& rec, const RateColumn (&columns)[N])
{
    for (const RateColumn& c : columns) {
        const vb::Variant v = rec.COLDATA(c.column);
        switch (c.bind) {
        case RateBind::Number: m.SetNum(c.index, CnvNumVal(v)); break;
        case RateBind::Text: m.texts.at(static_cast<std::size_t>(c.index)) = CnvStrVal(v); break;
        case RateBind::Combo: m.comboTexts.at(static_cast<std::size_t>(c.index)) = CnvStrVal(v); break;
        }
    }
}

template <std::size_t N>
void rateWrite(const frmH74Model& m, TableRecord& rec, const RateColumn (&columns)[N])
{
    for (const RateColumn& c : columns) {
        switch (c.bind) {
        case RateBind::Number: rec.COLDATA(c.column, vb::Variant(m.Num(c.index))); break;
        case RateBind::Text:
            rec.COLDATA(c.column, vb::Variant(m.texts.at(static_cast<std::size_t>(c.index))));
            break;
        case RateBind::Combo:
            // A typed name longer than its column is cut as the table's names are.
            rec.COLDATA(c.column, vb::Variant(m.comboTexts.at(static_cast<std::size_t>(c.index)).left(DRT::kNameLength)));
            break;
        }
    }
}

}  // namespace

// Can be run again on a filled table: it sets kinds, limits and looks, and writes text only into
// the corner and into name cells that held a number.
void DcfRates::Layout(frmH74Model& m)
{
    DcfSheet& t = m.sheets[kTableGrid];
    t.Resize(kTableRows, kTableCols);
    for (int r = 1; r <= kTableRows; ++r) {
        for (int c = 1; c <= kTableCols; ++c) {
            DcfSheet::Cell& cell = t.At(c, r);
            if (r == 1 && c == 1) {
                cell.kind = DcfSheet::Kind::Static;
                cell.text = QStringLiteral("地域＼用途");
                RYG::Look(cell, true, 0);
            } else if (r == 1 || c == 1) {
                // A number typed before as a name stays as its text.
                if (cell.kind != DcfSheet::Kind::Edit && cell.text.isEmpty() && cell.value != 0)
                    cell.text = RYG::Num(cell.value);
                RYG::Text(cell, kNameLength);
                RYG::Look(cell, false, 0);
            } else {
                RYG::Rate(cell, 2, 99.99);
                // Factors are multipliers with two decimals from 0 to 99.99, not percentages:
                // CalcGoingRate turns 1.10 into 110.
                cell.minValue = 0;
                RYG::Look(cell, false, 0);
            }
        }
    }
    for (int c = 1; c <= kTableCols; ++c)
        RYG::Column(t, c, QString(), QString(), c == 1 ? 16 : 10);
}

bool DcfRates::Computed(int field)
{
    return std::find(std::begin(kRateComputed), std::end(kRateComputed), field) != std::end(kRateComputed);
}

// Together the two lists name each box from 67 to 122 exactly once. A new box needs an entry in
// one of them, or its look is not set here.
void DcfRates::Style(frmH74Model& m)
{
    for (int i : kRateComputed)
        m.numbers.at(static_cast<std::size_t>(i)).showComputed();
    for (int i : kRateTyped)
        m.numbers.at(static_cast<std::size_t>(i)).showTyped();
}

double DcfRates::Factor(const DcfSheet& table, const QString& region, const QString& use)
{
    int row = 0;
    // Row 0 means not found, which works because names start at row 2; the test in the loop
    // condition stops the search at the first match.
    for (int r = 2; r <= table.Rows() && row == 0; ++r) {
        if (table.Text(1, r) == region)
            row = r;
    }
    int col = 0;
    // The header texts are read from row 1, hence the check that the table has a row at all.
    for (int c = 2; c <= table.Cols() && col == 0 && table.Rows() >= 1; ++c) {
        if (table.Text(c, 1) == use)
            col = c;
    }
    // An empty choice names no row, even beside empty names.
    if (row == 0 || col == 0 || region.isEmpty() || use.isEmpty())
        return 0;
    return table.Number(col, row);
}

// Names come in table order and duplicates are not merged; Factor uses the first of two equal
// names, so the second one's factors cannot be reached by choosing it.
QStringList DcfRates::Names(const DcfSheet& table, int combo)
{
    QStringList names;
    if (combo == kRegionCombo) {
        for (int r = 2; r <= table.Rows(); ++r) {
            if (!table.Text(1, r).isEmpty())
                names << table.Text(1, r);
        }
    } else if (table.Rows() >= 1) {
        for (int c = 2; c <= table.Cols(); ++c) {
            if (!table.Text(c, 1).isEmpty())
                names << table.Text(c, 1);
        }
    }
    return names;
}

// Builds the rate in stages: a first rate from the standard yield, a second from observed yields,
// their weighted mean as a market correction, then the individual and contract adjustments. The
// numbers in the comments below belong to one running example.
void DcfRates::CalcGoingRate(frmH74Model& m)
{
    const auto shown = [&m](int i) { return rateShown(m, i); };
    const auto num = [&m](int i) { return m.Num(i); };
    ratePut(m, kKikan, num(frmH74Model::kTenbai) - 1, shown(frmH74Model::kTenbai) + QStringLiteral(" - 1"));

    // A region or use that is not found gives factor 0, which carries through kYotoHosei to kR1
    // and kR2, so that kRate is left with kSeiyaku alone.
    const double factor = Factor(m.sheets[kTableGrid], m.comboTexts[kRegionCombo], m.comboTexts[kUseCombo]);
    ratePut(m, kYotoHosei, 100 * factor, QStringLiteral("100 * ") + RYG::Num(factor));
    ratePut(m, kYoinHosei, 100 + num(76) + num(77) + num(78),
            QStringLiteral("100 + ") + QStringList{shown(76), shown(77), shown(78)}.join(QStringLiteral(" + ")));
    // With a standard yield of 5, kYotoHosei 110 and kYoinHosei 101 this is 5 * 1.10 * 1.01 =
    // 5.555, stored as 5.6.
    ratePut(m, kR1, rateRound(num(kHyojun) * num(kYotoHosei) / 100 * num(kYoinHosei) / 100, -1),
            shown(kHyojun) + QStringLiteral(" * (") + shown(kYotoHosei) + QStringLiteral(" / 100) * (") +
                shown(kYoinHosei) + QStringLiteral(" / 100)"));

    double sum = 0;
    int count = 0;
    for (int i = 86; i <= 89; ++i) {
        // A box at 0 counts as not given and is left out of the divisor too: 4, 0, 5 and 0 average
        // to 9 / 2 = 4.5, not 2.25. With all four at 0 the result is 0.
        if (num(i) != 0) {
            sum += num(i);
            ++count;
        }
    }
    ratePut(m, kTosiRate, count > 0 ? rateRound(sum / count, -1) : 0,
            RYG::Num(sum) + QStringLiteral(" / ") + QString::number(count));

    // Both copies have to come before the next two steps, which read kKutai and kChiku and not
    // their sources. A life of 50 and an age of 20 leave 30 years and give a yearly 100 / 50 = 2
    // percent.
    rateCopy(m, kChiku, kTikuNen);
    rateCopy(m, kKutai, kKutaiNen);
    ratePut(m, kKeizaiNen, num(kKutai) - num(kChiku), shown(kKutai) + QStringLiteral(" - ") + shown(kChiku));
    ratePut(m, kShokyaku, num(kKutai) == 0 ? 0 : rateRound(100 * (1 / num(kKutai)), -1),
            QStringLiteral("(1 / ") + shown(kKutai) + QStringLiteral(") * 100"));

    // The boxes hold percentages and the formula works in fractions. With 4.5, a share of 40,
    // kShokyaku 2 and kGeraku 1 it is 0.045 - 0.4 * 0.02 + 0.6 * 0.01 = 0.043, stored as 4.3.
    const double g = num(kTosiRate) / 100, i = num(kKoseiWari) / 100, d = num(kShokyaku) / 100,
                 l = num(kGeraku) / 100;
    ratePut(m, kWari, rateRound((g - i * d + (1 - i) * l) * 100, -1),
            QStringLiteral("(") + RYG::Num(g) + QStringLiteral(" - (") + RYG::Num(i) + QStringLiteral(" * ") +
                RYG::Num(d) + QStringLiteral(") + ((1 - ") + RYG::Num(i) + QStringLiteral(") * ") + RYG::Num(l) +
                QStringLiteral(")) * 100"));
    // Derived from the typed weight so that the two always add up to 100 in the mean below.
    ratePut(m, kR2Hiju, 100 - num(kR1Hiju), QStringLiteral("100 - ") + shown(kR1Hiju));

    // Weights of 60 and 40 on 5.6 and 4.3 give 0.0336 + 0.0172 = 0.0508, stored as 5.1.
    const double a = num(kR1) / 100, w = num(kR1Hiju) / 100, b = num(kWari) / 100, u = num(kR2Hiju) / 100;
    ratePut(m, kChosei, rateRound((a * w + b * u) * 100, -1),
            QStringLiteral("(") + RYG::Num(a) + QStringLiteral(" * ") + RYG::Num(w) + QStringLiteral(" + ") +
                RYG::Num(b) + QStringLiteral(" * ") + RYG::Num(u) + QStringLiteral(") * 100"));
    // The mean becomes a correction around 100: 5.1 turns into 105.1, and with kKobetu at 100 the
    // next step gives 5.6 * 1.051 = 5.8856, stored as 5.9. A kSeiyaku of 0.5 then makes kRate 6.4.
    ratePut(m, kSijoHosei, rateRound(100 + num(kChosei), -1), QStringLiteral("100 + ") + shown(kChosei));
    ratePut(m, kR2, rateRound(num(kR1) * num(kSijoHosei) / 100 * num(kKobetu) / 100, -1),
            shown(kR1) + QStringLiteral(" * (") + shown(kSijoHosei) + QStringLiteral(" / 100) * (") +
                shown(kKobetu) + QStringLiteral(" / 100)"));
    ratePut(m, kRate, rateRound(num(kR2) + num(kSeiyaku), -1),
            shown(kR2) + QStringLiteral(" + ") + shown(kSeiyaku));
}

// Works out V1 and V2, blends them, and adds up four parts for Rt. It relies on kKikan, kShokyaku,
// kKutai, kChiku and kRate as CalcGoingRate left them, and the examples go on from its numbers.
void DcfRates::CalcTerminalRate(frmH74Model& m)
{
    const auto shown = [&m](int i) { return rateShown(m, i); };
    const auto num = [&m](int i) { return m.Num(i); };
    const double years = num(kKikan);
    const QString yearsText = shown(kKikan);

    // Projects the building's share to the end of the period: its part shrinks by d a year while
    // the rest changes by l. With d 0.02, l 0.01, c 0.4 and 9 years, building is 0.82 * 0.4 =
    // 0.328, whole is 1.09 * 0.6 + 0.328 = 0.982, and the share is 33.4 percent.
    const double d = num(kShokyaku) / 100, c = num(kKoseiWari) / 100, l = num(kGeraku) / 100;
    const double building = (1 - d * years) * c;
    const double whole = (1 + l * years) * (1 - c) + building;
    ratePut(m, kTenWari, whole == 0 ? 0 : rateRound(building / whole * 100, -1),
            QStringLiteral("(((1 - ") + RYG::Num(d) + QStringLiteral(" * ") + yearsText + QStringLiteral(") * ") +
                RYG::Num(c) + QStringLiteral(") / ((1 + ") + RYG::Num(l) + QStringLiteral(" * ") + yearsText +
                QStringLiteral(") * (1 - ") + RYG::Num(c) + QStringLiteral(") + (1 - ") + RYG::Num(d) +
                QStringLiteral(" * ") + yearsText + QStringLiteral(") * ") + RYG::Num(c) +
                QStringLiteral(")) * 100"));
    // Remaining life at the end of the period: 50 - (20 + 9) = 21 years. It is the exponent of the
    // sinking fund below.
    ratePut(m, kTenNen, num(kKutai) - (num(kChiku) + years),
            shown(kKutai) + QStringLiteral(" - (") + shown(kChiku) + QStringLiteral(" + ") + yearsText +
                QStringLiteral(")"));
    // Takes the rate without its formula, unlike rateCopy, which would bring the source's text
    // along.
    ratePut(m, kTenRitu, num(kRate), QString());

    const double rho = num(kRate) / 100;
    // The sinking fund factor is rho / ((1 + rho)^n - 1). A rate of 0 or a remaining life of 0
    // makes k 0, and an extreme power can be infinite; both give 0 in the next step. At 6.4
    // percent over 21 years k is about 2.679 and the factor 2.39, rounded to two decimals where
    // most rates here keep one.
    const double k = std::pow(1 + rho, num(kTenNen)) - 1;
    ratePut(m, kKikin, k == 0 || !std::isfinite(k) ? 0 : rateRound(rho / k * 100, -2),
            QStringLiteral("((") + shown(kRate) + QStringLiteral(" / 100) / ((1 + ") + RYG::Num(rho) +
                QStringLiteral(") ^ ") + shown(kTenNen) + QStringLiteral(" - 1)) * 100"));
    rateCopy(m, kGerakuRitu, kGeraku);

    // Weights the fund factor by the building's share and kGerakuRitu by the rest: 0.334 * 0.0239
    // + 0.666 * 0.01 = 0.01464, stored as 1.5.
    const double e = num(kTenWari) / 100, f = num(kKikin) / 100, g = num(kGerakuRitu) / 100;
    ratePut(m, kSnCalc, rateRound((e * f + (1 - e) * g) * 100, -1),
            QStringLiteral("(") + RYG::Num(e) + QStringLiteral(" * ") + RYG::Num(f) + QStringLiteral(" + (1 - ") +
                RYG::Num(e) + QStringLiteral(") * ") + RYG::Num(g) + QStringLiteral(") * 100"));
    rateCopy(m, kSn, kSnCalc);
    // The sum is not rounded again. With kA1 at 0.5 it is 6.4 + 0.5 + 1.5 = 8.4.
    ratePut(m, kA2r, num(kRate) + num(kA1) + num(kSn),
            RYG::Num(num(kRate)) + QStringLiteral(" + ") + RYG::Num(num(kA1)) + QStringLiteral(" + ") +
                RYG::Num(num(kSn)));

    // Read once and used twice, for V1 here and for the α2 step further down, so both rest on the
    // same rate.
    const double q = num(kA2r) / 100;
    // Under 更地 the cash flow gives no net income to capitalise: V1 stays.
    if (m.HyokaType() == 0) {
        const double net = RYG::Read(m.sheets[DcfCashFlow::kCashFlowGrid], m.Years() + 1, 22);
        // A net income of 8,400,000 at 8.4 percent gives 100,000,000, rounded to the yen.
        ratePut(m, kV1, q == 0 ? 0 : rateRound(net / q, 0),
                RYG::Num(net) + QStringLiteral(" / (") + shown(kA2r) + QStringLiteral(" / 100)"));
    }
    const DcfSheet& cost = m.sheets[18];
    // V2 is the last column's figure, taken from the last row for HyokaType 0 and from the row
    // above it for the other types. A change to the rows at the foot of sheet 18 has to be matched
    // here.
    const double v2 = RYG::Read(cost, cost.Cols(), m.HyokaType() == 0 ? cost.Rows() : cost.Rows() - 1);
    ratePut(m, kV2, v2, RYG::Num(v2));
    ratePut(m, kV2Hiju, 100 - num(kV1Hiju), QStringLiteral("100 - ") + shown(kV1Hiju));
    // With V1 at 100,000,000, V2 at 80,000,000 and equal weights the blended price is 90,000,000.
    ratePut(m, kChoseiKakaku, rateRound(num(kV1) * num(kV1Hiju) / 100 + num(kV2) * num(kV2Hiju) / 100, 0),
            shown(kV1) + QStringLiteral(" * ") + RYG::Num(num(kV1Hiju) / 100) + QStringLiteral(" + ") + shown(kV2) +
                QStringLiteral(" * ") + RYG::Num(num(kV2Hiju) / 100));
    // α2 is the distance between the rate and the one that the same income gives on the blended
    // price: 100,000,000 * 0.084 / 90,000,000 = 0.0933, less 0.084, is stored as 0.9. The absolute
    // value keeps it from lowering Rt when V2 exceeds V1, and a price of 0 skips the division.
    if (num(kChoseiKakaku) == 0)
        ratePut(m, kAlpha2Calc, 0, QStringLiteral("0"));
    else
        ratePut(m, kAlpha2Calc, rateRound(100 * std::abs(num(kV1) * q / num(kChoseiKakaku) - q), -1),
                QStringLiteral("(") + shown(kV1) + QStringLiteral(" * ") + RYG::Num(q) + QStringLiteral(" / ") +
                    RYG::Num(num(kChoseiKakaku)) + QStringLiteral(" - ") + RYG::Num(q) + QStringLiteral(") * 100"));
    rateCopy(m, kA2, kAlpha2Calc);
    // The order fixes which of boxes 118 to 121 shows which part, and the order of the terms in
    // the formula.
    const int sources[] = {kRate, kA1, kSn, kA2};
    QStringList parts;
    double rt = 0;
    for (int j = 0; j < 4; ++j) {
        rateCopy(m, 118 + j, sources[j]);
        // Adds what the display boxes hold, not the sources, so Rt agrees with the four parts
        // shown beside it: 6.4 + 0.5 + 1.5 + 0.9 = 9.3.
        rt += num(118 + j);
        parts << shown(118 + j);
    }
    ratePut(m, kTr, rt, parts.join(QStringLiteral(" + ")));
}

// Fills just the boxes named in the two column lists and calculates nothing; the others keep their
// content until the calculations run. If the second table fails to load, the boxes of the first
// have already been replaced.
void DcfRates::Load(frmH74Model& m, dao::Database& db)
{
    // Without a row the records' unset columns read 0 and "".
    ClsTDRate rate;
    rate.Load(db, m.report, m.node);
    rateRead(m, rate, kRateColumns);
    ClsTDRateT terminal;
    terminal.Load(db, m.report, m.node);
    rateRead(m, terminal, kRateTColumns);
}

// Both records start empty and are not loaded first, so they carry report, node and the listed
// columns and nothing from the former row. The rows are written one after the other and no
// transaction is opened here.
void DcfRates::Save(const frmH74Model& m, dao::Database& db)
{
    ClsTDRate rate;
    rateWrite(m, rate, kRateColumns);
    rate.Save(db, m.report, m.node);
    ClsTDRateT terminal;
    rateWrite(m, terminal, kRateTColumns);
    terminal.Save(db, m.report, m.node);
}
