// The composed texts of the cost-and-comparison condominium screen with the
// site right valued separately (format 5): the valuation table's
// correction-rate text (ImText1 20) by the shown columns and the auction
// option, and the lot texts with their four items.
#include "frmH26Fixture.h"

#include "document/TotiTexts.h"
#include "screens/value/ValueLayout.h"

#include <gtest/gtest.h>

namespace {

class H26BunTest : public H26Test {
protected:
    // The lot-correction row of the lot.
    static int lotRow(const ManValueModel& m, const QString& lotNo)
    {
        const ValueGrid& h = m.grid(value::kHosei);
        for (int r = 1; r <= h.rowCount(); ++r)
            if (h.text(value::kLotNo, r) == lotNo)
                return r;
        return 0;
    }
};

}  // namespace

// "占有減価" 2 and "その他の控除減価" 1: イ 市場性修正率, ウ 競売市場性修正率,
// エ 占有減価額, オ その他の控除減価 (an amount); rows at 0 or 1 are not listed.
TEST_F(H26BunTest, RateTextByTheShownColumns)
{
    buildProps({{5, 1000000, 0}, {5, 1000000, 0}}, 2000000);
    setOption(group, "占有減価", 2);
    setOption(group, "その他の控除減価", 1);
    setOption(group, "競売市場性修正率", 0);
    auto m = loadH26();
    ValueGrid& t = m->grid(M6::kHyoka);
    for (const auto& [col, v] : {std::pair{int(M6::kVaSijo), 0.9}, std::pair{int(M6::kVaQuelbo), 1.0},
                                 std::pair{int(M6::kVaSenyuGaku), 30000.0}, std::pair{int(M6::kVaKojoGaku), 0.0}})
        t.setValue(col, 1, v);
    for (int col : {int(M6::kVaSijo), int(M6::kVaQuelbo)})
        t.setValue(col, 2, 1);
    const QStringList lines = m->MakeBun(hdb)->split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
    EXPECT_EQ(lines[0], "イ　市 場 性 修 正 率 ：物件101 " + t.text(M6::kVaSijo, 1) + " ");
    EXPECT_EQ(lines[1], "ウ　競売市場性修正率　：必要なし");
    EXPECT_EQ(lines[2], "エ　占　有　減　価　額：物件101 " + t.text(M6::kVaSenyuGaku, 1) + "円 ");
    EXPECT_EQ(lines[3], "オ　その他の控除減価　：必要なし");
}

// "競売市場性修正率" 1: "必要なし" while every row's rate is 0 or 1, its
// sentence once a row is at 0.7; a one-row table lists without labels.
TEST_F(H26BunTest, AuctionSentenceAndOneRow)
{
    buildProps({{5, 1000000, 0}}, 1000000);
    setOption(group, "競売市場性修正率", 1);
    setOption(group, "占有減価", 0);
    auto m = loadH26();
    ValueGrid& t = m->grid(M6::kHyoka);
    t.setValue(M6::kVaQuelbo, 1, 0);
    t.setValue(M6::kVaSijo, 1, 0.85);
    QStringList lines = m->MakeBun(hdb)->split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "イ　市 場 性 修 正 率 ：" + t.text(M6::kVaSijo, 1) + " ");
    EXPECT_EQ(lines[1], "ウ　競売市場性修正率　：必要なし");
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("エ　占　有　減　価　率："))) << lines[2].toStdString();
    t.setValue(M6::kVaQuelbo, 1, 0.7);
    lines = m->MakeBun(hdb)->split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[1], "ウ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。");
}

// The lot text of a built-on lot without a standard lot: a leading line
// break, イ 個別格差 ("必要なし" without a text), ウ 地積, エ the building fit;
// the co-ownership item オ only while the site-share table shows its share
// columns. A vacant lot has no building-fit item.
TEST_F(H26BunTest, LotTextItems)
{
    for (const std::int32_t kyoyu : {0, 1}) {
        buildH26();
        setOption(group, "共有持分割合", kyoyu);
        setRecord("T_TOTI", landA, "F_KYOYU_BUNSI", vb::Variant(1.0));
        setRecord("T_TOTI", landA, "F_KYOYU_BUNBO", vb::Variant(3.0));
        auto m = loadH26();
        const auto text = m->MakeHoseiBun(hdb, lotRow(*m, QStringLiteral("1")));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->startsWith(QStringLiteral("\r\nイ　個別格差：0.98補正　\r\nウ　地積：登記記載の地積。")))
            << text->toStdString();
        const QStringList lines = text->mid(2).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), kyoyu == 1 ? 4 : 3) << text->toStdString();
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("エ　建付"))) << lines[2].toStdString();
        if (kyoyu == 1) {
            EXPECT_EQ(lines[3], "オ　共有持分割合：" + MakeKyoyuMochibunText(hdb, report, landA) + "　");
        }
        const auto vacant = m->MakeHoseiBun(hdb, lotRow(*m, QStringLiteral("2")));
        ASSERT_TRUE(vacant);
        EXPECT_FALSE(vacant->contains(QStringLiteral("建付"))) << vacant->toStdString();
        const auto member = m->MakeHoseiBun(hdb, lotRow(*m, QStringLiteral("3")));
        ASSERT_TRUE(member);
        EXPECT_TRUE(member->startsWith(QStringLiteral("\r\nイ　個別格差：必要なし\r\n"))) << member->toStdString();
    }
}
