/*
 * Defines T_JITEN and saves, reads and decodes a node's correction table. The settings and the
 * periods share one table and differ by F_COL, so they are replaced together and come back in one
 * ordered set.
 */
#include "records/ClsTJiten.h"

#include "common/Rounding.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

namespace {

// The second index also holds the settings row, whose date columns contain codes instead of dates.
const schema::TableDef kJitenTable = schema::makeTable("T_JITEN", ClsTJiten::kColumns, {
    {schema::kLinkIndex, ClsTJiten::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_COL")},
    {"F_DATE", ClsTJiten::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_DATE_START", "F_DATE_END")},
});

}  // namespace

ClsTJiten::ClsTJiten() : TableRecordOf(kJitenTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTJiten::tableDef()
{
    return kJitenTable;
}

// Both arguments are copies, so the insertion and the numbering leave the caller's records alone.
// Two periods give three rows with F_COL 0, 1 and 2.
void ClsTJiten::SaveTable(dao::Database& db, std::int32_t report, std::int32_t node,
                          ClsTJiten settings, std::vector<ClsTJiten> periods)
{
    // The settings row goes first, as F_COL 0.
    periods.insert(periods.begin(), std::move(settings));
    ReplaceLines(db, kJitenTable, ownerKey(report, node), numberLines(periods, name("F_COL"), 0));
}

dao::Recordset ClsTJiten::SelectLines(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return OpenLines(db, kJitenTable, ownerKey(report, node), {name("F_COL")});
}

// The code is stored as text and is compared as a number: "2" gives 2, "3" gives 0.
int ClsTJiten::IntervalCode(const vb::Variant& dateStart)
{
    const double code = CnvNumVal(dateStart);
    return code == 1 ? 1 : code == 2 ? 2 : 0;
}

int ClsTJiten::RateBasisCode(const vb::Variant& dateEnd)
{
    return CnvNumVal(dateEnd) == 1 ? 1 : 0;
}
