/*
 * Works out what a building is still worth from its construction rows, and keeps beside the
 * figures the formula texts that show how they came about. An edited cell leads to CalcGenkaRow,
 * which fills the row's computed columns and ends in CalcTateKakaku; that runs the totals, ratios,
 * price and sums for the kind at hand. The steps pass results on through the numbered fields, so
 * their order matters, and enabled flags set by SetOptionFormats and setStates decide which
 * factors enter the price. A step that fails is dropped alone, and the following ones go on with
 * the values already there.
 */
#include "screens/building/core/BuildingEngine.h"

#include "common/Rounding.h"
#include "common/ShosikiNames.h"
#include "document/KyoyuFactor.h"
#include "document/WarekiDates.h"
#include "document/clsOption.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>
#include <algorithm>
#include <vector>
#include <cmath>

namespace {

// A failing step is skipped like a run-time error.
template <class F>
void genkaStep(F&& f)
{
    // Only these two exception types are swallowed; others reach the caller. What a step wrote
    // before it threw stays, so a step should write its result last.
    try {
        f();
    } catch (const GenkaStepFailed&) {
    } catch (const vb::VbError&) {
    }
}

double finiteOrFail(double v)
{
    // Keeps NaN and infinity, such as from an overflow, out of fields and cells: the throw ends
    // the surrounding step before it writes.
    if (!std::isfinite(v))
        throw GenkaStepFailed{};
    return v;
}

// HasuShori of a copy (it writes its arguments back).
double genkaRound(double v, std::int32_t method, std::int16_t position)
{
    finiteOrFail(v);
    return finiteOrFail(HasuShori(v, method, position));
}

double roundByItem(const clsOption& o, const QString& item, double v)
{
    return genkaRound(v, o.Round(item, v), o.RoundKeta(item, v));
}

double roundAtItemPosition(const clsOption& o, const QString& item, double v)
{
    // Takes only the position from the item and rounds with method 0, whatever method the item
    // names. The row's two ratio columns go through here, the final ratios and the price through
    // roundByItem.
    return genkaRound(v, 0, o.RoundKeta(item, v));
}

const QString kItemKeika = QStringLiteral("経過年数");
const QString kItemTaiyo = QStringLiteral("耐用年数");
const QString kItemKeinen = QStringLiteral("経年減価");
const QString kItemTeiritu = QStringLiteral("定率現価");
const QString kItemGenka = QStringLiteral("建物現価率");
// Floor areas in square metres: two decimals, nine digits.
const QString kAreaFormat = QStringLiteral("#,##0.00");
constexpr double kAreaMax = 999999999.99;
const QString kItemKyoyoGenka = QStringLiteral("供用現価率");
const QString kItemKyoyoKakaku = QStringLiteral("供用物件の価格");
const QString kItemKyoyoSijo = QStringLiteral("供用市場性修正率");
const QString kItemKakaku = QStringLiteral("建物の価格");
const QString kItemShare = QStringLiteral("共有持分割合");
const QString kItemSijo = QStringLiteral("市場性修正率");

}  // namespace

RatioStep TeigakuRatio(const clsOption& option, const QString& item, double zankaPercent, double keinenTotal,
                       double kanGenkaPercent)
{
    // The total is a fraction of 1, while the other two inputs are percentages. With 20, a total
    // of 0.5 and 10, r is 0.2 and k is 0.9, so the ratio is (0.2 + 0.8 * 0.5) * 0.9 = 0.54 before
    // rounding.
    RatioStep s;
    const double r = zankaPercent / 100;
    const double k = 1 - kanGenkaPercent / 100;
    s.ratio = finiteOrFail((r + (1 - r) * keinenTotal) * k);
    s.text = QStringLiteral("(") + vb::CStr(r) + QStringLiteral(" + (1 - ") + vb::CStr(r) + QStringLiteral(") * ") +
             vb::CStr(keinenTotal) + QStringLiteral(") * ") + vb::CStr(k);
    s.rounded = roundByItem(option, item, s.ratio);
    s.sign = s.rounded == s.ratio ? QStringLiteral("＝") : QStringLiteral("≒");
    return s;
}

RatioStep TeirituRatio(const clsOption& option, const QString& item, double teirituTotal, double hoseiPercent)
{
    RatioStep s;
    const double h = 1 - hoseiPercent / 100;
    // A correction of 100 percent makes the factor 0, which is left out instead of multiplied in:
    // a total of 0.4 stays 0.4. At 10 percent it becomes 0.4 * 0.9 = 0.36.
    if (h == 0) {
        s.ratio = teirituTotal;
        s.text = vb::CStr(teirituTotal);
    } else {
        s.ratio = finiteOrFail(teirituTotal * h);
        s.text = vb::CStr(teirituTotal) + QStringLiteral(" * ") + vb::CStr(h);
    }
    s.rounded = roundByItem(option, item, s.ratio);
    s.sign = s.rounded == s.ratio ? QStringLiteral("＝") : QStringLiteral("≒");
    return s;
}

PriceStep TatePrice(const clsOption& option, const QString& item, const PriceInputs& in)
{
    double p = in.cost;
    PriceStep s;
    s.text = in.costText;
    // An area, share or market factor of 0 counts as not given and is left out of both product and
    // text, so it does not wipe out the price. The ratio is applied even when it is 0. For
    // example, 200000 * 100 * 1/2 * 0.5 * 0.9 = 4500000, rounded once at the end.
    if (in.area != 0) {
        p *= in.area;
        s.text += QStringLiteral(" * ") + vb::CStr(in.area) + QStringLiteral(" ");
    }
    if (in.shareApplies && in.bunbo != 0) {
        const double share = in.bunsi / in.bunbo;
        if (share != 0) {
            p *= share;
            s.text += KyoyuFactorText(in.bunsi, in.bunbo);
        }
    }
    p *= in.ratio;
    s.text += QStringLiteral(" * ") + vb::CStr(in.ratio) + QStringLiteral(" ");
    if (in.sijoApplies && in.sijo != 0) {
        p *= in.sijo;
        s.text += QStringLiteral(" * ") + vb::CStr(in.sijo);
    }
    s.price = roundByItem(option, item, finiteOrFail(p));
    return s;
}

BuildingEngine::BuildingEngine(Kind kind, const clsOption& option)
    : kind_(kind), option_(&option), grid_(kind == Kind::Kyoyo)
{
    // Until a converter is set, dates come out empty, and calcRowDates then leaves the elapsed
    // years as they stand.
    warekiToDate = [](const QString&, std::int32_t, std::int32_t, std::int32_t) { return QString(); };
    reset();
}

// Clears the fields, their slots and the grid only. The method, fuzokuRows and the sikiti values
// keep what they had, so a load has to set them itself.
void BuildingEngine::reset()
{
    for (int i = 0; i < BuildingFields::kCount; ++i)
        fields_[i].clear();
    fields_[30].setValue(0);  // 附属建物加算額: nothing else writes it
    fields_.resetSlots();
    grid_.reset();
}

QString BuildingEngine::rowLabel(int row, int n) const
{
    if (row == 1)
        return n < 2 ? QString() : QStringLiteral("新築時部分");
    return QStringLiteral("増築部分") + QString::number(row - 1);
}

QStringList BuildingEngine::SetKentikuRowTitles() const
{
    QStringList titles;
    for (int r = 1; r <= grid_.rowCount(); ++r) {
        if (kind_ == Kind::Kyoyo)
            titles << (r == 1 ? QStringLiteral("製造") : r == 2 ? QStringLiteral("設置") : QString());
        else
            titles << (r == 1 ? QStringLiteral("新築") : QStringLiteral("増築") + QString::number(r - 1));
    }
    return titles;
}

void BuildingEngine::onKentikuCellChanged(int column, int row)
{
    if (kind_ != Kind::Kyoyo && row == grid_.rowCount()) {
        grid_.setRowCount(grid_.rowCount() + 1);
        // The row titles follow the row count (SetKentikuRowTitles).
    }
    if (column != KentikuGrid::Sentaku)
        CalcGenkaRow(row);
    // The returned layout is dropped here; the call is made for its effects on the hidden columns
    // and on the method.
    SetKentikuSpreadLayout();
}

void BuildingEngine::recalcAllRows()
{
    const int n = grid_.filledRows();
    // CalcGenkaRow ends in CalcTateKakaku, so the page needs no call of its own after the loop;
    // the last pass sees every filled row up to date.
    for (int r = 1; r <= n; ++r)
        CalcGenkaRow(r);
    // An empty whole-building grid keeps the stored totals.
    if (n == 0 && kind_ != Kind::Group)
        CalcTateKakaku();
}

void BuildingEngine::onZankaRituChanged()
{
    const int n = grid_.filledRows();
    for (int r = 1; r <= n; ++r)
        CalcGenkaRow(r);
}

bool BuildingEngine::insertKentikuRow(int activeRow)
{
    if (kind_ == Kind::Kyoyo || activeRow < 1 || activeRow >= grid_.rowCount())
        return false;
    grid_.insertRow(activeRow);
    return true;
}

std::optional<BuildingEngine::Layout> BuildingEngine::deleteKentikuRow(int activeRow)
{
    if (kind_ == Kind::Kyoyo || activeRow < 1 || activeRow > grid_.rowCount())
        return std::nullopt;
    grid_.deleteRow(activeRow);
    CalcTateKakaku();
    return SetKentikuSpreadLayout();
}

void BuildingEngine::calcRowDates(int r)
{
    using G = KentikuGrid;
    const std::int16_t mode = option_->Waseki(kItemKeika);
    if (mode == 1)
        return;
    QString v = warekiToDate(valuationEra, vb::CLng(fields_[2].number()), vb::CLng(fields_[3].number()),
                             vb::CLng(fields_[17].number()));
    // A day of 0 is taken as the first of the month, so year and month are enough for a row.
    const std::int32_t day = vb::CLng(grid_.numberOrZero(G::Hi, r));
    QString b = warekiToDate(grid_.data(G::Nengo, r), vb::CLng(grid_.numberOrZero(G::Nen, r)),
                             vb::CLng(grid_.numberOrZero(G::Tuki, r)), day == 0 ? 1 : day);
    if (v.isEmpty() || b.isEmpty())
        return;
    if (mode == 2) {
        v = RoundDateToMonth(v, 0);
        b = RoundDateToMonth(b, 0);
    }
    const std::int32_t m = DiffMonths(b, v);
    double y = 0;
    // In mode 3, seven or more left-over months add a year: 127 months give 11, 126 give 10. Mode
    // 4 adds the left-over days as hundredths of a month, so exactly 6 months stay down while 6
    // months and 1 day, 6.01, go up. Mode 2 and the rest keep the fraction, 126 / 12 = 10.5, for
    // the item's rounding.
    if (mode == 3) {
        y = m / 12 + (m % 12 >= 7 ? 1 : 0);
    } else if (mode == 4) {
        const QDate from = QDate::fromString(b, QStringLiteral("yyyy/MM/dd")).addMonths(m);
        const QDate to = QDate::fromString(v, QStringLiteral("yyyy/MM/dd"));
        const double days = static_cast<double>(from.daysTo(to));
        y = m / 12 + ((m % 12) + days / 100 > 6 ? 1 : 0);
    } else {
        y = m / 12.0;
    }
    if (!grid_.setNumber(G::Keika, r, roundByItem(*option_, kItemKeika, y)))
        throw GenkaStepFailed{};
}

// Later steps read cells that earlier ones wrote, such as the split and the years, so they cannot
// be reordered freely. A row outside the grid is ignored, and the page is then not recomputed
// either.
void BuildingEngine::CalcGenkaRow(int r)
{
    using G = KentikuGrid;
    if (r < 1 || r > grid_.rowCount())
        return;
    const bool building = kind_ != Kind::Kyoyo;
    // This helper and the next throw when a cell gives or takes no number, so they may be called
    // only inside genkaStep.
    auto cell = [&](int c) {
        double v = 0;
        if (!grid_.number(c, r, &v))
            throw GenkaStepFailed{};
        return v;
    };
    auto put = [&](int c, int row, double v) {
        if (!grid_.setNumber(c, row, v))
            throw GenkaStepFailed{};
    };
    const int n = grid_.filledRows();
    if (building) {
        genkaStep([&] {
            // Row 1 carries what the other rows leave over: shares of 30 and 20 give it 50. One
            // unreadable share ends the step, and row 1 keeps its old share.
            double share = 100;
            if (n >= 2) {
                for (int i = 2; i <= n; ++i) {
                    double v = 0;
                    if (!grid_.number(G::TateWari, i, &v))
                        throw GenkaStepFailed{};
                    share -= v;
                }
            }
            put(G::TateWari, 1, share);
        });
        // Row 1's results hang on that share, so a change in another row recomputes it too. The
        // inner call gets row 1 and goes no deeper.
        if (r != 1)
            CalcGenkaRow(1);
    }
    genkaStep([&] { calcRowDates(r); });
    genkaStep([&] {
        if (cell(G::HonWari) == 0 && cell(G::SetuWari) == 0)
            put(G::HonWari, r, 100);
    });
    // SetuWari is the rest to 100, so a HonWari of 70 gives 30 whatever was in the cell before.
    genkaStep([&] { put(G::SetuWari, r, 100 - cell(G::HonWari)); });
    // The pair that setColumnFormats leaves open for typing is the input here, and the other is
    // derived. With setting 1, 10 years elapsed and 25 remaining give a life of 35. Otherwise a
    // life of 35 after 40 elapsed years gives 0 remaining, not -5.
    if (option_->Settei(kItemTaiyo) == 1) {
        genkaStep([&] { put(G::HonZen, r, std::max(cell(G::Keika) + cell(G::HonZanzon), 0.0)); });
        genkaStep([&] { put(G::SetuZen, r, std::max(cell(G::Keika) + cell(G::SetuZanzon), 0.0)); });
    } else {
        genkaStep([&] { put(G::HonZanzon, r, std::max(cell(G::HonZen) - cell(G::Keika), 0.0)); });
        genkaStep([&] { put(G::SetuZanzon, r, std::max(cell(G::SetuZen) - cell(G::Keika), 0.0)); });
    }
    // Each statement runs on its own; a part that fails keeps 0.
    double d = 0, e = 0, f = 0, g = 0;
    genkaStep([&] {
        // A life of 0 gives a part of 0 and avoids the division. A HonWari of 70 with 25 of 35
        // years left gives 70 * (25 / 35) / 100 = 0.5.
        d = cell(G::HonZen) == 0 ? 0 : finiteOrFail(cell(G::HonWari) * (cell(G::HonZanzon) / cell(G::HonZen)) / 100);
    });
    genkaStep([&] {
        e = cell(G::SetuZen) == 0 ? 0
                                   : finiteOrFail(cell(G::SetuWari) * (cell(G::SetuZanzon) / cell(G::SetuZen)) / 100);
    });
    genkaStep([&] {
        // The column holds the fraction of value that remains, not the loss. With d 0.5, e 0.1 and
        // a TateWari of 50 it is (0.5 + 0.1) * 50 / 100 = 0.3. Shared-use rows are not weighted by
        // TateWari.
        const double part = building ? (d + e) * cell(G::TateWari) / 100 : d + e;
        put(G::KeikaRitu, r, roundAtItemPosition(*option_, kItemKeinen, part));
    });
    const double zanka = fields_[20].number() / 100;
    // The value falls as a power of the residual rate, with that rate as its floor. For a rate of
    // 0.1, 10 of 20 years give 0.1 ^ 0.5, about 0.316; 30 years give about 0.032, which is raised
    // to 0.1.
    auto floorPower = [&](double years, double life) {
        // A negative 残価率 to a fractional power gives no number: the step fails.
        return std::max(finiteOrFail(std::pow(zanka, years / life)), zanka);
    };
    genkaStep([&] {
        f = cell(G::HonZen) == 0 ? 0 : finiteOrFail(cell(G::HonWari) * floorPower(cell(G::Keika), cell(G::HonZen)) / 100);
    });
    genkaStep([&] {
        g = cell(G::SetuZen) == 0 ? 0
                                   : finiteOrFail(cell(G::SetuWari) * floorPower(cell(G::Keika), cell(G::SetuZen)) / 100);
    });
    if (building) {
        genkaStep([&] {
            if (cell(G::TateWari) == 0 && n == 1)
                put(G::TateWari, 1, 100);
        });
    }
    genkaStep([&] {
        const double part = building ? (f + g) * cell(G::TateWari) / 100 : f + g;
        put(G::Teiritu, r, roundAtItemPosition(*option_, kItemTeiritu, part));
    });
    CalcTateKakaku();
}

double BuildingEngine::sumColumn(int column, QString* text) const
{
    double sum = 0;
    text->clear();
    const int n = grid_.filledRows();
    for (int r = 1; r <= n; ++r) {
        double v = 0;
        // An unreadable cell is passed over, so the other rows still add up. Cells of 0.3 and 0.25
        // give 0.55 and the text " + 0.3 + 0.25", leading plus sign included.
        if (!grid_.number(column, r, &v))
            continue;
        sum += v;
        *text += QStringLiteral(" + ") + vb::CStr(v);
    }
    return sum;
}

void BuildingEngine::setStates()
{
    const bool teigaku = method == Teigaku, teiritu = method == Teiritu, sonota = method == Sonota;
    bunButtonEnabled = kind_ == Kind::Kyoyo || !sonota;
    for (int i : {22, 21, 19})
        fields_[i].enabled = teigaku;
    for (int i : {23, 13, 24, 5})
        fields_[i].enabled = teiritu;
    hoseiNaiyoEnabled = teiritu;
    fields_[33].enabled = sonota;
    fields_[33].border = sonota ? 1 : 0;
    if (kind_ == Kind::Kyoyo) {
        const bool direct = method == Direct;
        fields_[28].enabled = !direct;
        fields_[14].enabled = !direct;
        if (direct) {
            fields_[7].showTyped();
        } else {
            fields_[7].showComputed();
        }
        const std::int32_t sijo = option_->Settei(kItemKyoyoSijo);
        // calcPrice takes the market factor only while field 6 is enabled, so this line also
        // decides the price and has to run before it.
        fields_[6].enabled = !direct && (sijo == 1 || sijo == 2);
        kobetuButtonEnabled = fields_[6].enabled;
    }
}

void BuildingEngine::CalcTateKakaku()
{
    if (kind_ == Kind::Group) {
        calcTotals();
        return;
    }
    genkaStep([&] { setStates(); });
    switch (kind_) {
    case Kind::Group:
        break;
    case Kind::Building:
        calcTateBuilding();
        break;
    case Kind::Unit:
        calcTateUnit();
        break;
    case Kind::Annex:
        calcTotals();
        calcRatios(kItemGenka);
        calcPrice(kItemKakaku, fields_[27].enabled);
        break;
    case Kind::Kyoyo:
        calcTotals();
        calcRatios(kItemKyoyoGenka);
        calcPrice(kItemKyoyoKakaku, false);
        break;
    }
}

namespace {

void putField(BuildingField& field, double v, const QString& tag)
{
    // The tag changes only after the value is accepted, so a refused value leaves the field's
    // former formula in place.
    if (!field.setValue(v))
        throw GenkaStepFailed{};
    field.tag = tag;
}

}  // namespace

void BuildingEngine::calcTotals()
{
    BuildingFields& F = fields_;
    if (kind_ == Kind::Kyoyo) {
        // The selected row alone gives the two totals.
        const int row = kyoyoRow();
        auto cellField = [&](int column, BuildingField& field) {
            double v = 0;
            if (!grid_.number(column, row, &v)) {
                field.tag.clear();
                throw GenkaStepFailed{};
            }
            putField(field, v, QStringLiteral(" + ") + vb::CStr(v));
        };
        genkaStep([&] { cellField(KentikuGrid::KeikaRitu, F[19]); });
        genkaStep([&] { cellField(KentikuGrid::Teiritu, F[24]); });
        return;
    }
    genkaStep([&] {
        QString t;
        const double s = sumColumn(KentikuGrid::KeikaRitu, &t);
        putField(F[19], s, t);
    });
    genkaStep([&] {
        QString t;
        const double s = sumColumn(KentikuGrid::Teiritu, &t);
        putField(F[24], s, t);
    });
}

void BuildingEngine::calcRatios(const QString& item)
{
    BuildingFields& F = fields_;
    genkaStep([&] {
        const RatioStep s = TeigakuRatio(*option_, item, F[20].number(), F[19].number(), F[21].number());
        F.slot(22) = s.sign;
        putField(F[22], s.rounded, s.text);
    });
    genkaStep([&] {
        // The building keeps no formula for its hidden copy.
        const QString t = kind_ == Kind::Building
                              ? F[5].tag
                              : vb::CStr(F[20].number() / 100) + QStringLiteral(" ^ ") + F[24].text();
        putField(F[5], F[24].number(), t);
    });
    genkaStep([&] {
        const RatioStep s = TeirituRatio(*option_, item, F[24].number(), F[13].number());
        F.slot(23) = s.sign;
        putField(F[23], s.rounded, s.text);
    });
    genkaStep([&] {
        if (kind_ == Kind::Kyoyo && method == Direct) {
            putField(F[14], 0, QString());
            return;
        }
        // This step runs last because it takes over 22 or 23, just computed above, or else 33,
        // which is open for typing under Sonota. Value and formula travel together: 0.36 in 23
        // becomes 0.36 in 14.
        const int from = method == Teiritu ? 23 : method == Teigaku ? 22 : 33;
        putField(F[14], F[from].number(), F[from].tag);
    });
}

void BuildingEngine::calcPrice(const QString& item, bool shareApplies)
{
    BuildingFields& F = fields_;
    genkaStep([&] {
        const bool kyoyo = kind_ == Kind::Kyoyo;
        // With setting 0 the building price is the user's own entry; returning here keeps it from
        // being overwritten.
        if (!kyoyo && option_->Settei(kItemKakaku) == 0) {
            F[7].showTyped();
            return;
        }
        PriceInputs in;
        in.cost = F[28].number();
        in.costText = F[28].text();
        in.area = kyoyo ? 0 : F[4].number();
        in.shareApplies = shareApplies;
        in.bunsi = F[27].number();
        in.bunbo = F[31].number();
        in.ratio = F[14].number();
        in.sijoApplies = F[6].enabled;
        in.sijo = F[6].number();
        const PriceStep s = TatePrice(*option_, item, in);
        if (kyoyo) {
            // Under 直接査定価格 the typed price stays.
            if (method != Direct)
                putField(F[7], s.price, s.text);
            return;
        }
        F[7].showComputed();
        putField(F[7], s.price, s.text);
    });
}

void BuildingEngine::calcFuzokuSum()
{
    BuildingFields& F = fields_;
    genkaStep([&] {
        // Without annex rows the sum would be 0 and would erase a typed amount, so the field is
        // switched to typing and its value left alone.
        if (fuzokuRows.empty()) {
            F[8].showTyped();
            return;
        }
        F[8].showSummed();
        double sum = 0;
        QString t;
        for (const FuzokuRow& a : fuzokuRows) {
            sum += a.kakaku;
            t += QStringLiteral(" + ") + vb::CStr(a.kakaku);
        }
        putField(F[8], sum, t);
    });
}

void BuildingEngine::calcBuildingTotal()
{
    BuildingFields& F = fields_;
    genkaStep([&] {
        putField(F[9], F[7].number() + F[8].number() + F[30].number(),
                 F[7].text() + QStringLiteral(" + ") + F[8].text() + QStringLiteral(" + ") + F[30].text());
    });
}

void BuildingEngine::calcSikitiSum(const QString& copyTag)
{
    BuildingFields& F = fields_;
    genkaStep([&] {
        // A kept amount takes precedence over sikitiPrices and is stored without a formula.
        if (sikitiKept) {
            putField(F[10], *sikitiKept, QString());
            return;
        }
        double sum = 0;
        QString t;
        for (double v : sikitiPrices) {
            sum += v;
            t += QStringLiteral(" + ") + vb::CStr(v);
        }
        putField(F[10], sum, t);
    });
    // Only whether copyTag is null counts; its content is never used. The building passes a null
    // string and 12 keeps its own tag, while the unit passes a non-null one and 12 gets the text
    // of 10.
    genkaStep([&] { putField(F[12], F[10].number(), copyTag.isNull() ? F[12].tag : F[10].text()); });
}

void BuildingEngine::calcTateBuilding()
{
    BuildingFields& F = fields_;
    calcTotals();
    calcRatios(kItemGenka);
    calcFuzokuSum();
    // The building takes the share whenever the option asks for it, also
    // under report formats that disable the two share fields.
    calcPrice(kItemKakaku, option_->Settei(kItemShare) == 1);
    genkaStep([&] {
        F[15].empty = F[7].empty;
        F[15].value = F[7].value;
        F[15].tag = F[7].tag;
    });
    calcBuildingTotal();
    calcSikitiSum(QString());
    // Results flow from 9 to 11 and from 10 to 12, and 16 adds the two, so the sums above must be
    // done first: 5000000 and 10000000 give 15000000.
    genkaStep([&] { putField(F[11], F[9].number(), F[11].tag); });
    genkaStep([&] { putField(F[16], genkaRound(F[11].number() + F[12].number(), 0, 0), F[16].tag); });
}

void BuildingEngine::calcTateUnit()
{
    BuildingFields& F = fields_;
    // The row totals are not summed here: the unit's ratios use the values that fields 19 and 24
    // already hold.
    calcRatios(kItemGenka);
    calcFuzokuSum();
    // The unit's share enters only where the format and the option enable
    // both share fields.
    calcPrice(kItemKakaku, F[27].enabled && F[31].enabled);
    genkaStep([&] {
        F[1].empty = F[7].empty;
        F[1].value = F[7].value;
        F[1].tag = F[7].tag;
    });
    calcBuildingTotal();
    calcSikitiSum(QStringLiteral(""));
    genkaStep([&] { putField(F[11], F[9].number(), F[9].text()); });
}

BuildingEngine::Layout BuildingEngine::SetKentikuSpreadLayout()
{
    using G = KentikuGrid;
    Layout l;
    const int n = grid_.filledRows();
    int textOnly = 0;
    bool setubi = false;
    for (int r = 1; r <= n; ++r) {
        if (grid_.data(G::Fumei, r) == QLatin1String("4"))
            ++textOnly;
        if (grid_.numberOrZero(G::SetuWari, r) != 0)
            setubi = true;
    }
    const bool kyoyo = kind_ == Kind::Kyoyo;
    const int lastHidden = G::SetuZen;  // the shared-use grid's 3..13
    // The counts also match when no row is filled, 0 and 0. This branch changes the calculation as
    // well as the display: the method becomes Sonota, and the other branch, though it shows
    // columns again, does not set it back.
    if (textOnly == n) {
        l.textOnly = true;
        for (int c = G::DateType; c <= lastHidden; ++c)
            grid_.setHidden(c, true);
        l.rowHeight = 19.09;
        l.tuikiWidth = 44.13;
        method = Sonota;
        l.teigakuAllowed = l.teirituAllowed = l.directAllowed = false;
    } else {
        for (int c = G::DateType; c <= lastHidden; ++c)
            grid_.setHidden(c, false);
        if (kyoyo) {
            grid_.setHidden(G::Hi, true);
            grid_.setHidden(G::HonWari, true);
            grid_.setHidden(G::TateWari, true);
            genkaStep([&] { grid_.setNumber(G::TateWari, 1, 0); });
            grid_.setHidden(G::SetuWari, !setubi);
            grid_.setHidden(G::SetuZen, !setubi);
            grid_.setHidden(G::SetuZanzon, !setubi);
        } else {
            if (n == 1) {
                // The 0 is only for the hidden column: CalcGenkaRow puts a single row's share back
                // to 100 before it weighs the row.
                genkaStep([&] { grid_.setNumber(G::TateWari, 1, 0); });
                grid_.setHidden(G::TateWari, true);
            } else {
                grid_.setHidden(G::TateWari, false);
            }
            grid_.setHidden(G::SetuWari, !setubi);
            grid_.setHidden(G::SetuZen, !setubi);
            grid_.setHidden(G::SetuZanzon, !setubi);
        }
    }
    if (!kyoyo)
        l.directAllowed = false;
    for (int c = 1; c <= G::kColumns; ++c) {
        if (!grid_.hidden(c))
            continue;
        // The grid object uses the building's column numbers. For the shared-use screen they are
        // translated, and a column whose result is not above 0 is left out of the list.
        const int own = kyoyo ? G::sharedColumn(c) : c;
        if (own > 0)
            l.hiddenColumns.push_back(own);
    }
    return l;
}

void BuildingEngine::SetOptionFormats()
{
    // Needs the option set and shosikiType in place, as beginLoad arranges. Besides formats it
    // sets enabled flags, and those of 6, 27 and 31 act as switches in the price calculation.
    const clsOption& o = *option_;
    BuildingFields& F = fields_;
    const bool kyoyo = kind_ == Kind::Kyoyo;
    auto fieldFormat = [&](int index, const QString& item) {
        F[index].format = o.FormatString(item);
        F[index].minValue = o.MinValue(item);
        F[index].maxValue = o.MaxValue(item);
    };
    if (kind_ == Kind::Group) {
        // Only the two totals and the grid; 残価率 keeps its own format.
        fieldFormat(19, kItemKeinen);
        fieldFormat(24, kItemTeiritu);
        setColumnFormats();
        return;
    }
    if (kind_ == Kind::Building)
        priceCaption = shutaruWord + QStringLiteral("の価格");
    // The floor areas keep their decimals as typed and priced.
    const std::vector<int> areas = kind_ == Kind::Unit ? std::vector<int>{0, 4, 26, 29}
                                   : kyoyo               ? std::vector<int>{}
                                                         : std::vector<int>{0, 1, 4};
    // Field 1 is an area for the building and the annex but not for the unit, where calcTateUnit
    // stores a copy of the price in it.
    for (int i : areas) {
        F[i].format = kAreaFormat;
        F[i].minValue = 0;
        F[i].maxValue = kAreaMax;
    }

    const QString sijoItem = kyoyo ? kItemKyoyoSijo : kItemSijo;
    fieldFormat(6, sijoItem);
    const std::int32_t sijo = o.Settei(sijoItem);
    F[6].enabled = sijo == 1 || sijo == 2;
    kobetuButtonEnabled = F[6].enabled;

    if (kind_ == Kind::Unit) {
        const bool shareOption = o.Settei(kItemShare) == 1;
        // Both the report format and the option must allow the share. calcTateUnit reads the two
        // flags set from this, so otherwise the unit's price is not multiplied by its share.
        const bool share = !IsShosikiTypeA(shosikiType) && shareOption;
        F[27].enabled = share;
        F[31].enabled = share;
        fuzokuShareShown = !IsAnnexShareOff(shosikiType) && shareOption;
        fuzokuRatioFormat = {static_cast<int>(o.Keta(kItemGenka)), o.MinValue(kItemGenka), o.MaxValue(kItemGenka)};
        fuzokuSijoFormat = {static_cast<int>(o.Keta(kItemSijo)), o.MinValue(kItemSijo), o.MaxValue(kItemSijo)};
        // The comparison page; its market correction is a factor like 6's.
        fieldFormat(34, kItemSijo);
        F[34].enabled = shosikiType != 13 && shosikiType != 16 && shosikiType != 20;
        fieldFormat(35, QStringLiteral("個別格差"));
        F[36].enabled = shareOption;
        F[37].enabled = shareOption;
    } else if (!kyoyo) {
        const bool off = kind_ == Kind::Annex ? IsAnnexShareOff(shosikiType) : IsBuildingShareOff(shosikiType);
        const bool share = !off && o.Settei(kItemShare) == 1;
        F[27].enabled = share;
        F[31].enabled = share;
        // A rate as its breakdown gives it, with the item's decimals.
        fieldFormat(25, QStringLiteral("個別格差"));
        if (kind_ == Kind::Building) {
            fuzokuShareShown = share;
            fuzokuRatioFormat = {static_cast<int>(o.Keta(kItemGenka)), o.MinValue(kItemGenka), o.MaxValue(kItemGenka)};
            fuzokuSijoFormat = {static_cast<int>(o.Keta(kItemSijo)), o.MinValue(kItemSijo), o.MaxValue(kItemSijo)};
        }
    }
    // Field 14 takes its value from one of the other three, so all four have the same decimals and
    // limits.
    for (int i : {22, 23, 33, 14})
        fieldFormat(i, kyoyo ? kItemKyoyoGenka : kItemGenka);
    fieldFormat(19, kItemKeinen);
    fieldFormat(24, kItemTeiritu);
    // 定率現価率 is the total taken over: it shows as the total does.
    fieldFormat(5, kItemTeiritu);
    fieldFormat(21, QStringLiteral("観察現価"));
    fieldFormat(20, QStringLiteral("残価率"));
    setColumnFormats();
}

void BuildingEngine::setColumnFormats()
{
    const clsOption& o = *option_;
    auto columnFormat = [&](int column, const QString& item) {
        KentikuGrid::ColumnFormat& f = grid_.format(column);
        f.decimals = o.Keta(item);
        f.minValue = o.MinValue(item);
        f.maxValue = o.MaxValue(item);
    };
    using G = KentikuGrid;
    columnFormat(G::Keika, kItemKeika);
    for (int c : {G::HonZanzon, G::SetuZanzon, G::HonZen, G::SetuZen})
        columnFormat(c, kItemTaiyo);
    columnFormat(G::KeikaRitu, kItemKeinen);
    columnFormat(G::Teiritu, kItemTeiritu);
    // The pair locked and shown red below is the one CalcGenkaRow derives; the black pair is its
    // input. Both places test for setting 1 and have to change together, or typed years would be
    // overwritten.
    const bool remainingTyped = o.Settei(kItemTaiyo) == 1;
    for (int c : {G::HonZanzon, G::SetuZanzon}) {
        grid_.format(c).locked = !remainingTyped;
        grid_.format(c).foreColor = remainingTyped ? BuildingField::kBlack : BuildingField::kRed;
    }
    for (int c : {G::HonZen, G::SetuZen}) {
        grid_.format(c).locked = remainingTyped;
        grid_.format(c).foreColor = remainingTyped ? BuildingField::kRed : BuildingField::kBlack;
    }
}
