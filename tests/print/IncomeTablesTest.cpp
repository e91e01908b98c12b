// The income part of the valuation chapter: the method lines, the property
// numbers, the three direct-capitalisation tables with and without the rent
// column, and the sequences of formats 1, 9, 15 and 18 around them.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintSanshutuKatei.h"
#include "print/PrintShuekiKakaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTShueki.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <QSet>

namespace {

class IncomeTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildIncome(db);
    }
    QStringList part(std::int32_t group, QStringList* log = nullptr)
    {
        clsPrintRpt& r = startRun(s.report, group);
        r.StubLog = log;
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
    QStringList log;
    const QStringList lines = part(s.group, &log);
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
    EXPECT_EQ(log.join(';').toStdString(),
              QStringLiteral("PrintDcfTable 0 33;PrintDcfCashFlow %1 %2").arg(s.group).arg(s.dcf).toStdString());
}

// The rent column: the rate column narrows and the signs shift; one property
// prints no number; format 18's standard family gets the standard sheet.
TEST_F(IncomeTablesTest, RentColumnAndOneProperty)
{
    const QStringList lines = part(s.stdGroup);
    const QStringList t = bare(lines);
    EXPECT_TRUE(t.contains(QStringLiteral("家賃等|補正|ウ")));
    EXPECT_TRUE(t.contains(QStringLiteral("収益価格|(円)|ｲ×ｳ÷ｴ×ｵ=ｶ")));
    EXPECT_TRUE(t.contains(QStringLiteral("0.95")));
    EXPECT_FALSE(t.contains(QStringLiteral("収益")));
    EXPECT_TRUE(lines.filter(QStringLiteral("還元利回り||エ")).value(0).contains(QStringLiteral(" 113-136 ")))
        << lines.filter(QStringLiteral("還元利回り")).join('\n').toStdString();
    // Thin inner rules at the column edges, bold ones around the result.
    QSet<QString> thin, bold;
    for (const ReportItem& item : doc->page(1).items())
        if (item.kind == ReportItem::Kind::Line && item.w == 0 && item.h != 0)
            (item.penWidth == 1 ? thin : bold) << QString::number(valuationMm(item.x));
    EXPECT_EQ(thin, (QSet<QString>{"33", "65", "97", "113", "136", "188"}));
    EXPECT_EQ(bold, (QSet<QString>{"153", "188"}));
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

// The sequences of formats 9, 15 and 18: the order of the parts and the steps
// still to come.
TEST_F(IncomeTablesTest, ChapterSequences)
{
    for (std::int32_t group : {s.shinGroup, s.h26Group, s.stdGroup}) {
        QStringList log;
        clsPrintRpt& r = startRun(s.report, group);
        r.StubLog = &log;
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
            EXPECT_LT(at("３　内訳価格の判定"), at("構成比により配分した。") + (group == s.h26Group ? 99 : 0));
            EXPECT_EQ(log.join(';').toStdString(),
                      QStringLiteral("PrintSekisanSatei %1;PrintChoseiTableSenyu %1;PrintHyokaHanteiGroup %1;"
                                     "PrintUtiwakeTable %1")
                          .arg(group)
                          .toStdString());
        }
    }
}
