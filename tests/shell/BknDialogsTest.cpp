/*
 * Runs the dialog that reorders a report's properties and the dialog that picks properties from a
 * list against a real project database. SetUp stores a new report and fills T_TREE from kTree, so
 * the codes and numbers expected by the tests derive from that table. The tests drive the dialogs
 * through their load, move and press methods, then read the outcome from the grid, the picked
 * codes, the recorded message boxes or a newly opened connection. A ShowForm call blocks while its
 * dialog is open, so the presses that end it have to be queued on a timer before the call.
 */
#include "ProgramFolderFixture.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/StartUp.h"
#include "shell/frmDlgBknSort.h"
#include "shell/frmDlgBknSortModel.h"
#include "shell/frmDlgListBkn.h"
#include "shell/frmDlgListBknModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>

namespace {

// One T_TREE row as SetUp inserts it. The number a dialog shows can combine two titles: node 19
// has the title "1" and lies under building 17 with the title "3", so it reads "3-1".
struct TreeRow {
    std::int32_t code;
    const char* title;
    int kind;
    std::int32_t parent;  // 0: the report node
    // A group node carries its own code here, so 10 belongs to group 10 and 30 to group 30.
    std::int32_t group;
    // 1 marks the unified lot, 2 its member lots, 0 an ordinary property; the groups and the annex
    // carry -1.
    int totiType;
    int printed;  // F_MOKUTEKI_PRN
};

// Two groups. 13 is a unified lot of the members 14 and 15; 19 an annex of
// the building 17; 20 is left out of the listing; 31 is in the second group.
const TreeRow kTree[] = {
    {10, "A", 1, 0, 10, -1, 0},  {11, "10", 2, 10, 10, 0, 0}, {12, "2", 2, 10, 10, 0, 0},
    {13, "5", 2, 10, 10, 1, 0},  {14, "1", 2, 13, 10, 2, 0},  {15, "2", 2, 13, 10, 2, 0},
    {16, "イ", 2, 10, 10, 0, 0}, {17, "3", 3, 10, 10, 0, 0},  {18, "7", 10, 10, 10, 0, 0},
    {19, "1", 4, 17, 10, -1, 0}, {20, "8", 2, 10, 10, 0, 1},  {30, "B", 1, 0, 30, -1, 0},
    {31, "9", 2, 30, 30, 0, 0},
};

}  // namespace

class BknDialogsTest : public ProgramFolderTest {
protected:
    // A failed ASSERT in here also keeps the test body from running, so the tests may rely on
    // report and root being set.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        RegisterShellForms();
        folder = dir.file("data") + QLatin1Char('/');
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("並び替え"));
        ASSERT_NE(report, 0);
        // The root is the report's node of type 0. Its code is assigned when the report is
        // created, so it has to be looked up before the groups can be hung under it.
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0"), {vb::Variant(report)});
        ASSERT_FALSE(rs.eof());
        root = rs.value(0).toLong();
        rs.close();
        // The codes of kTree are fixed and start at 10; a root code in that range could collide
        // with one of them.
        ASSERT_LT(root, 10);
        // F_ROW counts up from 2 in the order of kTree, so the table's order is also the tree
        // order. F_SORT_NO is 0 for each inserted node, which means that no order has been stored
        // yet.
        int row = 2;
        for (const TreeRow& n : kTree)
            db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_PARENT_NO, "
                                      "F_GROUP_NO, F_TOTI_TYPE, F_MOKUTEKI_PRN, F_ROW, F_SORT_NO) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                       {vb::Variant(n.code), vb::Variant(report), vb::Variant(QString::fromUtf8(n.title)),
                        vb::Variant(std::int16_t(n.kind)), vb::Variant(n.parent == 0 ? root : n.parent),
                        vb::Variant(n.group), vb::Variant(std::int16_t(n.totiType)),
                        vb::Variant(std::int16_t(n.printed)), vb::Variant(row++)});
        CloseDB(db);
    }

    // Reads the stored sort numbers by node code over a connection of its own, so a test sees what
    // reached the database and not what a dialog holds. It uses EXPECT because ASSERT needs a
    // function that returns void.
    QMap<std::int32_t, std::int32_t> sortNumbers()
    {
        QMap<std::int32_t, std::int32_t> numbers;
        dao::Database db;
        EXPECT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE, F_SORT_NO FROM T_TREE WHERE F_LINK_CODE = ?"),
                                            {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            numbers.insert(rs.value(0).toLong(), rs.value(1).toLong());
        rs.close();
        CloseDB(db);
        return numbers;
    }
    // Texts of one grid column from top to bottom. Grid rows count from 1, and the cell calls take
    // the column before the row.
    static QStringList column(const SpreadGrid* grid, int col)
    {
        QStringList texts;
        for (int r = 1; r <= grid->maxRows(); ++r)
            texts << grid->getTextAt(col, r);
        return texts;
    }
    // Saves a picture of the widget when QS_SHOT_DIR names a folder; without that variable a test
    // run writes nothing.
    void shot(QWidget* w, const char* name)
    {
        const QString out = qEnvironmentVariable("QS_SHOT_DIR");
        if (!out.isEmpty())
            w->grab().save(out + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png"));
    }

    QString folder;
    std::int32_t report = 0;
    std::int32_t root = 0;
};

TEST_F(BknDialogsTest, SortDialogListsTheOrderedPropertiesAndSortsByNumberNumerically)
{
    frmDlgBknSort dlg;
    ASSERT_TRUE(dlg.OpenReport(folder, report));
    SpreadGrid* g = dlg.grid();
    // Stored order: by number text while no F_SORT_NO is set. The unified lot
    // is listed, its members are not; groups and the unprinted land neither.
    EXPECT_EQ(column(g, 2), (QStringList{"19", "11", "12", "17", "13", "18", "31", "16"}));
    // The initial order follows each node's own title, not the number shown. The annex comes first
    // because its title "1" sorts before "10", although it is displayed as "3-1".
    EXPECT_EQ(column(g, 4), (QStringList{"3-1", "10", "2", "3", "5", "7", "9", "イ"}));
    // Column 5 holds the numeric part used for sorting: "3-1" counts as 3, and "イ" has none and
    // stays empty.
    EXPECT_EQ(column(g, 5), (QStringList{"3", "10", "2", "3", "5", "7", "9", ""}));
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        // Row 2 holds code 11 of kind 2 and row 4 holds code 17 of kind 3, so both kind labels are
        // compared with the lookup for the matching kind.
        EXPECT_EQ(g->getTextAt(3, 2), GetBukkenKindLabel(db, report, 2));
        EXPECT_EQ(g->getTextAt(3, 4), GetBukkenKindLabel(db, report, 3));
        CloseDB(db);
    }
    shot(&dlg, "frmDlgBknSort");

    dlg.SortByNumber();
    // By value 10 comes after 9, and the row without a number goes last. "3" and "3-1" tie on 3;
    // the annex stood above its building before the sort, so keeping the earlier order for ties
    // would not give this result.
    EXPECT_EQ(column(g, 4), (QStringList{"2", "3", "3-1", "5", "7", "9", "10", "イ"}));
    EXPECT_EQ(column(g, 2), (QStringList{"12", "17", "19", "13", "18", "31", "11", "16"}));
}

TEST_F(BknDialogsTest, SortDialogMovesRowsWithinTheGridOnly)
{
    frmDlgBknSort dlg;
    ASSERT_TRUE(dlg.OpenReport(folder, report));
    SpreadGrid* g = dlg.grid();
    const QStringList before = column(g, 2);
    // The move works on the active row; the column of the active cell, here 3, plays no part in
    // the expected result.
    g->setActiveCell(3, 1);
    dlg.MoveRow(true);  // the first row cannot go up
    EXPECT_EQ(column(g, 2), before);

    dlg.MoveRow(false);
    EXPECT_EQ(column(g, 2), (QStringList{"11", "19", "12", "17", "13", "18", "31", "16"}));
    // The active cell follows the moved row, so a repeated press carries the same property
    // further.
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_TRUE(dlg.upButton()->isEnabled());
    dlg.MoveRow(true);
    EXPECT_EQ(column(g, 2), before);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_FALSE(dlg.upButton()->isEnabled());
    EXPECT_TRUE(dlg.downButton()->isEnabled());

    g->setActiveCell(3, 8);
    dlg.MoveRow(false);  // nor the last row down
    EXPECT_EQ(column(g, 2), before);
    dlg.MoveRow(true);
    EXPECT_EQ(column(g, 2), (QStringList{"19", "11", "12", "17", "13", "18", "16", "31"}));
    // The number has moved along with its code: 31 is now last and still shows "9".
    EXPECT_EQ(column(g, 4).last(), QStringLiteral("9"));
    EXPECT_EQ(g->maxRows(), 8);
}

TEST_F(BknDialogsTest, SortDialogStoresTheOrderOnOkOnly)
{
    // Taken before any dialog opens, as the reference for both the cancelled and the confirmed
    // run.
    const QMap<std::int32_t, std::int32_t> stored = sortNumbers();
    {
        // The inner block destroys the first dialog before the numbers are read again.
        frmDlgBknSort dlg;
        ASSERT_TRUE(dlg.OpenReport(folder, report));
        dlg.SortByNumber();
        dlg.pressCancel();
    }
    EXPECT_EQ(sortNumbers(), stored);

    // Through ShowForm, as the screens open it by name.
    QWidget* w = CreateFormInstance(QStringLiteral("frmDlgBknSort"));
    auto* dlg = qobject_cast<frmDlgBknSort*>(w);
    ASSERT_NE(dlg, nullptr);
    // The zero timer fires once ShowForm runs its event loop. Queued after the call it would come
    // too late, because the call returns when the dialog closes.
    QTimer::singleShot(0, dlg, [dlg] {
        dlg->SortByNumber();
        dlg->pressOK();
    });
    QVariant confirmed;
    ASSERT_TRUE(CallFormMethod(dlg, "ShowForm", {folder, report}, &confirmed));
    EXPECT_TRUE(confirmed.toBool());
    UnloadQuietly(dlg);

    QMap<std::int32_t, std::int32_t> expected = stored;
    // The eight listed nodes get the positions 1 to 8 in grid order: 12 gets 1, 17 gets 2, and so
    // on to 16, which gets 8. Node 20 is not listed and therefore keeps its old number as well.
    std::int32_t position = 0;
    for (std::int32_t code : {12, 17, 19, 13, 18, 31, 11, 16})
        expected[code] = ++position;
    EXPECT_EQ(sortNumbers(), expected);  // members, groups and the root keep theirs

    // Opened again, the stored order is the listing order.
    frmDlgBknSort again;
    ASSERT_TRUE(again.OpenReport(folder, report));
    EXPECT_EQ(column(again.grid(), 2), (QStringList{"12", "17", "19", "13", "18", "31", "11", "16"}));
}

TEST_F(BknDialogsTest, SortDialogOfAReportWithOnlyMemberLotsListsTheUnifiedLotAlone)
{
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
    // What remains is the root, both groups, the unified lot 13 and its members 14 and 15.
    for (std::int32_t code : {11, 12, 16, 17, 18, 19, 20, 31})
        db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(code)});
    const std::vector<frmDlgBknSortModel::Row> rows = frmDlgBknSortModel::LoadRows(db, report);
    CloseDB(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].code, 13);
    EXPECT_EQ(rows[0].number, QStringLiteral("5"));
}

TEST_F(BknDialogsTest, NumericColumnReadsTheNumberMadeHalfWidth)
{
    const struct {
        // Full-width digits are converted first, so "１０" gives "10". Reading stops at the first
        // character that is no digit, and a zero gives an empty text just as a missing number
        // does.
        const char* number;
        const char* numeric;
    } cases[] = {{"2", "2"}, {"１０", "10"}, {"3-1", "3"}, {"イ", ""}, {"0", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(frmDlgBknSortModel::NumericText(QString::fromUtf8(c.number)), QString::fromUtf8(c.numeric))
            << c.number;
}

TEST_F(BknDialogsTest, PickModelListsNodesOfAKindAndGroupInTreeOrder)
{
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
    const struct {
        // Group 0 stands for all groups. Kind 2 also brings in node 18 of kind 10, and node 20
        // appears although the sort dialog leaves it out. Kind 3 does not bring in the annex 19,
        // and kind 4 finds nothing in group 30 because that annex belongs to group 10.
        int kind;
        std::int32_t group;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {2, 0, {11, 12, 14, 15, 16, 18, 20, 31}},  // land-like, the unified lot 13 left out
        {2, 10, {11, 12, 14, 15, 16, 18, 20}},
        {3, 0, {17}},
        {4, 30, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> codes;
        for (const frmDlgListBknModel::Item& item : frmDlgListBknModel::LoadItems(db, report, c.kind, c.group, {}))
            codes.push_back(item.code);
        EXPECT_EQ(codes, c.codes) << c.kind << "/" << c.group;
    }
    // The last argument names the codes to tick. The blank before 99 is tolerated, 99 itself
    // matches no node and is ignored, and the ticks come out in list order, not in the order
    // given.
    const std::vector<frmDlgListBknModel::Item> items = frmDlgListBknModel::LoadItems(db, report, 2, 10, "15, 99,12");
    ASSERT_EQ(items.size(), 7u);
    // Index 2 is member lot 14. Its key is "$" plus the code, and its text joins the number "5" of
    // the unified lot with its own "1".
    EXPECT_EQ(items[2].key, QStringLiteral("$14"));
    EXPECT_EQ(items[2].text, QStringLiteral("5-1"));
    EXPECT_EQ(items[2].iconKey, QStringLiteral("ID_TOTI"));
    EXPECT_EQ(items[5].iconKey, QStringLiteral("ID_SIKITI"));
    QStringList ticked;
    for (const auto& item : items)
        if (item.ticked)
            ticked << item.key;
    EXPECT_EQ(ticked, (QStringList{"$12", "$15"}));
    // Report 0 gives an empty list and not an error.
    EXPECT_TRUE(frmDlgListBknModel::LoadItems(db, 0, 2, 0, {}).empty());
    CloseDB(db);
}

TEST_F(BknDialogsTest, PickDialogReturnsTheTickedCodesAndRefusesNoChoice)
{
    QWidget* w = CreateFormInstance(QStringLiteral("frmDlgListBkn"));
    auto* dlg = qobject_cast<frmDlgListBkn*>(w);
    ASSERT_NE(dlg, nullptr);
    bool stayedOpen = false;
    // The lambda may capture locals by reference because ShowForm below does not return before the
    // second pressOK has closed the dialog.
    QTimer::singleShot(0, dlg, [&] {
        ctl::ListView* list = dlg->list();
        EXPECT_TRUE(dlg->tickNote()->isVisible());
        // The call ticks 14 in advance, so the ticks are cleared first to reach the state with no
        // choice. List items count from 1.
        for (int i = 1; i <= list->itemCount(); ++i)
            ctl::ListView::setChecked(list->itemAt(i), false);
        dlg->pressOK();
        stayedOpen = dlg->isVisible();
        shot(dlg, "frmDlgListBkn");
        for (const char* key : {"$12", "$15", "$18"})
            ctl::ListView::setChecked(list->item(QString::fromLatin1(key)), true);
        dlg->pressOK();
    });
    QVariant result;
    // The arguments after the report are kind 2, group 10, several choices allowed, and the code
    // ticked in advance. The return value tells whether the call was made; the picked codes arrive
    // in result.
    ASSERT_TRUE(CallFormMethod(dlg, "ShowForm", {folder, report, 2, 10, true, QStringLiteral("14")}, &result));
    EXPECT_TRUE(stayedOpen);
    // A single box shows that the first OK was refused and the second accepted.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データが選択されていません。"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(result.toString(), QStringLiteral("12,15,18"));
    UnloadQuietly(dlg);
}

TEST_F(BknDialogsTest, PickDialogInSingleModeGivesTheSelectedCodeAndCancelNothing)
{
    frmDlgListBkn dlg;
    dlg.Load_Data(folder, report, 3, 0, false, QString());
    // This dialog is not shown during the test, so isVisible would be false for any child;
    // isVisibleTo asks whether the note would appear together with the dialog.
    EXPECT_FALSE(dlg.tickNote()->isVisibleTo(&dlg));
    dlg.pressOK();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(dlg.pickedCodes(), QString());

    ctl::ListView* list = dlg.list();
    ASSERT_EQ(list->itemCount(), 1);
    list->setCurrentItem(list->itemAt(1));
    dlg.pressOK();
    // The count is still 1 from the refused OK, so this OK raised no further box.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(dlg.pickedCodes(), QStringLiteral("17"));

    // Loaded again on the same dialog, which holds 17 from the previous OK; after a cancel that
    // pick must be gone.
    dlg.Load_Data(folder, report, 3, 0, false, QString());
    list->setCurrentItem(list->itemAt(1));
    dlg.pressCancel();
    EXPECT_EQ(dlg.pickedCodes(), QString());
}

// The pick dialog carries the add dialog's kind and name captions beside its list.
TEST_F(BknDialogsTest, PickDialogShowsTheKindAndNameCaptions)
{
    frmDlgListBkn dlg;
    dlg.Load_Data(folder, report, 3, 0, false, QString());
    const struct {
        const char* name;
        const char* text;
    } captions[] = {{"Label1_0", "物件種類："}, {"Label1_1", "名前："}, {"Label1_2", "既存リスト："}};
    for (const auto& c : captions) {
        auto* label = dlg.findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(label->isVisibleTo(&dlg));
    }
    auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("txtKey"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString());
}
