/*
 * Derives the price of a standard lot from a case price and writes the text that explains the
 * derivation. Everything passes through the numbered boxes of HyojunState: case price 3, adopted
 * time-point rate 8, its candidate 12, the corrections 10 and 26, and the result 27. CalcJitenRitu
 * refreshes the candidate, may adopt it, and ends in CalcHyojunKakaku, which multiplies the chain
 * out. The two text builders just read the state, so they belong after the calculation.
 */
#include "screens/land/HyojunCalc.h"

#include "screens/land/JitenRitu.h"

#include "common/Rounding.h"
#include "document/PointNo.h"
#include "document/clsOption.h"
#include "platform/vb/VbRuntime.h"

#include <exception>

namespace {

const QString kHyojunCrLf = QStringLiteral("\r\n");

bool monthlyLinked(const clsOption& o)
{
    return o.Settei("月率変動率") == 1;
}

// If the option lookup or the rounding throws, the unrounded value comes back, so the price chain
// still yields a result.
double rounded(const clsOption& o, const char* item, double value)
{
    try {
        const clsOption::Ref ref(item);
        std::int16_t position = o.RoundKeta(ref, value);
        double v = value;
        return HasuShori(v, o.Round(ref, 0), position);
    } catch (const std::exception&) {
        return value;
    }
}

QString plain(double v)
{
    return vb::CStr(v);
}

// The case line and the heading line of the price table; none for その他.
QString caseLines(const HyojunState& s, bool master)
{
    // Text(8) supplies the name for the point number; it is separate from box s[8], which holds
    // the time-point rate.
    const QString name = s.Text(8);
    const double use = s[22].number();
    const double serial = s[23].number();
    QString line;
    QString heading;
    // Kinds 2 and -1 fall to the default and return an empty string, so the derivation text then
    // starts directly with the price line.
    switch (s.jireiKbn) {
    case 0:
        line = QStringLiteral("　地価公示　") + MakeKojiPointNo(name, use, serial);
        heading = QStringLiteral("公示価格");
        break;
    case 1:
        line = QStringLiteral("　地価調査　") + MakeChosaPointNo(name, use, serial, s[24].number());
        heading = QStringLiteral("基準価格");
        break;
    case 3:
        line = QStringLiteral("　取引事例　") +
               MakePointNo(name, static_cast<std::int32_t>(use), static_cast<std::int32_t>(serial));
        heading = QStringLiteral("取引価格");
        break;
    default:
        return QString();
    }
    // The spacing differs because the report pads its figures with HyojunFit, while the master
    // joins them plainly.
    const QString rest = master ? QStringLiteral("　　　　時点修正　　標準化補正　地域格差　　標準画地価格")
                                : QStringLiteral("　　　　　時点修正　 標準化補正　　 地域格差　　　標準画地価格");
    return line + kHyojunCrLf + QStringLiteral("　　") + heading + rest + kHyojunCrLf;
}

// "年率3％を補正" with, when asked, "(1+0.03÷12×7≒1.0175)".
QString jitenSentence(const HyojunState& s, bool formula, const QString& mark)
{
    const bool yearly = s.hendoKbn > 0;  // none counts as 月率
    QString t = (yearly ? QStringLiteral("年率") : QStringLiteral("月率")) + s.T(9) + QStringLiteral("％を補正");
    if (!formula)
        return t;
    const double r = s[9].number();
    t += QStringLiteral("(1");
    // A negative rate brings its own minus sign: -3 prints as "(1-0.03", 3 as "(1+0.03".
    if (r >= 0)
        t += QLatin1Char('+');
    t += plain(r / 100);
    if (yearly)
        t += QStringLiteral("÷12");
    // The figure after the mark is the adopted rate in s[8], not a value worked out from the
    // formula: 101.75 prints as 1.0175.
    t += QStringLiteral("×") + s.T(13) + mark + plain(s[8].number() / 100) + QLatin1Char(')');
    return t;
}

}  // namespace

QString HyojunFit(const QString& text, int n)
{
    // "85／100" has six characters, so a width of 10 puts four blanks in front. Text longer than n
    // loses its leading characters. The count is in characters, not in display width.
    return (QString(10, QLatin1Char(' ')) + text).right(n);
}

void SetHyojunFieldFormats(HyojunState& s, const clsOption& option)
{
    // Boxes 8 and 12 share one option item, as do 3 and 7, because their values are copied or
    // compared with each other.
    const std::pair<int, const char*> items[] = {{8, "時点修正率"}, {12, "時点修正率"}, {10, "標準化補正"},
                                                 {26, "地域格差"},   {3, "公示等価格"},  {7, "公示等価格"}};
    for (const auto& [index, item] : items) {
        TotiField& f = s[index];
        f.format = option.FormatString(item);
        f.minValue = option.MinValue(item);
        f.maxValue = option.MaxValue(item);
    }
    // This can only switch the flag off. SetJireiKbnState assigns the same flag for the case kind,
    // so whichever runs last decides.
    if (monthlyLinked(option))
        s.hendoEnabled = false;
}

void SetJireiKbnState(HyojunState& s, const clsOption& option, int kind)
{
    s.jireiKbn = kind;
    const bool fixedDate = kind == 0 || kind == 1;
    // Other kinds keep the month and day already in the boxes and merely unlock them.
    if (fixedDate) {
        s[19].set(kind == 0 ? 1 : 7);
        s[20].set(1);
    }
    s[19].enabled = !fixedDate;
    s[20].enabled = !fixedDate;
    s.bunEnabled = kind == 0 || kind == 1 || kind == 3;
    const bool other = kind == 2;
    s[27].look = other ? TotiField::Look::Typed : TotiField::Look::Computed;
    for (int i : {8, 10, 26})
        s[i].enabled = !other;
    s.kobetuEnabled = !other;
    // The monthly link locks the rate kind for kinds 0 and 1 alone; the others stay editable.
    s.hendoEnabled = kind == 2 || kind == 3 || kind == -1 || !monthlyLinked(option);
    if (kind == 3) {
        s[22].set(0);
        s[22].enabled = false;
    } else {
        s[22].enabled = true;
    }
    // Must be read after the reset above: for kind 3 the number is already 0 here, so picRin turns
    // false.
    const double use = s[22].number();
    s.picRin = use == 13 || use == 20;
    s.dateCaption = kind == 3 ? QStringLiteral("取引時点") : QStringLiteral("価格時点");
}

void CalcJitenRitu(HyojunState& s, const clsOption& option, const QString& caseDate, const QString& priceDate,
                   int flag)
{
    // For kinds 0 and 1 the linked option replaces the change rate with box 11 and forces the
    // yearly kind before the rate is computed. The empty mark is copied along, so a blank source
    // stays blank.
    if (monthlyLinked(option) && (s.jireiKbn == 0 || s.jireiKbn == 1)) {
        s[9].value = s[11].value;
        s[9].empty = s[11].empty;
        s.hendoKbn = 1;
    }
    // A missing date counts 0 months here.
    const JitenRitu r = CalcJitenRituCore(option, caseDate, priceDate, s.hendoKbn > 0, s[9].number(), s.T(9));
    s[13].set(r.months);
    s[13].tag = r.monthsTag;
    const double j = r.rate;
    s[12].set(j);
    s[12].tag = r.formula;
    if (!s.master)
        s.msgPanel = s[8].number() != j;
    // With any other flag, or in mode 2, s[8] keeps its value and the new rate stays in s[12] as a
    // candidate.
    if (flag == 0 && r.mode != 2) {
        s[8].set(j);
        s[8].tag = r.formula;
    }
    // Has to come last, because the price depends on the s[8] that may just have been replaced.
    CalcHyojunKakaku(s, option);
}

void CalcHyojunKakaku(HyojunState& s, const clsOption& option)
{
    // The derivation texts print the case price from box 7, so it mirrors box 3 including its
    // empty mark.
    s[7].value = s[3].value;
    s[7].empty = s[3].empty;
    s[7].tag = s.T(3);
    double p = s[3].number();
    QString formula = s.T(3);
    const double t = s[8].number();
    // A rate of 0 means no correction; multiplying by it would wipe out the price. For example
    // 200,000 at 101.75 becomes 203,500.
    if (t != 0) {
        p = p * t / 100;
        formula += QStringLiteral("* (") + plain(t) + QStringLiteral(" / 100)");
    }
    if (!s.master)
        s.msgPanel = t != s[12].number();
    for (int i : {10, 26}) {
        const double rate = s[i].number();
        // Skipping 0 also avoids a division by zero. Continuing the example, a standardisation of
        // 110 gives 203,500 * 100 / 110 = 185,000, and a regional rate of 100 leaves it there.
        if (rate != 0) {
            p = p * 100 / rate;
            formula += QStringLiteral("* (100 / ") + plain(rate) + QLatin1Char(')');
        }
    }
    // Rounding happens once, at the end, so the intermediate steps add no rounding error of their
    // own. The formula text records the unrounded steps.
    p = rounded(option, "標準価格", p);
    if (s.jireiKbn != 2) {
        s[27].set(p);
        s[27].tag = formula;
    }
}

QString MakeHyojunHoseiBun(const HyojunState& s, const clsOption& option, const HyojunBunParts& parts)
{
    const QString g = parts.togo.isEmpty() ? QStringLiteral("＝") : parts.togo;
    QString t = QStringLiteral("ア　標準画地価格（公示価格等からの規準）") + kHyojunCrLf;
    t += caseLines(s, false);
    t += QStringLiteral("　　") + s.T(7) + QStringLiteral("円／㎡ ×") + HyojunFit(s.T(8) + QStringLiteral("／100"), 10) +
         QStringLiteral("×") + HyojunFit(QStringLiteral("100／") + s.T(10), 10) + QStringLiteral("×") +
         HyojunFit(QStringLiteral("100／") + s.T(26), 10) + QLatin1Char(' ') + g + QLatin1Char(' ') +
         HyojunFit(s.T(27) + QStringLiteral("円／㎡"), 12) + kHyojunCrLf;

    t += QStringLiteral(" ◇時点修正：");
    // The test is on the change rate in s[9], not on the adopted rate, so a zero change rate
    // prints "必要なし。" whatever s[8] holds.
    if (s[9].number() == 0) {
        t += QStringLiteral("必要なし。");
    } else {
        // Setting 0 gives the sentence alone, 1 adds the formula and 2 uses a fixed sentence. Any
        // other value leaves the heading with nothing after it.
        switch (option.Settei("時点修正率")) {
        case 0:
            t += jitenSentence(s, false, g);
            break;
        case 1:
            t += jitenSentence(s, true, g);
            break;
        case 2:
            t += QStringLiteral("公示価格等の価格時点から評価日までの推定変動率である。");
            break;
        default:
            break;
        }
    }
    t += kHyojunCrLf;

    // An empty breakdown text decides "必要なし。", even when box 10 holds a rate. The rate is appended
    // only under setting 1.
    t += QStringLiteral(" ◇標準化補正：");
    if (parts.hyojun.isEmpty())
        t += QStringLiteral("必要なし。");
    else if (option.Settei("標準化補正") == 1)
        t += parts.hyojun + QStringLiteral(" (100/") + s.T(10) + QLatin1Char(')');
    else
        t += parts.hyojun;
    t += kHyojunCrLf;

    t += QStringLiteral(" ◇地域格差：");
    // Setting 2 prints a line of condition names first, with the breakdown text indented beneath
    // it.
    if (option.Settei2("地域格差") == 2) {
        if (!parts.tiiki.isEmpty())
            t += QStringLiteral("街路条件　　接近条件　　環境条件　行政的条件　その他条件") + kHyojunCrLf +
                 QStringLiteral(" 　　　　　　") + parts.tiiki;
        else
            t += QStringLiteral("必要なし。") + kHyojunCrLf;
    } else {
        t += parts.tiiki.isEmpty() ? QStringLiteral("必要なし。") : parts.tiiki;
    }
    return t + kHyojunCrLf;
}

QString MakeMstHyojunHoseiBun(const HyojunState& s, const HyojunBunParts& parts)
{
    const QString g = QStringLiteral("≒");
    QString t = QStringLiteral("ア　標準画地価格（公示価格等からの規準）") + kHyojunCrLf;
    t += caseLines(s, true);
    t += QStringLiteral("　　") + s.T(7) + QStringLiteral("円／㎡ × ") + s.T(8) + QStringLiteral("／100 × ") +
         QStringLiteral("100／") + s.T(10) + QStringLiteral(" × ") + QStringLiteral("100／") + s.T(26) +
         QStringLiteral(" ≒ ") + s.T(27) + QStringLiteral("円／㎡") + kHyojunCrLf;
    t += QStringLiteral(" ◇時点修正：") +
         (s[9].number() == 0 ? QStringLiteral("必要なし。") : jitenSentence(s, true, g)) + kHyojunCrLf;
    t += QStringLiteral(" ◇標準化補正：") + (parts.hyojun.isEmpty() ? QStringLiteral("必要なし。") : parts.hyojun) +
         kHyojunCrLf;
    t += QStringLiteral(" ◇地域格差：") + (parts.tiiki.isEmpty() ? QStringLiteral("必要なし。") : parts.tiiki) +
         kHyojunCrLf;
    return t;
}
