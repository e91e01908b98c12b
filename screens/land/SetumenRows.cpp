/*
 * Moves the road rows of a valuation group between the database and a vector in which F_ROW n is
 * entry n - 1. Both directions go through ClsTSetumen records and the same report and group key.
 * Saving writes the empty rows as well, so each road keeps its place in the grid when it is loaded
 * again.
 */
#include "screens/land/SetumenRows.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTSetumen.h"

std::vector<SetumenRoad> LoadSetumenRows(dao::Database& db, std::int32_t report, std::int32_t group)
{
    // Sized before anything is read, so callers can index all rows even when a code is 0 or
    // nothing is stored.
    std::vector<SetumenRoad> rows(kSetumenRows);
    if (report == 0 || group == 0)
        return rows;
    dao::Recordset rs = TableRecord::OpenLines(db, ClsTSetumen::tableDef(), TableRecord::ownerKey(report, group),
                                               {QString::fromLatin1(ClsTSetumen::name("F_ROW"))});
    for (; !rs.eof(); rs.moveNext()) {
        ClsTSetumen rec;
        rec.RsToObj(rs);
        const std::int32_t row = CnvLngVal(rec.COLDATA(ClsTSetumen::col("F_ROW")));
        // Keeps the index below within the vector. If two records carried the same F_ROW, the one
        // read later would win.
        if (row < 1 || row > kSetumenRows)
            continue;
        SetumenRoad& r = rows[static_cast<std::size_t>(row - 1)];
        r.houi = CnvStrVal(rec.COLDATA(ClsTSetumen::col("F_HOUI")));
        r.yaku = CnvStrVal(rec.COLDATA(ClsTSetumen::col("F_FUKUIN_YAKU")));
        r.fukuin = CnvNumVal(rec.COLDATA(ClsTSetumen::col("F_FUKUIN")));
        r.hoso = CnvStrVal(rec.COLDATA(ClsTSetumen::col("F_HOSO")));
        r.doro = CnvStrVal(rec.COLDATA(ClsTSetumen::col("F_DORO")));
        r.kijun = CnvStrVal(rec.COLDATA(ClsTSetumen::col("F_KENTIKU_KIJUN")));
    }
    return rows;
}

void SaveSetumenRows(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<SetumenRoad>& rows)
{
    if (report == 0 || group == 0)
        return;
    // Given its full size at once because lines keeps pointers into it; growing it later would
    // leave them dangling.
    std::vector<ClsTSetumen> records(kSetumenRows);
    std::vector<const TableRecord*> lines;
    for (int i = 0; i < kSetumenRows; ++i) {
        ClsTSetumen& rec = records[static_cast<std::size_t>(i)];
        rec.Clear();
        // Positions past the end of the input are written as empty roads of width 0.
        const SetumenRoad r = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : SetumenRoad{};
        rec.COLDATA(ClsTSetumen::col("F_ROW"), vb::Variant(std::int32_t{i + 1}));
        rec.COLDATA(ClsTSetumen::col("F_HOUI"), vb::Variant(r.houi));
        rec.COLDATA(ClsTSetumen::col("F_FUKUIN_YAKU"), vb::Variant(r.yaku));
        rec.COLDATA(ClsTSetumen::col("F_FUKUIN"), vb::Variant(r.fukuin));
        rec.COLDATA(ClsTSetumen::col("F_HOSO"), vb::Variant(r.hoso));
        rec.COLDATA(ClsTSetumen::col("F_DORO"), vb::Variant(r.doro));
        rec.COLDATA(ClsTSetumen::col("F_KENTIKU_KIJUN"), vb::Variant(r.kijun));
        lines.push_back(&rec);
    }
    // The records are complete before the transaction opens, so it spans just the two writes.
    // commit() must stay last: an exception from either write then skips it.
    dao::Transaction tx(db);
    TableRecord::ReplaceLines(db, ClsTSetumen::tableDef(), TableRecord::ownerKey(report, group), lines);
    TouchPropUpdate(db, report);
    tx.commit();
}
