/*
 * Describes a value table as a list of columns chosen by two options, the occupancy and the other
 * deduction, and leaves the printing to the shared table code. Each function below builds the
 * layout afresh, so captions, rules and values agree as long as the options do not change in
 * between.
 */
#include "print/PrintHyokaTableIttaiJirei.h"

#include "db/TableRecord.h"
#include "print/CaptionTexts.h"
#include "print/clsPrintRpt.h"

UtiwakeLayout IttaiJireiLayout(const clsPrintRpt& run)
{
    const int senyu = run.Option.Settei(QStringLiteral("占有減価"));
    const int kojo = run.Option.Settei(QStringLiteral("その他の控除減価"));
    const QString ritu = GetRituSuffix(run);
    UtiwakeLayout l;
    l.Left = 91;
    l.LumpX = 91;
    l.LumpWidth = 37;
    l.StoredPriceForOneLot = true;
    // Both helpers put the right edge of the text 1 mm inside the column, so a column at 91 with a
    // width of 14 ends its text at 104.
    const auto auction = [&](double x, double width) {
        return MakeUtiwakeColumn(x, width, x + width - 1,
                                 {QStringLiteral("競売市"), QStringLiteral("場修正"), ritu, QStringLiteral("ウ")},
                                 RateCell("F_QUELBO_RITU", QStringLiteral("競売市場性修正率")));
    };
    const auto senyuRate = [&](double x, double width) {
        return MakeUtiwakeColumn(x, width, x + width - 1,
                                 {QStringLiteral("占有"), QStringLiteral("減価率"), QString(), QStringLiteral("エ")},
                                 SenyuRateCell(QStringLiteral("─　")));
    };
    // Here the occupancy rate stands first but keeps the sign エ, and the auction rate keeps ウ; the
    // formula needs no change, as the order of the factors does not affect the product.
    if (senyu == 1) {
        l.Columns.push_back(senyuRate(91, 14));
        l.Columns.push_back(auction(105, 23));
    } else {
        l.Columns.push_back(auction(91, 14));
        if (senyu == 2)
            l.Columns.push_back(MakeUtiwakeColumn(
                105, 23, 127, {QStringLiteral("占有"), QStringLiteral("減価実額"), QString(), QStringLiteral("エ")},
                AmountCell("F_SENYU_GAKU")));
        else
            l.Columns.push_back(senyuRate(105, 23));
    }
    if (kojo != 2)
        l.Columns.push_back(MakeUtiwakeColumn(
            128, 23, 150,
            {QStringLiteral("その他の"), QStringLiteral("控除減価"), GetKojoSuffix(run, kojo), QStringLiteral("オ")},
            KojoCell()));
    // The formula starts with the signs of the unit table above; no mark.
    QString formula = QStringLiteral("ｱ×ｲ×ｳ") + (senyu == 2 ? QStringLiteral("－ｴ") : QStringLiteral("×ｴ"));
    // Amounts are subtracted and rates multiplied: with occupancy 2 and deduction 1 the formula
    // ends as ｱ×ｲ×ｳ－ｴ－ｵ.
    if (kojo != 2)
        formula += (kojo == 1 ? QStringLiteral("－ｵ") : QStringLiteral("×ｵ"));
    // Without the other deduction the result column also takes its 23 mm and starts at 128.
    l.SetResult(kojo == 2 ? 128 : 151, {QStringLiteral("評価額"), QStringLiteral("(円)"), QString(), formula});
    return l;
}

void PrintHyokaTableIttaiJirei(clsPrintRpt& run, std::int32_t group)
{
    PrintUtiwakeTable(run, group, IttaiJireiLayout(run), true);
}

void PrintHyokaHeadIttaiJirei(clsPrintRpt& run)
{
    IttaiJireiLayout(run).PrintHead(run);
}

void DrawHyokaRowIttaiJirei(clsPrintRpt& run, double height, bool inner)
{
    IttaiJireiLayout(run).DrawRow(run, height, inner);
}
