// The three-approach condominium screen's composed texts: the short
// reconciliation sentence, the rate list over its valuation columns and a
// lot text whose co-ownership heading is dropped.
#include "frmH296Fixture.h"

#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKakuti.h"
#include "screens/value/frmH291Model.h"

#include <gtest/gtest.h>

namespace {

class H291BunTest : public H296Test {
protected:
    using N = frmH291Model;
    std::unique_ptr<N> loadH291() { return loadAs<N>(); }
    static void prices(N& m, double seki, double hijun, double shueki)
    {
        m.SetNumber(17, seki);
        m.SetNumber(18, hijun);
        m.SetNumber(0, shueki);
    }
    static void weights(N& m, double seki, double hijun, double shueki)
    {
        m.SetNumber(28, seki);
        m.SetNumber(31, hijun);
        m.SetNumber(1, shueki);
    }
};

}  // namespace

// All three approaches weighed 2, 1 and 1, then the sentence without the
// occupancy line once a deduction is typed, with an approach left out,
// and with no price at all.
TEST_F(H291BunTest, ShortReconciliationSentence)
{
    buildGroup({{1000000, 0, 0}}, 8);
    auto m = loadH291();
    const QString none = QStringLiteral("\r\nイ　占有減価額：必要なし");
    const struct {
        double seki, hijun, shueki;
        double senyuSeki, senyuHijun;
        QString expected;
    } cases[] = {
        {30000000, 28000000, 26000000, 0, 0,
         "※物件の個別性を反映した①と市場の実勢を反映した②と収益性を反映した③を2：1：1で加重平均後、調整した。" + none},
        {30000000, 28000000, 26000000, 0, 500000,
         "※物件の個別性を反映した①と市場の実勢を反映した②と収益性を反映した③を2：1：1で加重平均後、調整した。"},
        {30000000, 0, 26000000, 0, 0, "※物件の個別性を反映した①と収益性を反映した②を2：1で加重平均後、調整した。" + none},
        {0, 0, 0, 0, 0, "※をで加重平均後、調整した。" + none},
        {0, 0, 0, 1, 0, "※をで加重平均後、調整した。"},
    };
    for (const auto& c : cases) {
        prices(*m, c.seki, c.hijun, c.shueki);
        weights(*m, 2, 1, 1);
        m->SetNumber(2, c.senyuSeki);
        m->SetNumber(3, c.senyuHijun);
        EXPECT_EQ(m->MakeBun2(hdb).value_or("?"), c.expected) << c.seki << " " << c.senyuHijun;
    }
}

// One valuation row starts at "イ" without labels and reads "必要なし" for
// factors of 1; two rows start at "ウ" and name each entry "物件" and its
// number; the assumed debts follow their option, the auction column its
// fixed sentence.
TEST_F(H291BunTest, RateList)
{
    buildGroup({{1000000, 0, 0}}, 8);
    setOption(group, "競売市場性修正率", 0);
    auto m = loadH291();
    ASSERT_EQ(m->grid(2).rowCount(), 1);
    for (int col : {int(M::kHySijo), int(M::kHyQuelbo), int(N::kH291Kojo)})
        m->grid(2).setValue(col, 1, 1);
    EXPECT_EQ(m->MakeBun(hdb).value_or("?"),
              "イ　市 場 性 修 正 率 ：必要なし\r\n"
              "ウ　競売市場性修正率　：必要なし\r\n"
              "エ　その他の控除減価　：必要なし");

    buildGroup({{1000000, 0, 0}, {1000000, 0, 0}}, 8);
    setOption(group, "競売市場性修正率", 1);
    setOption(group, "その他の控除減価", 1);
    setOption(group, "引受債務相当額", 1);
    setKeta(group, "市場性修正率", 2);
    m = loadH291();
    ValueGrid& t = m->grid(2);
    ASSERT_EQ(t.rowCount(), 2);
    t.setValue(M::kHySijo, 1, 0.9);
    t.setValue(M::kHySijo, 2, 1);
    t.setValue(M::kHyQuelbo, 1, 0.7);
    t.setValue(N::kH291KojoGaku, 2, 5000);
    t.setValue(N::kH291Hikiuke, 1, 0);
    t.setValue(N::kH291Hikiuke, 2, 0);
    EXPECT_EQ(m->MakeBun(hdb).value_or("?"),
              "ウ　市 場 性 修 正 率 ：物件" + t.text(3, 1) + " 0.90 \r\n"
              "エ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\n"
              "オ　その他の控除減価　：物件" + t.text(3, 2) + " 5,000円 \r\n"
              "カ　引受債務相当額　　：必要なし");
}

// A vacant lot of one land whose standard lot has no text: the text starts
// with a line break, writes no labels, has no building-fit item, and drops
// the empty co-ownership heading while its sign stays used.
TEST_F(H291BunTest, LotTextKeepsTheGapOfADroppedHeading)
{
    ReportBuilder b(hdb, QStringLiteral("画地文章"));
    report = b.report;
    group = b.group(QStringLiteral("Ｌ"), 8);
    b.row<ClsTMan>(b.node(5, QStringLiteral("101"), group), {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(100.0)}});
    const std::int32_t standard = b.node(9, QStringLiteral("標準"), group);
    b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(QString())}});
    const std::int32_t land = b.node(2, QStringLiteral("1"), group,
                                     {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
    b.row<ClsTToti>(land, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(1))},
                           {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(3.0)},
                           {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(100.0)}});
    b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                              {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)}});
    auto m = loadH291();
    ASSERT_EQ(m->grid(7).rowCount(), 1);
    // The site grid's co-ownership column shown, as a stored layout may have it.
    m->grid(3).column(8).hidden = false;
    ASSERT_TRUE(MakeKyoyuMochibunText(hdb, report, land).isEmpty());
    const QString share = MakeSikitiRituText(hdb, report, land, 1);
    ASSERT_FALSE(share.isEmpty());
    EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"),
              ConvTouten("\r\nイ　個別格差：必要なし\r\nウ　地積：" + m->option.KoteiBun_CHISEKI() + "\r\nオ　敷地権割合：" +
                         share + "　"));
}
