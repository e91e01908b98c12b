// The income part of the valuation chapter: the method lines, the property
// numbers, the three direct-capitalisation tables with and without the rent
// column, and the sequences of formats 1, 9, 15 and 18 around them.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintSanshutuKatei.h"
#include "document/BukkenRecord.h"
#include "print/PrintDcfCashFlow.h"
#include "print/PrintDcfTable.h"
#include "print/PrintHyokaHanteiGroup.h"
#include "print/PrintSekisanSatei.h"
#include "print/PrintShuekiKakaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTShueki.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

class IncomeTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildIncome(db);
    }
    QStringList part(std::int32_t group)
    {
        clsPrintRpt& r = startRun(s.report, group);
        PrintShuekiKakaku(r, group, QStringLiteral("Ⅱ"));
        return valuationTexts(*doc);
    }
    // The texts without their places.
    static QStringList bare(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            out << l.section(QLatin1Char(' '), 4);
        return out;
    }
    print_fixtures::Income s;
};

}  // namespace

// Format 1 with five properties: a new page, the heading at 9 mm pitch, each
// method line and property number, each method's table and formula, and the
// DCF property handing over to its summary and cash-flow sheet.
TEST_F(IncomeTablesTest, MethodsTablesAndFormulas)
{
    const QStringList lines = part(s.group);
    const QStringList t = bare(lines);
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("1 20 ")));
    EXPECT_EQ(t.value(0).toStdString(), "Ⅱ　収益価格の試算");
    EXPECT_EQ(t.value(1).toStdString(), "　（純収益を還元利回りで還元する方法による）");
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("1 29 23")));
    EXPECT_EQ(t.value(2).toStdString(), "収益1");
    EXPECT_EQ(t.count(QStringLiteral("　（純収益を還元利回りで還元する方法による）")), 3);
    EXPECT_EQ(t.count(QStringLiteral("　（総収益を粗利回りで還元する方法による）")), 1);
    EXPECT_EQ(t.count(QStringLiteral("　（ＤＣＦ法による）")), 1);
    for (const char* formula : {"収益価格|(円)|ｲ÷ｳ×ｴ=ｵ", "収益価格|(円)|(ｱ-ｲ)÷ｳ×ｴ=ｵ", "収益価格|(円)|ｳ÷ｴ×ｵ=ｶ",
                                "収益価格|(円)|ｱ÷ｲ×ｳ=ｴ", "総費用|(円)|イ", "粗利回り||イ", "還元利回り||ウ"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(formula))) << formula;
    EXPECT_EQ(t.count(QStringLiteral("138,461,538")), 4);
    EXPECT_EQ(t.count(QStringLiteral("6.50％")) + t.count(QStringLiteral("6.5％")), 4);
    EXPECT_FALSE(t.contains(QStringLiteral("家賃等|補正|ウ")));
    // The long other adjustment in 8 pt, the others in 10.
    EXPECT_EQ(lines.filter(QStringLiteral(" 8 123456.78")).size(), 1) << lines.filter(QStringLiteral("1.00")).join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral(" 10 1.00")).size(), 3);
    // The DCF property: its summary, then its sheet on pages of its own.
    EXPECT_TRUE(t.contains(QStringLiteral("正味復帰価格の現価")));
    EXPECT_TRUE(t.contains(QStringLiteral("分析期間中のキャッシュフロー")));
}

// The rent column: the rate column narrows and the signs shift.
TEST_F(IncomeTablesTest, RentColumnAndOneProperty)
{
    const QStringList lines = part(s.stdGroup);
    const QStringList t = bare(lines);
    EXPECT_TRUE(t.contains(QStringLiteral("家賃等|補正|ウ")));
    EXPECT_TRUE(t.contains(QStringLiteral("収益価格|(円)|ｲ×ｳ÷ｴ×ｵ=ｶ")));
    EXPECT_TRUE(t.contains(QStringLiteral("0.95")));
    EXPECT_TRUE(lines.filter(QStringLiteral("還元利回り||エ")).value(0).contains(QStringLiteral(" 113-136 ")))
        << lines.filter(QStringLiteral("還元利回り")).join('\n').toStdString();
    // Thin inner rules at the column edges, bold ones around the result.
    QSet<QString> thin, bold;
    for (const ReportItem& item : doc->page(1).items())
        if (item.kind == ReportItem::Kind::Line && item.w == 0 && item.h != 0 && valuationMm(item.y) < 75)
            (item.penWidth == 1 ? thin : bold) << QString::number(valuationMm(item.x));
    EXPECT_EQ(thin, (QSet<QString>{"33", "65", "97", "113", "136", "188"}));
    EXPECT_EQ(bold, (QSet<QString>{"153", "188"}));
}

// The property number only with two or more income properties.
TEST_F(IncomeTablesTest, PropertyNumbersOnlyWithTwoProperties)
{
    EXPECT_TRUE(bare(part(s.stdGroup)).contains(QStringLiteral("ＤＣＦ")));
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(s.stdDcf)});
    const QStringList t = bare(part(s.stdGroup));
    EXPECT_FALSE(t.contains(QStringLiteral("収益"))) << t.join('\n').toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("正味復帰価格の現価")));
}

// No evaluated income property: the new page stays empty.
TEST_F(IncomeTablesTest, NoIncomePropertyLeavesAnEmptyPage)
{
    const QStringList t = part(s.emptyGroup);
    EXPECT_TRUE(t.isEmpty()) << t.join('\n').toStdString();
    EXPECT_EQ(doc->pageCount(), 2);
}

// The equals mark off leaves out "=" and the result sign.
TEST_F(IncomeTablesTest, EqualsMarkOff)
{
    setValuationHeading(db, s.report, "F_TOGO_CHK", vb::Variant(std::int16_t(2)));
    const QStringList t = bare(part(s.shinGroup));
    EXPECT_TRUE(t.contains(QStringLiteral("収益価格|(円)|ｳ÷ｴ×ｵ"))) << t.join('\n').toStdString();
}

// The sequences of formats 9, 15 and 18: the order of the parts.
TEST_F(IncomeTablesTest, ChapterSequences)
{
    for (std::int32_t group : {s.shinGroup, s.h26Group, s.stdGroup}) {
        clsPrintRpt& r = startRun(s.report, group);
        PrintSanshutuKatei(r, group);
        const QStringList t = valuationTexts(*doc, false);
        const auto at = [&](const char* text) { return t.indexOf(QString::fromUtf8(text)); };
        EXPECT_LT(at("Ⅰ　積算価格の試算"), at("Ⅱ　収益価格の試算")) << group;
        EXPECT_LT(at("Ⅱ　収益価格の試算"), at("Ⅲ　評価額の決定")) << group;
        EXPECT_LT(at("Ⅲ　評価額の決定"), at("１　試算価格の調整")) << group;
        if (group == s.stdGroup) {
            EXPECT_GT(at("２　内訳及び一括価格"), at("収益価格を重視した。"));
        } else {
            EXPECT_LT(at("２　評価額の判定"), at("３　内訳価格の判定")) << group;
            if (group == s.shinGroup) {
                EXPECT_LT(at("３　内訳価格の判定"), at("構成比により配分した。"));
            }
            EXPECT_LT(at("２　個別価格の査定"), at("Ⅱ　収益価格の試算")) << group;
            EXPECT_LT(at("内訳価格|(円)|ｱ×ｲ"), at("一括価格（合計）")) << group;
        }
    }
}

namespace {

class DcfSheetsTest : public IncomeTablesTest {
protected:
    std::unique_ptr<TableRecord> record(std::int32_t node)
    {
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(db, 6, s.report, node, rec);
        return rec;
    }
    void setShueki(std::int32_t node, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_SHUEKI SET %1 = ? WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
                   {value, vb::Variant(node)});
    }
    QStringList summary(std::int32_t group, std::int32_t node)
    {
        clsPrintRpt& r = startRun(s.report, group);
        PrintDcfTable(r, *record(node));
        return valuationTexts(*doc);
    }
    QStringList sheet(std::int32_t group, std::int32_t node, bool std)
    {
        clsPrintRpt& r = startRun(s.report, group);
        if (std)
            PrintCashFlowTableStd(r, *record(node));
        else
            PrintCashFlowTable(r, *record(node));
        return valuationTexts(*doc);
    }
};

}  // namespace

// The summary in yen up to 999,999,999 and in thousands from a billion: the
// amounts scaled and rounded, the rates, factor and shares unchanged; the
// year captions from the resale year; the captions of each format family.
TEST_F(DcfSheetsTest, SummaryUnitsYearsAndFamilies)
{
    setShueki(s.dcf, "F_TENBAI_NEN", vb::Variant(std::int32_t(11)));
    struct Case {
        int format;
        double price;
        const char* unit;
        const char* priceText;
        const char* second;
        const char* last;
    } cases[] = {
        {1, 999999999, "(円)", "＝999,999,999", "11年目|の正味|純収益|(円)|イ", "ＤＣＦ法に|よる価格||(円)|ア＋カ＝キ"},
        {1, 1000000000, "(千円)", "＝1,000,000", "11年目|の正味|純収益|(千円)|イ", "ＤＣＦ法に|よる価格||(千円)|ア＋カ＝キ"},
        {13, 1000000000, "(千円)", "＝1,000,000", "11年目期末|有効純利益||(千円)|イ", "収益価格|||(千円)|ア＋カ＝キ"},
        {18, 999999999, "(円)", "＝999,999,999", "11年目期末|有効純利益||(円)|イ", "収益価格|||(円)|ア＋カ＝キ"},
    };
    for (const Case& c : cases) {
        setShueki(s.dcf, "F_SHUEKI_KAKAKU", vb::Variant(c.price));
        setFormat(s.group, c.format);
        const QStringList t = bare(summary(s.group, s.dcf));
        const QString unit = QString::fromUtf8(c.unit);
        EXPECT_TRUE(t.contains(QStringLiteral("10年間の|有効純収益|現価の合計|") + unit + QStringLiteral("|ア"))) << c.format;
        EXPECT_TRUE(t.contains(QStringLiteral("10年目期末|復帰価格||") + unit + QStringLiteral("|イ÷ウ＝エ"))) << c.format;
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.second))) << c.format << t.join('\n').toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.last))) << c.format;
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.priceText))) << c.format;
        EXPECT_EQ(t.contains(QStringLiteral("複利|現価率|(4.5%)||オ")), c.format == 1) << c.format;
        for (const char* kept : {"6.5%", "0.64461", "(44.4%)", "(55.6%)", "(100%)"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(kept))) << c.format << kept;
        EXPECT_TRUE(t.contains(c.price < 1e9 ? QStringLiteral("61,234,567") : QStringLiteral("61,235"))) << c.format;
    }
    // Without the equals mark: "ア＋カ" alone and no mark before the amounts.
    setValuationHeading(db, s.report, "F_TOGO_CHK", vb::Variant(std::int16_t(2)));
    setShueki(s.dcf, "F_SHUEKI_KAKAKU", vb::Variant(1000000000.0));
    setFormat(s.group, 1);
    const QStringList t = bare(summary(s.group, s.dcf));
    EXPECT_TRUE(t.contains(QStringLiteral("ＤＣＦ法に|よる価格||(千円)|ア＋カ"))) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1,000,000")));
    EXPECT_TRUE(t.filter(QStringLiteral("＝1,")).isEmpty());
}

// Five years of the older sheet: years 1 to 4 on the first page under the
// title and text, the unit label over year 4; year 5 alone on the next page
// with the item column again, its label over it, its last two cells crossed;
// a negative net income with △; the closing text below the sheet.
TEST_F(DcfSheetsTest, OlderSheetOverTwoPages)
{
    const QStringList lines = sheet(s.group, s.dcf, false);
    const auto line = [&](const QString& text) {
        const QStringList hit = lines.filter(QRegularExpression(QStringLiteral(" ") + QRegularExpression::escape(text) + QStringLiteral("$")));
        return hit.join(QStringLiteral(" / ")).toStdString();
    };
    EXPECT_EQ(line(QStringLiteral("分析期間中のキャッシュフロー")), "1 20 33-92.3 12 分析期間中のキャッシュフロー");
    EXPECT_EQ(line(QStringLiteral("［単位：円］")), "1 34 0-188 10 ［単位：円］ / 2 16 0-113 10 ［単位：円］");
    EXPECT_EQ(line(QStringLiteral("4年目")), "1 39 163-188 10 4年目");
    EXPECT_EQ(line(QStringLiteral("5年目")), "2 21 88-113 10 5年目");
    EXPECT_EQ(line(QStringLiteral("項　　目")), "1 39 33-88 10 項　　目 / 2 21 33-88 10 項　　目");
    EXPECT_EQ(line(QStringLiteral("△1,500,000")), "1 129 0-137 10 △1,500,000");
    EXPECT_EQ(line(QStringLiteral("0.95238")), "1 135 0-112 10 0.95238");
    EXPECT_EQ(line(QStringLiteral("2,205,000")), "2 111 0-112 10 2,205,000");
    EXPECT_EQ(lines.filter(QStringLiteral("維持管理費(修繕費含む)")).value(0).section(' ', 3, 3), QStringLiteral("8"));
    EXPECT_TRUE(lines.filter(QStringLiteral("05,000")).filter(QStringLiteral("2 ")).size() >= 14);
    EXPECT_TRUE(line(QStringLiteral("2,405,000")).empty());
    EXPECT_EQ(line(QStringLiteral("転売時の費用を考慮した。")), "2 134 35-85.8 12 転売時の費用を考慮した。");
    // The crossed cells of year 5: lower left to upper right.
    QStringList diagonals;
    for (const ReportItem& item : doc->page(2).items())
        if (item.kind == ReportItem::Kind::Line && item.w != 0 && item.h != 0)
            diagonals << QStringLiteral("%1,%2-%3,%4").arg(valuationMm(item.x)).arg(valuationMm(item.y))
                             .arg(valuationMm(item.x + item.w)).arg(valuationMm(item.y + item.h));
    EXPECT_EQ(diagonals.join(' ').toStdString(), "88,122-113,116 88,128-113,122");
}

// Four years of the standard sheet on one page: a billion-yen cell switches
// the amounts to thousands, the ratio and factor keep theirs; the label over
// year 4 only; the discount rate in line オ; dashed and missing rules.
TEST_F(DcfSheetsTest, StandardSheetInThousands)
{
    const QStringList lines = sheet(s.stdGroup, s.stdDcf, true);
    const QStringList t = bare(lines);
    EXPECT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(t.count(QStringLiteral("［単位：千円］")), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("［単位：千円］")).value(0).section(' ', 0, 2), QStringLiteral("1 34 0-188"));
    for (const char* text : {"1,234,568", "102", "△1,500", "25.50", "0.95238", "オ　複利現価率（割引率5.0％）",
                             "　（運営支出／可能総収益）", "ウ　経費率", "カ　有効純収益の現価", "運営支出合計", "資本的支出"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text;
    // Rules of the year columns at 88 to 188 by kind: 21 row boundaries but
    // the one inside the expense ratio.
    QMap<double, int> solid, dashed;
    for (const ReportItem& item : doc->page(1).items())
        if (item.kind == ReportItem::Kind::Line && item.h == 0 && valuationMm(item.x) == 88)
            (item.penStyle == 2 ? dashed : solid)[valuationMm(item.y)] += 1;
    const double top = lines.filter(QStringLiteral("項　　目")).value(0).section(' ', 1, 1).toDouble() - 1;
    QList<double> dashedRows;
    for (double y : dashed.keys())
        dashedRows << (y - top) / 6;
    EXPECT_EQ(dashedRows, (QList<double>{2, 3, 4, 6, 7, 10, 11, 12, 13}));
    EXPECT_FALSE(solid.contains(top + 18 * 6));
    EXPECT_TRUE(solid.contains(top + 17 * 6));
}

// Bad input: no sheet header prints nothing; a missing cell prints 0.
TEST_F(DcfSheetsTest, MissingHeaderAndCells)
{
    db.execute(QStringLiteral("DELETE FROM T_DLIST WHERE F_BUKKEN_CODE = ? AND F_COL = 2 AND F_ROW = 1"),
               {vb::Variant(s.dcf)});
    QStringList t = bare(sheet(s.group, s.dcf, false));
    EXPECT_TRUE(t.contains(QStringLiteral("0")));
    EXPECT_FALSE(t.contains(QStringLiteral("101,000")));
    db.execute(QStringLiteral("DELETE FROM T_SHYODAI WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.dcf)});
    t = bare(sheet(s.group, s.dcf, false));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(doc->pageCount(), 1);
}

// A unit read from the cells with their commas: 1,234,567,890 is a billion.
TEST_F(DcfSheetsTest, UnitReadsTheWholeNumber)
{
    clsPrintRpt& r = startRun(s.report, s.stdGroup);
    EXPECT_EQ(GetCashFlowScale(r, s.report, s.stdDcf, 17), 0.001);
    EXPECT_EQ(GetCashFlowScale(r, s.report, s.dcf, 17), 1);
    EXPECT_EQ(GetDListValue(r, s.report, s.stdDcf, 17, 2, 1), 1234567890.0);
    EXPECT_EQ(GetDListValue(r, s.report, s.stdDcf, 17, 9, 1), 0);
}

// Section ２ of formats 9 and 15 by the title switch: the total row with the
// sum of the printed base prices, a crossed site cell, the stored cost price
// before the deduction and 100.0; the shares without "%".
TEST_F(IncomeTablesTest, CostSectionOfFormatsNineAndFifteen)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_SEKISAN_TOTAL_MAE = 3000000000 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(s.shinGroup)});
    db.execute(QStringLiteral("UPDATE T_TATE SET F_KISO_KAKAKU = 40000001"));
    for (int title : {0, 1}) {
        db.execute(QStringLiteral("UPDATE T_GROUP SET F_KISO_TITLE_CHK = ? WHERE F_BUKKEN_CODE = ?"),
                   {vb::Variant(std::int16_t(title)), vb::Variant(s.shinGroup)});
        clsPrintRpt& r = startRun(s.report, s.shinGroup);
        PrintSekisanSatei(r, s.shinGroup);
        const QStringList lines = valuationTexts(*doc);
        const QStringList t = bare(lines);
        EXPECT_EQ(t.value(0).toStdString(), title == 0 ? "２　個別価格の査定" : "２　積算価格の査定");
        EXPECT_TRUE(t.contains(title == 0 ? QStringLiteral("②　内訳及び一括価格") : QStringLiteral("②　積算価格")));
        EXPECT_TRUE(t.contains(QStringLiteral("60.0"))) << t.join('\n').toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("60.0%")));
        const auto row = [&](const QString& text) { return lines.filter(QStringLiteral(" ") + text).value(0).section(' ', 1, 2); };
        EXPECT_TRUE(t.contains(QStringLiteral("合計")));
        EXPECT_EQ(row(QStringLiteral("100,000,001")), row(QStringLiteral("合計")).section(' ', 0, 0) + QStringLiteral(" 0-75"));
        EXPECT_EQ(row(QStringLiteral("3,000,000,000")).section(' ', 1), QStringLiteral("0-162"));
        EXPECT_EQ(row(QStringLiteral("100.0")).section(' ', 1), QStringLiteral("0-186"));
    }
    // The total row's site cell is crossed.
    const QString total = bare(valuationTexts(*doc)).contains(QStringLiteral("合計")) ? QStringLiteral("77,") : QString();
    bool crossed = false;
    for (const QString& l : valuationLines(*doc, 0))
        crossed |= l.startsWith(total) && l.contains(QStringLiteral("-124,"));
    EXPECT_TRUE(crossed);
}

// The group value table: its columns by "その他の控除減価", the formula with the
// report's mark, the value column's place.
TEST_F(IncomeTablesTest, GroupValueTable)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_SIJO_RITU = 0.9, F_QUELBO_RITU = 0.7, F_KOJO_RITU = 0.95, "
                              "F_KOJO_GAKU = 500000 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.shinGroup)});
    struct Case {
        int kojo;
        const char* formula;
        const char* value;
    } cases[] = {
        {0, "評価額|(円)||ｱ×ｲ×ｳ×ｴ=ｵ", "151-188"},
        {1, "評価額|(円)||ｱ×ｲ×ｳ-ｴ=ｵ", "151-188"},
        {2, "評価額|(円)||ｱ×ｲ×ｳ=ｴ", "128-188"},
    };
    for (const Case& c : cases) {
        setValuationOption(db, s.report, s.shinGroup, "その他の控除減価", c.kojo);
        clsPrintRpt& r = startRun(s.report, s.shinGroup);
        PrintHyokaHanteiGroup(r, s.shinGroup);
        const QStringList lines = valuationTexts(*doc);
        const QStringList t = bare(lines);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.formula))) << c.kojo << t.join('\n').toStdString();
        EXPECT_TRUE(lines.filter(QStringLiteral("評価額|")).value(0).contains(QString::fromUtf8(c.value))) << c.kojo;
        EXPECT_TRUE(t.contains(QStringLiteral("120,000,000")));
        EXPECT_TRUE(t.contains(QStringLiteral("118,000,000")));
        EXPECT_EQ(t.contains(QStringLiteral("500,000")), c.kojo == 1) << c.kojo;
        EXPECT_EQ(r.CurY, 20 + 20 + 9 + 6);
    }
}

// A sheet that no longer fits under a long introduction starts on the next
// page instead of running over the page number.
TEST_F(DcfSheetsTest, SheetBelowALongIntroductionMovesOn)
{
    QStringList paragraph;
    for (int i = 0; i < 30; ++i)
        paragraph << QStringLiteral("将来の収支を見込んだ。");
    db.execute(QStringLiteral("UPDATE T_SHYODAI SET F_DCF_BUN = ? WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(paragraph.join(QStringLiteral("\r\n"))), vb::Variant(s.stdDcf)});
    const QStringList lines = sheet(s.stdGroup, s.stdDcf, true);
    EXPECT_TRUE(lines.filter(QStringLiteral("分析期間中のキャッシュフロー")).value(0).startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(lines.filter(QStringLiteral("項　　目")).value(0).section(' ', 0, 1).toStdString(), "2 21");
    for (const QString& l : lines) {
        if (l.startsWith(QStringLiteral("2 "))) {
            EXPECT_LE(l.section(' ', 1, 1).toDouble(), 282) << l.toStdString();
        }
    }
}
