// The wizard windows over a report: the frame's steps, caption and buttons,
// Back and Next without checks, 開始 sending the user to the step that needs
// input, the group wizard's list as it opens, and the shared-use wizard
// remembering its inputs across a cancel. With QS_WIZARD_PNG set, each step
// is also grabbed into that folder for looking at.
#include "screens/general/WizardFixture.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizGroup.h"
#include "screens/general/frmWizKobetu.h"
#include "screens/general/frmWizKyoyo.h"
#include "screens/general/frmWizShoyusha.h"
#include "screens/general/frmWizKyoyoModel.h"

#include "common/AppFolder.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/controls/ImText.h"
#include "platform/notice/MsgRecorder.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Does nothing unless the variable names a folder. Otherwise it leaves the window hidden and on
// its last step, so callers use it once their step checks are done. Files come out as
// frmWizGroup_1.png, frmWizGroup_2.png and so on.
void grabSteps(WizardFrame& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QS_WIZARD_PNG");
    if (dir.isEmpty())
        return;
    w.show();
    for (int s = 1; s <= w.StepCount(); ++s) {
        w.setUpStepNumber(s);
        // Lets the pending layout and paint events of the new step run before the picture is
        // taken.
        QApplication::processEvents();
        w.grab().save(QStringLiteral("%1/%2_%3.png").arg(dir, name).arg(s));
    }
    w.hide();
}

class WizardWindowTest : public WizardTest {};

// One window is carried through the whole test, so each part starts from the name, format and
// counts that the part before left behind.
TEST_F(WizardWindowTest, GroupWizardStepsWithoutChecksAndStartsOnlyWhenComplete)
{
    frmWizGroup w;
    ASSERT_TRUE(w.Open(reportFolder, report));
    EXPECT_EQ(w.windowTitle(), "グループ作成ウィザード　 Step 1/4");
    EXPECT_FALSE(w.BackButton()->isEnabled());
    EXPECT_TRUE(w.NextButton()->isEnabled());
    EXPECT_FALSE(w.StartButton()->isEnabled());
    EXPECT_EQ(w.Format()->currentIndex(), 14);
    // Reads the list afresh at each call, so the same lambda shows the rows before and after a
    // rebuild.
    auto texts = [&] {
        QStringList out;
        for (const auto& r : w.List())
            out << r.kind + ":" + r.number;
        return out;
    };
    // 土地 and 建物 share one run of numbers, so the building after land １ is ２, while 標準画地 counts
    // from １ on its own.
    EXPECT_EQ(texts(), (QStringList{"標準画地:１", "土地:１", "建物:２"}));

    ui::MsgRecorder boxes;
    // The group name is still empty here, yet Next reaches step 4 with no message: the check for
    // it waits until Start.
    for (int s = 2; s <= 4; ++s) {
        w.NextButton()->click();
        EXPECT_EQ(w.upStepNumber(), s);
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(w.windowTitle(), "グループ作成ウィザード　 Step 4/4");
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.StartButton()->isEnabled());

    // No name: back to step 1 with the warning.
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(boxes.texts(), QStringList{"グループ名は省略できません。"});
    EXPECT_EQ(w.upStepNumber(), 1);

    // Typing the name does not rebuild the list; 物件再設定 does.
    w.GroupName()->setEditText("東");
    EXPECT_EQ(texts().value(0), "標準画地:１");
    w.Button("cmdReset")->click();
    EXPECT_EQ(texts().value(0), "標準画地:東-１");

    // Format 0 with two lands and one building.
    w.Format()->setCurrentIndex(0);
    // Only the land and 標準画地 counts are set. The list still ends with one building, whose number
    // moves from ２ to ３ because a second land now stands before it.
    w.Count(28)->setValue(2);
    w.Count(3)->setValue(0);
    w.Rebuild();
    EXPECT_EQ(texts(), (QStringList{"土地:１", "土地:２", "建物:３"}));
    EXPECT_FALSE(w.Count(4)->isEnabled());

    // A row without a number: step 3.
    w.InsertRow();
    // Drops the earlier warning, so the next comparison sees only what this Start says.
    boxes.clear();
    // Starting from step 4 makes the move to step 3 visible as the work of Start itself.
    w.setUpStepNumber(4);
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(boxes.texts(), QStringList{"物件番号／名前が入力は省略できません。"});
    EXPECT_EQ(w.upStepNumber(), 3);
    // Takes the inserted row out again, leaving the two lands and one building that the count of 3
    // below relies on.
    w.DeleteRow();

    boxes.clear();
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(boxes.count(), 0);  // the group wizard says nothing when done
    ASSERT_NE(w.Result(), 0);
    // Result is the new group's number, and the nodes carrying it match the three listed rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TREE WHERE F_GROUP_NO = ?", {vb::Variant(w.Result())}), 3);
    grabSteps(w, "frmWizGroup");
}

TEST_F(WizardWindowTest, LandRateWizardListsTheChosenGroupsLands)
{
    // Node 100 is the group, placed directly under the root; 101 and 102 name it as both parent
    // and group. Of these two only 101, of kind 2, is listed as a land, hence the single row
    // expected below.
    addNode(100, 1, root, root);
    addNode(101, 2, 100, 100, 0);
    addNode(102, 3, 100, 100, 0);
    frmWizKobetu w;
    ASSERT_TRUE(w.Open(reportFolder, report));
    EXPECT_EQ(w.windowTitle(), "土地格差率一括入力ウィザード　 Step 1/4");
    ASSERT_EQ(w.GroupList()->count(), 1);
    // The lands belong to the chosen group, so the choice has to come before the row count is
    // read.
    w.ChooseGroup(0);
    ASSERT_EQ(w.Lands()->RowCount(), 1);
    EXPECT_TRUE(w.CopyBox()->isChecked());
    // Texts left, the four rates right, as numbers stand in the other lists.
    const SpreadModel& sheet = *w.Lands()->Grid()->sheet();
    const struct {
        int col;
        int align;
    } aligns[] = {{3, spread::HAlignLeft},  {4, spread::HAlignLeft},  {5, spread::HAlignRight},
                  {6, spread::HAlignRight}, {7, spread::HAlignRight}, {8, spread::HAlignRight}};
    // The format is asked for by column first, then row; the column number is printed on a
    // mismatch to tell the six cases apart.
    for (const auto& a : aligns)
        EXPECT_EQ(sheet.format(a.col, 1).effectiveHAlign(), a.align) << a.col;

    ui::MsgRecorder boxes;
    // Neither a rate nor a land is given yet. Start looks at the rates first and goes to step 3;
    // once a rate is in, the missing land sends it to step 2.
    w.setUpStepNumber(4);
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(w.upStepNumber(), 3);
    w.Rate(1)->setValue(0.9);
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(w.upStepNumber(), 2);
    w.Lands()->AllButton()->click();
    EXPECT_TRUE(w.Start());
    // The recorder was never cleared, so it holds the messages of all three Start calls in order:
    // two refusals, then completion.
    EXPECT_EQ(boxes.texts(), (QStringList{"いずれの格差も入力されていません。", "物件が選択されていません。",
                                          "完了しました。"}));
    EXPECT_TRUE(w.Result());
    // Rate(1) ends up in F_TATE_RITU of the ticked land, 0.9 as entered.
    EXPECT_EQ(rows("SELECT F_TATE_RITU FROM T_TOTI WHERE F_BUKKEN_CODE = 101"), QStringList{"0.9"});
    grabSteps(w, "frmWizKobetu");
}

// Each window lives in its own block and is gone before the next is shown, so focus is read from
// one wizard at a time. Each is made active first, because Qt gives keyboard focus only within the
// active window.
TEST_F(WizardWindowTest, EnterWalksTheWizardsFieldsAndTheirListsSetTheInputMethod)
{
    auto focused = [] { return ctl::controlOf(QApplication::focusWidget()); };
    {
        frmWizGroup w;
        ASSERT_TRUE(w.Open(reportFolder, report));
        ASSERT_TRUE(keys::showActive(&w));
        w.setUpStepNumber(2);
        w.Format()->setFocus();
        ASSERT_EQ(focused(), w.Format());
        // Format 14: 標準画地, 土地, 件外敷地, 申立外, then 建物 past the
        // disabled ﾏﾝｼｮﾝ敷地.
        for (QWidget* next : std::initializer_list<QWidget*>{w.Count(3), w.Count(28), w.Count(6), w.Count(9),
                                                              w.Count(0)}) {
            keys::enter();
            EXPECT_EQ(focused(), next) << next->objectName().toStdString();
        }
        // Must be open at this point, otherwise finding it closed after the step change would
        // prove nothing.
        ASSERT_TRUE(w.Ime().IsOpen());
        // The next step's list takes the focus from the step left, and closes
        // the input method.
        w.setUpStepNumber(3);
        EXPECT_EQ(focused(), w.Grid());
        EXPECT_FALSE(w.Ime().IsOpen());
    }
    {
        // A group with no lands is enough, since only the rate fields of step 3 are walked.
        addNode(100, 1, root, root);
        frmWizKobetu w;
        ASSERT_TRUE(w.Open(reportFolder, report));
        ASSERT_TRUE(keys::showActive(&w));
        w.setUpStepNumber(3);
        w.Rate(2)->setFocus();
        // Enter follows the order of the fields on the step, not their indexes: from 2 to 1, 6, 3
        // and then the copy box.
        for (QWidget* next : std::initializer_list<QWidget*>{w.Rate(1), w.Rate(6), w.Rate(3), w.CopyBox()}) {
            keys::enter();
            EXPECT_EQ(focused(), next) << next->objectName().toStdString();
        }
    }
    {
        // Owner names are typed in Japanese: their list opens the input
        // method, the property list closes it.
        frmWizShoyusha w;
        ASSERT_TRUE(w.Open(reportFolder, report));
        ASSERT_TRUE(keys::showActive(&w));
        w.Items()->Grid()->setFocus();
        EXPECT_FALSE(w.Ime().IsOpen());
        // Focus has to move to the owner list after the step change, as the property list on step
        // 1 left the input method closed.
        w.setUpStepNumber(2);
        w.Owners()->setFocus();
        EXPECT_TRUE(w.Ime().IsOpen());
    }
}

namespace {

// The window's size and the place of its buttons at each step, walked by
// clicks on 次へ and then back by 戻る.
QStringList wizardGeometryByStep(WizardFrame& w)
{
    // Gives one line per visit, such as "step 1: 635x443" followed by four button positions.
    // Pending events run first so that the geometry read is the settled one.
    const auto seen = [&w] {
        QApplication::processEvents();
        QStringList parts{QStringLiteral("%1x%2").arg(w.width()).arg(w.height())};
        for (QPushButton* b : {w.BackButton(), w.NextButton(), w.StartButton(), w.CancelButton()})
            parts << QStringLiteral("%1,%2").arg(b->x()).arg(b->y());
        return QStringLiteral("step %1: ").arg(w.upStepNumber()) + parts.join(QLatin1Char(' '));
    };
    // The opening step is noted before any click. With four steps the visits are 1, 2, 3, 4, 3, 2,
    // 1, which makes seven lines.
    QStringList out{seen()};
    while (w.upStepNumber() < w.StepCount()) {
        mouse::click(w.NextButton());
        out << seen();
    }
    while (w.upStepNumber() > 1) {
        mouse::click(w.BackButton());
        out << seen();
    }
    return out;
}

}  // namespace

TEST_F(WizardWindowTest, EveryWizardKeepsItsSizeAndButtonsThroughItsSteps)
{
    // One tree serves all four wizards: a group, a land, and a building with a kind 14 node
    // beneath it.
    addNode(100, 1, root, root);
    addNode(101, 2, 100, 100, 0);
    addNode(110, 3, 100, 100, 0);
    addNode(111, 14, 110, 100);
    // A failed ASSERT inside a lambda leaves only the lambda, so one wizard that does not open
    // does not keep the others from being checked.
    const auto check = [](WizardFrame& w, bool opened) {
        const QString name = w.objectName();
        ASSERT_TRUE(opened) << name.toStdString();
        ASSERT_TRUE(keys::showActive(&w));
        const QStringList steps = wizardGeometryByStep(w);
        // Every step but the last is seen twice, so four steps give 7 lines and three give 5.
        ASSERT_EQ(steps.size(), 2 * w.StepCount() - 1);
        // Cuts off the "step 1" part, which differs by design, and keeps the text from the colon
        // on for comparison.
        const QString first = steps.front().mid(steps.front().indexOf(QLatin1Char(':')));
        for (const QString& step : steps)
            EXPECT_EQ(step.mid(step.indexOf(QLatin1Char(':'))), first) << name.toStdString() << " " << step.toStdString();
        // The designed size holds: the largest step fits in it.
        EXPECT_EQ(w.size(), QSize(635, 443)) << name.toStdString();
        w.close();
    };
    frmWizGroup group;
    check(group, group.Open(reportFolder, report));
    frmWizKobetu kobetu;
    check(kobetu, kobetu.Open(reportFolder, report));
    frmWizKyoyo kyoyo;
    check(kyoyo, kyoyo.Open(reportFolder, report));
    frmWizShoyusha shoyusha;
    check(shoyusha, shoyusha.Open(reportFolder, report));
}

// The first window is destroyed before the second is opened, so the price and text can reach the
// second only through what the first one stored.
TEST_F(WizardWindowTest, SharedUseWizardRemembersItsInputsAfterACancel)
{
    addNode(100, 1, root, root);
    addNode(110, 3, 100, 100, 0);
    addNode(111, 14, 110, 100);
    {
        frmWizKyoyo w;
        ASSERT_TRUE(w.Open(reportFolder, report));
        EXPECT_EQ(w.windowTitle(), "供用物件一括査定ウィザード　 Step 1/3");
        EXPECT_EQ(w.Text()->text(), "ア　査定再調達原価：不明");
        EXPECT_EQ(w.Items()->RowCount(), 1);
        w.Price()->setValue(1500);
        // The line break goes in as CR LF, and the last check expects exactly that pair back from
        // the stored settings.
        w.Text()->setText("一行目\r\n二行目");
        grabSteps(w, "frmWizKyoyo");
        // Cancel leaves Result false but still stores the inputs, which is what the second window
        // then shows.
        w.CancelButton()->click();
        EXPECT_FALSE(w.Result());
    }
    frmWizKyoyo again;
    ASSERT_TRUE(again.Open(reportFolder, report));
    EXPECT_EQ(again.Price()->value(), 1500);
    // Only the number of line feeds is compared in the text box; the exact characters are checked
    // on the stored text.
    EXPECT_EQ(again.Text()->text().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(frmWizKyoyoModel::LoadRemembered(AppFolder() + "DefStyle.ini").text, "一行目\r\n二行目");
}

// Start checks in step order here: no ticked item leads to step 1, and no owner name leads to step
// 2. Each refusal is cleared by filling in just what it asked for.
TEST_F(WizardWindowTest, OwnerWizardChecksAndWrites)
{
    addNode(100, 1, root, root);
    addNode(101, 2, 100, 100, 0);
    frmWizShoyusha w;
    ASSERT_TRUE(w.Open(reportFolder, report));
    EXPECT_EQ(w.windowTitle(), "所有者入力ウィザード　 Step 1/3");
    EXPECT_EQ(w.OwnerNames().size(), 10);
    ui::MsgRecorder boxes;
    w.setUpStepNumber(3);
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(w.upStepNumber(), 1);
    w.Items()->CheckAll(true);
    EXPECT_FALSE(w.Start());
    EXPECT_EQ(w.upStepNumber(), 2);
    // Name 2 is left empty on purpose. The rows written are 1 and 3, so a name keeps its own
    // position and the gap is neither closed up nor stored as an empty row.
    w.SetOwnerName(1, "甲");
    w.SetOwnerName(3, "丙");
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(boxes.texts(), (QStringList{"物件が選択されていません。", "所有者名が入力されていません。", "完了しました。"}));
    EXPECT_EQ(rows("SELECT F_ROW, F_SHOYUSHA FROM T_SHOYUSHA WHERE F_BUKKEN_CODE = 101 ORDER BY F_ROW"),
              (QStringList{"1|甲", "3|丙"}));
    grabSteps(w, "frmWizShoyusha");
}

}  // namespace
