// The machinery tables of the valuation chapter: the heading and the price
// tables of section １, the lump-sum table by F_IKKATU_CHK, the breakdown
// rules by the machinery options, and format 18's chapter from the dispatch.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/DrawKyoyoUtiwakeRule.h"
#include "print/PrintHyokaGaku.h"
#include "print/PrintHyokaHantei.h"
#include "print/PrintIkkatuKakaku.h"
#include "print/PrintKisoKakaku.h"
#include "print/PrintKyoyoKakaku.h"
#include "print/PrintSanshutuKatei.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MachineryTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildBuildings(db);
    }
    void groupColumn(std::int32_t group, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(column)),
                   {value, vb::Variant(s.report), vb::Variant(group)});
    }
    // The machinery group as format 19, whose value screen has no machinery
    // pages and so never writes the machinery columns; with `valuedItems`
    // 機1 (not in the catalogue) is worth 1,080,000 and 機2 (in it) 500,000.
    void withoutMachineryPages(bool valuedItems)
    {
        setFormat(s.kikaiGroup, 19);
        for (const char* table : {"T_TOTI", "T_TATE"})
            db.execute(QStringLiteral("UPDATE %1 SET F_UCHIWAKE_KAKAKU = NULL, F_KIKAI_ARI = NULL, F_KIKAI_NASHI = NULL "
                                      "WHERE F_LINK_CODE = ?")
                           .arg(QLatin1String(table)),
                       {vb::Variant(s.report)});
        if (!valuedItems)
            return;
        for (const auto& [item, value] : {std::pair{s.kikai1, 1080000.0}, std::pair{s.kikai2, 500000.0}})
            db.execute(QStringLiteral("UPDATE T_KYOYO SET F_HYOKAGAKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                       {vb::Variant(value), vb::Variant(s.report), vb::Variant(item)});
    }
    // The texts from the first that starts with `from`.
    static QStringList from(const QStringList& texts, const QString& first)
    {
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(first); });
        return at == texts.end() ? QStringList() : QStringList(at, texts.end());
    }
    print_fixtures::Buildings s;
};

}  // namespace

// Section １ of format 0 over group Ｋ: the machinery heading after the lot
// and the building, its reason text, one table per item with its own caption
// rows from ア, the market column, the item's class wrapped at 16 units
// (6 pt for three lines), the directly assessed item slashed but priced, the
// present-value text only where there is one; the third list gets the heading's item and the result
// sign once.
TEST_F(MachineryTablesTest, SectionOneWithMachinery)
{
    clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
    PrintKisoKakaku(r, s.kikaiGroup);
    const QStringList t = from(valuationTexts(*doc, false), QStringLiteral("③"));
    const QStringList expected{
        "③　機械器具等価格（物件5,6）", "機械器具等は再調達原価に現価率を乗じて査定した。",
        // 機1: straight-line rate, market correction.
        "物件|番号", "機械器具|等の区分|", "査定再調達原価|(円)|ア", "現 価 率||イ", "市場性|修正率|ウ",
        "機械器具等|の価格(円)|ｱ×ｲ×ｳ=ｴ", "5", "旋盤及び附属の工|作機械一式（据付|工事を含む）", "3,000,000", "0.40",
        "0.90", "1,080,000", "経過年数と耐用年数により現価率を査定した。",
        // 機2: directly assessed, no text.
        "物件|番号", "機械器具|等の区分|", "査定再調達原価|(円)|ア", "現 価 率||イ", "市場性|修正率|ウ",
        "機械器具等|の価格(円)|ｱ×ｲ×ｳ=ｴ", "6", "空調設備", "500,000"};
    EXPECT_EQ(t.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(r.KyoyoSignList.toStdString(), "1③エ");
    EXPECT_EQ(r.KikaiSign.toStdString(), "エ");
    EXPECT_EQ(r.HeadingNo, 4);
    // Where the cells stand: cost to 120, rate to 137, market to 155, price to 190.
    const QStringList boxed = valuationTexts(*doc, true);
    for (const char* cell : {" 0-120 10 3,000,000", " 0-137 10 0.40", " 0-155 10 0.90", " 0-190 10 1,080,000",
                             " 44-91 6 旋盤", " 0-190 10 500,000"})
        EXPECT_EQ(boxed.filter(QString::fromUtf8(cell)).size(), 1) << cell << '\n' << boxed.join('\n').toStdString();
    // Each item's table has its own caption rows.
    for (const char* caption : {" 156-192 10 機械器具等", " 138-156 10 市場性", " 121-138 10 現 価 率", " 91-121 10 査定"})
        EXPECT_EQ(boxed.filter(QString::fromUtf8(caption)).size(), 2) << caption;
    // 機2's cost, rate and market cells crossed; nothing else is.
    QStringList slashes;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const QString& line : valuationLines(*doc, p))
            if (line.endsWith(QStringLiteral(" 1")) && (line.startsWith(QStringLiteral("91,")) ||
                                                        line.startsWith(QStringLiteral("121,")) ||
                                                        line.startsWith(QStringLiteral("138,"))))
                slashes << line.section(QLatin1Char(','), 0, 0) + QLatin1Char('-') +
                               line.section(QLatin1Char('-'), 1).section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(slashes.join(' ').toStdString(), "91-121 121-138 138-156");
}

// The columns by "供用市場性修正率" and the format: 0 and 3 give five columns
// (the rate over 121 to 156, result ウ), 1 and 2 six (result エ); the standard
// formats write "修正" without "率"; F_TOGO_CHK 2 leaves the equals and result
// off; the heading by the number switches.
TEST_F(MachineryTablesTest, CaptionsByTheOptionsAndTheHeadingSwitches)
{
    struct Case {
        int market, format, togo, bknNoChk, bknTitle;
        const char* heading;
        const char* captions;
        const char* rules;
    } cases[] = {
        {0, 0, 0, 0, 1, "①　機械器具等価格（物件5,6）", "現 価 率||イ/機械器具等|の価格(円)|ｱ×ｲ=ｳ",
         "44 91 121 156 / 156 192"},
        {3, 0, 0, 0, 0, "①　物件5,6（機械器具等）", "現 価 率||イ/機械器具等|の価格(円)|ｱ×ｲ=ｳ",
         "44 91 121 156 / 156 192"},
        {2, 0, 1, 1, 1, "①　機械器具等", "現 価 率||イ/市場性|修正率|ウ/機械器具等|の価格(円)|ｱ×ｲ×ｳ≒ｴ",
         "44 91 121 138 156 / 156 192"},
        {1, 14, 2, 1, 0, "①　機械器具等", "現 価 率||イ/市場性|修正|ウ/機械器具等|の価格(円)|ｱ×ｲ×ｳ",
         "44 91 121 138 156 / 156 192"},
    };
    for (const Case& c : cases) {
        setValuationOption(db, s.report, s.kikaiGroup, "供用市場性修正率", c.market);
        setValuationHeading(db, s.report, "F_TOGO_CHK", vb::Variant(std::int16_t(c.togo)));
        setValuationHeading(db, s.report, "F_KISO_BKNNO_CHK", vb::Variant(std::int16_t(c.bknNoChk)));
        setValuationHeading(db, s.report, "F_KISO_BKN_TITLE", vb::Variant(std::int16_t(c.bknTitle)));
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        r.ShosikiType = c.format;
        PrintKyoyoRiyu(r, s.kikaiGroup);
        PrintKyoyoKakakuHead(r);
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(t.value(0).toStdString(), c.heading) << c.market;
        EXPECT_EQ(t.mid(5).join('/').toStdString(), c.captions) << c.market;
        EXPECT_EQ(valuationRules(*doc, 33, 192).toStdString(), c.rules) << c.market;
    }
}

// The lump-sum table by F_IKKATU_CHK: 0 one total after the last row, 1 none,
// 2 one per lot (the rows in lot order); the machinery column shows the
// price of the items not in the catalogue or a slash; each sum is the
// printed whole yen, past 32 bits.
TEST_F(MachineryTablesTest, LumpSumTableByTheTotalsSwitch)
{
    const QStringList captions{"物件|番号", "不動産の|内訳価格(円)|ア", "機械器具等の内訳価格|イ",
                               "評価額|(円)|ア＋イ＝ウ"};
    const QStringList land{"5", "1,498,920,000", "1,080,000", "1,500,000,000"};
    const QStringList building{"6", "1,199,500,000", "1,200,000,000"};
    struct Case {
        int ikkatu;
        int totals;
        QStringList rows;
    } cases[] = {
        {0, 1, land + building + QStringList{"一括価格（合計）", "2,700,000,000"}},
        {1, 0, land + building},
        {2, 2, land + QStringList{"一括価格（合計）", "1,500,000,000"} + building +
                   QStringList{"一括価格（合計）", "1,200,000,000"}},
    };
    for (const Case& c : cases) {
        groupColumn(s.kikaiGroup, "F_IKKATU_CHK", vb::Variant(std::int16_t(c.ikkatu)));
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        r.HeadingNo = 5;
        PrintIkkatuKakaku(r, s.kikaiGroup);
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(t.join('\n').toStdString(),
                  (QStringList{"⑤　不動産及び機械器具等の一括価格"} + captions + c.rows).join('\n').toStdString())
            << c.ikkatu;
        EXPECT_EQ(r.HeadingNo, 6);
        // The building's slash over the machinery column, the bold foot of the value column.
        const QStringList lines = valuationLines(*doc, 0);
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^79,[0-9.]+-147,[0-9.]+ 1$"))).size(), 1)
            << lines.join('\n').toStdString();
        const double foot = 20 + 6 + 20 + 9 * (2 + c.totals);
        EXPECT_TRUE(lines.contains(QStringLiteral("147,%1-188,%1 3").arg(foot))) << c.ikkatu << lines.join('\n').toStdString();
        // The total's label centred over 0 to 151 mm.
        const QStringList boxed = valuationTexts(*doc, true);
        EXPECT_EQ(boxed.filter(QStringLiteral(" 0-151 10 一括価格（合計）")).size(), c.totals);
    }
    // By lot the rows follow the lot numbers, not the tree: the building's lot "0" first.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = '0' WHERE F_CODE = ?"), {vb::Variant(s.kikaiBuilding)});
    clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
    PrintIkkatuKakaku(r, s.kikaiGroup);
    EXPECT_EQ(valuationTexts(*doc, false).mid(5).join('|').toStdString(),
              (building + QStringList{"一括価格（合計）", "1,200,000,000"} + land +
               QStringList{"一括価格（合計）", "1,500,000,000"})
                  .join('|')
                  .toStdString());
}

// A short page: the lump-sum table closes its value column at the page's
// foot, starts again with its caption rows, and its total follows the rows.
TEST_F(MachineryTablesTest, LumpSumTableOverAPageBreak)
{
    clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
    r.CurY = r.BottomY - 6 - 20 - 9 - 5;  // the heading, the captions and one row fit
    PrintIkkatuKakaku(r, s.kikaiGroup);
    ASSERT_EQ(doc->pageCount(), 2);
    const QStringList t = valuationTexts(*doc, true);
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^1 .*評価額"))).size(), 1) << t.join('\n').toStdString();
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^1 .* 6$"))).size(), 1);
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^1 .*2,700,000,000$"))).size(), 1);
    const double foot = r.BottomY - 5;
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("147,%1-188,%1 3").arg(foot)))
        << valuationLines(*doc, 0).join('\n').toStdString();
}

// A price table that would not fit with its row starts on a new page with
// its caption rows; the second table follows on that page.
TEST_F(MachineryTablesTest, PriceTableOverAPageBreak)
{
    clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
    r.CurY = r.BottomY - 25;
    PrintKyoyoKakaku(r, s.kikaiGroup);
    ASSERT_EQ(doc->pageCount(), 2);
    const QStringList t = valuationTexts(*doc, true);
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^0 "))).size(), 0) << t.join('\n').toStdString();
    // The first caption 2 mm below the new page's top.
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^1 22 156-192 10 機械器具等"))).size(), 1);
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^1 [0-9]+ 156-192 10 機械器具等"))).size(), 2);
    EXPECT_EQ(r.KyoyoSignList.toStdString(), "エ");
}

// The breakdown rows' rules by the machinery options: market (1 or 3),
// occupancy and other deduction; the bold pair frames the price column.
TEST_F(MachineryTablesTest, BreakdownRulesByTheOptions)
{
    struct Case {
        int market, senyu, kojo;
        bool lines;
        const char* rules;
    } cases[] = {
        {0, 0, 0, true, "44 82 106 134 148 166 / 166 192"},
        {1, 0, 0, true, "44 82 106 120 134 148 166 / 166 192"},
        {3, 1, 0, true, "44 82 106 120 134 166 / 166 192"},
        {2, 0, 2, true, "44 82 106 134 166 / 166 192"},
        {1, 1, 2, true, "44 82 106 120 134 / 134 192"},
        {1, 1, 2, false, " / 134 192"},
        {0, 0, 1, false, " / 166 192"},
    };
    for (const Case& c : cases) {
        setValuationOption(db, s.report, s.kikaiGroup, "供用市場性修正率", c.market);
        setValuationOption(db, s.report, s.kikaiGroup, "供用占有減価", c.senyu);
        setValuationOption(db, s.report, s.kikaiGroup, "供用その他の控除減価率", c.kojo);
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        r.CurY = 100;
        DrawKyoyoUtiwakeRule(r, 9, c.lines);
        EXPECT_EQ(valuationRules(*doc, 33, 192).toStdString(), c.rules) << c.market << c.senyu << c.kojo << c.lines;
        EXPECT_DOUBLE_EQ(r.CurY, 100);
    }
}

// Bad input: a group without machinery prints no heading and no table; an
// item whose record is missing prints its number, zeros and the default market rate.
TEST_F(MachineryTablesTest, BadInput)
{
    clsPrintRpt& r = startRun(s.report, s.group);
    PrintKyoyoRiyu(r, s.group);
    PrintKyoyoKakaku(r, s.group);
    EXPECT_TRUE(valuationTexts(*doc, false).isEmpty());
    EXPECT_EQ(r.HeadingNo, 1);
    EXPECT_TRUE(r.KyoyoSignList.isEmpty());
    db.execute(QStringLiteral("DELETE FROM T_KYOYO WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.kikai1)});
    clsPrintRpt& k = startRun(s.report, s.kikaiGroup);
    PrintKyoyoKakaku(k, s.kikaiGroup);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.mid(6, 5).join('|').toStdString(), "5|0|0.00|1.00|0") << t.join('\n').toStdString();
}

// Formats 9 and 18 leave the machinery out of section １; format 18's chapter
// from the dispatch: section １, section ２ on a page of its own with the
// occupancy column under "占有減価" 4 and a total past 32 bits, then Ⅲ on a
// new page, its tables still to come.
TEST_F(MachineryTablesTest, StandardIncomeFormatFromTheDispatch)
{
    db.execute(QStringLiteral("UPDATE T_TOTI SET F_SEKI_KAKAKU = 1500000000 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(s.kikaiLand)});
    db.execute(QStringLiteral("UPDATE T_TATE SET F_SEKI_KAKAKU = 1200000000, F_SIKITI_KAKAKU = 2500000, "
                              "F_SENYU_RITU = 0.9 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(s.kikaiBuilding)});
    groupColumn(s.kikaiGroup, "F_SONOTA_BUN", vb::Variant(QStringLiteral("その他の事項はない。")));
    groupColumn(s.kikaiGroup, "F_CHOSEI_BUN", vb::Variant(QStringLiteral("収益価格を重視した。")));
    for (const int format : {9, 18}) {
        setFormat(s.kikaiGroup, format);
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintKisoKakakuShin(r, s.kikaiGroup);
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_TRUE(t.contains(QStringLiteral("②　建物価格（物件6）"))) << format << t.join('\n').toStdString();
        EXPECT_TRUE(t.filter(QStringLiteral("機械器具")).isEmpty()) << format;
        EXPECT_TRUE(r.KyoyoSignList.isEmpty());
    }
    for (const int occupancy : {4, 0}) {
        setValuationOption(db, s.report, s.kikaiGroup, "占有減価", occupancy);
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintSanshutuKatei(r, s.kikaiGroup);
        const QString g = QString::number(s.kikaiGroup);
        // Part Ⅱ without an income property keeps its page empty.
        ASSERT_EQ(doc->pageCount(), 5) << occupancy;
        QStringList pages[5];
        for (const QString& line : valuationTexts(*doc, true))
            pages[line.section(QLatin1Char(' '), 0, 0).toInt()] << line.section(QLatin1Char(' '), 4);
        EXPECT_EQ(pages[1].mid(0, 4).join('|').toStdString(),
                  "第５　評価額算出の過程|Ⅰ　積算価格の試算|１　基礎となる価格|①　建付地価格（物件5）")
            << pages[1].join('\n').toStdString();
        EXPECT_TRUE(pages[1].filter(QStringLiteral("機械器具")).isEmpty());
        EXPECT_EQ(pages[2].value(0).toStdString(), "２　積算価格の査定");
        EXPECT_TRUE(pages[2].contains(QStringLiteral("2,700,000,000"))) << pages[2].join('\n').toStdString();
        EXPECT_TRUE(pages[2].contains(QStringLiteral("＋2,500,000")));
        EXPECT_EQ(pages[2].contains(QStringLiteral("積算価格|(円)||(ア±イ)×ウ＝エ")), occupancy == 4);
        EXPECT_EQ(pages[2].contains(QStringLiteral("積算価格|(円)||(ア±イ)＝ウ")), occupancy != 4);
        EXPECT_TRUE(pages[3].isEmpty());
        const QString third = pages[4].join('|');
        EXPECT_TRUE(third.startsWith(QStringLiteral(
            "Ⅲ　評価額の決定|１　試算価格の調整|試　算　価　格|(円)|①　積算価格|0|②　収益価格|0|③　調整後の価格|0|"
            "収益価格を重視した。|２　内訳及び一括価格|物件|番号|調整後の価格|")))
            << third.toStdString();
        EXPECT_TRUE(third.endsWith(QStringLiteral("|一括価格（合計）|0|その他の事項はない。"))) << third.toStdString();
        EXPECT_EQ(third.contains(QStringLiteral("占有減|価修正")), occupancy != 4);
    }
}

// Listed items go with the real estate: the lump-sum table's machinery
// column holds the unlisted ones alone, so its first column holds the rest
// and each row adds up (ア + イ = ウ), and chapter 1's property row and
// machinery row add up to the value. A land with a listed and an unlisted
// item, a building with a listed one, a unit with a listed and an unlisted
// one, and the same unit with its unlisted item unchecked (its value settled
// out of the unit's).
TEST_F(MachineryTablesTest, ListedItemsCountWithTheRealEstateSoEachRowAddsUp)
{
    // Group Ｋ as its value screen stores it: land 5 with its 1,080,000
    // unlisted item, building 6 with its 500,000 listed one.
    const auto property = [&](const char* table, std::int32_t node, double uchiwake, double ari, double nashi,
                              double value) {
        db.execute(QStringLiteral("UPDATE %1 SET F_UCHIWAKE_KAKAKU = ?, F_KIKAI_ARI = ?, F_KIKAI_NASHI = ?, "
                                  "F_HYOKAGAKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(table)),
                   {vb::Variant(uchiwake), vb::Variant(ari), vb::Variant(nashi), vb::Variant(value),
                    vb::Variant(s.report), vb::Variant(node)});
    };
    property("T_TOTI", s.kikaiLand, 1498920000, 0, 1080000, 1500000000);
    property("T_TATE", s.kikaiBuilding, 1199500000, 500000, 0, 1200000000);
    db.execute(QStringLiteral("UPDATE T_KYOYO SET F_HYOKAGAKU = 500000 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(s.report), vb::Variant(s.kikai2)});
    groupColumn(s.kikaiGroup, "F_IKKATU_CHK", vb::Variant(std::int16_t(1)));
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintIkkatuKakaku(r, s.kikaiGroup);
        EXPECT_EQ(valuationTexts(*doc, false).mid(5).join('|').toStdString(),
                  "5|1,498,920,000|1,080,000|1,500,000,000|6|1,200,000,000|1,200,000,000");
    }

    const print_fixtures::CondoMachinery c = print_fixtures::buildCondoMachinery(db);
    db.execute(QStringLiteral("UPDATE T_KYOYO SET F_MOKUROKU_UMU_KBN = 1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(c.report), vb::Variant(c.item1)});
    const auto unitRows = [&] {
        clsPrintRpt& r = startRun(c.report, c.group);
        PrintIkkatuKakaku(r, c.group);
        const QString table = valuationTexts(*doc, false).mid(5).join('|');
        clsPrintRpt& whole = startRun(c.report, c.group);
        PrintHyokaGaku(whole);
        QStringList amounts;
        for (const QString& t : valuationTexts(*doc, false))
            if (t.startsWith(QStringLiteral("物件1")) || t.startsWith(QStringLiteral("金")))
                amounts << QString(t).remove(QLatin1Char(' '));
        return (table + QLatin1Char('/') + amounts.join('|')).toStdString();
    };
    EXPECT_EQ(unitRows(), "1|2,620,000|80,000|2,700,000|一括価格（合計）|2,700,000/"
                          "物件1|金２，６２０，０００円　|物件1|金８０，０００円　");
    // The unlisted item unchecked: the tree took its 80,000 out of the unit.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(c.item2)});
    db.execute(QStringLiteral("UPDATE T_MAN SET F_HYOKAGAKU = 2620000 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(c.report), vb::Variant(c.unit)});
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_KAKAKU = 2620000 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(c.report), vb::Variant(c.group)});
    EXPECT_EQ(unitRows(), "1|2,620,000|0|2,620,000|一括価格（合計）|2,620,000/"
                          "物件1|金２，６２０，０００円　|物件1|金０円　");
}

// A group of a format whose value screen has no machinery pages (format 19):
// nothing writes its lands' and buildings' breakdown prices or machinery
// sums, so each property prints its value, its items as stored beside it,
// in chapter 1, the value decision and the lump-sum table alike (the empty
// breakdown price printed a land of 1,500,000,000 as 0).
TEST_F(MachineryTablesTest, WithoutMachineryPagesAPropertyPrintsItsValue)
{
    withoutMachineryPages(false);
    const auto after = [](const QStringList& texts, const QString& first, int count) {
        const qsizetype at = texts.indexOf(first);
        return at < 0 ? std::string("<none>") : texts.mid(at, count).join('|').toStdString();
    };
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintHyokaGaku(r);
        QStringList texts = valuationTexts(*doc, false);
        texts.replaceInStrings(QStringLiteral(" "), QString());
        EXPECT_EQ(after(texts, QStringLiteral("物件5（土地）"), 6),
                  "物件5（土地）|金１，５００，０００，０００円　|物件5（機械器具）|金０円　|物件6（建物）|"
                  "金１，２００，０００，０００円　");
    }
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintHyokaHanteiHaigu(r, s.kikaiGroup);
        const QStringList texts = valuationTexts(*doc, false);
        EXPECT_TRUE(texts.contains(QStringLiteral("1,500,000,000"))) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("1,200,000,000"))) << texts.join('|').toStdString();
    }
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintIkkatuKakaku(r, s.kikaiGroup);
        EXPECT_EQ(after(valuationTexts(*doc, false), QStringLiteral("5"), 9),
                  "5|1,500,000,000|0|1,500,000,000|6|1,200,000,000|1,200,000,000|一括価格（合計）|2,700,000,000");
    }
}

// The same group with valued items (機1 not in the catalogue, 1,080,000,
// under land 5; 機2 in it, 500,000, under building 6): the stored values
// hold the real estate alone, so each property's row adds its items to it,
// ア + イ = ウ, and the lump sum adds those; chapter 1's property row holds
// the real estate with the items of the catalogue, as the table's ア (the
// building's 500,000 went missing there, and the table printed
// 1,500,000,000 + 1,080,000 = 1,500,000,000).
TEST_F(MachineryTablesTest, WithoutMachineryPagesEachPropertyAddsItsItems)
{
    withoutMachineryPages(true);
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintHyokaGaku(r);
        QStringList texts = valuationTexts(*doc, false);
        texts.replaceInStrings(QStringLiteral(" "), QString());
        const qsizetype at = texts.indexOf(QStringLiteral("物件5（土地）"));
        EXPECT_EQ(texts.mid(at, 6).join('|').toStdString(),
                  "物件5（土地）|金１，５００，０００，０００円　|物件5（機械器具）|金１，０８０，０００円　|"
                  "物件6（建物）|金１，２００，５００，０００円　");
    }
    {
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintIkkatuKakaku(r, s.kikaiGroup);
        const QStringList texts = valuationTexts(*doc, false);
        EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("5")), 9).join('|').toStdString(),
                  "5|1,500,000,000|1,080,000|1,501,080,000|6|1,200,500,000|1,200,500,000|一括価格（合計）|"
                  "2,701,580,000");
    }
}

// The same group's lump sums in chapter 1: its value screen stored the real
// estate's sum as the lump sum, so the block's lump sum, the whole group's or
// its lot's, and the report's total take the items as its rows do (they
// printed 2,700,000,000 over rows of 2,701,580,000, the lump-sum table's sum).
TEST_F(MachineryTablesTest, WithoutMachineryPagesTheLumpSumsTakeTheItems)
{
    withoutMachineryPages(true);
    for (std::int32_t group : {s.group, s.marketGroup})
        groupColumn(group, "F_IKKATU_KAKAKU", vb::Variant(0.0));
    groupColumn(s.kikaiGroup, "F_IKKATU_KAKAKU", vb::Variant(2700000000.0));
    setValuationHeading(db, s.report, "F_TOTAL_HYO_CHK", vb::Variant(std::int16_t(1)));
    // Both properties in lot 1, so that a lump sum per lot has a block.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = '1' WHERE F_CODE = ?"), {vb::Variant(s.kikaiBuilding)});
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        groupColumn(s.kikaiGroup, "F_IKKATU_CHK", vb::Variant(std::int16_t(mode)));
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        PrintHyokaGaku(r);
        QStringList amounts;
        for (const QString& t : valuationTexts(*doc, false))
            if (t.startsWith(QStringLiteral("金")))
                amounts << QString(t).remove(QLatin1Char(' '));
        const qsizetype at = amounts.indexOf(QStringLiteral("金１，５００，０００，０００円　"));
        ASSERT_GT(at, 0) << amounts.join('|').toStdString();
        EXPECT_EQ(amounts.mid(at - 1).join('|').toStdString(),
                  "金２，７０１，５８０，０００円　|金１，５００，０００，０００円　|金１，０８０，０００円　|"
                  "金１，２００，５００，０００円　|金２，７０１，５８０，０００円　");
    }
}

// A unified lot: the value screen values its member lots and only their
// values are summed into it. Where the machinery pages valued the group
// (format 0) the members' values hold their items, so chapter 1's row of the
// lot is its value less the unlisted items (it printed the lot's
// never-written breakdown price, 0); where none did (format 19) it is its
// value and the listed items. The unlisted machinery follows on a row of
// its own.
TEST_F(MachineryTablesTest, AUnifiedLotPrintsItsRealEstateWithTheListedItems)
{
    for (const auto& [format, realEstate] : {std::pair{0, 10200000.0}, std::pair{19, 9000000.0}}) {
        SCOPED_TRACE(format);
        ReportBuilder b(db, QStringLiteral("一体画地"));
        const std::int32_t group = b.group(QStringLiteral("Ｕ"), std::int16_t(format));
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_IKKATU_CHK"), vb::Variant(std::int16_t(1))}});
        const std::int32_t lot = b.node(2, QStringLiteral("1"), group);
        const std::int32_t member = b.node(2, QStringLiteral("1-1"), lot);
        for (const auto& [listed, value] : {std::pair{0, 1000000.0}, std::pair{1, 200000.0}})
            b.row<ClsTKyoyo>(b.node(14, QStringLiteral("機"), member),
                             {{ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(std::int16_t(listed))},
                              {ClsTKyoyo::col("F_HYOKAGAKU"), vb::Variant(value)}});
        b.row<ClsTToti>(lot, {{ClsTToti::col("F_HYOKAGAKU"), vb::Variant(realEstate)}});
        b.row<ClsTToti>(member, {{ClsTToti::col("F_UCHIWAKE_KAKAKU"), vb::Variant(9000000.0)},
                                 {ClsTToti::col("F_KIKAI_ARI"), vb::Variant(200000.0)},
                                 {ClsTToti::col("F_KIKAI_NASHI"), vb::Variant(1000000.0)},
                                 {ClsTToti::col("F_HYOKAGAKU"), vb::Variant(realEstate)}});
        clsPrintRpt& r = startRun(b.report, group);
        PrintHyokaGaku(r);
        QStringList amounts;
        for (const QString& t : valuationTexts(*doc, false))
            if (t.startsWith(QStringLiteral("金")))
                amounts << QString(t).remove(QLatin1Char(' '));
        EXPECT_EQ(amounts.join('|').toStdString(), "金９，２００，０００円　|金１，０００，０００円　");
    }
}
