/*
 * Writes the explanatory text of the present-value ratio into the engine's genkaBun. Three
 * builders, for buildings and annexes, condominium units and shared use, put together lines headed
 * by a running kana sign and insert the text of the chosen method: condition lines plus a formula.
 * Numbers are quoted from fields and grid cells as displayed and nothing is calculated here, so
 * the engine must have recalculated before a builder runs. ConvTouten is applied once, to the
 * finished text.
 */
#include "screens/building/core/GenkaBun.h"

#include "common/TextHelpers.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The rows a sentence lists and how it words them.
struct BunRows {
    // With last at 0 and first at 1, the row loops do not run at all on an empty grid.
    int first = 1, last = 0;  // grid rows taken
    int n = 0;                // the row count labels and shares go by
    int bracketN = 0;         // the row count brackets go by
    bool kyoyo = false;
};

BunRows bunRowsOf(const BuildingEngine& e)
{
    BunRows b;
    if (e.kind() == BuildingEngine::Kind::Kyoyo) {
        // Shared use lists only the row chosen by kyoyoSetti. A count of 1 keeps composition
        // shares out of the text, while the brackets still go by the filled rows of the whole
        // grid.
        b.first = b.last = e.kyoyoSetti ? 2 : 1;
        b.n = 1;
        b.bracketN = e.grid().filledRows();
        b.kyoyo = true;
    } else {
        b.last = b.n = b.bracketN = e.grid().filledRows();
    }
    return b;
}

QString bodyWord(const BuildingEngine& e, int row)
{
    // The body word is needed only when the body is not the whole row, to tell its lives from
    // those of the equipment.
    return e.grid().numberOrZero(KentikuGrid::HonWari, row) != 100 ? QStringLiteral("躯体") : QString();
}

QString labelOf(const BuildingEngine& e, const BunRows& b, int row)
{
    return b.kyoyo ? QString() : e.rowLabel(row, b.n);
}

// The condition lines both methods share; `remaining` adds the remaining lives.
QString conditionLines(const BuildingEngine& e, const BunRows& b, bool remaining)
{
    using G = KentikuGrid;
    const KentikuGrid& g = e.grid();
    QString t;
    for (int i = b.first; i <= b.last; ++i) {
        const QString label = labelOf(e, b, i);
        const QString body = bodyWord(e, i);
        // The break goes between rows, so the last line stays open and the caller must end it.
        if (!t.isEmpty())
            t += kCrLf;
        if (!label.isEmpty())
            t += QStringLiteral("(") + label + QStringLiteral(")");
        t += QStringLiteral("経過年数") + g.text(G::Keika, i) + QStringLiteral("年，");
        t += body + QStringLiteral("経済的全耐用年数") + g.text(G::HonZen, i) + QStringLiteral("年，");
        if (remaining)
            t += body + QStringLiteral("経済的残存耐用年数") + g.text(G::HonZanzon, i) + QStringLiteral("年，");
        // Shares that say nothing are left out. A row with body 80 and equipment 20 names both
        // shares and the equipment lives; a row with body 100 and equipment 0 gives only its age
        // and its economic lives.
        if (g.numberOrZero(G::HonWari, i) != 100)
            t += QStringLiteral("躯体割合") + g.text(G::HonWari, i) + QStringLiteral("％，");
        if (g.numberOrZero(G::SetuWari, i) != 0) {
            t += QStringLiteral("設備経済的全耐用年数") + g.text(G::SetuZen, i) + QStringLiteral("年，");
            if (remaining)
                t += QStringLiteral("設備経済的残存耐用年数") + g.text(G::SetuZanzon, i) + QStringLiteral("年，");
            t += QStringLiteral("設備割合") + g.text(G::SetuWari, i) + QStringLiteral("％，");
        }
        // A composition share has meaning only beside other rows, so a single listed row never
        // shows one.
        if (g.numberOrZero(G::TateWari, i) != 100 && b.n > 1)
            t += QStringLiteral("構成割合") + g.text(G::TateWari, i) + QStringLiteral("％");
    }
    return t;
}

QString costLine(const BuildingEngine& e, const QString& sign)
{
    // Setting 1 gives a fixed phrase, 2 gives no line, and any other value quotes the unit cost of
    // field 28. Callers advance the sign in all three cases.
    const std::int32_t saichitatu = e.option().Settei(QStringLiteral("再調達原価"));
    if (saichitatu == 1)
        return sign + QStringLiteral("　再調達原価　：") +
               QStringLiteral("対象建物の現状の使用資材、施工の程度等を観察し、その仕様の標準的な原価を採用した。") + kCrLf;
    if (saichitatu != 2)
        return sign + QStringLiteral("　再調達原価　：") + e.fields()[28].text() + QStringLiteral("円/㎡") + kCrLf;
    return QString();
}

}  // namespace

QString MakeTeigakuBun(const BuildingEngine& e)
{
    const BunRows b = bunRowsOf(e);
    const BuildingFields& F = e.fields();
    // The remaining lives are included because the straight-line formula divides them by the full
    // lives.
    QString t = conditionLines(e, b, true);
    t += kCrLf;
    t += b.kyoyo ? QStringLiteral("観察減価") : QStringLiteral("観察減価及び中古建物の市場性減価");
    t += F[21].text() + QStringLiteral("％，") + QStringLiteral("残価率") + F[20].text() + QStringLiteral("％，") +
         QStringLiteral("耐用年数に基づく方法と観察減価法を併用し，現価率を査定した。") + kCrLf;
    return t;
}

// Spells out the calculation of TeigakuRatio. For one row with 残価率 20, 30 of 50 years remaining
// and 観察減価 10 it reads {20％＋(1－20％)×(30年／50年)}×(1－10％), which is (0.2 + 0.8 × 0.6) × 0.9 = 0.612.
QString MakeTeigakuShiki(const BuildingEngine& e)
{
    using G = KentikuGrid;
    const BunRows b = bunRowsOf(e);
    const BuildingFields& F = e.fields();
    const KentikuGrid& g = e.grid();
    // One row needs only braces outside; with more, the sum of the rows takes the braces and the
    // outer pair becomes square brackets.
    const bool one = b.bracketN < 2;
    QString t = QStringLiteral("・　現価率＝") + (one ? QStringLiteral("{") : QStringLiteral("["));
    t += QStringLiteral("残価率") + F[20].text() + QStringLiteral("％") + QStringLiteral("＋(1－") + F[20].text() +
         QStringLiteral("％") + QStringLiteral(")");
    QString p;
    for (int i = b.first; i <= b.last; ++i) {
        const QString l = labelOf(e, b, i);
        const QString body = bodyWord(e, i);
        if (i > b.first)
            p += QStringLiteral("＋");
        p += QStringLiteral("(") + l + body + QStringLiteral("経済的残存耐用年数") + g.text(G::HonZanzon, i) +
             QStringLiteral("年") + QStringLiteral("／") + l + body + QStringLiteral("経済的全耐用年数") +
             g.text(G::HonZen, i) + QStringLiteral("年");
        const bool setubi = g.numberOrZero(G::SetuWari, i) != 0;
        if (g.numberOrZero(G::HonWari, i) != 100)
            p += QStringLiteral("×") + l + QStringLiteral("躯体割合") + g.text(G::HonWari, i) + QStringLiteral("％");
        if (setubi)
            p += QStringLiteral("＋") + l + QStringLiteral("設備経済的残存耐用年数") + g.text(G::SetuZanzon, i) +
                 QStringLiteral("年") + QStringLiteral("／") + l + QStringLiteral("設備経済的全耐用年数") +
                 g.text(G::SetuZen, i) + QStringLiteral("年") + QStringLiteral("×") + l +
                 QStringLiteral("設備割合") + g.text(G::SetuWari, i) + QStringLiteral("％");
        // A row with equipment is a sum of two quotients and must be closed before its share
        // multiplies it; a row with body only is a single product and needs no extra pair. Two
        // equipment rows with shares 60 and 40 come out as (((row 1)×60％)＋(row 2)×40％).
        if (g.numberOrZero(G::TateWari, i) != 100 && b.n > 1) {
            // As written: the "(" opens before row 1 and closes at this row's
            // own ")", which reads right because × binds before ＋.
            if (setubi)
                p = QStringLiteral("(") + p + QStringLiteral(")×");
            else
                p += QStringLiteral("×");
            p += QStringLiteral("構成割合") + g.text(G::TateWari, i) + QStringLiteral("％");
        }
        p += QStringLiteral(")");
    }
    // Without rows the multiplication sign is dropped too, so the formula does not end in a
    // dangling "×".
    if (!p.isEmpty())
        t += one ? QStringLiteral("×") + p : QStringLiteral("×{") + p + QStringLiteral("}");
    t += one ? QStringLiteral("}") : QStringLiteral("]");
    // The slot supplies "＝" or "≒" as set for field 22, so the sign has to be read together with
    // that field's text.
    t += QStringLiteral("×") + QStringLiteral("(1－観察減価") + F[21].text() + QStringLiteral("％") +
         QStringLiteral(")") + F.slot(22) + F[22].text();
    return t;
}

QString MakeTeirituBun(const BuildingEngine& e)
{
    const BunRows b = bunRowsOf(e);
    const BuildingFields& F = e.fields();
    // No remaining lives here: the formula below starts from the declining-balance total in field
    // 24. With 0.450 there and 10 in field 13 it reads 0.450×(1－10％), giving 0.405.
    QString t = conditionLines(e, b, false);
    t += kCrLf;
    t += QStringLiteral("残価率") + F[20].text() + QStringLiteral("％") + QStringLiteral("とした定率法") +
         QStringLiteral("(") + F[24].text() + QStringLiteral(")") + QStringLiteral("と観察減価法（") + e.hoseiNaiyo +
         F[13].text() + QStringLiteral("％と査定）") + QStringLiteral("を併用して下記のとおり査定した。") + kCrLf;
    t += QStringLiteral("・　現価率＝") + F[24].text() + QStringLiteral("×(1－") + F[13].text() +
         QStringLiteral("％") + QStringLiteral(")") + F.slot(23) + F[23].text();
    return t;
}

bool MakeGenkaBun(BuildingEngine& e, const QString& startSign)
{
    // For the other two methods genkaBun keeps its earlier text, and the caller learns this from
    // the false result.
    if (e.method != BuildingEngine::Teigaku && e.method != BuildingEngine::Teiritu)
        return false;
    const clsOption& o = e.option();
    const BuildingFields& F = e.fields();
    QString sign = startSign;
    QString t = costLine(e, sign);
    // The sign advances even when costLine returned nothing, so later lines keep their signs
    // whatever the option hides. SkipKigo counts on this.
    sign = NextKana(sign, 1);
    const std::int32_t yukaMen = o.Settei2(QStringLiteral("床面積"));
    if (yukaMen == 1)
        t += sign + QStringLiteral("　現況延床面積：") + QStringLiteral("登記数量による。") + kCrLf;
    else if (yukaMen != 2)
        t += sign + QStringLiteral("　現況延床面積：") + (e.yakuPrint ? QStringLiteral("約") : QString()) + F[4].text() +
             QStringLiteral("㎡") + kCrLf;
    sign = NextKana(sign, 1);
    if (o.Settei(QStringLiteral("共有持分割合")) == 1 && F[27].enabled) {
        // The two numbers are compared as displayed. An equal pair such as 1/1 is a full share and
        // gets no line, but its sign is still used up.
        if (F[31].text() != F[27].text())
            t += sign + QStringLiteral("　共有持分割合：") + F[27].text() + QStringLiteral("/") + F[31].text() + kCrLf;
        sign = NextKana(sign, 1);
    }
    t += sign + QStringLiteral("　現　価　率　") + kCrLf;
    sign = NextKana(sign, 1);
    if (e.method == BuildingEngine::Teigaku)
        t += MakeTeigakuBun(e) + kCrLf + MakeTeigakuShiki(e) + kCrLf;
    else
        t += MakeTeirituBun(e) + kCrLf;
    // The line depends on whether field 6 is enabled, not on the option directly, so the field
    // states must be set before the text is made.
    if (F[6].enabled) {
        t += sign + QStringLiteral("　市場性修正　：") + F[6].text() + kCrLf;
        sign = NextKana(sign, 1);
    }
    e.genkaBun = ConvTouten(t);
    return true;
}

// The unit version always starts at "ア", has no share line and calls the area 専有面積, preceded by
// areaNote if there is one. The market line quotes the caller's marketText instead of field 6.
bool MakeManGenkaBun(BuildingEngine& e, const QString& areaNote, const QString& marketText)
{
    if (e.method != BuildingEngine::Teigaku && e.method != BuildingEngine::Teiritu)
        return false;
    const BuildingFields& F = e.fields();
    QString sign = QStringLiteral("ア");
    QString t = costLine(e, sign);
    sign = NextKana(sign, 1);
    const std::int32_t yukaMen = e.option().Settei2(QStringLiteral("床面積"));
    if (yukaMen == 1)
        t += sign + QStringLiteral("　専有面積：") + QStringLiteral("登記数量による。") + kCrLf;
    else if (yukaMen != 2)
        t += sign + QStringLiteral("　専有面積：") + (areaNote.isEmpty() ? QString() : areaNote + QStringLiteral(" ")) +
             (e.yakuPrint ? QStringLiteral("約") : QString()) + F[4].text() + QStringLiteral("㎡") + kCrLf;
    sign = NextKana(sign, 1);
    t += sign + QStringLiteral("　現　価　率　") + kCrLf;
    sign = NextKana(sign, 1);
    if (e.method == BuildingEngine::Teigaku)
        t += MakeTeigakuBun(e) + MakeTeigakuShiki(e) + kCrLf;
    else
        t += MakeTeirituBun(e) + kCrLf;
    if (F[6].enabled) {
        t += sign + QStringLiteral("　市場性修正　：") + marketText + kCrLf;
        sign = NextKana(sign, 1);
    }
    e.genkaBun = ConvTouten(t);
    return true;
}

// Unlike the other two builders this one writes a text for every method, and its cost line is a
// fixed phrase that ignores the option.
void MakeKyoyoGenkaBun(BuildingEngine& e)
{
    const BuildingFields& F = e.fields();
    QString sign = QStringLiteral("ア");
    QString t = sign + QStringLiteral("　査定再調達原価：") +
                QStringLiteral("実際に取得可能な価格及び精通者意見等を参考に、評価時点における市場動向を考慮して査定した。") +
                kCrLf;
    sign = NextKana(sign, 1);
    switch (e.method) {
    case BuildingEngine::Teigaku:
        t += sign + QStringLiteral("　現　価　率　：") + kCrLf + MakeTeigakuBun(e) + kCrLf + MakeTeigakuShiki(e) + kCrLf;
        sign = NextKana(sign, 1);
        break;
    case BuildingEngine::Teiritu:
        t += sign + QStringLiteral("　現　価　率　：") + kCrLf + MakeTeirituBun(e) + kCrLf;
        sign = NextKana(sign, 1);
        break;
    case BuildingEngine::Sonota:
        // This method has no formula to explain, so the ratio in field 33 is quoted as it stands.
        t += sign + QStringLiteral("　現　価　率　：") + F[33].text() + kCrLf;
        sign = NextKana(sign, 1);
        break;
    // A directly entered ratio gets no line and uses no sign, so the market line moves up to the
    // second sign.
    default:
        break;
    }
    if (F[6].enabled)
        t += sign + QStringLiteral("　市場性修正率：") + F[6].text() + kCrLf;
    e.genkaBun = ConvTouten(t);
}
