/*
 * Separates the real-estate part of a property's value from its machinery part, and keeps the
 * stored values of units in step with the valued shared-use items (type 14) below them. Read takes
 * a picture of the units with their item sums; the caller takes one before changing the tree, and
 * Settle reads a second one afterwards and stores the difference. Of stands apart from that pair
 * and splits one record's value on demand. Nothing is kept between calls and no transaction is
 * opened here, so the caller's own must span the change and Settle.
 */
#include "document/UnitMachinery.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The report's valued shared-use items.
std::vector<std::int32_t> valuedItems(dao::Database& db, std::int32_t report)
{
    // The check flag is part of the selection, so unchecking an item takes it out of every sum
    // here just as deleting it does.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 14 AND F_HYOKA_CHK = 1");
    std::vector<std::int32_t> items;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
    for (; !rs.eof(); rs.moveNext())
        items.push_back(rs.value(0).toLong());
    return items;
}

// A record kind without the column reads as 0, so the same code serves lands, buildings and units.
double column(const TableRecord& rec, const char* name)
{
    return rec.CheckIndex(name) ? CnvNumVal(rec.COLDATA(name)) : 0.0;
}

}  // namespace

bool UnitMachinery::HasMachineryPages(std::int32_t format)
{
    // Formats 1, 12 and 14, and 0 with every format the tree does not know.
    return format == 1 || format == 12 || format == 14 || format <= 0 || format > 20;
}

UnitMachinery::Units UnitMachinery::Read(dao::Database& db, std::int32_t report)
{
    Units units;
    if (report == 0 || !db.isOpen())
        return units;
    struct Row {
        std::int32_t code, kind, group;
    };
    // The rows are copied out and the snapshot closes with its block, before the loop below runs
    // its own queries for each property.
    std::vector<Row> properties;
    {
        static constexpr RecordSql<ClsTTree> sql(
            "SELECT F_CODE, F_BUKKEN_TYPE, F_GROUP_NO FROM T_TREE WHERE F_LINK_CODE = ? "
            "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2)");
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            properties.push_back({rs.value(0).toLong(), rs.value(1).toLong(), rs.value(2).toLong()});
    }
    // The report format is looked up once per group, however many properties the group holds.
    std::map<std::int32_t, bool> machineryGroups;
    for (const Row& p : properties) {
        // A kind without a record class gives null and is passed over; a record that has
        // F_KIKAI_NASHI keeps its own machinery sums and needs no settling.
        const std::unique_ptr<TableRecord> rec = NewBukkenRec(p.kind);
        if (!rec || rec->CheckIndex("F_KIKAI_NASHI"))
            continue;
        auto group = machineryGroups.find(p.group);
        if (group == machineryGroups.end())
            group = machineryGroups.emplace(p.group, HasMachineryPages(GetShosikiType(db, p.group))).first;
        if (!group->second)
            continue;
        // A new list for each property, so no setting carries over from the one before. It starts
        // with 評価額 at 1, so a property counts only if reading its options brings that to 0.
        clsOption o;
        ReadOptionList(o, db, report, p.code);
        // Entered with 0 even when no item lies below: Settle can then tell a unit that had no
        // items from one that was not in the picture.
        if (o.Settei("評価額") == 0)
            units.emplace(p.code, Unit{p.kind, 0});
    }
    if (units.empty())
        return units;

    for (std::int32_t item : valuedItems(db, report)) {
        const auto unit = units.find(GetTopBukken(db, report, item));
        if (unit == units.end())
            continue;
        std::unique_ptr<TableRecord> rec;
        // An item whose row cannot be read adds nothing.
        if (ReadBukkenRec(db, 14, report, item, rec) && rec)
            unit->second.items += rec->COLDATA("F_HYOKAGAKU").toDouble();
    }
    return units;
}

UnitMachinery::Breakdown UnitMachinery::Of(dao::Database& db, std::int32_t report, std::int32_t node,
                                             const TableRecord& rec)
{
    Breakdown b;
    // Only the machinery pages write a land's or building's breakdown price
    // and machinery sums; in another format's group they stay empty (or are
    // left from an earlier format), while its value screen stores the real
    // estate's value, without the items, as F_HYOKAGAKU.
    const bool folded = HasMachineryPages(GetShosikiType(db, GetGroupNo(db, report, node)));
    if (folded && rec.CheckIndex("F_UCHIWAKE_KAKAKU")) {
        b.price = column(rec, "F_UCHIWAKE_KAKAKU");
        b.listed = column(rec, "F_KIKAI_ARI");
        b.unlisted = column(rec, "F_KIKAI_NASHI");
        b.value = column(rec, "F_HYOKAGAKU");
        return b;
    }
    for (std::int32_t item : valuedItems(db, report)) {
        if (GetTopBukken(db, report, item) != node)
            continue;
        std::unique_ptr<TableRecord> kyoyo;
        if (!ReadBukkenRec(db, 14, report, item, kyoyo) || !kyoyo)
            continue;
        const bool listed = CnvNumVal(kyoyo->COLDATA(ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"))) == 1;
        (listed ? b.listed : b.unlisted) += CnvNumVal(kyoyo->COLDATA(ClsTKyoyo::col("F_HYOKAGAKU")));
    }
    // Only the lump-sum table of the machinery pages adds the items into the unit's value.
    const double value = column(rec, "F_HYOKAGAKU");
    // With a stored value of 10,000,000, listed items of 300,000 and unlisted ones of 200,000, a
    // machinery group gives price 9,500,000 and value 10,000,000; any other group gives price
    // 10,000,000 and value 10,500,000.
    b.price = folded ? value - b.listed - b.unlisted : value;
    // Elsewhere nothing adds the items into the stored value.
    b.value = folded ? value : value + b.listed + b.unlisted;
    return b;
}

void UnitMachinery::Settle(dao::Database& db, std::int32_t report, const Units& before)
{
    if (before.empty())
        return;
    for (const auto& [code, now] : Read(db, report)) {
        const auto was = before.find(code);
        if (was == before.end())
            continue;
        const double moved = now.items - was->second.items;
        // The sums are doubles, so a difference under half a millionth counts as no change and the
        // row is not written.
        if (std::abs(moved) < 0.5e-6)
            continue;
        const std::unique_ptr<TableRecord> rec = NewBukkenRec(now.kind);
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(code)};
        // A unit without its row gets none here.
        if (!rec || !rec->ReadLinkRow(db, keys))
            continue;
        // Moving the value by the difference keeps the typed price recoverable: 10,500,000 with
        // items of 500,000 becomes 10,300,000 when an item of 200,000 is unchecked, and less the
        // remaining 300,000 that is still 10,000,000.
        rec->COLDATA("F_HYOKAGAKU", vb::Variant(rec->COLDATA("F_HYOKAGAKU").toDouble() + moved));
        rec->WriteLinkRow(db, keys);
    }
}
