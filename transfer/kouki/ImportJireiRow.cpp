/*
 * Turns one record line of a land-price file into the column values of a standard-lot row. The
 * line is split once into views, and the field count and the price date are checked before the row
 * is touched, so a refused record leaves the row as it was. After that the row is cleared and
 * filled column by column, with small helpers that convert numbers and cut texts. The lookups
 * supply the city text, the era date and the names behind codes. The caller sets F_LINK_CODE and
 * F_CODE afterwards, since the clearing here would wipe them.
 */
#include "transfer/kouki/ImportJireiRow.h"

#include "transfer/kouki/KoukiFile.h"
#include "transfer/kouki/KoukiKind.h"
#include "transfer/kouki/KoukiLookups.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"

#include <QStringBuilder>
#include <QVarLengthArray>

#include <utility>

namespace {

// The match is exact: an empty field or one of the four words means no supply, and any other text,
// even one of these words with a space after it, counts as present.
bool koukiSupplyPresent(QStringView field)
{
    static const QString absent[] = {QStringLiteral("無"), QStringLiteral("無し"), QStringLiteral("ない"),
                                     QStringLiteral("なし")};
    if (field.isEmpty())
        return false;
    for (const QString& a : absent)
        if (field == a)
            return false;
    return true;
}

// Val of a field: most are plain digits, read here without a copy of the text.
double koukiVal(QStringView field)
{
    // Fifteen digits at most fit both the 64-bit sum and a double without loss; longer texts and
    // empty ones go to Val.
    if (field.isEmpty() || field.size() > 15)
        return vb::Val(field.toString());
    std::int64_t n = 0;
    for (const QChar c : field) {
        // One sign, point or space hands the whole text to Val, so "12.5" is never read as 12.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return vb::Val(field.toString());
        n = n * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(n);
}

template <int Col>
void koukiText(ClsTHyojun& row, QString text)
{
    // Col counts from 1 and kColumns from 0. A Memo column is exempt from the cut; for the others
    // the size is compared in UTF-16 units.
    constexpr int size = ClsTHyojun::kColumns[Col - 1].dbSize;
    constexpr bool memo = std::string_view(ClsTHyojun::kColumns[Col - 1].typeName) == "Memo";
    if (!memo && text.size() > size)
        text.truncate(size);
    row.setColumn<Col>(vb::Variant(std::move(text)));
}

template <int Col>
void koukiNumber(ClsTHyojun& row, double v)
{
    row.setColumn<Col>(vb::Variant(v));
}

}  // namespace

void FillKoukiHyojun(ClsTHyojun& row, const KoukiRecord& record, int kind, KoukiLookups& lookups)
{
    const KoukiKind& k = KoukiKindOf(kind);
    // Views of the line, held on the stack: a record reads about half of its fields.
    // Fields are short: a plain scan beats a search call for each.
    QVarLengthArray<QStringView, 64> v;
    // The views point into record.line, so the record must stay unchanged while they are in use.
    const QChar* const begin = record.line.constData();
    const QChar* const end = begin + record.line.size();
    const QChar* from = begin;
    // Empty fields keep their place: "a,,b" gives three views, and the indexes below stay aligned
    // with the file's fields.
    for (const QChar* p = begin; p != end; ++p) {
        if (*p == QLatin1Char(',')) {
            v.append(QStringView(from, p));
            from = p + 1;
        }
    }
    v.append(QStringView(from, end));
    // The reads by index below rely on this check. A lastField of 48, for example, needs at least
    // 49 views.
    if (v.size() <= k.lastField)
        vb::raise(vb::ErrSubscript);
    const auto f = [&v](int i) { return v[i].toString(); };
    const QString use = f(15);
    const QString surroundings = f(19);
    const QString station = f(31);
    const QString date = record.date;
    if (date.isEmpty())
        vb::raise(vb::ErrTypeMismatch);
    const double part2 = record.part2;
    const bool chosa = k.kind == 2;

    // KoukiImport passes the same row object for each record, so values of the previous one must
    // go first.
    row.Clear();
    row.setColumn<ClsTHyojun::col("F_BUKKEN_CODE")>(vb::Variant(std::int32_t{1}));
    row.setColumn<ClsTHyojun::col("F_JIREI_KBN")>(vb::Variant(k.jireiKbn));
    const double kenCode = koukiVal(v[0]);
    const double sikuCode = koukiVal(v[2]);
    koukiNumber<ClsTHyojun::col("F_KEN_CODE")>(row, kenCode);
    koukiText<ClsTHyojun::col("F_KEN")>(row, f(1));
    koukiNumber<ClsTHyojun::col("F_SIKU_CODE")>(row, sikuCode);
    koukiText<ClsTHyojun::col("F_SIKU")>(row, f(3));
    koukiText<ClsTHyojun::col("F_JIREI_NAME1")>(row, record.part1);
    koukiNumber<ClsTHyojun::col("F_JIREI_NAME2")>(row, part2);
    koukiNumber<ClsTHyojun::col("F_JIREI_NAME3")>(row, record.part3);

    QString address = v[7] % v[8];
    // With part 2 at 20 the address stays as fields 7 and 8 give it. Otherwise the looked-up city
    // text goes in front, or field 3 when the lookup finds none.
    if (part2 != 20) {
        const QString city = lookups.CityText(vb::CLng(kenCode), vb::CLng(sikuCode));
        address = (city.isEmpty() ? f(3) : city) + address;
    }
    koukiText<ClsTHyojun::col("F_ADDRESS")>(row, address);
    koukiText<ClsTHyojun::col("F_ADDRESS2")>(row, f(9));
    // Part 2 decides the land category: 3 and 13 take the use text of field 15, 20 gives 山林,
    // anything else 宅地.
    const QString timoku = part2 == 3 || part2 == 13 ? use : part2 == 20 ? QStringLiteral("山林") : QStringLiteral("宅地");
    koukiText<ClsTHyojun::col("F_TIMOKU")>(row, timoku);
    koukiNumber<ClsTHyojun::col("F_TISEKI")>(row, koukiVal(v[10]));

    const KoukiLookups::Wareki& w = lookups.DateToWareki(date);
    row.setColumn<ClsTHyojun::col("F_JITEN_NENGO_CODE")>(vb::Variant(std::int32_t{0}));
    koukiText<ClsTHyojun::col("F_JITEN_NENGO")>(row, w.era);
    row.setColumn<ClsTHyojun::col("F_JITEN_NEN")>(vb::Variant(w.year));
    row.setColumn<ClsTHyojun::col("F_JITEN_TUKI")>(vb::Variant(std::int16_t(w.month)));
    row.setColumn<ClsTHyojun::col("F_JITEN_HI")>(vb::Variant(std::int16_t(w.day)));

    double price = koukiVal(v[42]);
    // For these two values of part 2 the price is stored in thousands: 45000 becomes 45 before the
    // rounding call.
    if (chosa && (part2 == 13 || part2 == 20)) {
        price /= 1000;
        std::int16_t position = 0;
        price = HasuShori(price, 0, position);
    }
    koukiNumber<ClsTHyojun::col("F_JIREI_KAKAKU")>(row, price);

    const double distance = koukiVal(v[32]);
    const QString km = Kouki::NumberText(distance / 1000);
    // The limit is strict: 1000 stays "1000m" with the field's own text, while 1500 becomes
    // "1.5km".
    koukiText<ClsTHyojun::col("F_ITI")>(
        row, distance > 1000 ? QString(station % km % QStringLiteral("km")) : QString(station % v[32] % QStringLiteral("m")));

    QString supply;
    static const QString words[] = {QStringLiteral("水道"), QStringLiteral("下水道"), QStringLiteral("ガス")};
    // Fields 28, 29 and 30 pair with the three words in that order.
    for (int i = 0; i < 3; ++i)
        if (koukiSupplyPresent(v[28 + i]))
            supply = AddSuffix(supply, QStringLiteral(",")) + words[i];
    koukiText<ClsTHyojun::col("F_KYOKYU_SHORI")>(row, supply);

    const QString road = v[21] % v[25] % v[23] % QStringLiteral("m");
    koukiText<ClsTHyojun::col("F_SETUMEN_DORO")>(row, road);
    koukiText<ClsTHyojun::col("F_KUIKI_KBN")>(row, lookups.GetKoukiHyojunName(QStringLiteral("T_KAN_KUIKI_KBN"), f(34)));
    koukiText<ClsTHyojun::col("F_YOTO_KUIKI")>(row, lookups.GetKoukiHyojunName(QStringLiteral("T_KAN_YOTO_TIIKI"), f(35)));
    koukiNumber<ClsTHyojun::col("F_KENPEI_RITU1")>(row, koukiVal(v[36]));
    koukiNumber<ClsTHyojun::col("F_YOSEKI_RITU1")>(row, koukiVal(v[37]));
    koukiNumber<ClsTHyojun::col("F_YOSEKI_RITU2")>(row, koukiVal(v[38]));

    // Field 40 stands in only when fields 19 and 20 hold nothing but trailing spaces.
    QString area = vb::RTrim(surroundings) + vb::RTrim(f(20));
    koukiText<ClsTHyojun::col("F_TIIKI_GAIYO")>(row, area.isEmpty() ? f(40) : area);
    koukiText<ClsTHyojun::col("F_RIYO_GENKYO")>(row, use);
    koukiText<ClsTHyojun::col("F_SHUHEN_RIYO")>(row, surroundings);
    koukiText<ClsTHyojun::col("F_EKI_NAME")>(row, station);
    // This column gets kilometres without a unit whatever the distance, so 800 is stored as "0.8"
    // although F_ITI shows metres.
    koukiText<ClsTHyojun::col("F_EKI_KYORI")>(row, km);

    // Fields 46 to 48 are read for this kind only.
    if (chosa) {
        koukiText<ClsTHyojun::col("F_HANSHUTU_TITEN")>(row, f(46));
        koukiText<ClsTHyojun::col("F_HANSHUTU_KYORI")>(row, Kouki::NumberText(koukiVal(v[47])));
        koukiText<ClsTHyojun::col("F_HANSHUTU_JOKYO")>(row, road);
        koukiText<ClsTHyojun::col("F_SHURAKU_NAME")>(row, f(48));
    }
}
