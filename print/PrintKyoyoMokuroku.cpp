/*
 * Prints the machinery catalogue on pages of its own with a fixed grid in millimetres.
 * PrintKyoyoMokuroku finds the target properties, mokurokuItems turns the machinery of each into
 * seven ready strings, and kyoyoPage and kyoyoRow draw the frame and the rows. All database
 * reading for a target is done before its first page is added, so a target without items leaves no
 * blank page. Row positions come from a local top value, not from run.CurY, which is set only at
 * the end of each target's table. Text that does not fit a cell is cut, because rows never grow.
 */
#include "print/PrintKyoyoMokuroku.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTTree.h"

#include <algorithm>
#include <vector>

namespace {

const QString kMinchoMokuroku = QStringLiteral("ＭＳ 明朝");
constexpr double kKyoyoLeft = 29;
constexpr double kKyoyoRight = 191;
// These values depend on each other: a full page ends at 48 + 12 × 18 = 264 mm. Raising the row
// height or the row count moves the foot of the table down the page.
constexpr double kHeadTop = 36;
constexpr double kRowsTop = 48;
constexpr double kRowHeight = 18;
constexpr int kRowsPerPage = 12;
constexpr double kInnerRules[] = {40, 71, 102, 119, 150, 167};

struct HeadText {
    double x, y, w, h;
    const char16_t* text;
};
constexpr HeadText kHeads[] = {
    {30, 39, 9, 6, u"No"},          {43, 39, 25, 5, u"種類・名称"}, {72, 39, 30, 4, u"記号・型式"},
    {72, 43, 30, 4, u"（製造番号）"}, {103, 39, 14, 4, u"個数"},     {103, 43, 14, 4, u"延長"},
    {120, 40, 29, 5, u"製　作　者"}, {151, 40, 16, 5, u"製造年月"},  {169, 40, 20, 5, u"備考"},
};

// The value boxes of a row, left to right: number, kind and name, model,
// number or length, maker, date, remarks.
struct ValueBox {
    double x, w;
    int alignment;
};
// The order must match Item::values, since kyoyoRow uses one index for both. Each box lies inside
// its rules: the second runs from 41 to 70, between the lines at 40 and 71.
constexpr ValueBox kValues[] = {
    {30, 9, 2}, {41, 29, 0}, {72, 29, 2}, {103, 15, 2}, {120, 29, 0}, {151, 15, 0}, {168, 22, 0},
};
constexpr int kRemarks = 6;

// Seven strings in the order of kValues; the row loop runs over the size of kValues, so both must
// keep the same length.
struct Item {
    QString values[7];
};

// Draws the outer edges with pen (1, 3, 0) and the inner rules with (1, 1, 0). It leaves the
// second pen set, and the horizontal lines callers draw next depend on that.
void verticals(clsPrintRpt& run, double top, double bottom)
{
    run.SetPen(1, 3, 0);
    run.DrawLine(kKyoyoLeft, top, kKyoyoLeft, bottom);
    run.DrawLine(kKyoyoRight, top, kKyoyoRight, bottom);
    run.SetPen(1, 1, 0);
    for (double x : kInnerRules)
        run.DrawLine(x, top, x, bottom);
}

// Starts a new page and draws everything above the rows: title, optional note, property number box
// and column captions. Rows may then be drawn from kRowsTop down.
void kyoyoPage(clsPrintRpt& run, const QString& number, bool note)
{
    run.AddRptPage(12);
    run.KikaiPageFlag = 1;
    run.PageCanvas->setAlignment(0);
    run.SetFont(12, false, kMinchoMokuroku);
    run.DrawTextAt(31, 20, 58, 6, QStringLiteral("機械器具等目録"));
    if (note) {
        run.SetFont(10, false, kMinchoMokuroku);
        run.DrawTextAt(31, 28, 88, 6, QStringLiteral("※工場抵当法第３条による登記なし"));
        run.SetFont(12, false, kMinchoMokuroku);
    }
    run.DrawBox(122, 20, 69, 10);
    run.DrawLine(146, 20, 146, 30);
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(124, 23, 20, 5, QStringLiteral("物件番号"));
    run.DrawTextAt(147, 23, 42, 5, number);

    // Set again here because only the top edge of the head uses this pen; the line under the head
    // is drawn with the one verticals leaves behind.
    run.SetPen(1, 3, 0);
    run.DrawLine(kKyoyoLeft, kHeadTop, kKyoyoRight, kHeadTop);
    verticals(run, kHeadTop, kRowsTop);
    run.DrawLine(kKyoyoLeft, kRowsTop, kKyoyoRight, kRowsTop);
    run.SetFont(10, false, kMinchoMokuroku);
    for (const HeadText& h : kHeads)
        run.DrawTextAt(h.x, h.y, h.w, h.h, QString::fromUtf16(h.text));
}

// The text cut to the lines of its box: wrapped to the box's width in bytes
// and no more lines than the box is high, as a fixed box shows it.
QString boxText(clsPrintRpt& run, const QString& text, double widthMm, double heightMm, double size)
{
    // A half-width character is taken as half the point size, converted to millimetres. At 10 pt
    // that is 10 × 25.4 / 72 / 2 = 1.76 mm, so a 29 mm box takes 16 bytes. The minimum of 2 leaves
    // room for one full-width character in a very narrow box.
    const double halfWidthMm = size * 25.4 / 72 / 2;
    const int bytes = std::max(2, int(widthMm / halfWidthMm));
    QStringList lines = clsPrintRpt::SplitLines(text, bytes);
    // The measured height is in twips, 1440 to the inch; 200 twips would be 3.53 mm, giving four
    // lines in 16 mm. The measurement follows the current font, so the caller must set it first.
    // At least one line is kept, even when the measured height is 0.
    const double lineMm = run.MeasureText(QStringLiteral("Ａ")).height() * 25.4 / 1440;
    const int fit = std::max(1, lineMm > 0 ? int(heightMm / lineMm) : 1);
    if (lines.size() > fit)
        lines = lines.mid(0, fit);
    return lines.join(QStringLiteral("\r\n"));
}

void kyoyoRow(clsPrintRpt& run, double top, const Item& item)
{
    run.DrawLine(kKyoyoLeft, top, kKyoyoRight, top);
    verticals(run, top, top + kRowHeight);
    run.DrawLine(kKyoyoLeft, top + kRowHeight, kKyoyoRight, top + kRowHeight);
    for (int i = 0; i < int(std::size(kValues)); ++i) {
        const ValueBox& box = kValues[i];
        // Remarks of more than 24 characters drop to 8 pt, so more of them survives the cut;
        // exactly 24 still prints at 10 pt.
        const double size = i == kRemarks && item.values[i].size() > 24 ? 8 : 10;
        const double height = i == 0 ? 17 : 16;
        run.SetFont(size, false, kMinchoMokuroku);
        run.PageCanvas->setAlignment(box.alignment);
        run.DrawTextAt(box.x, top + 1, box.w, height, boxText(run, item.values[i], box.w, height, size));
    }
    run.SetFont(10, false, kMinchoMokuroku);
}

// Takes the date from the node's T_KENTIKU row with F_ROW 1. A node without that row gives an
// empty string, which leaves the cell blank.
QString madeDate(clsPrintRpt& run, std::int32_t node)
{
    static constexpr RecordSql<ClsTKentiku> sql(
        "SELECT F_KEN_NENGO, F_KEN_NEN, F_KEN_TUKI, F_KEN_HI FROM T_KENTIKU WHERE F_LINK_CODE = ? AND "
        "F_BUKKEN_CODE = ? AND F_ROW = 1 ORDER BY F_ROW");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(node)});
    if (rs.eof())
        return QString();
    return FormatNenGappi(NullToStr(rs.value(0)).toString(), std::int16_t(CnvLngVal(rs.value(1))),
                          std::int16_t(CnvLngVal(rs.value(2))), std::int16_t(CnvLngVal(rs.value(3))), false);
}

// Machinery items whose F_MOKU_BUKKEN_CODE names the target, in tree order. The codes are read in
// an inner block so that the snapshot is closed before the further queries made for each item.
std::vector<Item> mokurokuItems(clsPrintRpt& run, std::int32_t target)
{
    static constexpr RecordSql<ClsTKyoyo, ClsTTree> sql(
        "SELECT T_KYOYO.F_BUKKEN_CODE FROM T_KYOYO INNER JOIN T_TREE ON T_KYOYO.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_KYOYO.F_LINK_CODE = ? AND T_KYOYO.F_MOKU_BUKKEN_CODE = ? ORDER BY T_TREE.F_SORT_NO, T_TREE.F_ROW");
    std::vector<std::int32_t> codes;
    {
        dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(target)});
        for (; !rs.eof(); rs.moveNext())
            codes.push_back(CnvLngVal(rs.value(0)));
    }
    std::vector<Item> items;
    for (std::int32_t code : codes) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), 14, run.ReportCode(), code, rec);
        const auto text = [&](const char* column) {
            return NullToStr(rec->COLDATA(QString::fromLatin1(column))).toString();
        };
        Item item;
        item.values[0] = GetBukkenNo(run.Db(), code);
        item.values[1] = text("F_SHURUI");
        item.values[2] = text("F_KIGOBANGO");
        item.values[3] = text("F_KASUTO");
        item.values[4] = text("F_SEISAKUSHA");
        item.values[5] = madeDate(run, code);
        item.values[kRemarks] = text("F_SONOTA");
        items.push_back(item);
    }
    return items;
}

}  // namespace

void PrintKyoyoMokuroku(clsPrintRpt& run)
{
    if (CountBukken(run.Db(), 0, 14, QString(), run.ReportCode()) == 0)
        return;
    // Many items can name the same target, so the grouping reduces them to one row per property.
    // The sort columns are in the GROUP BY because the ORDER BY uses them. No group number is
    // tested: the catalogue covers the whole report.
    static constexpr RecordSql<ClsTKyoyo, ClsTTree> sql(
        "SELECT T_TREE.F_CODE FROM T_KYOYO INNER JOIN T_TREE ON T_KYOYO.F_MOKU_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? GROUP BY T_TREE.F_CODE, T_TREE.F_TITLE, T_TREE.F_BUKKEN_TYPE, "
        "T_TREE.F_SORT_NO, T_TREE.F_ROW ORDER BY T_TREE.F_SORT_NO, T_TREE.F_ROW");
    std::vector<std::int32_t> targets;
    {
        dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode())});
        for (; !rs.eof(); rs.moveNext())
            targets.push_back(CnvLngVal(rs.value(0)));
    }
    const bool note = run.HyodaiNum(ClsTHyodai::col("F_KOJOTEITO_BUN_CHK")) == 1;
    for (std::int32_t target : targets) {
        const std::vector<Item> items = mokurokuItems(run, target);
        if (items.empty())
            continue;
        const QString number = GetBukkenNo(run.Db(), target);
        double top = kRowsTop;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A new page starts at items 0, 12, 24 and so on. With 25 items the third page holds
            // one row, from 48 to 66 mm.
            if (i % kRowsPerPage == 0) {
                kyoyoPage(run, number, note);
                top = kRowsTop;
            }
            kyoyoRow(run, top, items[i]);
            top += kRowHeight;
        }
        // The closing line of the table, after its last item only.
        run.SetPen(1, 3, 0);
        run.DrawLine(kKyoyoLeft, top, kKyoyoRight, top);
        run.SetPen(1, 1, 0);
        // Later printing that works from CurY continues at the table's foot, which the
        // fixed-position drawing above did not record.
        run.CurY = top;
    }
}
