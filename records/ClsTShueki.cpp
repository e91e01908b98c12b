#include "records/ClsTShueki.h"

#include "common/Rounding.h"
#include "db/TableSchema.h"

#include <cmath>

namespace {

// Columns of T_SHUEKI in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_HYOKA_RIYU_BUN", "評価理由", "Memo", 0, 0},
    {5, "F_HYOKA_KBN", "評価手法", "Double", 0, 0},
    {6, "F_SO_SHUEKI", "総収益", "Double", 0, 0},
    {7, "F_SO_HIYO", "総費用", "Double", 0, 0},
    {8, "F_HIYO_RITU", "費用率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {9, "F_JUN_SHUEKI", "純収益", "Double", 0, 0},
    {10, "F_YATIN_RITU", "家賃等補正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {11, "F_RATE", "還元利回り", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {12, "F_SONOTA_RITU", "その他補正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {13, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
    {14, "F_SHUEKI_KAKAKU", "収益価格", "Double", 0, 0},
    {15, "F_SONOTA_BUN", "その他文章", "Memo", 0, 0},
    {16, "F_TENBAI_NEN", "転売時期", "Long", 0, 0},
    {17, "F_JUNSHUEKI_GENKA_TTL", "純収益現価合計", "Double", 0, 0},
    {18, "F_JUNSHUEKI_GENKA_WARI", "純収益現価割合", "Double", 0, 0},
    {19, "F_N_SHOMI_JUNSHUEKI", "n年目正味純収益", "Double", 0, 0},
    {20, "F_TR", "最終還元利回り", "Double", 0, 0},
    {21, "F_FUKKI_SISAN", "復帰価格試算", "Double", 0, 0},
    {22, "F_FUKKI_KAKAKU", "復帰価格", "Double", 0, 0},
    {23, "F_FUKURI_GENKA", "複利現価率", "Double", 0, 0},
    {24, "F_FUKURI_SHUKA", "複利終価", "Double", 0, 0},
    {25, "F_FUKKI_GENKA_TTL", "復帰現価合計", "Double", 0, 0},
    {26, "F_FUKKI_GENKA_WARI", "復帰現価割合", "Double", 0, 0},
    {27, "F_JUN_SHUEKI_CHK", "純収益印字チェック", "Integer", 0, 0},
};

const schema::TableDef kTable = schema::makeTable("T_SHUEKI", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
});

}  // namespace

ClsTShueki::ClsTShueki() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTShueki::tableDef()
{
    return kTable;
}

QString ClsTShueki::MethodCaption(int hyokaKbn)
{
    switch (hyokaKbn) {
    case 0:
        return QStringLiteral("手法①総収益から総収益に費用率を乗じた総費用を控除して求めた純収益を、還元利回りで還元する手法");
    case 1:
        return QStringLiteral("手法②：総収益を粗利回りで還元する手法");
    case 2:
        return QStringLiteral("手法③総収益から総費用を控除して求めた純収益を還元利回りで還元する手法");
    case 3:
        return QStringLiteral("手法④：ＤＣＦ法");
    default:
        return QString();
    }
}

double ClsTShueki::FukuriShuka(double discountRatePercent, double resaleYear)
{
    const double divisor = std::pow(1.0 + discountRatePercent / 100.0, resaleYear - 1.0);
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    return 1.0 / divisor;
}

double ClsTShueki::FukkiSisan(double netIncomeYearN, double terminalRatePercent)
{
    if (terminalRatePercent == 0)
        return 0;
    return netIncomeYearN / (terminalRatePercent / 100.0);
}

double ClsTShueki::GenkaWari(double presentValue, double incomePrice)
{
    if (incomePrice == 0)
        return 0;
    double share = presentValue / incomePrice * 100.0;
    std::int16_t position = -1;
    return HasuShori(share, 0, position);
}
