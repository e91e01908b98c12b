/*
 * Prints a cost-price section and supplies its parts to the other section with the same table.
 * PrintSekisanOpening writes the title, the group's text and the numbered items, ListSekisanNodes
 * picks the properties, and each then gets a 9 mm row from PrintSekisanSateiCells. Rows are drawn
 * at run.CurY and the calling loop moves it on, going through BreakSekisanSatei when the page is
 * full. The sign lists on the run link the parts: the opening records the site-right item's
 * number, which the table caption later shows as a note.
 */
#include "print/PrintSekisanSateiShueki.h"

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
#include "print/CaptionTexts.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <memory>

namespace {

const QString kMinchoSekisan = QStringLiteral("ＭＳ 明朝");

// Numbers the item from HeadingNo but does not advance it; the caller does so once it no longer
// needs the number.
void sekisanItem(clsPrintRpt& run, const QString& words)
{
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString text = GetCircledNo(run.HeadingNo) + words;
    run.PrintText(35, pitch, text, 12, false, kMinchoSekisan);
}

}  // namespace

void PrintSekisanSateiShueki(clsPrintRpt& run, std::int32_t group)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    PrintSekisanOpening(run, group, true);

    bool first = true;
    for (const auto& [node, kind] : ListSekisanNodes(run, group)) {
        // The caption waits for the first property, so a group without any gets neither caption
        // nor total row.
        if (first) {
            if (run.BottomY < run.CurY + 24 + 9)
                run.AddRptPage(12);
            PrintSekisanHead(run);
            first = false;
        }
        // Checked before the row is drawn, as the break must close the result column at the foot
        // of the last printed row.
        if (!RowFits(run, 9))
            BreakSekisanSatei(run);
        PrintSekisanSateiCells(run, node, kind, QStringLiteral("%"));
        run.CurY += 9;
    }
    if (!first) {
        if (run.BottomY < run.CurY + 23 + 9)
            BreakSekisanSatei(run);
        // Drawn without inner rules, because the total's label runs across the columns left of the
        // result.
        DrawSekisanRow(run, 9, false);
        run.SetFont(10, false, kMinchoSekisan);
        DrawCentredValue(run, 0, 151, 2, QStringLiteral("積算価格（合計）"));
        DrawRightValue(run, 162, 2, TableAmount(g, "F_SEKISAN_TOTAL"));
        DrawRightValue(run, 186, 2, vb::Format(vb::Variant(100.0), QStringLiteral("0.0")) + QStringLiteral("％"));
        run.CurY += 9;
        run.DrawBoldLine(124, run.CurY, 164, run.CurY);
    }
    // This gap is added with or without a table, so the text below is set off in both cases.
    run.CurY += 6;
    run.PrintGroupBun(group, QStringLiteral("F_SEKISAN_TUIKI_BUN"), 3, 12, 74);
    run.SetFont(12, false, kMinchoSekisan);
}

void PrintSekisanOpening(clsPrintRpt& run, std::int32_t group, bool blankLine, const QString& title,
                         const QString& item)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = title;
    run.PrintText(29, pitch, heading, 12, true, kMinchoSekisan);
    run.PageCanvas->setAlignment(0);
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SEKISAN_HYOKA_BUN"))).toString(), 12, 74, 35, 6, false,
                 blankLine);
    // The counter starts here and not in the callers, so both sections number their items from 1.
    run.HeadingNo = 1;
    sekisanItem(run, GetRiyokenWord(run, true) + QStringLiteral("価格"));
    // Must come before the increment, so that the recorded sign carries the number just printed:
    // "2" followed by the circled number text less its last character.
    AddSignListItem(run.SikitiSignList, QStringLiteral("2") + GetCircledNo(run.HeadingNo).chopped(1));
    ++run.HeadingNo;
    PrintSikitiRiyokenSection(run, group);
    // Takes its number from the counter as it stands after the site-right section, which runs on
    // the same run object.
    sekisanItem(run, item);
    ++run.HeadingNo;
}

double PrintSekisanSateiCells(clsPrintRpt& run, std::int32_t node, std::int32_t kind, const QString& shareSuffix)
{
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(run.Db(), kind, run.ReportCode(), node, rec);
    // When no record came back, a new one of the same kind stands in, so the row is still ruled
    // and its cells can be read without a null pointer.
    if (!rec)
        rec = NewBukkenRec(kind);
    DrawSekisanRow(run, 9, true);
    run.SetFont(10, false, kMinchoSekisan);
    PrintBukkenNoCell(run, node);
    DrawRightValue(run, 75, 2, TableAmount(*rec, "F_KISO_KAKAKU"));
    const double site = CnvNumVal(rec->COLDATA(QStringLiteral("F_SIKITI_KAKAKU")));
    // Only kind 2 with F_RUIKEI 1 has the cell marked as not applicable. Any other row prints its
    // amount, led by － for kind 2 and ＋ for other kinds, or by no sign when it is 0.
    if (kind == 2 && CnvLngVal(rec->COLDATA(QStringLiteral("F_RUIKEI"))) == 1) {
        DrawNotApplicable(run, 77, 124, 9);
    } else {
        const QString sign = site == 0 ? QString() : kind == 2 ? QStringLiteral("－") : QStringLiteral("＋");
        DrawRightValue(run, 122, 2, sign + TableAmount(*rec, "F_SIKITI_KAKAKU"));
    }
    DrawRightValue(run, 162, 2, TableAmount(*rec, "F_SEKI_KAKAKU"));
    DrawRightValue(run, 186, 2,
                   vb::Format(vb::Variant(CnvNumVal(rec->COLDATA(QStringLiteral("F_KOSEIHI")))),
                              run.Option.FormatString(QStringLiteral("構成割合"))) +
                       shareSuffix);
    // Gives the plain number rather than the printed text, so a caller can add the rows up.
    return CnvNumVal(rec->COLDATA(QStringLiteral("F_KISO_KAKAKU")));
}

std::vector<std::pair<std::int32_t, std::int32_t>> ListSekisanNodes(clsPrintRpt& run, std::int32_t group)
{
    // The first two columns are read by position below, code then kind, and the two markers are
    // bound as report code, then group. F_ROW fixes the order of the printed rows.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext())
        nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
    return nodes;
}

void BreakSekisanSatei(clsPrintRpt& run)
{
    // The closing line belongs to the old page, so it has to be drawn before the new page is
    // added.
    run.DrawBoldLine(124, run.CurY, 164, run.CurY);
    run.AddRptPage(12);
    PrintSekisanHead(run);
}

void PrintSekisanHead(clsPrintRpt& run)
{
    // Needs the caption plus one row, 29 mm, so a caption is not left alone at the foot of a page.
    if (run.BottomY < run.CurY + 20 + 9)
        run.AddRptPage(12);
    run.SetFont(10, false, kMinchoSekisan);
    DrawSekisanRow(run, 20, true);
    run.DrawBoldLine(124, run.CurY, 164, run.CurY);
    // Stored back: a later caption prints the same notes.
    run.KisoSignList = MakeRowNoNote(run, run.KisoSignList);
    // After a page break this gets the note it made earlier, so once a caption is printed the
    // lists no longer hold the bare signs.
    run.SikitiSignList = MakeRowNoNote(run, run.SikitiSignList);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    DrawColumnCaption(run, 44, 33, {QStringLiteral("基礎となる価格"), QStringLiteral("(円)"),
                                    run.KisoSignList + QStringLiteral("ア")});
    DrawColumnCaption(run, 77, 47, {GetRiyokenWord(run, true) + QStringLiteral("価格"), QStringLiteral("の控除及び加算"),
                                    QStringLiteral("(円)"), run.SikitiSignList + QStringLiteral(" イ")});
    // The caption formula keeps its full-width "＝".
    DrawColumnCaption(run, 124, 42, {QStringLiteral("積算価格"), QStringLiteral("(円)"), QString(),
                                     AppendTogoResult(run, QStringLiteral("ア±イ"), QStringLiteral("＝"),
                                                      QStringLiteral("ウ"))});
    DrawColumnCaption(run, 166, 24, {QStringLiteral("構成比"), QString(), QString(), QString()});
    // Every caption above is placed from the top of the row, so the height is added last.
    run.CurY += 20;
}

// Draws at CurY and leaves it there, so cells can be filled afterwards; the caller adds the
// height. The bold lines at 124 and 164 are the sides of the result column, whose top and bottom
// edges are drawn separately.
void DrawSekisanRow(clsPrintRpt& run, double height, bool inner)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 155, height);
    if (inner) {
        run.DrawLine(44, run.CurY, 44, run.CurY + height);
        run.DrawLine(77, run.CurY, 77, run.CurY + height);
    }
    run.DrawBoldLine(124, run.CurY, 124, run.CurY + height);
    run.DrawBoldLine(164, run.CurY, 164, run.CurY + height);
}
