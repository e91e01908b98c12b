/*
 * Prints the floor-area rows and the owner and share rows of a register block, registered values
 * from 75 mm and current ones from 135 mm. Both entry points read their records from the database,
 * arrange them in lines that pair kind 0 with kind 1, and only then draw, moving run.CurY down 6
 * mm a row. They share the line queue in `run` with the caller: a drawn row also prints one queued
 * line, and a filled queue keeps current values out of that column. The queue therefore has to be
 * prepared for the block before either is called.
 */
#include "print/PrintMokutekiRows.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/RecordSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/PrintMokutekiBukken.h"
#include "print/PrintMokutekiToki.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

const QString kMinchoRows = QStringLiteral("ＭＳ 明朝");

// Registered (0) and current (1) columns of the floor table.
struct FloorColumn {
    // `base` is the column's left edge in mm. The others name fields of the record: the total
    // area, a free text printed above the floors, the flag that marks areas as approximate, and
    // the flag that picks the number format.
    double base;
    const char* total;
    const char* text;
    const char* yaku;
    const char* zero;
};
constexpr FloorColumn kFloorColumns[2] = {
    {75, "F_YUKA_MEN", "F_MEN_TEXT", "F_YAKU_CHK", "F_CHK_ZERO"},
    {135, "F_YUKA_MEN_GEN", "F_MEN_TEXT_GEN", "F_YAKU_CHK_GEN", "F_CHK_ZERO_GEN"},
};

// One column's part of a printed line. A default cell is three empty strings, so a line that only
// the other column fills shows nothing here.
struct FloorCell {
    QString floor, label, area;
};

double recNum(const TableRecord& rec, const char* column)
{
    return CnvNumVal(rec.COLDATA(QString::fromLatin1(column)));
}

QString areaText(const TableRecord& rec, int column, const vb::Variant& area, bool approximate)
{
    // The first format leaves out trailing decimals and the second fixes two, so 45.5 is asked for
    // as 45.5 or as 45.50.
    const QString format =
        recNum(rec, kFloorColumns[column].zero) == 0 ? QStringLiteral("#,##0.##") : QStringLiteral("#,##0.00");
    return (approximate ? QStringLiteral("約") : QString()) + AddSuffix(FmtPrint(area, format), QStringLiteral("㎡"));
}

// Counts the node's floors of one kind, 0 registered or 1 current. PrintYukaMenRows sizes its
// table with the result, so the filter has to match the rows it reads afterwards.
int countFloors(clsPrintRpt& run, std::int32_t node, int kind)
{
    static constexpr RecordSql<ClsTYukaMen> sql(
        "SELECT COUNT(*) FROM T_YUKAMEN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_MEN_KBN = ?");
    dao::Recordset rs = run.Db().openSnapshot(
        sql, {vb::Variant(run.ReportCode()), vb::Variant(node), vb::Variant(std::int16_t(kind))});
    return CnvLngVal(rs.value(0));
}

void drawFloorCell(clsPrintRpt& run, const FloorCell& cell, double base, bool oneLine, int floorWidth)
{
    run.PageCanvas->setAlignment(0);
    if (oneLine) {
        run.DrawTextAt(base, run.CurY, 0, 0, cell.floor + cell.label + cell.area);
        return;
    }
    run.DrawTextAt(base, run.CurY, 0, 0, cell.floor);
    // Long floor texts push the labels and areas 4 mm to the right.
    const double shift = floorWidth > 4 ? 4 : 0;
    // The label's box ends 18 mm and the area's 44 mm from the column's left edge, which lines
    // them up from floor to floor.
    run.PageCanvas->setAlignment(1);
    run.DrawTextAt(base, run.CurY, 18 + shift, 0, cell.label);
    run.DrawTextAt(base, run.CurY, 44 + shift, 0, cell.area);
    run.PageCanvas->setAlignment(0);
}

struct OwnerLine {
    QString owner[2];
    QString share[2];
};

// Draws one 6 mm row without wrapping. A text of more than 26 bytes is set smaller instead, at
// `registeredSmall` in the registered column and at 10 in the current one.
void ownerRow(clsPrintRpt& run, const QString& label, const QString (&texts)[2], double registeredSmall)
{
    MokutekiPageBreak(run, 6);
    DrawMokutekiRowRules(run, 6, true);
    run.DrawTextAt(47, run.CurY, 25, 6, label, 1);
    run.PageCanvas->setAlignment(0);
    const double small[2] = {registeredSmall, 10};
    for (int col = 0; col < 2; ++col) {
        run.SetFont(LenAnsi(texts[col]) > 26 ? small[col] : 12, false, kMinchoRows);
        run.DrawTextAt(kFloorColumns[col].base, run.CurY, 0, 0, texts[col]);
    }
    // Back to 12 first, so that a small size does not carry over to the queued line or the next
    // row.
    run.SetFont(12, false, kMinchoRows);
    PrintGenFreeLine(run);
    run.CurY += 6;
}

}  // namespace

void PrintYukaMenRows(clsPrintRpt& run, std::int32_t node, const TableRecord& record)
{
    run.PageCanvas->setAlignment(0);
    MokutekiPageBreak(run, 6);
    // The label stands beside the first line, because CurY does not move until the loop at the end
    // has drawn that line.
    run.DrawTextAt(47, run.CurY, 25, 6, QStringLiteral("床面積"), 1);
    DrawMokutekiRowRules(run, 6, true);

    // While the line queue holds lines it takes the current column, as in
    // every other register row.
    const bool queued = !run.LineQueue.isEmpty();
    // The 1 under the blank-entry switch keeps an empty line for the registered column; the 0
    // under a queue keeps the current floors out. Printing does not empty the queue's list, so
    // `queued` holds even when its last line is already out.
    const int counts[2] = {run.KuranChk ? 1 : countFloors(run, node, 0), queued ? 0 : countFloors(run, node, 1)};
    const bool noTotal = run.Option.Settei(QStringLiteral("床面積")) == 1;
    const int most = std::max(counts[0], counts[1]);
    // Index 0 is the free text, 1 to `most` are the floors, and a total may need one more. Counts
    // of 3 and 1 give 4, or 3 with totals turned off. A `most` of 1 gives 1, and a `most` of 0
    // also gives 1, to hold a total without floors.
    const int last = most + (most != 1 && (most == 0 || !noTotal) ? 1 : 0);
    std::vector<std::array<FloorCell, 2>> lines(std::size_t(last) + 1);
    if (!run.KuranChk)
        lines[0][0].floor = NullToStr(record.COLDATA(QString::fromLatin1(kFloorColumns[0].text))).toString();
    if (!queued)
        lines[0][1].floor = NullToStr(record.COLDATA(QString::fromLatin1(kFloorColumns[1].text))).toString();

    // Under the blank-entry switch only the current floors.
    static constexpr RecordSql<ClsTYukaMen> sql(
        "SELECT F_ROW, F_MEN_KBN, F_KAI_KBN, F_SITA, F_YUKA_MEN, F_YAKU_CHK FROM T_YUKAMEN "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND (? = 0 OR F_MEN_KBN = 1) ORDER BY F_ROW, F_MEN_KBN");
    bool approximate[2] = {false, false};
    int floorWidth = 0;
    dao::Recordset rs = run.Db().openSnapshot(
        sql, {vb::Variant(run.ReportCode()), vb::Variant(node), vb::Variant(std::int16_t(run.KuranChk ? 1 : 0))});
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t row = CnvLngVal(rs.value(0));
        const std::int32_t kind = CnvLngVal(rs.value(1));
        if (kind == 1 && queued)
            continue;
        // A row without a line of its kind in the table has no place to print.
        if ((kind != 0 && kind != 1) || row < 1 || row > counts[kind])
            continue;
        // `row` is at most counts[kind], and that is at most `last`, so the index stays inside
        // `lines`.
        FloorCell& cell = lines[std::size_t(row)][std::size_t(kind)];
        cell.floor = NullToStr(rs.value(2)).toString();
        floorWidth = std::max(floorWidth, int(LenAnsi(cell.floor)));
        if (CnvNumVal(rs.value(3)) != 0)
            cell.label = AddSuffix(vb::Format(rs.value(3), QStringLiteral("#")), QStringLiteral("階"));
        if (CnvNumVal(rs.value(4)) != 0) {
            // A flag on the floor or on the record is enough for 約, and one such floor makes its
            // column's total approximate too.
            const bool yaku = CnvNumVal(rs.value(5)) != 0 || recNum(record, kFloorColumns[kind].yaku) != 0;
            cell.area = areaText(record, kind, rs.value(4), yaku);
            approximate[kind] = approximate[kind] || yaku;
        }
    }

    for (int col = 0; col < 2; ++col) {
        const int count = counts[col];
        const FloorColumn& c = kFloorColumns[col];
        const bool shown = col == 0 ? !run.KuranChk : !queued;
        // A single floor is its own total. A column without floors shows its total even when
        // totals are turned off, since it has no other figure.
        if (!shown || !(count == 0 || !noTotal) || recNum(record, c.total) == 0 || count == 1)
            continue;
        FloorCell& cell = lines[std::size_t(count) + 1][std::size_t(col)];
        cell.label = count > 0 ? QStringLiteral("延床面積") : QStringLiteral("1階");
        cell.area = areaText(record, col, record.COLDATA(QString::fromLatin1(c.total)),
                             approximate[col] || recNum(record, c.yaku) != 0);
    }

    const bool headLine = !lines[0][0].floor.isEmpty() || !lines[0][1].floor.isEmpty();
    for (std::size_t line = headLine ? 0 : 1; line < lines.size(); ++line) {
        MokutekiPageBreak(run, 6);
        DrawMokutekiRowRules(run, 6, true);
        for (int col = 0; col < 2; ++col) {
            const bool oneLine = counts[col] < 2 && (col == 0 || !queued);
            drawFloorCell(run, lines[line][std::size_t(col)], kFloorColumns[col].base, oneLine, floorWidth);
        }
        PrintGenFreeLine(run);
        run.CurY += 6;
    }
}

// Print mode 1 gives no rows, 2 owners only, 3 shares only, and other values give both. The
// blank-entry switch drops the rows altogether instead of leaving them empty.
void PrintShoyushaRows(clsPrintRpt& run, std::int32_t node)
{
    static constexpr RecordSql<ClsTTree> tree(
        "SELECT F_SHOYUSHA_PRN_CHK, F_SHOYUSHA_LABEL FROM T_TREE WHERE F_CODE = ?");
    std::int32_t mode = 0;
    QString label;
    {
        dao::Recordset rs = run.Db().openSnapshot(tree, {vb::Variant(node)});
        if (!rs.eof()) {
            mode = CnvLngVal(rs.value(0));
            label = NullToStr(rs.value(1)).toString();
        }
    }
    if (mode == 1)
        return;
    if (label.isEmpty())
        label = QStringLiteral("所有者");
    if (run.KuranChk)
        return;

    // Once the queue has shown a line, it holds the current column.
    static constexpr RecordSql<ClsTShoyusha> sql(
        "SELECT F_ROW, F_KBN, F_SHOYUSHA, F_KYOYU_BUNSI, F_KYOYU_BUNBO FROM T_SHOYUSHA "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND (? = 0 OR F_KBN = 0) ORDER BY F_ROW, F_KBN");
    // Keyed by F_ROW, so the registered and current owner of one row share a line and gaps in the
    // numbering leave no blank rows.
    std::map<std::int32_t, OwnerLine> lines;
    // LineQueueNext rises above 0 only when a row has printed a queued line, so with a filled
    // queue some register row has to come before this call.
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(node),
                                                    vb::Variant(std::int16_t(run.LineQueueNext > 0 ? 1 : 0))});
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t row = CnvLngVal(rs.value(0));
        const std::int32_t kind = CnvLngVal(rs.value(1));
        const QString owner = NullToStr(rs.value(2)).toString();
        const double numerator = CnvNumVal(rs.value(3));
        const double denominator = CnvNumVal(rs.value(4));
        if (owner.isEmpty() && numerator == 0 && denominator == 0)
            continue;
        if ((kind != 0 && kind != 1) || row < 1)
            continue;
        OwnerLine& line = lines[row];
        line.owner[kind] = owner;
        // The denominator comes first: 3 and 1 give 3分の1. Equal figures leave the text empty,
        // which covers both 1 and 1 and a share that was not entered, 0 and 0.
        line.share[kind] = denominator != numerator
                               ? vb::CStr(denominator) + QStringLiteral("分の") + vb::CStr(numerator)
                               : QString();
    }
    for (const auto& [row, line] : lines) {
        if (mode != 3 && (!line.owner[0].isEmpty() || !line.owner[1].isEmpty()))
            ownerRow(run, label, line.owner, 9.8);
        if (mode != 2 && (!line.share[0].isEmpty() || !line.share[1].isEmpty()))
            ownerRow(run, QStringLiteral("共有持分"), line.share, 10);
    }
}
