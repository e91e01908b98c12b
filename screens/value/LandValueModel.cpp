#include "screens/value/LandValueModel.h"

#include "platform/dao/Database.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKakuti.h"

using namespace value;

LandValueModel::LandValueModel(ValueScreenKind kind) : ValueScreenModel(kind), land_(landColumns(kind))
{
    // The lump sum is a sum only, like the family's totals: a typed one would
    // give way to the sum at once, so the box takes no typing at all.
    ikkatu.locked = true;
    Clear();
}

const std::vector<GroupText>& LandValueModel::GroupTexts() const
{
    return landGroupTexts(kind());
}

void LandValueModel::SaveBukkenData(dao::Database& db) const
{
    WriteRows(db, grid(kToti), {{"F_SISAN_KAKAKU", land_.hyoka}, {"F_HYOKAGAKU", land_.hyoka}});
}

void LandValueModel::SaveKakutiData(dao::Database& db) const
{
    ValueScreenModel::SaveKakutiData(db);
    if (kind() != ValueScreenKind::H294)
        return;
    const ValueGrid& lots = grid(kLotValue);
    for (int i = 1; i <= lots.rowCount(); ++i) {
        ClsTKakuti k;
        k.Clear();
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(group), vb::Variant(lots.text(kLotNo, i))};
        k.ReadLinkRow(db, keys);
        k.COLDATA("F_ROW", vb::Variant(std::int32_t(i)));
        k.COLDATA("F_TOTI_KEI", vb::Variant(lots.value(kLotToti, i)));
        k.COLDATA("F_RYUBOKU_KEI", vb::Variant(lots.value(kLotRyuboku, i)));
        k.COLDATA("F_IKKATU_KAKAKU", vb::Variant(lots.value(kLotHyoka, i)));
        k.WriteLinkRow(db, keys);
    }
}
