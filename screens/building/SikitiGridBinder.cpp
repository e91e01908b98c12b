#include "screens/building/SikitiGridBinder.h"

#include "common/Rounding.h"
#include "common/widgets/ClaSpread.h"
#include "document/clsOption.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/core/BuildingField.h"
#include "screens/building/core/SikitiRows.h"

namespace {

using C = SikitiRow::Column;

const char* const kSikitiHeads[] = {"土地参照", "参照解除", "物件ID", "物件番号", "標準価格\n(円／㎡)", "個別格差",
                                    "建付減価", "敷地利用権割合", "手入力", "地積\n(㎡)", "共有持分\n(分子)",
                                    "共有持分\n(分母)", "市場性修正率", "敷地利用権価格\n(土地)",
                                    "敷地利用権の\n及ぶ範囲割合", "敷地利用権価格"};
constexpr int kSikitiWidths[] = {900, 900, 700, 900, 1200, 900, 900, 1450, 600, 1100, 900, 900, 1100, 1600, 1300, 1600};

}  // namespace

void SikitiGridBinder::Setup()
{
    SpreadGrid* g = spread_.grid();
    spread_.setMaxCols(C::Kakaku);
    spread_.setMaxRows(1);
    for (int c = 1; c <= C::Kakaku; ++c) {
        spread_.setCellText(c, 0, vb::Variant(QString::fromUtf8(kSikitiHeads[c - 1])));
        spread_.setColWidth(c, kSikitiWidths[c - 1]);
    }
    spread_.setColWidth(0, 400);
    spread_.setRowHeight(0, 700);
    g->setColHidden(C::Sansho, true);
}

void SikitiGridBinder::Show(const SikitiRows& rows, const clsOption& o)
{
    SpreadGrid* g = spread_.grid();
    spread_.setMaxRows(rows.rowCount());
    auto number = [&](int c, const QString& item) {
        if (item.isEmpty())
            spread_.SetupCellTypeFloat(c, -1, 1, QStringLiteral("999999999999"), QStringLiteral("-999999999999"), 2,
                                       false, true);
        else
            spread_.SetupCellTypeFloat(c, -1, 1, vb::CStr(o.MaxValue(item)), vb::CStr(o.MinValue(item)),
                                       static_cast<std::int16_t>(o.Keta(item)), false, false);
    };
    for (int c : {int(C::Hyojun), int(C::Tiseki), int(C::Bunsi), int(C::Bunbo), int(C::TotiKakaku), int(C::Hani),
                  int(C::Kakaku)})
        number(c, QString());
    spread_.SetupCellTypeFloat(C::Hyojun, -1, 1, QStringLiteral("999999999999"), QStringLiteral("0"), 0, false, true);
    spread_.SetupCellTypeFloat(C::TotiKakaku, -1, 1, QStringLiteral("999999999999"), QStringLiteral("0"), 0, false,
                               true);
    spread_.SetupCellTypeFloat(C::Kakaku, -1, 1, QStringLiteral("999999999999"), QStringLiteral("0"), 0, false, true);
    number(C::Sijo, QStringLiteral("市場性修正率"));
    number(C::Kobetu, QStringLiteral("個別格差"));
    number(C::TateRitu, QStringLiteral("建付減価"));
    number(C::SikitiRitu, QStringLiteral("敷地利用権割合"));
    spread_.SetupCellTypeCheck(C::Manual, -1, true);
    for (int c : {1, 2}) {
        g->setCol(c);
        g->setRow(spread::All);
        g->setCellType(spread::TypeButton);
        g->setTypeButtonText(c == 1 ? QStringLiteral("土地参照") : QStringLiteral("参照解除"));
    }
    for (int c : {int(C::Sansho), int(C::BukkenNo), int(C::Hyojun), int(C::TotiKakaku)})
        spread_.setCellLock(c, -1, true);
    const bool share = rows.shareShown();
    g->setColHidden(C::Bunsi, !share);
    g->setColHidden(C::Bunbo, !share);
    const bool typed = rows.priceTyped();
    spread_.setCellLock(C::Kakaku, -1, !typed);
    spread_.setCellForeColor(C::Kakaku, -1, typed ? BuildingField::kBlack : BuildingField::kRed);
    for (int r = 1; r <= rows.rowCount(); ++r) {
        const SikitiRow& x = rows.row(r);
        for (int c = C::Sansho; c <= C::Kakaku; ++c) {
            if (c == C::BukkenNo)
                spread_.setCellText(c, r, vb::Variant(x.bukkenNo));
            else if (c == C::Manual)
                spread_.setCellValue(c, r, vb::Variant(x.manual ? 1 : 0));
            else
                spread_.setCellText(c, r, x.has(c) ? vb::Variant(x.num(c)) : vb::Variant(QString()));
        }
        spread_.setCellLock(C::Tiseki, r, !x.manual);
        spread_.setCellForeColor(C::Tiseki, r, x.manual ? BuildingField::kBlack : BuildingField::kBlue);
    }
}

void SikitiGridBinder::Read(SikitiRows& rows, int col, int row) const
{
    if (row < 1 || row > rows.rowCount())
        return;
    SikitiRow& x = rows.row(row);
    if (col == C::Manual) {
        x.manual = spread_.CellValue(col, row) != 0;
        return;
    }
    if (col < C::Hyojun || col > C::Kakaku)
        return;
    const QString t = spread_.CellText(col, row).remove(QLatin1Char(',')).trimmed();
    if (t.isEmpty())
        x.clear(col);
    else
        x.set(col, CnvNumVal(vb::Variant(t)));
}
