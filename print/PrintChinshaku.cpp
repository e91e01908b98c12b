/*
 * Prints a property's rent roll as two tables, reading rooms and parking spaces from T_CHINRYO
 * with separate queries. PrintChinshaku runs PrintChinryoTable twice and uses the row count of the
 * first run to decide whether the second must open the page and print the title. Within a table,
 * PrintChinryoHead puts down the captions and DrawChinryoRule the frame of each row, both at
 * run.CurY. DrawChinryoRule leaves that height alone, while the head and the row loop move it
 * down.
 */
#include "print/PrintChinshaku.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTChinryo.h"

namespace {

const QString kMinchoLease = QStringLiteral("ＭＳ 明朝");
const QString kParkingKind = QStringLiteral("駐車場");
constexpr double kLeaseLeft = 33, kLeaseWidth = 155, kLeaseRow = 10, kLeaseHead = 11;
constexpr double kLeaseColumns[] = {46, 65, 84, 136};

}  // namespace

void PrintChinshaku(clsPrintRpt& run, std::int32_t node)
{
    const int rooms = PrintChinryoTable(run, node, false, true);
    // The parking table takes over the title when no room was printed; otherwise it continues
    // below the rooms on the same page.
    PrintChinryoTable(run, node, true, rooms == 0);
    run.SetFont(12, false, kMinchoLease);
    run.PageCanvas->setTextSetting(0);
}

int PrintChinryoTable(clsPrintRpt& run, std::int32_t node, bool parking, bool title)
{
    // A row without a kind is a room.
    static constexpr RecordSql<ClsTChinryo> parkingRows(
        "SELECT F_MEISHO, F_KU_CHK, F_YATIN_TXT, F_TIN_KIN_1, F_SIKI_KIN, F_JIKI_TXT, F_TOKKI FROM T_CHINRYO "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KUBUN = ? AND F_ROW > 0 ORDER BY F_ROW");
    // In SQL a comparison with NULL is not true, so without the IS NULL test a row lacking a kind
    // would appear in neither table.
    static constexpr RecordSql<ClsTChinryo> roomRows(
        "SELECT F_MEISHO, F_KU_CHK, F_YATIN_TXT, F_TIN_KIN_1, F_SIKI_KIN, F_JIKI_TXT, F_TOKKI FROM T_CHINRYO "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND (F_KUBUN <> ? OR F_KUBUN IS NULL) AND F_ROW > 0 "
        "ORDER BY F_ROW");
    dao::Recordset rs = run.Db().openSnapshot(parking ? parkingRows : roomRows,
                                              {vb::Variant(run.ReportCode()), vb::Variant(node),
                                               vb::Variant(kParkingKind)});
    int printed = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // Nameless rows are skipped before anything is drawn or counted, so a roll made up of them
        // returns 0 and opens no page.
        const QString name = CnvStrVal(rs.value(0));
        if (name.isEmpty())
            continue;
        // Captions are due before the first row and when a row no longer fits. PrintChinryoHead
        // changes the page itself in the second case, because it needs 21 mm (11 + 10) where not
        // even 10 are left.
        if (printed == 0 || run.CurY + kLeaseRow > run.BottomY) {
            if (printed == 0 && title) {
                run.AddRptPage(12);
                run.PageCanvas->setAlignment(0);
                const QString number =
                    GetBukkenType(run.Db(), run.ReportCode(), node) == 1
                        ? ListHyojunTiti(run.Db(), run.ReportCode(), node, -1, false, 0, 0)
                        : GetBukkenNo(run.Db(), node);
                double pitch = 6;
                QString line = QStringLiteral("【物件") + number + QStringLiteral("　賃貸借の内容】");
                run.PrintText(29, pitch, line, 12, true, kMinchoLease);
            }
            run.SetFont(10, false, kMinchoLease);
            PrintChinryoHead(run, parking);
        }
        if (run.CurY + kLeaseRow > run.BottomY) {
            run.AddRptPage(12);
            PrintChinryoHead(run, parking);
        }
        const double y = run.CurY;
        run.PageCanvas->setTextSetting(1);
        DrawChinryoRule(run, kLeaseRow, true);
        run.PageCanvas->setAlignment(0);
        run.DrawTextAt(34, y, 12, kLeaseRow, name);
        run.PageCanvas->setAlignment(1);
        // A vacant unit gets the vacancy word in the rent column and a diagonal through each of
        // the deposit, period and special-terms cells.
        if (CnvNumVal(rs.value(1)) != 0) {
            run.DrawTextAt(46, y, 18, kLeaseRow, parking ? QStringLiteral("空き　") : QStringLiteral("空室　"));
            run.DrawLine(65, y + kLeaseRow, 84, y);
            run.DrawLine(84, y + kLeaseRow, 136, y);
            run.DrawLine(136, y + kLeaseRow, 188, y);
        } else {
            // A rent entered as text takes precedence; the numeric rent is formatted only when
            // that text is empty.
            QString rent = CnvStrVal(rs.value(2));
            if (rent.isEmpty())
                rent = vb::Format(CnvNumVal(rs.value(3)), QStringLiteral("#,##0"));
            run.DrawTextAt(46, y, 18, kLeaseRow, rent);
            const QString deposit = vb::Format(CnvNumVal(rs.value(4)), QStringLiteral("#,##0"));
            // Up to 10 characters stay at 10 pt, such as "12,345,678"; "123,456,789" has 11 and
            // drops to 8 pt. The font goes back to 10 pt right after, for the cells that follow.
            if (LenAnsi(deposit) > 10)
                run.SetFont(8, false, kMinchoLease);
            run.DrawTextAt(0, y, 83, kLeaseRow, deposit);
            run.SetFont(10, false, kMinchoLease);
            run.PageCanvas->setAlignment(0);
            run.DrawTextAt(85, y, 52, kLeaseRow, CnvStrVal(rs.value(5)));
            run.DrawTextAt(137, y, 52, kLeaseRow, CnvStrVal(rs.value(6)));
        }
        run.CurY = y + kLeaseRow;
        ++printed;
    }
    // An empty row's height is left below a printed table, which keeps the parking captions clear
    // of the last room.
    if (printed > 0)
        run.CurY += kLeaseRow;
    return printed;
}

void PrintChinryoHead(clsPrintRpt& run, bool parking)
{
    // Asks for room for the captions and one row together, so that captions do not end a page
    // alone.
    if (run.CurY + kLeaseHead + kLeaseRow > run.BottomY)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoLease);
    run.PageCanvas->setAlignment(0);
    DrawChinryoRule(run, kLeaseHead, true);
    run.PageCanvas->setAlignment(2);
    run.PageCanvas->setTextSetting(0);
    const double y = run.CurY + 2;
    run.DrawTextAt(33, y, 13, kLeaseHead, parking ? QStringLiteral("駐車場\r\n番号") : QStringLiteral("部屋\r\n番号"));
    run.DrawTextAt(46, y, 19, kLeaseHead, QStringLiteral("月額家賃\r\n（円）"));
    run.DrawTextAt(65, y, 19, kLeaseHead, QStringLiteral("敷金等\r\n（円）"));
    run.DrawTextAt(84, y, 52, kLeaseHead, QStringLiteral("賃貸借の期間\r\n"));
    run.DrawTextAt(136, y, 52, kLeaseHead, QStringLiteral("主な特約事項\r\n"));
    run.CurY += kLeaseHead;
}

// The frame hangs from run.CurY, so it has to be drawn before the caller adds the row's height.
void DrawChinryoRule(clsPrintRpt& run, double height, bool columnLines)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(kLeaseLeft, run.CurY, kLeaseWidth, height);
    if (!columnLines)
        return;
    for (double x : kLeaseColumns)
        run.DrawLine(x, run.CurY, x, run.CurY + height);
}
