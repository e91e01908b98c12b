// The standard condominium screen's composed texts: the correction-rate
// breakdown by sections of the valuation grid, the reconciliation and
// occupancy sentence, and the lot texts of grid 7.
#include "frmH296Fixture.h"

#include "document/TotiTexts.h"
#include "document/Touten.h"
#include "screens/value/ValueLayout.h"

#include <gtest/gtest.h>

namespace {

class H296BunTest : public H296Test {
protected:
    // Only the given columns of grid 2 shown among the rate sections'.
    static void showOnly(M& m, std::initializer_list<int> cols)
    {
        ValueGrid& t = m.grid(2);
        for (int c : {M::kHySenyuBefore, M::kHySijo, M::kHyQuelbo, M::kHySenyu, M::kHySenyuGaku, M::kHyTaino,
                      M::kHyKojo, M::kHyKojoGaku, M::kHyHikiuke})
            t.column(c).hidden = true;
        for (int c : cols)
            t.column(c).hidden = false;
    }
    // A format-16 group with a unit and lot "1" of the given lands
    // (F_RUIKEI, F_TATE_RITU each) and a standard lot with `standardText`.
    void buildLot(const std::vector<std::pair<std::int16_t, double>>& lands, const QString& standardText)
    {
        ReportBuilder b(hdb, QStringLiteral("画地文章"));
        report = b.report;
        group = b.group(QStringLiteral("Ｌ"), 16);
        const std::int32_t u = b.node(5, QStringLiteral("101"), group);
        b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(100.0)}});
        std::int32_t standard = 0;
        if (!standardText.isNull()) {
            standard = b.node(9, QStringLiteral("標準"), group);
            b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(standardText)}});
        }
        lotStandard = standard;
        lotLands.clear();
        for (std::size_t i = 0; i < lands.size(); ++i) {
            const std::int32_t l = b.node(2, QString::number(int(i) + 1), group, lot("1"));
            b.row<ClsTToti>(l, {{ClsTToti::col("F_RUIKEI"), vb::Variant(lands[i].first)},
                                {ClsTToti::col("F_TATE_RITU"), vb::Variant(lands[i].second)},
                                {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(3.0)},
                                {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(100.0)}});
            lotLands.push_back(l);
        }
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                  {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)}});
    }
    std::vector<std::int32_t> lotLands;
    std::int32_t lotStandard = 0;

    static void setAll(M& m, int col, double v)
    {
        for (int r = 1; r <= m.grid(2).rowCount(); ++r)
            m.grid(2).setValue(col, r, v);
    }
};

}  // namespace

// One row starts at "イ" without labels; the market and arrears sections
// with every factor 1 read "必要なし"; the other deduction without any
// deduction gives its alternative sentence; the auction rule by its option.
TEST_F(H296BunTest, RateTextOneRow)
{
    buildGroup({{1000000, 500000, 0}});
    const struct {
        std::int32_t setting;
        double sijo, quelbo, taino, kojo;
        QString expected;
    } cases[] = {
        {1, 1, 1, 1, 1,
         "イ　市　場　性　修　正：必要なし\r\n"
         "ウ　競売市場性修正　　：必要なし\r\n"
         "エ　滞納管理費等相当額：必要なし\r\n"
         "オ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。"},
        {1, 0.9, 0.7, 0.95, 0.98,
         "イ　市　場　性　修　正：地域における中古マンション市場の取引動向等を考慮した。\r\n"
         "ウ　競売市場性修正　　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\n"
         "エ　滞納管理費等相当額：代金納付に至る間の管理費等の滞納相当額を考慮した。\r\n"
         "オ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除する。"},
        {2, 1, 0.7, 0, 0,
         "イ　市　場　性　修　正：必要なし\r\n"
         "ウ　競売市場性修正　　：「第２　評価の条件」欄記載の競売市場の特殊性による修正率\r\n"
         "エ　滞納管理費等相当額：必要なし\r\n"
         "オ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。"},
    };
    for (const auto& c : cases) {
        setOption(group, "競売市場性修正率", c.setting);
        auto m = loadH296();
        showOnly(*m, {M::kHySijo, M::kHyQuelbo, M::kHyTaino, M::kHyKojo});
        setAll(*m, M::kHySijo, c.sijo);
        setAll(*m, M::kHyQuelbo, c.quelbo);
        setAll(*m, M::kHyTaino, c.taino);
        setAll(*m, M::kHyKojo, c.kojo);
        EXPECT_EQ(m->MakeBun(hdb).value_or("?"), c.expected) << c.setting << " " << c.sijo;
    }
}

// Two rows start at "ウ"; a listed column names each row by "物件" and its
// number; the amount form of the other deduction counts amounts not 0.
TEST_F(H296BunTest, RateTextSeveralRows)
{
    buildGroup({{1000000, 500000, 0}, {1000000, 500000, 0}});
    setOption(group, "競売市場性修正率", 0);
    auto m = loadH296();
    ASSERT_EQ(m->grid(2).rowCount(), 2);
    showOnly(*m, {M::kHyQuelbo, M::kHyKojoGaku, M::kHyHikiuke});
    m->grid(2).setValue(M::kHyQuelbo, 1, 0.7);
    m->grid(2).setValue(M::kHyQuelbo, 2, 1);
    setAll(*m, M::kHyKojoGaku, 0);
    m->grid(2).setValue(M::kHyKojoGaku, 2, 5000);
    setAll(*m, M::kHyHikiuke, 0);
    const QString q = m->grid(2).text(M::kHyQuelbo, 1);
    const QString no = m->grid(2).text(3, 1);
    EXPECT_EQ(m->MakeBun(hdb).value_or("?"),
              "ウ　競売市場性修正　　：物件" + no + " " + q + " \r\n"
              "エ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除する。\r\n"
              "オ　引受債務相当額　　：必要なし");
}

// 15.107's example and the occupancy forms: rates as 100 times with "％",
// amounts as shown with "概ね" and "円"; the comparison price keeps its name.
TEST_F(H296BunTest, ReconciliationSentence)
{
    buildGroup({{1000000, 500000, 900000}});
    const QString head = "※物件の個別性を反映した①と市場の実勢を反映した②を2：1で加重平均後、調整した。\r\nイ　占有減価修正：";
    const QString lease = "目的物件には、最先順位の抵当権に優先する賃借権が付着するため、当該権利に基づく占有減価修正を";
    const struct {
        std::int32_t setting;
        double seki, hijun;
        QString tail;
    } cases[] = {
        {1, 0, 0, "\r\n必要なし"},
        {1, 0.85, 0, lease + "積算価格85％と判定した。"},
        {1, 0.85, 0.9, lease + "積算価格85％比準価格価格90％と判定した。"},
        {2, 1234567, 0, lease + "概ね積算価格1,234,567円と判定した。"},
        {2, 0, 300000, lease + "概ね比準価格価格300,000円と判定した。"},
    };
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.setting);
        auto m = loadH296();
        m->SetNumber(17, 1500000);
        m->SetNumber(18, 900000);
        m->SetNumber(0, 0);
        m->SetNumber(28, 2);
        m->SetNumber(31, 1);
        m->SetNumber(2, c.seki);
        m->SetNumber(3, c.hijun);
        EXPECT_EQ(m->MakeBun2(hdb).value_or("?"), head + c.tail) << c.setting << " " << c.seki;
    }
    // All three present, numbered in order.
    auto m = loadH296();
    m->SetNumber(17, 1);
    m->SetNumber(18, 1);
    m->SetNumber(0, 1);
    m->SetNumber(28, 1);
    m->SetNumber(31, 1);
    m->SetNumber(1, 1);
    m->SetNumber(2, 0);
    m->SetNumber(3, 0);
    EXPECT_EQ(m->MakeBun2(hdb).value_or("?"),
              "※物件の個別性を反映した①と市場の実勢を反映した②と収益性を反映した③を1：1：1で加重平均後、調整した。"
              "\r\nイ　占有減価修正：\r\n必要なし");
}

// The lot text: the standard lot's text, then one line per kept item. A
// vacant lot has no building-fit item; one land writes no labels, several
// "物件" and the number; "建付減価" Settei2 1 keeps the first fit text only;
// a standard text ending in a line break gets no second one, an empty one
// leaves the lot text starting with a line break.
TEST_F(H296BunTest, LotTexts)
{
    const auto share = [this](std::int32_t land) { return MakeSikitiRituText(hdb, report, land, 1); };
    const auto fit = [this](std::int32_t land) { return MakeTatetukeText(hdb, report, land); };
    {
        buildLot({{1, 0}}, QString());
        auto m = loadH296();
        ASSERT_GE(m->grid(7).rowCount(), 1);
        const QString area = m->option.KoteiBun_CHISEKI();
        ASSERT_FALSE(share(lotLands[0]).isEmpty());
        EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"),
                  ConvTouten("\r\nイ　個別格差：必要なし\r\nウ　地積：" + area + "\r\nエ　敷地権割合：" +
                             share(lotLands[0]) + "　"));
    }
    {
        // A lot without valued lands: the standard lot's text alone.
        buildLot({}, QStringLiteral("標準だけ"));
        auto m = loadH296();
        // The lot table lists lots by their lands: the row is put in as a stale one would stand.
        ValueGrid& h = m->grid(7);
        if (h.rowCount() == 0)
            h.addRow(0, 0, QString(), QString());
        h.setText(value::kLotNo, 1, QStringLiteral("1"));
        h.setValue(value::kHoseiHyojun, 1, lotStandard);
        EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"), ConvTouten(QStringLiteral("標準だけ")));
    }
    {
        buildLot({{2, 0.9}, {2, 0.8}}, QStringLiteral("標準の文\r\n"));
        auto m = loadH296();
        const QString area = m->option.KoteiBun_CHISEKI();
        ASSERT_FALSE(fit(lotLands[0]).isEmpty());
        const QString label = GetTatetukeLabel(hdb, m->option, report, group, QStringLiteral("1"), 12);
        EXPECT_EQ(m->MakeHoseiBun(hdb, 1).value_or("?"),
                  ConvTouten("標準の文\r\nイ　個別格差：必要なし\r\nウ　地積：" + area + "\r\nエ　" + label + "：物件1 " +
                             fit(lotLands[0]) + "　物件2 " + fit(lotLands[1]) + "　\r\nオ　敷地権割合：物件1 " +
                             share(lotLands[0]) + "　物件2 " + share(lotLands[1]) + "　"));
        option(group, QStringLiteral("建付減価"), m->option.Settei("建付減価"), 1);
        m = loadH296();
        const QString text = m->MakeHoseiBun(hdb, 1).value_or("?");
        EXPECT_TRUE(text.contains(ConvTouten("：" + fit(lotLands[0]) + "\r\nオ"))) << text.toStdString();
        // "敷地利用権割合" Settei2 1: the share pieces without labels.
        option(group, QStringLiteral("敷地利用権割合"), m->option.Settei("敷地利用権割合"), 1);
        m = loadH296();
        const QString plain = m->MakeHoseiBun(hdb, 1).value_or("?");
        EXPECT_TRUE(plain.endsWith(ConvTouten("オ　敷地権割合：" + share(lotLands[0]) + "　" + share(lotLands[1]) + "　")))
            << plain.toStdString();
    }
}
