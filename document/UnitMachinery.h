#pragma once

#include <cstdint>
#include <map>

class TableRecord;
namespace dao {
class Database;
}

// A condominium unit's record keeps its appraised value (F_HYOKAGAKU) but
// neither its breakdown price nor its machinery sums, so the machinery value
// screens take a typed breakdown price back as the stored value less the
// valued shared-use items below the unit. That holds only while the stored
// value is the typed price plus exactly those items: whatever changes which
// valued items lie below such a unit (a check box, a deletion, a paste), or
// their stored values outside the value screen (the bulk valuation), moves
// the difference into the unit's value in the same transaction.
class UnitMachinery {
public:
    struct Unit {
        std::int32_t kind = 0;
        double items = 0;  // the stored appraised values of its valued items
    };
    // By node code: every property whose record lacks the machinery sums, in a
    // group valued with the machinery pages, whose appraised value is typed.
    using Units = std::map<std::int32_t, Unit>;

    // Whether a group of this report format is valued with the machinery
    // pages once it holds a shared-use item.
    static bool HasMachineryPages(std::int32_t format);

    // The units of the report as the database holds them now.
    static Units Read(dao::Database& db, std::int32_t report);

    // A property's real-estate breakdown price and the stored appraised values
    // of its valued items beside it, listed in the catalogue of article 3 or
    // not. In a group valued with the machinery pages a land or building keeps
    // them as those pages stored them; a unit keeps neither, so its items'
    // values are read and taken out of its own. In any other group nothing
    // writes them: the price is the property's value and the items' values
    // are read. Every reader of the breakdown price goes through here.
    // Database failures reach the caller.
    struct Breakdown {
        double price = 0;
        double listed = 0;
        double unlisted = 0;
        // The property's appraised value with its items: as stored where the
        // machinery pages fold them into it, else the stored value and theirs.
        double value = 0;
        // The real estate with the items of the catalogue, which go with it:
        // what the printed tables set beside the unlisted machinery.
        double withListed() const { return price + listed; }
    };
    static Breakdown Of(dao::Database& db, std::int32_t report, std::int32_t node, const TableRecord& rec);

    // Adds to each unit's stored value what its valued items gained since
    // `before` (a unit missing from either side is left alone, as is one
    // without its row). Database failures reach the caller.
    static void Settle(dao::Database& db, std::int32_t report, const Units& before);
};
