// The reconciliation tables in their three layouts by format and node
// counts, their captions by the occupancy setting, a run over a page break,
// and the breakdown and apportionment tables.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintChoseiTable.h"
#include "print/PrintTotiTateUtiwake.h"
#include "print/PrintUtiwakeTable.h"
#include "print/clsPrintRpt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ReconciliationTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildIncome(db);
    }
    QStringList table(void (*print)(clsPrintRpt&, std::int32_t), double y = 0)
    {
        clsPrintRpt& r = startRun(s.report, s.shinGroup);
        if (y > 0)
            r.CurY = y;
        print(r, s.shinGroup);
        endY = r.CurY;
        return valuationTexts(*doc, false);
    }
    // The row captions printed.
    static QString rowWords(const QStringList& t)
    {
        QStringList words;
        for (const QString& line : t)
            if (line.size() > 1 && line.at(0) >= QChar(0x2460) && line.at(0) <= QChar(0x2473))
                words << line;
        return words.join(' ');
    }
    print_fixtures::Income s;
    double endY = 0;
};

}  // namespace

// The rows of each layout by the format and the group's comparison and
// income nodes (Ｎ has one of each).
TEST_F(ReconciliationTablesTest, RowsByFormatAndNodes)
{
    struct Case {
        int format;
        void (*print)(clsPrintRpt&, std::int32_t);
        bool withComparison;
        const char* rows;
    } cases[] = {
        {4, PrintChoseiTable, true, "①　積算価格 ②　比準価格 ③　調整後の価格"},
        {18, PrintChoseiTable, true, "①　積算価格 ②　収益価格 ③　調整後の価格"},
        {8, PrintChoseiTableSenyu, true, "①　積算価格 ②　比準価格 ③　収益価格 ④　調整後の価格"},
        {8, PrintChoseiTableSenyu, false, "①　積算価格 ②　収益価格 ③　調整後の価格"},
        {9, PrintChoseiTableSenyu, true, "①　積算価格 ②　収益価格 ③　調整後の価格"},
        {15, PrintChoseiTableSenyu, true, "①　積算価格 ②　収益価格 ③　調整後の価格"},
        {13, PrintChoseiTableSenyuStd, true, "①　積算価格 ②　比準価格 ③　収益価格 ④　調整後の価格"},
        {17, PrintChoseiTableSenyuStd, true, "①　積算価格 ②　比準価格 ③　収益価格 ④　調整後の価格"},
        {18, PrintChoseiTableSenyuStd, true, "①　積算価格 ②　調整後の価格"},
    };
    for (const Case& c : cases) {
        setFormat(s.shinGroup, c.format);
        db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = ? WHERE F_TITLE = ? AND F_GROUP_NO = ?"),
                   {vb::Variant(std::int16_t(c.withComparison ? 11 : 12)), vb::Variant(QStringLiteral("比準")),
                    vb::Variant(s.shinGroup)});
        const QStringList t = table(c.print);
        EXPECT_EQ(rowWords(t).toStdString(), c.rows) << c.format;
        EXPECT_TRUE(t.contains(QStringLiteral("120,000,000"))) << c.format;
        if (c.print != PrintChoseiTable) {
            EXPECT_EQ(t.count(QStringLiteral("─　")), c.format == 18 ? 0 : 2) << c.format;
            EXPECT_TRUE(t.contains(QStringLiteral("110,000,000"))) << c.format;
        }
    }
}

// The deduction column by the occupancy setting and the format; the formula
// always with the half-width "=", bare without the equals mark.
TEST_F(ReconciliationTablesTest, DeductionCaptionsAndFormulas)
{
    struct Case {
        int format;
        int setting;
        int togo;
        void (*print)(clsPrintRpt&, std::int32_t);
        const char* deduction;
        const char* result;
        const char* cell;
    } cases[] = {
        {9, 0, 0, PrintChoseiTableSenyu, "占有|減価率|イ", "試算価格|(円)|ｱ×ｲ=ｳ", "0.90"},
        {8, 2, 0, PrintChoseiTableSenyu, "占有|減価額(円)|イ", "試算価格|(円)|ｱ-ｲ=ｳ", "1"},
        {15, 2, 1, PrintChoseiTableSenyu, "占有|減価修正|イ", "試算価格|(円)|ｱ-ｲ=ｳ", "1"},
        {9, 0, 2, PrintChoseiTableSenyu, "占有|減価率|イ", "試算価格|(円)|ｱ×ｲ", "0.90"},
        {13, 2, 0, PrintChoseiTableSenyuStd, "占有減価修正(円)||イ", "試算価格(円)||ｱ-ｲ=ｳ", "1"},
        {16, 1, 0, PrintChoseiTableSenyuStd, "占有減価修正(率)||イ", "試算価格(円)||ｱ×ｲ=ｳ", "0.90"},
    };
    for (const Case& c : cases) {
        setFormat(s.shinGroup, c.format);
        setValuationOption(db, s.report, s.shinGroup, "占有減価", c.setting);
        setValuationHeading(db, s.report, "F_TOGO_CHK", vb::Variant(std::int16_t(c.togo)));
        const QStringList t = table(c.print);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.deduction))) << c.format << " " << c.setting;
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.result))) << c.format << " " << c.setting << t.join('\n').toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.cell))) << c.format << " " << c.setting << t.join('\n').toStdString();
    }
}

// Rows near the foot of the page: the caption and the first row stay, the
// rest move under a repeated caption with their numbers running on; the
// result column is closed on the first page.
TEST_F(ReconciliationTablesTest, RowsRunOverAPageBreak)
{
    setFormat(s.shinGroup, 8);
    clsPrintRpt& r = startRun(s.report, s.shinGroup);
    r.CurY = r.BottomY - 15 - 9 - 9;
    PrintChoseiTableSenyu(r, s.shinGroup);
    const QStringList lines = valuationTexts(*doc);
    QStringList heads, rows;
    for (const QString& l : lines) {
        if (l.contains(QStringLiteral("占有減価修正前")))
            heads << l.section(' ', 0, 1);
        if (l.contains(QChar(0x2460)) || l.contains(QChar(0x2461)) || l.contains(QChar(0x2462)) || l.contains(QChar(0x2463)))
            rows << l.section(' ', 0, 0) + ":" + l.section(' ', 4);
    }
    EXPECT_EQ(heads.size(), 2);
    EXPECT_EQ(rows.join(' ').toStdString(), "0:①　積算価格 0:②　比準価格 1:③　収益価格 1:④　調整後の価格");
    bool closed = false;
    for (const QString& l : valuationLines(*doc, 0))
        closed |= l.startsWith(QStringLiteral("148,")) && l.contains(QStringLiteral("-188,")) && !l.endsWith(" 1");
    EXPECT_TRUE(closed);
    EXPECT_EQ(r.CurY, 20 + 15 + 18 + 6);
}

// A missing group row prints every price 0.
TEST_F(ReconciliationTablesTest, MissingGroupRowPrintsZeros)
{
    db.execute(QStringLiteral("DELETE FROM T_GROUP WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.shinGroup)});
    setFormat(s.shinGroup, 18);
    const QStringList t = table(PrintChoseiTable);
    EXPECT_EQ(t.count(QStringLiteral("0")), 3);
}

// The breakdown: the lump-sum price on every row, the shares, the prices,
// the stored total (not the sum); by lot with the lot-by-lot switch.
TEST_F(ReconciliationTablesTest, BreakdownAndApportionment)
{
    QStringList t = table(PrintUtiwakeTable);
    EXPECT_TRUE(t.contains(QStringLiteral("評価額|　(円)|ア")));
    EXPECT_TRUE(t.contains(QStringLiteral("内訳価格|(円)|ｱ×ｲ")));
    EXPECT_EQ(t.count(QStringLiteral("118,000,000")), 2);
    EXPECT_LT(t.indexOf(QStringLiteral("70,800,000")), t.indexOf(QStringLiteral("47,200,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("一括価格（合計）")));
    EXPECT_TRUE(t.contains(QStringLiteral("118,000,001")));
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_CHK = 2 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.shinGroup)});
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = CASE F_BUKKEN_TYPE WHEN 2 THEN '2' ELSE '1' END "
                              "WHERE F_GROUP_NO = ?"), {vb::Variant(s.shinGroup)});
    t = table(PrintUtiwakeTable);
    EXPECT_GT(t.indexOf(QStringLiteral("70,800,000")), t.indexOf(QStringLiteral("47,200,000")));

    t = table(PrintAnbunTable);
    EXPECT_TRUE(t.contains(QStringLiteral("調整後の|価格　(円)|ア")));
    EXPECT_TRUE(t.contains(QStringLiteral("価格割合||イ")));
    EXPECT_TRUE(t.contains(QStringLiteral("案分後の価格|(円)|ｱ×ｲ")));
    EXPECT_EQ(t.count(QStringLiteral("120,000,000")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("72,000,000")));
    EXPECT_FALSE(t.contains(QStringLiteral("一括価格（合計）")));
}

// Without rows: no breakdown at all; the apportionment still closes.
TEST_F(ReconciliationTablesTest, AllocationWithoutRows)
{
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_GROUP_NO = ? AND F_BUKKEN_TYPE IN (2, 3)"),
               {vb::Variant(s.shinGroup)});
    EXPECT_TRUE(table(PrintUtiwakeTable).isEmpty());
    EXPECT_EQ(endY, 20);
    EXPECT_TRUE(valuationLines(*doc, 0).isEmpty());
    EXPECT_TRUE(table(PrintAnbunTable).isEmpty());
    EXPECT_EQ(endY, 29);
    EXPECT_EQ(valuationLines(*doc, 0).join(' ').toStdString(), "130,20-188,20 3");
}

// Format 18's value breakdown in its eight layouts: the band's columns by
// "市場性修正率" (on unless 0 or 2) and "占有減価", the amount subtracted.
TEST_F(ReconciliationTablesTest, StandardBreakdownLayouts)
{
    db.execute(QStringLiteral("UPDATE T_TATE SET F_SENYU_GAKU = 1234567, F_SENYU_RITU = 0.9, F_SIJO_RITU = 0.8, "
                              "F_QUELBO_RITU = 0.7"));
    struct Case {
        int m, s;
        const char* band;     // captions of the band, "/" between columns, with their x
        const char* formula;  // the result caption's formula
    } cases[] = {
        {1, 1, "占有減|価修正||ウ@89 市場性|修正||エ@104 競売市|場修正||オ@119", "ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ=ｷ"},
        {1, 2, "市場性|修正||ウ@89 競売市|場修正||エ@104 占有減|価額||オ@119", "ｱ×ｲ×ｳ×ｴ-ｵ×ｶ=ｷ"},
        {1, 4, "市場性|修正||ウ@89 競売市|場修正||エ@111", "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"},
        {1, 0, "市場性|修正||ウ@89 競売市|場修正||エ@104 占有減|価修正||オ@119", "ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ=ｷ"},
        {0, 1, "占有減|価修正||ウ@89 競売市|場修正||エ@111", "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"},
        {2, 2, "競売市|場修正||ウ@89 占有減|価額||エ@111", "ｱ×ｲ×ｳ-ｴ×ｵ=ｶ"},
        {0, 4, "競売市|場修正||ウ@89", "ｱ×ｲ×ｳ×ｴ=ｵ"},
        {0, 3, "競売市|場修正||ウ@89 占有減|価修正||エ@111", "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"},
    };
    for (const Case& c : cases) {
        setValuationOption(db, s.report, s.stdGroup, "市場性修正率", c.m);
        setValuationOption(db, s.report, s.stdGroup, "占有減価", c.s);
        clsPrintRpt& r = startRun(s.report, s.stdGroup);
        PrintTotiTateUtiwake(r, s.stdGroup);
        QStringList band;
        QString formula;
        for (const QString& line : valuationTexts(*doc)) {
            const QString text = line.section(' ', 4);
            const double x = line.section(' ', 2, 2).section('-', 0, 0).toDouble();
            if (x >= 89 && x < 134 && text.contains('|'))
                band << text + "@" + QString::number(x);
            if (text.startsWith(QStringLiteral("評価額|"))) {
                // A broken formula takes the empty line above it.
                formula = text.section('|', 2);
                if (formula.startsWith('|'))
                    formula = formula.mid(1);
            }
        }
        EXPECT_EQ(band.join(' ').toStdString(), c.band) << c.m << " " << c.s;
        EXPECT_EQ(formula.toStdString(), c.formula) << c.m << " " << c.s;
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(t.contains(QStringLiteral("1,234,567")), c.s == 2) << c.m << " " << c.s;
        EXPECT_EQ(t.contains(QStringLiteral("0.80")), c.m == 1) << c.m << " " << c.s;
    }
}

// One property: no number or share column, the adjusted price's caption over
// 33 to 89 and its amount still ending at 73; the lump-sum row with the
// group's price; lot by lot the sums of each lot.
TEST_F(ReconciliationTablesTest, StandardBreakdownOnePropertyAndLots)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_KAKAKU = 118000000, F_IKKATU_CHK = 2 WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(s.stdGroup)});
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = CASE F_BUKKEN_TYPE WHEN 2 THEN '2' ELSE '1' END "
                              "WHERE F_GROUP_NO = ?"), {vb::Variant(s.stdGroup)});
    clsPrintRpt& r = startRun(s.report, s.stdGroup);
    PrintTotiTateUtiwake(r, s.stdGroup);
    QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.count(QStringLiteral("一括価格（合計）")), 2);
    EXPECT_LT(t.indexOf(QStringLiteral("47,200,000")), t.indexOf(QStringLiteral("70,800,000")));
    EXPECT_EQ(t.count(QStringLiteral("47,200,000")), 2);

    db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_CHK = 0 WHERE F_BUKKEN_CODE = ?"), {vb::Variant(s.stdGroup)});
    db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_GROUP_NO = ? AND F_BUKKEN_TYPE = 3"), {vb::Variant(s.stdGroup)});
    clsPrintRpt& one = startRun(s.report, s.stdGroup);
    PrintTotiTateUtiwake(one, s.stdGroup);
    const QStringList lines = valuationTexts(*doc);
    t = valuationTexts(*doc, false);
    EXPECT_FALSE(t.contains(QStringLiteral("価格|割合|(％)|イ")));
    EXPECT_TRUE(lines.filter(QStringLiteral("調整後の価格|(円)||ア")).value(0).contains(QStringLiteral(" 33-89 ")));
    EXPECT_TRUE(lines.filter(QStringLiteral(" 72,000,000")).value(0).contains(QStringLiteral(" 0-73 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("118,000,000")));
}

// A lump-sum row that does not fit closes the result column and stands alone
// under a repeated caption block on the next page.
TEST_F(ReconciliationTablesTest, StandardBreakdownLumpSumOverAPageBreak)
{
    clsPrintRpt& r = startRun(s.report, s.stdGroup);
    r.CurY = r.BottomY - 22 - 9 - 9 - 5;
    PrintTotiTateUtiwake(r, s.stdGroup);
    const QStringList lines = valuationTexts(*doc);
    EXPECT_EQ(lines.filter(QStringLiteral("調整後の価格|")).size(), 2);
    EXPECT_TRUE(lines.filter(QStringLiteral("一括価格（合計）")).value(0).startsWith(QStringLiteral("1 ")));
    EXPECT_TRUE(lines.filter(QStringLiteral("47,200,000")).value(0).startsWith(QStringLiteral("0 ")));
    bool closed = false;
    for (const QString& l : valuationLines(*doc, 0))
        closed |= l.startsWith(QStringLiteral("157,")) && l.contains(QStringLiteral("-188,")) && !l.endsWith(" 1");
    EXPECT_TRUE(closed);
    EXPECT_EQ(r.CurY, 20 + 22 + 9 + 6);
}
