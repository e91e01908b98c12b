// Typing into the land screens as a user does, key by key into the windows
// the tree opens by name: the box being typed in keeps what was typed while
// the screen recomputes around it, and a price too large for its box shows
// one error box, leaves the screen recomputing and is not saved unseen.
#include "screens/land/frmH20Fixture.h"
#include "screens/land/LandForms.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "screens/general/TreeOpenedScreen.h"

#include <QWidget>

namespace {

class LandTypingTest : public LandOverviewTest {
protected:
    static constexpr std::int32_t kLot = 150;

    void SetUp() override
    {
        LandOverviewTest::SetUp();
        RegisterLandForms();
        node(kLot, "標1", 9, 20, kGroup, kGroup, -1, "");
    }
    double toti(std::int32_t land, const char* column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(land)});
        return rs.eof() ? -1 : CnvNumVal(rs.value(0));
    }

    void TearDown() override
    {
        screen.close();
        LandOverviewTest::TearDown();
    }
    ReportScreenFrame* open(const char* name, std::int32_t node)
    {
        return screen.open(name, reportFolder, report, node);
    }
    void close() { screen.close(); }

    TreeOpenedScreen screen;
};

}  // namespace

TEST_F(LandTypingTest, StandardLotBoxesShowWhatIsTypedKeyByKey)
{
    struct Case {
        int box;
        const char* typed;
        QStringList seen;   // after each key
        const char* shown;  // after leaving the box
    };
    const Case cases[] = {
        {3, "123", {"1", "12", "123"}, "123"},                                          // 公示等価格
        {0, "123.45", {"1", "12", "123", "123.", "123.4", "123.45"}, "123.45"},         // 地積
        {11, "2.5", {"2", "2.", "2.5"}, "2.5"},                                         // 対前年変動率
        {4, "60", {"6", "60"}, "60"},                                                   // 建ぺい率
    };
    ReportScreenFrame* s = open("frmH80", kLot);
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        ctl::ImNumber* box = s->ImNumber1[c.box];
        ASSERT_TRUE(keys::focus(box)) << c.box;
        EXPECT_EQ(keys::typeSeen(box, QString::fromLatin1(c.typed)), c.seen) << c.box;
        ASSERT_TRUE(keys::focus(s->ImNumber1[c.box == 3 ? 0 : 3]));
        EXPECT_EQ(box->text(), c.shown) << c.box;
    }
    close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LandTypingTest, APriceTooLargeForItsBoxShowsOneBoxAndTheScreenGoesOn)
{
    ReportScreenFrame* s = open("frmH30", 101);
    ASSERT_NE(s, nullptr);
    s->ImNumber1[3]->setValue(50000);  // as a picked standard lot would
    s->ImNumber1[2]->setValue(0.95);
    ctl::ImNumber* market = s->ImNumber1[6];  // 市場性修正
    ctl::ImNumber* price = s->ImNumber1[7];   // 建付地価格
    ASSERT_TRUE(market->isEnabled());
    ASSERT_TRUE(keys::focus(market));
    // 50,000 × 0.95 × 1,000.5 × 99,999,999 needs sixteen digits.
    EXPECT_EQ(keys::typeSeen(market, "99999999"),
              QStringList({"9", "99", "999", "9999", "99999", "999999", "9999999", "99999999"}));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "エラー番号：380 プロパティの値が不正です。");
    EXPECT_TRUE(price->isEmpty());
    // Back to a sound rate: the screen recomputes, and no further box.
    ASSERT_TRUE(keys::focus(market));
    EXPECT_EQ(keys::typeSeen(market, "1.1").last(), "1.1");
    EXPECT_NEAR(price->value(), 52276125, 1000);  // rounded by the option set
    EXPECT_EQ(boxes.count(), 1);
    // Too large again, then saved as shown: the price box stays empty.
    ASSERT_TRUE(keys::focus(market));
    keys::type("99999999");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(price->isEmpty());
    close();
    EXPECT_EQ(toti(101, "F_TOTI_SIJO_RITU"), 99999999);
    EXPECT_EQ(toti(101, "F_KISO_KAKAKU"), 0);
}

TEST_F(LandTypingTest, TextBoxesHoldTheirColumnsLengthInBytes)
{
    ReportScreenFrame* s = open("frmH30", 101);
    ASSERT_NE(s, nullptr);
    ctl::ImText* naiyo = s->ImText1[24];  // F_SIKITI_NAIYO: 20 bytes
    s->sspJump_Click(1);
    ASSERT_TRUE(keys::focus(naiyo));
    keys::type("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(naiyo->text(), "ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(keys::focus(naiyo));
    keys::type(QStringLiteral("あいうえおかきくけこさし"));
    EXPECT_EQ(naiyo->text(), QStringLiteral("あいうえおかきくけこ"));
    close();
    dao::Recordset rs = hdb.openSnapshot("SELECT F_SIKITI_NAIYO FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                                         {vb::Variant(report), vb::Variant(std::int32_t(101))});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvStrVal(rs.value(0)), QStringLiteral("あいうえおかきくけこ"));
}

TEST_F(LandTypingTest, StandardLotUseCodeRefusesDigitsPastItsRangeAndTheScreenGoesOn)
{
    ReportScreenFrame* s = open("frmH80", kLot);
    ASSERT_NE(s, nullptr);
    ctl::ImNumber* use = s->ImNumber1[22];  // 土地用途区分コード, a whole 32-bit number in the point number
    ASSERT_TRUE(keys::focus(use));
    const QString typed = QStringLiteral("999999999999999999");
    keys::type(typed);
    EXPECT_TRUE(typed.startsWith(use->text())) << use->text().toStdString();
    EXPECT_LE(use->value(), 2147483647.0);
    EXPECT_EQ(boxes.count(), 0);
    // The screen still computes the standard price from the case price.
    ctl::ImNumber* price = s->ImNumber1[3];
    ASSERT_TRUE(keys::focus(price));
    keys::type("50000");
    const QString first = s->ImNumber1[27]->text();
    ASSERT_TRUE(keys::focus(price));
    price->selectAll();
    keys::type("60000");
    EXPECT_NE(s->ImNumber1[27]->text(), first);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LandTypingTest, AStoredUseCodeTheBoxCannotHoldIsDroppedOnceAndTheScreenGoesOn)
{
    hdb.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, F_JIREI_NAME2) "
                "VALUES (1, ?, ?, 0, 1e12)",
                {vb::Variant(report), vb::Variant(kLot)});
    ReportScreenFrame* s = open("frmH80", kLot);
    ASSERT_NE(s, nullptr);
    const int atOpening = boxes.count();
    EXPECT_EQ(atOpening, 1);
    EXPECT_LE(s->ImNumber1[22]->value(), 2147483647.0);
    ctl::ImNumber* price = s->ImNumber1[3];
    ASSERT_TRUE(keys::focus(price));
    keys::type("50000");
    EXPECT_FALSE(s->ImNumber1[27]->text().isEmpty());
    EXPECT_EQ(boxes.count(), atOpening);
    // Its save stores nothing over the row it could not read, and says so.
    s->Save_Data();
    ASSERT_EQ(boxes.count(), atOpening + 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("読み込めなかった"))) << boxes.last().text.toStdString();
    close();
    EXPECT_EQ(boxes.count(), atOpening + 1);
    dao::Recordset rs = hdb.openSnapshot("SELECT F_JIREI_NAME2 FROM T_HYOJUN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                                         {vb::Variant(report), vb::Variant(kLot)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvNumVal(rs.value(0)), 1e12);
}
