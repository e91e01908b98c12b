/*
 * Reads and writes a building's T_TATE row, keyed by report and node, and picks which of two dates
 * in the report heading the building screens use.
 */
#include "screens/building/core/TateRecord.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTate.h"

bool LoadTateRecord(dao::Database& db, std::int32_t report, std::int32_t node, ClsTTate& rec)
{
    // Cleared first, so values from an earlier read cannot survive when the node has no row.
    rec.Clear();
    return rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
}

void SaveTateRecord(dao::Database& db, std::int32_t report, std::int32_t node,
                    const std::function<void(ClsTTate&)>& write)
{
    ClsTTate rec;
    if (!LoadTateRecord(db, report, node, rec))
        StartBukkenRow(3, rec);
    write(rec);
    rec.WriteLinkRow(db, {vb::Variant(report), vb::Variant(node)});
}

HyokaDate LoadHyokaDate(dao::Database& db, std::int32_t report)
{
    ClsTHyodai h;
    ReadHyodai(db, report, h);
    HyokaDate d;
    const bool survey = CnvLngVal(h.COLDATA("F_KAKAKU_JITEN_KBN")) == 1;
    d.label = survey ? QStringLiteral("現調日") : QStringLiteral("評価日");
    // The prefix is joined to the four suffixes below: a flag of 1 reads F_GENCHO_NEN for the
    // year, another value F_HYOKA_NEN.
    const char* p = survey ? "F_GENCHO_" : "F_HYOKA_";
    auto col = [&](const char* s) { return QString::fromLatin1(p) + QString::fromLatin1(s); };
    d.era = CnvStrVal(h.COLDATA(col("NENGO")));
    d.year = CnvNumVal(h.COLDATA(col("NEN")));
    d.month = CnvNumVal(h.COLDATA(col("TUKI")));
    d.day = CnvNumVal(h.COLDATA(col("HI")));
    return d;
}
