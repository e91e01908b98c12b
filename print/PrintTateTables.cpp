/*
 * Prints the building cost tables of a group: per building a caption block, a value row and its
 * depreciation text, then the tables of its annexes and a total. CostColumns holds the edges for
 * each mix of optional columns, and captions, rules and values all take them from there. The
 * factor letters run through run.CurSign, which each caption block advances and leaves at its
 * result sign for the next block to go on from, so the order of the calls decides the letters.
 */
#include "print/PrintTateTables.h"

#include "common/Rounding.h"
#include "common/ShosikiNames.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportPage.h"
#include "platform/vb/VbRuntime.h"
#include "print/CaptionTexts.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kMinchoTate = QStringLiteral("ＭＳ 明朝");

// Column edges of a building or annex row; annex rows always have the sign column.
struct CostColumns {
    // The three flags alone decide the edges, so captions and rows drawn with equal flags line up.
    bool numberCol = true;
    bool share = false;
    bool market = false;

    double costLeft() const { return numberCol ? 44 : 33; }
    // The share column, when present, takes 101 to 126 and pushes the rate to 126.
    double rateLeft() const { return share ? 126 : 101; }
    // Without the market column the rate runs up to the price at 141. With it the rate ends at
    // 126, or at 141 when the share is there too.
    double rateRight() const { return market ? (share ? 141 : 126) : 141; }
    double marketLeft() const { return share ? 141 : 126; }
    // The market column is paid for partly by the price, which then starts 14 mm further right.
    double priceLeft() const { return market ? 155 : 141; }
};

CostColumns costColumns(bool numberCol, bool share, bool market)
{
    CostColumns c;
    c.numberCol = numberCol;
    c.share = share;
    c.market = market;
    return c;
}

// Draws at CurY and leaves it unchanged, so the cells can be placed from the same top edge.
void drawCostRules(clsPrintRpt& run, double height, const CostColumns& c)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    std::vector<double> thin;
    if (c.numberCol)
        thin.push_back(44);
    thin.push_back(69);
    thin.push_back(101);
    // With neither optional column the rate runs from 101 to 141 without a break. With the share
    // alone 141 is the bold price edge, so the thin rule there is needed only when both are
    // present.
    if (c.share || c.market)
        thin.push_back(126);
    if (c.market && c.share)
        thin.push_back(141);
    for (double x : thin)
        run.DrawLine(x, run.CurY, x, run.CurY + height);
    run.DrawBoldLine(c.priceLeft(), run.CurY, c.priceLeft(), run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}

// The current sign as a factor's third caption line, entered in the formula.
QString factorSign(clsPrintRpt& run, QString& formula, const QString& op = QStringLiteral("×"))
{
    // Returns the current letter, joins it to the formula and advances CurSign. The first factor
    // gets no operator: three calls from ア give ア×イ×ウ and leave CurSign at エ.
    const QString sign = run.CurSign;
    formula += formula.isEmpty() ? sign : op + sign;
    run.CurSign = NextKana(run.CurSign, 1);
    return sign;
}

QString basisLine(int menKbn)
{
    // Code 3 and any code not listed fall to the registry wording.
    switch (menKbn) {
    case 0: return QStringLiteral("(評価証明)");
    case 1: return QStringLiteral("(公簿)");
    case 2: return QStringLiteral("(壁芯)");
    case 4: return QStringLiteral("(公租公課証明)");
    case 5: return QStringLiteral("(課税床面積)");
    default: return QStringLiteral("(登記)");
    }
}

// The factor captions from the replacement cost to the market correction, then
// the price caption with the formula; leaves CurSign at the result sign.
void costCaptions(clsPrintRpt& run, const CostColumns& c, const QStringList& area, const QString& title)
{
    QString formula;
    DrawColumnCaption(run, c.costLeft(), 69 - c.costLeft(),
                      {QStringLiteral("再調達原価"), QStringLiteral("(円／㎡)"), factorSign(run, formula)});
    // The sign must be the third line, so the area's first two lines go before it and the rest,
    // such as the basis line, after it. The factorSign calls run from left to right, which is what
    // gives the columns their letters.
    QStringList areaLines{area.value(0), area.value(1), factorSign(run, formula)};
    areaLines += area.mid(2);
    DrawColumnCaption(run, 69, 32, areaLines);
    if (c.share)
        DrawColumnCaption(run, 101, 25, {QStringLiteral("共有持分"), QStringLiteral("割合"), factorSign(run, formula)});
    DrawColumnCaption(run, c.rateLeft(), c.rateRight() - c.rateLeft(),
                      {QStringLiteral("現価率"), QString(), factorSign(run, formula)});
    if (c.market)
        DrawColumnCaption(run, c.marketLeft(), 155 - c.marketLeft(),
                          {QStringLiteral("市場性"), QStringLiteral("修正") + GetRituSuffix(run), factorSign(run, formula)});
    // By now CurSign is the letter after the last factor, so it names the price; the formula is
    // narrowed to fit the price column.
    const QString caption = vb::StrConvNarrow(AppendTogoResult(run, formula, run.TogoMark, run.CurSign));
    DrawColumnCaption(run, c.priceLeft(), 192 - c.priceLeft(), {title, QStringLiteral("(円)"), caption});
    run.DrawBoldLine(c.priceLeft(), run.CurY, 192, run.CurY);
}

// For columns used in a calculation or a comparison, where the number is needed and not its
// printed form.
double tateNum(const TableRecord& rec, const char* column)
{
    return CnvNumVal(rec.COLDATA(QString::fromLatin1(column)));
}

// The value row of a building or annex: rules, cells, the bold foot of the
// price column; the height moves below the row and 6 mm more.
void costValueRow(clsPrintRpt& run, const CostColumns& c, std::int32_t kind, std::int32_t node)
{
    const auto rec = ReadNodeRec(run, kind, node);
    clsOption own;
    // The formats come from the options of this node, so two buildings can show their rates with
    // different decimals.
    ReadOptionList(own, run.Db(), run.ReportCode(), node);
    drawCostRules(run, 9, c);
    run.SetFont(10, false, kMinchoTate);
    if (c.numberCol)
        run.PrintCellCaption(GetBukkenNo(run.Db(), node, kind == 4), 34, run.CurY + 1);
    DrawRightValue(run, 68, 2, TableAmount(*rec, "F_SAICHITATU_GENKA"));
    DrawRightValue(run, 100, 2, FmtYukaMen(*rec));
    if (c.share)
        DrawShareCell(run, *rec, 101, 25, 103, 125, 126, 9, 9);
    const std::int32_t adopted = CnvLngVal(rec->COLDATA(QStringLiteral("F_SAIYO_GENKA_CHK")));
    // The adopted method chooses the rate: 1 and 2 have columns of their own, and any other value,
    // 0 included, takes F_GENKA_RITU.
    const char* rateColumn = adopted == 1 ? "F_TEI_GENKA_RITU" : adopted == 2 ? "F_SONOTA_GENKA_RITU" : "F_GENKA_RITU";
    DrawRightValue(run, c.rateRight() - 1, 2,
                   vb::Format(vb::Variant(tateNum(*rec, rateColumn)), own.FormatString(QStringLiteral("建物現価率"))));
    if (c.market)
        DrawRightValue(run, 154, 2,
                       vb::Format(vb::Variant(tateNum(*rec, "F_TATE_SIJO_RITU")),
                                  own.FormatString(QStringLiteral("市場性修正率"))));
    DrawRightValue(run, 190, 2, TableAmount(*rec, "F_TATE_KAKAKU"));
    run.CurY += 9;
    run.DrawBoldLine(c.priceLeft(), run.CurY, 192, run.CurY);
    run.CurY += 6;
}

struct TreeChild {
    std::int32_t node = 0;
    std::int32_t kind = 0;
};

// Children of the parent of the kinds, in tree order; `evaluatedOnly` keeps the evaluated ones.
std::vector<TreeChild> treeChildren(clsPrintRpt& run, std::int32_t parent, int kindA, int kindB, int kindC,
                                    bool evaluatedOnly)
{
    // Three places for kinds are always filled, so a caller wanting fewer repeats one, as in 3, 5,
    // 5. The last parameter switches the filter: 0 makes its condition true for every row, 1
    // leaves only F_HYOKA_CHK = 1.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND (F_BUKKEN_TYPE = ? OR F_BUKKEN_TYPE = ? OR F_BUKKEN_TYPE = ?) "
        "AND (F_HYOKA_CHK = 1 OR ? = 0) ORDER BY F_ROW");
    std::vector<TreeChild> out;
    dao::Recordset rs = run.Db().openSnapshot(
        sql, {vb::Variant(run.ReportCode()), vb::Variant(parent), vb::Variant(std::int32_t(kindA)),
              vb::Variant(std::int32_t(kindB)), vb::Variant(std::int32_t(kindC)),
              vb::Variant(std::int32_t(evaluatedOnly ? 1 : 0))});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1))});
    return out;
}

// The option alone is not enough: the type A formats have no share column even when it is set.
bool buildingShare(const clsPrintRpt& run)
{
    return !IsShosikiTypeA(run.ShosikiType) && run.Option.Settei("共有持分割合") == 1;
}

}  // namespace

void PrintTateRiyu(clsPrintRpt& run, std::int32_t group, bool units)
{
    // Units are kind 5 and buildings kind 3. With none in the group neither the heading nor the
    // text is printed.
    const std::int32_t kind = units ? 5 : 3;
    if (CountBukken(run.Db(), group, kind, QString(), run.ReportCode()) == 0)
        return;
    const bool priceTitle = run.HyodaiNum(ClsTHyodai::col("F_KISO_BKN_TITLE")) == 1;
    QString words;
    // A value of 0 puts the property numbers in the heading; any other value leaves the bare
    // words.
    if (run.HyodaiNum(ClsTHyodai::col("F_KISO_BKNNO_CHK")) == 0) {
        const QString list = ListHyojunTiti(run.Db(), run.ReportCode(), group, kind, false, -1, 0);
        words = priceTitle ? QStringLiteral("建物価格（物件") + list + QStringLiteral("）")
                           : QStringLiteral("物件") + list + QStringLiteral("（建物）");
    } else {
        words = priceTitle ? QStringLiteral("建物価格") : QStringLiteral("建物");
    }
    PrintKisoItemHeading(run, words);
    run.PrintGroupBun(group, QStringLiteral("F_TATE_RIYU_BUN"), 4, 12, 72);
}

void PrintTateTables(clsPrintRpt& run, std::int32_t group, bool unitArea)
{
    // Takes the optional columns from the report's settings; PrintTateTable lets a caller decide
    // them instead.
    PrintTateTable(run, group, unitArea, buildingShare(run), HasMarketColumn(run));
}

// Each evaluated building or unit gets a complete set of tables, and the signs start again at ア
// for each one.
void PrintTateTable(clsPrintRpt& run, std::int32_t group, bool unitArea, bool share, bool market)
{
    ClsTGroup g;
    g.Clear();
    g.ReadLinkRow(run.Db(), {vb::Variant(run.ReportCode()), vb::Variant(group)});
    const int menKbn = CnvLngVal(g.COLDATA(ClsTGroup::col("F_MEN_KBN")));
    for (const TreeChild& b : treeChildren(run, group, 3, 5, 5, true)) {
        const std::int32_t annexes = GetChildCount(run.Db(), run.ReportCode(), b.node, 4);
        const auto rec = ReadNodeRec(run, b.kind, b.node);
        // An annex price can be stored without any annex row in the tree. The total is then still
        // printed, straight after the building's own text.
        const bool withAnnex = annexes > 0 || tateNum(*rec, "F_FUZOKU_KAKAKU") != 0;
        const int titleFlag = CnvLngVal(rec->COLDATA(QStringLiteral("F_FUZOKU_TITLE_PRN")));
        // The word that marks the main building is passed only when annexes follow. An empty word
        // also tells the head that this price is the final one.
        PrintTateTableHead(run, withAnnex ? run.ShutaruWord : QString(), unitArea, menKbn, share, market);
        costValueRow(run, costColumns(NeedBknNoColumn(run, 3), share, market), b.kind, b.node);
        // The same node as first and last limits the text to this building, although the routine
        // walks all children of the group.
        PrintGenkaBun(run, group, b.node, b.node);
        if (annexes > 0)
            PrintFuzokuRows(run, b.node, titleFlag, market);
        if (withAnnex)
            PrintTateTotal(run, b.node, titleFlag);
    }
}

void PrintTateTableHead(clsPrintRpt& run, const QString& word, bool unitArea, int menKbn, bool share, bool market)
{
    BeginCaptionBlock(run, 19);
    const CostColumns c = costColumns(NeedBknNoColumn(run, 3), share, market);
    drawCostRules(run, 19, c);
    // Starts the letters afresh for each building. The annex and total heads continue from here,
    // so this head must come before them.
    run.CurSign = QStringLiteral("ア");
    if (c.numberCol)
        DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    QStringList area;
    if (unitArea) {
        area = QStringList{QStringLiteral("専有面積"), QStringLiteral("(㎡)")};
        const std::int32_t f = run.ShosikiType;
        // These four formats print the unit area without saying which document it was taken from.
        if (f != 13 && f != 16 && f != 17 && f != 20)
            area << basisLine(menKbn);
    } else {
        area = QStringList{QStringLiteral("現況延床"), QStringLiteral("面積(㎡)")};
    }
    costCaptions(run, c, area, word + GetTateKakakuTitle(run));
    // Only a price that stands by itself is entered in the sign list here. With annexes the
    // total's sign is entered instead, by PrintTateTotalHead.
    if (word.isEmpty())
        AddKisoSign(run, run.CurSign, false);
    run.CurY += 19;
}

// Must get the same flags as the head above it; it works out the number column in the same way.
void DrawTateTableRow(clsPrintRpt& run, double height, bool share, bool market)
{
    drawCostRules(run, height, costColumns(NeedBknNoColumn(run, 3), share, market));
}

// Gives every evaluated annex its own captions, value row and text, not one table for all. The
// share column is looked up here, while the market flag comes from the caller.
void PrintFuzokuRows(clsPrintRpt& run, std::int32_t building, int titleFlag, bool market)
{
    const std::vector<TreeChild> annexes = treeChildren(run, building, 4, 4, 4, true);
    if (annexes.empty())
        return;
    const bool share = buildingShare(run);
    // A nonzero title flag drops the heading, and the head then also drops 附属 from the price
    // title.
    if (titleFlag == 0) {
        run.PageCanvas->setAlignment(0);
        double pitch = 6;
        QString heading = QStringLiteral("附属建物");
        run.PrintText(35, pitch, heading, 12, false, kMinchoTate);
    }
    for (const TreeChild& a : annexes) {
        PrintFuzokuTableHead(run, share, titleFlag, market);
        costValueRow(run, costColumns(true, share, market), 4, a.node);
        PrintGenkaBun(run, building, a.node, a.node);
    }
}

void PrintFuzokuTableHead(clsPrintRpt& run, bool share, int titleFlag, bool market)
{
    // The block is 4 mm lower when the market column is present.
    const double height = market ? 17 : 21;
    BeginCaptionBlock(run, height);
    const CostColumns c = costColumns(true, share, market);
    drawCostRules(run, height, c);
    // A nonzero setting starts each annex at ア again. Otherwise the letters run on: a building
    // priced at エ makes the first annex start at オ.
    run.CurSign = run.HyodaiNum(ClsTHyodai::col("F_FUZOKU_KIGO_CHK")) != 0 ? QStringLiteral("ア")
                                                                           : NextKana(run.CurSign, 1);
    DrawColumnCaption(run, 33, 11, {QStringLiteral("符号"), QString()});
    const QString title = titleFlag != 0 ? GetTateKakakuTitle(run) : QStringLiteral("附属") + GetTateKakakuTitle(run);
    costCaptions(run, c, {QStringLiteral("現況延床"), QStringLiteral("面積(㎡)")}, title);
    run.CurY += height;
}

void DrawFuzokuTableRow(clsPrintRpt& run, double height, bool share, bool market)
{
    // The annex tables keep the number column in every report, hence the fixed true.
    drawCostRules(run, height, costColumns(true, share, market));
}

// Prints the depreciation texts of the parent's children from first to last, both included. Zero
// for first starts at the top and zero for last runs to the end, so two zeros print them all.
void PrintGenkaBun(clsPrintRpt& run, std::int32_t parent, std::int32_t first, std::int32_t last)
{
    run.SetFont(10, false, kMinchoTate);
    run.PageCanvas->setAlignment(0);
    const bool large = run.HyodaiNum(ClsTHyodai::col("F_HOSEI_BUN_FONT_SIZE")) == 1;
    // Children that are not evaluated are listed too, so a range that spans one prints its text as
    // well.
    const std::vector<TreeChild> rows = treeChildren(run, parent, 3, 5, 4, false);
    std::size_t from = 0;
    if (first != 0)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].node == first) {
                from = i;
                break;
            }
    for (std::size_t i = from; i < rows.size(); ++i) {
        // Breaks the page when not even one 5 mm line fits above the bottom edge.
        if (run.BottomY < run.CurY + 5)
            run.AddRptPage(12);
        const auto rec = ReadNodeRec(run, rows[i].kind, rows[i].node);
        run.PrintBun(NullToStr(rec->COLDATA(QStringLiteral("F_GENKA_BUN"))).toString(), large ? 10.5 : 10,
                     large ? 86 : 88, 35, 5, false, true);
        // Tested after printing, so the last node's own text is still included.
        if (last != 0 && rows[i].node == last)
            break;
    }
    run.SetFont(12, false, kMinchoTate);
    // The gap is added once after the whole range, even when no text was printed.
    run.CurY += 6;
}

// Adds the building and annex prices in one closing table. A building that is not evaluated gets
// none, and the stored F_KISO_KAKAKU is printed, not a sum made here.
void PrintTateTotal(clsPrintRpt& run, std::int32_t building, int titleFlag)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ? AND F_HYOKA_CHK = 1");
    dao::Recordset rs = run.Db().openSnapshot(sql, {vb::Variant(run.ReportCode()), vb::Variant(building)});
    if (rs.eof())
        return;
    // The parent may be a building or a unit, so the kind is taken from the tree before its record
    // can be read.
    const std::int32_t kind = CnvLngVal(rs.value(0));
    // The heading goes with its caption rows and first row, never alone at a page's foot.
    if (run.BottomY < run.CurY + 6 + 17 + 9)
        run.AddRptPage(12);
    run.PageCanvas->setAlignment(0);
    double pitch = 6;
    QString heading = QStringLiteral("建物の合計");
    run.PrintText(35, pitch, heading, 12, false, kMinchoTate);
    PrintTateTotalHead(run, titleFlag);
    const auto rec = ReadNodeRec(run, kind, building);
    // A title flag of 0 shows the two prices apart; otherwise only the total is filled in.
    const bool split = titleFlag == 0;
    DrawTateTotalRow(run, 9, split);
    run.SetFont(10, false, kMinchoTate);
    PrintBukkenNoCell(run, building);
    if (split) {
        DrawRightValue(run, 87, 2, TableAmount(*rec, "F_TATE_KAKAKU"));
        DrawRightValue(run, 139, 2, TableAmount(*rec, "F_FUZOKU_KAKAKU"));
    }
    DrawRightValue(run, 190, 2, TableAmount(*rec, "F_KISO_KAKAKU"));
    run.CurY += 9;
    run.DrawBoldLine(141, run.CurY, 192, run.CurY);
    run.CurY += 12;
    run.SetFont(12, false, kMinchoTate);
}

// Continues the letters of the tables above, so it has to run after them and before CurSign is
// changed.
void PrintTateTotalHead(clsPrintRpt& run, int titleFlag)
{
    BeginCaptionBlock(run, 17);
    const bool split = titleFlag == 0;
    DrawTateTotalRow(run, 17, split);
    DrawColumnCaption(run, 33, 11, {GetBknNoTitle(run, false)});
    // Steps past the last result sign. With the split, a last price of エ gives オ＋カ and the total
    // キ; without it the total simply takes オ.
    run.CurSign = NextKana(run.CurSign, 1);
    QString formula;
    if (split) {
        DrawColumnCaption(run, 44, 49,
                          {run.ShutaruWord + GetTateKakakuTitle(run), QStringLiteral("(円)"), factorSign(run, formula)});
        DrawColumnCaption(run, 93, 48,
                          {QStringLiteral("附属") + GetTateKakakuTitle(run), QStringLiteral("(円)"),
                           factorSign(run, formula, QStringLiteral("＋"))});
        // The totals always read with "＝", whatever mark the report uses.
        formula = vb::StrConvNarrow(AppendTogoResult(run, formula, QStringLiteral("＝"), run.CurSign));
    } else {
        // A lone sign stands as the factor signs do, full width.
        formula = run.CurSign;
    }
    DrawColumnCaption(run, 141, 51, {QStringLiteral("合計価格"), QStringLiteral("(円)"), formula});
    run.DrawBoldLine(141, run.CurY, 192, run.CurY);
    // This is the sign later formulas refer to, in place of the one the building's own head left
    // out.
    AddKisoSign(run, run.CurSign, false);
    run.CurY += 17;
}

// Without the split the space between 44 and 141 stays one empty cell.
void DrawTateTotalRow(clsPrintRpt& run, double height, bool split)
{
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    run.DrawLine(44, run.CurY, 44, run.CurY + height);
    if (split)
        run.DrawLine(89, run.CurY, 89, run.CurY + height);
    run.DrawBoldLine(141, run.CurY, 141, run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}
