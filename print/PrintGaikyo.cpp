/*
 * Prints the overview tables for buildings, whole condominium buildings, condominium units and
 * machinery. Each printer opens a page, writes its headings, loads the node's record through
 * recordOf and sends caption and text pairs to PrintGaikyoRow between two bold edges.
 * PrintGaikyoRow draws at run.CurY, moves it down and breaks the page itself, so the order of the
 * calls is the order on paper. PrintKentikuJiki supplies the construction-time row to all but the
 * unit table and reads the node's kind and record again for itself.
 */
#include "print/PrintGaikyo.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TatemonoTexts.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "print/PrintGaikyoRow.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString kMinchoOverview = QStringLiteral("ＭＳ 明朝");

// These formats number the condominium sub-headings （１） and （２）; the others use ① and ②. The set
// is narrower than that of the DCF captions: 15 and 18 are not in it.
bool isStandardCondoFormat(std::int32_t format)
{
    return format == 13 || format == 16 || format == 17 || format == 20;
}

// The flag works in reverse: 0 prints the property numbers, any other value hides them.
bool namesNumbers(const clsPrintRpt& run)
{
    return run.HyodaiNum(ClsTHyodai::col("F_GAIYO_BKNNO_CHK")) == 0;
}

// The node's record by its kind; a missing row reads as a cleared record.
std::unique_ptr<TableRecord> recordOf(clsPrintRpt& run, std::int32_t kind, std::int32_t node)
{
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(run.Db(), kind, run.ReportCode(), node, rec);
    // The callers use the result without a null check, so a missing row must still give a record;
    // its table is then printed from cleared fields.
    if (!rec)
        rec = NewBukkenRec(kind);
    return rec;
}

QString fieldText(const TableRecord& rec, const char* column)
{
    return CnvStrVal(rec.COLDATA(column));
}

void overviewLine(clsPrintRpt& run, double x, QString text, bool bold)
{
    double pitch = 6;
    run.PrintText(x, pitch, text, 12, bold, kMinchoOverview);
}

// The edge spans the same x 29 to 191 as the frame PrintGaikyoRow draws, and CurY stays where it
// is, so the first row joins the line directly.
void tableEdge(clsPrintRpt& run)
{
    run.DrawBoldLine(29, run.CurY, 191, run.CurY);
}

struct OverviewRow {
    const char16_t* caption;
    const char* column;
    // Least height of the row in millimetres. Longer text makes the row taller, and PrintGaikyoRow
    // ignores the minimum when F_GAIKYO_WAKU is 1.
    double minimum;
};

void printRows(clsPrintRpt& run, const TableRecord& rec, std::initializer_list<OverviewRow> rows)
{
    for (const OverviewRow& row : rows)
        PrintGaikyoRow(run, row.minimum, QString::fromUtf16(row.caption), fieldText(rec, row.column));
}

}  // namespace

void PrintTateGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first,
                     std::int32_t fuzokuTitlePrn)
{
    const std::int32_t kind = GetBukkenType(run.Db(), run.ReportCode(), node);
    run.AddRptPage(12);
    QString heading = first ? QStringLiteral("２　建物の概況及び利用状況") : QString();
    if (namesNumbers(run) && !bukkenNo.isEmpty()) {
        // The number is added to whatever heading there is: for number 2 the first building gets
        // the chapter title followed by （物件2）, a later one only （物件2）.
        const QString opening = kind != 4          ? QStringLiteral("（物件")
                                : fuzokuTitlePrn != 0 ? QStringLiteral("（")
                                                      : QStringLiteral("（附属建物");
        heading += opening + bukkenNo + QStringLiteral("）");
    }
    // Without a heading the 6 mm of a heading line are still left free above the table.
    if (heading.isEmpty())
        run.CurY += 6;
    else
        overviewLine(run, 29, heading, true);

    // Every kind other than an annex (4) is read as a building (3).
    const std::unique_ptr<TableRecord> rec = recordOf(run, kind == 4 ? 4 : 3, node);
    tableEdge(run);
    if (run.HyodaiNum(ClsTHyodai::col("F_TATEGAIKYO_PRN_FLG")) == 0)
        PrintGaikyoRow(run, 13, QStringLiteral("区分"), fieldText(*rec, "F_TATE_KBN"));
    PrintKentikuJiki(run, node);
    printRows(run, *rec,
              {{u"仕様", "F_SIYO", 46},
               {u"床面積（現況）", "F_YUKA_MEN_BUN", 27},
               {u"現況用途等", "F_GENKYO_YOTO_BUN", 13},
               {u"品等", "F_HINTO_BUN", 27},
               {u"保守管理の状態", "F_HOSHU_BUN", 11},
               {u"建物の利用状況", "F_RIYO_JOKYO", 13},
               {u"特記事項", "F_TOKKI_JIKO_BUN", 15}});
    tableEdge(run);
}

void PrintIttouGaikyo(clsPrintRpt& run, std::int32_t group, const QString& unitNumbers)
{
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    overviewLine(run, 29, QStringLiteral("２　建物の概況"), true);
    // Must be set before the sub-heading is chosen, and it stays set on the run for whatever is
    // printed afterwards.
    run.ShosikiType = GetShosikiType(run.Db(), group);
    QString sub = isStandardCondoFormat(run.ShosikiType) ? QStringLiteral("（１）一棟の建物の概要")
                                                         : QStringLiteral("①　一棟の建物の概要");
    if (namesNumbers(run) && !unitNumbers.isEmpty())
        sub += QStringLiteral("（物件") + unitNumbers + QStringLiteral("）");
    overviewLine(run, 35, sub, false);

    const std::unique_ptr<TableRecord> rec = recordOf(run, 1, group);
    tableEdge(run);
    const QString title = fieldText(*rec, "F_MANSION_TITLE");
    PrintGaikyoRow(run, 13, title.isEmpty() ? QStringLiteral("マンション名") : title,
                   fieldText(*rec, "F_MANSION_NAME"));
    QString use = fieldText(*rec, "F_TATE_YOTO");
    const double dwellings = CnvNumVal(rec->COLDATA("F_KOSU"));
    if (dwellings != 0)
        use += QStringLiteral("　（総戸数　") + CnvStrVal(rec->COLDATA("F_KOSU")) + QStringLiteral("戸）");
    PrintGaikyoRow(run, 13, QStringLiteral("建物の用途"), use);
    PrintKentikuJiki(run, group);
    printRows(run, *rec,
              {{u"構造", "F_KOZO_IT", 11},
               {u"仕様", "F_SIYO_IT", 46},
               {u"設備等", "F_SETUBI_IT", 24},
               {u"建物の品等", "F_HINTO", 21},
               {u"管理の形態等", "F_KANRI_KETAI_BUN", 27},
               {u"管理の状況", "F_KANRI_JOKYO", 20},
               {u"特記事項", "F_TOKKI_JIKO_BUN_IT", 27}});
    tableEdge(run);
}

void PrintSenyuGaikyo(clsPrintRpt& run, std::int32_t node, const QString& /*bukkenNo*/, bool first)
{
    // Kept in a local, so run.ShosikiType is not changed here.
    const std::int32_t format = GetShosikiType(run.Db(), GetGroupNo(run.Db(), run.ReportCode(), node));
    const bool standard = isStandardCondoFormat(format);
    run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    run.CurY += 6;
    if (first)
        overviewLine(run, 35, standard ? QStringLiteral("（２）専有部分の概要") : QStringLiteral("②　専有部分の概要"),
                     false);
    else
        run.CurY += 6;
    // The number is looked up from the node; the one passed in is not used.
    if (namesNumbers(run))
        overviewLine(run, 35, QStringLiteral("物件") + GetBukkenNo(run.Db(), node), false);

    const std::unique_ptr<TableRecord> rec = recordOf(run, 5, node);
    tableEdge(run);
    printRows(run, *rec,
              {{u"構造", "F_KOZO_SEN", 8},
               {u"位置", "F_ITI", 8},
               {u"床面積", "F_YUKA_MEN_BUN", 17},
               {u"間取り", "F_MADORI", 9},
               {u"仕様", "F_SIYO", 41}});
    // This row stands outside the list above because its caption depends on the format.
    PrintGaikyoRow(run, 16, standard ? QStringLiteral("保守管理の状態") : QStringLiteral("維持管理の状態"),
                   fieldText(*rec, "F_IJI_KANRI_BUN"));
    PrintGaikyoRow(run, 31, QStringLiteral("管理費等"), fieldText(*rec, "F_KANRI_HI"));
    PrintGaikyoRow(run, 21, QStringLiteral("専有部分の\r\n利用状況等"), fieldText(*rec, "F_RIYO_JOKYO"));
    PrintGaikyoRow(run, 27, QStringLiteral("特記事項"), fieldText(*rec, "F_TOKKI_JIKO_BUN_SEN"));
    tableEdge(run);
}

void PrintKikaiGaikyo(clsPrintRpt& run, std::int32_t group)
{
    // A null F_GAIKYO_PRN counts as 0, which means the overview is printed. The order by F_ROW
    // also decides which items can share a number heading below.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 14 "
        "AND F_HYOKA_CHK = 1 AND (F_GAIKYO_PRN = 0 OR F_GAIKYO_PRN IS NULL) ORDER BY F_ROW");
    // The codes are collected first and the recordset goes out of scope before the loop below runs
    // its own queries for each item.
    std::vector<std::int32_t> items;
    {
        dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            items.push_back(CnvLngVal(rs.value(0)));
    }
    const bool slash = run.HyodaiNum(ClsTHyodai::col("F_SLASH_FLG")) != 0;
    // No value means that no item has been printed yet, which differs from an item with an empty
    // number. The page and chapter heading wait for the first item, so a group without machinery
    // prints nothing.
    std::optional<QString> lastNumber;
    for (std::int32_t item : items) {
        const std::unique_ptr<TableRecord> rec = recordOf(run, 14, item);
        if (!lastNumber) {
            run.AddRptPage(12);
            run.PageCanvas->setAlignment(0);
            overviewLine(run, 29, QStringLiteral("３　機械器具等の概要及び利用状況"), true);
        }
        // The 60 mm equal the 6 mm number line plus the rows' minimum heights of 5, 22 and 27 mm,
        // so an item with short texts stays on one page.
        if (run.BottomY - run.CurY < 60)
            run.AddRptPage(12);
        const QString number = GetBukkenFullNo(run.Db(), item);
        // Only the previous item's number is compared: items numbered 1, 1, 2, 1 get headings at
        // the first, third and fourth. A page break alone does not repeat the heading.
        if (!lastNumber || number != *lastNumber) {
            if (number.isEmpty())
                run.CurY += 6;
            else
                overviewLine(run, 29, QStringLiteral("（物件") + number + QStringLiteral("）"), false);
        }
        lastNumber = number;
        tableEdge(run);
        PrintGaikyoRow(run, 5, QStringLiteral("機械器具等の区分"), fieldText(*rec, "F_KIKAIKBN"));
        PrintKentikuJiki(run, item);
        const QString use = fieldText(*rec, "F_RIYOJOKYO");
        // An empty text normally drops the row. With F_SLASH_FLG set it is kept, and
        // PrintGaikyoRow draws a diagonal through the empty cell.
        if (!use.isEmpty() || slash)
            PrintGaikyoRow(run, 27, QStringLiteral("管理及び利用状況等"), use);
        tableEdge(run);
        run.CurY += 6;
    }
}

void PrintKentikuJiki(clsPrintRpt& run, std::int32_t node)
{
    const std::int32_t kind = GetBukkenType(run.Db(), run.ReportCode(), node);
    // Only the kinds with a construction time have the column.
    const std::unique_ptr<TableRecord> rec =
        kind == 1 || kind == 3 || kind == 4 || kind == 14 ? recordOf(run, kind, node) : nullptr;
    const bool machinery = kind == 14;
    // Text stored in the record wins; only when it is empty is one made from the node's dates.
    // Kinds without the column go straight to the made text.
    QString text = rec ? fieldText(*rec, "F_KENTIKU_BUN") : QString();
    if (text.isEmpty())
        text = MakeKenchikuDateText(run.Db(), run.ReportCode(), node, machinery);
    if (text.isEmpty())
        return;
    PrintGaikyoRow(run, 22,
                   machinery ? QStringLiteral("製造・設置時期及び\r\n経済的残存耐用年数\r\n等")
                             : QStringLiteral("建築時期及び経\r\n済的残存耐用年数"),
                   text);
}
