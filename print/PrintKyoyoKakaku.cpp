/*
 * Prints a group's machinery prices: a heading with the reason text, then a separate small table
 * for each evaluated item. PrintKyoyoKakakuTable reads an item, fits its class text to learn the
 * row height, breaks the page if needed, and draws the caption block and the row. Caption, row and
 * rule drawing all ask kyoyoMarket whether the market column exists, so their column positions
 * agree. Everything is placed from run.CurY, which the caption block and the row each advance past
 * themselves. The result sign collected in run.KyoyoSignList is used later by the breakdown table.
 */
#include "print/PrintKyoyoKakaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/FittedCellText.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kMinchoKyoyo = QStringLiteral("ＭＳ 明朝");

// The setting is shared with the breakdown table, which tests for 1 or 3 instead. So 1 shows the
// market column in both tables, 2 only here and 3 only there.
bool kyoyoMarket(const clsPrintRpt& run)
{
    const std::int32_t setting = run.Option.Settei("供用市場性修正率");
    return setting == 1 || setting == 2;
}

// Codes of the group's machinery nodes (kind 14) marked for evaluation, in F_ROW order. They are
// collected first, so the snapshot is finished with before any table is printed.
std::vector<std::int32_t> kyoyoItems(clsPrintRpt& run, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = ? "
        "AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::int32_t> out;
    dao::Recordset rs =
        run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group), vb::Variant(std::int32_t(14))});
    for (; !rs.eof(); rs.moveNext())
        out.push_back(CnvLngVal(rs.value(0)));
    return out;
}

// Formats a rate with the options read for the item itself, not those of the run, so two items in
// one group can print with different formats.
QString kyoyoFormat(const TableRecord& rec, const char* column, const clsOption& own, const char* item)
{
    return vb::Format(vb::Variant(CnvNumVal(rec.COLDATA(QString::fromLatin1(column)))),
                      own.FormatString(QString::fromUtf8(item)));
}

// The item's class wrapped at 16 units, drawn smaller (down to 6 pt) where
// 10 pt would run over the 9 mm row's foot, the row taller only where 6 pt
// cannot hold it.
FittedCellText kyoyoClass(clsPrintRpt& run, const TableRecord& rec)
{
    return FitCellText(
        run, clsPrintRpt::WrapText(NullToStr(rec.COLDATA(QStringLiteral("F_KIKAIKBN"))).toString(), 16, false), 9);
}

// Draws one item's row at run.CurY, with the height already found by kyoyoClass, then its
// present-value text. On return CurY stands below that text, ready for the next item's table.
void kyoyoRow(clsPrintRpt& run, std::int32_t item, const TableRecord& rec, const FittedCellText& kbn)
{
    clsOption own;
    ReadOptionList(own, run.Db(), run.ReportCode(), item);
    const bool market = kyoyoMarket(run);
    const double height = kbn.height;
    DrawKyoyoKakakuRule(run, height, true);
    run.SetFont(10, false, kMinchoKyoyo);
    run.PrintCellCaption(GetBukkenFullNo(run.Db(), item), 34, run.CurY + 1);
    run.SetFont(kbn.size, false, kMinchoKyoyo);
    DrawLeftValue(run, 44, 47, 2, kbn.text);
    run.SetFont(10, false, kMinchoKyoyo);
    const std::int32_t adopted = CnvLngVal(rec.COLDATA(QStringLiteral("F_SAIYO_GENKA_CHK")));
    // Without the market column the rate column takes over its space: it runs from 121 to 156
    // instead of 121 to 138, and the value ends at 155 instead of 137.
    const double rateRight = market ? 138 : 156;
    if (adopted == 3) {
        // A directly assessed price has no cost and no rates.
        DrawNotApplicable(run, 91, 121, height);
        DrawNotApplicable(run, 121, rateRight, height);
        if (market)
            DrawNotApplicable(run, 138, 156, height);
    } else {
        DrawRightValue(run, 120, 2, TableAmount(rec, "F_SHUTOKU_KAKAKU"));
        // The adopted cost method picks the rate column: 1 reads F_TEI_GENKA_RITU, 2 reads
        // F_SONOTA_GENKA_RITU, and any other value except 3, handled above, reads F_GENKA_RITU.
        const char* rate = adopted == 1 ? "F_TEI_GENKA_RITU" : adopted == 2 ? "F_SONOTA_GENKA_RITU" : "F_GENKA_RITU";
        DrawRightValue(run, rateRight - 1, 2, kyoyoFormat(rec, rate, own, "供用現価率"));
        if (market)
            DrawRightValue(run, 155, 2, kyoyoFormat(rec, "F_KISO_SIJO_RITU", own, "市場性修正率"));
    }
    DrawRightValue(run, 190, 2, TableAmount(rec, "F_KISO_KAKAKU"));
    // The bold foot of the price column belongs at the row's lower edge, so CurY moves first. The
    // further 6 mm separates the table from the text below it.
    run.CurY += height;
    run.DrawBoldLine(156, run.CurY, 192, run.CurY);
    run.CurY += 6;
    run.PrintBun(NullToStr(rec.COLDATA(QStringLiteral("F_GENKA_BUN"))).toString(), run.HoseiFontSize,
                 run.HoseiFontSize == 10.5 ? 86 : 88, 33, 5, false, true);
}

}  // namespace

void PrintKyoyoRiyu(clsPrintRpt& run, std::int32_t group)
{
    if (CountBukken(run.Db(), group, 14, QString(), run.ReportCode()) == 0)
        return;
    QString words = QStringLiteral("機械器具等");
    // With F_KISO_BKNNO_CHK at 0 the heading carries the property numbers. For a list reading 1,
    // F_KISO_BKN_TITLE 1 gives 機械器具等価格（物件1） and any other value gives 物件1（機械器具等）. A nonzero check
    // leaves just 機械器具等.
    if (run.HyodaiNum(ClsTHyodai::col("F_KISO_BKNNO_CHK")) == 0) {
        const QString numbers = ListGroupBukkenNo(run.Db(), run.ReportCode(), group);
        words = run.HyodaiNum(ClsTHyodai::col("F_KISO_BKN_TITLE")) == 1
                    ? QStringLiteral("機械器具等価格（物件") + numbers + QStringLiteral("）")
                    : QStringLiteral("物件") + numbers + QStringLiteral("（機械器具等）");
    }
    PrintItemHeading(run, words, run.KyoyoSignList);
    run.PrintGroupBun(group, QStringLiteral("F_KYOYO_RIYU_BUN"), 4, 12, 72);
}

void PrintKyoyoKakaku(clsPrintRpt& run, std::int32_t group)
{
    PrintKyoyoKakakuTable(run, group);
}

void PrintKyoyoKakakuTable(clsPrintRpt& run, std::int32_t group)
{
    for (std::int32_t item : kyoyoItems(run, group)) {
        const auto rec = ReadNodeRec(run, 14, item);
        // The class text is fitted before anything is drawn because its height decides the page
        // check: a 9 mm row needs 17 + 9 = 26 mm, a taller one correspondingly more.
        const FittedCellText kbn = kyoyoClass(run, *rec);
        // The caption rows and the item's row stay together.
        if (run.BottomY < run.CurY + 17 + kbn.height)
            run.AddRptPage(12);
        PrintKyoyoKakakuHead(run);
        kyoyoRow(run, item, *rec, kbn);
    }
    run.SetFont(12, false, kMinchoKyoyo);
}

void PrintKyoyoKakakuHead(clsPrintRpt& run)
{
    BeginCaptionBlock(run, 17);
    run.PageCanvas->setAlignment(0);
    const bool market = kyoyoMarket(run);
    DrawKyoyoKakakuRule(run, 17, true);
    run.DrawBoldLine(156, run.CurY, 192, run.CurY);
    // The sign calls run column by column from left to right. The price caption must come last,
    // since Current() is read straight after it and has to return the result sign.
    TableSigns signs;
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 47, {QStringLiteral("機械器具"), QStringLiteral("等の区分"), QString()});
    DrawColumnCaption(run, 91, 30, {QStringLiteral("査定再調達原価"), QStringLiteral("(円)"), signs.Factor()});
    DrawColumnCaption(run, 121, market ? 17 : 35, {QStringLiteral("現 価 率"), QString(), signs.Factor()});
    if (market)
        DrawColumnCaption(run, 138, 18,
                          {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), signs.Factor()});
    DrawColumnCaption(run, 156, 36, {QStringLiteral("機械器具等"), QStringLiteral("の価格(円)"), signs.Caption(run)});
    run.KikaiSign = signs.Current();
    run.CurY += 17;
    // The head is printed again for each item, so without this test the same result sign would be
    // added once per table. Only the end of the list is compared; an empty sign adds nothing.
    if (!run.KyoyoSignList.endsWith(run.KikaiSign))
        run.KyoyoSignList += run.KikaiSign;
}

// Reads run.CurY without moving it; the caller advances by the height afterwards. The box spans 33
// to 33 + 159 = 192, and the bold lines at 156 and 192 go over the thin ones, so they are drawn
// last.
void DrawKyoyoKakakuRule(clsPrintRpt& run, double height, bool lines)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    if (lines) {
        std::vector<double> thin{44, 91, 121};
        if (kyoyoMarket(run))
            thin.push_back(138);
        thin.push_back(156);
        for (double x : thin)
            run.DrawLine(x, run.CurY, x, run.CurY + height);
    }
    run.DrawBoldLine(156, run.CurY, 156, run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}
