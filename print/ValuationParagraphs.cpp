/*
 * Turns texts and sums stored for a group or lot into the running paragraphs of the valuation
 * chapter. The functions fetch by report code, group and, for most, lot, then pass the text to the
 * run, whose PrintText or PrintBun draws it, moves CurY down and opens new pages. They share state
 * only through the run (CurY, font, HeadingNo, sign list), so they must be called in printed
 * order, with a page already open. KakutiHyokagakuLines touches no run and only builds text.
 */
#include "print/ValuationParagraphs.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTTree.h"

#include <algorithm>

namespace {

const QString kMinchoParagraph = QStringLiteral("ＭＳ 明朝");

// The text is taken by value and the pitch is a local because PrintText may rewrite both when a
// heading passes the right margin. CurY then moves by the wrapped block's height instead of 6 mm.
void printParagraphHeading(clsPrintRpt& run, double x, QString text, bool bold)
{
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    run.PrintText(x, pitch, text, 12, bold, kMinchoParagraph);
}

QString yen(double amount)
{
    return vb::Format(vb::Variant(amount), QStringLiteral("#,##0"));
}

}  // namespace

void PrintTateKakakuRiyu(clsPrintRpt& run, std::int32_t group)
{
    if (CountBukken(run.Db(), group, 3, QString(), run.ReportCode()) == 0 &&
        CountBukken(run.Db(), group, 5, QString(), run.ReportCode()) == 0)
        return;
    // Taken before the counter advances, so the heading and the sign list show the same number:
    // full-width in the heading, plain digits in the list.
    const QString number = QString::number(run.HeadingNo);
    printParagraphHeading(run, 35, vb::StrConvWide(number) + QStringLiteral("　") + GetTateKakakuTitle(run), true);
    AddSignListItem(run.KisoSignList, number);
    ++run.HeadingNo;
    // Level 4 with width 0 gives x 39 and 72 units a line.
    run.PrintGroupBun(group, QStringLiteral("F_TATE_RIYU_BUN"), 4, 12, 0);
}

void PrintKakutiRiyuBun(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    PrintKakutiBun(run, group, lot, "F_TOTI_RIYU_BUN", 12, 76, 35);
}

void PrintRiyokenKakaku(clsPrintRpt& run, std::int32_t group)
{
    printParagraphHeading(run, 29, QStringLiteral("（２）") + GetRiyokenWord(run, true) + QStringLiteral("価格"), true);
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    // Same x and width as level 3 of PrintGroupBun, but called directly because the lines here are
    // 6 mm apart, not 5.
    run.PrintBun(NullToStr(g.COLDATA(ClsTGroup::col("F_SIKITI_KAKAKU_BUN"))).toString(), 12, 74, 35, 6, false, true);
    run.SetFont(12, false, kMinchoParagraph);
    // Must come before the section call, which numbers its headings from this counter.
    run.HeadingNo = 1;
    PrintSikitiRiyokenSection(run, group);
}

void PrintTotiHyoka(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    printParagraphHeading(run, 29, QStringLiteral("イ　土地の評価"), false);
    PrintKakutiBun(run, group, lot, "F_TOTI_RIYU_BUN", 12, 76, 29);
}

void PrintRyubokuBun(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    run.SetFont(10, false, kMinchoParagraph);
    run.PageCanvas->setAlignment(0);
    // A tree without its summary row still counts as one; its text is empty.
    static constexpr RecordSql<ClsTTree, ClsTRyuboku> sql(
        "SELECT T_RYUBOKU.F_RYUBOKU_BUN FROM T_TREE LEFT JOIN T_RYUBOKU "
        "ON T_RYUBOKU.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_RYUBOKU.F_BUKKEN_CODE = T_TREE.F_CODE "
        "AND T_RYUBOKU.F_ROW = 0 "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = 13 "
        "AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT "
        "ORDER BY T_TREE.F_ROW");
    // All texts are collected and the recordset is closed before anything is drawn.
    QStringList texts;
    {
        dao::Recordset rs =
            run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(group), vb::Variant(lot)});
        for (; !rs.eof(); rs.moveNext())
            texts << NullToStr(rs.value(0)).toString();
    }
    // Tests for trees, not for text: a lot whose trees all have empty texts prints nothing but
    // still moves down 6 mm.
    if (texts.isEmpty())
        return;
    // Each non-empty text brings its own 5 mm blank line, so two one-line texts take 4 × 5 mm plus
    // the closing 6 mm, 26 mm in all.
    for (const QString& text : texts)
        run.PrintBun(text, run.HoseiFontSize, HoseiBunWidth(run), 35, 5, false, true);
    run.SetFont(12, false, kMinchoParagraph);
    run.CurY += 6;
}

QString KakutiHyokagakuLines(double land, double trees, double value)
{
    const QString captions[] = {QStringLiteral("イ　土地　　"), QStringLiteral("ロ　立木　　"), QStringLiteral("評価額　")};
    const QString amounts[] = {yen(land) + QStringLiteral("　＋"), yen(trees) + QStringLiteral("　＝"),
                               yen(value) + QStringLiteral("円")};
    // Fourteen bytes cut an amount of nine digits; the fields widen instead.
    int width = 14;
    for (int i = 0; i < 3; ++i)
        width = std::max({width, int(LenAnsi(captions[i])), int(LenAnsi(amounts[i]))});
    QString upper = PadLeftAnsi(QString(), 8);
    QString lower = upper;
    for (int i = 0; i < 3; ++i) {
        upper += PadLeftAnsi(captions[i], width);
        lower += PadLeftAnsi(amounts[i], width);
    }
    return upper + QStringLiteral("\r\n") + lower;
}

void PrintKakutiHyokagaku(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    const QString hyokagaku = QStringLiteral("F_HYOKAGAKU");
    const double land = SumGroupHyokagaku(run.Db(), run.ReportCode(), group, lot, hyokagaku, true);
    const double trees = SumRyubokuField(run.Db(), run.ReportCode(), group, lot, QStringLiteral("F_IKKATU_KAKAKU"));
    // The value comes from a sum of its own, not from adding land and trees.
    const double value = SumGroupHyokagaku(run.Db(), run.ReportCode(), group, lot, hyokagaku, false);
    run.PrintBun(KakutiHyokagakuLines(land, trees, value), run.HoseiFontSize, HoseiBunWidth(run), 35, 5, false, true);
    run.SetFont(12, false, kMinchoParagraph);
    run.CurY += 6;
}
