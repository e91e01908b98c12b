/*
 * Checks the option settings of a report, a group and a property, first on HOptionModel and then
 * through the dialogs built on it. A node can have 57 option rows of its own; if they are not
 * adopted, reading falls back to the group and then to the report. The fixture creates a small
 * tree of nodes, opens models on them and reads the tables back directly, so saved values are
 * compared with the database. Settings can also be kept as defaults, one database for each format,
 * from which other groups can load them. Tests of modal windows queue their input with OnModal
 * before calling ShowForm.
 */
#include "ProgramFolderFixture.h"
#include "common/Rounding.h"
#include "common/ShosikiNames.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTOption.h"
#include "shell/HOptionModel.h"

#include <QStringList>
#include <vector>

using vb::Variant;

// A report of the staged data folder: root, two groups (formats 2 and 11) and
// under the first group a building (kind 3), a land (2) and a shared-use item
// (14) under the second.
class HOptionModelTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        stageKihon();
        folder = app + QStringLiteral("Dat/");
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("試験"));
        ASSERT_NE(report, 0);
        // Group number 0 asks for the report's root node.
        root = GetGroupNo(db, report, 0);
        ASSERT_NE(root, 0);
        group = addNode(1, root, 0, 2);
        group11 = addNode(1, root, 0, 11);
        building = addNode(3, group, group);
        land = addNode(2, group, group);
        shared = addNode(14, group11, group11);
    }

    // Adds a node and returns its code, which is the highest code in T_TREE plus one. The code
    // also serves as F_ROW, so the nodes stand in the order they were added. A groupNo of 0 makes
    // the node its own group, as the group nodes need.
    std::int32_t addNode(int kind, std::int32_t parent, std::int32_t groupNo, int format = 0)
    {
        static constexpr RecordSql<ClsTTree> sql(
            "INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_PARENT_NO, F_GROUP_NO, F_SHOSIKI_TYPE, F_ROW) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const std::int32_t code = GetMaxCode(db, QStringLiteral("T_TREE")) + 1;
        db.execute(sql, {Variant(code), Variant(report), Variant(std::int16_t(kind)), Variant(parent),
                         Variant(groupNo == 0 ? code : groupNo), Variant(std::int16_t(format)), Variant(code)});
        return code;
    }

    // One column of the node's row of a table (of report 1 in another database).
    QString field(const QString& table, const char* column, std::int32_t node, dao::Database* from = nullptr)
    {
        dao::Database& d = from ? *from : db;
        // T_TREE identifies a node by F_CODE, the other tables by F_BUKKEN_CODE.
        const QString key = table == QLatin1String("T_TREE") ? QStringLiteral("F_CODE") : QStringLiteral("F_BUKKEN_CODE");
        dao::Recordset rs = d.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND %3 = ?").arg(QLatin1String(column), table, key),
            {Variant(from ? 1 : report), Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : NullToStr(rs.value(0)).toString();
    }

    // The node's option rows as "row:saiyo:keta" texts, in row order.
    QStringList optionRows(std::int32_t node, dao::Database* from = nullptr, std::int32_t link = 0)
    {
        // Another database is read when from is given, and link then names the report in it; 0
        // means the fixture's own report. A result of "1:1:5" reads as row 1, adopted, five
        // digits.
        dao::Database& d = from ? *from : db;
        static constexpr RecordSql<ClsTOption> sql(
            "SELECT F_ROW, F_SAIYO_CHK, F_KETA, F_NAIYO FROM T_OPTION WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
            "ORDER BY F_ROW");
        dao::Recordset rs = d.openSnapshot(sql, {Variant(link ? link : report), Variant(node)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2:%3").arg(CnvLngVal(rs.value(0))).arg(CnvLngVal(rs.value(1))).arg(CnvLngVal(rs.value(2)));
        return out;
    }

    // Opens and loads a model for a node. The hooks are set before Open, so that status texts and
    // progress resets from loading are recorded too. They refer to the fixture, so the model must
    // not outlive it. The results are checked with EXPECT because the function returns a value.
    std::unique_ptr<HOptionModel> open(std::int32_t node, std::int32_t kind)
    {
        auto m = std::make_unique<HOptionModel>();
        m->putStatus = [this](const QString& t) { statuses << t; };
        m->resetProgress = [this] { ++progressResets; };
        EXPECT_TRUE(m->Open(folder, report, node, kind));
        EXPECT_TRUE(m->Load_Data(report));
        return m;
    }

    dao::Database db;
    QString folder;
    std::int32_t report = 0, root = 0, group = 0, group11 = 0, building = 0, land = 0, shared = 0;
    QStringList statuses;
    int progressResets = 0;
};

namespace {

// The ends of the two messages; the tests put "[" and the name of the format in front.
const char* const kDefaultsSaved = "]の規定値として保存しました。";
const char* const kDefaultsLoaded = "]の規定値を読込しました。";

}  // namespace

// The report is the top level and has no parent to take settings from, so its options count as
// adopted without any stored rows. The test changes heading fields and one option row, saves, and
// checks both tables.
TEST_F(HOptionModelTest, ReportLevelStoresHeadingAndAdoptedRowsInOneGo)
{
    auto m = open(root, 0);
    EXPECT_TRUE(m->adopted);
    // No heading font stored yet: read as ＭＳ 明朝 16; the built-in size is 12.
    EXPECT_EQ(m->heading.COLDATA(ClsTHyodai::col("F_TANTO_FONT_NAME")).toString(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(CnvLngVal(m->heading.COLDATA(ClsTHyodai::col("F_TANTO_FONT_SIZE"))), 16);
    HOptionModel fresh;
    EXPECT_EQ(CnvLngVal(fresh.heading.COLDATA(ClsTHyodai::col("F_TANTO_FONT_SIZE"))), 12);

    m->heading.COLDATA(ClsTHyodai::col("F_TOTAL_HYO_CHK"), Variant(std::int16_t(1)));
    m->heading.COLDATA(ClsTHyodai::col("F_ROUND_CHK"), Variant(std::int16_t(1)));
    m->heading.COLDATA(ClsTHyodai::col("F_ROUND_KBN"), Variant(std::int16_t(2)));
    m->heading.COLDATA(ClsTHyodai::col("F_ROUND5"), Variant(3.0));
    m->heading.COLDATA(ClsTHyodai::col("F_KENGAI_CHK"), Variant(std::int16_t(2)));
    m->heading.COLDATA(ClsTHyodai::col("F_TANTO_FONT_NAME"), Variant(QStringLiteral("IPAゴシック")));
    m->option.Keta(1, 5);
    // Loading may have left status texts behind; clearing them lets the next check see those of
    // the save alone. Saving shows its text and then blanks it.
    statuses.clear();
    ASSERT_TRUE(m->Save_Data());
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("保存しています..."), QString()}));
    EXPECT_EQ(field("T_HYODAI", "F_TOTAL_HYO_CHK", root), "1");
    EXPECT_EQ(field("T_HYODAI", "F_ROUND_KBN", root), "2");
    EXPECT_EQ(field("T_HYODAI", "F_ROUND5", root), "3");
    EXPECT_EQ(field("T_HYODAI", "F_KENGAI_CHK", root), "2");
    EXPECT_EQ(field("T_HYODAI", "F_TANTO_FONT_NAME", root), "IPAゴシック");
    const QStringList rows = optionRows(root);
    // All 57 rows are written, not just the changed one: row 1 has the new digit count 5, while
    // row 57 keeps 3.
    ASSERT_EQ(rows.size(), 57);
    EXPECT_EQ(rows.front(), "1:1:5");
    EXPECT_EQ(rows.back(), "57:1:3");
    // The price bands now govern every node.
    clsOption o;
    // The building and its group have no rows of their own, so this read goes up to the report and
    // finds the 5 saved there.
    ReadOptionList(o, db, report, building);
    EXPECT_EQ(o.KakakuRound(), 1);
    EXPECT_EQ(o.Keta(1), 5);
    EXPECT_EQ(o.RoundKeta("評価額", 123456.0), 3);

    // Saving again replaces the rows instead of adding to them.
    ASSERT_TRUE(m->Save_Data());
    EXPECT_EQ(optionRows(root).size(), 57);
    auto again = open(root, 0);
    // The values also survive a reload through a new model, not just a direct look at the tables.
    EXPECT_EQ(again->option.Keta(1), 5);
    EXPECT_EQ(CnvLngVal(again->heading.COLDATA(ClsTHyodai::col("F_KENGAI_CHK"))), 2);
}

TEST_F(HOptionModelTest, PropertyWithoutRowsStoresUnadoptedRowsAndKeepsReadingItsGroup)
{
    // Gives the group values that differ from the built-in ones, so that a later read shows which
    // level it came from.
    clsOption groupSet;
    groupSet.Keta(1, 2);
    groupSet.Settei(2, 0);
    WriteOptionList(groupSet, db, report, group, true);

    auto m = open(building, 3);
    EXPECT_FALSE(m->adopted);
    m->propertyTree.COLDATA(ClsTTree::col("F_MOKUTEKI_PRN"), Variant(std::int16_t(1)));
    m->propertyTree.COLDATA(ClsTTree::col("F_SHOYUSHA_PRN_CHK"), Variant(std::int16_t(3)));
    m->propertyTree.COLDATA(ClsTTree::col("F_SHOYUSHA_LABEL"), Variant(QStringLiteral("共有者")));
    // Saving without adopting still writes 57 rows, each with 0 in the adoption column. The print
    // settings are stored all the same, since they do not depend on adoption.
    ASSERT_TRUE(m->Save_Data());
    const QStringList rows = optionRows(building);
    ASSERT_EQ(rows.size(), 57);
    // Section 1 of "row:saiyo:keta" is the middle part, the adoption flag.
    for (const QString& r : rows)
        EXPECT_EQ(r.section(':', 1, 1), "0") << r.toStdString();
    EXPECT_EQ(field("T_TREE", "F_MOKUTEKI_PRN", building), "1");
    EXPECT_EQ(field("T_TREE", "F_SHOYUSHA_PRN_CHK", building), "3");
    EXPECT_EQ(field("T_TREE", "F_SHOYUSHA_LABEL", building), "共有者");
    // Not touched by the test; the save must leave the other columns of the tree row as they were.
    EXPECT_EQ(field("T_TREE", "F_BUKKEN_TYPE", building), "3");
    clsOption o;
    ReadOptionList(o, db, report, building);
    // The building now has rows, but they are not adopted, so the read still gives the group's 2
    // digits and its setting 0.
    EXPECT_EQ(o.Keta(1), 2);
    EXPECT_EQ(o.Settei(2), 0);

    // Ticking the box and taking over the parent's items, then OK: adopted rows of the group's values.
    auto again = open(building, 3);
    EXPECT_FALSE(again->adopted);
    // Takes the options from the group and sets the adoption flag in memory; the rows in the
    // database change with the Save_Data that follows. The result is "1:1:2": row 1, adopted, with
    // the group's 2 digits.
    ASSERT_TRUE(again->AdoptParent());
    EXPECT_TRUE(again->adopted);
    EXPECT_EQ(again->option.Keta(1), 2);
    EXPECT_EQ(CnvLngVal(again->propertyTree.COLDATA(ClsTTree::col("F_MOKUTEKI_PRN"))), 1);  // own settings kept
    ASSERT_TRUE(again->Save_Data());
    EXPECT_EQ(optionRows(building).front(), "1:1:2");
}

TEST_F(HOptionModelTest, GroupFormatIsKeptWhileItHoldsASharedUseProperty)
{
    // Group of format 11: "一括価格を印刷しない" stored reads as "一体画地ごと".
    ClsTGroup row;
    row.Clear();
    row.COLDATA(ClsTGroup::col("F_IKKATU_CHK"), Variant(std::int16_t(1)));
    // Stored before the model opens, because the translation of the value 1 happens on loading.
    row.WriteLinkRow(db, {Variant(report), Variant(group11)});
    auto m = open(group11, 1);
    EXPECT_FALSE(m->ikkatuEstimateOffered());
    // The estimate choice is not offered for this format, so the stored 1 is read as 2. The save
    // below then writes the 2 back.
    EXPECT_EQ(CnvLngVal(m->group.COLDATA(ClsTGroup::col("F_IKKATU_CHK"))), 2);

    // Changes the format together with two other settings, to show that a refusal affects the
    // format alone.
    m->setShosiki(4);
    m->groupTree.COLDATA(ClsTTree::col("F_MOKUTEKI_PRN"), Variant(std::int16_t(1)));
    m->group.COLDATA(ClsTGroup::col("F_SEKISEN_TITLE_CHK"), Variant(std::int16_t(1)));
    // Save_Data succeeds although the format is refused: the model returns to 11, the message
    // appears, and the remaining settings and the option rows are stored. The reason for the
    // refusal is the kind 14 node in this group.
    ASSERT_TRUE(m->Save_Data());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("供用物件が含まれている場合は書式は変更できません。")});
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(m->shosiki(), 11);
    EXPECT_EQ(field("T_TREE", "F_SHOSIKI_TYPE", group11), "11");
    EXPECT_EQ(field("T_TREE", "F_MOKUTEKI_PRN", group11), "1");
    EXPECT_EQ(field("T_GROUP", "F_SEKISEN_TITLE_CHK", group11), "1");
    EXPECT_EQ(field("T_GROUP", "F_IKKATU_CHK", group11), "2");
    EXPECT_EQ(optionRows(group11).size(), 57);

    // Without a shared-use property the change is stored.
    boxes.clear();
    // This group holds a building and a land, so nothing stands in the way of changing format 2 to
    // 7.
    auto plain = open(group, 1);
    plain->setShosiki(7);
    ASSERT_TRUE(plain->Save_Data());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(field("T_TREE", "F_SHOSIKI_TYPE", group), "7");
}

TEST_F(HOptionModelTest, DefaultsLoadAndSaveAgainstTheFormatDatabases)
{
    auto m = open(group, 1);
    m->adopted = true;
    m->option.Keta(1, 4);
    m->option.Settei2(7, 1);
    m->group.COLDATA(ClsTGroup::col("F_KISO_TITLE_CHK"), Variant(std::int16_t(1)));
    // The arguments are false for the user's defaults rather than the system's, the format 3, and
    // true to confirm with a box.
    ASSERT_TRUE(m->SaveDefault(false, 3, true));
    EXPECT_EQ(boxes.last().text, QStringLiteral("[") + GetShosikiName(3) + QString::fromUtf8(kDefaultsSaved));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information);
    {
        dao::Database defaults;
        // The defaults of a format lie in a folder named by its two-digit code, here "03". The
        // settings in it are filed under report 1 and node 1, whichever node they came from.
        ASSERT_TRUE(OpenProjectDB(defaults, OptionFolder() + QStringLiteral("03"), QStringLiteral("H"), false));
        EXPECT_EQ(optionRows(1, &defaults, 1).front(), "1:1:4");
        EXPECT_EQ(optionRows(1, &defaults, 1).size(), 57);
        static constexpr RecordSql<ClsTGroup> sql(
            "SELECT F_KISO_TITLE_CHK FROM T_GROUP WHERE F_LINK_CODE = 1 AND F_BUKKEN_CODE = 1");
        dao::Recordset rs = defaults.openSnapshot(sql);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(CnvLngVal(rs.value(0)), 1);
    }
    // Nothing of the report itself was stored, and the dialog's node is unchanged.
    EXPECT_TRUE(optionRows(group).isEmpty());
    // Saving defaults works on another database; afterwards the model must still point at its own
    // group.
    EXPECT_EQ(m->node(), group);

    // Another group (format 11 stays its own) takes them over; nothing stored before OK.
    boxes.clear();
    auto other = open(group11, 1);
    // Loading changes the model in memory. Options, group settings and adoption come from the
    // defaults, but the group's own format 11 is not replaced by the 3 they were saved under.
    ASSERT_TRUE(other->LoadDefault(false, 3, true));
    EXPECT_EQ(boxes.last().text, QStringLiteral("[") + GetShosikiName(3) + QString::fromUtf8(kDefaultsLoaded));
    EXPECT_EQ(other->option.Keta(1), 4);
    EXPECT_EQ(other->option.Settei2(7), 1);
    EXPECT_TRUE(other->adopted);
    EXPECT_EQ(other->shosiki(), 11);
    EXPECT_EQ(CnvLngVal(other->group.COLDATA(ClsTGroup::col("F_KISO_TITLE_CHK"))), 1);
    EXPECT_TRUE(optionRows(group11).isEmpty());

    // The system defaults are the staged templates: built-in items; hidden, no box.
    boxes.clear();
    // With true the system's defaults are read. They replace the 4 loaded just before with the
    // built-in 3 and clear the adoption flag again.
    ASSERT_TRUE(other->LoadDefault(true, 3, false));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(other->option.Keta(1), 3);
    EXPECT_FALSE(other->adopted);
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("Kihon/Option/03/QsHyoka.mdb")));
}

TEST_F(HOptionModelTest, SaveDefaultWithoutAdoptingKeepsTheDefaultsRows)
{
    auto m = open(group, 1);
    m->adopted = true;
    m->option.Keta(1, 6);
    // Prepares adopted defaults for format 5 with 6 digits in row 1; the last argument false keeps
    // the box away.
    ASSERT_TRUE(m->SaveDefault(false, 5, false));

    const QString question = QStringLiteral("端数処理設定は採用されていませんので保存されません。\r\nよろしいですか？");
    m->adopted = false;
    // Unlike the stored 6, so the check at the end can tell whether the rows were overwritten.
    m->option.Keta(1, -2);
    m->groupTree.COLDATA(ClsTTree::col("F_GAIKYO_PRN"), Variant(std::int16_t(1)));
    // Cancel: nothing at all.
    boxes.clear();
    // Sets the reply the recorder gives when the question comes up; it has to be in place before
    // the call.
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_FALSE(m->SaveDefault(false, 5, true));
    EXPECT_EQ(boxes.texts(), QStringList{question});
    EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::OkCancel);
    // OK: the print settings become the defaults, the rows stay.
    boxes.clear();
    boxes.answer(ui::MsgResult::Ok);
    ASSERT_TRUE(m->SaveDefault(false, 5, true));
    EXPECT_EQ(boxes.texts(), (QStringList{question, QStringLiteral("[") + GetShosikiName(5) + QString::fromUtf8(kDefaultsSaved)}));
    dao::Database defaults;
    ASSERT_TRUE(OpenProjectDB(defaults, OptionFolder() + QStringLiteral("05"), QStringLiteral("H"), false));
    // Still the 6 from the first save and not the -2 of the model, while the print setting below
    // has arrived.
    EXPECT_EQ(optionRows(1, &defaults, 1).front(), "1:1:6");
    EXPECT_EQ(field("T_TREE", "F_GAIKYO_PRN", 1, &defaults), "1");
}

TEST_F(HOptionModelTest, ACancelledFormatChoiceLoadsAndSavesNothing)
{
    auto m = open(group, 1);
    // Starts at -2 because -1 is itself a possible proposal, so an uncalled hook would be noticed.
    int asked = -2;
    m->askFormat = [&asked](std::int32_t proposed) {
        asked = proposed;
        // -1 from the hook means that the user chose no format.
        return -1;
    };
    m->option.Keta(1, 1);
    m->adopted = true;
    // A format of -1 makes the model ask through askFormat. The call then returns false, and the
    // digits set above stay at 1.
    EXPECT_FALSE(m->LoadDefault(false, -1, true));
    EXPECT_EQ(asked, 2);  // the group's own format proposed
    EXPECT_EQ(m->option.Keta(1), 1);
    EXPECT_FALSE(m->SaveDefault(false, -1, true));
    EXPECT_EQ(boxes.count(), 0);
    // Looks at each format code from 0 to 20, since a folder under any of them would mean that the
    // cancelled save had written something.
    for (int nn = 0; nn <= 20; ++nn)
        EXPECT_FALSE(QFileInfo::exists(HOptionModel::DefaultsFolder(false, nn))) << nn;

    // The report proposes its only group's format, else none.
    auto top = open(root, 0);
    EXPECT_EQ(top->ProposedFormat(), -1);  // two groups
    // The model is already open and nevertheless gives a new answer below, so the proposal is
    // worked out from the database at each call. With group11 gone, the remaining group's format 2
    // is proposed.
    db.execute(RecordSql<ClsTTree>("DELETE FROM T_TREE WHERE F_CODE = ?"), {Variant(group11)});
    EXPECT_EQ(top->ProposedFormat(), 2);
}

TEST_F(HOptionModelTest, LoadAndSaveErrorsShowTheSharedBoxAndResetStatusAndProgress)
{
    auto m = open(building, 3);
    // Removing the table after a successful load makes the next load and the next save fail inside
    // the database.
    db.dropTable(QStringLiteral("T_OPTION"));
    statuses.clear();
    EXPECT_FALSE(m->Load_Data(report));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号："))) << boxes.last().text.toStdString();
    EXPECT_EQ(statuses.last(), QString());
    // Still 1 after two loads: the successful one in open did not reset the progress, the failed
    // one did.
    EXPECT_EQ(progressResets, 1);

    boxes.clear();
    // A change to the tree row, whose table still exists, so that the save has something to undo
    // when the option rows fail.
    m->propertyTree.COLDATA(ClsTTree::col("F_MOKUTEKI_PRN"), Variant(std::int16_t(1)));
    EXPECT_FALSE(m->Save_Data());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号：")));
    EXPECT_EQ(statuses.last(), QString());
    EXPECT_EQ(progressResets, 2);
    // One transaction: the print settings written before the failure are gone too.
    EXPECT_EQ(field("T_TREE", "F_MOKUTEKI_PRN", building), "0");
}

// --- the windows ----------------------------------------------------------------

#include "common/widgets/FormCalls.h"
#include "common/widgets/ShosikiCombo.h"
#include "support/FileContents.h"
#include "shell/StartUp.h"
#include "shell/frmDlgHOption.h"
#include "shell/frmDlgShosiki.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "common/widgets/ClaSpread.h"

#include <QAccessible>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

namespace {

// Runs `act` once the next modal loop runs (on the innermost modal window).
void OnModal(std::function<void(QWidget*)> act)
{
    // A zero timer waits for the event loop, so OnModal must be called before the ShowForm it is
    // meant for. The action is copied into the timer, but whatever it captures by reference must
    // live until the modal call returns. Without an active modal window the action is skipped.
    QTimer::singleShot(0, [act] {
        if (QWidget* w = QApplication::activeModalWidget())
            act(w);
    });
}

// A missing child counts as not shown, so a false result covers both a hidden and an absent
// widget.
bool shownIn(const QWidget* dlg, const char* name)
{
    const QWidget* w = dlg->findChild<QWidget*>(QString::fromLatin1(name));
    return w && !w->isHidden();  // set to show (the tab holding it may be another)
}

}  // namespace

TEST_F(HOptionModelTest, EachLevelShowsItsCaptionPanelAndFrames)
{
    // The fixture has no node of these kinds, so they are added for the kinds 4, 9 and 10.
    const std::int32_t annex = addNode(4, building, group);
    const std::int32_t lot = addNode(9, group, group);
    const std::int32_t outside = addNode(10, group, group);
    struct Case {
        std::int32_t node;
        int kind;
        const char* caption;
        const char* panel;
        // Whether each frame, the third choice in the first frame, and the buttons for the
        // defaults should appear for the kind.
        bool mokuteki, gaikyo, kuran, defaults;
    };
    const Case cases[] = {
        {root, 0, "評価書設定", "report", true, true, true, true},
        {group, 1, "グループ毎設定", "group", true, true, true, true},
        {building, 3, "物件毎設定", "property", true, true, false, false},
        {annex, 4, "物件毎設定", "property", true, true, true, false},
        {lot, 9, "物件毎設定", "property", false, false, false, false},
        {outside, 10, "物件毎設定", "property", false, true, false, false},
        {shared, 14, "物件毎設定", "property", true, true, true, false},
        {land, 2, "物件毎設定", "property", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frmDlgHOption dlg;
        // A last argument of 0 fills the dialog without running it modally. The call therefore
        // returns at once with false, and the widgets can be examined directly.
        EXPECT_FALSE(dlg.ShowForm(folder, report, c.node, c.kind, 0));
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
        // Exactly one of the three panels may be showing, the one that belongs to the level.
        for (const char* p : {"report", "group", "property"})
            EXPECT_EQ(!dlg.panel(QString::fromLatin1(p))->isHidden(), qstrcmp(p, c.panel) == 0) << p;
        // The frames are checked in the property panel alone, since the other two levels have
        // panels of their own.
        if (qstrcmp(c.panel, "property") == 0) {
            EXPECT_EQ(shownIn(&dlg, "fraMokuteki"), c.mokuteki);
            EXPECT_EQ(shownIn(&dlg, "fraGaikyo"), c.gaikyo);
            // The third choice lies inside this frame, so it is compared only where the frame
            // itself is shown.
            if (c.mokuteki) {
                EXPECT_EQ(shownIn(&dlg, "optMokuteki_2"), c.kuran);
            }
        }
        for (const char* b : {"cmdSaveDefault", "cmdLoadDefault", "cmdLoadSystem"})
            EXPECT_EQ(shownIn(&dlg, b), c.defaults) << b;
        EXPECT_FALSE(shownIn(&dlg, "cmdSaveSystem"));
        EXPECT_FALSE(shownIn(&dlg, "cmdClassDefault"));
        // A report has no parent to fall back on, so its box stays ticked and cannot be changed.
        EXPECT_EQ(dlg.adoptBox()->isEnabled(), c.kind != 0);
        if (c.kind == 0) {
            EXPECT_TRUE(dlg.adoptBox()->isChecked());
            EXPECT_EQ(dlg.tabs()->tabText(dlg.tabs()->currentIndex()), QStringLiteral("端数処理等"));
        }
        // The grid is hidden, the two lines below shown, while not adopted.
        EXPECT_EQ(!dlg.grid()->isHidden(), dlg.adoptBox()->isChecked());
        EXPECT_EQ(!dlg.findChild<QLabel*>(QStringLiteral("lblNotAdopted"))->isHidden(), !dlg.adoptBox()->isChecked());
    }
    // The group panel's captions and the format rules.
    frmDlgHOption dlg;
    dlg.ShowForm(folder, report, group11, 1, 0);
    auto* format = dlg.findChild<QComboBox*>(QStringLiteral("cboShosiki"));
    // The list has 21 entries for the codes 0 to 20, and the index equals the code: format 11 is
    // at index 11.
    EXPECT_EQ(format->count(), 21);
    EXPECT_EQ(format->currentIndex(), 11);
    EXPECT_FALSE(dlg.findChild<QRadioButton*>(QStringLiteral("optIkkatu_1"))->isEnabled());
    auto* kisoTitle = dlg.findChild<QCheckBox*>(QStringLiteral("chkKisoTitle"));
    EXPECT_FALSE(kisoTitle->isEnabled());
    // The check box follows the chosen format at once: disabled for 11, enabled for 9 and for 15.
    format->setCurrentIndex(9);
    EXPECT_TRUE(kisoTitle->isEnabled());
    format->setCurrentIndex(15);
    EXPECT_TRUE(kisoTitle->isEnabled());
    QStringList frames;
    for (QGroupBox* f : dlg.panel("group")->findChildren<QGroupBox*>())
        frames << f->title();
    EXPECT_EQ(frames, (QStringList{"一括価格の印字", "個別価格の価格タイトル", "機械・器具等", "参考資料等"}));
    frames.clear();
    for (QGroupBox* f : dlg.panel("report")->findChildren<QGroupBox*>())
        frames << f->title();
    for (const char* f : {"文章中の読点", "フォントサイズ", "評価人のフォント", "各計算表の等号の表現", "建物の表現",
                          "機械・器具等", "基礎となる価格", "目的物件", "評価額", "土地の概況・建物の概要",
                          "件外土地の表現", "物件番号の印字", "価格丸め"})
        EXPECT_TRUE(frames.contains(QString::fromUtf8(f))) << f;
    // On Windows a leading "@" marks the variant of a font for vertical writing, which must not be
    // offered here.
    for (const QString& f : frmDlgHOption::FontNames())
        EXPECT_FALSE(f.startsWith('@'));
}

// The report panel's long captions wrap on the screen only: each keeps its
// text and accessible name whole, in one line.
TEST_F(HOptionModelTest, LongCaptionsWrapOnScreenAndStayWhole)
{
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {
        {"chkFuzokuKigo", "附属建物の「基礎となる価格」表の記号を常に”ア”から始める"},
        {"chkKuran", "各物件の登記簿の所在以降は空欄にする（別紙記載の場合等）"},
        {"chkSikichiken", "(敷地権の表示)は\"別紙目録記載のとおり\"とし、敷地権の種類・割合等はを印字しない"},
        {"chkSlash", "土地や建物の概況で、空欄の場合は斜線を印字する"},
        {"chkTateGaikyo", "建物の概況で、区分欄を印字しない（建物が１つの場合など）"},
    };
    frmDlgHOption dlg;
    // Seen at the size the dialog opens at: each wraps, and its lines are
    // all in view.
    QStringList shown;
    OnModal([&](QWidget* w) {
        // The page holding them, by its tab.
        QTabWidget* tabs = dlg.tabs();
        // Searches for the tab that contains the report panel instead of relying on its position,
        // and clicks it as a user would.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(dlg.panel("report")))
                mouse::click(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
        QApplication::processEvents();
        for (const auto& row : rows) {
            auto* box = w->findChild<QCheckBox*>(QString::fromLatin1(row.name));
            // Three conditions together: the box is narrower than its text on one line, it is high
            // enough for the wrapped text at that width, and that text really needs more height
            // than a single line.
            if (box && box->width() < box->sizeHint().width() && box->height() >= box->heightForWidth(box->width())
                && box->heightForWidth(box->width()) > box->sizeHint().height())
                shown << QString::fromLatin1(row.name);
        }
        // Ends the modal loop, so that ShowForm below returns and the collected names can be
        // checked.
        static_cast<QDialog*>(w)->reject();
    });
    // A last argument of -1 runs the dialog modally, unlike the 0 used for a hidden fill.
    dlg.ShowForm(folder, report, root, 0, -1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* box = dlg.findChild<QCheckBox*>(QString::fromLatin1(row.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(row.caption));
        // Screen readers get this name; line breaks put in for wrapping must not show up in it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(row.caption));
        EXPECT_TRUE(shown.contains(QString::fromLatin1(row.name)));
    }
}

TEST_F(HOptionModelTest, OkThroughTheWindowStoresPrintFieldsAndTheGrid)
{
    frmDlgHOption dlg;
    ClaSpread& spd = dlg.spread();
    // Runs while the dialog is open; the click on OK at its end makes ShowForm return true.
    OnModal([&dlg, &spd](QWidget*) {
        EXPECT_EQ(spd.MaxRows(), 57);
        // Row 0 of the grid is the header.
        EXPECT_EQ(dlg.grid()->getTextAt(frmDlgHOption::ColKeta, 0), QStringLiteral("桁数"));
        EXPECT_EQ(spd.CellText(frmDlgHOption::ColNaiyo, 57), QStringLiteral("敷地利用権の及ぶ範囲の価格"));
        EXPECT_EQ(spd.CellText(frmDlgHOption::ColWaseki, 2),
                  QStringLiteral("1万以上切捨1万未満切上の場合：下4桁以上切捨未満切捨"));
        EXPECT_EQ(spd.CellCboSelCode(frmDlgHOption::ColRound, 1), 3);
        // The digit box takes -6 to 6 only.
        ASSERT_TRUE(keys::showActive(&dlg));
        dlg.grid()->setFocus();
        // 7 and -7 lie just outside the range and -6 on its edge. The active cell is set again
        // before each entry, because Enter may have moved it.
        for (const char* typed : {"7", "-7", "-6"}) {
            dlg.grid()->setActiveCell(frmDlgHOption::ColKeta, 1);
            keys::type(QString::fromLatin1(typed));
            keys::enter();
        }
        EXPECT_EQ(spd.CellValue(frmDlgHOption::ColKeta, 1), -6);
        // Combo cells are set by their code and not by their position in the list; code 0 is read
        // back below as Settei(2).
        spd.setCellCboSelCode(frmDlgHOption::ColSettei, 2, 0);
        dlg.findChild<QCheckBox*>(QStringLiteral("chkTotalHyo"))->setChecked(true);
        dlg.findChild<QRadioButton*>(QStringLiteral("optTogo_2"))->setChecked(true);
        dlg.findChild<QComboBox*>(QStringLiteral("cboKakakuJiten"))->setCurrentIndex(1);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    EXPECT_TRUE(dlg.ShowForm(folder, report, root, 0, -1));
    EXPECT_EQ(field("T_HYODAI", "F_TOTAL_HYO_CHK", root), "1");
    EXPECT_EQ(field("T_HYODAI", "F_TOGO_CHK", root), "2");
    EXPECT_EQ(field("T_HYODAI", "F_KAKAKU_JITEN_KBN", root), "1");
    const QStringList rows = optionRows(root);
    ASSERT_EQ(rows.size(), 57);
    // Row 1 is adopted and has the -6 typed into the grid, so the window's cells reached the model
    // and then the table.
    EXPECT_EQ(rows.front(), "1:1:-6");
    clsOption o;
    ReadOptionList(o, db, report, root);
    EXPECT_EQ(o.Settei(2), 0);
    EXPECT_EQ(o.Round(1, 0.0), 3);
    // A list shown with nothing chosen (an item without digits, whose list
    // offers digit kinds all the same) keeps the item's value.
    EXPECT_EQ(o.KetaKbn(53), -1);

    // Cancel stores nothing more.
    frmDlgHOption again;
    OnModal([&again](QWidget*) {
        again.findChild<QCheckBox*>(QStringLiteral("chkTotalHyo"))->setChecked(false);
        again.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_FALSE(again.ShowForm(folder, report, root, 0, -1));
    // Still 1 although the box was cleared before the click on Cancel.
    EXPECT_EQ(field("T_HYODAI", "F_TOTAL_HYO_CHK", root), "1");
}

TEST_F(HOptionModelTest, RoundingGridRowsShowTheirWholeTexts)
{
    frmDlgHOption dlg;
    QStringList cut;
    OnModal([&dlg, &cut](QWidget*) {
        // A fixed size makes the column widths and row heights the same for each run; the grid is
        // on the second tab, index 1.
        dlg.resize(1100, 760);
        dlg.tabs()->setCurrentIndex(1);
        QApplication::processEvents();
        SpreadGrid* g = dlg.grid();
        const QFontMetrics fm(g->viewport()->font());
        for (int r = 1; r <= g->maxRows(); ++r) {
            // The grid counts rows and columns from 1, its model from 0, hence the r - 1 and c -
            // 1.
            const int shown = g->visualRect(g->model()->index(r - 1, 0)).height();
            for (int c = 1; c <= g->maxCols(); ++c) {
                const QString text = g->getTextAt(c, r).isEmpty() ? QString() : dlg.spread().CellText(c, r);
                if (text.isEmpty())
                    continue;
                // The cell type and the wrap flag are read for the cell chosen by setCol and
                // setRow, so both must be set first.
                g->setCol(c);
                g->setRow(r);
                // A text runs into the next cell only as lines the row's height holds.
                const bool combo = g->cellType() == spread::TypeComboBox;
                // The space left for text: 4 pixels go to the margins and another 16 to the arrow
                // of a combo cell. A column 100 pixels wide leaves 96 for text, or 80 in a combo.
                const int room = g->visualRect(g->model()->index(r - 1, c - 1)).width() - 4 - (combo ? 16 : 0);
                const bool oneLine = fm.horizontalAdvance(text) <= room;
                // The height the text needs when wrapped to that width; the rectangle's 10000 is
                // just a height it will not reach.
                const int lines = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height();
                // A text counts as cut if it does not fit on one line and the cell either does not
                // wrap or is too low. With 45 pixels of wrapped text, a row 46 high fails, because
                // 2 pixels are added.
                if (!oneLine && (!g->typeTextWordWrap() || lines + 2 > shown))
                    cut << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(text);
            }
        }
        if (qEnvironmentVariableIsSet("QS_SHOTS"))
            dlg.grab().save(qEnvironmentVariable("QS_SHOTS") + "/frmDlgHOption_grid.png");
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    dlg.ShowForm(folder, report, root, 0, -1);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

TEST_F(HOptionModelTest, TickingTheAdoptBoxOffersTheParentsItems)
{
    clsOption groupSet;
    // The built-in value of row 3 is also 3, so the group's 1 shows whether the parent's items
    // were taken over.
    groupSet.Keta(3, 1);
    WriteOptionList(groupSet, db, report, group, true);
    frmDlgHOption dlg;
    dlg.ShowForm(folder, report, building, 3, 0);
    EXPECT_FALSE(dlg.adoptBox()->isChecked());
    boxes.answer(ui::MsgResult::No);
    // click() acts like the user and brings up the question. Answering No still adopts and shows
    // the grid, but the property keeps its own values.
    dlg.adoptBox()->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("今まで有効だった親の設定データを取り込みますか？")});
    EXPECT_FALSE(dlg.grid()->isHidden());
    EXPECT_EQ(dlg.spread().CellValue(frmDlgHOption::ColKeta, 3), 3);
    dlg.adoptBox()->click();  // cleared: no question
    EXPECT_EQ(boxes.count(), 1);
    boxes.answer(ui::MsgResult::Yes);
    // Now the answer is Yes, so row 3 changes from 3 to 1.
    dlg.adoptBox()->click();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(dlg.adoptBox()->isChecked());
    EXPECT_EQ(dlg.spread().CellValue(frmDlgHOption::ColKeta, 3), 1);
    ASSERT_TRUE(dlg.Save_Data());
    // The list counts from 0, so index 2 is row 3.
    EXPECT_EQ(optionRows(building)[2], "3:1:1");
}

TEST_F(HOptionModelTest, ExcelSaveWritesTheGridsRows)
{
    frmDlgHOption dlg;
    dlg.ShowForm(folder, report, root, 0, 0);
    ASSERT_TRUE(dlg.ExportGrid());
    const QString book = app + QStringLiteral("frmDlgHOption.xlsx");
    // An xlsx file is a zip archive, and those begin with the letters PK.
    ASSERT_TRUE(fileContents(book).startsWith("PK"));
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QProcess unzip;
    // The option -p writes the named entry to standard output, so nothing is unpacked to disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    // The blank after "<row" keeps other tags that begin with the same letters out of the count.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 58);  // the headers and 57 items
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/workbook.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("name=\"sheet1\"")));
    // The cell texts are looked up in the workbook's shared strings, not in the sheet read above.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* t : {"内容", "標準価格", "敷地利用権の及ぶ範囲の価格", "3-上ｎ桁四捨五入"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(t))) << t;
}

TEST_F(HOptionModelTest, FormatChoiceDialogGivesTheCodeOrMinusOne)
{
    frmDlgShosiki dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("書式選択"));
    // Command1_0 is the OK button and Command1_1 the cancel button of this dialog.
    OnModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click(); });
    EXPECT_EQ(dlg.ShowForm(20), 20);
    // The caption starts with 18 although the code is 20, so the number in the text must not be
    // taken for the code.
    EXPECT_EQ(dlg.formatList()->currentText(), QStringLiteral("１８ Ｒ２配偶者居住権マンション書式（原収）"));
    OnModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click(); });
    // Opened without a proposal and confirmed without a choice, the dialog gives -1, the same as a
    // cancel.
    EXPECT_EQ(dlg.ShowForm(-1), -1);
    for (int code : {0, 7, 20}) {
        // The proposal is 3 in each round, so the returned code can only stem from the choice made
        // in the list. Both ends of the range, 0 and 20, are covered.
        OnModal([code](QWidget* w) {
            w->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->setCurrentIndex(code);
            w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        });
        EXPECT_EQ(dlg.ShowForm(3), code);
    }
    OnModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click(); });
    EXPECT_EQ(dlg.ShowForm(3), -1);
    // Closing the window has the same result as the cancel button.
    OnModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(dlg.ShowForm(3), -1);
    // A format outside the list: the shared error box, -1.
    EXPECT_EQ(dlg.ShowForm(21), -1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号：")));
}

TEST_F(HOptionModelTest, DefaultButtonsAskTheFormatByName)
{
    RegisterShellForms();
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("frmDlgHOption")));
    // The tree window's way in: by name, hidden.
    std::unique_ptr<QWidget> dlg(CreateFormInstance(QStringLiteral("frmDlgHOption")));
    QVariant shown;
    // The last argument 0 loads the group without opening the window, which is why the call
    // succeeds and yet returns false.
    ASSERT_TRUE(CallFormMethod(dlg.get(), "ShowForm", {folder, report, group, 1, 0}, &shown));
    EXPECT_FALSE(shown.toBool());
    auto* h = static_cast<frmDlgHOption*>(dlg.get());
    // Cancelled in the format choice (which proposes the group's format 2).
    int proposed = -2;
    OnModal([&proposed](QWidget* w) {
        proposed = w->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->currentIndex();
        w->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    });
    // Format -1 makes the button's method open the format dialog. OnModal finds that one, since
    // the option dialog itself is not shown modally.
    EXPECT_FALSE(h->LoadDefault(false, -1));
    EXPECT_EQ(proposed, 2);
    EXPECT_EQ(boxes.count(), 0);
    // Chosen: format 6 stored as the user defaults.
    h->model().adopted = true;
    OnModal([](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->setCurrentIndex(6);
        w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    h->adoptBox()->setChecked(true);
    EXPECT_TRUE(h->SaveDefault(false, -1));
    // The group has format 2, but the defaults go to the chosen format's folder "06".
    EXPECT_TRUE(QFileInfo::exists(OptionFolder() + QStringLiteral("06/QsHyoka.mdb")));
}

TEST_F(HOptionModelTest, ShowHOptionGivesANewGroupTheUserDefaultsOfItsFormat)
{
    // User defaults of format 2 with their own items.
    {
        // The inner block ends this model before ShowHOption works with the same defaults.
        HOptionModel m;
        ASSERT_TRUE(m.Open(folder, report, group, 1));
        ASSERT_TRUE(m.Load_Data(report));
        m.adopted = true;
        m.option.Keta(1, -1);
        m.option.Settei(5, 0);
        ASSERT_TRUE(m.SaveDefault(false, 2, false));
    }
    boxes.clear();
    // Added after the defaults were saved and without option rows of its own, so the rows found
    // later come from ShowHOption.
    const std::int32_t fresh = addNode(1, root, 0, 2);
    // The last argument is the format whose defaults the new group receives. It runs without any
    // box, and the result is stored at once.
    ASSERT_TRUE(ShowHOption(folder, report, fresh, 1, 2));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(field("T_GROUP", "F_IKKATU_CHK", fresh), "1");  // 一括価格を印刷しない（評価額を印刷）
    const QStringList rows = optionRows(fresh);
    ASSERT_EQ(rows.size(), 57);
    // The row is adopted and has the -1 saved as the default for format 2.
    EXPECT_EQ(rows.front(), "1:1:-1");
    clsOption o;
    ReadOptionList(o, db, report, fresh);
    EXPECT_EQ(o.Settei(5), 0);
    // Another format prints the whole group's price.
    const std::int32_t other = addNode(1, root, 0, 3);
    ASSERT_TRUE(ShowHOption(folder, report, other, 1, 3));
    // Format 3 gives 0 where format 2 gave 1, so the value depends on the format passed in.
    EXPECT_EQ(field("T_GROUP", "F_IKKATU_CHK", other), "0");
}

TEST_F(HOptionModelTest, ScreenshotsOfEachLevel)
{
    const QByteArray to = qgetenv("HOPT_GRAB");
    // Pictures are for looking at, not for checking, so the test is skipped unless a folder is
    // named.
    if (to.isEmpty())
        GTEST_SKIP() << "set HOPT_GRAB to a folder to grab the dialog";
    const std::pair<std::int32_t, int> levels[] = {{root, 0}, {group, 1}, {building, 3}};
    for (const auto& [node, kind] : levels) {
        frmDlgHOption dlg;
        dlg.ShowForm(folder, report, node, kind, 0);
        // Adoption is switched on because the grid stays hidden without it.
        dlg.adoptBox()->setChecked(true);
        dlg.show();
        // Both tabs are grabbed; the file name holds the kind and the tab, for example
        // hopt_3_1.png for the second tab of a building. The pending events are processed first so
        // that the tab is painted.
        for (int tab = 0; tab < 2; ++tab) {
            dlg.tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            dlg.grab().save(QStringLiteral("%1/hopt_%2_%3.png").arg(QString::fromLocal8Bit(to)).arg(kind).arg(tab));
        }
    }
    frmDlgShosiki shosiki;
    SetShosikiCombo(shosiki.formatList(), 3);
    shosiki.show();
    QApplication::processEvents();
    shosiki.grab().save(QString::fromLocal8Bit(to) + QStringLiteral("/shosiki.png"));
}
