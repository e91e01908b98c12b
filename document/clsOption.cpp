/*
 * Keeps a list of named items, each with a setting, a digit count and a rounding method, and
 * answers how a value of an item is to be rounded, shown and limited; the rounding itself is left
 * to the caller. Items are reached through Ref by name or by one-based number. Getters raise the
 * subscript error for an unknown item, while setters pass over it silently. When kakakuRound_ is
 * 1, the list-wide method and band positions take the place of the price items' own.
 */
#include "document/clsOption.h"

#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <cmath>
#include <type_traits>

namespace {

// The order of the rows fixes each item's number (標準価格 is 1, 評価額 is 5), so a moved row changes
// what callers that use numbers get. A table shorter than kItemCount would still compile and end
// in items without a name.
struct OptionDefault {
    const char* naiyo;
    std::int32_t settei;
    std::int16_t ketaKbn;
    std::int32_t keta;
    std::int32_t round;
    std::int16_t waseki;
    bool price;
};

// A setter on a name that is not in the list does nothing.
template <class Item, class T>
void setIfFound(Item* it, T Item::*field, const std::type_identity_t<T>& value)
{
    if (it)
        it->*field = value;
}

// The factory table: name, Settei, KetaKbn, Keta, Round, Waseki, price flag.
constexpr OptionDefault kOptionDefaults[clsOption::kItemCount] = {
    {"標準価格", -1, 1, 3, 3, 0, true},
    {"建付地価格", 1, 0, 3, 0, 0, true},
    {"建物の価格", 1, 0, 3, 0, 0, true},
    {"敷地利用権価格", 0, 0, 3, 0, 0, true},
    {"評価額", 1, 0, 3, 0, 0, true},
    {"収益価格", -1, 0, 3, 0, 0, true},
    {"比準価格", -1, 0, 3, 0, 0, true},
    {"時点修正率", 0, 2, 1, 0, 0, false},
    {"標準化補正", 0, 2, 0, 0, 1, false},
    {"地域格差", 0, 2, 0, 0, 1, false},
    {"建物品等", -1, 2, 0, 0, 1, false},
    {"個別格差", 0, 2, 2, 0, 1, false},
    {"建付減価", 0, 2, 2, 0, 0, false},
    {"市場性修正率", 1, 2, 2, 0, 1, false},
    {"建物現価率", -1, 2, 2, 0, 0, false},
    {"耐用年数", 0, 2, 1, 0, 0, false},
    {"観察現価", -1, 2, 0, 0, 0, false},
    {"残価率", -1, 2, 0, 0, 0, false},
    {"敷地利用権割合", -1, 2, 2, 0, 0, false},
    {"競売市場性修正率", 0, 2, 2, 0, 0, false},
    {"占有減価", 0, 2, 2, 0, 0, false},
    {"収益総費用割合", -1, 2, 2, 0, 0, false},
    {"還元利回り", -1, 2, 1, 0, 0, false},
    {"その他の控除減価", 0, 2, 2, 0, -1, false},
    {"共有持分割合", 0, -1, 0, 0, -1, false},
    {"グループ名印刷", 0, -1, 0, 0, -1, false},
    {"事情補正", -1, 2, 0, 0, -1, false},
    {"構成割合", 0, 2, 1, 0, -1, false},
    {"床面積", 0, -1, 0, 0, -1, false},
    {"経年減価", -1, 2, 2, 0, 0, false},
    {"定率現価", -1, 2, 3, 0, 0, false},
    {"経過年数", -1, 2, 1, 0, 0, false},
    {"復帰価格", -1, 1, 3, 3, 0, true},
    {"収益家賃等補正", 1, -1, 0, 0, -1, false},
    {"立木価格", -1, 1, 3, 3, 0, true},
    {"文章自動作成", 0, -1, 0, 0, -1, false},
    {"月率変動率", 0, -1, 0, 0, -1, false},
    {"収益その他補正", -1, 2, 2, 0, 0, false},
    {"積算・敷地権付建物価格", -1, 0, 0, 0, 0, true},
    {"調整後価格", 0, 0, 0, 0, 0, true},
    {"一括価格", 0, 0, 3, 0, 0, true},
    {"引受債務相当額", 0, -1, 0, 0, -1, false},
    {"供用物件の価格", -1, 0, 3, 0, 0, true},
    {"供用現価率", -1, 2, 2, 0, 0, false},
    {"権利割合", 0, -1, 0, 0, -1, false},
    {"公示等価格", -1, 2, 0, 0, -1, false},
    {"供用市場性修正率", 3, 2, 2, 0, 1, false},
    {"供用その他の控除減価率", 0, 2, 2, 0, -1, false},
    {"経済的全耐用年数", 0, -1, 0, 0, -1, false},
    {"件外敷地地積", -1, 2, 2, 0, 0, false},
    {"再調達原価", 0, -1, 0, 0, -1, false},
    {"供用占有減価", 0, 2, 2, 0, 0, false},
    {"按分後の価格", 0, -1, 0, 0, -1, false},
    {"地積", 0, -1, 0, 0, -1, false},
    {"滞納管理減価率", -1, 2, 2, 0, 0, false},
    {"配偶者居住権修正", -1, 2, 2, 0, 0, false},
    {"敷地利用権の及ぶ範囲の価格", 0, 0, 3, 0, 0, true},
};

// Method 7 switches between truncating and rounding up at 10^Keta.
constexpr std::int32_t kOptionSwitchingMethod = 7;

}  // namespace

// Text that reads as a number is handed to the Variant constructor, so that "5" means the fifth
// item and not an item of that name.
clsOption::Ref::Ref(const QString& text) : name_(text)
{
    if (vb::IsNumeric(text))
        *this = Ref(vb::Variant(text));
}

// Never raises for a number too large to convert: the reference then simply finds no item.
clsOption::Ref::Ref(const vb::Variant& value)
{
    if (value.isNumeric()) {
        isNumber_ = true;
        try {
            number_ = value.toLong();
        } catch (const vb::VbError&) {
            number_ = 0;  // out of every item's range
        }
        return;
    }
    name_ = value.isNull() ? QString() : value.toString();
}

clsOption::clsOption()
{
    SetDefault();
}

// Also drops the list-wide price rounding: with kakakuRound_ back at 0, each item's own method and
// digits apply again.
void clsOption::SetDefault()
{
    items_.clear();
    items_.reserve(kItemCount);
    kakakuRound_ = 0;
    kakakuRoundType_ = 0;
    marumeKeta_.fill(0);
    for (const OptionDefault& d : kOptionDefaults) {
        Item it;
        it.naiyo = QString::fromUtf8(d.naiyo);
        it.settei = d.settei;
        it.ketaKbn = d.ketaKbn;
        it.keta = d.keta;
        it.round = d.round;
        it.waseki = d.waseki;
        it.price = d.price;
        // The factory table has no column for this second setting; it starts at 0 for every item.
        it.settei2 = 0;
        items_.push_back(std::move(it));
    }
}

// Gives the zero-based position, or -1 when nothing matches: number 5 gives 4, and 0 or a number
// past the end gives -1. Names must match exactly, and the first match wins.
int clsOption::indexOf(const Ref& ref) const
{
    if (ref.isNumber())
        return ref.number() >= 1 && ref.number() <= ArrayCount() ? ref.number() - 1 : -1;
    for (int i = 0; i < ArrayCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].naiyo == ref.name())
            return i;
    }
    return -1;
}

const clsOption::Item& clsOption::item(const Ref& ref) const
{
    const int i = indexOf(ref);
    if (i < 0)
        vb::raise(vb::ErrSubscript);
    return items_[static_cast<std::size_t>(i)];
}

// Null lets the setters ignore an unknown item. The pointer leads into items_, so it must not be
// held across SetDefault, which rebuilds the list.
clsOption::Item* clsOption::itemOrNull(const Ref& ref)
{
    const int i = indexOf(ref);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

QString clsOption::Naiyo(const Ref& ref) const { return item(ref).naiyo; }
std::int32_t clsOption::Settei(const Ref& ref) const { return item(ref).settei; }
std::int32_t clsOption::Settei2(const Ref& ref) const { return item(ref).settei2; }
std::int16_t clsOption::KetaKbn(const Ref& ref) const { return item(ref).ketaKbn; }
std::int32_t clsOption::Keta(const Ref& ref) const { return item(ref).keta; }
std::int16_t clsOption::Waseki(const Ref& ref) const { return item(ref).waseki; }

// Renaming an item changes how it is found: the old name no longer reaches it, and the special
// cases that compare names below go by the new one.
void clsOption::Naiyo(const Ref& ref, const QString& value) { setIfFound(itemOrNull(ref), &Item::naiyo, value); }
void clsOption::Settei(const Ref& ref, std::int32_t value) { setIfFound(itemOrNull(ref), &Item::settei, value); }
void clsOption::Settei2(const Ref& ref, std::int32_t value) { setIfFound(itemOrNull(ref), &Item::settei2, value); }
void clsOption::KetaKbn(const Ref& ref, std::int16_t value) { setIfFound(itemOrNull(ref), &Item::ketaKbn, value); }
void clsOption::Keta(const Ref& ref, std::int32_t value) { setIfFound(itemOrNull(ref), &Item::keta, value); }
void clsOption::Waseki(const Ref& ref, std::int16_t value) { setIfFound(itemOrNull(ref), &Item::waseki, value); }

// Method 7 is resolved against the value: with Keta 3, 1000 gives method 1 and 999 gives method 2.
// The list-wide method comes last and so overrides even that, but for price items alone.
std::int32_t clsOption::Round(const Ref& ref, double value) const
{
    const Item& it = item(ref);
    std::int32_t method = it.round;
    if (method == kOptionSwitchingMethod)
        method = value >= std::pow(10.0, it.keta) ? 1 : 2;
    if (kakakuRound_ == 1 && it.price)
        return kakakuRoundType_;
    return method;
}

// The method as stored, with neither the switching of method 7 nor the list-wide override applied,
// for callers that need the setting and not its effect on a value.
std::int32_t clsOption::RoundMethod(const Ref& ref) const
{
    return item(ref).round;
}

void clsOption::Round(const Ref& ref, double /*value*/, std::int32_t method)
{
    if (Item* it = itemOrNull(ref))
        it->round = method;
}

// A limit belongs to the band above it: 99 gives 1, 100 gives 2 and 2,500,000 gives 6. Negative
// values fall into band 1. The result stays within 1 to kBandCount, so RoundKeta can use it as an
// index without a check.
int clsOption::priceBand(double value)
{
    static constexpr double limits[kBandCount - 1] = {100, 1000, 10000, 100000, 1000000, 10000000};
    int band = 1;
    for (double limit : limits) {
        if (value < limit)
            return band;
        ++band;
    }
    return kBandCount;
}

std::int16_t clsOption::RoundKeta(const Ref& ref, double value) const
{
    const Item& it = item(ref);
    // KetaKbn 2 counts decimals, which become negative positions: 建付減価 with Keta 2 gives -2, while
    // 標準価格 with KetaKbn 1 and Keta 3 gives 3.
    double position = it.ketaKbn == 2 ? -static_cast<double>(it.keta) : static_cast<double>(it.keta);
    if (kakakuRound_ == 1 && it.price)
        position = marumeKeta_[static_cast<std::size_t>(priceBand(value) - 1)];
    // Tested after the list-wide positions, so it overrides them too. It applies to a reference by
    // name; the same item reached by number keeps the position found above.
    if (!ref.isNumber() && ref.name() == QStringLiteral("評価額") && it.settei == 2)
        position = 4;
    return vb::CInt(position);
}

QString clsOption::FormatString(const Ref& ref) const
{
    const Item& it = item(ref);
    QString format = QStringLiteral("###,###,##0");
    if (it.naiyo == QStringLiteral("共有持分割合") || it.naiyo == QStringLiteral("敷地利用権割合"))
        format = QStringLiteral("########0");
    else if (it.naiyo == QStringLiteral("収益その他補正"))
        format = QStringLiteral("0");
    // Decimals are shown only for KetaKbn 2: 市場性修正率 with Keta 2 gives "###,###,##0.00", while 標準価格
    // stays without a point although its Keta is 3.
    if (it.ketaKbn == 2 && it.keta > 0)
        format += QLatin1Char('.') + QString(it.keta, QLatin1Char('0'));
    return format;
}

// Builds the largest allowed number as a text of nines, with as many decimals as FormatString
// shows: 建付減価 with Keta 2 gives 999999999999.99, and 収益その他補正 with Keta 2 gives 99.99.
QString clsOption::numberLimit(const Ref& ref) const
{
    const Item& it = item(ref);
    QString limit = it.naiyo == QStringLiteral("収益その他補正") ? QStringLiteral("99") : QString(12, QLatin1Char('9'));
    if (it.ketaKbn == 2 && it.keta > 0)
        limit += QLatin1Char('.') + QString(it.keta, QLatin1Char('9'));
    return limit;
}

double clsOption::MaxValue(const Ref& ref) const
{
    return vb::Val(numberLimit(ref));
}

// The range is symmetric about zero, so negative entries are allowed for every item.
double clsOption::MinValue(const Ref& ref) const
{
    return -vb::Val(numberLimit(ref));
}

// Bands count from 1, as priceBand gives them. A band outside the range raises here, while the
// setter below ignores it, the same split as for the items.
std::int16_t clsOption::MarumeKeta(int band) const
{
    if (band < 1 || band > kBandCount)
        vb::raise(vb::ErrSubscript);
    return marumeKeta_[static_cast<std::size_t>(band - 1)];
}

void clsOption::MarumeKeta(int band, std::int16_t position)
{
    if (band >= 1 && band <= kBandCount)
        marumeKeta_[static_cast<std::size_t>(band - 1)] = position;
}

QString clsOption::KoteiBun_CHISEKI() const
{
    // Any setting but 1, the factory's 0 included, gives the second sentence.
    return Settei("地積") == 1 ? QStringLiteral("登記数量による。") : QStringLiteral("登記記載の地積。");
}
