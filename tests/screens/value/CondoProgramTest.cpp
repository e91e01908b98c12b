// Every condominium value screen in the program: a group made by
// 「グループ新規作成」 with the screen's format opens it from its 評価額算出
// node in the main window's tree; a text typed there is stored when the user
// moves away and shows again when the node is opened again; a key typed into
// 一括価格 gives way to the sum at once; the full recalculation then runs over
// the group without a box.
#include "ManProgramFixture.h"
#include "frmH296Fixture.h"

#include "common/ShosikiNames.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "screens/value/ManValueFrame.h"

#include <gtest/gtest.h>

namespace {

struct CondoScreen {
    int format;
    const char* form;
};

class CondoProgramTest : public ManProgramTest<H296Test>, public ::testing::WithParamInterface<CondoScreen> {};

}  // namespace

TEST_P(CondoProgramTest, GroupWizardTreeAndRecalculation)
{
    ASSERT_NE(tree, nullptr);
    const CondoScreen c = GetParam();
    const QString form = QString::fromLatin1(c.form);
    group = wizardGroup(std::int16_t(c.format), QStringLiteral("マンション"), c.format, GetShosikiName(c.format));
    ASSERT_NE(group, 0);
    setOption(group, "文章自動作成", 0);

    ManValueFrame* s = openValueStep<ManValueFrame>(form);
    ASSERT_NE(s, nullptr) << c.form;
    // Each table's total stands where the page shows it, not off its right edge.
    ctl::SSScroll* page = s->Container();
    for (ctl::ImNumber* total : page->canvas()->findChildren<ctl::ImNumber*>(QStringLiteral("ImNTotal"))) {
        const QRect r(total->mapTo(page->canvas(), QPoint()), total->size());
        EXPECT_LE(r.right(), page->visibleWidth()) << ctl::arrayIndex(total);
    }
    ASSERT_TRUE(s->ImText1.contains(7));
    ASSERT_TRUE(keys::focus(s->ImText1[7]));
    keys::type(QStringLiteral("その他の記載"));
    // 一括価格 takes a key and is summed again at once.
    ctl::ImNumber* lump = s->ImNumber1.value(11);
    ASSERT_NE(lump, nullptr);
    const double sum = lump->value();
    EXPECT_FALSE(ctl::isReadOnly(lump)) << c.form;
    ASSERT_TRUE(keys::focus(lump));
    keys::type(QStringLiteral("5"));
    EXPECT_EQ(lump->value(), sum) << c.form;
    shot(*main, QStringLiteral("condo_program_") + form);

    // Away to the group node: the screen is closed and stored; back: it shows again.
    tree->clickNode(QStringLiteral("$%1").arg(group));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedForm(form), nullptr);
    EXPECT_EQ(groupText("F_SONOTA_BUN"), "その他の記載");
    EXPECT_EQ(groupText("F_UTIWAKE_TOTAL"), groupText("F_IKKATU_KAKAKU"));
    s = openValueStep<ManValueFrame>(form);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImText1[7]->text(), "その他の記載");
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The full recalculation opens the screen hidden, composes and stores it.
    setOption(group, "文章自動作成", 1);
    tree->ReCalc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(groupText("F_SONOTA_BUN"), "その他の記載");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, CondoProgramTest,
                         ::testing::Values(CondoScreen{2, "frmH23"}, CondoScreen{3, "frmH24"}, CondoScreen{4, "frmH25"},
                                           CondoScreen{5, "frmH26"}, CondoScreen{6, "frmH27"}, CondoScreen{7, "frmH28"},
                                           CondoScreen{8, "frmH291"}, CondoScreen{13, "frmH296"},
                                           CondoScreen{16, "frmH296"}, CondoScreen{17, "frmH299"},
                                           CondoScreen{20, "frmH218"}),
                         [](const ::testing::TestParamInfo<CondoScreen>& i) {
                             return std::string(i.param.form) + "_format" + std::to_string(i.param.format);
                         });

