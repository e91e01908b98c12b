// The value breakdowns of the condominium formats: their columns and
// formulas by format and option settings, lump-sum rows by F_IKKATU_CHK,
// the cells that are not plain figures, empty groups and page breaks.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/CondoUtiwake.h"
#include "print/PrintHyokaHanteiGroup.h"
#include "print/PrintHyokaTableIttaiJirei.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Printer = void (*)(clsPrintRpt&, std::int32_t);

void choseiAdjusted(clsPrintRpt& run, std::int32_t group)
{
    PrintChoseiUtiwake(run, group, false);
}

void choseiAllocated(clsPrintRpt& run, std::int32_t group)
{
    PrintChoseiUtiwake(run, group, true);
}

class CondoUtiwakeTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        c = print_fixtures::buildCondoUtiwake(db);
    }
    clsPrintRpt& print(Printer printer, std::int32_t group, double y = 30)
    {
        clsPrintRpt& r = startRun(c.report, group);
        r.CurY = y;
        printer(r, group);
        return r;
    }
    void option(std::int32_t group, const char* item, int setting)
    {
        setValuationOption(db, c.report, group, item, setting);
    }
    void ikkatu(std::int32_t group, int mode)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET F_IKKATU_CHK = ? WHERE F_BUKKEN_CODE = ?"),
                   {vb::Variant(std::int16_t(mode)), vb::Variant(group)});
    }
    // The captions of the first caption block, "x:lines", the result's left out.
    QString captions() const
    {
        QStringList out;
        for (const QString& line : valuationTexts(*doc)) {
            const QString text = line.section(' ', 4);
            if (line.startsWith(QStringLiteral("0 ")) && text.contains('|') && !text.startsWith(QStringLiteral("評価額|")))
                out << line.section(' ', 2, 2).section('-', 0, 0) + ':' + text;
        }
        return out.join(' ');
    }
    // The result column's formula, "|" where it breaks (into the empty line
    // above it when it is too wide).
    QString formula() const
    {
        for (const QString& text : valuationTexts(*doc, false))
            if (text.startsWith(QStringLiteral("評価額|"))) {
                QString rest = text.mid(text.indexOf(QStringLiteral("(円)|")) + 4);
                return rest.startsWith('|') ? rest.mid(1) : rest;
            }
        return QString();
    }
    // The most lines of a caption in the first caption block.
    int captionLines() const
    {
        int most = 0;
        for (const QString& line : valuationTexts(*doc))
            if (line.startsWith(QStringLiteral("0 ")) && line.section(' ', 4).contains('|'))
                most = std::max(most, int(line.section(' ', 4).count('|')) + 1);
        return most;
    }
    // The x of page 0's thin and bold rules, each once.
    QString rules(double left) const
    {
        QStringList parts = valuationRules(*doc, left, 188).split(QStringLiteral(" / "));
        for (QString& p : parts) {
            QStringList xs = p.split(' ', Qt::SkipEmptyParts);
            xs.removeDuplicates();
            p = xs.join(' ');
        }
        return parts.join(QStringLiteral(" / "));
    }
    QStringList texts() const { return valuationTexts(*doc, false); }

    print_fixtures::CondoUtiwake c;
};

}  // namespace

// Every format's captions, formula and rules under the settings that move
// its columns: "その他の控除減価" K, "占有減価" S, "引受債務相当額" D (-1: as
// the fixture has them); no caption longer than its block.
TEST_F(CondoUtiwakeTest, ColumnsByFormatAndSettings)
{
    struct Case {
        const char* name;
        std::int32_t print_fixtures::CondoUtiwake::*group;
        Printer printer;
        int k, s, d;
        const char* captions;
        const char* formula;
        const char* rules;
    } cases[] = {
        {"13", &print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, -1, -1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正||ウ 104:競売市|場修正||エ "
         "119:滞納管理|費等相当|額の減価|オ 138:その他の|控除減価|(敷金等)|カ",
         "ｱ×ｲ×ｳ×ｴ×ｵ|×ｶ=ｷ", "44 74 89 104 119 138 / 157 188"},
        {"13 K1", &print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, 1, -1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正||ウ 104:競売市|場修正||エ "
         "119:滞納管理|費等相当|額の減価|オ 138:その他の|控除減価|(敷金等)|カ",
         "ｱ×ｲ×ｳ×ｴ×ｵ-ｶ=ｷ", "44 74 89 104 119 138 / 157 188"},
        {"13 K2", &print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, 2, -1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正||ウ 104:競売市|場修正||エ "
         "119:滞納管理|費等相当|額の減価|オ",
         "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ", "44 74 89 104 119 / 138 188"},
        {"16 one unit", &print_fixtures::CondoUtiwake::groupQ, PrintStdUtiwake, -1, -1, -1,
         "33:調整後の価格|(円)||ア 74:市場性|修正||イ 104:競売市|場修正||ウ 119:滞納管理|費等相当|額の減価|エ "
         "138:その他の|控除減価|(敷金等)|オ",
         "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ", "74 104 119 138 / 157 188"},
        {"17", &print_fixtures::CondoUtiwake::groupR, PrintAnbunUtiwake, -1, -1, -1,
         "33:物件|番号 44:案分後の価格|(円)||ア 74:市場性|修正||イ 104:競売市|場修正||ウ "
         "119:滞納管理|費等相当|額の減価|エ 138:その他の|控除減価|(敷金等)|オ",
         "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ", "44 74 104 119 138 / 157 188"},
        {"20", &print_fixtures::CondoUtiwake::groupS, PrintHaiguUtiwake, -1, -1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 69:構成|割合|(％)|イ 83:配偶者|居住権|修正|ウ 95:市場性|修正||エ "
         "107:競売市|場修正||オ 119:滞納管理|費等相当|額の減価|カ 138:その他の|控除減価|(敷金等)|キ",
         "ｱ×ｲ×ｳ×ｴ×ｵ×ｶ|×ｷ=ｸ", "44 69 83 95 107 119 138 / 157 188"},
        {"8 D1", &print_fixtures::CondoUtiwake::groupT, PrintShinUtiwake, -1, -1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正率||ウ 104:競売市|場修正|率|エ "
         "119:その他の|控除減価|率|オ 138:引受債務|相当額|(円)|カ",
         "ｱ×ｲ×ｳ×ｴ×ｵ-ｶ=ｷ", "44 74 89 104 119 138 / 157 188"},
        {"8 D0", &print_fixtures::CondoUtiwake::groupT, PrintShinUtiwake, 1, -1, 0,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正率||ウ 104:競売市|場修正|率|エ "
         "119:その他の|控除減価|実額|オ",
         "ｱ×ｲ×ｳ×ｴ-ｵ=ｶ", "44 74 89 104 119 / 138 188"},
        {"8 D1 K2", &print_fixtures::CondoUtiwake::groupT, PrintShinUtiwake, 2, -1, 1,
         "33:物件|番号 44:調整後の価格|(円)||ア 74:構成|割合|(％)|イ 89:市場性|修正率||ウ 104:競売市|場修正|率|エ "
         "138:引受債務|相当額|(円)|オ",
         "ｱ×ｲ×ｳ×ｴ-ｵ=ｶ", "44 74 89 104 138 / 157 188"},
        {"2 S2", &print_fixtures::CondoUtiwake::groupU, PrintIttaiUtiwake, -1, -1, -1,
         "33:物件|番号 44:敷地権付建物価格|(円)||ア 85:競売市場|修正率||イ 106:占有減価|実額||ウ "
         "127:その他の|控除減価|率|エ",
         "ア×イ－ウ×エ", "44 85 106 127 / 151 188"},
        {"2 S1 K1", &print_fixtures::CondoUtiwake::groupU, PrintIttaiUtiwake, 1, 1, -1,
         "33:物件|番号 44:敷地権付建物価格|(円)||ア 85:占有減価|率||イ 106:競売市場|修正率||ウ "
         "127:その他の|控除減価|実額|エ",
         "ア×イ×ウ－エ", "44 85 106 127 / 151 188"},
        {"2 S3 K2", &print_fixtures::CondoUtiwake::groupU, PrintIttaiUtiwake, 2, 3, -1,
         "33:物件|番号 44:敷地権付建物価格|(円)||ア 85:競売市場|修正率||イ 106:占有減価|率||ウ", "ア×イ×ウ",
         "44 85 106 / 127 188"},
        {"3 S1", &print_fixtures::CondoUtiwake::groupV, PrintBunriUtiwake, -1, -1, -1,
         "33:物件|番号 44:積算価格|(円)||ア 77:占有|減価率||イ 91:市場性|修正率||ウ 105:競売市|場修正|率|エ "
         "128:その他の|控除減価|率|オ",
         "ｱ×ｲ×ｳ×ｴ×ｵ", "44 77 91 105 128 / 151 188"},
        {"3 S2 K1", &print_fixtures::CondoUtiwake::groupV, PrintBunriUtiwake, 1, 2, -1,
         "33:物件|番号 44:積算価格|(円)||ア 77:市場性|修正率||イ 91:競売市|場修正|率|ウ 105:占有|減価実額||エ "
         "128:その他の|控除減価|実額|オ",
         "ｱ×ｲ×ｳ－ｴ－ｵ", "44 77 91 105 128 / 151 188"},
        {"3 S0 K2", &print_fixtures::CondoUtiwake::groupV, PrintBunriUtiwake, 2, 0, -1,
         "33:物件|番号 44:積算価格|(円)||ア 77:市場性|修正率||イ 91:競売市|場修正|率|ウ 105:占有|減価率||エ",
         "ｱ×ｲ×ｳ×ｴ", "44 77 91 105 / 128 188"},
        {"4 S3", &print_fixtures::CondoUtiwake::groupW, choseiAdjusted, -1, 3, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 77:市場性|修正率||イ 91:競売市|場修正|率|ウ 105:占有|減価率||エ "
         "128:その他の|控除減価|率|オ",
         "ｱ×ｲ×ｳ×ｴ×ｵ=ｶ", "44 77 91 105 128 / 151 188"},
        {"4 S2 K1", &print_fixtures::CondoUtiwake::groupW, choseiAdjusted, 1, 2, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 77:市場性|修正率||イ 91:競売市|場修正|率|ウ 105:占有|減価実額||エ "
         "128:その他の|控除減価|実額|オ",
         "ｱ×ｲ×ｳ-ｴ-ｵ=ｶ", "44 77 91 105 128 / 151 188"},
        {"5 S1 K2", &print_fixtures::CondoUtiwake::groupX, choseiAllocated, 2, 1, -1,
         "33:物件|番号 44:調整後の価格|(円)||ア 77:占有|減価率||イ 91:市場性|修正率||ウ 105:競売市|場修正|率|エ",
         "ｱ×ｲ×ｳ×ｴ=ｵ", "44 77 91 105 / 128 188"},
        {"6 S1", &print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, -1, 1, -1,
         "91:占有|減価率||エ 105:競売市|場修正|率|ウ 128:その他の|控除減価|率|オ", "ｱ×ｲ×ｳ×ｴ×ｵ", "105 128 / 151 188"},
        {"6 S2 K1", &print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, 1, 2, -1,
         "91:競売市|場修正|率|ウ 105:占有|減価実額||エ 128:その他の|控除減価|実額|オ", "ｱ×ｲ×ｳ－ｴ－ｵ",
         "105 128 / 151 188"},
        {"6 S0 K2", &print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, 2, 0, -1,
         "91:競売市|場修正|率|ウ 105:占有|減価率||エ", "ｱ×ｲ×ｳ×ｴ", "105 / 128 188"},
        {"7 S1 K1", &print_fixtures::CondoUtiwake::groupZ, PrintKagenUtiwake, 1, 1, -1,
         "33:物件|番号 44:加減算前|価　　格|(円)|ア 73:敷地利用権価格|の控除及び加算|(円)|イ 102:占有|減価率||ウ "
         "114:競売|市場|修正率|エ 140:その他の|控除減価|実額(円)|オ",
         "(ｱ±ｲ)×ｳ×ｴ-ｵ", "44 73 102 114 140 / 159 188"},
        {"7 S2", &print_fixtures::CondoUtiwake::groupZ, PrintKagenUtiwake, 0, 2, -1,
         "33:物件|番号 44:加減算前|価　　格|(円)|ア 73:敷地利用権価格|の控除及び加算|(円)|イ 102:競売|市場|修正率|ウ "
         "114:占有|減価実額|(円)|エ 140:その他の|控除減価|率|オ",
         "(ｱ±ｲ)×ｳ-ｴ×ｵ", "44 73 102 114 140 / 159 188"},
        {"7 S0 K2", &print_fixtures::CondoUtiwake::groupZ, PrintKagenUtiwake, 2, 0, -1,
         "33:物件|番号 44:加減算前|価　　格|(円)|ア 73:敷地利用権価格|の控除及び加算|(円)|イ 102:競売|市場|修正率|ウ "
         "114:占有|減価率||エ",
         "(ｱ±ｲ)×ｳ×ｴ", "44 73 102 114 / 140 188"},
    };
    for (const Case& k : cases) {
        const std::int32_t group = c.*k.group;
        if (k.k >= 0)
            option(group, "その他の控除減価", k.k);
        if (k.s >= 0)
            option(group, "占有減価", k.s);
        if (k.d >= 0)
            option(group, "引受債務相当額", k.d);
        print(k.printer, group);
        EXPECT_EQ(captions().toStdString(), k.captions) << k.name;
        EXPECT_EQ(formula().toStdString(), k.formula) << k.name;
        // Four lines fill the 20 mm block (format 7: 22 mm); a fifth would
        // run over its lower rule.
        EXPECT_LE(captionLines(), 4) << k.name;
        EXPECT_EQ(rules(k.printer == PrintHyokaTableIttaiJirei ? 91 : 33).toStdString(), k.rules) << k.name;
    }
}

// F_TOGO_CHK: the mark of the computed formulas (1 "≒", 2 neither mark nor
// result sign); the fixed formulas never carry one.
TEST_F(CondoUtiwakeTest, FormulaMarkByHeading)
{
    struct Case {
        int togo;
        std::int32_t print_fixtures::CondoUtiwake::*group;
        Printer printer;
        const char* formula;
    } cases[] = {
        {2, &print_fixtures::CondoUtiwake::groupQ, PrintStdUtiwake, "ｱ×ｲ×ｳ×ｴ×ｵ"},
        {1, &print_fixtures::CondoUtiwake::groupQ, PrintStdUtiwake, "ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ"},
        {2, &print_fixtures::CondoUtiwake::groupT, PrintShinUtiwake, "ｱ×ｲ×ｳ×ｴ×ｵ-ｶ"},
        {2, &print_fixtures::CondoUtiwake::groupW, choseiAdjusted, "ｱ×ｲ×ｳ×ｴ×ｵ"},
        {1, &print_fixtures::CondoUtiwake::groupV, PrintBunriUtiwake, "ｱ×ｲ×ｳ×ｴ×ｵ"},
        {1, &print_fixtures::CondoUtiwake::groupZ, PrintKagenUtiwake, "(ｱ±ｲ)×ｳ×ｴ×ｵ"},
    };
    for (const Case& k : cases) {
        setValuationHeading(db, c.report, "F_TOGO_CHK", vb::Variant(std::int16_t(k.togo)));
        print(k.printer, c.*k.group);
        EXPECT_EQ(formula().toStdString(), k.formula) << k.togo << " " << k.formula;
    }
}

// Lump-sum rows by F_IKKATU_CHK: the group's stored price after the last
// row (0), none (1), lot by lot the sum of the lot's values in text order of
// the lots (2), beyond 32 bits too.
TEST_F(CondoUtiwakeTest, LumpSumsByMode)
{
    struct Case {
        std::int32_t print_fixtures::CondoUtiwake::*group;
        Printer printer;
        int mode;
        const char* values;  // the 評価額 column top to bottom, lump sums in brackets
    } cases[] = {
        {&print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, 0, "17,000,000 11,000,000 [27,999,999]"},
        {&print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, 1, "17,000,000 11,000,000"},
        {&print_fixtures::CondoUtiwake::groupP, PrintStdUtiwake, 2, "17,000,000 11,000,000 [28,000,000]"},
        {&print_fixtures::CondoUtiwake::groupR, PrintAnbunUtiwake, 2,
         "11,000,000 [11,000,000] 2,000,000,000 1,500,000,000 [3,500,000,000]"},
        {&print_fixtures::CondoUtiwake::groupR, PrintAnbunUtiwake, 0,
         "2,000,000,000 11,000,000 1,500,000,000 [27,999,999]"},
        {&print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, 2,
         "17,000,000 [17,000,000] 11,000,000 17,000,000 [28,000,000]"},
        {&print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, 0,
         "17,000,000 11,000,000 17,000,000 [27,999,999]"},
        {&print_fixtures::CondoUtiwake::groupY, PrintHyokaTableIttaiJirei, 1, "17,000,000 11,000,000 17,000,000"},
        {&print_fixtures::CondoUtiwake::groupZ, PrintKagenUtiwake, 0,
         "17,000,000 17,000,000 17,000,000 11,000,000 [27,999,999]"},
        {&print_fixtures::CondoUtiwake::groupU, PrintIttaiUtiwake, 1, "17,000,000 11,000,000"},
    };
    for (const Case& k : cases) {
        ikkatu(c.*k.group, k.mode);
        print(k.printer, c.*k.group);
        QStringList values;
        bool lump = false;
        for (const QString& line : valuationTexts(*doc)) {
            const QString text = line.section(' ', 4);
            if (text == QStringLiteral("一括価格（合計）") || text == QStringLiteral("合　　計"))
                lump = true;
            else if (line.section(' ', 2, 2) == QStringLiteral("0-186")) {
                values << (lump ? '[' + text + ']' : text);
                lump = false;
            }
        }
        EXPECT_EQ(values.join(' ').toStdString(), k.values) << k.mode << " " << k.values;
    }
    // Format 6 lot by lot with its units in one lot: the group's stored price,
    // as the standard formats' one lot keeps its sum (groupP above).
    db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = '2' WHERE F_GROUP_NO = ?"), {vb::Variant(c.groupY)});
    ikkatu(c.groupY, 2);
    print(PrintHyokaTableIttaiJirei, c.groupY);
    EXPECT_EQ(texts().filter(QStringLiteral("999")).join(' ').toStdString(), "27,999,999");
    // Format 7's lump-sum row reads "合　　計"; format 6's text stands in its own box.
    ikkatu(c.groupZ, 0);
    print(PrintKagenUtiwake, c.groupZ);
    EXPECT_TRUE(valuationTexts(*doc).filter(QStringLiteral("合　　計")).value(0).contains(QStringLiteral(" 0-151 ")));
    ikkatu(c.groupY, 0);
    print(PrintHyokaTableIttaiJirei, c.groupY);
    EXPECT_TRUE(valuationTexts(*doc).filter(QStringLiteral("一括価格")).value(0).contains(QStringLiteral(" 91-128 ")));
}

// Cells that are not plain figures: format 7's signed site-use-right prices
// and the vacant land's diagonal, "─　" for a zero occupancy rate (format
// 7's last column "─　　　"), format 20's spouse's rate 0 as a diagonal,
// format 8's assumed debt, format 5's allocated price.
TEST_F(CondoUtiwakeTest, SpecialCells)
{
    option(c.groupZ, "占有減価", 1);
    print(PrintKagenUtiwake, c.groupZ);
    QStringList t = valuationTexts(*doc);
    QStringList site;
    for (const QString& line : t)
        if (line.section(' ', 2, 2) == QStringLiteral("0-101"))
            site << line.section(' ', 4);
    EXPECT_EQ(site.join(' ').toStdString(), "－4,000,000 ＋4,000,000 0");
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("73,61-102,52 1")));
    EXPECT_EQ(t.filter(QStringLiteral(" 0-113 10 ─　")).size(), 1);
    option(c.groupZ, "占有減価", 0);
    print(PrintKagenUtiwake, c.groupZ);
    EXPECT_EQ(valuationTexts(*doc).filter(QStringLiteral(" 0-139 10 ─　　　")).size(), 1);

    print(PrintHaiguUtiwake, c.groupS);
    EXPECT_TRUE(texts().contains(QStringLiteral("0.85")));
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("83,68-95,59 1")));
    // Without the share column the spouse's column starts at 69.
    db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_TITLE = '401'"));
    print(PrintHaiguUtiwake, c.groupS);
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("69,59-95,50 1")));
    EXPECT_TRUE(valuationTexts(*doc).filter(QStringLiteral("配偶者|")).value(0).contains(QStringLiteral(" 69-95 ")));

    print(PrintShinUtiwake, c.groupT);
    EXPECT_EQ(valuationTexts(*doc).filter(QStringLiteral(" 0-156 10 1,200,000")).size(), 2);

    print(choseiAllocated, c.groupX);
    t = texts();
    EXPECT_TRUE(t.contains(QStringLiteral("28,000,000")) && t.contains(QStringLiteral("14,000,000")));
    EXPECT_FALSE(t.contains(QStringLiteral("30,000,000")));
    print(choseiAdjusted, c.groupX);
    EXPECT_TRUE(texts().contains(QStringLiteral("30,000,000")));
}

// A unit whose record is missing still gets its row, its amounts 0 (the
// rates as a cleared record holds them).
TEST_F(CondoUtiwakeTest, MissingRecordPrintsZeros)
{
    db.execute(QStringLiteral("DELETE FROM T_MAN WHERE F_BUKKEN_CODE = (SELECT F_CODE FROM T_TREE WHERE F_TITLE = '802')"));
    print(choseiAdjusted, c.groupW);
    QStringList amounts;
    for (const QString& line : valuationTexts(*doc))
        if (line.startsWith(QStringLiteral("0 61 0-76 ")) || line.startsWith(QStringLiteral("0 61 0-186 ")))
            amounts << line.section(' ', 4);
    EXPECT_EQ(amounts.join(' ').toStdString(), "0 0");
    EXPECT_TRUE(texts().contains(QStringLiteral("802")));
}

// The composition-share column comes with two or more land, building and
// unit nodes, valued or not; one node leaves it and (formats 13 to 20) the
// number column out, format 8 keeps its number column.
TEST_F(CondoUtiwakeTest, ShareColumnByComposition)
{
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_TITLE IN ('102', '502')"));
    for (auto [group, printer] : {std::pair<std::int32_t, Printer>{c.groupP, PrintStdUtiwake},
                                  std::pair<std::int32_t, Printer>{c.groupT, PrintShinUtiwake}}) {
        print(printer, group);
        EXPECT_TRUE(captions().contains(QStringLiteral("74:構成|割合|(％)|イ"))) << group;
        EXPECT_TRUE(captions().startsWith(QStringLiteral("33:物件|番号"))) << group;
    }
    db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_TITLE IN ('102', '502')"));
    print(PrintStdUtiwake, c.groupP);
    EXPECT_TRUE(captions().startsWith(QStringLiteral("33:調整後の価格|(円)||ア 74:市場性|修正||イ")));
    EXPECT_FALSE(texts().contains(QStringLiteral("101")));
    print(PrintShinUtiwake, c.groupT);
    EXPECT_TRUE(captions().startsWith(QStringLiteral("33:物件|番号 44:調整後の価格|(円)||ア 74:市場性|修正率||イ")));
    EXPECT_TRUE(texts().contains(QStringLiteral("501")));
}

// Without valued rows the standard formats and formats 3 to 6 print the
// caption block alone (20 mm, no closing line); formats 2 and 7 nothing at all.
TEST_F(CondoUtiwakeTest, EmptyGroups)
{
    struct Case {
        int format;
        Printer printer;
        double height;
    } cases[] = {
        {13, PrintStdUtiwake, 20},  {17, PrintAnbunUtiwake, 20},       {20, PrintHaiguUtiwake, 20},
        {8, PrintShinUtiwake, 20},  {3, PrintBunriUtiwake, 20},        {4, choseiAdjusted, 20},
        {5, choseiAllocated, 20},   {6, PrintHyokaTableIttaiJirei, 20}, {2, PrintIttaiUtiwake, 0},
        {7, PrintKagenUtiwake, 0},
    };
    for (const Case& k : cases) {
        setFormat(c.groupO, k.format);
        clsPrintRpt& r = print(k.printer, c.groupO);
        EXPECT_EQ(r.CurY, 30 + k.height) << k.format;
        EXPECT_EQ(texts().filter(QStringLiteral("評価額|")).size(), k.height > 0 ? 1 : 0) << k.format;
        EXPECT_TRUE(texts().filter(QStringLiteral("②")).isEmpty()) << k.format;
        bool closed = false;
        for (const QString& l : valuationLines(*doc, 0))
            closed |= l.contains(QStringLiteral(",50-188,50 3"));
        EXPECT_FALSE(closed) << k.format;
        EXPECT_DOUBLE_EQ(r.FontSize, 12) << k.format;
    }
}

// A lump-sum row that does not fit closes the result column and stands alone
// under a repeated caption block; formats 2 and 7 move it on already when it
// and 23 mm more would pass the lower limit.
TEST_F(CondoUtiwakeTest, LumpSumOverAPageBreak)
{
    struct Case {
        Printer printer;
        std::int32_t print_fixtures::CondoUtiwake::*group;
        double caption;  // what stands above the first row
        int rows;
        double room;     // left under the last property row
        bool moved;
        double resultLeft;
        double end;      // the current height after a moved lump-sum row
    } cases[] = {
        {PrintStdUtiwake, &print_fixtures::CondoUtiwake::groupP, 20, 2, 5, true, 157, 20 + 20 + 9 + 6},
        {PrintStdUtiwake, &print_fixtures::CondoUtiwake::groupP, 20, 2, 20, false, 157, 0},
        {PrintKagenUtiwake, &print_fixtures::CondoUtiwake::groupZ, 22, 4, 20, true, 159, 20 + 22 + 9 + 6},
        {PrintKagenUtiwake, &print_fixtures::CondoUtiwake::groupZ, 22, 4, 33, false, 159, 0},
        {PrintHyokaTableIttaiJirei, &print_fixtures::CondoUtiwake::groupY, 20, 3, 5, true, 151, 20 + 20 + 9 + 6},
        // Format 2's heading and text (18 mm) stand above its table, its two
        // closing texts (10 and 12 mm) under it.
        {PrintIttaiUtiwake, &print_fixtures::CondoUtiwake::groupU, 18 + 20, 2, 20, true, 151, 20 + 20 + 9 + 6 + 22},
        {PrintIttaiUtiwake, &print_fixtures::CondoUtiwake::groupU, 18 + 20, 2, 33, false, 151, 0},
    };
    for (const Case& k : cases) {
        ikkatu(c.*k.group, 0);
        clsPrintRpt& probe = startRun(c.report, c.*k.group);
        const double start = probe.BottomY - k.caption - 9 * k.rows - k.room;
        clsPrintRpt& r = print(k.printer, c.*k.group, start);
        const QStringList lines = valuationTexts(*doc);
        const QString lump = lines.filter(QStringLiteral("計")).value(0);
        EXPECT_EQ(lump.startsWith(QStringLiteral("1 ")), k.moved) << lump.toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral("評価額|")).size(), k.moved ? 2 : 1) << lump.toStdString();
        if (k.moved) {
            const QString foot = QStringLiteral("%1,%2-188,%2 3").arg(k.resultLeft).arg(start + k.caption + 9 * k.rows);
            EXPECT_TRUE(valuationLines(*doc, 0).contains(foot)) << foot.toStdString();
            EXPECT_EQ(r.CurY, k.end) << lump.toStdString();
        }
    }
}

// Format 2 prints its own heading and texts around the table: "②　評価額"
// without lump sums, the correction text at x 33 and the other text at x 35.
TEST_F(CondoUtiwakeTest, IntegratedFormatTexts)
{
    for (int mode : {0, 1, 2}) {
        ikkatu(c.groupU, mode);
        print(PrintIttaiUtiwake, c.groupU);
        QStringList t;
        for (const QString& line : valuationTexts(*doc))
            if (!line.section(' ', 4).contains('|') &&
                QStringList({"33", "35"}).contains(line.section(' ', 2, 2).section('-', 0, 0)))
                t << line.section(' ', 1, 2).section('-', 0, 0) + ' ' + line.section(' ', 4);
        const char* heading = mode == 1 ? "30 35 ②　評価額" : "30 35 ②　内訳価格及び一括価格";
        const double end = mode == 1 ? 86 : 95;
        EXPECT_EQ(t.join('\n').toStdString(),
                  QStringLiteral("%1\n36 35 評価額は次のとおりである。\n%2 33 競売市場修正は市場性の減退による。\n%3 35 その他の事項はない。")
                      .arg(QString::fromUtf8(heading))
                      .arg(end + 6)
                      .arg(end + 16)
                      .toStdString())
            << mode;
    }
}

// The caption block shared with the one-row table of formats 9 and 15 takes
// the layout of formats 4 and 5 for those formats and keeps its own for the others.
TEST_F(CondoUtiwakeTest, ChoseiCaptionByFormat)
{
    option(c.groupW, "占有減価", 2);
    struct Case {
        int format;
        const char* captions;
    } cases[] = {
        {4, "33:物件|番号 44:調整後の価格|(円)||ア 77:市場性|修正率||イ 91:競売市|場修正|率|ウ 105:占有|減価実額||エ "
            "128:その他の|控除減価|率|オ"},
        {9, "33:調整後の価格|(円)||ア 77:市場性|修正率||イ 105:競売市|場修正|率|ウ 128:その他の|控除減価|率|エ"},
    };
    for (const Case& k : cases) {
        clsPrintRpt& r = startRun(c.report, c.groupW);
        r.CurY = 30;
        PrintHyokaHeadChosei(r, k.format);
        EXPECT_EQ(captions().toStdString(), k.captions) << k.format;
        EXPECT_EQ(r.CurY, 50) << k.format;
    }
}
