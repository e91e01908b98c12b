/*
 * Prints the register blocks for land, buildings, annexes, condominium units and site rights. A
 * block loads its current free text with PrepareGenFree, sends its values through PrintTokiRow,
 * and uses FlushGenFree for lines that must not be lost, because the next PrepareGenFree discards
 * what is left. The queue lives in `run` and is shared with the floor and owner rows, which use up
 * its lines too. The position is run.CurY, which the rows move on as they print, so the order of
 * the calls is the order on paper.
 */
#include "print/PrintMokutekiToki.h"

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
#include "print/PrintMokutekiBukken.h"
#include "print/PrintMokutekiRows.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTree.h"

#include <algorithm>
#include <vector>

namespace {

QString tokiText(const TableRecord& rec, const char* column)
{
    return NullToStr(rec.COLDATA(QString::fromLatin1(column))).toString();
}

// The row of registered and current columns `reg` and `cur` of the record.
void tokiPair(clsPrintRpt& run, const QString& label, const TableRecord& rec, const char* reg, const char* cur,
              bool blankable)
{
    PrintTokiRow(run, label, tokiText(rec, reg), tokiText(rec, cur), false, blankable);
}

// The same row, only when one of the two values is there.
void tokiPairIfAny(clsPrintRpt& run, const QString& label, const TableRecord& rec, const char* reg, const char* cur)
{
    // The test looks at the stored values, before PrintTokiRow blanks any. A registered value
    // hidden by the blank-entry switch therefore still gets its row and label.
    if (!tokiText(rec, reg).isEmpty() || !tokiText(rec, cur).isEmpty())
        tokiPair(run, label, rec, reg, cur, true);
}

void tokiRule(clsPrintRpt& run, double from)
{
    run.DrawLine(from, run.CurY, 192, run.CurY);
}

// A row with rules only.
void emptyTokiRow(clsPrintRpt& run)
{
    // No queued line is printed here, so the queue goes on in the next register row.
    DrawMokutekiRowRules(run, 6, true);
    run.CurY += 6;
}

// One annex node to print. `printMode` is F_MOKUTEKI_PRN: the query filters out 1, and 2 asks for
// rows without values.
struct Annex {
    std::int32_t code = 0;
    std::int32_t printMode = 0;
};

std::vector<Annex> printedAnnexes(clsPrintRpt& run, std::int32_t parent)
{
    // NULL <> 1 is not true in SQL, so without the NULL test the annexes with no mode set would be
    // left out.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_MOKUTEKI_PRN FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = 4 "
        "AND (F_MOKUTEKI_PRN IS NULL OR F_MOKUTEKI_PRN <> 1) ORDER BY F_ROW");
    // The list is read to its end before printing starts, as PrintFuzokuToki runs queries of its
    // own for each annex.
    std::vector<Annex> out;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(parent)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1))});
    return out;
}

// An annex may reload the line queue, so the caller has to flush its own lines first. `separated`
// asks for a rule above each annex; buildings set it, units do not.
void printAnnexes(clsPrintRpt& run, std::int32_t parent, std::int32_t titleFlag, bool separated)
{
    for (const Annex& a : printedAnnexes(run, parent)) {
        // The number column stays open beside the annexes.
        if (separated)
            tokiRule(run, 45);
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), 4, run.ReportCode(), a.code, rec);
        PrintFuzokuToki(run, *rec, a.code, titleFlag, a.printMode);
    }
}

std::vector<std::int32_t> siteLands(clsPrintRpt& run, std::int32_t unit)
{
    // T_TREE is joined twice: as UNIT_NODE for the unit's own print mode, where 1 gives an empty
    // list, and as SITE_NODE to keep only nodes of type 12.
    static constexpr RecordSql<ClsTSikiti, ClsTTree> sql(
        "SELECT T_SIKITI.F_SANSHO_BUKKEN_CODE FROM T_SIKITI "
        "INNER JOIN T_TREE AS UNIT_NODE ON T_SIKITI.F_BUKKEN_CODE = UNIT_NODE.F_CODE "
        "INNER JOIN T_TREE AS SITE_NODE ON T_SIKITI.F_SANSHO_BUKKEN_CODE = SITE_NODE.F_CODE "
        "WHERE T_SIKITI.F_LINK_CODE = ? AND T_SIKITI.F_BUKKEN_CODE = ? "
        "AND (UNIT_NODE.F_MOKUTEKI_PRN IS NULL OR UNIT_NODE.F_MOKUTEKI_PRN <> 1) AND SITE_NODE.F_BUKKEN_TYPE = 12 "
        "ORDER BY T_SIKITI.F_ROW");
    std::vector<std::int32_t> out;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(unit)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back(CnvLngVal(rs.value(0)));
    return out;
}

QString landSign(clsPrintRpt& run, std::int32_t land)
{
    return run.TotiFigoPrnChk ? QString() : GetBukkenNo(run.Db(), land);
}

QString shareText(clsPrintRpt& run, const TableRecord& land)
{
    const QString format = run.Option.FormatString(QStringLiteral("敷地利用権割合"));
    // Both halves use the same option's format. Under a plain number format, 5 and 100 give 5/100.
    return AddSuffix(vb::Format(land.COLDATA(QStringLiteral("F_SIKITI_RITU")), format), QStringLiteral("/")) +
           vb::Format(land.COLDATA(QStringLiteral("F_SIKITI_RITU2")), format);
}

}  // namespace

void PrepareGenFree(clsPrintRpt& run, const TableRecord& record)
{
    // The old queue goes even if lines are left in it. For a record without text it stays empty,
    // and that is what lets PrintTokiRow show the current values.
    run.LineQueue.clear();
    run.LineQueueNext = 0;
    const QString text = tokiText(record, "F_GEN_FREE");
    if (HasMokutekiText(text))
        run.LineQueue = clsPrintRpt::SplitLines(text, 26);
}

void PrintGenFreeLine(clsPrintRpt& run)
{
    if (run.LineQueueNext >= run.LineQueue.size())
        return;
    PrintMokutekiText(run, 135, run.LineQueue[run.LineQueueNext]);
    // Only the index moves on. The list stays filled, so the tests on LineQueue.isEmpty() keep the
    // current values out until the next PrepareGenFree.
    ++run.LineQueueNext;
}

void FlushGenFree(clsPrintRpt& run)
{
    // Each pass prints one queued line through PrintGenFreeLine, so the loop ends, and a second
    // call in a row prints nothing.
    while (run.LineQueueNext < run.LineQueue.size())
        PrintTokiRow(run, QString(), QString(), QString(), false, false);
}

void PrintTokiRow(clsPrintRpt& run, const QString& label, QString registered, QString current, bool bold,
                  bool blankable)
{
    // Both values are cleared before their lines are counted, so a long text that is not shown
    // does not make the row higher.
    if (blankable && run.KuranChk)
        registered.clear();
    if (!run.LineQueue.isEmpty())
        current.clear();
    MokutekiPageBreak(run, 6);
    DrawMokutekiRowRules(run, 6, true);
    run.PageCanvas->setAlignment(0);
    run.DrawTextAt(47, run.CurY, 25, 6, label, 1);
    // A row without values still takes 6 mm, for its label and one queued line.
    if (registered.isEmpty() && current.isEmpty()) {
        PrintGenFreeLine(run);
        run.CurY += 6;
        return;
    }
    const QStringList regLines = clsPrintRpt::SplitLines(registered, 26);
    const QStringList curLines = clsPrintRpt::SplitLines(current, 26);
    // A registered text of 60 single-byte characters without line breaks splits into 26, 26 and 8,
    // and a current one of 20 is one line. The row is then three lines, 18 mm high.
    const qsizetype count = std::max(regLines.size(), curLines.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Room is checked for each line, so a long text can run on to another page. In the first
        // pass CurY has not moved since the label was drawn.
        MokutekiPageBreak(run, 6);
        run.PageCanvas->setAlignment(0);
        DrawMokutekiRowRules(run, 6, true);
        if (i < regLines.size())
            PrintMokutekiText(run, 75, regLines[i], bold);
        if (i < curLines.size())
            PrintMokutekiText(run, 135, curLines[i], bold);
        // Queued and current text do not meet at 135 mm, because a filled queue has already
        // cleared `current`.
        PrintGenFreeLine(run);
        run.CurY += 6;
    }
}

void PrintTokiFree(clsPrintRpt& run, const TableRecord& record)
{
    const QString text = tokiText(record, "F_TOKI_FREE");
    if (!HasMokutekiText(text))
        return;
    // The text starts in the item column at 46 mm, so its lines can be longer than the 26 bytes of
    // a single column. The queue goes on beside it.
    const QStringList lines = clsPrintRpt::SplitLines(text, 40);
    run.DrawLine(45, run.CurY, 134, run.CurY);
    for (const QString& line : lines) {
        DrawMokutekiRowRules(run, 6, false, false, true);
        PrintMokutekiText(run, 46, line);
        PrintGenFreeLine(run);
        run.CurY += 6;
    }
}

namespace {

// The rows a building and an annex end with: kind, structure, floors,
// owners, the registered free text and what is left of the queue.
void tokiKindToEnd(clsPrintRpt& run, const TableRecord& rec, std::int32_t code)
{
    tokiPair(run, QStringLiteral("種類"), rec, "F_SHURUI", "F_SHURUI_GEN", true);
    tokiPair(run, QStringLiteral("構造"), rec, "F_KOZO", "F_KOZO_GEN", true);
    PrintYukaMenRows(run, code, rec);
    PrintShoyushaRows(run, code);
    PrintTokiFree(run, rec);
    // Lines the rows above did not reach are printed now, before an annex that follows can reload
    // the queue.
    FlushGenFree(run);
}

}  // namespace

void PrintTotiToki(clsPrintRpt& run, const TableRecord& land, std::int32_t code)
{
    tokiRule(run, 33);
    // 24 mm is room for four rows, as many as 所在, 地番, 地目 and 地積 take when each fits on one line.
    MokutekiPageBreak(run, 24);
    PrepareGenFree(run, land);
    run.PrintCellCaption(GetBukkenNo(run.Db(), code), 34, run.CurY);
    const std::int32_t format = GetShosikiType(run.Db(), GetGroupNo(run.Db(), run.ReportCode(), code));
    // Formats 2 to 8 get a heading row. It is an ordinary register row, so it also takes the first
    // queued line.
    if (format >= 2 && format <= 8)
        PrintTokiRow(run, QString(), QStringLiteral("（土地の表示）"), QString(), false, false);
    tokiPair(run, QStringLiteral("所在"), land, "F_SHOZAI", "F_SHOZAI_GEN", false);
    tokiPair(run, QStringLiteral("地番"), land, "F_TIBAN", "F_TIBAN_GEN", true);
    tokiPair(run, QStringLiteral("地目"), land, "F_TIMOKU", "F_TIMOKU_GEN", true);
    tokiPair(run, QStringLiteral("地積"), land, "F_TISEKI_BUN", "F_TISEKI_GEN_BUN", true);
    PrintShoyushaRows(run, code);
    PrintTokiFree(run, land);
    FlushGenFree(run);
}

void PrintTateToki(clsPrintRpt& run, const TableRecord& building, std::int32_t code)
{
    tokiRule(run, 33);
    // Room for five rows, from 所在 to the first line of the floor area.
    MokutekiPageBreak(run, 30);
    // Drawn again after the page check: on a new page it is the block's top rule, otherwise it
    // falls on the one drawn before.
    tokiRule(run, 33);
    PrepareGenFree(run, building);
    // Read from the building but used for its annexes, which get it through printAnnexes.
    const std::int32_t titleFlag = CnvLngVal(building.COLDATA(QStringLiteral("F_FUZOKU_TITLE_PRN")));
    run.PrintCellCaption(GetBukkenNo(run.Db(), code), 34, run.CurY);
    tokiPair(run, QStringLiteral("所在"), building, "F_SHOZAI", "F_SHOZAI_GEN", false);
    tokiPair(run, QStringLiteral("家屋番号"), building, "F_KAOKU_NO", "F_KAOKU_NO_GEN", true);
    tokiKindToEnd(run, building, code);
    printAnnexes(run, code, titleFlag, true);
    FlushGenFree(run);
}

void PrintFuzokuToki(clsPrintRpt& run, const TableRecord& annex, std::int32_t code, std::int32_t titleFlag,
                     std::int32_t printMode)
{
    // With BottomY at 270, an annex starting at 240 stays on the page and one starting at 241
    // moves to the next. The rule that closes the old page starts at 33 mm, those on the new page
    // at 45 mm, beside the number column.
    if (run.BottomY < run.CurY + 30) {
        tokiRule(run, 33);
        run.AddRptPage(12);
        tokiRule(run, 45);
        PrintMokutekiHead(run);
        tokiRule(run, 45);
    }
    DrawMokutekiRowRules(run, 6, true);
    run.PageCanvas->setAlignment(2);
    // This branch returns before PrepareGenFree, so the annex's owners and free texts are left out
    // as well as its values.
    if (printMode == 2) {
        PrintTokiRow(run, QStringLiteral("符号"), QString(), QString(), false, false);
        for (const char16_t* label : {u"種類", u"構造", u"床面積"})
            PrintTokiRow(run, QString::fromUtf16(label), QString(), QString(), false, true);
        return;
    }
    PrepareGenFree(run, annex);
    // Without a registered kind or structure the annex has no registered side to stand on, so its
    // title and sign go to the current column.
    const bool registered = !tokiText(annex, "F_SHURUI").isEmpty() || !tokiText(annex, "F_KOZO").isEmpty();
    QString title = QStringLiteral("（附属建物）");
    // With this flag set the title is F_TATE_KBN in brackets, or empty when that field is blank.
    // The title row still depends on `titleFlag` alone.
    if (run.HyodaiNum(ClsTHyodai::col("F_FUZOKU_GENKYO_CHK")) != 0) {
        const QString kbn = tokiText(annex, "F_TATE_KBN");
        title = kbn.isEmpty() ? QString() : QStringLiteral("（") + kbn + QStringLiteral("）");
    }
    const QString sign = GetBukkenNo(run.Db(), code, true);
    if (titleFlag == 0)
        PrintTokiRow(run, QString(), registered ? title : QString(), registered ? QString() : title, false, false);
    PrintTokiRow(run, QStringLiteral("符号"), registered ? sign : QString(), registered ? QString() : sign, false,
                 false);
    tokiKindToEnd(run, annex, code);
}

// Prints two blocks in turn, the whole building from the group's record and then the unit from its
// own. Each loads the queue for itself, so the group's lines are flushed before the unit's are
// prepared.
void PrintManToki(clsPrintRpt& run, const TableRecord& unit, std::int32_t code, const QString& note)
{
    tokiRule(run, 33);
    MokutekiPageBreak(run, 48);
    tokiRule(run, 33);
    run.PageCanvas->setAlignment(0);
    const std::int32_t groupCode = GetGroupNo(run.Db(), run.ReportCode(), code);
    std::unique_ptr<TableRecord> group;
    ReadBukkenRec(run.Db(), 1, run.ReportCode(), groupCode, group);
    run.PrintCellCaption(GetBukkenNo(run.Db(), code), 34, run.CurY);

    PrepareGenFree(run, *group);
    PrintMokutekiCaption(run, QStringLiteral("(一棟の建物の表示)"), true);
    const std::int32_t titleFlag = CnvLngVal(unit.COLDATA(QStringLiteral("F_FUZOKU_TITLE_PRN")));
    tokiPair(run, QStringLiteral("所在"), *group, "F_SHOZAI_IT", "F_SHOZAI_IT_GEN", false);
    tokiPairIfAny(run, QStringLiteral("建物の名称"), *group, "F_TATE_NO_IT", "F_TATE_NO_IT_GEN");
    tokiPairIfAny(run, QStringLiteral("構造"), *group, "F_KOZO_ITM", "F_KOZO_ITM_GEN");
    // An area or a free text in either column is enough to bring the floor rows. They are read
    // under the group's code, not the unit's.
    if (CnvNumVal(group->COLDATA(QStringLiteral("F_YUKA_MEN"))) != 0 ||
        CnvNumVal(group->COLDATA(QStringLiteral("F_YUKA_MEN_GEN"))) != 0 || !tokiText(*group, "F_MEN_TEXT").isEmpty() ||
        !tokiText(*group, "F_MEN_TEXT_GEN").isEmpty())
        PrintYukaMenRows(run, groupCode, *group);
    FlushGenFree(run);

    PrepareGenFree(run, unit);
    emptyTokiRow(run);
    PrintMokutekiCaption(run, QStringLiteral("(専有部分の建物の表示)"), true);
    // Passed as not blankable, so the note stays in the registered column under the blank-entry
    // switch.
    if (!note.isEmpty())
        PrintTokiRow(run, QString(), note, QString(), false, false);
    tokiPair(run, QStringLiteral("家屋番号"), unit, "F_KAOKU_NO", "F_KAOKU_NO_GEN", false);
    tokiPairIfAny(run, QStringLiteral("建物の名称"), unit, "F_TATE_NO_SEN", "F_TATE_NO_SEN_GEN");
    tokiPair(run, QStringLiteral("種類"), unit, "F_SHURUI", "F_SHURUI_GEN", true);
    tokiPair(run, QStringLiteral("構造"), unit, "F_KOZO", "F_KOZO_GEN", true);
    PrintYukaMenRows(run, code, unit);
    PrintShoyushaRows(run, code);
    // The annexes and site rights load the queue anew, so the unit's remaining lines have to go
    // out here.
    FlushGenFree(run);
    printAnnexes(run, code, titleFlag, false);
    PrintSikitikenToki(run, code);
    // The unit's registered free text comes after the annexes and site rights, while a building's
    // stands before its annexes.
    PrintTokiFree(run, unit);
}

void PrintSikitikenToki(clsPrintRpt& run, std::int32_t unit)
{
    const std::vector<std::int32_t> lands = siteLands(run, unit);
    if (lands.empty())
        return;
    emptyTokiRow(run);
    PrintMokutekiCaption(run, QStringLiteral("(敷地権の目的である土地の表示)"), true);
    for (std::int32_t land : lands) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), 2, run.ReportCode(), land, rec);
        // Lines these rows do not show are dropped with the next land's queue.
        PrepareGenFree(run, *rec);
        PrintTokiRow(run, QStringLiteral("土地の符号"), landSign(run, land), QString(), false, false);
        tokiPair(run, QStringLiteral("所在及び地番"), *rec, "F_SHOZAI", "F_SHOZAI_GEN", false);
        tokiPair(run, QStringLiteral("地目"), *rec, "F_TIMOKU", "F_TIMOKU_GEN", true);
        // The area is not blankable here, unlike in PrintTotiToki, so it stays under the
        // blank-entry switch.
        tokiPair(run, QStringLiteral("地積"), *rec, "F_TISEKI_BUN", "F_TISEKI_GEN_BUN", false);
    }
    emptyTokiRow(run);
    PrintMokutekiCaption(run, QStringLiteral("(敷地権の表示)"), true);
    for (std::int32_t land : lands) {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(run.Db(), 2, run.ReportCode(), land, rec);
        // A single reference line for each land takes the place of its rights; the list of lands
        // above is printed either way.
        if (run.SikichikenChk) {
            PrintTokiRow(run, QString(), QStringLiteral("別紙物件目録記載のとおり"), QString(), false, false);
            continue;
        }
        // The land's queue starts over from its first line. Here it is flushed, so its whole text
        // stands beside and below the rights.
        PrepareGenFree(run, *rec);
        PrintTokiRow(run, QStringLiteral("土地の符号"), landSign(run, land), QString(), false, false);
        PrintTokiRow(run, QStringLiteral("敷地権の種類"), tokiText(*rec, "F_SIKITI_NAIYO"), QString(), false, true);
        PrintTokiRow(run, QStringLiteral("敷地権の割合"), shareText(run, *rec), QString(), false, true);
        PrintShoyushaRows(run, land);
        FlushGenFree(run);
    }
}
