/*
 * Turns stored floor rows into a list by position, and that list into a total, a sentence and
 * stored rows again. An element's index plus 1 is its F_ROW, so gaps between rows survive a save
 * and a load. Trailing empty rows count for nothing: ComposeBun and Save both cut them off through
 * lastDataRow. Load and Save address the same set of rows through ownerOf.
 */
#include "screens/general/frmDlgYukaMenModel.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/ItemRegistry.h"
#include "document/Touten.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTYukaMen.h"

#include <cstdlib>

namespace frmDlgYukaMenModel {

namespace {

// The kind is part of the key, so replacing the registered rows of a building leaves its current
// rows alone, and the other way round.
TableRecord::OwnerKey ownerOf(std::int32_t report, std::int32_t node, std::int16_t kind)
{
    return TableRecord::ownerKey(report, node, "F_MEN_KBN", kind);
}

// Returns a count, not an index: data, empty, data, empty gives 3, and a list without data gives
// 0.
std::size_t lastDataRow(const std::vector<Row>& rows)
{
    std::size_t last = rows.size();
    while (last > 0 && !rows[last - 1].HasData())
        --last;
    return last;
}

}  // namespace

QStringList FloorKinds()
{
    return {QStringLiteral("地下"), QStringLiteral("塔屋"), QStringLiteral("延べ"), QStringLiteral("駐車")};
}

// The kind is tested before the floors, so "一括" over floors 2 to 5 still counts once. Without such
// a kind, 2 to 5 gives |5 - 2| + 1 = 4, and an area of 100 adds 400 to the total. The absolute
// value makes 5 to 2 count the same.
int Multiplier(const Row& row)
{
    if (row.kind == QStringLiteral("一括"))
        return 1;
    if (row.kind == QStringLiteral("立駐") || row.kind == QStringLiteral("駐車"))
        return 0;
    if (row.sita == 0 || row.ue == 0)
        return 1;
    return std::abs(int(row.ue) - int(row.sita)) + 1;
}

double Total(const std::vector<Row>& rows)
{
    double sum = 0;
    for (const Row& r : rows)
        sum += r.men * Multiplier(r);
    return sum;
}

QString ComposeBun(const std::vector<Row>& rows)
{
    const std::size_t last = lastDataRow(rows);
    // Once one row names a kind, rows without one get two full-width blanks, the width of a
    // two-character kind, so that the floors line up.
    bool anyKind = false;
    for (std::size_t i = 0; i < last; ++i)
        anyKind = anyKind || !rows[i].kind.isEmpty();
    QString bun;
    for (std::size_t i = 0; i < last; ++i) {
        const Row& r = rows[i];
        // Empty rows before the first line start no line of their own.
        if (!bun.isEmpty())
            bun += QStringLiteral("\r\n");
        if (!r.kind.isEmpty())
            bun += r.kind;
        else if (anyKind)
            bun += QStringLiteral("　　");
        // Floors 1 to 3, approximate, with an area of 1234.5 read "1階～3階約1,234.50㎡" before
        // ConvTouten. With a single floor the "～" is left out.
        if (r.sita != 0)
            bun += QString::number(r.sita) + QStringLiteral("階");
        if (r.ue != 0) {
            if (r.sita != 0)
                bun += QStringLiteral("～");
            bun += QString::number(r.ue) + QStringLiteral("階");
        }
        if (r.yaku)
            bun += QStringLiteral("約");
        if (r.men != 0)
            bun += FmtPrint(vb::Variant(r.men), QStringLiteral("#,##0.00")) + QStringLiteral("㎡");
    }
    return ConvTouten(bun);
}

std::vector<Row> Load(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind)
{
    std::vector<Row> out;
    if (report == 0 || node == 0)
        return out;
    dao::Recordset rs =
        TableRecord::OpenLines(db, ClsTYukaMen::tableDef(), ownerOf(report, node, kind), {QStringLiteral("F_ROW")});
    for (; !rs.eof(); rs.moveNext()) {
        ClsTYukaMen y;
        y.RsToObj(rs);
        const std::int32_t row = CnvLngVal(y.COLDATA(ClsTYukaMen::col("F_ROW")));
        // A row number below 1 has no element to go to; row - 1 would index outside the list.
        if (row < 1)
            continue;
        // Stored rows 1 and 3 give three elements, the second one empty.
        if (out.size() < std::size_t(row))
            out.resize(std::size_t(row));
        Row& r = out[std::size_t(row - 1)];
        r.kind = CnvStrVal(y.COLDATA(ClsTYukaMen::col("F_KAI_KBN")));
        r.sita = std::int16_t(CnvLngVal(y.COLDATA(ClsTYukaMen::col("F_SITA"))));
        r.ue = std::int16_t(CnvLngVal(y.COLDATA(ClsTYukaMen::col("F_UE"))));
        r.yaku = CnvLngVal(y.COLDATA(ClsTYukaMen::col("F_YAKU_CHK"))) != 0;
        r.men = CnvNumVal(y.COLDATA(ClsTYukaMen::col("F_YUKA_MEN")));
    }
    return out;
}

void Save(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
          const std::vector<Row>& rows)
{
    if (report == 0 || node == 0)
        return;
    const std::size_t last = lastDataRow(rows);
    // Sized once and not grown afterwards, because ptrs keeps the addresses of its elements. With
    // no data at all the list is empty and the stored rows are replaced by none.
    std::vector<ClsTYukaMen> lines(last);
    std::vector<const TableRecord*> ptrs;
    for (std::size_t i = 0; i < last; ++i) {
        ClsTYukaMen& y = lines[i];
        const Row& r = rows[i];
        y.Clear();
        y.COLDATA(ClsTYukaMen::col("F_ROW"), vb::Variant(std::int32_t(i + 1)));
        y.COLDATA(ClsTYukaMen::col("F_MEN_KBN"), vb::Variant(kind));
        y.COLDATA(ClsTYukaMen::col("F_KAI_KBN"), vb::Variant(r.kind));
        y.COLDATA(ClsTYukaMen::col("F_SITA"), vb::Variant(r.sita));
        y.COLDATA(ClsTYukaMen::col("F_UE"), vb::Variant(r.ue));
        y.COLDATA(ClsTYukaMen::col("F_YAKU_CHK"), vb::Variant(std::int16_t(r.yaku ? 1 : 0)));
        y.COLDATA(ClsTYukaMen::col("F_YUKA_MEN"), vb::Variant(r.men));
        ptrs.push_back(&y);
    }
    dao::Transaction tx(db);
    TableRecord::ReplaceLines(db, ClsTYukaMen::tableDef(), ownerOf(report, node, kind), ptrs);
    TouchPropUpdate(db, report);
    tx.commit();
}

}  // namespace frmDlgYukaMenModel
