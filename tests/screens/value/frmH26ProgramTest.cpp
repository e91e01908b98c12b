// The cost-and-comparison condominium screen with the site right valued
// separately in the program: a group made by 「グループ新規作成」 with format
// "４－２マンション分離(原価法＋比準)" opens it from its 評価額算出 node in the
// main window's tree; the weights typed by keys come back after moving away
// and back, the hidden land text survives; the full recalculation rebuilds
// the lots and the rate text only when the group composes.
#include "frmH26Fixture.h"
#include "ManProgramFixture.h"

#include "document/BukkenRecord.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/frmH26.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class H26ProgramTest : public ManProgramTest<H26Test> {
protected:
    frmH26* openValueStep() { return ManProgramTest::openValueStep<frmH26>(QStringLiteral("frmH26")); }
    // The group's properties given what their own screens store: built-on
    // lands giving their site rights up, units with building, site-right and
    // comparison prices.
    void priceProperties()
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ?"),
            {vb::Variant(report), vb::Variant(group)});
        std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
        for (; !rs.eof(); rs.moveNext())
            nodes.emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
        for (const auto& [code, kind] : nodes) {
            if (kind != 2 && kind != 5)
                continue;
            std::unique_ptr<TableRecord> rec = NewBukkenRec(kind);
            rec->Clear();
            const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(code)};
            rec->ReadLinkRow(hdb, keys);
            if (kind == 5) {
                rec->COLDATA("F_KISO_KAKAKU", vb::Variant(6000000.0));
                rec->COLDATA("F_SIKITI_KAKAKU", vb::Variant(2000000.0));
                rec->COLDATA("F_HIJUN_KAKAKU", vb::Variant(7000000.0));
                ++units;
            } else {
                rec->COLDATA("F_RUIKEI", vb::Variant(std::int16_t(2)));
                rec->COLDATA("F_KISO_KAKAKU", vb::Variant(10000000.0));
                rec->COLDATA("F_SIKITI_KAKAKU", vb::Variant(4000000.0));
                ++lands;
            }
            rec->WriteLinkRow(hdb, keys);
        }
    }
    int units = 0, lands = 0;
};

}  // namespace

TEST_F(H26ProgramTest, GroupWizardTreeAndRecalculation)
{
    group = wizardGroup(5, QStringLiteral("分離"), 5, QStringLiteral("４－２マンション分離(原価法＋比準)"));
    ASSERT_NE(group, 0);
    priceProperties();
    ASSERT_GT(units, 0);
    ASSERT_GT(lands, 0);
    ClsTGroup row;
    row.Clear();
    row.ReadLinkRow(hdb, {vb::Variant(report), vb::Variant(group)});
    row.COLDATA("F_TOTI_RIYU_BUN", vb::Variant(QStringLiteral("画面にない文章")));
    row.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(group)});
    setOption(group, "文章自動作成", 0);
    const double cost = units * 8000000.0 + lands * 6000000.0;

    frmH26* s = openValueStep();
    ASSERT_NE(s, nullptr);
    // Page 1's totals stand where the page shows them, not off its right edge.
    ctl::SSScroll* page = s->Container();
    ASSERT_EQ(page->hPosition(), 0);
    for (int index : {3, 4, 1}) {
        ctl::ImNumber* total = s->ImNTotal.value(index);
        ASSERT_NE(total, nullptr);
        const QRect r(total->mapTo(page->viewport(), QPoint()), total->size());
        EXPECT_GE(r.left(), 0) << index;
        EXPECT_LE(r.right(), page->visibleWidth()) << index;
    }
    shot(*main, QStringLiteral("h26_program_p1"));
    EXPECT_EQ(s->ImNumber1[17]->value(), cost);
    EXPECT_EQ(s->ImNumber1[18]->value(), units * 7000000.0);
    s->sspJump_Click(2);
    typeNumber(*s, 28, "3");
    typeNumber(*s, 31, "1");
    typeNumber(*s, 33, "9000000");
    EXPECT_EQ(s->ImNumber1[32]->value(), std::round((cost * 3 + units * 7000000.0) / 4));
    EXPECT_EQ(s->ImNumber1[11]->value(), s->H26().Number(11));
    ASSERT_TRUE(keys::focus(s->ImText1[20]));
    keys::type(QStringLiteral("手書き"));
    shot(*main, QStringLiteral("h26_program"));

    // Away to the group node and back.
    tree->clickNode(QStringLiteral("$%1").arg(group));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH26")), nullptr);
    EXPECT_EQ(groupText("F_SEKISAN_KAJU"), "3");
    EXPECT_EQ(groupText("F_HIJUN_KAJU"), "1");
    EXPECT_EQ(groupText("F_TOTI_RIYU_BUN"), "画面にない文章");
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), groupText("F_IKKATU_KAKAKU"));
    s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImNumber1[28]->value(), 3);
    EXPECT_EQ(s->ImNumber1[31]->value(), 1);
    EXPECT_EQ(s->ImNumber1[33]->value(), 9000000);
    EXPECT_EQ(s->ImText1[20]->text(), "手書き");
    s->sspJump_Click(2);
    shot(*main, QStringLiteral("h26_program_back"));

    // The full recalculation: no text changes without "文章自動作成".
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(groupText("F_TOTI_HOSEI_BUN"), "手書き");
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setOption(group, "文章自動作成", 1);
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(groupText("F_TOTI_HOSEI_BUN").startsWith(QStringLiteral("イ　"))) << groupText("F_TOTI_HOSEI_BUN").toStdString();
    EXPECT_EQ(groupText("F_TOTI_RIYU_BUN"), "画面にない文章");
    EXPECT_EQ(groupText("F_SEKISAN_KAJU"), "3");
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
                                   "AND F_HOSEI_BUN LIKE ?"),
                    {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("%地積%"))}),
              0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

#include "moc_ManProgramFixture.cpp"
