// The group screen: the outlines drawn for the 21 formats, the format code
// saved alone into the group node's row, the refusal while the group holds
// shared-use property, codes the list lacks and a node whose row is gone.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/OutlinePicture.h"
#include "screens/general/frmH01.h"
#include "screens/general/frmH01Model.h"

#include "common/ShosikiNames.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "document/TreeQueries.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/notice/MessageBox.h"
#include "records/ClsTTree.h"

#include <QStringList>
#include <QWidget>

#include <vector>

namespace {

// The tree window as the step buttons reach it.
class H01MenuStub : public QWidget {
    Q_OBJECT
public:
    // The class name lets the screen find this stub when it looks for the form frmMenu. The two
    // methods below log the key they are given.
    H01MenuStub() { SetFormClassName(this, QStringLiteral("frmMenu")); }
    Q_INVOKABLE void NextStep(const QString& key) { calls << QStringLiteral("Next:") + key; }
    Q_INVOKABLE void PrevStep(const QString& key) { calls << QStringLiteral("Prev:") + key; }
    QStringList calls;
};

// Sets up two groups under the report's root. Group 10 has format 3 and one child. Group 30 has
// format 9 and a node of kind 14 two levels down that carries the group's number; the refusal test
// uses this one.
class GroupFormatTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        // Has to come first, since the root is looked up in hdb and the nodes are hung below it.
        QuickInputTest::SetUp();
        root = GetParentNo(hdb, report, 0);
        addNode(kPlain, 1, root, root, 3);
        addNode(11, 2, kPlain, kPlain, 0);
        addNode(kShared, 1, root, root, 9);
        addNode(31, 3, kShared, kShared, 0);
        addNode(32, 14, 31, kShared, 0);
    }

    void addNode(std::int32_t code, std::int16_t kind, std::int32_t parent, std::int32_t group, std::int16_t format)
    {
        ClsTTree n = treeNode(code, kind, parent, group, format);
        insertRecord(n);
    }
    // The node's row as "column=value" texts.
    QStringList treeRow(std::int32_t code)
    {
        // Reading all columns lets a test notice a change in any of them. NULL is written as
        // <null> to differ from an empty text, and a deleted row gives an empty list.
        dao::Recordset rs = hdb.openSnapshot("SELECT * FROM T_TREE WHERE F_CODE = ?", {vb::Variant(code)});
        QStringList out;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            out << rs.fieldName(i) + QLatin1Char('=') +
                       (rs.value(i).isNull() ? QStringLiteral("<null>") : CnvStrVal(rs.value(i)));
        return out;
    }
    QString format(std::int32_t code)
    {
        dao::Recordset rs = hdb.openSnapshot("SELECT F_SHOSIKI_TYPE FROM T_TREE WHERE F_CODE = ?", {vb::Variant(code)});
        return rs.eof() ? QStringLiteral("<none>")
                        : rs.value(0).isNull() ? QStringLiteral("<null>") : CnvStrVal(rs.value(0));
    }
    void setStamp(const QString& text)
    {
        // Puts a known old time into the report, so a save that stamps it shows as a change.
        hdb.execute("UPDATE T_PROPATY SET F_UPDATE = ? WHERE F_CODE = ?", {vb::Variant(text), vb::Variant(report)});
    }

    static constexpr std::int32_t kPlain = 10;
    static constexpr std::int32_t kShared = 30;
    std::int32_t root = 0;
};

// One picture: its title and, for each row, a label with the chain of steps in order.
struct ExpectedOutline {
    const char* title;
    std::vector<std::pair<const char*, QStringList>> rows;
};

// The outlines as the user must see them.
const std::vector<ExpectedOutline>& expectedOutlines()
{
    // The texts are spelled out here and not taken from the model, so an error in the screen's own
    // tables cannot confirm itself. The entries follow the picture index from 0 to 12.
    const QStringList mansion1 = {"目的物件", "土地概況", "標準画地", "一棟概況", "ﾏﾝｼｮﾝ 敷地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"};
    static const std::vector<ExpectedOutline> outlines = {
        {"１土地建物",
         {{"土地のみ", {"目的物件", "土地概況", "標準画地", "土地", "評価額算出", "附属資料"}},
          {"土地＋建物", {"目的物件", "土地概況", "標準画地", "土地", "(附属建物)", "建物", "評価額算出", "附属資料"}},
          {"建物のみ", {"目的物件", "土地概況", "標準画地", "件外敷地", "(附属建物)", "建物", "評価額算出", "附属資料"}}}},
        {"２収益",
         {{"土地＋建物", {"目的物件", "土地概況", "標準画地", "収益", "土地", "(附属建物)", "建物", "評価額算出", "附属資料"}},
          {"建物のみ", {"目的物件", "土地概況", "標準画地", "収益", "件外敷地", "(附属建物)", "建物", "評価額算出", "附属資料"}}}},
        {"３－１マンション一体原価法", {{"マンション", mansion1}}},
        {"３－２マンション分離原価法",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "標準画地", "土地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"４－１マンション一体原価法＋比準",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "ﾏﾝｼｮﾝ 敷地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"４－２マンション分離原価法＋比準",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "土地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"５－１マンション一体比準",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "比準", "ﾏﾝｼｮﾝ 敷地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"５－２マンション分離比準",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "比準", "土地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"６マンション一体原価法＋比準＋収益（新書式）",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "収益", "ﾏﾝｼｮﾝ 敷地", "(附属建物)", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
        {"７土地建物　原価法+収益（新書式）",
         {{"土地＋建物", {"目的物件", "土地概況", "標準画地", "収益", "土地", "(附属建物)", "建物", "評価額算出", "附属資料"}}}},
        {"８農地（新書式）", {{"土地のみ", {"目的物件", "土地概況", "標準画地", "土地", "評価額算出", "附属資料"}}}},
        {"９山林（新書式）", {{"土地＋立木", {"目的物件", "土地概況", "標準画地", "土地", "立木", "評価額算出", "附属資料"}}}},
        {"１５分離型マンション原価法＋比準＋収益（新書式）",
         {{"マンション", {"目的物件", "土地概況", "一棟概況", "標準画地", "比準", "収益", "土地", "ﾏﾝｼｮﾝ", "評価額算出", "附属資料"}}}},
    };
    return outlines;
}

}  // namespace

TEST(GroupFormatOutlines, EachFormatShowsItsPictureAndEachPictureItsTitleRowsStepsAndArrows)
{
    // The index is the format code and the value its picture. The 21 codes share 13 pictures: 12,
    // 14 and 19 reuse picture 0, codes 13, 16 and 20 reuse 8, codes 15 and 18 reuse 9, and 17 has
    // picture 12.
    const int expectedPicture[frmH01Model::kFormatCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                             11, 0, 8, 0, 9, 8, 12, 9, 0, 8};
    for (int code = 0; code < frmH01Model::kFormatCount; ++code)
        EXPECT_EQ(frmH01Model::OutlineOf(code), expectedPicture[code]) << code;
    // The codes just outside 0 to 20 give -1, which stands for no picture.
    EXPECT_EQ(frmH01Model::OutlineOf(-1), -1);
    EXPECT_EQ(frmH01Model::OutlineOf(21), -1);

    frmH01 s;
    // A wrong count ends the test here, because the loop reads the expected list by picture index.
    ASSERT_EQ(s.picDoc.count(), int(expectedOutlines().size()));
    for (int i = 0; i < s.picDoc.count(); ++i) {
        SCOPED_TRACE(i);
        const ExpectedOutline& e = expectedOutlines()[size_t(i)];
        OutlinePicture* pic = s.picDoc[i];
        EXPECT_EQ(pic->Title(), QString::fromUtf8(e.title));
        QStringList labels;
        QList<QStringList> steps;
        QList<int> arrows;
        for (const auto& [label, chain] : e.rows) {
            labels << QString::fromUtf8(label);
            steps << chain;
            // An arrow stands between two neighbouring steps, so six steps have five arrows.
            arrows << int(chain.size()) - 1;
        }
        EXPECT_EQ(pic->RowLabels(), labels);
        EXPECT_EQ(pic->RowSteps(), steps);
        EXPECT_EQ(pic->RowArrows(), arrows);
        EXPECT_EQ(pic->borderStyle(), 0);
    }
}

// Closing the screen saves. The whole row is read before and after; once the new code 9 is turned
// back to 3 in the copy, both must be equal, so no other column was touched. The child node keeps
// its 0 and the report gets a new stamp.
TEST_F(GroupFormatTest, AnotherFormatIsStoredAloneAndReopensSelected)
{
    const QStringList before = treeRow(kPlain);
    setStamp("2000/01/01 00:00:00");
    {
        frmH01 s;
        s.ShowForm(reportFolder, report, kPlain, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > グループ");
        EXPECT_EQ(s.windowTitle(), "ｸﾞﾙｰﾌﾟ");
        EXPECT_EQ(s.JumpButton(0)->caption(), "1 ｸﾞﾙｰﾌﾟ書式設定");
        ASSERT_EQ(s.Combo1[1]->count(), 21);
        EXPECT_EQ(s.Combo1[1]->itemText(20), GetShosikiName(20));
        // The position in the list is the format code itself, so the stored 3 selects entry 3.
        EXPECT_EQ(s.Combo1[1]->listIndex(), 3);
        EXPECT_EQ(s.VisibleOutline(), 3);
        s.Combo1[1]->setListIndex(9);
        s.close();
    }
    EXPECT_EQ(format(kPlain), "9");
    QStringList after = treeRow(kPlain);
    after.replace(after.indexOf("F_SHOSIKI_TYPE=9"), "F_SHOSIKI_TYPE=3");
    EXPECT_EQ(after, before);
    EXPECT_NE(updateStamp(), "2000/01/01 00:00:00");
    EXPECT_EQ(format(11), "0");

    frmH01 again;
    again.ShowForm(reportFolder, report, kPlain, false);
    EXPECT_EQ(again.Combo1[1]->listIndex(), 9);
    again.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GroupFormatTest, AScreenThatStaysHiddenLoadsAndSavesWithTheOutlinesUndrawn)
{
    frmH01 s;
    // Called before ShowForm, so that loading already knows not to draw. The picture boxes get no
    // child widgets, while VisibleOutline still follows the code and closing saves as usual.
    s.WillStayHidden();
    s.ShowForm(reportFolder, report, kPlain, false);
    EXPECT_EQ(s.Combo1[1]->listIndex(), 3);
    EXPECT_EQ(s.VisibleOutline(), 3);
    for (int i = 0; i < s.picDoc.count(); ++i)
        EXPECT_TRUE(s.picDoc[i]->findChildren<QWidget*>().isEmpty()) << i;
    s.Combo1[1]->setListIndex(9);
    s.close();
    EXPECT_EQ(format(kPlain), "9");
    EXPECT_EQ(boxes.count(), 0);
}

// The refusal depends on a changed code, so saving the stored 9 passes silently. With 13 selected
// there is one box per attempt, the first from Save_Data and the second from closing, and the row
// keeps 9.
TEST_F(GroupFormatTest, SharedUsePropertyRefusesEverySaveOnceAndKeepsTheCode)
{
    frmH01 s;
    s.ShowForm(reportFolder, report, kShared, false);
    // The stored code saves without a word.
    s.Save_Data();
    EXPECT_EQ(boxes.count(), 0);

    s.Combo1[1]->setListIndex(13);
    s.Save_Data();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "供用物件が含まれている場合は書式は変更できません。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(format(kShared), "9");
    s.close();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(format(kShared), "9");
}

TEST_F(GroupFormatTest, OneOutlineAtATimeAtItsPlace)
{
    frmH01 s;
    s.ShowForm(reportFolder, report, kPlain, false);
    // Pairs of format code and picture. Codes 19 and 0 share picture 0 with others in between, so
    // returning to a picture shown earlier is covered too.
    const std::pair<int, int> cases[] = {{19, 0}, {17, 12}, {16, 8}, {18, 9}, {11, 11}, {0, 0}};
    for (const auto& [code, picture] : cases) {
        SCOPED_TRACE(code);
        s.Combo1[1]->setListIndex(code);
        EXPECT_EQ(s.VisibleOutline(), picture);
        int shown = 0;
        // isVisibleTo asks whether the picture would show if the page did, so the count does not
        // depend on the page itself being on screen.
        for (int i = 0; i < s.picDoc.count(); ++i)
            shown += s.picDoc[i]->isVisibleTo(s.Page(1)) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        OutlinePicture* pic = s.picDoc[picture];
        EXPECT_EQ(pic->parentWidget(), s.Page(1));
        // The place is given in twips, 15 to a pixel at 96 dpi: 90 / 15 = 6 across and 855 / 15 =
        // 57 down.
        EXPECT_EQ(pic->pos(), QPoint(90 / 15, 855 / 15));
        // The page leaves room for it below the list.
        EXPECT_GE(s.Page(1)->height(), pic->geometry().bottom());
        // The list's top is mapped to the page's coordinates before its height is added, so the
        // comparison holds even if the list sits inside another container.
        EXPECT_GE(pic->y(), s.Combo1[1]->mapTo(s.Page(1), QPoint(0, 0)).y() + s.Combo1[1]->height());
    }
    s.Combo1[1]->setListIndex(-1);
    EXPECT_EQ(s.VisibleOutline(), -1);
    s.close();
}

// Code 25 lies past the last entry, 20, so nothing is selected and closing leaves it alone until
// entry 0 is picked. NULL is shown as the first format with its picture, yet closing without a
// pick keeps the NULL and does not write 0.
TEST_F(GroupFormatTest, CodesTheListLacksStayUntilPickedAndAnEmptyCodeIsTheFirstFormat)
{
    hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = 25 WHERE F_CODE = ?", {vb::Variant(kPlain)});
    {
        frmH01 s;
        s.ShowForm(reportFolder, report, kPlain, false);
        EXPECT_EQ(s.Combo1[1]->listIndex(), -1);
        EXPECT_EQ(s.VisibleOutline(), -1);
        s.close();
    }
    EXPECT_EQ(format(kPlain), "25");
    {
        frmH01 s;
        s.ShowForm(reportFolder, report, kPlain, false);
        s.Combo1[1]->setListIndex(0);
        s.close();
    }
    EXPECT_EQ(format(kPlain), "0");

    hdb.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = NULL WHERE F_CODE = ?", {vb::Variant(kPlain)});
    frmH01 s;
    s.ShowForm(reportFolder, report, kPlain, false);
    EXPECT_EQ(s.Combo1[1]->text(), "１ 土地建物原価法");
    EXPECT_EQ(s.VisibleOutline(), 0);
    s.close();
    EXPECT_EQ(format(kPlain), "<null>");
    EXPECT_EQ(boxes.count(), 0);
}

// The row is deleted after the screen has loaded it, so the save finds nothing to update. It must
// then neither insert a row nor stamp the report.
TEST_F(GroupFormatTest, ANodeWhoseRowIsGoneSavesNothing)
{
    frmH01 s;
    s.ShowForm(reportFolder, report, kPlain, false);
    hdb.execute("DELETE FROM T_TREE WHERE F_CODE = ?", {vb::Variant(kPlain)});
    setStamp("2000/01/01 00:00:00");
    const std::int32_t nodes = count("SELECT COUNT(*) FROM T_TREE");
    s.Combo1[1]->setListIndex(5);
    s.close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TREE"), nodes);
    EXPECT_EQ(format(kPlain), "<none>");
    EXPECT_EQ(updateStamp(), "2000/01/01 00:00:00");
    EXPECT_EQ(boxes.count(), 0);
}

// The form is created and opened by name. The step buttons hand the menu a key made of $ and the
// group's code, here $10; index 0 goes back and index 1 forward.
TEST_F(GroupFormatTest, ReachedByNameWithTheGroupsOwnKeyOnTheStepButtons)
{
    RegisterGeneralForms();
    H01MenuStub menu;
    QWidget* w = NewFormByName(QStringLiteral("frmH01"));
    ASSERT_NE(qobject_cast<frmH01*>(w), nullptr);
    // A negative index means that the class offers no invokable CreateBun().
    EXPECT_LT(w->metaObject()->indexOfMethod("CreateBun()"), 0);
    EXPECT_TRUE(CallFormMethod(w, "ShowForm", {reportFolder, report, kPlain, false}));
    auto* s = static_cast<frmH01*>(w);
    s->sspMove_Click(0);
    s->sspMove_Click(1);
    EXPECT_EQ(menu.calls, QStringList({"Prev:$10", "Next:$10"}));
    // No field carries a master, so no pick list and no edit menu.
    EXPECT_EQ(s->MasterTitleOf(s->Combo1[1]), QString());
    // The form came from the registry and not from the stack, so it is closed and then given back
    // through ReleaseForm.
    w->close();
    ReleaseForm(w);
    EXPECT_EQ(boxes.count(), 0);
}

#include "frmH01Test.moc"
