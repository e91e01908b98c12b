/*
 * Defines T_KOBETU and saves and reads a whole difference grid of one property and kind. Saving
 * flattens the cases into numbered cells and hands them over as one set; reading returns them in
 * the same order, case by case and row by row.
 */
#include "records/ClsTKobetu.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

namespace {

const schema::TableDef kKobetuTable = schema::makeTable("T_KOBETU", ClsTKobetu::kColumns, {
    {schema::kLinkIndex, ClsTKobetu::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_KAKUSA_KBN", "F_COL", "F_ROW")},
});

}  // namespace

ClsTKobetu::ClsTKobetu() : TableRecordOf(kKobetuTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTKobetu::tableDef()
{
    return kKobetuTable;
}

void ClsTKobetu::SaveGrid(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
                          const std::vector<std::vector<ClsTKobetu>>& cases)
{
    std::size_t count = 0;
    for (const auto& column : cases)
        count += column.size();
    std::vector<ClsTKobetu> cells;
    cells.reserve(count);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        for (std::size_t r = 0; r < cases[k].size(); ++r) {
            // Numbers a copy, so the caller's grid stays as it was.
            ClsTKobetu& cell = cells.emplace_back(cases[k][r]);
            // Cases take every second column from 3 on: k = 0, 1, 2 give 3, 5, 7. Rows count from
            // 1 in each case, and the cases may differ in length.
            cell.COLDATA(col("F_COL"), vb::Variant(static_cast<std::int32_t>(2 * k + 3)));
            cell.COLDATA(col("F_ROW"), vb::Variant(static_cast<std::int32_t>(r + 1)));
        }
    }
    // These pointers refer to elements of cells, so they are taken only once cells is complete;
    // adding a cell later could move the elements and leave them dangling.
    std::vector<const TableRecord*> rows;
    rows.reserve(cells.size());
    for (const ClsTKobetu& cell : cells)
        rows.push_back(&cell);
    // The kind is part of the owner key, which limits the replacement to this one grid.
    ReplaceLines(db, kKobetuTable, ownerKey(report, node, name("F_KAKUSA_KBN"), kind), rows);
}

dao::Recordset ClsTKobetu::SelectGrid(dao::Database& db, std::int32_t report, std::int32_t node,
                                      std::int16_t kind)
{
    return OpenLines(db, kKobetuTable, ownerKey(report, node, name("F_KAKUSA_KBN"), kind),
                     {name("F_COL"), name("F_ROW")});
}

// Kinds 3 and 5 share a caption, so a kind cannot be told from its caption.
QString ClsTKobetu::KakusaCaption(int kakusaKbn)
{
    switch (kakusaKbn) {
    case 0: return QStringLiteral("個別格差内訳");
    case 1: return QStringLiteral("地域格差内訳");
    case 2: return QStringLiteral("標準化補正内訳");
    case 3: return QStringLiteral("市場性修正内訳");
    case 4: return QStringLiteral("建物品等比較内訳");
    case 5: return QStringLiteral("市場性修正内訳");
    default: return QString();
    }
}
