/*
 * Defines T_HIJUN and works out what its row holds: the starting values of a record, the
 * comparison text, the floor label and the averaged price. The three helpers are static and only
 * return their result, so the caller stores it in the column.
 */
#include "records/ClsTHijun.h"

#include "common/Rounding.h"
#include "platform/vb/Variant.h"

namespace {

const schema::TableDef kHijunTable = schema::makeTable("T_HIJUN", ClsTHijun::kColumns, {
    {schema::kLinkIndex, ClsTHijun::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTHijun::ClsTHijun() : TableRecordOf(kHijunTable, GetKind::Converting)
{
    Clear();
}

const schema::TableDef& ClsTHijun::tableDef()
{
    return kHijunTable;
}

void ClsTHijun::Clear()
{
    // The base call resets the columns, so it has to come before F_HYOKI_KBN is set; the other way
    // round the 1 would be lost.
    TableRecord::Clear();
    COLDATA(col("F_HYOKI_KBN"), vb::Variant(static_cast<std::int16_t>(1)));
}

// With 1 and "５" the middle of the sentence reads "５階基準階中間専有部分の"; with any other value it reads
// "標準専有部分の" and kaisuText is ignored.
QString ClsTHijun::HijunBun(double hyokiKbn, const QString& kaisuText)
{
    QString s = QStringLiteral("１．近隣地域・同一受給圏内の類似地域にある")
        + QStringLiteral("同類型の区分所有建物の取引事例・売り出し価格を収集分析し、")
        + QStringLiteral("各種補正及び価格形成要因の比較を行って、");
    if (hyokiKbn == 1)
        s += kaisuText + QStringLiteral("階基準階中間");
    else
        s += QStringLiteral("標準");
    s += QStringLiteral("専有部分の１㎡当たりの比準価格を査定した。");
    return s;
}

QString ClsTHijun::HyokiLabel(double hyokiKbn)
{
    return hyokiKbn == 1 ? QStringLiteral("基準階の") : QStringLiteral("標準階の");
}

double ClsTHijun::ChuyoKakaku(const std::vector<double>& trialPrices)
{
    double sum = 0;
    int count = 0;
    for (double p : trialPrices) {
        // A zero stands for a case without a price and must not pull the average down: 300000, 0
        // and 300001 give 600001 / 2 = 300000.5, which rounds to 300001.
        if (p != 0) {
            sum += p;
            ++count;
        }
    }
    // Covers the empty list as well as a list of zeros, and keeps the division below from having a
    // zero divisor.
    if (count == 0)
        return 0;
    double average = sum / count;
    std::int16_t position = 0;
    return HasuShori(average, 0, position);
}
