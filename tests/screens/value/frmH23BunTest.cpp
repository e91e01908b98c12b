// The one-piece condominium cost screen's composed texts: the cost price's
// added text over table 1, the correction-rate text over the valuation
// grid, and the lot text of grid 7.
#include "frmH23Fixture.h"

#include "document/KakusaTexts.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKakuti.h"

#include <gtest/gtest.h>

namespace {

class H23BunTest : public H23Test {
protected:
    // The difference text of a table-1 row as the composer asks for it.
    QString kakusa(const M& m, int row, std::int16_t kind, int col)
    {
        const ValueGrid& t = m.grid(1);
        return MakeKakusaText(hdb, report, t.row(row).node, kind, t.value(col, row), false, false);
    }
};

}  // namespace

// The added text: one unit without labels, several with "物件" and the
// number; the share line only with shares that are not whole, its sign
// taken whenever its columns are shown; every line ends CR LF.
TEST_F(H23BunTest, CostPriceAddedText)
{
    const struct {
        int units;
        std::int32_t kyoyu;
        double bunsi2, bunbo2;
        const char* share;  // the share line, "" none
        const char* marketSign;
    } cases[] = {
        {1, 0, 1, 1, "", "エ"},
        {2, 0, 1, 2, "", "エ"},
        {2, 1, 1, 1, "", "オ"},
        {2, 1, 1, 2, "エ　共有持分割合：物件102 1/2　\r\n", "オ"},
    };
    for (const auto& c : cases) {
        std::vector<Unit> us(std::size_t(c.units), Unit{1000000, 0, 0});
        buildH23(us);
        setOption(group, "共有持分割合", c.kyoyu);
        auto m = loadH23();
        ValueGrid& t = m->grid(1);
        t.setValue(M::kCoKobetu, 1, 0.95);
        t.setValue(M::kCoSijo, 1, 0.9);
        if (c.units > 1) {
            t.setValue(M::kCoBunsi, 2, c.bunsi2);
            t.setValue(M::kCoBunbo, 2, c.bunbo2);
        }
        QString kobetu, market;
        for (int r = 1; r <= c.units; ++r) {
            const QString label = c.units == 1 ? QString() : QStringLiteral("物件%1 ").arg(100 + r);
            if (const QString k = kakusa(*m, r, 6, M::kCoKobetu); !k.isEmpty())
                kobetu += label + k + QStringLiteral("　");
            if (const QString k = kakusa(*m, r, 5, M::kCoSijo); !k.isEmpty())
                market += label + k + QStringLiteral("　");
        }
        ASSERT_FALSE(kobetu.isEmpty());
        const QString expected = QStringLiteral("ウ　個別格差　　：") + kobetu + QStringLiteral("\r\n") +
                                 QString::fromUtf8(c.share) + QString::fromUtf8(c.marketSign) +
                                 QStringLiteral("　市場性修正　：") + market + QStringLiteral("\r\n");
        EXPECT_EQ(m->MakeBun2(hdb).value_or("?"), expected) << c.units << " " << c.kyoyu;
        EXPECT_EQ(m->MakeBun2(hdb)->contains(QStringLiteral("物件")), c.units > 1);
    }
}

// The rate text starts at "イ" however many rows; the auction line by its
// option: all rates 1 read "必要なし" under every setting, a rate other than
// 1 the fixed sentences of settings 1 and 2 or the listing.
TEST_F(H23BunTest, CorrectionRateText)
{
    const struct {
        std::int32_t setting;
        double quelbo;
        const char* expected;
    } cases[] = {
        {0, 1, "イ　競売市場性修正率　：必要なし"},
        {1, 1, "イ　競売市場性修正率　：必要なし"},
        {2, 1, "イ　競売市場性修正率　：必要なし"},
        {0, 0.8, "イ　競売市場性修正率　：物件101 0.80 "},
        {1, 0.8, "イ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。"},
        {2, 0.8, "イ　競売市場性修正率　：「第２　評価の条件」欄記載の競売市場の特殊性による修正率"},
    };
    for (const auto& c : cases) {
        buildH23({{1000000, 0, 0}, {1000000, 0, 0}});
        setOption(group, "競売市場性修正率", c.setting);
        setOption(group, "その他の控除減価", 2);
        auto m = loadH23();
        ValueGrid& t = m->grid(2);
        // Only the auction column in sight.
        t.column(M::kHySenyu).hidden = true;
        t.setValue(M::kHyQuelbo, 1, c.quelbo);
        t.setValue(M::kHyQuelbo, 2, 1);
        EXPECT_EQ(m->MakeBun(hdb).value_or("?"), c.expected) << c.setting << " " << c.quelbo;
    }
    // Every column in sight by the options, each on its line.
    buildH23({{1000000, 0, 0}, {1000000, 0, 0}});
    setOption(group, "その他の控除減価", 1);
    auto m = loadH23();
    ValueGrid& t = m->grid(2);
    t.setValue(M::kHyQuelbo, 1, 0.8);
    t.setValue(M::kHyQuelbo, 2, 1);
    t.setValue(M::kHySenyu, 1, 0.9);
    t.setValue(M::kHySenyu, 2, 0.9);
    t.setValue(M::kHyKojoGaku, 1, 0);
    t.setValue(M::kHyKojoGaku, 2, 5000);
    EXPECT_EQ(m->MakeBun(hdb).value_or("?"),
              "イ　競売市場性修正率　：物件101 0.80 \r\n"
              "ウ　占　有　減　価　率：物件101 0.90 物件102 0.90 \r\n"
              "エ　その他の控除減価　：物件102 5,000円 ");
}

// The lot text: the standard lot's own text, then the lot's lines; a line
// break before them unless that text already ends with one, also when it is
// empty; a lot of one site names no property.
TEST_F(H23BunTest, LotTextAfterTheStandardLotsText)
{
    const struct {
        const char* standard;
        const char* start;
    } cases[] = {
        {"標準の補正\r\n", "標準の補正\r\nイ　個別格差："},
        {"標準の補正", "標準の補正\r\nイ　個別格差："},
        {"", "\r\nイ　個別格差："},
    };
    for (const auto& c : cases) {
        std::int32_t site = 0;
        buildH23({{1000000, 0, 0}}, false, true, [&](ReportBuilder& b) {
            const std::int32_t standard = b.node(9, QStringLiteral("標準"), group);
            b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(QString::fromUtf8(c.standard))}});
            site = b.node(12, QStringLiteral("S1"), group, lot("1"));
            b.row<ClsTToti>(site, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                   {ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("所有権"))},
                                   {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(3.0)},
                                   {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(100.0)}});
            b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                      {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)}});
        });
        auto m = loadH23();
        ASSERT_EQ(m->grid(7).rowCount(), 1);
        const QString text = m->MakeHoseiBun(hdb, 1).value_or("?");
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.start))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("\r\n\r\n"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("符号"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("　地積："))) << text.toStdString();
        // The site-right share bare, not worded by the right's kind.
        const QString share = MakeSikitiRituText(hdb, report, site, 0);
        ASSERT_FALSE(share.isEmpty());
        EXPECT_TRUE(text.endsWith(ConvTouten("　敷地権割合：" + share + "　"))) << text.toStdString();
    }
}
