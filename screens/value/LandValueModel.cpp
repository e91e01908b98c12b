#include "screens/value/LandValueModel.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"

using namespace value;

LandValueModel::LandValueModel(ValueScreenKind kind) : ValueScreenModel(kind), land_(landColumns(kind))
{
    // Both boxes show sums only: a typed lump sum would give way to the sum
    // at once, so the box takes no typing at all.
    totals[3].locked = true;
    ikkatu.locked = true;
    Clear();
}

void LandValueModel::Clear()
{
    ValueScreenModel::Clear();
    for (const GroupText& t : groupTexts())
        texts[t.index].clear();
}

void LandValueModel::LoadRecords(dao::Database& db)
{
    LoadGroupData(db);
    routines().LoadTotiRows(*this, db);
    routines().LoadKakutiRows(*this, db);
}

void LandValueModel::LoadComputations()
{
    // No row is computed: every parcel's value is the one its land screen stored.
    routines().CalcIkkatuKakaku(*this);
}

void LandValueModel::LoadGroupData(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    ClsTGroup g;
    g.Clear();
    if (!g.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)}))
        return;
    for (const GroupText& t : groupTexts())
        texts[t.index] = CnvStrVal(g.COLDATA(t.column));
    ikkatu.setValue(g.COLDATA("F_IKKATU_KAKAKU").toDouble());
}

void LandValueModel::Save(dao::Database& db)
{
    if (report == 0 || group == 0)
        return;
    SaveGroupData(db);
    SaveBukkenData(db);
    SaveKakutiData(db);
    SumParentHyokagaku(db, report, group);
}

void LandValueModel::SaveGroupData(dao::Database& db) const
{
    ClsTGroup g;
    g.Clear();
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(group)};
    g.ReadLinkRow(db, keys);
    for (const GroupText& t : groupTexts()) {
        const auto it = texts.find(t.index);
        g.COLDATA(t.column, vb::Variant(it == texts.end() ? QString() : it->second));
    }
    const double lump = ikkatu.number();
    g.COLDATA("F_IKKATU_KAKAKU", vb::Variant(lump));
    g.COLDATA("F_UTIWAKE_TOTAL", vb::Variant(lump));
    g.WriteLinkRow(db, keys);
}

void LandValueModel::SaveBukkenData(dao::Database& db) const
{
    const ValueGrid& t = grid(kToti);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        if (row.node == 0)
            continue;
        std::unique_ptr<TableRecord> rec = NewBukkenRec(row.kind);
        if (!rec)
            continue;
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(row.node)};
        // A parcel whose land row is gone is skipped; none is added here.
        if (!rec->ReadLinkRow(db, keys))
            continue;
        const double value = t.value(land_.hyoka, r);
        rec->COLDATA("F_SISAN_KAKAKU", vb::Variant(value));
        rec->COLDATA("F_HYOKAGAKU", vb::Variant(value));
        rec->WriteLinkRow(db, keys);
    }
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
