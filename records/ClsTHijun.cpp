#include "records/ClsTHijun.h"

#include "common/Rounding.h"
#include "db/TableSchema.h"
#include "platform/vb/Variant.h"

namespace {

// Columns of T_HIJUN in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_HIJUN_BUN", "比準文章", "Memo", 0, 0},
    {5, "F_TUIKI_BUN", "追記文章", "Memo", 0, 0},
    {6, "F_HYOKI_KBN", "標準基準区分", "Integer", 0, 0},
    {7, "F_KAISU", "標準階数", "Integer", 0, 0},
    {8, "F_CHUYO_KAKAKU", "中庸値", "Double", 0, 0},
    {9, "F_HYOJUN_HIJUN", "標準階の比準価格", "Double", 0, 0},
};

const schema::TableDef kTable = schema::makeTable("T_HIJUN", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTHijun::ClsTHijun() : TableRecord(kTable, GetKind::Converting)
{
    Clear();
}

const schema::TableDef& ClsTHijun::tableDef()
{
    return kTable;
}

void ClsTHijun::Clear()
{
    TableRecord::Clear();
    COLDATA("F_HYOKI_KBN", vb::Variant(static_cast<std::int16_t>(1)));
}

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
        if (p != 0) {
            sum += p;
            ++count;
        }
    }
    if (count == 0)
        return 0;
    double average = sum / count;
    std::int16_t position = 0;
    return HasuShori(average, 0, position);
}
