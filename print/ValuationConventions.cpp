/*
 * Gives the valuation tables their common parts: captions and cells placed at the run's current
 * height, sign lists, headings, node queries and two row loops. The cell helpers leave the height
 * alone and the loops advance it, so the cells of one row can be drawn in any order.
 * PrintTableRows and PrintValueTableRows keep the page breaks to themselves and take the content
 * as callbacks. The font size is shared state of the run, so helpers that shrink it set it again
 * before they return.
 */
#include "print/ValuationConventions.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMinchoConv = QStringLiteral("ＭＳ 明朝");

double mmOf(double twips)
{
    // 1440 twips make an inch of 25.4 mm, so 720 twips are 12.7 mm.
    return twips * 25.4 / 1440.0;
}

QString partText(const TableRecord& land, const char* column)
{
    return vb::Format(vb::Variant(CnvNumVal(land.COLDATA(QString::fromLatin1(column)))), QStringLiteral("####"));
}

}  // namespace

void BeginCaptionBlock(clsPrintRpt& run, double height)
{
    // Asks for the block and one 9 mm row together. The font is set after the possible page break,
    // so 10 pt holds in both cases.
    if (run.BottomY < run.CurY + height + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoConv);
}

bool RowFits(const clsPrintRpt& run, double height)
{
    // An exact fit counts as fitting: at height 271 with the bottom at 280, a 9 mm row still goes
    // on the page.
    return !(run.BottomY < run.CurY + height);
}

void DrawColumnCaption(clsPrintRpt& run, double x, double width, const QStringList& lines)
{
    // The page draws a line as it is: a formula wider than its column would
    // run into the next one, so it is broken before a "×"; a word with a
    // bracketed suffix ("減価(敷金等)") before its bracket.
    const auto breakBefore = [](const QString& text, qsizetype from) {
        // Gives the later of the two break places at or before `from`, or -1 when there is none; a
        // `from` of -1 searches from the end.
        return std::max(text.lastIndexOf(QStringLiteral("×"), from), text.lastIndexOf(QLatin1Char('('), from));
    };
    QStringList fitted;
    for (const QString& line : lines) {
        QString rest = line;
        // Cuts off the longest beginning that fits and measures the remainder anew. If "ア×イ" fits
        // but "ア×イ×ウ" does not, the lines become "ア×イ" and "×ウ".
        while (mmOf(run.MeasureText(rest).width()) > width) {
            qsizetype cut = breakBefore(rest, -1);
            // The test for cut > 0 also keeps cut - 1 from reaching -1, which would start the
            // search from the end again.
            while (cut > 0 && mmOf(run.MeasureText(rest.left(cut)).width()) > width)
                cut = breakBefore(rest, cut - 1);
            // -1 means no break place fits, and 0 that the break sign already stands first.
            // Cutting at 0 would add an empty line and leave `rest` as it was, without end.
            if (cut <= 0)
                break;
            fitted << rest.left(cut);
            rest = rest.mid(cut);
        }
        fitted << rest;
    }
    // A word that has no place to break would cross the column's rules: the
    // caption is drawn smaller until its widest line fits.
    const double before = run.FontSize;
    const auto widest = [&] {
        double w = 0;
        for (const QString& line : fitted)
            w = std::max(w, mmOf(run.MeasureText(line).width()));
        return w;
    };
    // Starting from 10 pt this tries 9, 8, 7 and 6, measuring anew at each size. The line breaks
    // are kept, and a caption still too wide at 6 pt is drawn at 6 pt.
    for (double size = before - 1; size >= 6 && widest() > width; size -= 1)
        run.SetFont(size, false, kMinchoConv);
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(x, run.CurY + 2, width, 0, fitted.join(QStringLiteral("\r\n")));
    // The size found here is for this caption only; the next column starts from the caller's size.
    if (run.FontSize != before)
        run.SetFont(before, false, kMinchoConv);
}

void DrawRightValue(clsPrintRpt& run, double right, double dy, const QString& text)
{
    run.PageCanvas->setAlignment(1);
    // The box starts at 0, so its width is also the absolute position of the right edge.
    run.DrawTextAt(0, run.CurY + dy, right, 0, text);
}

void DrawCentredValue(clsPrintRpt& run, double x, double width, double dy, const QString& text)
{
    run.PageCanvas->setAlignment(2);
    run.DrawTextAt(x, run.CurY + dy, width, 0, text);
}

void DrawLeftValue(clsPrintRpt& run, double x, double width, double dy, const QString& text)
{
    run.PageCanvas->setAlignment(0);
    run.DrawTextAt(x, run.CurY + dy, width, 0, text);
}

void DrawCentredNote(clsPrintRpt& run, double x, double width, double dy, double size, const QString& text)
{
    run.SetFont(size, false, kMinchoConv);
    DrawCentredValue(run, x, width, dy, text);
    // Leaves 10 pt, the size of the table rows, whatever was set before the call.
    run.SetFont(10, false, kMinchoConv);
}

void DrawNotApplicable(clsPrintRpt& run, double x1, double x2, double height)
{
    run.SetPen(1, 1, 0);
    // A diagonal from the lower left to the upper right corner of the cell.
    run.DrawLine(x1, run.CurY + height, x2, run.CurY);
}

void DrawShareCell(clsPrintRpt& run, const TableRecord& land, double x, double width, double barFrom, double barTo,
                   double diagonalTo, double height, int maxBytes, const char* numerator, const char* denominator)
{
    const double bunsi = CnvNumVal(land.COLDATA(QString::fromLatin1(numerator)));
    const double bunbo = CnvNumVal(land.COLDATA(QString::fromLatin1(denominator)));
    // Equal parts, such as 1/1, are no partial share and get the diagonal stroke instead of a
    // fraction. Two zeros are equal as well.
    if (bunsi == bunbo) {
        DrawNotApplicable(run, x, diagonalTo, height);
        return;
    }
    const QString upper = partText(land, numerator);
    const QString lower = partText(land, denominator);
    const double before = run.FontSize;
    // Both numbers shrink when either is too long, so the fraction keeps one size.
    if (LenAnsi(upper) > maxBytes || LenAnsi(lower) > maxBytes)
        run.SetFont(6, false, kMinchoConv);
    DrawCentredValue(run, x, width, 1, upper);
    DrawCentredValue(run, x, width, 5, lower);
    run.SetFont(before, false, kMinchoConv);
    run.SetPen(1, 1, 0);
    // The bar lies between the two numbers, which start 1 and 5 mm below the row's top.
    run.DrawLine(barFrom, run.CurY + 4.7, barTo, run.CurY + 4.7);
}

void PrintBukkenNoCell(clsPrintRpt& run, std::int32_t node)
{
    run.PrintCellCaption(GetBukkenNo(run.Db(), node), 34, run.CurY + 1);
}

void AddKisoSign(clsPrintRpt& run, const QString& sign, bool repeated)
{
    // Caption rows repeated on a new page add nothing. Only the end of the list is compared, so a
    // sign that stands further forward is added again.
    if (!repeated && !run.KisoSignList.endsWith(sign))
        run.KisoSignList += sign;
}

// Leaves a comma after each sign, the last one too, whereas AddSignListItem puts commas only
// between items.
void AddSikitiSign(clsPrintRpt& run, const QString& sign)
{
    // Every drawing of the caption rows quotes its sign, a continuation page's too.
    run.SikitiSignList += sign + QLatin1Char(',');
}

// "a" and then "b" give "a,b". An empty item added to an empty list leaves it empty, so the next
// one gets no comma.
void AddSignListItem(QString& list, const QString& item)
{
    if (!list.isEmpty())
        list += QLatin1Char(',');
    list += item;
}

bool HasShareColumn(const clsPrintRpt& run)
{
    // Format 1 has no share column, whatever the option says.
    return run.ShosikiType != 1 && run.Option.Settei("共有持分割合") == 1;
}

bool HasMarketColumn(const clsPrintRpt& run)
{
    const std::int32_t setting = run.Option.Settei("市場性修正率");
    return setting == 1 || setting == 2;
}

QString SiteWord(const clsPrintRpt& run)
{
    switch (run.ShosikiType) {
    case 12: case 14: case 15: case 17: case 18: case 19:
        return QStringLiteral("土地");
    default:
        return QStringLiteral("敷地");
    }
}

QString TableAmount(const TableRecord& rec, const char* column)
{
    return vb::Format(vb::Variant(CnvNumVal(rec.COLDATA(QString::fromLatin1(column)))), QStringLiteral("#,##0"));
}

QString TableRate(const clsPrintRpt& run, const TableRecord& rec, const char* column, const QString& item)
{
    return vb::Format(vb::Variant(CnvNumVal(rec.COLDATA(QString::fromLatin1(column)))), run.Option.FormatString(item));
}

std::unique_ptr<TableRecord> ReadLandRec(clsPrintRpt& run, std::int32_t node)
{
    return ReadNodeRec(run, 2, node);
}

// Falls back to a new record of the kind when none was read, so callers such as
// PrintValueTableRows use the result without testing it.
std::unique_ptr<TableRecord> ReadNodeRec(clsPrintRpt& run, std::int32_t kind, std::int32_t node)
{
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(run.Db(), kind, run.ReportCode(), node, rec);
    if (!rec)
        rec = NewBukkenRec(kind);
    return rec;
}

void PrintKisoItemHeading(clsPrintRpt& run, const QString& words, bool numbered)
{
    PrintItemHeading(run, words, run.KisoSignList, numbered);
}

// Adds the heading to `list` as "1" and the circled number without its last character. HeadingNo
// moves on even for a heading printed without a number, so the sign in the list stays distinct.
void PrintItemHeading(clsPrintRpt& run, const QString& words, QString& list, bool numbered)
{
    const QString circled = GetCircledNo(run.HeadingNo);
    QString heading = (numbered ? circled : QString()) + words;
    AddSignListItem(list, QStringLiteral("1") + circled.chopped(1));
    ++run.HeadingNo;
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    // A heading of 75 or more by LenAnsi is printed at 10 pt instead of 12.
    run.PrintText(35, pitch, heading, LenAnsi(heading) < 75 ? 12 : 10, false, kMinchoConv);
    run.SetFont(12, false, kMinchoConv);
}

// Gives each lot name once, in sorted order. A null name is read as an empty one, so nodes without
// a lot form a single lot of their own. To ask for one kind only, pass it twice.
QStringList ListGroupLots(clsPrintRpt& run, std::int32_t group, int kindA, int kindB)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT AS AF_LOT FROM T_TREE "
        "WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND (F_BUKKEN_TYPE = ? OR F_BUKKEN_TYPE = ?) "
        "AND COALESCE(F_TOTI_TYPE, 0) <> 1 AND F_HYOKA_CHK = 1 GROUP BY AF_LOT ORDER BY AF_LOT");
    QStringList lots;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group),
                                                    vb::Variant(std::int32_t(kindA)), vb::Variant(std::int32_t(kindB))});
    for (; !rs.eof(); rs.moveNext())
        lots << NullToStr(rs.value(0)).toString();
    return lots;
}

void PrintKakutiHoseiBun(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    PrintKakutiBun(run, group, lot, "F_HOSEI_BUN", run.HoseiFontSize, HoseiBunWidth(run), 35);
}

void PrintKakutiBun(clsPrintRpt& run, std::int32_t group, const QString& lot, const char* column, double size,
                    int width, double x)
{
    ClsTKakuti kakuti;
    kakuti.Clear();
    // A lot without a stored row prints nothing and leaves the height as it is.
    if (!kakuti.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group), vb::Variant(lot)}))
        return;
    run.PrintBun(NullToStr(kakuti.COLDATA(QString::fromLatin1(column))).toString(), size, width, x, 5, false, true);
}

void PrintGroupHoseiText(clsPrintRpt& run, const QString& text)
{
    run.PageCanvas->setAlignment(0);
    run.PrintBun(text, run.HoseiFontSize, HoseiBunWidth(run), 33, 5, false, true);
    run.SetFont(12, false, kMinchoConv);
}

// Lot texts and group texts both take their width from here, so the two wrap alike under the same
// font setting.
int HoseiBunWidth(const clsPrintRpt& run)
{
    return run.HyodaiNum(ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")) == 1 ? 86 : 90;
}

void OpenValuationChapter(clsPrintRpt& run)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = QStringLiteral("第５　評価額算出の過程");
    run.PrintText(23, pitch, heading, 12, true, kMinchoConv);
}

// Uses the same conditions as ListGroupLots, so a lot listed there finds its lands here, the empty
// name included. The left join keeps lands that have no T_TOTI row.
std::vector<LotLand> ListLotLands(clsPrintRpt& run, std::int32_t group, const QString& lot, int kindA, int kindB)
{
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT T_TREE.F_CODE, T_TOTI.F_RUIKEI FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? "
        "AND (T_TREE.F_BUKKEN_TYPE = ? OR T_TREE.F_BUKKEN_TYPE = ?) AND COALESCE(T_TREE.F_TOTI_TYPE, 0) <> 1 "
        "AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT ORDER BY T_TREE.F_ROW");
    std::vector<LotLand> lands;
    dao::Recordset rs =
        run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group), vb::Variant(std::int32_t(kindA)),
                                    vb::Variant(std::int32_t(kindB)), vb::Variant(lot)});
    for (; !rs.eof(); rs.moveNext())
        lands.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1))});
    return lands;
}

// Sums up the F_RUIKEI values of a lot: all 1 gives 1, all 2 gives 3, neither present gives 0, and
// everything else gives 2. So 1, 1 gives 1, 3, 3 gives 0 and 1, 2 gives 2; an empty list also
// gives 2.
int LandKindOf(const std::vector<LotLand>& lands)
{
    int vacant = 0, underlying = 0;
    for (const LotLand& l : lands) {
        vacant += l.ruikei == 1;
        underlying += l.ruikei == 2;
    }
    const int all = int(lands.size());
    if (all > 0 && vacant == all)
        return 1;
    if (all > 0 && underlying == all)
        return 3;
    if (all > 0 && vacant == 0 && underlying == 0)
        return 0;
    return 2;
}

void EndLotTable(clsPrintRpt& run, std::int32_t group, const QString& lot, double from, double to, bool closeLine)
{
    // The line belongs to the table's foot, so it is drawn before the height moves on.
    if (closeLine)
        run.DrawBoldLine(from, run.CurY, to, run.CurY);
    run.CurY += 6;
    PrintKakutiHoseiBun(run, group, lot);
    run.SetFont(12, false, kMinchoConv);
    run.CurY += 6;
}

// Calls `head` with false before the first row and with true on each continuation page; without
// rows nothing is drawn. `row` draws at the current height and must not move it, since the loop
// adds `height` itself.
void PrintTableRows(clsPrintRpt& run, const std::vector<LotLand>& rows, double height,
                    const std::function<void(bool repeated)>& head, const std::function<void(const LotLand&)>& row,
                    const std::function<void()>& beforeBreak)
{
    bool first = true;
    for (const LotLand& r : rows) {
        if (first) {
            head(false);
            first = false;
        }
        if (!RowFits(run, height)) {
            // Runs while the old page is still current, so that the caller can close the table
            // there.
            if (beforeBreak)
                beforeBreak();
            run.AddRptPage(12);
            head(true);
        }
        run.SetFont(10, false, kMinchoConv);
        row(r);
        run.CurY += height;
    }
}

namespace {

// The query must select code, kind and lot in this order, with report and group as its two
// parameters.
std::vector<ValuedNode> readValuedNodes(clsPrintRpt& run, const RecordSql<ClsTTree>& sql, std::int32_t group)
{
    std::vector<ValuedNode> out;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)), NullToStr(rs.value(2)).toString()});
    return out;
}

}  // namespace

// `byLot` puts equal lots next to each other, which the lot sums of PrintValueTableRows rely on. A
// null F_TOTI_TYPE matches neither 0 nor 2, so such a node is not listed.
std::vector<ValuedNode> ListValuedNodes(clsPrintRpt& run, std::int32_t group, bool byLot)
{
    static constexpr RecordSql<ClsTTree> byRow(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> byLotRow(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 "
        "ORDER BY COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT, F_ROW");
    return readValuedNodes(run, byLot ? byLotRow : byRow, group);
}

// Finds the type 5 nodes directly below the group through F_PARENT_NO, where ListValuedNodes goes
// by F_GROUP_NO and does not look at the type.
std::vector<ValuedNode> ListGroupUnits(clsPrintRpt& run, std::int32_t group, bool byLot)
{
    static constexpr RecordSql<ClsTTree> byRow(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND F_BUKKEN_TYPE = 5 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    static constexpr RecordSql<ClsTTree> byLotRow(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND F_BUKKEN_TYPE = 5 AND F_HYOKA_CHK = 1 ORDER BY COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT, F_ROW");
    return readValuedNodes(run, byLot ? byLotRow : byRow, group);
}

std::vector<std::int32_t> ListEvaluatedChildren(clsPrintRpt& run, std::int32_t parent, int kind)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = ? "
        "AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::int32_t> nodes;
    dao::Recordset rs = run.Db().openSnapshot(
        sql, {vb::Variant(run.ReportCode()), vb::Variant(parent), vb::Variant(std::int32_t(kind))});
    for (; !rs.eof(); rs.moveNext())
        nodes.push_back(CnvLngVal(rs.value(0)));
    return nodes;
}

double RecordNumber(const TableRecord& rec, const char* column)
{
    const QString name = QString::fromLatin1(column);
    // An index beyond the item count marks a column the record does not have. Giving 0 lets one
    // table ask records of different kinds for the same column.
    if (rec.ColIndex(name) > rec.ItemCount())
        return 0;
    return CnvNumVal(rec.COLDATA(name));
}

QString FormatYen(std::int64_t value)
{
    return vb::Format(vb::Variant(double(value)), QStringLiteral("#,##0"));
}

// `ikkatu` 1 prints no lump-sum row, 2 one after each lot, and other values one after the last
// row. For lots A, A, B with 100, 200 and 50, mode 2 gives 300 and 50, while mode 0 gives 350. An
// empty list draws nothing.
void PrintValueTableRows(clsPrintRpt& run, const std::vector<ValuedNode>& nodes, std::int32_t ikkatu,
                         bool lumpSums, const ValueTableSteps& steps)
{
    const auto pageBreak = [&] {
        // The foot goes on the old page at the height reached, so it has to come before the new
        // page.
        steps.close(true);
        run.AddRptPage(12);
        steps.head();
    };
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const ValuedNode& n = nodes[k];
        const auto rec = ReadNodeRec(run, n.kind, n.node);
        // When the head is drawn here the first row is not tested for room, so `head` must leave
        // space for it, as UtiwakeLayout::PrintHead does. A head drawn earlier gets the normal
        // test.
        if (k == 0 && !steps.headDrawn)
            steps.head();
        else if (!RowFits(run, 9))
            pageBreak();
        run.SetFont(10, false, kMinchoConv);
        steps.row(n, *rec);
        // Relies on equal lots being adjacent; a lot that came up again later would start a second
        // sum.
        if (ikkatu == 2 && k > 0 && n.lot != nodes[k - 1].lot)
            sum = 0;
        // Rounded row by row before adding, so the sum is one of whole amounts: 0.5 and 0.5 give
        // 2, not 1.
        sum += std::llround(steps.counted ? steps.counted(*rec) : RecordNumber(*rec, "F_HYOKAGAKU"));
        run.CurY += 9;
        const bool last = k + 1 == nodes.size();
        if (lumpSums && ikkatu != 1 && (last || (ikkatu == 2 && nodes[k + 1].lot != n.lot))) {
            // `lumpRoom` may ask for more than the 9 mm the row takes, to keep what follows on the
            // same page.
            if (!RowFits(run, steps.lumpRoom))
                pageBreak();
            // Set again because a page break may have drawn the head in between.
            run.SetFont(10, false, kMinchoConv);
            steps.lumpRow(sum);
            run.CurY += 9;
        } else if (steps.withoutLump) {
            // Called after each row that has no lump-sum row behind it, so with mode 1 after all
            // of them.
            steps.withoutLump(last);
        }
        if (last) {
            // False tells the caller that this is the real end of the table and not a page break.
            steps.close(false);
            run.CurY += 6;
        }
    }
}
