/*
 * Computes land prices as chains of products, deductions and roundings, and builds beside each
 * value the formula text that ends in the result field's tag. SetTotiFieldStates and
 * ApplyTotiRuikei decide which fields are enabled; CalcTotiKakaku then runs the calculation of the
 * variant. The states have to be set first, because optional factors join a price only when
 * inUse(), enabled and not 0. Inputs, intermediate prices and results all live in the numbered
 * fields of TotiState, and later stages read what earlier ones wrote there.
 */
#include "screens/land/TotiKakaku.h"

#include "common/Rounding.h"
#include "document/KyoyuFactor.h"
#include "document/clsOption.h"
#include "platform/vb/VbRuntime.h"

#include <exception>

namespace {

using TotiLook = TotiField::Look;

// The running value and formula text of a price.
struct TotiChain {
    // Value and text must advance together. A start at 100000, shown as "100,000", followed by
    // mul(1.2) gives 120000 and "100,000 * 1.2".
    double v = 0;
    QString t;

    void start(const TotiField& f)
    {
        v = f.number();
        t = f.text();
    }
    void mul(double f)
    {
        v *= f;
        t += QStringLiteral(" * ") + vb::CStr(f);
    }
    void sub(double f)
    {
        v -= f;
        t += QStringLiteral(" - ") + vb::CStr(f);
    }
    void round(const clsOption& o, const char* item)
    {
        const clsOption::Ref ref(item);
        // Works on a local copy, and v changes only once the result is there. The text gets no
        // sign of the rounding, so it evaluates to the unrounded value.
        double value = v;
        std::int16_t position = o.RoundKeta(ref, value);
        v = HasuShori(value, o.Round(ref, 0), position);
    }
};

// A step that fails leaves the value and text as they were.
template <class F>
void totiStep(TotiChain& c, F&& step)
{
    // mul and sub change v before the text is built, so an exception between the two would leave
    // them apart; restoring the copy prevents that, and the chain goes on as if the step were
    // absent. Only the chain is restored, not other variables the step wrote.
    const TotiChain before = c;
    try {
        step();
    } catch (const std::exception&) {
        c = before;
    }
}

void totiLimits(TotiField& f, const clsOption& o, const char* item)
{
    const clsOption::Ref ref(item);
    f.format = o.FormatString(ref);
    f.minValue = o.MinValue(ref);
    f.maxValue = o.MaxValue(ref);
}

void totiSetResult(TotiField& f, double v, const QString& t)
{
    f.set(v);
    f.tag = t;
}

void totiCopy(TotiField& to, const TotiField& from)
{
    // Only value and emptiness are copied; the target keeps its own format, tag and enabled state.
    to.value = from.value;
    to.empty = from.empty;
}

// The caption of the 建付減価 factor.
void totiTateLabel(TotiState& s, const clsOption& o)
{
    // With the option at 1, a factor of 1.05 is captioned as an increase; 1 or 0.95 keeps the
    // reduction caption.
    s.label21 = s[5].number() > 1 && o.Settei("建付減価") == 1 ? QStringLiteral("建付増価") : QStringLiteral("建付減価");
}

// Steps 1 to 6 that every variant shares: standard price, individual factor,
// area, 建付減価 and the co-ownership share.
void totiBase(TotiState& s, const clsOption& o, TotiChain& c, int area)
{
    // The individual factor and the area are multiplied without an inUse() test, so an empty one
    // makes the price 0. A standard price of 100000, factor 1.1 and area 200 give 22000000. The
    // index of the area field depends on the variant.
    c.start(s[3]);
    totiStep(c, [&] { c.mul(s[2].number()); });
    totiStep(c, [&] { c.mul(s[area].number()); });
    totiTateLabel(s, o);
    // A 更地 locks the factor, and a locked factor takes no part on any of the land screens.
    if (s[5].inUse())
        totiStep(c, [&] { c.mul(s[5].number()); });
    totiStep(c, [&] {
        // A zero denominator skips the share and avoids the division. Shares of 1 and 4 multiply
        // the price by 0.25.
        if (o.Settei("共有持分割合") != 1 || s[14].number() == 0)
            return;
        const double r = s[13].number() / s[14].number();
        // A share of 0 is left out of the value, so its text is too.
        if (r != 0) {
            c.v *= r;
            c.t += KyoyuFactorText(s[13].number(), s[14].number());
        }
    });
}

// The site-use-right price: rounded, written unless it is typed.
void totiSikitiResult(TotiState& s, const clsOption& o, TotiChain& c)
{
    totiStep(c, [&] { c.round(o, "敷地利用権価格"); });
    // Option 1 means the user types this price, and in the value step the stored one stands; in
    // both cases the chain's result is dropped.
    if (o.Settei("敷地利用権価格") != 1 && !s.valueStep)
        totiSetResult(s[10], c.v, c.t);
}

// Stage 4 from the prices as they stand.
void totiSekiKakaku(TotiState& s)
{
    // s[11] and s[12] are this stage's own copies, so the formula quotes the amounts as these two
    // fields display them.
    totiCopy(s[11], s[7]);
    totiCopy(s[12], s[10]);
    TotiChain c;
    c.start(s[11]);
    totiStep(c, [&] {
        c.v -= s[12].number();
        // Written out instead of calling sub(), which would quote the bare number: here the text
        // reads like "10,000,000 - 3,000,000".
        c.t += QStringLiteral(" - ") + s[12].text();
        std::int16_t position = 0;
        double v = c.v;
        // This rounding uses fixed arguments, not an option as the other prices do.
        c.v = HasuShori(v, 0, position);
    });
    totiSetResult(s[16], c.v, c.t);
}

void calcTotiChain(TotiState& s, const clsOption& o)
{
    // Stage 1: the building-site price.
    TotiChain c;
    totiBase(s, o, c, 4);
    // Order matters from here on, since factors and deducted amounts alternate. 1000000 times 0.9
    // less 50000 is 850000, but deducting first would give 855000.
    for (int i : {6, 22, 23, 28})
        if (s[i].inUse())
            totiStep(c, [&] { c.mul(s[i].number()); });
    if (s[24].inUse())
        totiStep(c, [&] { c.sub(s[24].number()); });
    if (s[26].inUse())
        totiStep(c, [&] { c.mul(s[26].number()); });
    if (s[27].inUse())
        totiStep(c, [&] { c.sub(s[27].number()); });
    // With option 0 the price is typed: the chain's result is dropped and s[7] keeps its content.
    // Stage 2 starts from s[7] either way.
    if (o.Settei("建付地価格") == 0) {
        s[7].look = TotiLook::Typed;
    } else {
        totiStep(c, [&] { c.round(o, "建付地価格"); });
        totiSetResult(s[7], c.v, c.t);
        s[7].look = TotiLook::Computed;
    }

    // Stage 2: the part the site-use right reaches.
    totiCopy(s[8], s[7]);
    c.start(s[8]);
    // When checked, the range price s[21] is the user's own input, so it is not overwritten and
    // the range area s[20] is locked.
    if (s.check[1] != 0) {
        s[20].enabled = false;
        s[21].look = TotiLook::TypedButton;
    } else {
        s[20].enabled = true;
        s[21].look = TotiLook::Copy;
        // The price is shared out by area: 10000000 with 50 of 200 gives 2500000. If either area
        // is 0, the whole price passes on.
        if (s[4].number() != 0 && s[20].number() != 0) {
            totiStep(c, [&] {
                double v = c.v * s[20].number() / s[4].number();
                std::int16_t position = 0;
                c.v = HasuShori(v, 0, position);
            });
        }
        s[21].set(c.v);
        // This stage leaves no formula; the text in c is dropped when stage 3 starts the chain
        // anew.
        s[21].tag.clear();
    }

    // Stage 3: the site-use-right price. The text starts from the range price
    // as shown, so it evaluates to the value when the range is a part.
    c.start(s[21]);
    double r = 0;
    // A 更地 has no site-use right, whatever ratios its row still holds.
    if (s.ruikei != 1) {
        totiStep(c, [&] {
            // s[15] is the divisor of the ratio when in use; otherwise s[9] is the ratio itself.
            // With s[9] = 60, s[15] = 100 and s[17] = 0.5, r becomes 0.6 and then 0.3.
            r = s[15].inUse() ? s[9].number() / s[15].number() : s[9].number();
            if (s[17].inUse())
                r = s[17].number() * r;
        });
    }
    // Runs even when r is 0, so that the price becomes 0 instead of staying at the full range
    // price.
    totiStep(c, [&] { c.mul(r); });
    totiSikitiResult(s, o, c);

    // Stage 4: the cost price.
    totiSekiKakaku(s);
}

void calcToti(TotiState& s, const clsOption& o)
{
    if (!s.valueStep) {
        calcTotiChain(s, o);
        return;
    }
    // The value step's building-fit, range and site-use-right prices stand
    // as stored, and the cost price follows from them.
    totiTateLabel(s, o);
    // The chain does not run here, so the looks and enabled state it would set are given directly,
    // whatever check[1] holds.
    s[7].look = TotiLook::Computed;
    s[20].enabled = true;
    s[21].look = TotiLook::Copy;
    totiCopy(s[8], s[7]);
    totiSekiKakaku(s);
}

void calcKengai(TotiState& s, const clsOption& o)
{
    TotiChain c;
    // The area comes from s[0] here, not s[4].
    totiBase(s, o, c, 0);
    if (s[6].inUse())
        totiStep(c, [&] { c.mul(s[6].number()); });
    // Not tested with inUse(): an empty ratio makes the price 0.
    totiStep(c, [&] { c.mul(s[9].number()); });
    totiSikitiResult(s, o, c);
}

void calcManSikiti(TotiState& s, const clsOption& o)
{
    TotiChain c;
    totiBase(s, o, c, 4);
    double r = 0;
    // In this variant s[6] is the divisor of the right ratio, not a factor of its own: 2500 over
    // 100000 gives 0.025. A divisor of 0 leaves r at 0, and so the price.
    if (s[6].number() != 0) {
        totiStep(c, [&] {
            r = s[9].number() / s[6].number();
            if (s[17].inUse())
                r = s[17].number() * r;
        });
    }
    totiStep(c, [&] { c.mul(r); });
    totiSikitiResult(s, o, c);
}

void sikitiKakakuLook(TotiState& s, const clsOption& o)
{
    // Uses the same condition as totiSikitiResult, turned round: the field looks typed just when
    // the user may enter the price. The two must change together.
    s[10].look = o.Settei("敷地利用権価格") == 1 && !s.valueStep ? TotiLook::Typed : TotiLook::Computed;
}

void statesToti(TotiState& s, const clsOption& o, int f)
{
    totiLimits(s[2], o, "個別格差");
    totiLimits(s[5], o, "建付減価");
    totiLimits(s[6], o, "市場性修正率");
    totiLimits(s[22], o, "競売市場性修正率");
    totiLimits(s[9], o, "敷地利用権割合");

    // These forms keep s[6] out of the price whatever the option says; elsewhere only settings 1
    // and 2 let it in.
    if (f == 1 || f == 9 || f == 15) {
        s[6].enabled = false;
    } else {
        const int m = o.Settei("市場性修正率");
        s[6].enabled = m == 1 || m == 2;
    }
    s.kobetu1Enabled = s[6].enabled;
    sikitiKakakuLook(s, o);

    const bool kenri = o.Settei("権利割合") != 0;
    // The form number picks the wording of the right. s[15] and s[17] are enabled for forms 2 to 8
    // and 13, 16, 17 and 20, and then only if the option for the right ratio is not 0; otherwise
    // stage 3 takes s[9] alone.
    if (f >= 2 && f <= 8) {
        s.label53 = QStringLiteral("敷地権割合");
        s.label56 = QStringLiteral("敷地権価格");
        s.label13 = QStringLiteral("（敷地権の及ぶ範囲の建付地価格）");
        s[15].enabled = s[17].enabled = kenri;
    } else if (f == 12 || f == 14 || f == 15 || f == 18 || f == 19 || f == 13 || f == 16 || f == 17 || f == 20) {
        s.label53 = QStringLiteral("土地利用権等割合");
        s.label56 = QStringLiteral("土地利用権等価格");
        s.label13 = QStringLiteral("（土地利用権等の及ぶ範囲の建付地価格）");
        const bool withKenri = f == 13 || f == 16 || f == 17 || f == 20;
        s[15].enabled = s[17].enabled = withKenri && kenri;
    } else {
        s.label53 = QStringLiteral("敷地利用権割合");
        s.label56 = QStringLiteral("敷地利用権価格");
        s.label13 = QStringLiteral("（敷地利用権の及ぶ範囲の建付地価格）");
        s[15].enabled = s[17].enabled = false;
    }

    s[13].enabled = s[14].enabled = f != 1 && o.Settei("共有持分割合") == 1;

    // Exactly one of the three fields is enabled: s[24], deducted as an amount, for 2; s[28], a
    // factor, for 3; s[23], also a factor, for other settings.
    const int senyu = o.Settei("占有減価");
    if (senyu == 2) {
        s[23].enabled = false;
        s[24].enabled = true;
        s[28].enabled = false;
    } else {
        s[23].enabled = senyu != 3;
        s[24].enabled = false;
        s[28].enabled = senyu == 3;
        totiLimits(senyu == 3 ? s[28] : s[23], o, "占有減価");
    }
    // 0 selects the factor s[26], 1 the amount s[27] and 2 neither; another setting leaves both as
    // they were.
    switch (o.Settei("その他の控除減価")) {
    case 0:
        s[26].enabled = true;
        totiLimits(s[26], o, "その他の控除減価");
        s[27].enabled = false;
        break;
    case 1:
        s[26].enabled = false;
        s[27].enabled = true;
        break;
    case 2:
        s[26].enabled = s[27].enabled = false;
        break;
    default:
        break;
    }
    // Has to come after the option blocks above, because it overrides them: outside forms 10 and
    // 11 all these corrections are switched off.
    if (f == 10 || f == 11) {
        s[22].enabled = true;
    } else {
        for (int i : {22, 23, 24, 26, 27, 28})
            s[i].enabled = false;
    }
}

void statesKengai(TotiState& s, const clsOption& o, int f)
{
    totiLimits(s[2], o, "個別格差");
    totiLimits(s[5], o, "建付減価");
    totiLimits(s[6], o, "市場性修正率");
    const int m = o.Settei("市場性修正率");
    s[6].enabled = m == 1 || m == 2;
    s.kobetu1Enabled = s[6].enabled;
    totiLimits(s[9], o, "敷地利用権割合");
    sikitiKakakuLook(s, o);
    s[13].enabled = s[14].enabled = f != 1 && o.Settei("共有持分割合") == 1;
    totiLimits(s[0], o, "件外敷地地積");
}

void statesManSikiti(TotiState& s, const clsOption& o)
{
    totiLimits(s[2], o, "個別格差");
    totiLimits(s[5], o, "建付減価");
    totiLimits(s[9], o, "敷地利用権割合");
    // Takes the limits of the ratio because s[6] is its divisor in calcManSikiti.
    totiLimits(s[6], o, "敷地利用権割合");
    sikitiKakakuLook(s, o);
    // The right ratio is always an input here.
    s[17].enabled = true;
    s.kobetu1Enabled = false;
}

}  // namespace

void SetTotiFieldStates(TotiState& s, const clsOption& option, int shosiki)
{
    // Kept in the state for later use; the calculations here branch on the fields' enabled state,
    // not on the form.
    s.shosiki = shosiki;
    switch (s.variant) {
    case TotiVariant::Toti:
        statesToti(s, option, shosiki);
        break;
    case TotiVariant::Kengai:
        statesKengai(s, option, shosiki);
        break;
    case TotiVariant::ManSikiti:
        statesManSikiti(s, option);
        break;
    }
}

void CalcTotiKakaku(TotiState& s, const clsOption& option)
{
    switch (s.variant) {
    case TotiVariant::Toti:
        calcToti(s, option);
        break;
    case TotiVariant::Kengai:
        calcKengai(s, option);
        break;
    case TotiVariant::ManSikiti:
        calcManSikiti(s, option);
        break;
    }
}

void ApplyTotiRuikei(TotiState& s, bool chosen)
{
    // SetTotiFieldStates does not touch this flag, so it has to be set here before a calculation.
    s[5].enabled = s.ruikei != 1;
    // The ratios are zeroed only when chosen is true; otherwise they stay in their fields, and
    // calcTotiChain ignores them while ruikei is 1.
    if (s.variant == TotiVariant::Toti && chosen && s.ruikei == 1) {
        for (int i : {9, 15, 17})
            s[i].set(0);
    }
}

bool TotiSikitiPageShown(const TotiState& s)
{
    return s.ruikei != 1;
}

QString TotiTateCaption(int shosiki, int ruikei)
{
    // Tested first, so for these two forms the caption is the same for every ruikei.
    if (shosiki == 10 || shosiki == 11)
        return QStringLiteral("評価額");
    switch (ruikei) {
    case 1:
        return QStringLiteral("更地価格");
    case 2:
        return QStringLiteral("底地等価格");
    default:
        return QStringLiteral("建付地価格");
    }
}

bool TotiAreaStep(TotiState& s)
{
    // s[1] takes precedence and s[0] is the fallback: 0 and 150.5 put 150.5 into s[4]. When both
    // are 0, s[4] keeps its value and the caller gets false.
    const double area = s[1].number() != 0 ? s[1].number() : s[0].number();
    if (area == 0)
        return false;
    s[4].set(area);
    return true;
}
