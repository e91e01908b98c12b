/*
 * Drives the chapter printers in a fixed order over one shared run, which carries the document,
 * the current height and one group's option set at a time. CrCreateFormHyoka reads the report
 * state, prints the opening parts, then lets ReportFrame print the middle chapters either group by
 * group or chapter by chapter, and ends with the closing parts. ReportFrame reads its group list
 * once, on construction, so the report state must be read before it is built. Each step that
 * prints for a group first goes through loadGroup, since the options of the group loaded last stay
 * in force.
 */
#include "print/ReportFrame.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintSanshutuKatei.h"
#include "print/ClosingChapters.h"
#include "print/PrintCancelled.h"
#include "print/PrintChinshaku.h"
#include "print/PrintChintaiTaiyo.h"
#include "print/PrintGaikyo.h"
#include "print/PrintHyokaGaku.h"
#include "print/PrintHyoshi.h"
#include "print/PrintItiKankyo.h"
#include "print/PrintMokutekiBukken.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <algorithm>

namespace {

const QString kMinchoFrame = QStringLiteral("ＭＳ 明朝");

// Picks by F_SHOSIKI_TYPE the groups that get printCondoOverview: 2 to 8, 13, 16, 17 and 20 do,
// while 9 or 12, for example, do not.
bool isCondoFormat(std::int32_t format)
{
    return (format >= 2 && format <= 8) || format == 13 || format == 16 || format == 17 || format == 20;
}

QString fullWidthNumber(int n)
{
    QString out;
    // Each digit is moved by its distance from '0' into the full-width block: '7' is 0x37, less
    // 0x30 gives 7, plus 0xFF10 gives U+FF17.
    for (QChar c : QString::number(n))
        out += QChar(c.unicode() - u'0' + 0xFF10);
    return out;
}

}  // namespace

std::unique_ptr<ReportDocument> CrCreateFormHyoka(dao::Database& db, std::int32_t report,
                                                  const PrintProgress& progress)
{
    auto document = std::make_unique<ReportDocument>();
    clsPrintRpt run(*document);
    run.PageStarted = progress.pageStarted;
    run.GroupStarted = progress.groupStarted;
    // The run's many reads share one read of the file.
    const dao::ReadTransaction read(db);
    // The whole printing sits in the try, so a cancel thrown in any chapter unwinds to one place.
    // Other exceptions are not caught and go on to the caller.
    try {
        run.ReadReportState(db, report);
        PrintHyoshi(run);
        PrintHyokaGaku(run);
        PrintMokutekiBukken(run);
        ReportFrame frame(run);
        // 0 prints all chapters of one group before the next group; every other value prints each
        // chapter across the groups.
        if (run.HyodaiNum(ClsTHyodai::col("F_PRINT_TANI")) == 0)
            frame.PrintByGroup();
        else
            frame.PrintByChapter();
        PrintIjo(run);
        if (run.HyodaiNum(ClsTHyodai::col("F_MOKUROKU_LAST_CHK")) == 1)
            PrintMokurokuPic(run);
    } catch (const PrintCancelled&) {
        // The half-built document is owned by the local unique_ptr and is released here, so no
        // partial report gets out.
        return nullptr;
    }
    return document;
}

std::unique_ptr<PageDocument> MakeReportPageDocument(dao::Database& db, std::int32_t report,
                                                     const PrintProgress& progress)
{
    // The pointer converts to its base type on return, and a cancelled run's nullptr stays
    // nullptr.
    return CrCreateFormHyoka(db, report, progress);
}

ReportFrame::ReportFrame(clsPrintRpt& run) : run_(run)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_SHOSIKI_TYPE, F_MOKUTEKI_PRN, F_GAIKYO_PRN FROM T_TREE "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode())});
    for (; !rs.eof(); rs.moveNext()) {
        Group g;
        g.code = CnvLngVal(rs.value(0));
        g.format = CnvLngVal(rs.value(1));
        // Only an exact 1 sets these flags; other values leave the chapter 6 and 7 texts switched
        // on.
        g.mokutekiPrn = CnvNumVal(rs.value(2)) == 1;
        g.gaikyoPrn = CnvNumVal(rs.value(3)) == 1;
        groups_.push_back(g);
    }
}

// `index` counts from 0 and is reported from 1: index 0 of three groups calls GroupStarted(1, 3).
// A negative index loads the options without reporting, which keeps the later passes of
// PrintByChapter from counting a group twice.
void ReportFrame::loadGroup(const Group& g, int index)
{
    // The group's set governs everything of it and stays for what follows.
    ReadOptionList(run_.Option, run_.Db(), run_.ReportCode(), g.code);
    if (index >= 0 && run_.GroupStarted)
        run_.GroupStarted(index + 1, int(groups_.size()));
}

// Takes the group's nodes of types 3, 4 and 5 in tree order, leaving out those whose F_GAIKYO_PRN
// is set to something other than 0. Nodes that are not evaluated are listed too.
std::vector<ReportFrame::Overview> ReportFrame::overviews(const Group& g) const
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE, F_PARENT_NO, F_HYOKA_CHK FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND F_BUKKEN_TYPE IN (3, 4, 5) AND (F_GAIKYO_PRN = 0 OR F_GAIKYO_PRN IS NULL) ORDER BY F_ROW");
    std::vector<Overview> out;
    dao::Recordset rs = run_.Db().openSnapshot(sql, {vb::Variant(run_.ReportCode()), vb::Variant(g.code)});
    for (; !rs.eof(); rs.moveNext()) {
        Overview o;
        o.node = CnvLngVal(rs.value(0));
        o.kind = CnvLngVal(rs.value(1));
        o.parent = CnvLngVal(rs.value(2));
        // Only an evaluated node gets its number looked up; the others keep an empty bukkenNo,
        // which is passed on to the printers as it is.
        if (CnvNumVal(rs.value(3)) != 0)
            o.bukkenNo = GetBukkenNo(run_.Db(), o.node);
        out.push_back(o);
    }
    return out;
}

// PrintByGroup passes `leases` as true to have PrintChinshaku follow each type 3 or 4 node;
// PrintByChapter passes false.
void ReportFrame::printOverviews(const Group& g, bool leases)
{
    // Kept apart so that the first node of type 3 and the first of type 5 are each marked as
    // first, however the two are mixed. Type 4 neither uses nor clears a mark.
    bool firstBuilding = true, firstUnit = true;
    for (const Overview& o : overviews(g)) {
        if (o.kind == 3) {
            PrintTateGaikyo(run_, o.node, o.bukkenNo, firstBuilding, 0);
            firstBuilding = false;
            if (leases)
                PrintChinshaku(run_, o.node);
        } else if (o.kind == 4) {
            // The title setting is read from the parent node's record, not from the node being
            // printed.
            const std::int32_t title = CnvLngVal(
                GetBukkenField(run_.Db(), run_.ReportCode(), o.parent, QStringLiteral("F_FUZOKU_TITLE_PRN")));
            PrintTateGaikyo(run_, o.node, o.bukkenNo, false, title);
            if (leases)
                PrintChinshaku(run_, o.node);
        } else {
            // The query admits only types 3, 4 and 5, so this branch is type 5.
            PrintSenyuGaikyo(run_, o.node, o.bukkenNo, firstUnit);
            firstUnit = false;
        }
    }
}

void ReportFrame::printCondoOverview(const Group& g)
{
    QString units;
    // With any setting but 0 the list stays empty and the overview is printed without it.
    if (run_.HyodaiNum(ClsTHyodai::col("F_GAIYO_BKNNO_CHK")) == 0)
        units = ListHyojunTiti(run_.Db(), run_.ReportCode(), g.code, 5, true, 0, 0);
    PrintIttouGaikyo(run_, g.code, units);
}

bool ReportFrame::hasMachinery(const Group& g) const
{
    return CountBukken(run_.Db(), g.code, 14, QString(), run_.ReportCode()) > 0;
}

void ReportFrame::chapterTitle(int number, const QString& words)
{
    double pitch = 6;
    QString text = QStringLiteral("第") + fullWidthNumber(number) + words;
    run_.PrintText(23, pitch, text, 12, true, kMinchoFrame);
    run_.CurY += 6;
}

void ReportFrame::PrintByGroup()
{
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const Group& g = groups_[i];
        loadGroup(g, int(i));
        PrintItiKankyo(run_, g.code);
        if (isCondoFormat(g.format)) {
            printCondoOverview(g);
            PrintChinshaku(run_, g.code);
        }
        printOverviews(g, true);
        if (hasMachinery(g))
            PrintKikaiGaikyo(run_, g.code);
        PrintSanshutuKatei(run_, g.code);
        // Numbering starts again in each group. The second title takes 7 after a printed first
        // one, and moves up to 6 when the first was left out.
        int chapter = 6;
        bool newPage = false;
        if (!IsSankoKakakuEmpty(run_, g.code) && !g.mokutekiPrn) {
            run_.AddRptPage(12);
            newPage = true;
            chapterTitle(chapter, QStringLiteral("　参考価格資料"));
            PrintSankoKakaku(run_, g.code);
            PrintKoteiKakaku(run_, g.code);
            ++chapter;
        }
        if (!IsFuzokuShiryoEmpty(run_, g.code) && !g.gaikyoPrn) {
            // Both chapters share a page: a new one is started here only if the reference prices
            // have not already done so.
            if (!newPage)
                run_.AddRptPage(12);
            chapterTitle(chapter, QStringLiteral("　附属資料"));
            PrintFuzokuShiryo(run_, g.code);
        }
        if (g.format == 10)
            PrintChintaiTaiyo(run_, g.code);
    }
}

// Walks the groups once per chapter and loads a group's options again in each pass, because the
// pass before ended with another group's set. Only the first pass hands an index to loadGroup and
// so reports progress.
void ReportFrame::PrintByChapter()
{
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        loadGroup(groups_[i], int(i));
        PrintItiKankyo(run_, groups_[i].code);
    }
    for (const Group& g : groups_) {
        if (!isCondoFormat(g.format))
            continue;
        loadGroup(g, -1);
        printCondoOverview(g);
    }
    for (const Group& g : groups_) {
        loadGroup(g, -1);
        printOverviews(g, false);
    }
    for (const Group& g : groups_) {
        if (!hasMachinery(g))
            continue;
        loadGroup(g, -1);
        PrintKikaiGaikyo(run_, g.code);
    }
    for (const Group& g : groups_) {
        loadGroup(g, -1);
        PrintSanshutuKatei(run_, g.code);
    }
    // One numbering for the whole report here, not one per group.
    int chapter = 6;
    // The emptiness tests cover every group, evaluated or not.
    if (!IsSankoKakakuEmpty(run_, 0)) {
        run_.AddRptPage(12);
        chapterTitle(chapter, QStringLiteral("　参考価格資料"));
        ++chapter;
    }
    bool first = true;
    for (const Group& g : groups_) {
        if (g.mokutekiPrn)
            continue;
        loadGroup(g, -1);
        if (first)
            run_.CurY += 6;
        // The gap is added once, ahead of the first group that is not excluded by its flag.
        first = false;
        PrintSankoKakaku(run_, g.code);
    }
    // A pass of its own, so that the PrintKoteiKakaku texts follow the PrintSankoKakaku texts of
    // all groups, where PrintByGroup pairs them within a group.
    for (const Group& g : groups_) {
        if (g.mokutekiPrn)
            continue;
        loadGroup(g, -1);
        PrintKoteiKakaku(run_, g.code);
    }
    if (!IsFuzokuShiryoEmpty(run_, 0)) {
        chapterTitle(chapter, QStringLiteral("　附属資料"));
        for (const Group& g : groups_) {
            if (g.gaikyoPrn)
                continue;
            loadGroup(g, -1);
            PrintFuzokuShiryo(run_, g.code);
        }
    }
    for (const Group& g : groups_) {
        if (g.format != 10)
            continue;
        loadGroup(g, -1);
        PrintChintaiTaiyo(run_, g.code);
    }
}
