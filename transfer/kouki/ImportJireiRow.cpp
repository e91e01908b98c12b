#include "transfer/kouki/ImportJireiRow.h"

#include "transfer/kouki/KoukiFile.h"
#include "transfer/kouki/KoukiKind.h"
#include "transfer/kouki/KoukiLookups.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"

namespace {

bool koukiSupplyPresent(const QString& field)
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

template <int Col>
void koukiText(ClsTHyojun& row, const QString& text)
{
    constexpr int size = ClsTHyojun::kColumns[Col - 1].dbSize;
    constexpr bool memo = std::string_view(ClsTHyojun::kColumns[Col - 1].typeName) == "Memo";
    row.COLDATA(Col, vb::Variant(memo || text.size() <= size ? text : text.left(size)));
}

template <int Col>
void koukiNumber(ClsTHyojun& row, double v)
{
    row.COLDATA(Col, vb::Variant(v));
}

}  // namespace

void FillKoukiHyojun(ClsTHyojun& row, const KoukiRecord& record, int kind, KoukiLookups& lookups)
{
    const KoukiKind& k = KoukiKindOf(kind);
    // Views of the line: a record reads about half of its fields.
    const QList<QStringView> v = QStringView(record.line).split(QLatin1Char(','));
    if (v.size() <= k.lastField)
        vb::raise(vb::ErrSubscript);
    const auto f = [&v](int i) { return v[i].toString(); };
    const QString date = record.date;
    if (date.isEmpty())
        vb::raise(vb::ErrTypeMismatch);
    const double part2 = record.part2;
    const bool chosa = k.kind == 2;

    row.Clear();
    row.COLDATA(ClsTHyojun::col("F_BUKKEN_CODE"), vb::Variant(std::int32_t{1}));
    row.COLDATA(ClsTHyojun::col("F_JIREI_KBN"), vb::Variant(k.jireiKbn));
    koukiNumber<ClsTHyojun::col("F_KEN_CODE")>(row, vb::Val(f(0)));
    koukiText<ClsTHyojun::col("F_KEN")>(row, f(1));
    koukiNumber<ClsTHyojun::col("F_SIKU_CODE")>(row, vb::Val(f(2)));
    koukiText<ClsTHyojun::col("F_SIKU")>(row, f(3));
    koukiText<ClsTHyojun::col("F_JIREI_NAME1")>(row, record.part1);
    koukiNumber<ClsTHyojun::col("F_JIREI_NAME2")>(row, part2);
    koukiNumber<ClsTHyojun::col("F_JIREI_NAME3")>(row, record.part3);

    QString address = f(7) + f(8);
    if (part2 != 20) {
        QString city = lookups.CityText(vb::CLng(vb::Val(f(0))), vb::CLng(vb::Val(f(2))));
        address = (city.isEmpty() ? f(3) : city) + address;
    }
    koukiText<ClsTHyojun::col("F_ADDRESS")>(row, address);
    koukiText<ClsTHyojun::col("F_ADDRESS2")>(row, f(9));
    const QString timoku = part2 == 3 || part2 == 13 ? f(15) : part2 == 20 ? QStringLiteral("山林") : QStringLiteral("宅地");
    koukiText<ClsTHyojun::col("F_TIMOKU")>(row, timoku);
    koukiNumber<ClsTHyojun::col("F_TISEKI")>(row, vb::Val(f(10)));

    const KoukiLookups::Wareki& w = lookups.DateToWareki(date);
    row.COLDATA(ClsTHyojun::col("F_JITEN_NENGO_CODE"), vb::Variant(std::int32_t{0}));
    koukiText<ClsTHyojun::col("F_JITEN_NENGO")>(row, w.era);
    row.COLDATA(ClsTHyojun::col("F_JITEN_NEN"), vb::Variant(w.year));
    row.COLDATA(ClsTHyojun::col("F_JITEN_TUKI"), vb::Variant(std::int16_t(w.month)));
    row.COLDATA(ClsTHyojun::col("F_JITEN_HI"), vb::Variant(std::int16_t(w.day)));

    double price = vb::Val(f(42));
    if (chosa && (part2 == 13 || part2 == 20)) {
        price /= 1000;
        std::int16_t position = 0;
        price = HasuShori(price, 0, position);
    }
    koukiNumber<ClsTHyojun::col("F_JIREI_KAKAKU")>(row, price);

    const double distance = vb::Val(f(32));
    koukiText<ClsTHyojun::col("F_ITI")>(
        row, distance > 1000 ? f(31) + Kouki::NumberText(distance / 1000) + QStringLiteral("km")
                             : f(31) + f(32) + QStringLiteral("m"));

    QString supply;
    const char* words[] = {"水道", "下水道", "ガス"};
    for (int i = 0; i < 3; ++i)
        if (koukiSupplyPresent(f(28 + i)))
            supply = AddSuffix(supply, QStringLiteral(",")) + QString::fromUtf8(words[i]);
    koukiText<ClsTHyojun::col("F_KYOKYU_SHORI")>(row, supply);

    const QString road = f(21) + f(25) + f(23) + QStringLiteral("m");
    koukiText<ClsTHyojun::col("F_SETUMEN_DORO")>(row, road);
    koukiText<ClsTHyojun::col("F_KUIKI_KBN")>(row, lookups.GetKoukiHyojunName(QStringLiteral("T_KAN_KUIKI_KBN"), f(34)));
    koukiText<ClsTHyojun::col("F_YOTO_KUIKI")>(row, lookups.GetKoukiHyojunName(QStringLiteral("T_KAN_YOTO_TIIKI"), f(35)));
    koukiNumber<ClsTHyojun::col("F_KENPEI_RITU1")>(row, vb::Val(f(36)));
    koukiNumber<ClsTHyojun::col("F_YOSEKI_RITU1")>(row, vb::Val(f(37)));
    koukiNumber<ClsTHyojun::col("F_YOSEKI_RITU2")>(row, vb::Val(f(38)));

    QString area = vb::RTrim(f(19)) + vb::RTrim(f(20));
    koukiText<ClsTHyojun::col("F_TIIKI_GAIYO")>(row, area.isEmpty() ? f(40) : area);
    koukiText<ClsTHyojun::col("F_RIYO_GENKYO")>(row, f(15));
    koukiText<ClsTHyojun::col("F_SHUHEN_RIYO")>(row, f(19));
    koukiText<ClsTHyojun::col("F_EKI_NAME")>(row, f(31));
    koukiText<ClsTHyojun::col("F_EKI_KYORI")>(row, Kouki::NumberText(distance / 1000));

    if (chosa) {
        koukiText<ClsTHyojun::col("F_HANSHUTU_TITEN")>(row, f(46));
        koukiText<ClsTHyojun::col("F_HANSHUTU_KYORI")>(row, Kouki::NumberText(vb::Val(f(47))));
        koukiText<ClsTHyojun::col("F_HANSHUTU_JOKYO")>(row, road);
        koukiText<ClsTHyojun::col("F_SHURAKU_NAME")>(row, f(48));
    }
}
