// The caption rows of the group value table of formats 9 and 15 as printed:
// each column's lines down to its sign, the rate suffix on a line of its own.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintHyokaHanteiGroup.h"
#include "print/clsPrintRpt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ValueCaptionCheckTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildIncome(db);
    }
    // The multi-line captions of page 0, "x:lines".
    QString captions() const
    {
        QStringList out;
        for (const QString& line : valuationTexts(*doc)) {
            const QString text = line.section(' ', 4);
            if (line.startsWith(QStringLiteral("0 ")) && text.contains('|'))
                out << line.section(' ', 2, 2).section('-', 0, 0) + ':' + text;
        }
        return out.join(' ');
    }
    print_fixtures::Income s;
};

}  // namespace

TEST_F(ValueCaptionCheckTest, GroupValueTableOfFormatsNineAndFifteen)
{
    struct Case {
        int format, kojo;
        const char* captions;
    } cases[] = {
        {9, 0,
         "33:調整後の価格|(円)||ア 77:市場性|修正率||イ 105:競売市|場修正|率|ウ 128:その他の|控除減価|率|エ "
         "151:評価額|(円)||ｱ×ｲ×ｳ×ｴ=ｵ"},
        {9, 1,
         "33:調整後の価格|(円)||ア 77:市場性|修正率||イ 105:競売市|場修正|率|ウ 128:その他の|控除減価|実額|エ "
         "151:評価額|(円)||ｱ×ｲ×ｳ-ｴ=ｵ"},
        {15, 0,
         "33:調整後の価格|(円)||ア 77:市場性|修正||イ 105:競売市|場修正||ウ 128:その他の|控除減価|(敷金等)|エ "
         "151:評価額|(円)||ｱ×ｲ×ｳ×ｴ=ｵ"},
        {15, 2, "33:調整後の価格|(円)||ア 77:市場性|修正||イ 105:競売市|場修正||ウ 128:評価額|(円)||ｱ×ｲ×ｳ=ｴ"},
    };
    for (const Case& c : cases) {
        setFormat(s.shinGroup, c.format);
        setValuationOption(db, s.report, s.shinGroup, "その他の控除減価", c.kojo);
        clsPrintRpt& r = startRun(s.report, s.shinGroup);
        PrintHyokaHanteiGroup(r, s.shinGroup);
        EXPECT_EQ(captions().toStdString(), c.captions) << c.format << " " << c.kojo;
    }
}
