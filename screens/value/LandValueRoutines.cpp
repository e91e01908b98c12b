/*
 * Fills, formats and sums the tables of the farmland and forest value screens. Both share the land
 * table, whose column numbers come from landColumns, so the code addresses a column by its role
 * and treats 0 as absent. The forest also builds a lot value table while its lots are loaded, and
 * its lump sum comes from there. CalcIkkatuKakaku therefore needs the land rows and, on the
 * forest, the lot rows to be in place.
 */
#include "screens/value/LandValueRoutines.h"

#include "document/TreeSums.h"
#include "screens/value/CostTableLoader.h"
#include "screens/value/LandValueLayout.h"
#include "screens/value/ValueScreenModel.h"

using namespace value;

namespace {

// Lot-value rows take the lot-correction rows' lowest height (points).
constexpr double kLotValueRowPoints = 11;

// A part of the lot text on both screens: its item, the farmland's and the
// forest's heading, the land-table column it needs (none: always there) and
// whether it reads "必要なし" when empty.
struct LandPart {
    HoseiBunMaker::Item item;
    const char* farmLabel;
    const char* forestLabel;
    // A pointer to a member, so one entry serves both screens: for quelbo it yields 13 on the
    // farmland and 12 on the forest.
    int LandColumns::*column;
    bool fill;
};
using LandItem = HoseiBunMaker::Item;
// The order here is the order of the parts in the text. SenyuRitu appears three times with
// different columns, so an entry is told apart by its column and not by its item.
const LandPart kLandParts[] = {
    {LandItem::Kakusa, "　個別格差：", "　個別格差：", nullptr, true},
    {LandItem::SenyuRitu, "　占有減価修正：", "　占有減価率：", &LandColumns::senyu, false},
    {LandItem::Chiseki, "　地積：", "　地積：", nullptr, false},
    {LandItem::SenyuRitu, "　占有減価修正：", "", &LandColumns::senyuShusei, false},
    {LandItem::Tatetuke, "", "", nullptr, true},
    {LandItem::Kyoyu, "　共有持分割合：", "　共有持分割合：", &LandColumns::bunsi, false},
    {LandItem::Sijo, "　市場性修正　：", "　市場性修正率：", &LandColumns::sijo, true},
    {LandItem::Quelbo, "　競売市場性修正　：", "　競売市場性修正率：", &LandColumns::quelbo, false},
    {LandItem::SenyuRitu, "　占有減価修正：", "　占有減価率：", &LandColumns::senyuAfter, false},
    {LandItem::SenyuGaku, "　占有減価実額：", "　占有減価実額：", &LandColumns::senyuGaku, false},
    {LandItem::KojoRitu, "　その他の控除減価率：", "　その他の控除減価率：", &LandColumns::kojoRitu, false},
    {LandItem::KojoGaku, "　その他の控除減価額：", "　その他の控除減価額：", &LandColumns::kojoGaku, false},
};

}  // namespace

void LandValueRoutines::SetupSpreadCols(ValueScreenModel& m)
{
    const clsOption& o = m.option;
    const LandColumns c = landColumns(kind_);
    ValueGrid& t = m.grid(kToti);
    const std::int32_t share = o.Settei("共有持分割合");
    const std::int32_t market = o.Settei("市場性修正率");
    // The numerator and denominator columns are shown or hidden together, as the share needs both.
    ShowColumn(t, c.bunsi, share == 1);
    ShowColumn(t, c.bunbo, share == 1);
    // The market column keeps its own format.
    ShowColumn(t, c.sijo, market == 1 || market == 2);
    FormatFrom(t, c.quelbo, o, "競売市場性修正率");
    ShowColumn(t, c.quelbo, true);
    // On the forest c.senyuShusei is 0, the mark for a column the table does not have.
    SetupSenyuColumns(t, o, c.senyu, c.senyuAfter, c.senyuGaku, c.senyuShusei);
    SetupKojoColumns(t, o, c.kojoRitu, c.kojoGaku);
}

void LandValueRoutines::LoadTotiRows(ValueScreenModel& m, dao::Database& db)
{
    CostTableLoader::LoadLandValues(m, db);
}

void LandValueRoutines::LoadKakutiRows(ValueScreenModel& m, dao::Database& db)
{
    if (kind_ != ValueScreenKind::H294) {
        CostTableLoader::LoadKakuti(m, db);
        return;
    }
    ValueGrid& lots = m.grid(kLotValue);
    // Emptied first, because the callback below adds one row per lot and a second load would
    // otherwise append to the old rows.
    lots.clearRows();
    CostTableLoader::LoadKakuti(m, db, [&](const QString& no, const QString& list) {
        const int r = lots.addRow(0, 0, QString(), list);
        lots.setText(kLotNo, r, no);
        // The lot's leaf properties as stored, never the lot totals saved before.
        const double land = SumGroupHyokagaku(db, m.report, m.group, no, QStringLiteral("F_KISO_KAKAKU"), true);
        const double trees = SumRyubokuField(db, m.report, m.group, no, QStringLiteral("F_IKKATU_KAKAKU"));
        lots.setValue(kLotToti, r, land);
        lots.setValue(kLotRyuboku, r, trees);
        // Land of 3,000,000 with trees of 500,000 gives a lot value of 3,500,000. It is not
        // rounded here; rounding waits for the lump sum.
        lots.setValue(kLotHyoka, r, land + trees);
        lots.row(r).height = kLotValueRowPoints;
    });
}

HoseiBunMaker::Style LandValueRoutines::HoseiStyle(const ValueScreenModel& m) const
{
    (void)m;
    const bool forest = kind_ == ValueScreenKind::H294;
    const LandColumns c = landColumns(kind_);
    HoseiBunMaker::Style s;
    for (const LandPart& p : kLandParts) {
        const int col = p.column ? c.*p.column : 0;
        // Two cases must be kept apart: an entry without a column is kept with column 0, while one
        // whose column is 0 on this screen is dropped. The farmland thus gets all twelve parts and
        // the forest eleven, without senyuShusei.
        if (p.column && col == 0)
            continue;  // a column this screen lacks
        s.parts.push_back({p.item, QString::fromUtf8(forest ? p.forestLabel : p.farmLabel), col, p.fill});
    }
    return s;
}

// On the forest the land total stays unrounded and the lump sum is the rounded sum of the lot
// values. On the farmland the rounded land sum serves as both total and lump sum.
void LandValueRoutines::CalcIkkatuKakaku(ValueScreenModel& m)
{
    const LandColumns c = landColumns(kind_);
    QString tag;
    const double land = SumColumn(m.grid(kToti), c.hyoka, tag);
    BuildingField& total = m.totals[3];
    if (kind_ == ValueScreenKind::H294) {
        total.setValue(land);
        // Must be stored before the next SumColumn call, which is given the same tag variable for
        // the lots.
        total.tag = tag;
        const double lots = SumColumn(m.grid(kLotValue), kLotHyoka, tag);
        m.ikkatu.setValue(RoundIkkatu(m, lots));
        m.ikkatu.tag = tag;
        return;
    }
    const double lump = RoundIkkatu(m, land);
    total.setValue(lump);
    total.tag = tag;
    m.ikkatu.setValue(lump);
    m.ikkatu.tag = tag;
}
