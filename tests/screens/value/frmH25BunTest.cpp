// The cost-and-comparison condominium screen's composed texts (format 4):
// the cost table's factor breakdown (ImText1 8), the valuation table's
// correction-rate text (ImText1 20), the lot texts, and what CreateBun
// rebuilds.
#include "frmH25Fixture.h"

#include "document/KakusaTexts.h"
#include "document/TotiTexts.h"
#include "document/Touten.h"

#include <gtest/gtest.h>

namespace {

class H25BunTest : public H25Test {
protected:
    // The factor pieces the breakdown quotes, per unit: 個性率 and 市場性修正率.
    QString kosei(const M25& m, int row)
    {
        return MakeKakusaText(hdb, report, m.grid(1).row(row).node, 6, m.grid(1).value(M25::kCoKobetu, row), false,
                              false);
    }
    QString sijo(const M25& m, int row)
    {
        return MakeKakusaText(hdb, report, m.grid(1).row(row).node, 3, 0, false, false);
    }
    // A piece as a row adds it: "物件" and the number when there are several rows.
    static QString entry(const QString& label, const QString& piece)
    {
        return piece.isEmpty() ? QString() : label + piece + "　";
    }
    // A format-4 group with a unit and lot "1" holding one site code of the
    // given right, and a standard lot with `standardText`.
    void buildLot(const QString& right, const QString& standardText)
    {
        ReportBuilder b(hdb, QStringLiteral("画地文章"));
        report = b.report;
        group = b.group(QStringLiteral("Ｌ"), 4);
        const std::int32_t u = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(100.0)}});
        const std::int32_t standard = b.node(9, QStringLiteral("標準"), group);
        b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(standardText)}});
        lotSite = b.node(12, QStringLiteral("S1"), group, lot("1"));
        b.row<ClsTToti>(lotSite, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                  {ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(right)},
                                  {ClsTToti::col("F_SHAKUTI_RITU"), vb::Variant(0.6)},
                                  {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(3.0)},
                                  {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(100.0)}});
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                  {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)}});
    }
    std::int32_t lotSite = 0;
};

}  // namespace

// ウ 個性率 and エ 市場性修正率 while the co-ownership columns are hidden;
// shown, the share takes エ and lists the rows whose shares are not whole,
// and without such a row its sign stays used; never an empty line.
TEST_F(H25BunTest, CostTableBreakdown)
{
    buildH25({{1000000, 0, 0}, {2000000, 0, 0}});
    const struct {
        std::int32_t kyoyu;
        double bunsi1, bunbo1;
        const char* shareLine;  // "" none
        const char* marketSign;
    } cases[] = {
        {0, 1, 2, "", "エ"},
        {1, 1, 2, "エ　共有持分割合：物件%1 1/2　", "オ"},
        {1, 3, 3, "", "オ"},
    };
    for (const auto& c : cases) {
        setOption(group, "共有持分割合", c.kyoyu);
        auto m = loadH25();
        ValueGrid& t = m->grid(1);
        t.setValue(M25::kCoBunsi, 1, c.bunsi1);
        t.setValue(M25::kCoBunbo, 1, c.bunbo1);
        t.setValue(M25::kCoBunsi, 2, 5);
        t.setValue(M25::kCoBunbo, 2, 5);
        const QString no1 = "物件" + t.text(3, 1) + " ", no2 = "物件" + t.text(3, 2) + " ";
        QString expected = "ウ　個　　性　　率 ：" + entry(no1, kosei(*m, 1)) + entry(no2, kosei(*m, 2));
        if (*c.shareLine)
            expected += "\r\n" + QString::fromUtf8(c.shareLine).arg(t.text(3, 1));
        expected += "\r\n" + QString::fromUtf8(c.marketSign) + "　市場性修正率　 ：" + entry(no1, sijo(*m, 1)) +
                    entry(no2, sijo(*m, 2));
        const QString text = m->MakeBun2(hdb).value_or("?");
        EXPECT_EQ(text, ConvTouten(expected)) << c.kyoyu << " " << c.bunsi1;
        EXPECT_FALSE(text.contains("\r\n\r\n"));
        EXPECT_FALSE(text.endsWith("\r\n"));
    }
    // A single property: no labels.
    buildH25({{1000000, 0, 0}});
    auto m = loadH25();
    EXPECT_EQ(m->MakeSekisanHoseiBun(hdb), ConvTouten("ウ　個　　性　　率 ：" + entry("", kosei(*m, 1)) +
                                                       "\r\nエ　市場性修正率　 ：" + entry("", sijo(*m, 1))));
}

// The valuation table's rates from "ア": only shown columns take a sign;
// "競売市場性修正率" 1 with a row at 0.7 gives its sentence; several rows
// name each listed row by "物件" and its number.
TEST_F(H25BunTest, CorrectionRateText)
{
    const QString none = "必要なし";
    const struct {
        std::int32_t quelboOption;
        double sijo1, quelbo1;
        int units;
        QString expected;
    } cases[] = {
        {0, 1, 1, 1,
         "イ　市 場 性 修 正 率 ：" + none + "\r\nウ　競売市場性修正率　：" + none + "\r\nエ　占　有　減　価　率：" +
             none + "\r\nオ　その他の控除減価　：" + none},
        {1, 1, 0.7, 1,
         "イ　市 場 性 修 正 率 ：" + none +
             "\r\nウ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\nエ　占　有　減　価　率：" +
             none + "\r\nオ　その他の控除減価　：" + none},
        {0, 0.9, 1, 2,
         "イ　市 場 性 修 正 率 ：物件%1 0.90 \r\nウ　競売市場性修正率　：" + none + "\r\nエ　占　有　減　価　率：" +
             none + "\r\nオ　その他の控除減価　：" + none},
    };
    for (const auto& c : cases) {
        buildH25(std::vector<Unit>(std::size_t(c.units), Unit{1000000, 0, 0}));
        setOption(group, "占有減価", 0);
        setOption(group, "その他の控除減価", 0);
        setOption(group, "競売市場性修正率", c.quelboOption);
        setKeta(group, "市場性修正率", 2);
        auto m = loadH25();
        ValueGrid& t = m->grid(2);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int col : {M25::kHySijo, M25::kHyQuelbo, M25::kHySenyu, M25::kHyKojo})
                t.setValue(col, r, 1);
        t.setValue(M25::kHySijo, 1, c.sijo1);
        t.setValue(M25::kHyQuelbo, 1, c.quelbo1);
        const QString expected = c.units > 1 ? c.expected.arg(t.text(3, 1)) : c.expected;
        EXPECT_EQ(m->MakeBun(hdb).value_or("?"), ConvTouten(expected)) << c.quelboOption << " " << c.units;
    }
}

// The lot text: an empty standard-lot text leaves a leading line break;
// the 権利割合 item only while some site right is not "所有権"; 建付 by the
// site code's label; no labels for a single land.
TEST_F(H25BunTest, LotTexts)
{
    const struct {
        const char* right;
        const char* standard;
        bool rightItem;
    } cases[] = {
        {"所有権", "", false},
        {"借地権", "標準の文", true},
    };
    for (const auto& c : cases) {
        buildLot(QString::fromUtf8(c.right), QString::fromUtf8(c.standard));
        auto m = loadH25();
        ASSERT_EQ(m->grid(7).rowCount(), 1);
        EXPECT_EQ(m->grid(3).hidden(11), !c.rightItem);
        const QString fit = MakeTatetukeText(hdb, report, lotSite);
        const QString naiyo = MakeSikitiNaiyoText(hdb, report, lotSite);
        QString expected = QString::fromUtf8(c.standard) + "\r\nイ　個別格差：必要なし\r\nウ　地積：" +
                           m->option.KoteiBun_CHISEKI() + "\r\nエ　" +
                           GetTatetukeLabel(hdb, m->option, report, group, QStringLiteral("1"), 12) + "：" +
                           (fit.isEmpty() ? QStringLiteral("必要なし") : fit + "　");
        if (c.rightItem) {
            ASSERT_FALSE(naiyo.isEmpty());
            expected += "\r\nオ　権利割合：" + naiyo + "　";
        }
        // The share stands bare here, not worded by the right's kind.
        const QString share = MakeSikitiRituText(hdb, report, lotSite, 0);
        ASSERT_FALSE(share.isEmpty());
            expected += QString("\r\n") + (c.rightItem ? "カ" : "オ") + "　敷地権割合：" + share + "　";
        EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"), ConvTouten(expected)) << c.right;
    }
}

// CreateBun rebuilds the lot texts and ImText1 (20) and leaves ImText1 (8)
// as it was; with "文章自動作成" 0 it changes nothing.
TEST_F(H25BunTest, CreateBunLeavesTheCostBreakdown)
{
    for (std::int32_t autoText : {1, 0}) {
        buildLot(QStringLiteral("所有権"), QStringLiteral("標準の文"));
        setOption(group, "文章自動作成", autoText);
        auto m = loadH25();
        m->SetText(8, QStringLiteral("手で書いた内訳"));
        m->SetText(20, QStringLiteral("古い文"));
        m->grid(7).setText(6, 1, QStringLiteral("古い画地の文"));
        EXPECT_EQ(m->CreateBun(hdb), autoText != 0);
        EXPECT_EQ(m->Text(8), "手で書いた内訳");
        EXPECT_EQ(m->Text(20) == "古い文", autoText == 0);
        EXPECT_EQ(m->grid(7).text(6, 1) == "古い画地の文", autoText == 0);
        if (autoText != 0) {
            EXPECT_TRUE(m->Text(20).startsWith("イ　"));
            EXPECT_TRUE(m->grid(7).text(6, 1).startsWith(ConvTouten("標準の文\r\nイ")));
        }
    }
}
