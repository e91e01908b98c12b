// The one-piece condominium cost screen in the program: a group made by
// 「グループ新規作成」 with format "３－１マンション一体(原価法)" opens it from
// its 評価額算出 node in the main window's tree; what was typed shows again
// after moving away and back; the full recalculation rebuilds the texts only
// when the group composes.
#include "frmH23Fixture.h"
#include "ManProgramFixture.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/value/frmH23.h"

#include <gtest/gtest.h>

namespace {

class H23ProgramTest : public ManProgramTest<H23Test> {
protected:
    // Hides the base's template of the same name, so the test need not repeat the form type. The
    // name given here is also the one FindLoadedForm is asked for below.
    frmH23* openValueStep() { return ManProgramTest::openValueStep<frmH23>(QStringLiteral("frmH23")); }
};

}  // namespace

TEST_F(H23ProgramTest, GroupWizardTreeAndRecalculation)
{
    // The code stays in the fixture's group, since the queries, the option calls and the tree
    // click below all need it.
    group = wizardGroup(2, QStringLiteral("一体"), 2, QStringLiteral("３－１マンション一体(原価法)"));
    ASSERT_NE(group, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1"),
                    {vb::Variant(report)}),
              1);
    // MIN yields a single code even if several units hang under the group.
    const std::int32_t unit = count(QStringLiteral("SELECT MIN(F_CODE) FROM T_TREE WHERE F_LINK_CODE = ? "
                                                   "AND F_PARENT_NO = ? AND F_BUKKEN_TYPE = 5"),
                                    {vb::Variant(report), vb::Variant(group)});
    ASSERT_NE(unit, 0);
    // The unit's prices as its own screen would have stored them.
    ClsTMan man;
    man.Clear();
    // The screen adds the two prices: 3,000,000 + 1,000,000 gives the 4,000,000 expected in table
    // 1.
    man.COLDATA(ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(3000000.0));
    man.COLDATA(ClsTMan::col("F_SIKITI_KAKAKU"), vb::Variant(1000000.0));
    man.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(unit)});
    // With 0 the first recalculation must leave the typed texts alone; 1 is set further down for
    // the second.
    setOption(group, "文章自動作成", 0);

    frmH23* s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoSeki, 1), "4,000,000");
    ASSERT_TRUE(keys::focus(s->Combo1[1]));
    // End jumps to the last of the entries, index 5, which is later expected in F_MEN_KBN as "5".
    keys::press(Qt::Key_End);
    EXPECT_EQ(s->Combo1[1]->currentIndex(), 5);
    s->sspJump_Click(1);
    // The factor multiplies the cost price, 4,000,000 * 1.2 = 4,800,000, and the result moves on
    // to the valuation row. With one unit the lump sum is the same figure.
    typeCell(*s, 1, frmH23Model::kCoKobetu, 1, "1.2");
    EXPECT_EQ(s->Spread(2).CellText(frmH23Model::kHySeki, 1), "4,800,000");
    ASSERT_TRUE(keys::focus(s->ImText1[1]));
    keys::type(QStringLiteral("手書き"));
    ASSERT_TRUE(keys::focus(s->ImText1[20]));
    keys::type(QStringLiteral("手書き"));
    EXPECT_EQ(s->ImNumber1[11]->value(), 4800000);
    shot(*main, QStringLiteral("h23_program"));

    // Away to the group node and back.
    tree->clickNode(QStringLiteral("$%1").arg(group));
    // Runs the pending deleteLater calls at once, so the form is really gone. The pointer s
    // dangles from here until it is assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH23")), nullptr);
    // No save was called, so these columns show that leaving the screen stored it.
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), groupText("F_IKKATU_KAKAKU"));
    EXPECT_EQ(groupText("F_IKKATU_KAKAKU"), "4800000");
    EXPECT_EQ(groupText("F_MEN_KBN"), "5");
    s = openValueStep();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Combo1[1]->currentIndex(), 5);
    EXPECT_EQ(s->Spread(1).CellText(frmH23Model::kCoKobetu, 1), "1.20");
    EXPECT_EQ(s->ImText1[1]->text(), "手書き");
    EXPECT_EQ(s->ImNumber1[11]->value(), 4800000);
    s->sspJump_Click(1);
    shot(*main, QStringLiteral("h23_program_back"));

    // The full recalculation: no text changes without "文章自動作成".
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(groupText("F_SEKISAN_TUIKI_BUN"), "手書き");
    EXPECT_EQ(groupText("F_TOTI_HOSEI_BUN"), "手書き");
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), "4800000");
    // The loaded screens go before the option changes, so the second recalculation does not meet a
    // form opened under the old setting.
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setOption(group, "文章自動作成", 1);
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(groupText("F_SEKISAN_TUIKI_BUN").startsWith(QStringLiteral("ウ　個別格差　　：")))
        << groupText("F_SEKISAN_TUIKI_BUN").toStdString();
    EXPECT_TRUE(groupText("F_TOTI_HOSEI_BUN").startsWith(QStringLiteral("イ　"))) << groupText("F_TOTI_HOSEI_BUN").toStdString();
    // At least one T_KAKUTI row of the group must hold the composed text, not just T_GROUP.
    EXPECT_FALSE(count(QStringLiteral("SELECT COUNT(*) FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
                                      "AND F_HOSEI_BUN LIKE ?"),
                       {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("%個別格差%"))}) == 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

