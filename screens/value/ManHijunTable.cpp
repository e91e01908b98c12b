/*
 * Describes and serves the comparison price table: Grid lists its columns as data, Setup hides the
 * co-ownership pair by the group's option, and Total adds up the price column. Setup and Total
 * address columns by the Col numbers, which count Grid's list from 1, so the list and the enum
 * must change together.
 */
#include "screens/value/ManHijunTable.h"

#include "document/clsOption.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ValueGrid.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

D::Column hijunColumn(const char* caption, CK kind, int width, int decimals, const char* source,
                      std::int32_t color = ValueGrid::kBlue)
{
    return D::MakeColumn(caption, kind, width, decimals, source, color);
}

}  // namespace

D::Grid ManHijunTable::Grid(int index)
{
    D::Grid g;
    g.index = index;
    g.rows = D::Rows::ChildUnits;
    // The hidden ID still takes position 1, which is why the first sourced column, after ID, kind
    // and number, is kHyojun = 4.
    D::Column id = hijunColumn("物件ID", CK::Number, 700, 0, nullptr);
    id.hidden = true;
    g.columns = {id,
                 hijunColumn("種類", CK::Text, 700, 0, nullptr),
                 hijunColumn("物件番号", CK::Text, 900, 0, nullptr),
                 hijunColumn("標準(基準階)の比準価格　(円／㎡)", CK::Number, 2700, 0, "F_HYOJUN_HIJUN"),
                 hijunColumn("専有面積(㎡)", CK::Number, 1100, 2, "F_YUKA_MEN_CALC2"),
                 hijunColumn("個別格差", CK::Number, 900, 2, "F_KOBETU_RITU3"),
                 hijunColumn("共有持分(分子)", CK::Number, 1100, 2, "F_KYOYU_BUNSI2"),
                 hijunColumn("共有持分(分母)", CK::Number, 1100, 2, "F_KYOYU_BUNBO2"),
                 hijunColumn("市場性修正率", CK::Number, 1100, 2, "F_SIJO_RITU3"),
                 hijunColumn("比準価格(円)", CK::Number, 1500, 0, "F_HIJUN_KAKAKU", ValueGrid::kRed)};
    return g;
}

void ManHijunTable::Setup(ValueGrid& t, const clsOption& group)
{
    // Both flags are written either way, so a changed option can also bring the columns back.
    const bool kyoyu = group.Settei("共有持分割合") == 1;
    t.column(kBunsi).hidden = !kyoyu;
    t.column(kBunbo).hidden = !kyoyu;
}

double ManHijunTable::Total(const ValueGrid& t, QString* formula)
{
    return ManCalc::Sum(t, kPrice, {}, formula);
}
