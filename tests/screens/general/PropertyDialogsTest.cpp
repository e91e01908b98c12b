// The owners, land-area and floor-area windows offscreen: rows growing,
// Cancel and the close box, the shared owner settings, the owner wizard's
// names read again, the reactions of the area tables, and the
// target-properties screen's buttons against the real dialogs.
#include "screens/general/QuickInputFixture.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "document/TreeQueries.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmDlgShoyusha.h"
#include "screens/general/frmDlgTiseki.h"
#include "screens/general/frmDlgYukaMen.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <QPushButton>

namespace {

using DlgValues = std::vector<std::pair<const char*, vb::Variant>>;

// Adds to the quick-input fixture what the property dialogs need: tree nodes to hang rows on,
// typed property rows, and helpers that read the tables back after a dialog has closed. Each check
// compares what the dialog showed with what it left in the database.
class PropertyDialogsTest : public QuickInputTest {
protected:
    // The base SetUp has to run first, because the root lookup already uses the database and the
    // report code.
    void SetUp() override
    {
        QuickInputTest::SetUp();
        root = GetParentNo(hdb, report, 0);
    }
    // Inserts one T_TREE row under the report. F_ROW is derived from the sort number, so sort 0
    // becomes row 1. Clear comes before the values, so columns not listed keep their cleared
    // state.
    void node(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t parent, std::int32_t group,
              std::int16_t totiType, std::int32_t sort)
    {
        ClsTTree n;
        n.Clear();
        const DlgValues values{
            {"F_CODE", code},        {"F_LINK_CODE", report}, {"F_TITLE", title},         {"F_BUKKEN_TYPE", kind},
            {"F_ROW", sort + 1},     {"F_PARENT_NO", parent}, {"F_GROUP_NO", group},      {"F_TOTI_TYPE", totiType},
            {"F_SORT_NO", sort},
        };
        for (const auto& [col, v] : values)
            n.COLDATA(QString::fromLatin1(col), v);
        insertRecord(n);
    }
    // Rec picks the record class and with it the table; the columns not named in values are left
    // to addNodeRow.
    template <class Rec>
    void add(std::int32_t nodeCode, const DlgValues& values)
    {
        addNodeRow<Rec>(nodeCode, values);
    }
    QString column(const char* table, const char* col, std::int32_t nodeCode, const QString& where = "1 = 1")
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND %3 ORDER BY F_CODE")
                .arg(col, table, where),
            {vb::Variant(report), vb::Variant(nodeCode)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    // Counts the stored owners of one kind. Kinds 0 and 1 are separate lists on the same node, so
    // a save of one can be checked against the other.
    std::int32_t owners(std::int32_t nodeCode, int kind)
    {
        return count("SELECT COUNT(*) FROM T_SHOYUSHA WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KBN = ?",
                     {vb::Variant(report), vb::Variant(nodeCode), vb::Variant(kind)});
    }

    // The parent and group given to the nodes the tests seed; valid only after SetUp.
    std::int32_t root = 0;
};

// Only puts the text in the cell. Where a test wants the table to react, for example by growing,
// it calls the dialog's CellChanged afterwards.
void typeCell(ClaSpread& s, int col, int row, const QString& text)
{
    s.setCellText(col, row, vb::Variant(text));
}

// The table's total follows its rows only: keys typed into it change nothing.
void expectTotalRefusesKeys(ctl::ImNumber* total)
{
    // Compared with itself rather than with a fixed number, so the check serves whatever total the
    // dialog shows at that moment.
    const double before = total->value();
    keys::type(QStringLiteral("123"), total);
    EXPECT_EQ(total->value(), before);
}

// Writes names into the registered owners of node 40 as the owner wizard would.
class OwnerWizardStub : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name on a plain QWidget. With answer false it
    // returns before touching the database, like a wizard that was cancelled.
    Q_INVOKABLE bool Show_Form(const QString& folder, int report)
    {
        // Counted before the answer is looked at, so a refused call counts too.
        ++calls;
        if (!answer)
            return false;
        // Works on a connection of its own and closes it before returning, so the new names are in
        // the project when the dialog reads them again.
        dao::Database db;
        OpenProjectDB(db, folder, "H", false);
        // Changes the name alone; the share columns of row 1 stay as stored.
        db.execute("UPDATE T_SHOYUSHA SET F_SHOYUSHA = '新甲' WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = 40 AND "
                   "F_ROW = 1 AND F_KBN = 0",
                   {vb::Variant(report)});
        // Row 3 leaves row 2 free, which is where the test types a name that exists only in the
        // grid.
        db.execute("INSERT INTO T_SHOYUSHA (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KBN, F_SHOYUSHA, "
                   "F_KYOYU_BUNSI, F_KYOYU_BUNBO) VALUES (900, ?, 40, 3, 0, '新丙', 1, 1)",
                   {vb::Variant(report)});
        CloseDB(db);
        return true;
    }
    // Static because the registered factory makes the instance and the test never holds it.
    // Neither value is reset between tests, so another test using the stub has to set both itself.
    static inline bool answer = true;
    static inline int calls = 0;
};

}  // namespace

// Four dialogs run one after the other on node 40, and each starts from what the earlier ones
// stored. Changing the rows in one block shifts the expected numbers in the blocks below it.
TEST_F(PropertyDialogsTest, OwnersGrowKeepGapsAndSaveOnlyWhenNotCancelled)
{
    node(40, "3", 3, root, root, 0, 1);
    // Fixes the clock so that the update stamp written by the save can be compared exactly.
    Clock::setFixed(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    {
        // rows 1 and 3 typed, row 2 left empty, closed by the close box
        frmDlgShoyusha d;
        // The handler is set up before ShowForm, which does not return until the dialog is closed;
        // the handler therefore has to end by closing it.
        whenModal<frmDlgShoyusha>([](frmDlgShoyusha& q) {
            ClaSpread& s = q.Spread();
            EXPECT_EQ(s.MaxRows(), 1);
            EXPECT_EQ(s.CellText(1, 0), "所有者");
            EXPECT_EQ(q.PrintChoice()->currentText(), "0-所有者＋共有持分を印刷する");
            typeCell(s, 1, 1, "甲");
            // Columns 2 and 3 are the share, here 1 of 2; they are stored as F_KYOYU_BUNSI and
            // F_KYOYU_BUNBO.
            typeCell(s, 2, 1, "1");
            typeCell(s, 3, 1, "2");
            // A change in the last row adds an empty one below it, so one row becomes two.
            q.CellChanged(1, 1);
            EXPECT_EQ(s.MaxRows(), 2);
            // Row 2 reports a change but holds no text, which makes it the gap. After row 3 the
            // count is 4: three rows and the empty one.
            q.CellChanged(1, 2);
            typeCell(s, 1, 3, "乙");
            q.CellChanged(1, 3);
            EXPECT_EQ(s.MaxRows(), 4);
            q.close();
        });
        d.ShowForm(reportFolder, report, 40, 0);
    }
    // The gap counts as a stored row, while the empty row at the end is not stored.
    EXPECT_EQ(owners(40, 0), 3);
    EXPECT_EQ(column("T_SHOYUSHA", "F_SHOYUSHA", 40, "F_ROW = 2"), "");
    EXPECT_EQ(column("T_SHOYUSHA", "F_KYOYU_BUNSI", 40, "F_ROW = 2"), "0");
    EXPECT_EQ(column("T_SHOYUSHA", "F_KYOYU_BUNBO", 40, "F_ROW = 1"), "2");
    EXPECT_EQ(updateStamp(), "2025/01/02 03:04:05");
    {
        // Cancel stores nothing
        frmDlgShoyusha d;
        whenModal<frmDlgShoyusha>([](frmDlgShoyusha& q) {
            EXPECT_EQ(q.Spread().MaxRows(), 4);  // three rows and one to type in
            typeCell(q.Spread(), 1, 1, "変更");
            q.LabelField()->setText("共有者");
            q.CancelButton()->click();
        });
        d.ShowForm(reportFolder, report, 40, 0);
    }
    EXPECT_EQ(column("T_SHOYUSHA", "F_SHOYUSHA", 40, "F_ROW = 1"), "甲");
    {
        // the label heads the first column; insert and delete without questions
        frmDlgShoyusha d;
        whenModal<frmDlgShoyusha>([](frmDlgShoyusha& q) {
            q.LabelField()->setText("共有者");
            EXPECT_EQ(q.Spread().CellText(1, 0), "共有者");
            q.PrintChoice()->setCurrentIndex(2);
            q.Grid()->setActiveCell(1, 1);
            // The new row goes in above the active one. The rows 甲, empty, 乙 become empty, 甲,
            // empty, 乙, so the old gap is now row 3, and deleting it brings 乙 up from row 4 to row
            // 3.
            q.InsertRow();
            EXPECT_EQ(q.Spread().CellText(1, 2), "甲");
            q.Grid()->setActiveCell(1, 3);
            q.DeleteRow();  // the empty row 2 of before
            EXPECT_EQ(q.Spread().CellText(1, 3), "乙");
            q.OkButton()->click();
        });
        d.ShowForm(reportFolder, report, 40, 0);
    }
    // Still three: the inserted empty row took the place of the deleted one.
    EXPECT_EQ(owners(40, 0), 3);
    EXPECT_EQ(column("T_SHOYUSHA", "F_SHOYUSHA", 40, "F_KBN = 0 AND F_ROW = 2"), "甲");
    {
        // both kinds show the one print choice and label; an emptied label is stored empty
        frmDlgShoyusha d;
        whenModal<frmDlgShoyusha>([](frmDlgShoyusha& q) {
            EXPECT_EQ(q.PrintChoice()->currentIndex(), 2);
            EXPECT_EQ(q.LabelField()->text(), "共有者");
            EXPECT_EQ(q.Spread().MaxRows(), 1);  // no owners of this kind yet
            // Without a label the heading falls back to 所有者, but that word is for display only;
            // the column read at the end of the test is still empty.
            q.LabelField()->setText("");
            EXPECT_EQ(q.Spread().CellText(1, 0), "所有者");
            // No CellChanged follows, yet the row must be stored on OK.
            typeCell(q.Spread(), 1, 1, "丙");
            q.OkButton()->click();
        });
        d.ShowForm(reportFolder, report, 40, 1);
    }
    EXPECT_EQ(owners(40, 1), 1);
    EXPECT_EQ(owners(40, 0), 3);  // the other kind untouched
    // The label and the print choice belong to the tree row, not to an owner row, which is why
    // both kinds share them. T_TREE is keyed by F_CODE here, so column() with its F_BUKKEN_CODE
    // condition does not fit.
    dao::Recordset rs = hdb.openSnapshot("SELECT F_SHOYUSHA_LABEL, F_SHOYUSHA_PRN_CHK FROM T_TREE WHERE F_CODE = 40");
    EXPECT_EQ(CnvStrVal(rs.value(0)), "");
    EXPECT_EQ(CnvLngVal(rs.value(1)), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PropertyDialogsTest, OwnerWizardNamesAreReadAgainKeepingTheTypedShares)
{
    node(40, "3", 3, root, root, 0, 1);
    hdb.execute("INSERT INTO T_SHOYUSHA (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KBN, F_SHOYUSHA, F_KYOYU_BUNSI, "
                "F_KYOYU_BUNBO) VALUES (1, ?, 40, 1, 0, '甲', 1, 2)",
                {vb::Variant(report)});
    // Registered under the name the dialog asks for, so the wizard button gets the stub; this must
    // happen before the button is used.
    RegisterForm("frmWizShoyusha", [] { return new OwnerWizardStub; });
    frmDlgShoyusha d;
    whenModal<frmDlgShoyusha>([](frmDlgShoyusha& q) {
        ClaSpread& s = q.Spread();
        // The stored share is 1 of 2. The 3 exists only in the grid until OK, so a reread that
        // took whole rows from the table would bring the 1 back.
        typeCell(s, 2, 1, "3");  // typed, not yet saved
        typeCell(s, 1, 2, "手入力");
        q.CellChanged(1, 2);
        // First a refused wizard: it wrote nothing, and the name has to stay as it was.
        OwnerWizardStub::answer = false;
        q.cmdWizerd_Click();
        EXPECT_EQ(s.CellText(1, 1), "甲");
        OwnerWizardStub::answer = true;
        q.cmdWizerd_Click();
        EXPECT_EQ(s.CellText(1, 1), "新甲");
        EXPECT_EQ(s.CellValue(2, 1), 3);
        EXPECT_EQ(s.CellText(1, 2), "手入力");  // not written by the wizard
        EXPECT_EQ(s.CellText(1, 3), "新丙");
        // Rows 1 and 3 from the table, row 2 from the keyboard, and the empty one to type in.
        EXPECT_EQ(s.MaxRows(), 4);
        q.OkButton()->click();
    });
    d.ShowForm(reportFolder, report, 40, 0);
    EXPECT_EQ(OwnerWizardStub::calls, 2);
    EXPECT_EQ(column("T_SHOYUSHA", "F_KYOYU_BUNSI", 40, "F_ROW = 1"), "3");
    // The wizard's row 3 was already in the table; saving the grid must not store it a second
    // time.
    EXPECT_EQ(owners(40, 0), 3);
}

// Node 50 carries the total of its two lands 51 and 52: 100 + 1234.5 = 1334.5.
TEST_F(PropertyDialogsTest, LandAreaTableReactsAndCancelLeavesTheLandRows)
{
    node(50, "5", 2, root, root, 1, 1);
    node(51, "1", 2, 50, root, 2, 2);
    node(52, "12", 2, 50, root, 2, 3);
    add<ClsTToti>(50, {{"F_TISEKI_CALC", 1334.5}});
    add<ClsTToti>(51, {{"F_TISEKI", 100.0}, {"F_CHK_ZERO", std::int16_t{0}}, {"F_TISEKI_CALC", 100.0}});
    add<ClsTToti>(52, {{"F_TISEKI", 1234.5}, {"F_CHK_ZERO", std::int16_t{0}}, {"F_TISEKI_CALC", 1234.5}});
    {
        frmDlgTiseki d;
        whenModal<frmDlgTiseki>([](frmDlgTiseki& q) {
            // Titles and areas are padded to the longest entry so the lines align: "1,234.5" has
            // seven characters and "100" three, hence four spaces before the 100.
            EXPECT_EQ(q.RegisteredBox()->text(), "1 　    100㎡\r\n12　1,234.5㎡");
            EXPECT_EQ(q.TotalField()->value(), 1334.5);
            expectTotalRefusesKeys(q.TotalField());
            ClaSpread& s = q.Spread();
            // Column 5 is the current area and column 7 the area that counts. The 90 replaces the
            // registered 100, so the total is 90 + 1234.5 = 1324.5.
            s.setCellValue(5, 1, vb::Variant(90.0));
            q.CellChanged(5, 1);
            EXPECT_EQ(s.CellValue(7, 1), 90);
            EXPECT_EQ(q.TotalField()->value(), 1324.5);
            EXPECT_EQ(q.SentenceBox()->text().toStdString(), "1　90.00㎡");  // the current check is on by default
            // Zero means that no current area is given, so the calculation falls back.
            s.setCellValue(5, 1, vb::Variant(0.0));
            q.CellChanged(5, 1);
            EXPECT_EQ(s.CellValue(7, 1), 100);  // the registered area again
            // Column 4 switches the trailing zeros on for one land. "1,234.5" becomes "1,234.50",
            // one character longer, so the 100 in the other line moves right by one space.
            s.setCellValue(4, 2, vb::Variant(1));
            q.CheckClicked(4, 2);
            EXPECT_EQ(q.RegisteredBox()->text().toStdString(), "1 　     100㎡\r\n12　1,234.50㎡");
            q.CancelButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 50, "", ""), "");
    }
    // Area, check and sentence were all changed in the grid above; each one must still have its
    // old value after Cancel.
    EXPECT_EQ(column("T_TOTI", "F_TISEKI_GEN", 51), "0");
    EXPECT_EQ(column("T_TOTI", "F_CHK_ZERO", 52), "0");
    EXPECT_EQ(column("T_TOTI", "F_TISEKI_BUN", 50), "");
    {
        // given texts stand until an area changes; OK hands back the current one
        frmDlgTiseki d;
        whenModal<frmDlgTiseki>([](frmDlgTiseki& q) {
            EXPECT_EQ(q.RegisteredBox()->text(), "登記の文");
            EXPECT_EQ(q.SentenceBox()->text(), "現況の文");
            q.Spread().setCellValue(5, 2, vb::Variant(1200.0));
            q.CellChanged(5, 2);
            // Only a current area changed, so the registered text is not composed again.
            EXPECT_EQ(q.RegisteredBox()->text(), "登記の文");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 50, "登記の文", "現況の文"), "12　1,200.00㎡");
    }
    EXPECT_EQ(column("T_TOTI", "F_TISEKI_GEN", 52), "1200");
    // Land 51 has no current area and counts with its registered 100; land 52 counts with 1200.
    EXPECT_EQ(column("T_TOTI", "F_TISEKI_CALC", 50), "1300");
    // The sentence is found on land 51 as well, although it names only land 12.
    EXPECT_EQ(column("T_TOTI", "F_TISEKI_GEN_BUN", 51), "12　1,200.00㎡");
}

TEST_F(PropertyDialogsTest, FloorAreaShowsTheCallersAreaUntilTheFirstChangeAndReturnsTheTotalOnOk)
{
    node(40, "3", 3, root, root, 0, 1);
    {
        frmDlgYukaMen d;
        whenModal<frmDlgYukaMen>([](frmDlgYukaMen& q) {
            // There are no floor rows yet, so the 250 can only be the area passed to ShowForm.
            EXPECT_EQ(q.TotalField()->value(), 250);
            expectTotalRefusesKeys(q.TotalField());
            ClaSpread& s = q.Spread();
            EXPECT_EQ(s.MaxRows(), 1);
            // Columns 2 and 3 are the lowest and highest floor, column 5 the area of one floor.
            s.setCellValue(2, 1, vb::Variant(1));
            s.setCellValue(3, 1, vb::Variant(3));
            s.setCellValue(5, 1, vb::Variant(100.0));
            q.CellChanged(5, 1);
            EXPECT_EQ(s.MaxRows(), 2);  // an empty row follows
            typeCell(s, 1, 2, "駐車");
            s.setCellValue(5, 2, vb::Variant(30.0));
            q.CellChanged(5, 2);
            EXPECT_EQ(s.MaxRows(), 3);
            // Floors 1 to 3 at 100 each give 300. The 30 of 駐車 appears in the sentence but is not
            // added. The row without a name is indented by two wide spaces, the width of 駐車.
            EXPECT_EQ(q.TotalField()->value(), 300);
            EXPECT_EQ(q.SentenceBox()->text(), "　　1階～3階100.00㎡\r\n駐車30.00㎡");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 40, 1, "", 250), 300);
        EXPECT_EQ(d.HandedBun(), "　　1階～3階100.00㎡\r\n駐車30.00㎡");
    }
    // Two rows, since the empty last one is not stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_YUKAMEN WHERE F_BUKKEN_CODE = 40 AND F_MEN_KBN = 1"), 2);
    {
        // a given text stands; Cancel gives 0 and no text and stores nothing
        frmDlgYukaMen d;
        whenModal<frmDlgYukaMen>([](frmDlgYukaMen& q) {
            EXPECT_EQ(q.TotalField()->value(), 300);  // from the rows: the caller's area is 0
            EXPECT_EQ(q.SentenceBox()->text(), "手書き");
            // Removes the three floors. Only 駐車 is left, and as it does not count the total drops
            // to 0.
            q.Grid()->setActiveCell(1, 1);
            q.DeleteRow();
            EXPECT_EQ(q.TotalField()->value(), 0);
            q.CancelButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 40, 1, "手書き", 0), 0);
        EXPECT_EQ(d.HandedBun(), "");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_YUKAMEN WHERE F_BUKKEN_CODE = 40 AND F_MEN_KBN = 1"), 2);
    {
        // the close box saves and still gives 0
        frmDlgYukaMen d;
        whenModal<frmDlgYukaMen>([](frmDlgYukaMen& q) {
            q.Grid()->setActiveCell(1, 1);
            q.DeleteRow();
            q.close();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 40, 1, "", 0), 0);
        EXPECT_EQ(d.HandedBun(), "");
    }
    // One row fewer than before: unlike Cancel, the close box kept the deletion.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_YUKAMEN WHERE F_BUKKEN_CODE = 40 AND F_MEN_KBN = 1"), 1);
    EXPECT_EQ(boxes.count(), 0);
}

// 行挿入 on the first row leaves an empty row above the floors: the sentence
// starts with the first floor, not with a blank line.
TEST_F(PropertyDialogsTest, AnEmptyFirstFloorRowGivesNoBlankFirstLine)
{
    node(40, "3", 3, root, root, 0, 1);
    // A lowest floor without a highest one reads as the single floor "1階", not as a range.
    add<ClsTYukaMen>(40, {{"F_MEN_KBN", std::int16_t(1)}, {"F_ROW", 1}, {"F_SITA", std::int16_t(1)},
                          {"F_YUKA_MEN", 100.0}});
    // Set by the handler and checked after ShowForm, so the test cannot pass without the dialog
    // having opened.
    bool seen = false;
    frmDlgYukaMen d;
    whenModal<frmDlgYukaMen>([&seen](frmDlgYukaMen& q) {
        seen = true;
        EXPECT_EQ(q.SentenceBox()->text(), "1階100.00㎡");
        ASSERT_TRUE(keys::showActive(&q));
        // The click makes the floor's row the active one, which decides where the new row goes.
        ASSERT_TRUE(mouse::clickCell(q.Grid(), 2, 1));
        QPushButton* insert = nullptr;
        // The button is found by its caption, as a person would find it, so a changed caption
        // fails the test.
        for (QPushButton* b : q.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("行挿入"))
                insert = b;
        ASSERT_NE(insert, nullptr);
        mouse::click(insert);
        ASSERT_EQ(q.Spread().MaxRows(), 3);  // the empty row, the floor, the empty last row
        EXPECT_EQ(q.SentenceBox()->text(), "1階100.00㎡");
        mouse::click(q.OkButton());
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, 40, 1, "", 0), 100);
    EXPECT_TRUE(seen);
    EXPECT_EQ(d.HandedBun(), "1階100.00㎡");
}

// Runs frmH11 with one land and one building, and lets its buttons open the dialogs themselves.
// The results are checked in the screen's tables and, for floors and owners, in the database.
TEST_F(PropertyDialogsTest, TargetPropertiesButtonsOpenTheRealDialogsAndTakeTheirResults)
{
    RegisterGeneralForms();
    node(10, "1", 1, root, root, -1, 0);
    node(11, "1", 2, 10, 10, 0, 1);
    node(13, "2", 3, 10, 10, 0, 2);
    add<ClsTToti>(11, {{"F_TISEKI", 200.0}, {"F_TISEKI_CALC", 200.0}});
    add<ClsTTate>(13, {{"F_YUKA_MEN", 80.0}});
    namespace h11 = frmH11Model;

    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    ClaSpread& land = s.Spread(h11::kLand);
    ClaSpread& building = s.Spread(h11::kBuilding);
    // One property takes two rows: the first for the registered facts, the second for the current
    // ones.
    ASSERT_EQ(land.MaxRows(), 2);
    ASSERT_EQ(building.MaxRows(), 2);

    int seen = 0;
    whenModal<frmDlgTiseki>([&seen](frmDlgTiseki& q) {
        ++seen;
        ASSERT_EQ(q.Spread().MaxRows(), 1);
        // Column 1 holds the node code, which shows that the dialog was opened for the land in the
        // clicked row.
        EXPECT_EQ(q.Spread().CellValue(1, 1), 11);
        q.Spread().setCellValue(5, 1, vb::Variant(150.0));
        q.CellChanged(5, 1);
        q.OkButton()->click();
    });
    s.ButtonClicked(h11::kLand, h11::LandAreaButton(h11::kLand), 1);
    // One result lands in two places: the sentence in the current row, the calculated area in the
    // registered row.
    EXPECT_EQ(land.CellText(h11::AreaColumn(h11::kLand), 2).toStdString(), "150.00㎡");
    EXPECT_EQ(land.CellValue(h11::CalcColumn(h11::kLand), 1), 150);

    whenModal<frmDlgYukaMen>([&seen](frmDlgYukaMen& q) {
        ++seen;
        // The building has an area but no floor rows, so its 80 is passed in and shown until the
        // change below.
        EXPECT_EQ(q.TotalField()->value(), 80);
        q.Spread().setCellValue(5, 1, vb::Variant(95.5));
        q.CellChanged(5, 1);
        q.OkButton()->click();
    });
    s.ButtonClicked(h11::kBuilding, h11::FloorAreaButton(h11::kBuilding), 1);
    EXPECT_EQ(building.CellValue(h11::AreaColumn(h11::kBuilding), 1), 95.5);
    // The button in row 1 stores the floors as kind 0; the owners button in row 2 below stores
    // kind 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_YUKAMEN WHERE F_BUKKEN_CODE = 13 AND F_MEN_KBN = 0"), 1);

    whenModal<frmDlgShoyusha>([&seen](frmDlgShoyusha& q) {
        ++seen;
        typeCell(q.Spread(), 1, 1, "現況の所有者");
        q.CellChanged(1, 1);
        q.OkButton()->click();
    });
    s.ButtonClicked(h11::kBuilding, h11::OwnersButton(h11::kBuilding), 2);
    // One for each dialog; a button that opened nothing would leave the count short.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(column("T_SHOYUSHA", "F_SHOYUSHA", 13, "F_KBN = 1"), "現況の所有者");
    EXPECT_EQ(boxes.count(), 0);
}

#include "PropertyDialogsTest.moc"
