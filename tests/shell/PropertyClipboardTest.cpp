/*
 * Checks copying tree nodes to the clipboard as text and pasting them into the same report, into
 * another folder's report and onto places that do not fit. The text is a header with the source
 * folder and report code, then one line per node with its key, caption, image and parent key. A
 * test copies a node or sets the text itself, selects a target and calls PasteProperties, then
 * compares the model, the stored rows and the recorded boxes. The clipboard is shared by the whole
 * application, so each test fills it before it pastes.
 */
#include "PropertyTreeFixture.h"

#include "platform/controls/TreeView.h"
#include "shell/PropertyClipboard.h"
#include "shell/frmMenu.h"
#include "platform/dao/DbLockFile.h"
#include "support/FileContents.h"
#include "support/OtherMachineLock.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace {

QString clipboardText() { return QGuiApplication::clipboard()->text(); }
void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

class PropertyClipboardTest : public PropertyTreeTest {
protected:
    // Land 1 of group Ａ gets two member lots; each land a T_TOTI row with its lot number.
    void addMembers()
    {
        // Both rows have kind 2 like the land itself; naming 101 as parent is what makes them its
        // members.
        row(104, QStringLiteral("イ"), 2, 10, 101);
        row(105, QStringLiteral("ロ"), 2, 11, 101);
        // Counted up before use, so the rows get F_CODE 11, 12 and 13, clear of the row with code
        // 1 that buildGroups has already inserted.
        std::int32_t code = 10;
        for (const auto& [node, tiban] : {std::pair{101, "1"}, {104, "1-1"}, {105, "1-2"}})
            db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_TIBAN) "
                                      "VALUES (?, ?, ?, ?)"),
                       {vb::Variant(++code), vb::Variant(report), vb::Variant(node),
                        vb::Variant(QString::fromLatin1(tiban))});
    }
    QString tiban(dao::Database& in, std::int32_t node)
    {
        dao::Recordset rs =
            in.openSnapshot(QStringLiteral("SELECT F_TIBAN FROM T_TOTI WHERE F_BUKKEN_CODE = ?"), {vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    static QString header(const QString& folder, std::int32_t code)
    {
        // The folder stands in quotes and the code does not: folder D/ with code 7 gives
        // QUELBO_BKN,"D/",7.
        return QStringLiteral("QUELBO_BKN,\"%1\",%2").arg(folder).arg(code);
    }
};

TEST_F(PropertyClipboardTest, ALandWithTwoMembersPastedOnAGroupOfAnotherFolderGivesThreeLandsWithTheirData)
{
    buildGroups();
    addMembers();
    frmMenu source;
    source.Load_Data(data, report);
    source.selectNode("$101");
    source.mnuBknCopy_Click();
    // The members come along with the land, parent before child. Group 100 appears only as the
    // parent key of the first line, and no line break follows the last line.
    EXPECT_EQ(clipboardText(), header(data, report) + QStringLiteral("\r\n$101,土地：1,ID_TOTI,$100\r\n"
                                                                     "$104,土地：イ,ID_TOTI,$101\r\n"
                                                                     "$105,土地：ロ,ID_TOTI,$101"));

    // Another folder's report with one group.
    const QString other = dir.file("other") + QLatin1Char('/');
    dao::Database odb;
    ASSERT_TRUE(OpenProjectDB(odb, other, QStringLiteral("H"), true));
    const std::int32_t oreport = CreateNewHyoka(odb, QStringLiteral("H"), QStringLiteral("別"));
    // Read before the group is inserted, so the row found came with the new report; its code
    // becomes the group's parent.
    dao::Recordset rs = odb.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?"),
                                         {vb::Variant(oreport)});
    const std::int32_t oroot = CnvLngVal(rs.value(0));
    rs.close();
    odb.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_ROW, "
                               "F_PARENT_NO, F_HYOKA_CHK) VALUES (50, ?, 'Ｚ', 1, 2, ?, 1)"),
                {vb::Variant(oreport), vb::Variant(oroot)});
    frmMenu target;
    target.Load_Data(other, oreport);
    target.selectNode("$50");
    MenuStubLog::clear();
    target.PasteProperties();

    QStringList kids;
    for (const auto& c : target.model().find("$50")->children)
        kids << c->key;
    // Three steps and three pasted lands: STEP4 at index 0, the lands at 1 to 3, STEP6 and STEP7
    // at 4 and 5.
    ASSERT_EQ(kids.size(), 6);
    EXPECT_EQ(kids[0], QStringLiteral("STEP4$50"));
    EXPECT_EQ(kids.mid(4), QStringList({"STEP6$50", "STEP7$50"}));
    const char* texts[] = {"土地：1", "土地：イ", "土地：ロ"};
    const char* tibans[] = {"1", "1-1", "1-2"};
    for (int i = 0; i < 3; ++i) {
        // A property's key is "$" and its F_CODE, so dropping the first character leaves the code
        // of the stored row.
        const std::int32_t code = kids[i + 1].mid(1).toInt();
        EXPECT_EQ(target.model().find(kids[i + 1])->text, QString::fromUtf8(texts[i]));
        EXPECT_EQ(tiban(odb, code), QString::fromLatin1(tibans[i])) << i;
        dao::Recordset t = odb.openSnapshot(QStringLiteral("SELECT F_PARENT_NO, F_TOTI_TYPE FROM T_TREE WHERE F_CODE = ?"),
                                            {vb::Variant(code)});
        EXPECT_EQ(CnvLngVal(t.value(0)), 50);  // side by side under the group
        // Type 0 is what a land without members has, so the two former members must lose their
        // member type when they arrive beside the first land.
        EXPECT_EQ(CnvLngVal(t.value(1)), 0);
    }
    // The last one pasted is selected and opened; the source is untouched.
    EXPECT_EQ(target.selectedKey(), kids[3]);
    EXPECT_EQ(MenuStubLog::screens().last(), "frmH30:" + kids[3].mid(1));
    EXPECT_EQ(tiban(db, 104), QStringLiteral("1-1"));
    EXPECT_EQ(boxes.count(), 0);
    CloseDB(odb);
}

TEST_F(PropertyClipboardTest, PastingIntoTheSameReportDuplicatesWithNewCodes)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    menu.selectNode("$201");
    menu.mnuBknCopy_Click();
    menu.selectNode("$200");
    menu.PasteProperties();
    QStringList kids;
    for (const auto& c : menu.model().find("$200")->children)
        kids << c->key;
    // Group 200 has format 10 and starts with five children: four steps and land 201. The copy
    // makes six.
    ASSERT_EQ(kids.size(), 6);
    // The copy goes behind the last property and before STEP6, which leaves the original at index
    // 1 and puts the copy at 2.
    EXPECT_EQ(kids[1], QStringLiteral("$201"));
    const std::int32_t copy = kids[2].mid(1).toInt();
    // 301 is the highest code that buildGroups inserts, so a greater one belongs to none of its
    // rows.
    EXPECT_GT(copy, 301);
    EXPECT_EQ(menu.selectedKey(), kids[2]);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = 201")), 1);
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_BUKKEN_CODE = ?"),
                                        {vb::Variant(copy)});
    ASSERT_FALSE(rs.eof());
    // The original's T_TOTI row has F_CODE 1; the copied data needs a row of its own.
    EXPECT_NE(CnvLngVal(rs.value(0)), 1);
    EXPECT_EQ(treeValue(copy, "F_PARENT_NO"), "200");
    EXPECT_EQ(treeValue(201, "F_PARENT_NO"), "200");
}

TEST_F(PropertyClipboardTest, ALineThatDoesNotFitStopsThePasteKeepingWhatWasPastedBefore)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    const QString misfit = QStringLiteral("この物件は貼り付けられない物件か、ここへは貼り付けることはできません。");

    // A building on a land: stopped at once, nothing changed.
    menu.selectNode("$102");
    menu.mnuBknCopy_Click();
    // Taken after loading and copying, so a difference found later can only come from the paste.
    const QStringList before = storedTree();
    menu.selectNode("$101");
    menu.PasteProperties();
    EXPECT_EQ(boxes.texts(), QStringList({misfit}));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(storedTree(), before);
    EXPECT_TRUE(menu.model().find("$101")->children.empty());

    // A group on the report: the group arrives, written back; its first step
    // line stops the paste, since the report, not a group, is selected.
    boxes.clear();
    menu.selectNode("$100");
    menu.mnuBknCopy_Click();
    menu.selectNode(r());
    MenuStubLog::clear();
    menu.PasteProperties();
    EXPECT_EQ(boxes.texts(), QStringList({misfit}));
    const auto& top = menu.model().find(r())->children;
    // Unlike a group added through the dialog, the pasted one is expected as the very last child,
    // behind the STEP8 node.
    const PropertyNode* group = top.back().get();
    EXPECT_EQ(group->text, QStringLiteral("グループ：Ａ"));
    EXPECT_EQ(treeValue(group->key.mid(1).toInt(), "F_PARENT_NO"), QString::number(root));
    // The tree control has to show the group as well, although the paste stopped at the line after
    // it.
    EXPECT_NE(menu.tree()->node(group->key), nullptr);
    EXPECT_TRUE(MenuStubLog::screens().isEmpty());  // a stopped paste opens nothing
}

TEST_F(PropertyClipboardTest, BadClipboardTextPastesNothing)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    // A well-formed line for land 201, so the cases that use it unchanged are refused for their
    // header or their missing target and not for the node.
    const QString line = QStringLiteral("\r\n$201,土地：2,ID_TOTI,$200");
    // With select false the tree has no current item when the paste starts. In the last case the
    // comma inside the caption splits the line into five fields instead of four, so the third
    // field is 3 where ID_TOTI is expected.
    const struct {
        QString text;
        bool select;
        const char* box;
    } cases[] = {
        {QStringLiteral("1\t2\r\n3\t4"), true, "この形式はコピーできません。"},
        {QStringLiteral("QUELBO_BKN,\"") + data + line, true, "この形式はコピーできません。"},  // quote not closed
        {header(data, report).replace(QString::number(report), QStringLiteral("x")) + line, true,
         "この形式はコピーできません。"},
        {header(dir.file("nowhere") + QLatin1Char('/'), report) + line, true, "コピー元のファイルが存在しません。"},
        {header(QStringLiteral("data/"), report) + line, true, "コピー元のファイルが存在しません。"},
        {header(data, report) + line, false, "コピー先が指定されていません。物件ツリーから選択してください。"},
        // A text holding "," shifts the image out of place.
        {header(data, report) + QStringLiteral("\r\n$201,土地：2,3,ID_TOTI,$200"), true,
         "この物件は貼り付けられない物件か、ここへは貼り付けることはできません。"},
    };
    const QStringList before = storedTree();
    for (const auto& c : cases) {
        boxes.clear();
        setClipboard(c.text);
        if (c.select)
            menu.selectNode("$200");
        else
            menu.tree()->setCurrentItem(nullptr);
        menu.PasteProperties();
        ASSERT_EQ(boxes.count(), 1) << c.box;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
        EXPECT_EQ(storedTree(), before) << c.box;
        // Only the box about the missing target offers Cancel beside OK.
        EXPECT_EQ(boxes.last().buttons, c.select ? ui::MsgButtons::Ok : ui::MsgButtons::OkCancel) << c.box;
    }

    // An empty clipboard does nothing; short lines are passed over.
    boxes.clear();
    setClipboard(QString());
    menu.PasteProperties();
    EXPECT_EQ(boxes.count(), 0);
    setClipboard(header(data, report) + QStringLiteral("\r\n\r\njunk,x") + line);
    menu.selectNode("$200");
    menu.PasteProperties();
    EXPECT_EQ(boxes.count(), 0);
    // Five children before and one from the valid line make six; the blank line and the junk line
    // added nothing and raised no box.
    EXPECT_EQ(menu.model().find("$200")->children.size(), std::size_t(6));
}

// A source report that another machine holds: the question whether it is
// off, answered no, and the one box naming it; no word that the file is missing.
TEST_F(PropertyClipboardTest, ASourceReportAnotherMachineHoldsGetsTheOpenersBoxOnly)
{
    buildGroups();
    frmMenu menu;
    menu.Load_Data(data, report);
    const QString held = dir.file("held") + QLatin1Char('/');
    {
        // The inner block ends hdb before the lock file is written, so the folder holds a created
        // database that this test no longer uses.
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, held, QStringLiteral("H"), true));
    }
    // canonicalPath resolves links and gives an empty string for a folder that does not exist, so
    // this has to come after the database was created.
    ASSERT_TRUE(writeFileContents(
        dao::DbLockFile::lockPathOf(QDir(held).canonicalPath() + QStringLiteral("/QsHyoka.mdb")), otherMachineLock()));
    const QStringList before = storedTree();
    boxes.clear();
    // Set before the paste, because the question is asked inside PasteProperties and needs its
    // answer there.
    boxes.answer(ui::MsgResult::No);
    // No report was ever created in the held folder. The paste is expected to end at opening the
    // database, before the report code matters.
    setClipboard(header(held, report) + QStringLiteral("\r\n$201,土地：2,ID_TOTI,$200"));
    menu.selectNode("$200");
    menu.PasteProperties();
    // Two boxes: the question first, then error 3045 with the name of the machine that holds the
    // file.
    ASSERT_EQ(boxes.count(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("電源が切れていて"))) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[1].startsWith(QStringLiteral("エラー番号：3045"))) << boxes.texts()[1].toStdString();
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("'PC-A'"))) << boxes.texts()[1].toStdString();
    EXPECT_EQ(storedTree(), before);
}
