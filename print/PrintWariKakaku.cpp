/*
 * Prints two ways of dividing a group's price. PrintWariKakaku makes a ruled table with one
 * formula per valued property, and PrintTisekiAnbun writes unruled 17 mm blocks that divide the
 * land price by area, the last land taking what the others leave. The resulting prices are read
 * from the records and not worked out here. Both advance run.CurY row by row, start a new page
 * when a row does not fit, and end with a 6 mm gap and the 12 point font.
 */
#include "print/PrintWariKakaku.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <cmath>
#include <vector>

namespace {

const QString kMinchoWari = QStringLiteral("ＭＳ 明朝");

// A stored amount as whole yen; a group's land price can pass 32 bits.
std::int64_t wariYen(const vb::Variant& value)
{
    // Halves round away from zero, so 1234.5 becomes 1235.
    return std::llround(CnvNumVal(value));
}

std::vector<std::int32_t> anbunLands(clsPrintRpt& run, std::int32_t group)
{
    // COALESCE keeps lands whose F_TOTI_TYPE is null, since a bare comparison with null would drop
    // them. The F_ROW order also decides which land comes last and is shown as the remainder.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 2 "
        "AND COALESCE(F_TOTI_TYPE, 0) <> 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::int32_t> lands;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext())
        lands.push_back(CnvLngVal(rs.value(0)));
    return lands;
}

}  // namespace

void PrintWariKakaku(clsPrintRpt& run, std::int32_t group)
{
    // The caption is drawn before the list is read, so it appears even for a group without valued
    // properties.
    PrintWariKakakuHead(run);
    for (const ValuedNode& n : ListValuedNodes(run, group, false)) {
        if (!RowFits(run, 9)) {
            run.AddRptPage(12);
            PrintWariKakakuHead(run);
        }
        const auto rec = ReadNodeRec(run, n.kind, n.node);
        run.SetFont(10, false, kMinchoWari);
        DrawWariKakakuRow(run, 9);
        PrintBukkenNoCell(run, n.node);
        // The three cells read across as one formula, price 円× share % equals allotted price 円;
        // the only inner rule is the one after the number.
        DrawRightValue(run, 86, 2, TableAmount(*rec, "F_CHOSEI_KAKAKU") + QStringLiteral("円×"));
        DrawRightValue(run, 99, 2,
                       TableRate(run, *rec, "F_KOSEIHI", QStringLiteral("構成割合")) + QStringLiteral("%") + run.TogoMark);
        DrawRightValue(run, 137, 2, TableAmount(*rec, "F_WARI_KAKAKU") + QStringLiteral("円"));
        run.CurY += 9;
    }
    run.CurY += 6;
    run.SetFont(12, false, kMinchoWari);
}

void PrintWariKakakuHead(clsPrintRpt& run)
{
    BeginCaptionBlock(run, 9);
    DrawWariKakakuRow(run, 9);
    DrawCentredValue(run, 33, 11, 2, QStringLiteral("物件"));
    DrawCentredValue(run, 44, 100, 2, QStringLiteral("各物件に対する割付"));
    run.CurY += 9;
}

void DrawWariKakakuRow(clsPrintRpt& run, double height)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 111, height);
    run.DrawLine(44, run.CurY, 44, run.CurY + height);
}

void PrintTisekiAnbun(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const std::int64_t landPrice = wariYen(g.COLDATA(ClsTGroup::col("F_TOTI_KEI")));
    const QString wholeArea =
        vb::Format(vb::Variant(CnvNumVal(g.COLDATA(ClsTGroup::col("F_TISEKI_KEI")))), QStringLiteral("#,##0.00"));
    const std::vector<std::int32_t> lands = anbunLands(run, group);
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < lands.size(); ++k) {
        // A block stays whole on one page. There is no caption to repeat after a break.
        if (!RowFits(run, 17))
            run.AddRptPage(12);
        const auto land = ReadLandRec(run, lands[k]);
        const QString number = GetBukkenNo(run.Db(), lands[k]);
        DrawLeftValue(run, 33, 0, 1, QStringLiteral("物件") + number);
        // Each land but the last shows price × own area over whole area. The last shows the price
        // minus the sum so far: with 10,000,000 and two earlier lands at 3,333,333 it reads
        // 10,000,000円－6,666,666円. A single land goes straight to this form with a sum of 0.
        if (k + 1 < lands.size()) {
            DrawRightValue(run, 78, 9, FormatYen(landPrice) + QStringLiteral("円×"));
            DrawRightValue(run, 142, 6, QStringLiteral("物件") + number + QStringLiteral("の地積：") + FmtTiseki(*land));
            run.SetPen(1, 1, 0);
            // The fraction bar, between the land's area above and the whole area below.
            run.DrawLine(79, run.CurY + 11, 143, run.CurY + 11);
            DrawRightValue(run, 142, 12, QStringLiteral("全体地積：") + wholeArea);
        } else {
            DrawRightValue(run, 78, 9, FormatYen(landPrice) + QStringLiteral("円－"));
            DrawRightValue(run, 119, 9, FormatYen(sum) + QStringLiteral("円"));
        }
        const std::int64_t price = wariYen(land->COLDATA(QStringLiteral("F_KISO_KAKAKU")));
        // Always "＝": the report's equals mark belongs to the tables' captions.
        DrawRightValue(run, 186, 9, QStringLiteral("＝") + FormatYen(price) + QStringLiteral("円"));
        // Adds the rounded figure just printed, so the last block subtracts exactly the amounts
        // the reader has seen.
        sum += price;
        run.CurY += 17;
    }
    run.CurY += 6;
    run.SetFont(12, false, kMinchoWari);
}
