/*
 * Computes the comparison price from the case rows, all on the HijunState passed in. A change runs
 * down a chain: CalcJitenRitu derives a row's months and time-point rate and calls CalcHijunKakaku
 * for the trial price, which calls AdoptHijunKakaku for the result over all rows. A change that
 * leaves the dates and the change rate alone can enter at CalcHijunKakaku. The formula texts are
 * written beside the values and have to change together with them.
 */
#include "screens/building/HijunCalc.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHijun.h"
#include "screens/land/JitenRitu.h"

#include <exception>

namespace {

using namespace hijun;

QString hijunPlain(double v)
{
    return vb::CStr(v);
}

// Rounds by the option set's rule for the named item. When the rule cannot be read or applied, the
// value comes back unrounded, which keeps the callers free of exceptions.
double hijunRounded(const clsOption& o, const char* item, double value)
{
    try {
        const clsOption::Ref ref(item);
        std::int16_t position = o.RoundKeta(ref, value);
        double v = value;
        return HasuShori(v, o.Round(ref, value), position);
    } catch (const std::exception&) {
        return value;
    }
}

std::int32_t whole(const QString& text)
{
    return static_cast<std::int32_t>(vb::Val(text));
}

}  // namespace

double HijunRow::num(int col) const
{
    return vb::Val((*this)[col]);
}

void HijunRow::set(int col, double value)
{
    (*this)[col] = vb::CStr(value);
}

// Compares with the given defaults, so a row with only 事情補正 "100" is empty, while "95" there makes
// it a case. The button column is passed over.
bool HijunRow::hasData(const spread::RowDefaults& fresh) const
{
    // The values every fresh row is given are no case of the user's.
    for (int c = kKanriNo1; c <= kLastCol; ++c)
        if (c != kJitenButton && !(*this)[c].isEmpty() && !fresh.isDefault(c, (*this)[c]))
            return true;
    return false;
}

int HijunState::lastDataRow() const
{
    // Searches from the bottom, so blank rows between cases count as part of the range.
    for (int r = rowCount(); r >= 1; --r)
        if (row(r).hasData(rowDefaults))
            return r;
    return 0;
}

spread::RowDefaults HijunRowDefaults()
{
    spread::RowDefaults d{{kJijo, QStringLiteral("100")}, {kNengo, GetTodayGengo()}, {kHendoKbn, QStringLiteral("0")}};
    for (int c : {kJitenRitu, kHyojun, kTiiki, kHinto})
        d.set(c, QStringLiteral("100"));
    return d;
}

void ClearHijunRow(HijunRow& row)
{
    row = spread::freshRow<HijunRow>(HijunRowDefaults());
}

QString HijunCaseDate(const HijunState& s, int r)
{
    // The row check has to stand before row(r), which throws outside the try block for a row that
    // does not exist.
    if (!s.toDate || r < 1 || r > s.rowCount())
        return QString();
    const HijunRow& x = s.row(r);
    try {
        return s.toDate(x[kNengo], whole(x[kNen]), whole(x[kTuki]), whole(x[kHi]));
    } catch (const std::exception&) {
        return QString();
    }
}

QString HijunPriceDate(const HijunState& s)
{
    if (!s.toDate)
        return QString();
    try {
        return s.toDate(s.era, static_cast<std::int32_t>(s.year), static_cast<std::int32_t>(s.month),
                        static_cast<std::int32_t>(s.day));
    } catch (const std::exception&) {
        return QString();
    }
}

void CalcJitenRitu(HijunState& s, const clsOption& option, int r, bool force, bool loading)
{
    if (r < 1 || r > s.rowCount())
        return;
    HijunRow& x = s.row(r);
    const double rate = x.num(kHendoRitu);
    const JitenRitu j = CalcJitenRituCore(option, HijunCaseDate(s, r), HijunPriceDate(s), x[kHendoKbn] == "1",
                                          rate, hijunPlain(rate));
    // Without both dates the row keeps its months, rate and trial price.
    if (!j.dated)
        return;
    x.set(kTukisu, j.months);
    x.tag[kTukisu] = j.monthsTag;
    // Even when the rate is kept, the months are renewed and the trial price is computed from the
    // kept rate.
    if (!loading && j.mode != 2) {
        x.set(kJitenRitu, j.rate);
        x.tag[kJitenRitu] = j.formula;
    }
    CalcHijunKakaku(s, option, r, force);
}

void CalcHijunKakaku(HijunState& s, const clsOption& option, int r, bool force)
{
    if (r < 1 || r > s.rowCount())
        return;
    HijunRow& x = s.row(r);
    double p = x.num(kJireiKakaku);
    QString text = hijunPlain(p);
    // Zero or an empty cell means no correction and also avoids the division. Example: price
    // 200000, 事情補正 80, time-point rate 90, 地域 125 and the others 100 give 250000, then 225000,
    // then 180000.
    if (const double c = x.num(kJijo); c != 0) {
        p = p * (100 / c);
        text += QStringLiteral("* (100 / ") + hijunPlain(c) + QLatin1Char(')');
    }
    if (const double t = x.num(kJitenRitu); t != 0) {
        p = p * (t / 100);
        text += QStringLiteral("* (") + hijunPlain(t) + QStringLiteral(" / 100)");
    }
    // These three divide, as 事情補正 does, whereas the time-point rate multiplies. The formula text
    // grows by the same steps as the price.
    for (int c : {kHyojun, kTiiki, kHinto}) {
        if (const double f = x.num(c); f != 0) {
            p = p * (100 / f);
            text += QStringLiteral("* (100 / ") + hijunPlain(f) + QLatin1Char(')');
        }
    }
    p = hijunRounded(option, "比準価格", p);
    x.set(kSisan, p);
    x.tag[kSisan] = text;
    AdoptHijunKakaku(s, option, force);
}

void AdoptHijunKakaku(HijunState& s, const clsOption& option, bool force)
{
    std::vector<double> prices;
    const int last = s.lastDataRow();
    for (int r = 1; r <= last; ++r)
        prices.push_back(s.row(r).num(kSisan));
    s.chuyo = ClsTHijun::ChuyoKakaku(prices);
    // Without force only a price of 0 is replaced, so a stored price survives loading while the
    // 中庸値 is still renewed.
    if (force || s.hijun == 0) {
        s.hijun = hijunRounded(option, "比準価格", s.chuyo);
        s.hijunTag = hijunPlain(s.chuyo) + QStringLiteral("を端数処理");
    }
}

QString MakeHijunBun(const HijunState& s, const QString& kaisuText)
{
    return ConvTouten(ClsTHijun::HijunBun(s.hyokiKbn, kaisuText));
}
