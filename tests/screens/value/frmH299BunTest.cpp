// The separate-type standard condominium screen's composed texts: the rate
// breakdown signed by the row count, the reconciliation and occupancy
// sentence, and the lot text with its five items.
#include "frmH299Fixture.h"

#include "document/KakusaTexts.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"

#include <gtest/gtest.h>

namespace {

class H299BunTest : public H299Test {
protected:
    enum { kSijo = 7, kQuelbo = 8, kTaino = 12, kKojo = 14 };
    static void setAll(M9& m, int col, double v)
    {
        for (int r = 1; r <= m.grid(2).rowCount(); ++r)
            m.grid(2).setValue(col, r, v);
    }
    static QString arrearsLine(const QString& text)
    {
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral("滞納管理費等相当額")))
                return line;
        return QString();
    }
};

}  // namespace

// The lines of the shown columns (market, auction, arrears, one other
// deduction): one property signs them イ to オ, several ウ to カ; arrears of
// 1 everywhere read "必要なし", a 0.9 anywhere the fixed sentence.
TEST_F(H299BunTest, RateTextSignsAndArrears)
{
    for (std::size_t n : {std::size_t(1), std::size_t(3)}) {
        buildSeparate({}, std::vector<Unit>(n, Unit{1000000, 0, 0}));
        setOption(group, "競売市場性修正率", 1);
        auto m = loadH299();
        ASSERT_EQ(m->grid(2).rowCount(), int(n));
        setAll(*m, kSijo, 1);
        setAll(*m, kQuelbo, 1);
        setAll(*m, kTaino, 1);
        setAll(*m, kKojo, 0);
        const QString signs = n == 1 ? QStringLiteral("イウエオ") : QStringLiteral("ウエオカ");
        const QStringList lines = m->MakeBun(hdb).value_or("?").split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
        EXPECT_EQ(lines[0], signs[0] + QStringLiteral("　市　場　性　修　正：必要なし"));
        EXPECT_EQ(lines[1], signs[1] + QStringLiteral("　競売市場性修正　　：必要なし"));
        EXPECT_EQ(lines[2], signs[2] + QStringLiteral("　滞納管理費等相当額：必要なし"));
        EXPECT_EQ(lines[3], signs[3] + QStringLiteral("　その他の控除減価(敷金等)：")
                                + ConvTouten(QStringLiteral("買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。")));
        m->grid(2).setValue(kTaino, int(n), 0.9);
        EXPECT_EQ(arrearsLine(m->MakeBun(hdb).value_or("?")),
                  signs[2] + QStringLiteral("　滞納管理費等相当額：") +
                      ConvTouten(QStringLiteral("代金納付に至る間の管理費等の滞納相当額を考慮した。")));
    }
    // "その他の控除減価" 2: no line for it.
    buildSeparate({}, {{1000000, 0, 0}});
    setOption(group, "その他の控除減価", 2);
    auto m = loadH299();
    EXPECT_EQ(m->MakeBun(hdb).value_or("?").split(QStringLiteral("\r\n")).size(), 3);
}

// Only the comparison and income prices present: ① and ② with the weights
// of (31) and (1); "占有減価" 2 with an amount on the cost price writes the
// lease sentence with "概ね", "積算価格", the amount as shown and "円".
TEST_F(H299BunTest, ReconciliationSentence)
{
    buildSeparate({}, {{0, 0, 2400000}}, true);
    auto m = loadH299();
    m->SetNumber(28, 0);
    m->SetNumber(31, 1);
    m->SetNumber(1, 2);
    m->NumberChanged(31);
    ASSERT_EQ(m->Number(17), 0);
    EXPECT_EQ(m->MakeBun2(hdb).value_or("?"),
              ConvTouten(QStringLiteral("※市場の実勢を反映した①と収益性を反映した②を1：2で加重平均後、調整した。"
                                        "\r\nイ　占有減価修正：\r\n必要なし")));

    buildSeparate({{2000000, 500000}}, {{1000000, 500000, 0}});
    setOption(group, "占有減価", 2);
    m = loadH299();
    m->SetNumber(2, 1234567);
    m->NumberChanged(2);
    const QString text = m->MakeBun2(hdb).value_or("?");
    EXPECT_TRUE(text.endsWith(ConvTouten(
        QStringLiteral("イ　占有減価修正：目的物件には、最先順位の抵当権に優先する賃借権が付着するため、"
                       "当該権利に基づく占有減価修正を概ね積算価格1,234,567円と判定した。"))))
        << text.toStdString();
}

// The lot text: after an empty standard-lot text a leading line break; the
// building-fit label asked for land (kind 2: "建付増価" above 1); the share
// item while the 建付地価格 table shows its share columns, the market item
// while it shows its market column; a vacant lot has no fit item and the
// later signs move up.
TEST_F(H299BunTest, LotText)
{
    const auto build = [this](std::int16_t ruikei) {
        // A standard lot without text for lot "1".
        buildSeparate({{3000000, 400000, ruikei, "1"}}, {{1000000, 400000, 0}}, false, [this](ReportBuilder& b) {
            const std::int32_t standard = b.node(9, QStringLiteral("標準"), group);
            b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(QString())}});
            b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                      {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)}});
        });
        hdb.execute(QStringLiteral("UPDATE T_TOTI SET F_TATE_RITU = 1.1, F_KYOYU_BUNBO = 10 WHERE F_BUKKEN_CODE = ?"),
                    {vb::Variant(lands[0])});
        setOption(group, "建付減価", 1);
        setOption(group, "共有持分割合", 1);
        setOption(group, "市場性修正率", 1);
    };
    build(2);
    auto m = loadH299();
    ASSERT_EQ(m->grid(7).rowCount(), 1);
    const QString area = m->option.KoteiBun_CHISEKI();
    const QString fit = MakeTatetukeText(hdb, report, lands[0]);
    const QString share = MakeKyoyuMochibunText(hdb, report, lands[0]);
    ASSERT_FALSE(fit.isEmpty());
    const QString market = MakeKakusaText(hdb, report, lands[0], 3, 0, false, false);
    ASSERT_FALSE(share.isEmpty());
    ASSERT_FALSE(market.isEmpty());
    EXPECT_EQ(GetTatetukeLabel(hdb, m->option, report, group, QStringLiteral("1"), 2), "建付増価");
    const QString text = m->MakeHoseiBun(hdb, 1).value_or("?");
    EXPECT_EQ(text, ConvTouten("\r\nイ　個別格差：必要なし\r\nウ　地積：" + area + "\r\nエ　建付増価：" + fit +
                               "　\r\nオ　共有持分割合：" + share + "　\r\nカ　市場性修正　：" + market + "　"));

    build(1);
    m = loadH299();
    EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"),
              ConvTouten("\r\nイ　個別格差：必要なし\r\nウ　地積：" + area + "\r\nエ　共有持分割合：" + share + "　\r\nオ　市場性修正　：" +
                         market + "　"));
    // Without the share and market columns, neither item.
    setOption(group, "共有持分割合", 0);
    setOption(group, "市場性修正率", 0);
    m = loadH299();
    EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"), ConvTouten("\r\nイ　個別格差：必要なし\r\nウ　地積：" + area));
}
