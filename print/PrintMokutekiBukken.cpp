/*
 * Prints the target-property chapter: a ruled table of registered and current particulars, the
 * special notes, a closing text and the catalogues. The entry point lists the properties from the
 * tree, loads each record and passes it to the printer for its kind, while the notes are either
 * one free text or collected per property. Rules, text and page breaks share the column edges and
 * the run's current height. Drawing a row's rules or text does not move down, so the caller adds
 * the row height itself.
 */
#include "print/PrintMokutekiBukken.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "print/ClosingChapters.h"
#include "print/PrintKyoyoMokuroku.h"
#include "print/PrintMokutekiToki.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <vector>

namespace {

const QString kMinchoMokuteki = QStringLiteral("ＭＳ 明朝");
// Column edges in mm. The captions and body texts use literal positions that fit these edges, so
// moving an edge means changing those as well.
constexpr double kTableLeft = 33;
constexpr double kTableRight = 192;
constexpr double kItemRule = 45;
constexpr double kRegisteredRule = 74;
constexpr double kCurrentRule = 134;

void tableRule(clsPrintRpt& run)
{
    run.DrawLine(kTableLeft, run.CurY, kTableRight, run.CurY);
}

// Must run before the row's rules are drawn. DrawMokutekiRowRules has its own page break, but that
// one repeats the property table's heads, not the notes' head.
void tokkiPageBreak(clsPrintRpt& run, double height, bool freeText)
{
    if (run.BottomY >= run.CurY + height)
        return;
    tableRule(run);
    run.AddRptPage(12);
    tableRule(run);
    PrintTokkiHead(run, freeText);
    tableRule(run);
}

struct TokkiNode {
    std::int32_t code = 0;
    std::int32_t kind = 0;
};

void printTokkiFree(clsPrintRpt& run)
{
    const QString text = run.HyodaiText(ClsTHyodai::col("F_TOKKI_FREE"));
    // A text of nothing but line breaks prints no head and no rows.
    if (!HasMokutekiText(text))
        return;
    PrintTokkiHead(run, true);
    tableRule(run);
    run.PageCanvas->setAlignment(0);
    for (const QString& line : clsPrintRpt::SplitLines(text, 74)) {
        tokkiPageBreak(run, 6, true);
        DrawMokutekiRowRules(run, 6, false, true);
        PrintMokutekiText(run, 34, line);
        run.CurY += 6;
    }
}

void printTokkiPerProperty(clsPrintRpt& run)
{
    // The kinds of the register table, without its print filter, by title.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_TOTI_TYPE NOT IN (2, -1) "
        "AND F_BUKKEN_TYPE IN (2, 3, 5) ORDER BY F_SORT_NO, F_TITLE");
    std::vector<TokkiNode> nodes;
    {
        // The rows are copied out and the snapshot goes out of scope with this block, before the
        // loop below reads a record for each node.
        dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode())});
        for (; !rs.eof(); rs.moveNext())
            nodes.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1))});
    }
    bool headed = false;
    for (const TokkiNode& node : nodes) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), node.kind, run.ReportCode(), node.code, rec);
        // A record that was not found gives empty notes, so the property is skipped like one
        // without notes.
        const QString notes = rec ? NullToStr(rec->COLDATA(QStringLiteral("F_HYODAI_TOKKI"))).toString() : QString();
        if (!HasMokutekiText(notes))
            continue;
        // The head waits for the first property that has notes; if none has, no head is printed.
        if (!headed)
            PrintTokkiHead(run, false);
        headed = true;
        tableRule(run);
        run.PageCanvas->setAlignment(2);
        // Checked before the number is printed, so that the number stays on the same page as the
        // first line of its notes.
        tokkiPageBreak(run, 6, false);
        run.PrintCellCaption(GetBukkenNo(run.Db(), node.code), 34, run.CurY);
        run.PageCanvas->setAlignment(0);
        // Splits at 68 against 74 for the free text, because the number column moves the text
        // start from x 34 to 46.
        for (const QString& line : clsPrintRpt::SplitLines(notes, 68)) {
            tokkiPageBreak(run, 6, false);
            DrawMokutekiRowRules(run, 6, false);
            PrintMokutekiText(run, 46, line);
            run.CurY += 6;
        }
    }
}

struct Property {
    std::int32_t code = 0;
    std::int32_t kind = 0;
    // Used only for kind 5, where a count above 0 adds a bracketed caption to the unit.
    std::int32_t children = 0;
};

std::vector<Property> printedProperties(clsPrintRpt& run)
{
    // A null F_MOKUTEKI_PRN needs its own test, since a comparison with null is not true and would
    // drop the row. A null F_TOTI_TYPE does fail the NOT IN test and is left out.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_CHILDREN FROM T_TREE WHERE F_LINK_CODE = ? AND F_TOTI_TYPE NOT IN (2, -1) "
        "AND (F_MOKUTEKI_PRN IS NULL OR F_MOKUTEKI_PRN <> 1) ORDER BY F_SORT_NO, F_ROW");
    std::vector<Property> out;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode())});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)), CnvLngVal(rs.value(2))});
    return out;
}

}  // namespace

void PrintMokutekiText(clsPrintRpt& run, double x, const QString& text, bool bold)
{
    double pitch = 0;
    QString line = text;
    // The height is put back after printing, so several cells can be printed side by side on one
    // row.
    const double y = run.CurY;
    run.PrintText(x, pitch, line, 12, bold, kMinchoMokuteki);
    run.CurY = y;
}

// Only carriage returns and line feeds are removed, so "\r\n" counts as empty but a single space
// counts as text.
bool HasMokutekiText(const QString& text)
{
    QString rest = text;
    rest.remove(QLatin1Char('\r'));
    rest.remove(QLatin1Char('\n'));
    return !rest.isEmpty();
}

void MokutekiPageBreak(clsPrintRpt& run, double height)
{
    // A row that fits exactly stays: with the bottom at 280, a 6 mm row at 274 is kept and one at
    // 275 goes to a new page.
    if (run.BottomY >= run.CurY + height)
        return;
    tableRule(run);
    run.AddRptPage(12);
    tableRule(run);
    PrintMokutekiHead(run);
    tableRule(run);
}

void DrawMokutekiRowRules(clsPrintRpt& run, double height, bool allColumns, bool outerOnly, bool merged)
{
    if (run.BottomY < run.CurY + height) {
        tableRule(run);
        run.AddRptPage(12);
        PrintMokutekiHead(run);
    }
    // Read only after the possible page break, so the rules start under the new heads and not at
    // the old height.
    const double top = run.CurY;
    const double bottom = top + height;
    std::vector<double> xs{kTableLeft, kTableRight};
    // `merged` wins over the other flags and gives x 33, 45, 134 and 192. `outerOnly` comes next
    // and gives 33 and 192, whatever `allColumns` says; with neither, 45 is added, and
    // `allColumns` adds 74 and 134 as well.
    if (merged)
        xs.insert(xs.end(), {kItemRule, kCurrentRule});
    else if (!outerOnly) {
        xs.push_back(kItemRule);
        if (allColumns)
            xs.insert(xs.end(), {kRegisteredRule, kCurrentRule});
    }
    for (double x : xs)
        run.DrawLine(x, top, x, bottom);
}

void PrintMokutekiHead(clsPrintRpt& run)
{
    // Room for the head is made here first. Otherwise DrawMokutekiRowRules would find that the 9
    // mm row does not fit, start a page and call this function again, and the heads would be
    // printed twice.
    if (run.BottomY < run.CurY + 9)
        run.AddRptPage(12);
    DrawMokutekiRowRules(run, 9, true);
    tableRule(run);
    run.PageCanvas->setAlignment(2);
    const double y = run.CurY + 1;
    // The last two boxes stand 1 to 2 mm left of their rules, as laid out.
    run.DrawTextAt(33, y, 12, 0, QStringLiteral("番号"));
    run.DrawTextAt(45, y, 29, 0, QStringLiteral("所在等"));
    run.DrawTextAt(73, y, 59, 0, QStringLiteral("登　記"));
    run.DrawTextAt(132, y, 59, 0, QStringLiteral("現　況"));
    run.CurY += 9;
    tableRule(run);
}

void PrintMokutekiCaption(clsPrintRpt& run, const QString& text, bool bold)
{
    MokutekiPageBreak(run, 6);
    DrawMokutekiRowRules(run, 6, false, false, true);
    run.PageCanvas->setAlignment(0);
    // Works on a copy of the canvas font and changes only its weight; the old weight is set back
    // after the caption so that later cells keep theirs.
    ReportFont font = run.PageCanvas->font();
    const bool wasBold = font.bold;
    font.bold = bold;
    run.PageCanvas->setFont(font);
    run.DrawTextAt(47, run.CurY, 159, 6, text);
    font.bold = wasBold;
    run.PageCanvas->setFont(font);
    run.CurY += 6;
}

void PrintTokkiHead(clsPrintRpt& run, bool freeText)
{
    // Asks for 15 mm, the 9 mm head plus one 6 mm row, so that the head is not left alone at the
    // foot of a page.
    if (run.BottomY < run.CurY + 15)
        run.AddRptPage(12);
    DrawMokutekiRowRules(run, 9, false, freeText);
    tableRule(run);
    run.PageCanvas->setAlignment(2);
    if (freeText) {
        run.DrawTextAt(33, run.CurY, 159, 9, QStringLiteral("特記事項"));
    } else {
        run.DrawTextAt(33, run.CurY, 12, 9, QStringLiteral("番号"));
        run.DrawTextAt(45, run.CurY, 147, 9, QStringLiteral("特記事項"));
    }
    run.CurY += 9;
    tableRule(run);
}

void PrintTokkiJiko(clsPrintRpt& run)
{
    // Only the value 1 selects the free text; other values give the notes per property.
    if (run.HyodaiNum(ClsTHyodai::col("F_TOKKI_FREE_CHK")) == 1)
        printTokkiFree(run);
    else
        printTokkiPerProperty(run);
    // Closes the last row. Without notes the height has not moved, so this falls on the rule that
    // already closes the property table.
    tableRule(run);
}

void PrintMokutekiBukken(clsPrintRpt& run)
{
    run.AddRptPage(12);
    double pitch = 6;
    QString title = QStringLiteral("第３　目的物件");
    run.PrintText(23, pitch, title, 12, true, kMinchoMokuteki);
    run.PrintBun(run.HyodaiText(ClsTHyodai::col("F_MOKUTEKI_CHUKI")), 12, 76, 29, 5, false, true);
    PrintMokutekiHead(run);
    for (const Property& p : printedProperties(run)) {
        // The query does not filter by kind, so nodes with no printer here are passed over before
        // a record is read.
        if (p.kind != 2 && p.kind != 3 && p.kind != 5)
            continue;
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), p.kind, run.ReportCode(), p.code, rec);
        run.PageCanvas->setAlignment(2);
        if (p.kind == 2)
            PrintTotiToki(run, *rec, p.code);
        else if (p.kind == 3)
            PrintTateToki(run, *rec, p.code);
        else if (p.kind == 5)
            PrintManToki(run, *rec, p.code,
                         p.children > 0 ? QStringLiteral("(") + run.ShutaruWord + QStringLiteral("建物)") : QString());
    }
    tableRule(run);
    PrintTokkiJiko(run);
    const QString sonota = run.HyodaiText(ClsTHyodai::col("F_MOKUTEKI_SONOTA"));
    if (!sonota.isEmpty()) {
        run.CurY += 6;
        run.PrintBun(sonota, 12, 76, 29, 5, false, true);
    }
    // At 1 this flag keeps the catalogue pictures out of this chapter; the machinery catalogue
    // below is called in either case.
    if (run.HyodaiNum(ClsTHyodai::col("F_MOKUROKU_LAST_CHK")) != 1)
        PrintMokurokuPic(run);
    PrintKyoyoMokuroku(run);
}
