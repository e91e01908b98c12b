/*
 * Describes the building table as a list of columns and later fits the live table to the options
 * of its group. Grid gives the fixed description, and its column order has to agree with the Col
 * numbers in the header, because Setup finds its columns by those numbers. Setup needs a table
 * already made from that description.
 */
#include "screens/value/ManTateTable.h"

#include "common/Rounding.h"
#include "document/clsOption.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTMan.h"
#include "screens/value/ValueGrid.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

D::Column tateColumn(const char* caption, CK kind, int width, int decimals, const char* source)
{
    return D::MakeColumn(caption, kind, width, decimals, source, ValueGrid::kBlue);
}

}  // namespace

D::Grid ManTateTable::Grid(int index, const char* areaCaption)
{
    D::Grid g;
    g.index = index;
    g.rows = D::Rows::ChildUnits;
    D::Column id = tateColumn("物件ID", CK::Number, 700, 0, nullptr);
    D::Column kind = tateColumn("種類", CK::Text, 700, 0, nullptr);
    // Both stay in the table, so the columns after them count from 3: 物件番号 is 3, kSaichotatu is 4
    // and kPrice, the last, is 10.
    id.hidden = kind.hidden = true;
    D::Column genka = tateColumn("現価率", CK::Number, 900, 3, nullptr);
    genka.optionItem = QStringLiteral("建物現価率");
    D::Column sijo = tateColumn("市場性修正", CK::Number, 900, 2, "F_TATE_SIJO_RITU");
    sijo.optionItem = QStringLiteral("市場性修正率");
    D::Column price = tateColumn("建物の価格", CK::Number, 1500, 0, "F_KISO_KAKAKU");
    price.foreColor = ValueGrid::kRed;
    g.columns = {id,
                 kind,
                 tateColumn("物件番号", CK::Text, 900, 0, nullptr),
                 tateColumn("再調達原価（円）", CK::Number, 1500, 0, "F_SAICHITATU_GENKA"),
                 tateColumn(areaCaption, CK::Number, 1600, 2, "F_YUKA_MEN_CALC"),
                 tateColumn("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI"),
                 tateColumn("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO"),
                 genka,
                 sijo,
                 price};
    return g;
}

// The model's tableOf gives digit grouping only to columns without decimals, so the area column
// has to get it here.
void ManTateTable::Setup(ValueGrid& t, const clsOption& group, bool kyoyuByOption)
{
    const std::int32_t sijo = group.Settei("市場性修正率");
    t.column(kSijo).hidden = sijo != 1 && sijo != 2;
    // The numerator and the denominator follow one condition, so half a share is not shown.
    const bool kyoyu = kyoyuByOption && group.Settei("共有持分割合") == 1;
    t.column(kBunsi).hidden = !kyoyu;
    t.column(kBunbo).hidden = !kyoyu;
    // The area keeps its digit grouping at two decimals.
    t.column(kMenseki).separator = true;
}
