/*
 * Moves construction rows between T_KENTIKU records and a KentikuGrid, and fills the grid's combo
 * lists from the master database. One binding table drives both directions, so a column added
 * there is loaded and saved alike. Empty number cells and database Nulls stand for each other,
 * which keeps "not entered" apart from 0. Loading passes values through the grid's setData and so
 * takes on its rounding. SaveKentikuRows wraps WriteKentikuRows for callers that want the error
 * shown rather than raised.
 */
#include "screens/building/core/KentikuRows.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/MstLookup.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKentiku.h"
#include "screens/building/core/KentikuGrid.h"

#include <vector>

namespace {

using G = KentikuGrid;

// Grid column and T_KENTIKU column, texts kept as text.
struct KentikuBinding {
    int column;
    int field;
};

// G::Sentaku has no entry, so the selection mark is neither loaded nor saved.
constexpr KentikuBinding kKentikuBindings[] = {
    {G::Fumei, ClsTKentiku::col("F_KENTIKU_FUMEI")},     {G::DateType, ClsTKentiku::col("F_DATE_TYPE")},
    {G::Nengo, ClsTKentiku::col("F_KEN_NENGO")},         {G::Nen, ClsTKentiku::col("F_KEN_NEN")},
    {G::Tuki, ClsTKentiku::col("F_KEN_TUKI")},           {G::Hi, ClsTKentiku::col("F_KEN_HI")},
    {G::KeikaYaku, ClsTKentiku::col("F_KEIKA_YAKU_CHK")}, {G::Keika, ClsTKentiku::col("F_KEIKA_NEN")},
    {G::HonWari, ClsTKentiku::col("F_HON_WARI")},        {G::SetuWari, ClsTKentiku::col("F_SETU_WARI")},
    {G::TateWari, ClsTKentiku::col("F_TATE_WARI")},      {G::HonZen, ClsTKentiku::col("F_HON_ZEN_NEN")},
    {G::SetuZen, ClsTKentiku::col("F_SETU_ZEN_NEN")},    {G::ZanzonYaku, ClsTKentiku::col("F_ZANZON_YAKU_CHK")},
    {G::HonZanzon, ClsTKentiku::col("F_HON_ZANZON_NEN")}, {G::SetuZanzon, ClsTKentiku::col("F_SETU_ZANZON_NEN")},
    {G::KeikaRitu, ClsTKentiku::col("F_KEIKA_RITU")},    {G::Teiritu, ClsTKentiku::col("F_TEIRITU_RITU")},
    {G::Tuiki, ClsTKentiku::col("F_TUIKI_BUN")},
};

// The shared-use grid has no counterpart for these two columns, so load and save both skip them
// there.
bool isYakuColumn(int column)
{
    return column == G::KeikaYaku || column == G::ZanzonYaku;
}

// Columns not named here go through numeric conversion, among them Fumei, whose cell holds an item
// index.
bool isTextColumn(int column)
{
    return column == G::DateType || column == G::Nengo || column == G::Tuiki;
}

}  // namespace

bool LoadKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, KentikuGrid& grid)
{
    if (report == 0 || node == 0)
        return true;
    // A failure part way leaves the grid with the rows read so far, so the caller has to heed the
    // false result.
    try {
        dao::Recordset rs = TableRecord::OpenLines(db, ClsTKentiku::tableDef(), TableRecord::ownerKey(report, node),
                                                   {QString::fromLatin1(ClsTKentiku::name("F_ROW"))});
        ClsTKentiku rec;
        if (!grid.shared())
            grid.setRowCount(1);
        for (; !rs.eof(); rs.moveNext()) {
            rec.Clear();
            rec.RsToObj(rs);
            const std::int32_t row = CnvLngVal(rec.COLDATA(ClsTKentiku::col("F_ROW")));
            if (row < 1)
                continue;  // not a grid row
            if (grid.shared()) {
                if (row > 2)
                    continue;
            } else if (row >= grid.rowCount()) {
                // Growing to one past the stored row leaves a fresh row below the last one. A
                // record with F_ROW 3 met on a one-row grid gives four rows; row 2 stays fresh if
                // no record fills it.
                grid.setRowCount(row + 1);
            }
            for (const KentikuBinding& b : kKentikuBindings) {
                if (grid.shared() && isYakuColumn(b.column))
                    continue;
                const vb::Variant v = rec.COLDATA(b.field);
                if (isTextColumn(b.column))
                    grid.setData(b.column, row, CnvStrVal(v));
                else if (v.isNull())
                    grid.setData(b.column, row, QString());
                else
                    grid.setData(b.column, row, vb::CStr(CnvNumVal(v)));
            }
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void WriteKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, const KentikuGrid& grid)
{
    if (report == 0 || node == 0)
        return;
    const int n = grid.filledRows();
    // Sized once before the loop because rows collects pointers to these elements; growing the
    // vector later would leave them dangling.
    std::vector<ClsTKentiku> lines(static_cast<std::size_t>(n));
    std::vector<const TableRecord*> rows;
    // Blank rows between filled ones are written too, so that F_ROW matches the grid position on
    // the next load.
    for (int r = 1; r <= n; ++r) {
        ClsTKentiku& rec = lines[static_cast<std::size_t>(r - 1)];
        rec.COLDATA(ClsTKentiku::col("F_ROW"), vb::Variant(std::int32_t{r}));
        for (const KentikuBinding& b : kKentikuBindings) {
            if (grid.shared() && isYakuColumn(b.column))
                continue;  // they keep the record's defaults
            const QString data = grid.data(b.column, r);
            if (isTextColumn(b.column)) {
                rec.COLDATA(b.field, vb::Variant(data));
                continue;
            }
            // Only an empty cell is stored as Null; a typed 0 stays 0.
            double v = 0;
            rec.COLDATA(b.field, grid.number(b.column, r, &v) || !data.isEmpty()
                                     ? vb::Variant(CnvNumVal(vb::Variant(data)))
                                     : vb::Variant::null());
        }
        rows.push_back(&rec);
    }
    TableRecord::ReplaceLines(db, ClsTKentiku::tableDef(), TableRecord::ownerKey(report, node), rows);
}

bool SaveKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, const KentikuGrid& grid)
{
    // Catches VbError alone; other exceptions pass through to the caller.
    try {
        WriteKentikuRows(db, report, node, grid);
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void SetKentikuCombos(dao::Database& mst, KentikuGrid& grid)
{
    auto items = [&](const QString& table) {
        // The list arrives as one tab-separated string. The empty case is handled apart because
        // splitting an empty string would give one blank item.
        const QString list = GetMstList(mst, table, 0, false, 1);
        return list.isEmpty() ? QStringList() : list.split(QLatin1Char('\t'));
    };
    grid.format(G::DateType).comboItems = items(QStringLiteral("T_DATE_TYPE"));
    grid.format(G::Nengo).comboItems = items(QStringLiteral("T_WAREKI"));
}
