// The value decision of the land-and-building formats (0, 12, 14, 19 and
// format 1's section Ⅲ) and the machinery breakdown, on the "hantei" report.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintHyokaHantei.h"
#include "print/PrintHyokaHanteiChosei.h"
#include "print/PrintKyoyoUchiwake.h"
#include "print/PrintSanshutuKatei.h"
#include "print/ReportFrame.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class ValueDecisionTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        h = print_fixtures::buildHantei(db);
    }
    void groupColumn(std::int32_t group, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(column)),
                   {value, vb::Variant(h.report), vb::Variant(group)});
    }
    void update(const char* table, std::int32_t node, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(table), QLatin1String(column)),
                   {value, vb::Variant(node)});
    }
    void option(std::int32_t group, const char* item, int setting)
    {
        setValuationOption(db, h.report, group, item, setting);
    }
    // The texts from the first that starts with `first` (to the end, or up to `last`).
    static QStringList from(const QStringList& texts, const QString& first, const QString& last = QString())
    {
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(first); });
        if (at == texts.end())
            return {};
        auto end = last.isEmpty() ? texts.end()
                                  : std::find_if(at, texts.end(), [&](const QString& t) { return t.startsWith(last); });
        return QStringList(at, end);
    }
    // The bold lines of every page, "page: line".
    QStringList boldLines() const
    {
        QStringList out;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const QString& l : valuationLines(*doc, p))
                if (l.endsWith(QStringLiteral(" 3")) && !l.contains(QRegularExpression(QStringLiteral("^(\\S+),(\\S+)-\\1,"))))
                    out << QString::number(p) + QStringLiteral(": ") + l;
        return out;
    }
    // The thin diagonals (not applicable cells) of every page, as "x1-x2".
    QStringList diagonals() const
    {
        QStringList out;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p).items())
                if (item.kind == ReportItem::Kind::Line && item.w != 0 && item.h != 0)
                    out << QStringLiteral("%1-%2").arg(valuationMm(item.x)).arg(valuationMm(item.x + item.w));
        return out;
    }
    print_fixtures::Hantei h;
};

}  // namespace

// Format 0 with qualifying land: the heading, the text, the site-use-right
// item ① (its sign in the site list) and section, the breakdown ②, the
// captions quoting both lists, rows by lot with a lump sum after each lot,
// the correction text.
TEST_F(ValueDecisionTest, FormatZeroPrintsTheWholeSection)
{
    clsPrintRpt& r = startRun(h.report, h.groupV);
    r.KisoSignList = QStringLiteral("1①ア,1②イ,");
    PrintHyokaHantei(r, h.groupV);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(from(t, "２").mid(0, 3).join('\n').toStdString(),
              "２　評価額の判定\n評価額は積算価格をもって判定した。\n①　敷地利用権等価格");
    const QStringList table = from(t, "②");
    const QStringList expected{
        "②　内訳価格及び一括価格", "内訳価格は次のとおりである。",
        // Captions: share, market, auction-market, occupancy, other deduction.
        "物件|番号", "基礎となる|価格(円)|(1①ア,1②イ)|ア", "敷地利用権|価格の控除及|び加算(円)|(2①ウ)イ",
        "共有持|分割合||ウ", "市場|性修|正率|エ", "競売|市場|修正率|オ", "占有|減価|修正|カ", "その他の|控除減価|率|キ",
        // The formula broken before a "×" to stay inside its column.
        "評価額||(円)|(ｱ±ｲ)×ｳ×ｴ×ｵ|×ｶ×ｷ",
        // Lot 1: land 1 (share 1/2) and the vacant land 2 (no site price, "─　").
        "1", "20,000,000", "－6,000,000", "1", "2", "0.90", "0.70", "0.10", "0.95", "5,511,500",
        "2", "10,000,000", "0.90", "0.70", "─　", "0.95", "5,985,000",
        "一括価格（合計）", "11,496,500",
        // Lot 2: the building, its 10-digit share in small type.
        "3", "15,000,000", "＋6,000,000", "1234567890", "9876543210", "0.90", "0.70", "0.20", "0.95", "2,999,999,999",
        "一括価格（合計）", "2,999,999,999", "競売市場修正は市場性の減退による。"};
    EXPECT_EQ(table.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(r.SikitiSignList.toStdString(), "(2①ウ)");
    EXPECT_EQ(r.KisoSignList.toStdString(), "(1①ア,1②イ)");
    EXPECT_EQ(r.HeadingNo, 3);
    const QStringList boxed = valuationTexts(*doc, true);
    EXPECT_EQ(boxed.filter(QStringLiteral(" 6 1234567890")).size(), 1) << boxed.join('\n').toStdString();
    EXPECT_EQ(boxed.filter(QRegularExpression(QStringLiteral(" 0-186 10 11,496,500$"))).size(), 1);
    EXPECT_EQ(boxed.filter(QRegularExpression(QStringLiteral(" 35-151 10 一括価格（合計）$"))).size(), 2);
    // The vacant land's site price crossed.
    EXPECT_TRUE(diagonals().contains(QStringLiteral("66-88"))) << diagonals().join(' ').toStdString();
}

// The columns by the options: rules "thin / bold" and the formula.
TEST_F(ValueDecisionTest, ColumnLayoutsByTheOptions)
{
    struct Case {
        int share, market, senyu, kojo;
        const char* rules;
        const char* formula;
    } cases[] = {
        {0, 0, 0, 0, "44 73 101 123 141 / 159 188", "(ｱ±ｲ)×ｳ×ｴ×ｵ"},
        {2, 1, 1, 0, "44 66 88 101 112 123 141 / 159 188", "(ｱ±ｲ)×ｳ×ｴ×ｵ×ｶ×ｷ"},
        {1, 3, 2, 1, "44 73 101 112 123 141 / 159 188", "(ｱ±ｲ)×ｳ×ｴ-ｵ-ｶ"},
        {2, 2, 0, 2, "44 66 88 101 123 / 141 188", "(ｱ±ｲ)×ｳ×ｴ×ｵ"},
    };
    for (const Case& c : cases) {
        option(h.groupV, "共有持分割合", c.share);
        option(h.groupV, "市場性修正率", c.market);
        option(h.groupV, "占有減価", c.senyu);
        option(h.groupV, "その他の控除減価", c.kojo);
        clsPrintRpt& r = startRun(h.report, h.groupV);
        PrintHyokaHanteiHead(r, 0);
        EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), c.rules) << c.share << c.market << c.senyu << c.kojo;
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(t.last().section('|', 3).remove('|').toStdString(), c.formula) << c.share << c.market << c.senyu << c.kojo;
        EXPECT_DOUBLE_EQ(r.CurY, 20 + 22);
    }
}

// Lump sums by F_IKKATU_CHK (0 one for the group, 1 none and the title
// "評価額", 2 one per lot); shared-use items: "不動産の内訳価格", the breakdown
// price under "内訳価格" and no lump sum.
TEST_F(ValueDecisionTest, LumpSumsAndSharedUseItems)
{
    struct Case {
        int ikkatu;
        const char* title;
        int lumpSums;
        const char* last;
    } cases[] = {
        {0, "②　内訳価格及び一括価格", 1, "3,011,496,499"},
        {1, "②　評価額", 0, "2,999,999,999"},
        {2, "②　内訳価格及び一括価格", 2, "2,999,999,999"},
    };
    for (const Case& c : cases) {
        groupColumn(h.groupV, "F_IKKATU_CHK", vb::Variant(std::int16_t(c.ikkatu)));
        clsPrintRpt& r = startRun(h.report, h.groupV);
        PrintHyokaHantei(r, h.groupV);
        const QStringList t = from(valuationTexts(*doc, false), "②", "競売市場修正は");
        EXPECT_EQ(t.first().toStdString(), c.title);
        EXPECT_EQ(t.filter(QStringLiteral("一括価格（合計）")).size(), c.lumpSums) << c.ikkatu;
        EXPECT_EQ(t.last().toStdString(), c.last) << c.ikkatu;
    }
    // Shared-use items: group Ｙ, no qualifying land (vacant land, a building).
    clsPrintRpt& r = startRun(h.report, h.groupY);
    PrintHyokaHantei(r, h.groupY);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_TRUE(t.contains(QStringLiteral("①　不動産の内訳価格"))) << t.join('\n').toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("①　敷地利用権等価格")));
    EXPECT_EQ(t.filter(QStringLiteral("内訳価格||(円)|(ｱ±ｲ)×ｳ×ｴ×ｵ")).size(), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("27,900,000")));  // F_UCHIWAKE_KAKAKU of land 8
    EXPECT_FALSE(t.contains(QStringLiteral("28,000,000")));
    EXPECT_EQ(t.filter(QStringLiteral("一括価格")).size(), 0);
}

// The whole print run of a report whose group Ｙ (only vacant land) gets a
// second land added to the tree and never opened (no land record): the land
// is no site-use right, so the group prints no site-use-right section and its
// breakdown keeps ①; where another land makes the section print, its table
// leaves the land out.
TEST_F(ValueDecisionTest, ALandNeverOpenedGivesNoSiteUseRightSection)
{
    const auto print = [&] {
        QStringList texts;
        const std::unique_ptr<ReportDocument> report = CrCreateFormHyoka(db, h.report);
        for (int p = 0; p < report->pageCount(); ++p)
            for (const ReportItem& item : report->page(p).items())
                if (item.kind == ReportItem::Kind::Text)
                    texts << item.text;
        return texts;
    };
    const QStringList before = print();
    ASSERT_TRUE(before.contains(QStringLiteral("①　不動産の内訳価格"))) << before.join('\n').toStdString();
    // What the tree window's 追加 stores: the node alone.
    ClsTTree n;
    n.Clear();
    const ReportBuilder::Values values{
        {ClsTTree::col("F_CODE"), vb::Variant(GetNewCode(db, QStringLiteral("T_TREE")))},
        {ClsTTree::col("F_LINK_CODE"), vb::Variant(h.report)},
        {ClsTTree::col("F_TITLE"), vb::Variant(QStringLiteral("10"))},
        {ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(std::int16_t(2))},
        {ClsTTree::col("F_ROW"), vb::Variant(std::int32_t(1000))},
        {ClsTTree::col("F_PARENT_NO"), vb::Variant(h.groupY)},
        {ClsTTree::col("F_GROUP_NO"), vb::Variant(h.groupY)},
        {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(1))},
        {ClsTTree::col("F_TOTI_TYPE"), vb::Variant(std::int16_t(0))}};
    for (const auto& [col, v] : values)
        n.COLDATA(col, v);
    dao::Recordset rs = db.openTable(QStringLiteral("T_TREE"));
    rs.addNew();
    n.ObjToRs(rs);
    rs.update();
    rs.close();

    const QStringList after = print();
    EXPECT_EQ(after.count(QStringLiteral("①　敷地利用権等価格")), before.count(QStringLiteral("①　敷地利用権等価格")));
    EXPECT_TRUE(after.contains(QStringLiteral("①　不動産の内訳価格"))) << after.join('\n').toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("②　不動産の内訳価格")));

    // Land 8 built on: the section prints for it, and its table has no row
    // for the land never opened.
    update("T_TOTI", h.land8, "F_RUIKEI", vb::Variant(std::int16_t(0)));
    const QStringList all = print();
    const QStringList section = from(all.mid(all.lastIndexOf(QStringLiteral("①　敷地利用権等価格"))),
                                     QStringLiteral("①　敷地利用権等価格"), QStringLiteral("②　不動産の内訳価格"));
    ASSERT_EQ(all.count(QStringLiteral("①　敷地利用権等価格")), before.count(QStringLiteral("①　敷地利用権等価格")) + 1);
    EXPECT_TRUE(section.contains(QStringLiteral("8"))) << section.join('\n').toStdString();
    EXPECT_FALSE(section.contains(QStringLiteral("10"))) << section.join('\n').toStdString();
}

// A zero occupancy rate: "─　" in format 0, a crossed cell in 12 and 14, where
// the lump-sum label stands flush left; a share of 1/1 crossed.
TEST_F(ValueDecisionTest, ZeroOccupancyAndWholeShareByFormat)
{
    for (int format : {0, 12, 14}) {
        setFormat(h.groupV, format);
        clsPrintRpt& r = startRun(h.report, h.groupV);
        PrintHyokaHantei(r, h.groupV);
        const QStringList t = valuationTexts(*doc, true);
        EXPECT_EQ(t.filter(QStringLiteral("─　")).size(), format == 0 ? 1 : 0) << format;
        const QStringList slashes = diagonals();
        EXPECT_EQ(slashes.count(QStringLiteral("123-141")), format == 0 ? 0 : 1) << format;
        EXPECT_EQ(slashes.count(QStringLiteral("88-101")), 1) << format;  // land 2's whole share
        // The lump-sum label in its box from 35, centred in format 0, flush left in 12 and 14.
        int labels = 0;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p).items())
                if (item.kind == ReportItem::Kind::Text && item.text == QStringLiteral("一括価格（合計）")) {
                    ++labels;
                    EXPECT_EQ(valuationMm(item.x), 35);
                    EXPECT_EQ(valuationMm(item.w), 116);
                    EXPECT_EQ(item.alignment, format == 0 ? 2 : 0) << format;
                }
        EXPECT_EQ(labels, 2) << format;
    }
}

// A group without valued properties: the heading, the texts and the
// correction text, no caption rows.
TEST_F(ValueDecisionTest, GroupWithoutValuedPropertiesPrintsNoTable)
{
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_GROUP_NO = ? AND F_CODE <> ?"),
               {vb::Variant(h.groupV), vb::Variant(h.groupV)});
    clsPrintRpt& r = startRun(h.report, h.groupV);
    PrintHyokaHantei(r, h.groupV);
    EXPECT_EQ(valuationTexts(*doc, false).join('\n').toStdString(),
              "２　評価額の判定\n評価額は積算価格をもって判定した。\n①　内訳価格及び一括価格\n"
              "内訳価格は次のとおりである。\n競売市場修正は市場性の減退による。");
}

// A negative page offset (pages end at 82 mm): the table breaks, each page
// closed by the bold foot of the value column and the next one starting with
// the captions; a lump-sum row, which wants 32 mm, goes to a new page
// although a 9 mm row would still fit.
TEST_F(ValueDecisionTest, PageBreaksUnderANegativeOffset)
{
    setValuationHeading(db, h.report, "F_PAGE_OFFSETY", vb::Variant(-200.0));
    clsPrintRpt& r = startRun(h.report, h.groupV);
    ASSERT_DOUBLE_EQ(r.BottomY, 82);
    PrintHyokaHantei(r, h.groupV);
    const QStringList t = valuationTexts(*doc, true);
    // The value table's result caption: on four pages, the last three at their top.
    const QStringList captions = t.filter(QRegularExpression(QStringLiteral("^\\d+ \\S+ 159-188 10 評価額")));
    ASSERT_EQ(captions.size(), 4) << t.join('\n').toStdString();
    const int first = captions[0].section(' ', 0, 0).toInt();
    for (int k = 1; k < 4; ++k)
        EXPECT_TRUE(captions[k].startsWith(QStringLiteral("%1 22 ").arg(first + k))) << captions[k].toStdString();
    // Each page of the table closes its value column at its last row.
    const QStringList bold = boldLines();
    for (int page = first; page < first + 4; ++page)
        EXPECT_EQ(bold.filter(QRegularExpression(QStringLiteral("^%1: 159,[0-9.]+-188,").arg(page))).size(), 2)
            << page << '\n' << bold.join('\n').toStdString();
    // Land 2 ends page first + 1 at 51 mm; its lot's lump sum opens the next page under the captions.
    EXPECT_EQ(bold.filter(QStringLiteral("%1: 159,51-188,51 3").arg(first + 1)).size(), 1)
        << bold.join('\n').toStdString();
    // So does lot 2's after building 3, which ends its page at 60 mm.
    const QStringList lumps = t.filter(QStringLiteral("一括価格（合計）"));
    ASSERT_EQ(lumps.size(), 2);
    EXPECT_TRUE(lumps[0].startsWith(QStringLiteral("%1 44 ").arg(first + 2))) << lumps[0].toStdString();
    EXPECT_TRUE(lumps[1].startsWith(QStringLiteral("%1 44 ").arg(first + 3))) << lumps[1].toStdString();
    EXPECT_EQ(bold.filter(QStringLiteral("%1: 159,60-188,60 3").arg(first + 2)).size(), 1);
}

// Format 19: the spouse's column (a crossed cell at 0, the rate at 0.85)
// replaces the share; every zero occupancy is crossed; the label is flush left.
TEST_F(ValueDecisionTest, SpousesRightFormat)
{
    option(h.groupW, "共有持分割合", 2);  // not consulted
    clsPrintRpt& r = startRun(h.report, h.groupW);
    PrintHyokaHanteiHaigu(r, h.groupW);
    const QStringList t = from(valuationTexts(*doc, false), "②").mid(2);
    const QStringList expected{
        "物件|番号", "基礎となる|価格(円)||ア", "土地利用権等|価格の控除及|び加算(円)|(2①エ)イ",
        "配偶|者居|住権|修正|ウ", "占有|減価|修正|エ", "市場|性修|正|オ", "競売|市場|修正|カ",
        "その他の|控除減価|(敷金等)|キ", "評価額||(円)|(ｱ±ｲ)×ｳ×ｴ×ｵ|×ｶ×ｷ",
        "4", "30,000,000", "－9,000,000", "0.90", "0.70", "0.95", "12,000,000",
        "5", "12,000,000", "＋9,000,000", "0.85", "0.10", "0.90", "0.70", "0.95", "9,000,000",
        "一括価格（合計）", "21,000,000", "競売市場修正は市場性の減退による。"};
    EXPECT_EQ(t.join('\n').toStdString(), expected.join('\n').toStdString());
    const QStringList slashes = diagonals();
    EXPECT_EQ(slashes.count(QStringLiteral("90-101")), 1) << slashes.join(' ').toStdString();
    EXPECT_EQ(slashes.count(QStringLiteral("101-112")), 1);  // land 4's zero occupancy
    EXPECT_EQ(valuationTexts(*doc, true).filter(QStringLiteral(" 35-151 10 一括価格（合計）")).size(), 1);
    startRun(h.report, h.groupW);
    DrawHyokaHanteiRowHaigu(*run, 9, true);
    EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), "44 67 90 101 112 123 141 / 159 188");
}

// Format 1 in both variants, "共有持分割合" and "市場性修正率" on, by "その他の
// 控除減価": the columns' rules, the captions and the formula (broken before
// the other-deduction term of a long formula in the 20 mm caption only).
TEST_F(ValueDecisionTest, IncomeFormatCaptionsByTheOtherDeduction)
{
    struct Case {
        bool debt;
        int kojo;
        const char* rules;
        const char* captions;
    } cases[] = {
        {false, 0, "44 72 83 100 111 122 141 / 158 188",
         "調整後の合計|価格　(円)|ア/構成比|(％)|イ/共有持分|割合|ウ/市場性|修正|率　エ/競売市|場修正|率　オ/占有減価|率|カ/"
         "その他の|控除減価|率 キ/評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ|×ｷ"},
        {false, 1, "44 72 83 100 111 122 141 / 158 188",
         "調整後の合計|価格　(円)|ア/構成比|(％)|イ/共有持分|割合|ウ/市場性|修正|率　エ/競売市|場修正|率　オ/占有減価|率|カ/"
         "その他の|控除減価|キ/評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ|-ｷ"},
        {false, 2, "44 72 83 100 111 122 141 / 141 188",
         "調整後の合計|価格　(円)|ア/構成比|(％)|イ/共有持分|割合|ウ/市場性|修正|率　エ/競売市|場修正|率　オ/占有減価|率|カ/"
         "評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ"},
        {true, 0, "44 65 74 88 97 106 122 141 / 160 188",
         "調整後の|合計価格|(円)ア/構成|比|(％)|イ/共有持|分割合|ウ/市場|性修|正率|エ/競売|市場|修正|率|オ/占有減価|率|カ/"
         "その他の|控除減価率|キ/引受債務相|当額(円)|ク/評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ×ｷ-ｸ"},
        {true, 2, "44 65 74 88 97 106 122 / 160 188",
         "調整後の|合計価格|(円)ア/構成|比|(％)|イ/共有持|分割合|ウ/市場|性修|正率|エ/競売|市場|修正|率|オ/占有減価|率|カ/"
         "引受債務相|当額(円)|キ/評価額|(円)|ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ-ｷ"},
    };
    for (const Case& c : cases) {
        option(h.groupX, "その他の控除減価", c.kojo);
        clsPrintRpt& r = startRun(h.report, h.groupX);
        if (c.debt)
            PrintHyokaHanteiHeadSaimu(r, 0);
        else
            PrintHyokaHanteiHeadShueki(r, 0);
        EXPECT_EQ(valuationRules(*doc, 33, 188).toStdString(), c.rules) << c.debt << c.kojo;
        // The 24 mm caption's formula is broken before a "×" to fit its column.
        QStringList t = valuationTexts(*doc, false).mid(1);
        EXPECT_EQ(t.join('/').toStdString(), c.captions) << c.debt << c.kojo;
        EXPECT_DOUBLE_EQ(r.CurY, 20 + (c.debt ? 24 : 20));
    }
}

// Format 1's section: "Ⅲ．評価額の判定", the reconciled price on every row, the
// composition share, the stored lump sum (0), none and a rule under each
// row (1), or the lots' sums (2).
TEST_F(ValueDecisionTest, IncomeFormatSectionAndLumpSums)
{
    struct Case {
        int ikkatu;
        QStringList lumps;
        int ruledRows;  // rows that no lump-sum row follows
    } cases[] = {
        {0, {"49,999,999"}, 1},
        {1, {}, 2},
        {2, {"20,000,001", "29,999,999"}, 0},
    };
    for (const Case& c : cases) {
        groupColumn(h.groupX, "F_IKKATU_CHK", vb::Variant(std::int16_t(c.ikkatu)));
        clsPrintRpt& r = startRun(h.report, h.groupX);
        PrintHyokaHanteiChosei(r, h.groupX);
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(t.mid(0, 2).join('\n').toStdString(), "Ⅲ．評価額の判定\n評価額は積算価格をもって判定した。");
        EXPECT_EQ(t.count(QStringLiteral("50,000,000")), 2) << c.ikkatu;
        EXPECT_EQ(t.count(QStringLiteral("0.4")) + t.count(QStringLiteral("0.6")), 2) << t.join('\n').toStdString();
        EXPECT_EQ(t.count(QStringLiteral("─　")), 1);  // land 6's zero occupancy
        QStringList lumps;
        for (int k = 0; k < t.size(); ++k)
            if (t[k] == QStringLiteral("一括価格（合計）"))
                lumps << t.value(k + 1);
        EXPECT_EQ(lumps.join(' ').toStdString(), c.lumps.join(' ').toStdString()) << c.ikkatu;
        // Full-width thin rules: the caption's box, each lump-sum row's box and
        // one under every row that no lump-sum row follows.
        int fullRules = 0;
        for (const ReportItem& item : doc->page(1).items())
            if (item.kind == ReportItem::Kind::Line && item.h == 0 && valuationMm(item.x) == 33 &&
                valuationMm(item.x + item.w) == 188 && item.penWidth == 1)
                ++fullRules;
        EXPECT_EQ(fullRules, 2 + 2 * int(c.lumps.size()) + c.ruledRows)
            << c.ikkatu;
    }
    // Shared-use items: ① 不動産の内訳価格, "内訳価格", no lump sum.
    setFormat(h.groupY, 1);
    clsPrintRpt& r = startRun(h.report, h.groupY);
    PrintHyokaHanteiHikiuke(r, h.groupY);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.value(1).toStdString(), "①　不動産の内訳価格");
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^内訳価格\\|\\(円\\)"))).size(), 1);
    EXPECT_EQ(t.filter(QStringLiteral("一括価格")).size(), 0);
}

// Machinery (market column on by default): two owners with totals on and off; "供用占有減価" 1 with
// "供用その他の控除減価率" 2 (result column from 134); a sign list over 30
// bytes gives no note; then the lump-sum table.
TEST_F(ValueDecisionTest, MachineryBreakdown)
{
    struct Case {
        int totals;
        QStringList rows;
    } cases[] = {
        {1, {"8", "旋盤及び附属の|工作機械一式（|据付工事を含む）", "1,000,000", "0.90", "0.70", "─　", "0.95", "598,500",
             "8", "空調設備", "500,000", "0.90", "0.70", "─　", "0.95", "299,250", "合　　計", "897,750",
             "9", "昇降機", "2,000,000", "0.90", "0.70", "─　", "0.95", "1,197,000", "合　　計", "1,197,000"}},
        {0, {"8", "旋盤及び附属の|工作機械一式（|据付工事を含む）", "1,000,000", "0.90", "0.70", "─　", "0.95", "598,500",
             "8", "空調設備", "500,000", "0.90", "0.70", "─　", "0.95", "299,250",
             "9", "昇降機", "2,000,000", "0.90", "0.70", "─　", "0.95", "1,197,000"}},
    };
    for (const Case& c : cases) {
        groupColumn(h.groupY, "F_KYOYO_UTI_GOKEI_CHK", vb::Variant(std::int16_t(c.totals)));
        clsPrintRpt& r = startRun(h.report, h.groupY);
        r.HeadingNo = 3;
        r.KyoyoSignList = QStringLiteral("1③エ,");
        PrintKyoyoUchiwake(r, h.groupY);
        const QStringList t = valuationTexts(*doc, false);
        const QStringList head{"③　機械器具等の内訳価格", "機械器具等は基礎となる価格に修正を施して査定した。",
                               "物件|番号", "機械器具|等の区分", "基礎となる|価　　　格|(円)|(1③エ)ア",
                               "市場性|修正率||イ", "競売|市場|修正率|ウ", "占有|減価率||エ",
                               "その他の|控除減価|率|オ", "内訳価格|(円)||ｱ×ｲ×ｳ×ｴ|×ｵ=ｶ"};
        EXPECT_EQ(from(t, "③", "機械器具等の内訳価格は").join('\n').toStdString(), (head + c.rows).join('\n').toStdString())
            << c.totals;
        EXPECT_TRUE(t.contains(QStringLiteral("④　不動産及び機械器具等の一括価格")));
        // Three lines of the item's kind shrink to stay inside the row.
        const QStringList boxed = valuationTexts(*doc, true);
        EXPECT_EQ(boxed.filter(QRegularExpression(QStringLiteral(" 45-81 6 旋盤"))).size(), 1) << boxed.join('\n').toStdString();
        EXPECT_EQ(boxed.filter(QRegularExpression(QStringLiteral(" 45-81 10 空調設備$"))).size(), 1);
        EXPECT_EQ(r.HeadingNo, 5);
    }
    option(h.groupY, "供用占有減価", 1);
    option(h.groupY, "供用その他の控除減価率", 2);
    option(h.groupY, "供用市場性修正率", 1);
    clsPrintRpt& r = startRun(h.report, h.groupY);
    r.KyoyoSignList = QStringLiteral("1①ア,1①イ,1①ウ,1①エ,1①オ,1①カ,");
    PrintKyoyoUchiwakeHead(r);
    EXPECT_EQ(valuationTexts(*doc, false).mid(2).join('/').toStdString(),
              "基礎となる|価　　　格|(円)|ア/市場性|修正率||イ/競売|市場|修正率|ウ/内訳価格|(円)||ｱ×ｲ×ｳ=ｴ");
    EXPECT_EQ(valuationRules(*doc, 33, 192).toStdString(), "44 82 106 120 134 / 134 192");
    EXPECT_TRUE(r.KyoyoSignList.isEmpty());
}

// A machinery kind of one to many lines in every format that prints the
// breakdown: its lines stay inside its row (the thin rule at 44 mm down the
// row), drawn smaller from two lines on, as large as the row allows, down to
// 6 pt; what 6 pt cannot hold in 9 mm makes the row taller, by no more than
// it needs, and the rows and the total below it move down.
TEST_F(ValueDecisionTest, AMachineryKindStaysInsideItsRow)
{
    struct Case {
        const char* kind;
        bool smaller;
        double row;  // 0: taller than 9 mm; -1: 9 mm when 6 pt holds its lines
    } cases[] = {
        {"空調設備", false, 9},
        {"旋盤及び附属の工作機械", true, 9},
        // Three lines: 6 pt holds them in 9 mm only just.
        {"旋盤及び附属の工作機械一式（据付工事を含む）", true, -1},
        {"旋盤及び附属の工作機械一式（据付工事を含む）、フライス盤、ボール盤、研削盤及びこれらの附属品一式", true, 0},
    };
    const auto mm = valuationExactMm;
    for (int format : {0, 1, 12, 14, 19}) {
        setFormat(h.groupY, format);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << c.kind);
            update("T_KYOYO", h.kikaiA, "F_KIKAIKBN", vb::Variant(QString::fromUtf8(c.kind)));
            clsPrintRpt& r = startRun(h.report, h.groupY);
            PrintKyoyoUchiwake(r, h.groupY);
            const ReportPage& page = doc->page(0);
            const ReportItem* kind = nullptr;
            for (const ReportItem& item : page.items())
                if (!kind && item.kind == ReportItem::Kind::Text && item.text.startsWith(QString::fromUtf8(c.kind).left(2)))
                    kind = &item;
            ASSERT_TRUE(kind);
            const double size = kind->font.size;
            EXPECT_EQ(size < 10, c.smaller) << size;
            EXPECT_GE(size, 6);
            // The row's rule at 44 mm.
            double top = -1, foot = -1;
            for (const ReportItem& item : page.items())
                if (item.kind == ReportItem::Kind::Line && item.w == 0 && valuationMm(item.x) == 44 &&
                    std::abs(mm(item.y) - (mm(kind->y) - 2)) < kTwipsSlackMm) {
                    top = mm(item.y);
                    foot = mm(item.y + item.h);
                }
            ASSERT_GT(foot, top);
            const double row = foot - top;
            expectCellFitsItsRow(r, *kind, top, foot);
            if (c.row > 0) {
                EXPECT_NEAR(row, c.row, kTwipsSlackMm);
            } else if (c.row == 0) {
                EXPECT_GT(row, 9 + kTwipsSlackMm);
            }
            // The next item's row (空調設備) starts at the foot.
            int next = 0;
            for (const ReportItem& item : page.items())
                if (item.kind == ReportItem::Kind::Text && item.text == QStringLiteral("空調設備") &&
                    std::abs(mm(item.y) - (foot + 2)) < kTwipsSlackMm)
                    ++next;
            EXPECT_EQ(next, 1) << valuationTexts(*doc, true).join('\n').toStdString();
            if (HasFailure())
                return;
        }
    }
    // The taller row, first under its caption rows or after the others,
    // wherever the section starts: no rule passes the page's lower limit.
    for (double start = 150; start < 280; start += 2) {
        SCOPED_TRACE(start);
        clsPrintRpt& r = startRun(h.report, h.groupY);
        r.CurY = start;
        PrintKyoyoUchiwake(r, h.groupY);
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p).items())
                if (item.kind == ReportItem::Kind::Line) {
                    EXPECT_LE(valuationMm(std::max(item.y, item.y + item.h)), r.BottomY) << p;
                }
        if (HasFailure())
            return;
    }
}

// Bad input: machinery all unevaluated prints the heading, both texts and
// the lump-sum table without machinery rows; a property whose record is
// missing prints from a fresh record.
TEST_F(ValueDecisionTest, UnevaluatedMachineryAndMissingRecords)
{
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_BUKKEN_TYPE = 14"));
    clsPrintRpt& r = startRun(h.report, h.groupY);
    PrintKyoyoUchiwake(r, h.groupY);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.mid(0, 3).join('\n').toStdString(),
              "①　機械器具等の内訳価格\n機械器具等は基礎となる価格に修正を施して査定した。\n"
              "機械器具等の内訳価格は上記のとおりである。");
    EXPECT_EQ(t.value(3).toStdString(), "②　不動産及び機械器具等の一括価格");
    EXPECT_EQ(t.filter(QStringLiteral("機械器具|等の区分")).size(), 0);
    EXPECT_EQ(t.filter(QStringLiteral("合　　計")).size(), 0);

    db.execute(QStringLiteral("DELETE FROM T_TATE WHERE F_BUKKEN_CODE = ?"), {vb::Variant(h.building3)});
    clsPrintRpt& v = startRun(h.report, h.groupV);
    PrintHyokaHantei(v, h.groupV);
    const QStringList rows = from(valuationTexts(*doc, false), "3", "一括価格");
    // A fresh record: zero prices and value, the rates at their defaults of
    // 1, the whole share crossed.
    EXPECT_EQ(rows.join(' ').toStdString(), "3 0 0 1.00 1.00 1.00 1.00 0");
}

// Format 1 over a page break: the merged rows closed by a thin rule at the
// page's foot under the bold one, the captions again on the next page; the
// merged rows leave the reconciled-price column open between them.
TEST_F(ValueDecisionTest, IncomeFormatRowsOverAPageBreak)
{
    setValuationHeading(db, h.report, "F_PAGE_OFFSETY", vb::Variant(-200.0));
    clsPrintRpt& r = startRun(h.report, h.groupX);
    ASSERT_DOUBLE_EQ(r.BottomY, 82);
    PrintHyokaHanteiChosei(r, h.groupX);
    const QStringList t = valuationTexts(*doc, true);
    const QStringList captions = t.filter(QRegularExpression(QStringLiteral("^\\d+ \\S+ 44-72 10 調整後の合計")));
    ASSERT_EQ(captions.size(), 2) << t.join('\n').toStdString();
    const int first = captions[0].section(' ', 0, 0).toInt();
    // The first page ends under building 7: thin full width and bold value column at the same height.
    double thinFoot = -1, boldFoot = -1;
    for (const ReportItem& item : doc->page(first).items()) {
        if (item.kind != ReportItem::Kind::Line || item.h != 0)
            continue;
        if (item.penWidth == 1 && valuationMm(item.x) == 33 && valuationMm(item.x + item.w) == 188)
            thinFoot = std::max(thinFoot, valuationMm(item.y));
        if (item.penWidth != 1 && valuationMm(item.x) == 158)
            boldFoot = std::max(boldFoot, valuationMm(item.y));
    }
    EXPECT_GT(thinFoot, 0);
    EXPECT_EQ(thinFoot, boldFoot);
    EXPECT_EQ(t.filter(QStringLiteral("一括価格（合計）")).value(0).section(' ', 0, 0).toInt(), first + 1);

    // Rules of a merged row: the top edge left open over 44 to 72.
    clsPrintRpt& m = startRun(h.report, h.groupX);
    DrawHyokaHanteiRowShueki(m, 9, true, true);
    QStringList tops;
    for (const ReportItem& item : doc->page(0).items())
        if (item.kind == ReportItem::Kind::Line && item.h == 0 && item.penWidth == 1)
            tops << QStringLiteral("%1-%2").arg(valuationMm(item.x)).arg(valuationMm(item.x + item.w));
    EXPECT_EQ(tops.join(' ').toStdString(), "33-44 72-188");
}

// Without the share column the site-use-right caption has the column from 73
// to 101; "土地利用権等価格", the widest line, is drawn smaller so that it stays
// clear of the column's rules, as a formula too wide is broken.
TEST_F(ValueDecisionTest, TheSiteUseRightCaptionStaysInsideItsColumn)
{
    option(h.groupV, "共有持分割合", 0);
    for (int format : {0, 14}) {
        setFormat(h.groupV, format);
        clsPrintRpt& r = startRun(h.report, h.groupV);
        PrintHyokaHantei(r, h.groupV);
        const ReportItem* caption = nullptr;
        for (const ReportItem& item : doc->page(doc->pageCount() - 1).items())
            if (item.kind == ReportItem::Kind::Text && item.text.contains(QStringLiteral("の控除及び加算")))
                caption = &item;
        ASSERT_NE(caption, nullptr) << format;
        EXPECT_EQ(valuationMm(caption->x), 73) << format;
        EXPECT_EQ(valuationMm(caption->x + caption->w), 101) << format;
        ReportPage measure;
        measure.setFont(caption->font);
        for (const QString& line : caption->text.split(QStringLiteral("\r\n")))
            EXPECT_LE(measure.measure(line).width(), caption->w) << format << " " << line.toStdString();
        EXPECT_EQ(caption->font.size, format == 14 ? 9 : 10) << caption->text.toStdString();
    }
}
