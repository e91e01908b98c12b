/*
 * Checks the property tree at three levels: the model that builds nodes from T_TREE and writes
 * them back, the frmMenu window that drives it, and the dialog that names a new or renamed node.
 * The tree tests insert rows, load, act, and then compare child keys, stored rows, the log of
 * opened screens and the recorded boxes. There the dialog is a stub with prepared answers of the
 * form kind,name. The real dialog is tested at the end with plain TEST cases, which need neither
 * database nor program folder.
 */
#include "PropertyTreeFixture.h"

#include "common/Rounding.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ResourcePictures.h"
#include "document/DocumentSession.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "shell/StartUp.h"
#include "shell/frmDlgBukken.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TEST_F(PropertyTreeTest, LoadBuildsStepNodesPerFormatAndWritesTheTreeBack)
{
    buildGroups();
    PropertyTreeModel m;
    ASSERT_TRUE(m.open(data, report));
    m.load();
    EXPECT_EQ(m.topNodes().front()->key, QStringLiteral("$NAVI"));
    // The step nodes have no rows in T_TREE; load makes them and puts the groups between STEP3 and
    // STEP8.
    EXPECT_EQ(childKeys(m, r()),
              QStringList({r("STEP1"), r("STEP3"), "$100", "$200", "$300", r("STEP8")}));
    EXPECT_EQ(childKeys(m, "$100"), QStringList({"STEP4$100", "$101", "$102", "STEP6$100", "STEP7$100"}));
    // Format 10: the lease step after the reference step.
    EXPECT_EQ(childKeys(m, "$200"), QStringList({"STEP4$200", "$201", "STEP6$200", "STEP7$200", "STEP9$200"}));
    EXPECT_EQ(m.find("STEP9$200")->text, QStringLiteral("賃貸借態様"));
    // A condominium format: the building step after the land step.
    EXPECT_EQ(childKeys(m, "$300"), QStringList({"STEP4$300", "STEP5$300", "$301", "STEP6$300", "STEP7$300"}));
    EXPECT_EQ(m.find("STEP5$300")->text, QStringLiteral("一棟建物の概況"));
    EXPECT_EQ(m.find("$100")->text, QStringLiteral("グループ：Ａ"));
    EXPECT_EQ(m.find("$103")->image, QStringLiteral("ID_KYOYO"));
    EXPECT_TRUE(m.reportNode()->text.startsWith(QStringLiteral("競売：")));
    EXPECT_TRUE(m.reportNode()->bold);
    EXPECT_FALSE(m.find("$100")->bold);

    // Written back: F_ROW is the place in the whole tree, navigation and steps counted.
    m.saveTree();
    // Places count from 1: $NAVI is 1 and the report is 2, although $NAVI has no stored row.
    EXPECT_EQ(treeValue(root, "F_ROW"), "2");
    EXPECT_EQ(treeValue(100, "F_ROW"), "5");   // $NAVI, R, STEP1, STEP3, then the group
    EXPECT_EQ(treeValue(101, "F_ROW"), "7");   // after STEP4
    // The group number names the group above and not the parent, which for 103 is building 102.
    EXPECT_EQ(treeValue(103, "F_GROUP_NO"), "100");
    EXPECT_EQ(treeValue(101, "F_TOTI_TYPE"), "0");
    EXPECT_EQ(treeValue(102, "F_TOTI_TYPE"), "0");
    EXPECT_EQ(treeValue(103, "F_TOTI_TYPE"), "-1");
    EXPECT_EQ(treeValue(100, "F_CHILDREN"), "2");  // land and building, not the steps
    EXPECT_EQ(treeValue(102, "F_CHILDREN"), "1");
    // Only the title is stored; the prefix that the report node shows in front of it is left out.
    EXPECT_EQ(treeValue(root, "F_TITLE"), QStringLiteral("評価書"));
}

TEST_F(PropertyTreeTest, NodeScreensFollowTheFormatAndSharedUseItems)
{
    buildGroups();
    PropertyTreeModel m;
    ASSERT_TRUE(m.open(data, report));
    m.load();
    m.saveTree();  // the shared-use item's group is counted from the stored tree
    // The same step leads to different screens: STEP6 gives frmH221 for group 100 with its
    // shared-use item, frmH293 for format 10 and frmH23 for format 2.
    const struct {
        const char* key;
        const char* screen;
    } cases[] = {{"$NAVI", "frmH00"},     {"$100", "frmH01"},     {"$101", "frmH30"},  {"$102", "frmH40"},
                 {"$103", "frmH42"},      {"$301", "frmH60"},     {"STEP4$100", "frmH20"}, {"STEP5$300", "frmH201"},
                 {"STEP6$100", "frmH221"}, {"STEP6$200", "frmH293"}, {"STEP6$300", "frmH23"}, {"STEP7$100", "frmH14"},
                 {"STEP9$200", "frmH15"}};
    for (const auto& c : cases)
        EXPECT_EQ(m.GetNodeFormName(m.find(QString::fromLatin1(c.key))), QString::fromLatin1(c.screen)) << c.key;
    EXPECT_EQ(m.GetNodeFormName(m.find(r())), QStringLiteral("frmH13"));
    EXPECT_EQ(m.GetNodeFormName(m.find(r("STEP1"))), QStringLiteral("frmH10"));
    EXPECT_EQ(m.GetNodeFormName(m.find(r("STEP8"))), QStringLiteral("frmH12"));

    // Without its shared-use node the format-1 group values on frmH22.
    m.deleteSubtree(m.find("$103"));
    // No saveTree call comes in between, so deleteSubtree itself has to remove the stored row for
    // the answer to change.
    EXPECT_EQ(m.GetNodeFormName(m.find("STEP6$100")), QStringLiteral("frmH22"));
}

// The task pane and the tree pane both stand on the band picture, top to
// bottom, also after the window has grown.
TEST_F(PropertyTreeTest, BothPanesDrawTheBandPictureAtTheirSize)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    menu.resize(320, 560);
    menu.show();
    // The layout has to run before the panes have the sizes that are measured below.
    QApplication::processEvents();
    for (const QSize size : {QSize(320, 560), QSize(360, 900)}) {
        menu.resize(size);
        QApplication::processEvents();
        for (const char* name : {"sspMenu", "picMenu"}) {
            SCOPED_TRACE(name);
            auto* pane = menu.findChild<ctl::PictureBox*>(QString::fromLatin1(name));
            ASSERT_NE(pane, nullptr);
            ASSERT_TRUE(pane->isVisible());
            // The frame is left out, and the samples are taken one pixel inside the left edge,
            // where no control covers the picture.
            const QRect inside = pane->contentsRect();
            const QImage shown = pane->grab().toImage();
            // Asked for at the pane's present size, so the comparison follows each of the two
            // window heights.
            const QImage band = ResourcePicture(QStringLiteral("BMP_GRABAR"), pane->size()).toImage();
            // The left margin, at the top and at the bottom of the pane.
            for (const int y : {0, inside.height() - 1})
                EXPECT_EQ(shown.pixelColor(inside.left() + 1, inside.top() + y).rgb(), band.pixelColor(1, y).rgb())
                    << "row " << y;
        }
    }
}

TEST_F(PropertyTreeTest, ClickingAndSteppingOpensScreensByNameAndAnUnknownScreenSaysSo)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    EXPECT_TRUE(MenuStubLog::wizardCalls().isEmpty());  // the report has groups

    menu.clickNode("STEP6$100");
    // A log entry is the screen's name, a colon and the node's code.
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH221:100"));

    // The navigation screen's next step is the report node; its previous step the navigation again.
    menu.NextStep("$NAVI");
    // NextStep goes from the key it is given and not from the selection, which was still STEP6$100
    // when it was called.
    EXPECT_EQ(menu.selectedKey(), r());
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH13:%1").arg(root));
    // Sent through the session and not to the window, which also proves that the window listens
    // for such requests.
    DocumentSession::instance().requestPrevStep(r());
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$NAVI"));
    // $NAVI has no stored row, so its screen gets code 0.
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH00:0"));
    // From the last step of a group to the next group; from a group's land step back to the group.
    menu.NextStep("STEP7$100");
    // STEP7 is the last child of group 100, so the next step climbs out of the group and takes the
    // following one.
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$200"));
    menu.PrevStep("STEP4$200");
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$200"));
    menu.PrevStep("$200");
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("STEP7$100"));  // the previous group's last child

    // frmH298 is not registered: nothing opens and the status bar says so.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = 12 WHERE F_CODE = 100"));
    // The format was changed in the stored row alone, without a reload, so the click has to read
    // it from there. This count shows that no screen opens.
    const int opened = int(MenuStubLog::screens().size());
    menu.clickNode("STEP6$100");
    EXPECT_EQ(MenuStubLog::screens().size(), opened);
    EXPECT_TRUE(main->StatusText(QStringLiteral("Status")).contains(QStringLiteral("frmH298")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PropertyTreeTest, AReportWithoutAGroupRunsTheGroupWizardThenOpensTheCover)
{
    frmMenu menu;
    // The stub wizard inserts the group's row itself and returns its code, so the node and its
    // steps must be built from what is stored.
    MenuStubLog::groupWizard = [this] {
        row(500, QStringLiteral("Ａ"), 1, 2, root, 0);
        return 500;
    };
    menu.Load_Data(data, report);
    EXPECT_EQ(MenuStubLog::wizardCalls(), QStringList({QStringLiteral("frmWizGroup:%1").arg(report)}));
    // The new group with its steps, written back, opened; then the cover.
    EXPECT_EQ(childKeys(menu.model(), "$500"), QStringList({"STEP4$500", "STEP6$500", "STEP7$500"}));
    // $NAVI, the report, STEP1 and STEP3 take places 1 to 4, so the group gets 5 in place of the 2
    // that was inserted.
    EXPECT_EQ(treeValue(500, "F_ROW"), "5");
    EXPECT_EQ(MenuStubLog::screens(), QStringList({"frmH01:500", QStringLiteral("frmH10:%1").arg(root)}));
    EXPECT_EQ(menu.selectedKey(), r("STEP1"));

    // Cancelled: five nodes stay and the cover opens.
    MenuStubLog::clear();
    // Removed directly in the database, so the next load finds a report without a group once more.
    db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_CODE = 500"));
    menu.Load_Data(data, report);
    // The five are $NAVI, the report and its steps 1, 3 and 8.
    EXPECT_EQ(menu.model().nodeCount(), 5);
    EXPECT_EQ(MenuStubLog::screens(), QStringList({QStringLiteral("frmH10:%1").arg(root)}));
}

TEST_F(PropertyTreeTest, TwoGroupsAddedInARowBothGetStepsAndANewLandInheritsNothing)
{
    frmMenu menu;
    menu.Load_Data(data, report);
    // Loading the empty report has already logged a wizard call and a screen; the checks below
    // must not see them.
    MenuStubLog::clear();
    // Queued answers, taken one for each dialog in this order.
    MenuStubLog::bukkenAnswers() << QStringLiteral("1,Ａ") << QStringLiteral("1,Ｂ");
    menu.selectNode(r());
    menu.addBukken();
    // Adding the first group moved the selection to it. Without selecting the report again, the
    // second call would add below that group.
    menu.selectNode(r());
    menu.addBukken();
    ASSERT_EQ(MenuStubLog::bukkenCalls().size(), 2);
    // The arguments are the report, the wanted kind, the present name, add mode, the group's
    // format and the land flag. The format is -1 here because no group lies above the new node.
    EXPECT_EQ(MenuStubLog::bukkenCalls()[0], QVariantList({report, 1, QString(), true, -1, 0}));
    const QStringList top = childKeys(menu.model(), r());
    ASSERT_EQ(top.size(), 5);  // cover, objects, two groups, value last
    EXPECT_EQ(top[4], r("STEP8"));
    for (const QString& group : {top[2], top[3]})
        EXPECT_EQ(childKeys(menu.model(), group), QStringList({"STEP4" + group, "STEP6" + group, "STEP7" + group}));
    EXPECT_EQ(menu.tree()->node(top[3])->text(0), QStringLiteral("グループ：Ｂ"));
    EXPECT_EQ(menu.selectedKey(), top[3]);  // the new node is selected and opened
    EXPECT_EQ(MenuStubLog::screens().last(), "frmH01:" + top[3].mid(1));

    // The row written just before the land carries print flags, a lot and a format.
    const std::int32_t g2 = top[3].mid(1).toInt();
    // These values sit on the group's row so that they would show up in the land if its row were
    // filled from the one before. The land must get 0, 0, "a" and 0 instead.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_MOKUTEKI_PRN = 1, F_GAIKYO_PRN = 1, F_KAKUTI_NO = 'z', "
                              "F_SHOSIKI_TYPE = 5 WHERE F_CODE = ?"),
               {vb::Variant(g2)});
    MenuStubLog::bukkenAnswers() << QStringLiteral("2,1");
    menu.selectNode(top[3]);
    menu.cmdAdd_Click();
    // Format 5 was written after the group's node was made, so it has to come from the stored row.
    EXPECT_EQ(MenuStubLog::bukkenCalls().last(), QVariantList({report, 2, QString(), true, 5, 0}));
    const QStringList kids = childKeys(menu.model(), top[3]);
    // STEP4, the new land, STEP6 and STEP7.
    ASSERT_EQ(kids.size(), 4);
    const std::int32_t land = kids[1].mid(1).toInt();  // before STEP6
    EXPECT_EQ(menu.model().find(kids[1])->text, QStringLiteral("土地：1"));
    EXPECT_EQ(treeValue(land, "F_MOKUTEKI_PRN"), "0");
    EXPECT_EQ(treeValue(land, "F_GAIKYO_PRN"), "0");
    EXPECT_EQ(treeValue(land, "F_KAKUTI_NO"), "a");
    EXPECT_EQ(treeValue(land, "F_SHOSIKI_TYPE"), "0");
    EXPECT_EQ(treeValue(land, "F_PARENT_NO"), QString::number(g2));
    EXPECT_EQ(treeValue(land, "F_HYOKA_CHK"), "1");

    // A member lot beneath it: land flag 1, then F_TOTI_TYPE 1 and 2.
    MenuStubLog::bukkenAnswers() << QStringLiteral("2,イ");
    menu.selectNode(kids[1]);
    menu.cmdAdd_Click();
    EXPECT_EQ(MenuStubLog::bukkenCalls().last()[5].toInt(), 1);
    const std::int32_t member = menu.model().find(kids[1])->children.front()->key.mid(1).toInt();
    // The land was a plain one until now; its first member changes the type stored in the land's
    // own row too.
    EXPECT_EQ(treeValue(land, "F_TOTI_TYPE"), "1");
    EXPECT_EQ(treeValue(member, "F_TOTI_TYPE"), "2");
    // The group of a member is the group above the land, although its parent is the land.
    EXPECT_EQ(treeValue(member, "F_GROUP_NO"), QString::number(g2));
    // Cancelled dialog: nothing added.
    const int nodes = menu.model().nodeCount();
    // No answer is queued any more, which the stub dialog treats as a cancel.
    menu.cmdAdd_Click();
    EXPECT_EQ(menu.model().nodeCount(), nodes);
}

TEST_F(PropertyTreeTest, MoveRenameAndDeleteWriteTheTree)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);

    // Move the building (with its shared-use item) above the land.
    menu.selectNode("$102");
    // Index 0 moves up and 1 moves down, like the buttons cmdMove_0 and cmdMove_1.
    menu.cmdMove_Click(0);
    EXPECT_EQ(childKeys(menu.model(), "$100"), QStringList({"STEP4$100", "$102", "$101", "STEP6$100", "STEP7$100"}));
    // STEP4 keeps place 6, so the building gets 7, its item goes along to 8, and the land drops
    // from 7 to 9.
    EXPECT_EQ(treeValue(102, "F_ROW"), "7");
    EXPECT_EQ(treeValue(103, "F_ROW"), "8");
    EXPECT_EQ(treeValue(101, "F_ROW"), "9");
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$102"));
    EXPECT_FALSE(menu.button("cmdMove_0")->isEnabled());  // a step above it now
    EXPECT_TRUE(menu.button("cmdMove_1")->isEnabled());
    EXPECT_NE(menu.tree()->node("$103"), nullptr);

    // Rename: the kind part stays; the dialog is asked in rename mode.
    MenuStubLog::bukkenAnswers() << QStringLiteral("3,2号");
    menu.cmdEdit_Click();
    // The fourth argument is false for a rename, and the third hands the dialog the bare title
    // without the kind in front.
    EXPECT_EQ(MenuStubLog::bukkenCalls().last(), QVariantList({report, 3, QStringLiteral("1"), false, -1, 0}));
    EXPECT_EQ(menu.tree()->node("$102")->text(0), QStringLiteral("建物：2号"));
    EXPECT_EQ(treeValue(102, "F_TITLE"), QStringLiteral("2号"));

    // Cancel deletes nothing.
    const QStringList before = storedTree();
    menu.selectNode("$200");
    // The answer is set first because the question comes up inside cmdDel_Click.
    boxes.answer(ui::MsgResult::Cancel);
    menu.cmdDel_Click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("'グループ：Ｂ'を削除します。\r\n指定したグループ又は物件の下位レベルが存在する場合は\r\n"
                                                "同時に削除されます｡ \r\n\r\nよろしいですか？"));
    EXPECT_EQ(storedTree(), before);
    EXPECT_NE(menu.model().find("$200"), nullptr);

    // Deleting a group removes its properties' rows; the next group is selected and opened.
    boxes.answer(ui::MsgResult::Ok);
    menu.cmdDel_Click();
    EXPECT_EQ(treeValue(200, "F_CODE"), "<none>");
    EXPECT_EQ(treeValue(201, "F_CODE"), "<none>");
    // This data row was inserted by buildGroups; deleting the group must reach it through land
    // 201.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = 201")), 0);
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$300"));
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH01:300"));
    // Places 1 to 4 go to $NAVI, the report, STEP1 and STEP3, and 5 to 11 to group 100 with its
    // six nodes, so group 300 moves up to 12.
    EXPECT_EQ(treeValue(300, "F_ROW"), "12");
}

TEST_F(PropertyTreeTest, BadInputLeavesTheTreeUnchanged)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    const QStringList before = storedTree();
    const int nodes = menu.model().nodeCount();
    menu.tree()->setCurrentItem(nullptr);

    // REPORT is replaced by the report's key in the loop, because that code is known only at run
    // time. An empty key clears the selection.
    const struct {
        const char* select;  // "" for none
        std::function<void(frmMenu&)> act;
        const char* box;
    } cases[] = {
        {"", [](frmMenu& m) { m.cmdAdd_Click(); }, "物件ｴｸｽﾌﾟﾛｰﾗから追加したい位置を選択してください。"},
        {"STEP4$100", [](frmMenu& m) { m.addBukken(); }, "ここでは追加できません。"},
        {"$103", [](frmMenu& m) { m.addBukken(); }, "ここでは追加できません。"},
        {"$NAVI", [](frmMenu& m) { m.cmdEdit_Click(); }, "編集できません。"},
        {"REPORT", [](frmMenu& m) { m.cmdEdit_Click(); }, "編集できません。"},
        {"REPORT", [](frmMenu& m) { m.cmdDel_Click(); }, "削除できません。"},
        {"STEP6$100", [](frmMenu& m) { m.cmdDel_Click(); }, "削除できません。"},
        {"", [](frmMenu& m) { m.cmdDlgOption_Click(); }, "設定を表示したい総括／グループ／物件を選択してください。"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        const QString key = QString::fromLatin1(c.select);
        if (key.isEmpty())
            menu.tree()->setCurrentItem(nullptr);
        else
            menu.selectNode(key == QLatin1String("REPORT") ? r() : key);
        c.act(menu);
        ASSERT_EQ(boxes.count(), 1) << c.box;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    }
    // Every refusal has to come before the dialog is asked, not after it.
    EXPECT_TRUE(MenuStubLog::bukkenCalls().isEmpty());

    // Unchecking the report is refused and it stays checked.
    boxes.clear();
    menu.checkNode(r(), false);
    // Lets posted work finish, so the box and the restored check mark can be read.
    QApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("総括は変更できません。")}));
    EXPECT_TRUE(ctl::TreeView::isChecked(menu.tree()->node(r())));
    EXPECT_EQ(storedTree(), before);
    EXPECT_EQ(menu.model().nodeCount(), nodes);

    // Unchecking a building unchecks its shared-use item; checking it again leaves the item alone.
    menu.selectNode("$102");
    // The change goes down to the child and straight into the stored rows, with no separate save.
    menu.checkNode("$102", false);
    QApplication::processEvents();
    EXPECT_EQ(treeValue(102, "F_HYOKA_CHK"), "0");
    EXPECT_EQ(treeValue(103, "F_HYOKA_CHK"), "0");
    EXPECT_FALSE(ctl::TreeView::isChecked(menu.tree()->node("$103")));
    menu.checkNode("$102", true);
    QApplication::processEvents();
    EXPECT_EQ(treeValue(102, "F_HYOKA_CHK"), "1");
    // Checking is not passed down, so the item keeps the 0 it got when the building was unchecked.
    EXPECT_EQ(treeValue(103, "F_HYOKA_CHK"), "0");
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH40:102"));  // the selected node reopens
}

TEST_F(PropertyTreeTest, AFailedWriteBackLeavesTheStoredTreeAsItWas)
{
    buildGroups();
    PropertyTreeModel m;
    ASSERT_TRUE(m.open(data, report));
    m.load();
    m.saveTree();
    const QStringList before = storedTree();
    // The last row written fails; the rows written before it must not stay.
    db.execute(QStringLiteral("CREATE TRIGGER fail_tree BEFORE UPDATE ON T_TREE WHEN NEW.F_CODE = 301 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger's ABORT takes back just the failing update. The rows updated before it are
    // undone only if the whole save runs in one transaction.
    EXPECT_THROW(m.move(m.find("$200"), true), vb::VbError);
    EXPECT_EQ(storedTree(), before);
    // The order in memory has to go back as well, or the next save would store the refused move.
    EXPECT_EQ(childKeys(m, r()), QStringList({r("STEP1"), r("STEP3"), "$100", "$200", "$300", r("STEP8")}));
    // A new node that could not be written is not kept.
    db.execute(QStringLiteral("CREATE TRIGGER fail_add BEFORE INSERT ON T_TREE BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // With the update trigger gone, the failure below can come only from the insert.
    db.execute(QStringLiteral("DROP TRIGGER fail_tree"));
    const int nodes = m.nodeCount();
    EXPECT_THROW(m.addNode(m.find("$100"), QStringLiteral("2,9")), vb::VbError);
    // The node must leave the model again, since it has no stored row behind it.
    EXPECT_EQ(m.nodeCount(), nodes);
    EXPECT_EQ(storedTree(), before);
}

TEST_F(PropertyTreeTest, SettingsOpenTheOptionDialogThenRecalculateAndReload)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    // A reference into the stub log, so entries added by the clicks below show up in it.
    const QStringList& recalculated = MenuStubLog::hidden();
    menu.selectNode("$101");

    MenuStubLog::optionAnswer() = false;
    menu.cmdDlgOption_Click();
    EXPECT_EQ(MenuStubLog::optionCalls().last(), QVariantList({report, 101, 2, true}));
    // Leaving the dialog without accepting it recalculates nothing.
    EXPECT_TRUE(recalculated.isEmpty());

    // Inserted after the tree was loaded, so the bold text checked below can appear only if the
    // tree is read again.
    db.execute(QStringLiteral("INSERT INTO T_OPTION (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_SAIYO_CHK) "
                              "VALUES (1, ?, 101, 1, 1)"),
               {vb::Variant(report)});
    MenuStubLog::optionAnswer() = true;
    menu.cmdDlgOption_Click();
    // Recalculation goes through the node's own screen, logged apart from the screens opened for
    // the user.
    EXPECT_EQ(recalculated, QStringList({"frmH30:101"}));
    EXPECT_TRUE(ctl::TreeView::isBold(menu.tree()->node("$101")));  // reloaded
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$101"));
    EXPECT_EQ(MenuStubLog::screens().last(), QStringLiteral("frmH30:101"));
}

TEST_F(PropertyTreeTest, ButtonStatesFollowTheNode)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    // Moving is possible only past a neighbour that is no step. Land 101 has STEP4 above it and
    // building 102 below, so up is off and down is on; item 103 has no neighbour at all.
    const struct {
        const char* key;
        bool add, del, edit, option, open, up, down;
    } cases[] = {
        {"$NAVI", false, false, false, false, true, false, false},
        {"REPORT", true, false, false, true, true, false, false},
        {"$100", true, true, true, true, true, false, true},
        {"$101", true, true, true, true, true, false, true},
        {"$102", true, true, true, true, true, true, false},
        {"$103", false, true, true, true, true, false, false},
        {"STEP6$100", false, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        menu.clickNode(QString::fromLatin1(c.key) == QLatin1String("REPORT") ? r() : QString::fromLatin1(c.key));
        EXPECT_EQ(menu.button("cmdAdd")->isEnabled(), c.add) << c.key;
        EXPECT_EQ(menu.button("cmdDel")->isEnabled(), c.del) << c.key;
        EXPECT_EQ(menu.button("cmdEdit")->isEnabled(), c.edit) << c.key;
        EXPECT_EQ(menu.button("cmdDlgOption")->isEnabled(), c.option) << c.key;
        EXPECT_EQ(menu.button("cmdForm")->isEnabled(), c.open) << c.key;
        EXPECT_EQ(menu.button("cmdMove_0")->isEnabled(), c.up) << c.key;
        EXPECT_EQ(menu.button("cmdMove_1")->isEnabled(), c.down) << c.key;
        // Recalculation is the one button here that is off for the navigation node alone.
        EXPECT_EQ(menu.button("cmdReCalc")->isEnabled(), QLatin1String(c.key) != QLatin1String("$NAVI")) << c.key;
    }
    // The pop-up entries mirror the buttons.
    menu.clickNode("$103");
    // Nothing can be added or pasted below a shared-use item, but the item itself can be deleted.
    for (QAction* a : menu.popupMenu()->actions()) {
        if (a->text() == QStringLiteral("物件追加(&N)...") || a->text() == QStringLiteral("貼り付け(&V)")) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
        if (a->text() == QStringLiteral("削除(&D)")) {
            EXPECT_TRUE(a->isEnabled());
        }
    }
}

TEST_F(PropertyTreeTest, TheMainWindowShowsTheTreeInItsDock)
{
    buildGroups();
    // The dock makes its content from the registered name, so the registration has to come first.
    RegisterForm(QStringLiteral("frmMenu"), [] { return new frmMenu; });
    main->ShowDockForm(QStringLiteral("frmMenu"));
    QWidget* tree = main->Dock(QStringLiteral("frmMenu"))->widget();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(FormClassName(tree), QStringLiteral("frmMenu"));
    EXPECT_TRUE(CallFormMethod(tree, "Load_Data", {data, report}));
    // $NAVI, the report and its three steps make 5; group 100 adds 7 nodes, and groups 200 and 300
    // add 6 each.
    EXPECT_EQ(static_cast<frmMenu*>(tree)->model().nodeCount(), 24);
    // Main window commands reach the wizards by name.
    main->Dispatch(QStringLiteral("ID_所有者一括入力"));
    // The command carries no code, so the report code in the log comes from the report loaded
    // before.
    EXPECT_EQ(MenuStubLog::wizardCalls().last(), QStringLiteral("frmWizShoyusha:%1").arg(report));

    static_cast<frmMenu*>(tree)->clickNode("$100");
    main->resize(1000, 700);
    main->show();
    tree->grab().save(QStringLiteral("/tmp/frmMenu.png"));
}

// --- the property dialog ---------------------------------------------------------

namespace {

QStringList entryTexts(const BukkenDialogModel& m)
{
    QStringList out;
    for (const BukkenKindEntry& e : m.entries())
        out << e.text;
    return out;
}

}  // namespace

TEST(BukkenDialogModel, KindsByFormatAndLandFlag)
{
    // The entries are in list order, joined by spaces. The format chooses the list and the land
    // flag narrows it: format 0 gives land and shared-use item with flag 1, but land alone with
    // flag 2. An empty text means that no kind can be added.
    const struct {
        int kind, format, landFlag;
        const char* entries;
    } cases[] = {
        {2, 2, 0, "マンション ﾏﾝｼｮﾝ敷地 標準画地"},
        {2, 1, 0, "土地 建物 件外敷地 申立外 標準画地 収益"},
        {2, 0, 1, "土地 工場供用物件"},
        {2, 10, 1, "土地"},
        {2, 0, 2, "土地"},
        {2, 12, 3, "工場供用物件"},
        {2, 2, 3, ""},
        {4, 14, 0, "附属建物 工場供用物件"},
        {4, 2, 0, "附属建物"},
        {14, 2, 0, ""},
        {1, -1, 0, "グループ"},
        {2, 11, 0, "土地 件外敷地 申立外 標準画地 立木"},
        {2, 17, 0, "土地 マンション 件外敷地 申立外 標準画地 収益 比準"},
        {2, 99, 0, "土地 建物 件外敷地 申立外 標準画地"},
    };
    for (const auto& c : cases) {
        BukkenDialogModel m(c.kind, c.format, c.landFlag, QStringLiteral("件外敷地"));
        EXPECT_EQ(entryTexts(m).join(QLatin1Char(' ')), QString::fromUtf8(c.entries))
            << c.kind << " " << c.format << " " << c.landFlag;
    }
    // No group is ever offered the shared-use item directly.
    for (int format = 0; format <= 20; ++format) {
        // Land flag 0 throughout. With flag 1 or 3 the item can be offered, as the cases above
        // show.
        BukkenDialogModel m(2, format, 0, QString());
        EXPECT_FALSE(entryTexts(m).contains(QStringLiteral("工場供用物件"))) << format;
    }
    // The last argument is the caption of the third entry, so the wording can differ while the
    // kinds stay the same.
    EXPECT_EQ(BukkenDialogModel(2, 0, 0, QStringLiteral("目的外土地")).entries()[2].text, QStringLiteral("目的外土地"));
}

TEST(BukkenDialogModel, CaptionsSuggestionsAndTheAnswer)
{
    ui::MsgRecorder boxes;
    BukkenDialogModel annex(4, 0, 0, QString());
    EXPECT_EQ(annex.kind(), 4);
    EXPECT_EQ(annex.nameCaption(), QStringLiteral("附属番号(附属建物の符号。印刷されます)"));
    EXPECT_EQ(annex.suggestions().first(), QStringLiteral("未登記①"));
    EXPECT_FALSE(annex.showsDash());
    // Entries count from 0, so this takes the second one; the kind and the caption must both
    // follow.
    annex.chooseEntry(1);
    EXPECT_EQ(annex.kind(), 14);
    EXPECT_EQ(annex.nameCaption(), QStringLiteral("工場供用物件番号(操作上の名称で印刷されません)"));

    // Flag 2 makes the new land a member lot, which changes the suggestions to イ, ロ and so on and
    // shows the dash between parent number and branch.
    BukkenDialogModel member(2, 0, 2, QString());
    EXPECT_EQ(member.suggestions(), QStringLiteral("イ ロ ハ ニ ホ ヘ ト").split(' '));
    EXPECT_EQ(member.nameCaption(), QStringLiteral("枝番：([親物件番号]－[枝番]で印刷されます)"));
    EXPECT_TRUE(member.showsDash());
    BukkenDialogModel group(1, -1, 0, QString());
    EXPECT_EQ(group.suggestions().first(), QStringLiteral("Ａ"));
    EXPECT_EQ(group.suggestions().size(), 10);
    EXPECT_EQ(group.nameCaption(), QStringLiteral("グループ名：(設定によっては印刷されます)"));

    // No entry for the requested kind: the kind stays as requested.
    BukkenDialogModel none(14, 2, 0, QString());
    EXPECT_EQ(none.initialEntry(), -1);
    // The answer is the kind number, a comma and the name, which is also the form that the stub
    // dialog's answers have.
    EXPECT_EQ(none.answer(QStringLiteral("供用１")), QStringLiteral("14,供用１"));

    // A comma would break the kind,name form of the answer, and "$" is the mark that begins a
    // property's key.
    const struct {
        const char* name;
        const char* box;
    } refused[] = {{"", "名前は省略できません。"},
                   {"1,2", "「，（半角カンマ）」は使用できない文字です。"},
                   {"$1", "「$（半角ドルマーク）」は使用できない文字です。"}};
    for (const auto& c : refused) {
        boxes.clear();
        // An empty string is the sign of a refusal; the reason is told only in the box.
        EXPECT_EQ(group.answer(QString::fromUtf8(c.name)), QString());
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
    }
}

TEST(BukkenDialogWindow, ARejectedNameKeepsTheDialogOpenAndRenameDisablesTheList)
{
    ui::MsgRecorder boxes;
    frmDlgBukken dlg;
    dlg.prepare(2, QString(), true, 2, 0, QStringLiteral("件外敷地"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("物件追加"));
    // Format 2 offers three kinds, and the list keys each one as "$" and its kind number.
    EXPECT_EQ(dlg.kindList()->itemCount(), 3);
    EXPECT_EQ(dlg.kindList()->item("$5")->text(0), QStringLiteral("マンション"));
    // Kind 2 is not in this list: the number stays 2 until a kind is clicked.
    EXPECT_EQ(dlg.model()->kind(), 2);
    dlg.chooseEntry(1);
    EXPECT_EQ(dlg.kindLabel()->text(), QStringLiteral("ﾏﾝｼｮﾝ敷地"));
    EXPECT_EQ(dlg.nameCaption()->text(), QStringLiteral("土地の符号(印刷されます)"));
    EXPECT_TRUE(dlg.dashLabel()->isHidden());

    dlg.nameBox()->setEditText(QStringLiteral("A,B"));
    dlg.pressOk();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(boxes.last().text, QStringLiteral("「，（半角カンマ）」は使用できない文字です。"));
    // The refused name must leave no result behind, since the dialog is still open.
    EXPECT_EQ(dlg.result(), QString());
    dlg.nameBox()->setEditText(QStringLiteral("ア"));
    dlg.pressOk();
    EXPECT_FALSE(dlg.isVisible());
    // 12 is the kind of the entry chosen above, not the 2 that prepare was given.
    EXPECT_EQ(dlg.result(), QStringLiteral("12,ア"));

    frmDlgBukken rename;
    rename.prepare(3, QStringLiteral("1"), false, -1, 0, QString());
    EXPECT_EQ(rename.windowTitle(), QStringLiteral("名前の変更"));
    EXPECT_FALSE(rename.kindList()->isEnabled());
    EXPECT_EQ(rename.nameBox()->currentText(), QStringLiteral("1"));
    rename.nameBox()->setEditText(QStringLiteral("2"));
    rename.pressOk();
    // The kind comes from prepare, because the disabled list cannot change it.
    EXPECT_EQ(rename.result(), QStringLiteral("3,2"));

    frmDlgBukken land;
    land.prepare(2, QString(), true, 0, 1, QString());
    land.resize(480, 300);
    land.show();
    EXPECT_EQ(land.kindList()->itemCount(), 2);
    // Kind 2 is in this list, so its entry is preselected, unlike in the first dialog.
    EXPECT_EQ(land.kindList()->currentItem(), land.kindList()->item("$2"));
    EXPECT_EQ(land.kindLabel()->text(), QStringLiteral("土地"));
    land.grab().save(QStringLiteral("/tmp/frmDlgBukken.png"));
    land.pressCancel();
    // Cancel gives an empty result, which callers can tell from an answer because that holds at
    // least a kind and a comma.
    EXPECT_EQ(land.result(), QString());
}

// A kind chosen by a click or by the arrow keys is the kind OK gives back.
TEST(BukkenDialogWindow, AKindChosenByMouseOrKeysIsTheOneOkReturns)
{
    frmDlgBukken dlg;
    dlg.prepare(2, QString(), true, 1, 0, QStringLiteral("件外敷地"));
    dlg.show();
    ctl::ListView* list = dlg.kindList();
    QTreeWidgetItem* site = list->item("$10");
    ASSERT_NE(site, nullptr);
    // An item view takes its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates.
    mouse::click(list->viewport(), list->visualItemRect(site).center());
    EXPECT_EQ(dlg.kindLabel()->text(), QStringLiteral("件外敷地"));
    EXPECT_EQ(dlg.nameCaption()->text(), QStringLiteral("土地の符号(印刷されます)"));

    // Key presses go to the widget with the focus, so the arrow keys need the list to have it.
    ASSERT_TRUE(keys::focus(list));
    keys::press(Qt::Key_Down);
    ASSERT_EQ(list->currentItem(), list->item("$15"));
    EXPECT_EQ(dlg.kindLabel()->text(), QStringLiteral("申立外"));
    // Two steps up from $15: over $10, which was clicked before, to $3.
    keys::press(Qt::Key_Up);
    keys::press(Qt::Key_Up);
    ASSERT_EQ(list->currentItem(), list->item("$3"));
    EXPECT_EQ(dlg.kindLabel()->text(), QStringLiteral("建物"));
    EXPECT_EQ(dlg.nameCaption()->text(), QStringLiteral("物件番号：(印刷されます)"));
    // A building shows the dash, which the condominium site in the test before does not.
    EXPECT_FALSE(dlg.dashLabel()->isHidden());

    dlg.nameBox()->setEditText(QStringLiteral("１"));
    mouse::click(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")));
    // The kind 3 comes from the last arrow key, so the earlier click on $10 must not stick.
    EXPECT_EQ(dlg.result(), QStringLiteral("3,１"));
}

// The group wizard rebuilds the tree: what the user collapsed stays collapsed,
// the new group opens.
TEST_F(PropertyTreeTest, GroupWizardKeepsTheGroupsTheUserCollapsed)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    QTreeWidgetItem* first = menu.tree()->node(QStringLiteral("$100"));
    QTreeWidgetItem* second = menu.tree()->node(QStringLiteral("$200"));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->isExpanded());
    // Only group 100 is collapsed; group 200 stays open so that the check can tell the two apart
    // after the rebuild.
    first->setExpanded(false);
    MenuStubLog::groupWizard = [this] {
        row(600, QStringLiteral("Ｄ"), 1, 2, root, 0);
        return 600;
    };
    // Called directly, because loading a report that already has groups does not start the wizard.
    menu.GroupWiz();
    // The function holds a pointer to this test and the log is static, so it is removed before the
    // test object goes away.
    MenuStubLog::groupWizard = nullptr;
    ASSERT_NE(menu.tree()->node(QStringLiteral("$600")), nullptr);
    // The nodes are looked up again because the rebuild can replace the items behind the earlier
    // pointers.
    EXPECT_FALSE(menu.tree()->node(QStringLiteral("$100"))->isExpanded());
    EXPECT_TRUE(menu.tree()->node(QStringLiteral("$200"))->isExpanded());
    EXPECT_TRUE(menu.tree()->node(QStringLiteral("$600"))->isExpanded());
    EXPECT_EQ(menu.selectedKey(), QStringLiteral("$600"));
}
