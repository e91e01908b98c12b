/*
 * Decides whether the closing chapters have anything to show and draws them: reference prices,
 * fixed-asset values, attached material, the end mark and the picture pages. The two emptiness
 * tests only read the database, and a group of 0 or less makes them look at the whole report. The
 * printers work on the run's current page and share its CurY, which each drawn row moves down, and
 * the canvas alignment, which has to be set before text is drawn. They therefore have to run in
 * the order the chapters appear on paper.
 */
#include "print/ClosingChapters.h"

#include "common/AppFolder.h"
#include "common/EraDates.h"
#include "common/FileOps.h"
#include "common/IniFiles.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/PictureFile.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <QImage>
#include <cmath>

namespace {

const QString kMinchoClosing = QStringLiteral("ＭＳ 明朝");

bool hasText(const vb::Variant& v)
{
    return !NullToStr(v).toString().remove(QStringLiteral("\r\n")).trimmed().isEmpty();
}

// Any group text of the column (of groups whose node does not suppress it) that
// is not blank.
bool anyGroupText(clsPrintRpt& run, std::int32_t group, const RecordSql<ClsTGroup, ClsTTree>& sql)
{
    // The parameters bind by position: the report code for the statement's own mark, then the
    // group for the appended one. The statement passed in must end inside its WHERE clause and
    // select the text as its first column.
    dao::Params params{vb::Variant(run.ReportCode())};
    QString text = sql.str();
    if (group > 0) {
        text += QStringLiteral(" AND T_GROUP.F_BUKKEN_CODE = ?");
        params.push_back(vb::Variant(group));
    }
    // Blankness is judged here and not in SQL, so rows are read until the first one with real
    // text.
    dao::Recordset rs = run.Db().openSnapshot(text, params);
    for (; !rs.eof(); rs.moveNext())
        if (hasText(rs.value(0)))
            return true;
    return false;
}

vb::Variant groupField(clsPrintRpt& run, std::int32_t group, const char* column)
{
    return GetBukkenField(run.Db(), run.ReportCode(), group, QString::fromLatin1(column));
}

QString bracketYear(std::int32_t year)
{
    // Pads to two bytes, so a one-digit year takes the same width as a two-digit one.
    return PadLeftAnsi(FormatGannen(QString::number(year), QStringLiteral("#")), 2);
}

}  // namespace

// Looks for a reason to say "not empty", stopping at the first found: a group text, then a
// non-zero F_KOTEI_KAKAKU on a land, building or T_MAN record. True is returned only when all of
// these fail.
bool IsSankoKakakuEmpty(clsPrintRpt& run, std::int32_t group)
{
    // The IS NULL test is needed because NULL <> 1 is not true in SQL: without it, nodes whose
    // flag was never set would be dropped. The brackets keep the OR together when a group
    // condition is appended.
    static constexpr RecordSql<ClsTGroup, ClsTTree> texts(
        "SELECT T_GROUP.F_JIREI_BUN FROM T_GROUP INNER JOIN T_TREE ON T_GROUP.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_GROUP.F_LINK_CODE = ? AND T_GROUP.F_JIREI_BUN IS NOT NULL AND (T_TREE.F_MOKUTEKI_PRN IS NULL OR "
        "T_TREE.F_MOKUTEKI_PRN <> 1)");
    if (anyGroupText(run, group, texts))
        return false;
    static constexpr RecordSql<ClsTToti, ClsTTree> toti(
        "SELECT COUNT(*) FROM T_TOTI INNER JOIN T_TREE ON T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TOTI.F_KOTEI_KAKAKU <> 0");
    static constexpr RecordSql<ClsTTate, ClsTTree> tate(
        "SELECT COUNT(*) FROM T_TATE INNER JOIN T_TREE ON T_TATE.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TATE.F_KOTEI_KAKAKU <> 0");
    static constexpr RecordSql<ClsTMan, ClsTTree> man(
        "SELECT COUNT(*) FROM T_MAN INNER JOIN T_TREE ON T_MAN.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_MAN.F_KOTEI_KAKAKU <> 0");
    // The statement and its parameters are built afresh for each table, so the group condition is
    // added once to each. COUNT(*) always yields one row, which is why value(0) is read without an
    // eof test.
    for (const QString& base : {toti.str(), tate.str(), man.str()}) {
        dao::Params params{vb::Variant(run.ReportCode())};
        QString sql = base;
        if (group > 0) {
            sql += QStringLiteral(" AND T_TREE.F_GROUP_NO = ?");
            params.push_back(vb::Variant(group));
        }
        dao::Recordset rs = run.Db().openSnapshot(sql, params);
        if (CnvNumVal(rs.value(0)) > 0)
            return false;
    }
    return true;
}

bool IsFuzokuShiryoEmpty(clsPrintRpt& run, std::int32_t group)
{
    // The suppressing flag here is F_GAIKYO_PRN, not the F_MOKUTEKI_PRN used for the reference
    // prices.
    static constexpr RecordSql<ClsTGroup, ClsTTree> texts(
        "SELECT T_GROUP.F_FUZOKU_SIRYO FROM T_GROUP INNER JOIN T_TREE ON T_GROUP.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_GROUP.F_LINK_CODE = ? AND T_GROUP.F_FUZOKU_SIRYO IS NOT NULL AND (T_TREE.F_GAIKYO_PRN IS NULL OR "
        "T_TREE.F_GAIKYO_PRN <> 1)");
    return !anyGroupText(run, group, texts);
}

void PrintSankoKakaku(clsPrintRpt& run, std::int32_t group)
{
    run.PrintBun(NullToStr(groupField(run, group, "F_JIREI_BUN")).toString(), 12, 76, 29, 6, false, true);
}

// Walks the group's property nodes in row order and prints a line for each record with F_KOTEI_CHK
// set. The title waits for the first such record, so a group without one gets no heading; the
// F_SANKO_BUN text is handed to PrintBun either way.
void PrintKoteiKakaku(clsPrintRpt& run, std::int32_t group)
{
    // F_PARENT_NO > 0 leaves out the top nodes, and land nodes with F_TOTI_TYPE 2 are skipped.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_PARENT_NO > 0 AND "
        "((F_BUKKEN_TYPE = 2 AND F_TOTI_TYPE <> 2) OR F_BUKKEN_TYPE IN (3, 5, 10, 12)) ORDER BY F_ROW");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    bool any = false;
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t node = CnvLngVal(rs.value(0));
        const std::int32_t kind = CnvLngVal(rs.value(1));
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), kind, run.ReportCode(), node, rec);
        // A node whose record could not be read is passed over like an unchecked one.
        if (!rec || CnvNumVal(rec->COLDATA(QStringLiteral("F_KOTEI_CHK"))) == 0)
            continue;
        if (!any) {
            const QString no = NullToStr(groupField(run, group, "F_KOTEI_TITLE_NO")).toString();
            QString title = no.isEmpty() ? QStringLiteral("２　固定資産税評価額")
                            : no.size() <= 4 ? no + QStringLiteral("　固定資産税評価額")
                                             : no;
            const QString era = NullToStr(groupField(run, group, "F_KOTEI_NENGO")).toString();
            const std::int32_t year = CnvLngVal(groupField(run, group, "F_KOTEI_NEN"));
            const auto month = std::int16_t(CnvLngVal(groupField(run, group, "F_KOTEI_TUKI")));
            const auto day = std::int16_t(CnvLngVal(groupField(run, group, "F_KOTEI_HI")));
            // With neither year nor era there is no bracket at all. When month and day are both 0
            // the year is shown as a 年度; if either is set, the full date is formatted instead.
            if (year != 0 || !era.isEmpty()) {
                if (month == 0 && day == 0)
                    title += QStringLiteral("(") + era + bracketYear(year) + QStringLiteral("年度)");
                else
                    title += QStringLiteral("(") + FormatNenGappi(era, std::int16_t(year), month, day, true) +
                             QStringLiteral(")");
            }
            double pitch = 6;
            run.PrintText(29, pitch, title, 12, false, kMinchoClosing);
            any = true;
        }
        // The break is tested before the row is drawn, so its parts stay on one page. With BottomY
        // at 270, a row at 264 still fits and one at 265 moves to the next page.
        if (run.CurY + 6 > run.BottomY)
            run.AddRptPage(12);
        const bool sign = kind == 10 || kind == 12 || kind == 15;
        run.PageCanvas->setAlignment(0);
        run.DrawTextAt(35, run.CurY, 0, 0,
                       (sign ? QStringLiteral("符号") : QStringLiteral("物件")) + GetBukkenNo(run.Db(), node) +
                           QStringLiteral("　"));
        // Alignment stays set on the canvas: the number is drawn with 0, both amounts with 1, and
        // 0 is restored at the end of the row for whatever is drawn next.
        run.PageCanvas->setAlignment(1);
        run.DrawTextAt(35, run.CurY, 50, 0,
                       vb::Format(rec->COLDATA(QStringLiteral("F_KOTEI_KAKAKU")), QStringLiteral("#,##0")) +
                           QStringLiteral("円"));
        // A unit price of zero is left out. Others are padded to 12 bytes, so 85,000 gets six
        // leading spaces and the figures line up from row to row.
        const double tanka = CnvNumVal(rec->COLDATA(QStringLiteral("F_KOTEI_TANKA")));
        if (tanka != 0)
            run.DrawTextAt(35, run.CurY, 95, 0,
                           QStringLiteral("(") + PadLeftAnsi(vb::Format(vb::Variant(tanka), QStringLiteral("#,##0")), 12) +
                               QStringLiteral("円／㎡)"));
        run.CurY += 6;
        run.PageCanvas->setAlignment(0);
    }
    // The gap separates the rows from the text below and is not wanted when no row was printed.
    if (any)
        run.CurY += 6;
    run.PrintBun(NullToStr(groupField(run, group, "F_SANKO_BUN")).toString(), 10, 88, 35, 6, false, true);
}

void PrintFuzokuShiryo(clsPrintRpt& run, std::int32_t group)
{
    run.PrintBun(NullToStr(groupField(run, group, "F_FUZOKU_SIRYO")).toString(), 12, 76, 29, 6, false, true);
}

void PrintIjo(clsPrintRpt& run)
{
    run.PageCanvas->setAlignment(0);
    run.CurY += 18;
    double pitch = 6;
    // The 33 full-width spaces push the end mark towards the right of the line.
    QString line = QString(33, QChar(0x3000)) + QStringLiteral("以　上");
    run.PrintText(29, pitch, line, 12, false, kMinchoClosing);
    run.CurY += 12;
    const QString last = run.HyodaiText(ClsTHyodai::col("F_LAST_BUN"));
    // The last text needs both its flag and some content.
    if (run.HyodaiNum(ClsTHyodai::col("F_LAST_BUN_CHK")) != 0 && !last.isEmpty())
        run.PrintBun(last, 12, 76, 29, 5, false, true);
}

// Gives each picture of the list a page of its own, in row order, fitted to the space below the
// current line.
void PrintMokurokuPic(clsPrintRpt& run)
{
    static constexpr RecordSql<ClsTMokuroku> sql(
        "SELECT F_FILE_NAME FROM T_MOKUROKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW");
    const std::int32_t root = GetGroupNo(run.Db(), run.ReportCode(), 0);
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(root)});
    // Leaves before a page is added, so a report without pictures gains no sheet.
    if (rs.eof())
        return;
    // PicZoom is a percentage; the default 0 means no scaling.
    const double zoom = CnvNumVal(
        ReadIni(QStringLiteral("frmMain"), QStringLiteral("PicZoom"), AppFolder() + QStringLiteral("DefStyle.ini"),
                QStringLiteral("0")));
    const QString folder = GetPathHead(run.Db().path());
    for (; !rs.eof(); rs.moveNext()) {
        // The page comes before the name is checked, so a row without a usable file still takes up
        // a page.
        run.AddRptPage(12);
        const QString name = NullToStr(rs.value(0)).toString();
        // A name from the data is used only as a bare file name of the report's folder.
        const QString path = ClsTMokuroku::PicturePath(folder, name);
        if (path.isEmpty())
            continue;
        if (!FileExists(path))
            continue;
        const QImage picture = report::ReadPictureFile(path);
        if (picture.isNull()) {
            // Drawn as a frame with the name, so the page does not pass for a lost picture.
            const double left = MmToTwipsX(33);
            const double top = MmToTwipsY(run.CurY);
            const double w = MmToTwipsX(120);
            const double h = MmToTwipsY(90);
            run.PageCanvas->setPen(1, 1, qRgb(0, 0, 0));
            run.PageCanvas->drawLine(left, top, left + w, top);
            run.PageCanvas->drawLine(left + w, top, left + w, top + h);
            run.PageCanvas->drawLine(left + w, top + h, left, top + h);
            run.PageCanvas->drawLine(left, top + h, left, top);
            run.PageCanvas->setFont(ReportFont{kMinchoClosing, 10});
            run.PageCanvas->setAlignment(2);
            // The name's box is 6 mm high and starts 3 mm above the middle of the frame, which
            // centres it vertically. The notice also records the name on the document.
            run.PageCanvas->drawText(name, left, top + h / 2 - MmToTwipsY(3), w, MmToTwipsY(6));
            run.Document.addNotice(name);
            continue;
        }
        // Image files give dots per metre; times 0.0254 that is dots per inch. A file without a
        // resolution is taken as 96.
        const auto perInch = [](int dotsPerMetre) { return dotsPerMetre > 0 ? dotsPerMetre * 0.0254 : 96.0; };
        // There are 1440 twips to an inch: 960 pixels at 96 dots per inch are 14400 twips.
        double w = picture.width() * 1440.0 / perInch(picture.dotsPerMeterX());
        double h = picture.height() * 1440.0 / perInch(picture.dotsPerMeterY());
        const QSizeF page = run.PageCanvas->size();
        // The 43 mm are the 33 mm left offset used for drawing plus 10 mm on the right.
        const double availW = page.width() - MmToTwipsX(43);
        // Kept on the sheet: the height below the current line, less 20 mm.
        const double availH = page.height() - (MmToTwipsY(run.CurY) + MmToTwipsY(20));
        // One ratio for both sides keeps the proportions, and the smaller one makes both fit:
        // 12000 by 9000 in a space of 10000 by 9500 becomes 10000 by 7500. A picture smaller than
        // the space both ways is not enlarged.
        if (w >= availW || h >= availH) {
            const double ratio = std::min(availW / w, availH / h);
            w = std::round(w * ratio);
            h = std::round(h * ratio);
        }
        // Applied after fitting, so the percentage refers to the fitted size: 50 turns 10000 by
        // 7500 into 5000 by 3750.
        if (zoom != 0) {
            w = std::round(w * zoom / 100);
            h = std::round(h * zoom / 100);
        }
        run.PageCanvas->drawPicture(picture, MmToTwipsX(33), MmToTwipsY(run.CurY), w, h);
    }
}
