/*
 * Turns the answers of the land dialogs into the sentences for the report. The builders for land
 * descriptions begin with the ticked lots and add a line for each answer given; the public-law
 * ones fill an item text and a sentence in parallel. Empty answers leave no line, and no line
 * break is put before the first one. Except in MakeSetumenBun, the finished sentence passes
 * through ConvTouten as the last step.
 */
#include "screens/land/LandMakeBun.h"

#include "common/TextHelpers.h"
#include "document/Touten.h"
#include "platform/vb/VbRuntime.h"

namespace {

const QString kLandCrLf = QStringLiteral("\r\n");
// Begins a continuation line under a seven-character label.
const QString kSevenBlanks = QStringLiteral("　　　　　　　");

// Appends a line, CR LF first unless the text is still empty.
void addLandLine(QString& text, const QString& line)
{
    text = AddSuffix(text, kLandCrLf) + line;
}

// A labelled line only when its answer is given.
void addLabelled(QString& text, const QString& label, const QString& answer)
{
    if (!answer.isEmpty())
        addLandLine(text, label + answer);
}

// A ratio as a plain number (60, 80.5).
QString plainRatio(double v)
{
    return vb::Format(v, QString());
}

// The ratio line of the public-law dialogs: "指定 60％ 基準 80％".
QString ratioLine(double designated, double standard)
{
    // A ratio of 0 counts as not given and drops out with its label: 0 and 80 give "基準 80％".
    QString s;
    if (designated != 0)
        s += QStringLiteral("指定 ") + plainRatio(designated) + QStringLiteral("％ ");
    if (standard != 0)
        s += QStringLiteral("基準 ") + plainRatio(standard) + QStringLiteral("％");
    return s;
}

// Item and text are added together or not at all, which keeps line n of one beside line n of the
// other. This holds only while the text is a single line.
void addItem(KohoBun& out, const QString& item, const QString& text)
{
    if (text.isEmpty())
        return;
    addLandLine(out.komoku, item);
    addLandLine(out.bun, text);
}

// The order of the items is fixed, and only the name of the fifth differs between the dialogs that
// use it.
KohoBun kohoBun(const KohoAnswers& a, const QString& fifthItem)
{
    KohoBun out;
    addItem(out, QStringLiteral("都市計画区分"), a.kuiki);
    addItem(out, QStringLiteral("用途地域"), a.yoto);
    if (a.kenpei1 != 0 || a.kenpei2 != 0)
        addItem(out, QStringLiteral("建ぺい率"), ratioLine(a.kenpei1, a.kenpei2));
    if (a.yoseki1 != 0 || a.yoseki2 != 0)
        addItem(out, QStringLiteral("容積率"), ratioLine(a.yoseki1, a.yoseki2));
    addItem(out, fifthItem, a.fifth);
    addItem(out, QStringLiteral("その他の規制"), a.sonota);
    // Only the sentence is converted; the item names stay as written above.
    out.bun = ConvTouten(out.bun);
    return out;
}

// "間口　：約12.5ｍ～15.0ｍ": the line stands when either length is not 0.
void addRange(QString& text, const QString& label, const QString& prefix, double from, double to)
{
    if (from == 0 && to == 0)
        return;
    // The first length is written even when it is 0, so 0 and 15 give "0.0ｍ～15.0ｍ", while 12.5 and
    // 0 give just "12.5ｍ".
    QString line = label + prefix + vb::Format(from, KakutiLengthFormat()) + QStringLiteral("ｍ");
    if (to != 0)
        line += QStringLiteral("～") + vb::Format(to, KakutiLengthFormat()) + QStringLiteral("ｍ");
    addLandLine(text, line);
}

}  // namespace

// A ticked lot without property numbers adds nothing. Lot "1,2" becomes "物件1,2", and the builders
// append their own lines to this text.
QString MakeLotLines(const std::vector<LotTick>& lots)
{
    QString s;
    for (const LotTick& lot : lots)
        if (lot.ticked && !lot.bukken.isEmpty())
            addLandLine(s, QStringLiteral("物件") + lot.bukken);
    return s;
}

QString KakutiAreaFormat()
{
    return QStringLiteral("###,###,##0.00");
}

// addRange uses it for frontage and depth alike, so both show one decimal.
QString KakutiLengthFormat()
{
    return QStringLiteral("##0.0");
}

// The blanks inside the labels bring them to the same width, so the answers line up in full-width
// type.
QString MakeKyokyuBun(const std::vector<LotTick>& lots, const KyokyuAnswers& a)
{
    QString s = MakeLotLines(lots);
    addLabelled(s, QStringLiteral("上 水 道："), a.suido);
    addLabelled(s, QStringLiteral("ガス配管："), a.gasu);
    addLabelled(s, QStringLiteral("都市ガス："), a.toshigasu);
    addLabelled(s, QStringLiteral("下 水 道："), a.gesui);
    return ConvTouten(s);
}

QString MakeKakutiBun(const std::vector<LotTick>& lots, const KakutiAnswers& a)
{
    QString s = MakeLotLines(lots);
    if (a.kibo != 0 || !a.kiboYaku.isEmpty()) {
        QString line = QStringLiteral("地積　：") + a.kiboYaku;
        if (a.kibo != 0)
            line += vb::Format(a.kibo, KakutiAreaFormat()) + QStringLiteral("㎡");
        addLandLine(s, line);
    }
    addLabelled(s, QStringLiteral("規模　："), a.kiboSetumei);
    addRange(s, QStringLiteral("間口　："), a.magutiYaku, a.maguti, a.maguti2);
    addRange(s, QStringLiteral("奥行　："), a.okuyukiYaku, a.okuyuki, a.okuyuki2);
    addLabelled(s, QStringLiteral("形状　："), a.keijo);
    addLabelled(s, QStringLiteral("地勢　："), a.tisei);
    addLabelled(s, QStringLiteral("高低差："), a.kouteisa);
    addLabelled(s, QStringLiteral("接面道路との関係："), a.setumenKankei);
    addLabelled(s, QStringLiteral("敷地権割合："), a.sikitiWari);
    return ConvTouten(s);
}

KohoBun MakeKohoBun(const KohoAnswers& a)
{
    return kohoBun(a, QStringLiteral("防火規制"));
}

KohoBun MakeKoho2Bun(const KohoAnswers& a)
{
    return kohoBun(a, QStringLiteral("農振法上の規制"));
}

// Has its own list of laws and no ratios, so it does not go through kohoBun but keeps the same
// pairing by using addItem.
KohoBun MakeKoho3Bun(const Koho3Answers& a)
{
    KohoBun out;
    addItem(out, QStringLiteral("都市計画区分"), a.kuiki);
    addItem(out, QStringLiteral("森林法"), a.shinrin);
    addItem(out, QStringLiteral("自然公園法"), a.sizenKoen);
    addItem(out, QStringLiteral("保安林"), a.hoanRin);
    addItem(out, QStringLiteral("開発許可"), a.kaihatu);
    addItem(out, QStringLiteral("その他の規制"), a.sonota);
    out.bun = ConvTouten(out.bun);
    return out;
}

QString MakeSetumenBun(const std::vector<LotTick>& lots, const std::vector<SetumenRoad>& roads)
{
    QString s = MakeLotLines(lots);
    int n = 0;
    // Roads of width 0 count as not entered. They are left out here and in the loop below, so the
    // layout depends only on the roads written.
    for (const SetumenRoad& r : roads)
        if (r.fukuin != 0)
            ++n;
    // Up to three roads stand one to a line, four stand in two pairs, and five or more go three to
    // a line, so five give lines of 3 and 2.
    const int perLine = n <= 3 ? 1 : (n == 4 ? 2 : 3);
    int i = 0;
    for (const SetumenRoad& r : roads) {
        if (r.fukuin == 0)
            continue;
        // i counts the roads already written. The first one therefore starts a new line below the
        // lots, or no line at all when the text is still empty; within a line a comma separates
        // them.
        if (!s.isEmpty())
            s += i % perLine == 0 ? kLandCrLf : QStringLiteral("，");
        s += r.houi + r.yaku + vb::Format(r.fukuin, QStringLiteral("0.0")) + QStringLiteral("ｍ") + r.hoso + r.doro;
        if (!r.kijun.isEmpty())
            s += QStringLiteral("(") + r.kijun + QStringLiteral(")");
        ++i;
    }
    return s;
}

QString MakeDoroBun(const std::vector<LotTick>& lots, const DoroAnswers& a)
{
    QString s = MakeLotLines(lots);
    if (!a.houi.isEmpty() || !a.shurui.isEmpty() || !a.kyori.isEmpty()) {
        // The distance is text here, and its unit is added only when it is filled in, so an empty
        // one leaves no stray "ｍ".
        QString line = QStringLiteral("接面道路　　：") + a.houi + a.shurui;
        if (!a.kyori.isEmpty())
            line += a.kyori + QStringLiteral("ｍ");
        addLandLine(s, line);
    }
    if (!a.titen.isEmpty() || !a.titenKyori.isEmpty() || !a.jokyo.isEmpty()) {
        QString line = QStringLiteral("搬出条件　　：") + a.titen;
        if (!a.titenKyori.isEmpty())
            line += a.titenKyori + QStringLiteral("ｍ");
        if (!a.jokyo.isEmpty()) {
            // The road condition moves to an indented line of its own only after a distance;
            // otherwise it follows the place on the same line.
            if (!a.titenKyori.isEmpty())
                line += kLandCrLf + kSevenBlanks;
            line += QStringLiteral("搬出地点の道路状況：") + a.jokyo;
        }
        addLandLine(s, line);
    }
    QString access;
    if (!a.itiba.isEmpty() || !a.itibaKyori.isEmpty()) {
        access = QStringLiteral("交通接近条件：最寄り市場：") + a.itiba;
        if (!a.itibaKyori.isEmpty())
            access += a.itibaKyori + QStringLiteral("km");
    }
    if (!a.shuraku.isEmpty() || !a.shurakuKyori.isEmpty()) {
        // Market and settlement share one heading. Whichever is written first brings it, so a
        // settlement alone still gets the heading, and after a market it goes on an indented line
        // below.
        access += access.isEmpty() ? QStringLiteral("交通接近条件：") : kLandCrLf + kSevenBlanks;
        access += QStringLiteral("最寄り集落：") + a.shuraku;
        if (!a.shurakuKyori.isEmpty())
            access += a.shurakuKyori + QStringLiteral("km");
    }
    if (!access.isEmpty())
        addLandLine(s, access);
    return ConvTouten(s);
}

QString MakeIchiBun(const std::vector<LotTick>& lots, const IchiAnswers& a)
{
    QString s = MakeLotLines(lots);
    // The distance pieces follow whatever the text ends with; only the first
    // four fields of a line begin it.
    auto line = [&s](const QString& route, const QString& routeSuffix, const QString& stop,
                     const QString& stopSuffix, const QString& houi, const QString& kbn, const QString& yaku,
                     const QString& kyori, const QString& tani) {
        // A distance without these four fields starts no line of its own and joins the end of the
        // text before it.
        if (!route.isEmpty() || !stop.isEmpty() || !houi.isEmpty() || !kbn.isEmpty())
            s = AddSuffix(s, kLandCrLf);
        if (!route.isEmpty())
            s += route + routeSuffix;
        // The opening bracket is written here and the closing one comes with stopSuffix, so the
        // suffix must contain it. Route A, station B, direction 北 and 約, 500, ｍ give
        // "A線「B」駅北方約500ｍ".
        if (!stop.isEmpty())
            s += QStringLiteral("「") + stop + stopSuffix;
        if (!houi.isEmpty())
            s += houi + QStringLiteral("方");
        s += kbn + yaku + kyori + tani;
    };
    line(a.rosen, QStringLiteral("線"), a.eki, QStringLiteral("」駅"), a.houi, a.kyoriKbn, a.yaku, a.kyori, a.tani);
    // The bus route has no suffix, so its name appears as typed.
    line(a.basuRosen, QString(), a.basu, QStringLiteral("」停留所"), a.basuHoui, a.basuKyoriKbn, a.basuYaku,
         a.basuKyori, a.basuTani);
    // With an empty label the remark still gets a line of its own, without a heading.
    addLabelled(s, QString(), a.sonota);
    return ConvTouten(s);
}

QString MakeSizenBun(const std::vector<LotTick>& lots, const SizenAnswers& a)
{
    QString s = MakeLotLines(lots);
    addLabelled(s, QStringLiteral("地勢　　　："), a.tisei);
    addLabelled(s, QStringLiteral("日照　　　："), a.nissho);
    addLabelled(s, QStringLiteral("水量　　　："), a.kangai);
    addLabelled(s, QStringLiteral("土壌の肥沃度："), a.dojo);
    addLabelled(s, QStringLiteral("耕作の難易："), a.kosaku);
    return ConvTouten(s);
}

QString MakeSizen2Bun(const std::vector<LotTick>& lots, const Sizen2Answers& a)
{
    QString s = MakeLotLines(lots);
    addLabelled(s, QStringLiteral("気温　　　："), a.kion);
    addLabelled(s, QStringLiteral("乾湿　　　："), a.kansitu);
    addLabelled(s, QStringLiteral("風　　　　："), a.kaze);
    // The heights are text: Val only decides whether one was given, and the typed form goes into
    // the sentence. An entry it reads as 0 is left out.
    const bool low = vb::Val(a.hyoko) != 0;
    const bool high = vb::Val(a.hyoko2) != 0;
    if (low || high) {
        QString line = QStringLiteral("標高　　　：");
        if (low)
            line += a.hyoko + QStringLiteral("ｍ");
        // An upper height alone keeps the wave dash, so 800 without a lower one reads "～800ｍ".
        if (high)
            line += QStringLiteral("～") + a.hyoko2 + QStringLiteral("ｍ");
        addLandLine(s, line);
    }
    addLabelled(s, QStringLiteral("方位　　　："), a.houi);
    addLabelled(s, QStringLiteral("傾斜　　　："), a.keisha);
    addLabelled(s, QStringLiteral("斜面の位置："), a.keishaIti);
    addLabelled(s, QStringLiteral("地味　　　："), a.jimi);
    return ConvTouten(s);
}

QString MakeRyubokuBun(const std::vector<LotTick>& lots, const RyubokuAnswers& a)
{
    // The lot lines come first, so the first answer starts on a new line below them.
    QString s = MakeLotLines(lots);
    addLabelled(s, QStringLiteral("樹種・林令："), a.jushu);
    addLabelled(s, QStringLiteral("生長性　　："), a.seicho);
    addLabelled(s, QStringLiteral("立木の形質："), a.keisitu);
    addLabelled(s, QStringLiteral("撫育の状況："), a.buiku);
    return ConvTouten(s);
}
