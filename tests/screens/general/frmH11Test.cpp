// The target-properties screen: the property walk over a small tree (units
// with their whole building and sites, annexes, a member lot, a shared-use
// item, a node kept out), the description pages' saves and calculation
// area, machinery, catalogue pictures, and the window's edits, jumps,
// dialogs by name, print order and closing.
#include "screens/general/QuickInputFixture.h"
#include "platform/controls/PictureBox.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"

#include "common/TextHelpers.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "document/MstLookup.h"
#include "document/TreeQueries.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/ui/DialogRecorder.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "support/MouseSend.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMenu>
#include <QMouseEvent>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

namespace h11t = frmH11Model;

namespace {

using H11Values = std::vector<std::pair<const char*, vb::Variant>>;

class TargetPropertiesTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        root = GetParentNo(hdb, report, 0);
        // sort, kind, code, title, parent, group, land sub-type, kept out
        node(10, "1", 1, root, root, -1, 0);
        node(20, "2", 1, root, root, -1, 0);
        node(11, "1", 2, 10, 10, 0, 1);
        node(12, "イ", 2, 11, 10, 2, 2);    // a member lot: nowhere
        node(13, "2", 3, 10, 10, 0, 2);
        node(14, "符1", 4, 13, 10, -1, 3);  // annex of the building
        node(15, "101", 5, 20, 20, 0, 4);
        node(16, "102", 5, 20, 20, 0, 5);
        node(17, "機械", 14, 13, 10, -1, 6);
        node(18, "9", 2, 10, 10, 0, 7, 1);  // kept out of the chapter
        node(21, "A", 12, 20, 20, -1, 8);
        node(22, "B", 12, 20, 20, -1, 9);
        add<ClsTToti>(11, {{"F_SHOZAI", "東京都千代田区"}, {"F_SHOZAI_GEN", "同上"}, {"F_TISEKI_BUN", "1,200㎡"},
                           {"F_HYODAI_TOKKI", "特記"}, {"F_HYOKAGAKU", 500.0}});
        add<ClsTTate>(13, {{"F_SHOZAI", "建物所在"}, {"F_YUKA_MEN", 80.0}});
        add<ClsTTate>(14, {{"F_SHURUI", "物置"}, {"F_SHURUI_GEN", "倉庫"}});
        add<ClsTMan>(15, {{"F_KAOKU_NO", "101号"}});
        add<ClsTGroup>(20, {{"F_SHOZAI_IT", "一棟所在"}, {"F_SHOZAI_IT_GEN", "一棟現況"}});
        add<ClsTToti>(21, {{"F_SHOZAI", "敷地A"}});
        add<ClsTToti>(18, {{"F_SHOZAI", "外"}});
        add<ClsTKyoyo>(17, {{"F_SHURUI", "旋盤"}, {"F_MOKU_BUKKEN_CODE", std::int32_t{14}}});
        add<ClsTKentiku>(17, {{"F_ROW", std::int32_t{1}}, {"F_KEN_NENGO", "平成"}, {"F_KEN_NEN", std::int16_t{5}},
                              {"F_KEN_HI", std::int16_t{17}}});
    }

    void node(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t parent, std::int32_t group,
              std::int16_t totiType, std::int32_t sort, std::int16_t out = 0)
    {
        ClsTTree n;
        n.Clear();
        const H11Values values{
            {"F_CODE", code},         {"F_LINK_CODE", report},   {"F_TITLE", title},
            {"F_BUKKEN_TYPE", kind},  {"F_ROW", sort + 1},       {"F_PARENT_NO", parent},
            {"F_GROUP_NO", group},    {"F_TOTI_TYPE", totiType}, {"F_SORT_NO", sort},
            {"F_MOKUTEKI_PRN", out},
        };
        for (const auto& [col, v] : values)
            n.COLDATA(QString::fromLatin1(col), v);
        insertRecord(n);
    }
    template <class Rec>
    void add(std::int32_t nodeCode, const H11Values& values)
    {
        addNodeRow<Rec>(nodeCode, values);
    }
    QString column(const char* table, const char* col, std::int32_t nodeCode)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(col, table),
            {vb::Variant(report), vb::Variant(nodeCode)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }

    std::int32_t root = 0;
};

struct ListExpect {
    std::int32_t code;
    std::int32_t kind;
    const char* reg;
};

const std::vector<ListExpect> kH11List{
    {11, 2, "東京都千代田区"}, {13, 3, "建物所在"}, {14, 4, "物置"}, {20, 1, "一棟所在"}, {15, 5, "101号"},
    {21, 12, "敷地A"},         {22, 12, ""},        {20, 1, "一棟所在"}, {16, 5, ""},      {21, 12, "敷地A"},
    {22, 12, ""},              {17, 14, ""},
};

// Answers the print-order dialog by name, as the shell's dialog would.
class BknSortStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE bool ShowForm(const QString&, int) { ++calls; return answer; }
    static inline bool answer = false;
    static inline int calls = 0;
};

class YukaMenStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE double ShowForm(const QString&, int, int code, int kind, const QString&, double current)
    {
        last = {code, kind};
        lastArea = current;
        return result;
    }
    static inline std::pair<int, int> last{0, -1};
    static inline double lastArea = 0;
    static inline double result = 0;
};

class ShoyushaStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void ShowForm(const QString&, int, int code, int kind) { last = {code, kind}; }
    static inline std::pair<int, int> last{0, -1};
};

// Stores what a user would have typed in the land-area dialog.
class TisekiStub : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int code, const QString& reg, const QString& act)
    {
        seen = {reg, act};
        dao::Database db;
        OpenProjectDB(db, folder, "H", true);
        db.execute("UPDATE T_TOTI SET F_TISEKI_GEN_BUN = '999㎡', F_TISEKI_CALC = 999 WHERE F_LINK_CODE = ? AND "
                   "F_BUKKEN_CODE = ?",
                   {vb::Variant(report), vb::Variant(code)});
        CloseDB(db);
        return QString();
    }
    static inline QStringList seen;
};

// The master editor in picking mode: answers from a queue.
class H11EditorStub : public QWidget {
    Q_OBJECT
public:
    static inline QStringList answers;
    static inline QString lastTitle;
    Q_INVOKABLE QString ShowForm(const QString&, const QString& kind, bool, int)
    {
        lastTitle = kind;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

void h11WaitFocus(QWidget* w)
{
    for (int i = 0; i < 100 && ctl::controlOf(QApplication::focusWidget()) != w; ++i)
        QCoreApplication::processEvents();
}

QWidget* h11Focused()
{
    return ctl::controlOf(QApplication::focusWidget());
}

// A right-button press on a cell, as the user's mouse gives it.
void h11RightClick(SpreadGrid* grid, int col, int row)
{
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
}

}  // namespace

TEST_F(TargetPropertiesTest, WalkListsPropertiesInPrintOrderWithWholeBuildingsAndSitesOnce)
{
    h11t::Walk w;
    int steps = 0;
    h11t::LoadMokutekiBukken(hdb, report, w, [&] { ++steps; });
    ASSERT_EQ(w.list.size(), kH11List.size());
    for (size_t i = 0; i < kH11List.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.list[i].code, kH11List[i].code);
        EXPECT_EQ(w.list[i].kind, kH11List[i].kind);
        EXPECT_EQ(w.list[i].reg, QString::fromUtf8(kH11List[i].reg));
    }
    EXPECT_EQ(w.list[3].label, "一棟");
    EXPECT_EQ(w.list[3].act, "一棟現況");
    EXPECT_EQ(w.list[2].act, "倉庫");
    EXPECT_EQ(w.list[2].number, "2-符1");
    EXPECT_EQ(w.list[11].act, "");
    // annexes of the building and both units, sites after both units
    EXPECT_EQ(steps, 3 + 2);

    const size_t sizes[] = {0, 0, 1, 1, 1, 2, 2, 1};
    for (int page = h11t::kLand; page <= h11t::kAnnex; ++page)
        EXPECT_EQ(w.pages[page].size(), sizes[page]) << page;
    EXPECT_EQ(w.pages[h11t::kWhole][0].code, 20);
    EXPECT_EQ(w.pages[h11t::kSite][1].code, 22);
    EXPECT_EQ(w.pages[h11t::kLand][0].reg[4].toString(), "1,200㎡");
    EXPECT_EQ(w.pages[h11t::kBuilding][0].reg[7].toDouble(), 80.0);

    ASSERT_EQ(w.notes.size(), 4u);
    EXPECT_EQ(w.notes[0].text, "特記");
    EXPECT_EQ(w.notes[3].code, 16);

    ASSERT_EQ(w.machines.size(), 1u);
    EXPECT_EQ(w.machines[0].target, 14);
    EXPECT_EQ(w.machines[0].nengo, "平成");
    EXPECT_EQ(w.machines[0].nen, 5);
    EXPECT_EQ(w.machines[0].hi, 17);
}

TEST_F(TargetPropertiesTest, CalculationAreaAndCopyColumns)
{
    struct Case {
        int page;
        vb::Variant reg, act;
        std::optional<double> want;
    };
    const std::vector<Case> cases{
        {h11t::kLand, "1,200㎡", "1,234.56㎡", 1234.56}, {h11t::kLand, "1,200㎡", "", 1200.0},
        {h11t::kLand, "", "", std::nullopt},             {h11t::kSite, "2,000.5㎡", "", 2000.5},
        {h11t::kSite, "1㎡", "0㎡", 1.0},                 {h11t::kBuilding, 100.0, 0.0, 100.0},
        {h11t::kUnit, 100.0, 95.5, 95.5},                {h11t::kAnnex, 0.0, 0.0, std::nullopt},
        {h11t::kWhole, 10.0, 10.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(h11t::CalcArea(c.page, c.reg, c.act), c.want);
    }
    EXPECT_EQ(h11t::CellNumber("123.45㎡"), 123.45);
    EXPECT_EQ(h11t::CellNumber(""), 0);
    // texts and numbers with an actual cell; check boxes, buttons and fixed cells not
    EXPECT_TRUE(h11t::Copies(h11t::kLand, 5));
    EXPECT_TRUE(h11t::Copies(h11t::kLand, 9));
    EXPECT_FALSE(h11t::Copies(h11t::kLand, 10));
    EXPECT_FALSE(h11t::Copies(h11t::kLand, 11));
    EXPECT_FALSE(h11t::Copies(h11t::kLand, 8));
    EXPECT_TRUE(h11t::Copies(h11t::kBuilding, 12));
    EXPECT_FALSE(h11t::Copies(h11t::kBuilding, 10));
    EXPECT_FALSE(h11t::Copies(h11t::kWhole, 13) && !h11t::PageColumns(h11t::kWhole)[8].act);
}

TEST_F(TargetPropertiesTest, GridSaveWritesItsColumnsAndAddsMissingRowsOnly)
{
    h11t::Walk w;
    h11t::LoadMokutekiBukken(hdb, report, w);
    w.pages[h11t::kLand][0].act[0] = vb::Variant(QStringLiteral("新所在"));
    w.pages[h11t::kLand][0].reg[6] = vb::Variant(1.0);    // .00表示 of the calculation area
    w.pages[h11t::kAnnex][0].reg[5] = vb::Variant(12.5);  // floor area typed as text reads its number
    w.pages[h11t::kAnnex][0].act[5] = vb::Variant(QStringLiteral("7.5㎡"));
    for (int page = h11t::kLand; page <= h11t::kAnnex; ++page)
        h11t::SaveGrid(hdb, report, page, w.pages[page]);
    h11t::SaveNotes(hdb, report, w.notes);
    EXPECT_EQ(column("T_TOTI", "F_SHOZAI_GEN", 11), "新所在");
    EXPECT_EQ(column("T_TOTI", "F_CHK_ZERO_CALC", 11), "1");
    EXPECT_EQ(column("T_TOTI", "F_HYOKAGAKU", 11), "500");  // not the screen's
    EXPECT_EQ(column("T_TATE", "F_YUKA_MEN", 14), "12.5");
    EXPECT_EQ(column("T_TATE", "F_YUKA_MEN_GEN", 14), "7.5");
    // listed properties without a row get one; the kept-out land is untouched
    EXPECT_EQ(column("T_MAN", "F_KAOKU_NO", 16), "");
    EXPECT_EQ(column("T_TOTI", "F_SHOZAI", 22), "");
    EXPECT_EQ(column("T_TOTI", "F_SHOZAI", 18), "外");
    EXPECT_EQ(column("T_TATE", "F_SHOZAI", 18), "<none>");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TOTI WHERE F_BUKKEN_CODE = 22"), 1);
    EXPECT_EQ(column("T_GROUP", "F_SHOZAI_IT", 20), "一棟所在");
    EXPECT_EQ(boxes.count(), 0);
}

// A property without its row shows the record's defaults on every page and
// stores them: a new land keeps its area's two decimals, a new site its
// shares of 1.
TEST_F(TargetPropertiesTest, APropertyWithoutItsRowShowsAndStoresTheRecordDefaults)
{
    struct Case {
        int page;
        const char* table;
        std::int32_t code;
        std::function<std::unique_ptr<TableRecord>()> record;
    };
    const Case cases[] = {
        {h11t::kLand, "T_TOTI", 11, [] { return std::make_unique<ClsTToti>(); }},
        {h11t::kBuilding, "T_TATE", 13, [] { return std::make_unique<ClsTTate>(); }},
        {h11t::kWhole, "T_GROUP", 20, [] { return std::make_unique<ClsTGroup>(); }},
        {h11t::kUnit, "T_MAN", 16, [] { return std::make_unique<ClsTMan>(); }},
        {h11t::kSite, "T_TOTI", 22, [] { return std::make_unique<ClsTToti>(); }},
        {h11t::kAnnex, "T_TATE", 14, [] { return std::make_unique<ClsTTate>(); }},
    };
    for (const Case& c : cases)
        hdb.execute(QStringLiteral("DELETE FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(c.table),
                    {vb::Variant(report), vb::Variant(c.code)});
    h11t::Walk w;
    h11t::LoadMokutekiBukken(hdb, report, w);
    for (int page = h11t::kLand; page <= h11t::kAnnex; ++page)
        h11t::SaveGrid(hdb, report, page, w.pages[page]);
    for (const Case& c : cases) {
        const std::unique_ptr<TableRecord> rec = c.record();
        rec->Clear();
        const h11t::Pair* pair = nullptr;
        for (const h11t::Pair& p : w.pages[c.page])
            if (p.code == c.code)
                pair = &p;
        ASSERT_NE(pair, nullptr) << c.page;
        const std::vector<h11t::Column>& cols = h11t::PageColumns(c.page);
        int checked = 0;
        for (size_t i = 0; i < cols.size(); ++i) {
            for (const auto& [name, values] : {std::pair{cols[i].reg, &pair->reg}, std::pair{cols[i].act, &pair->act}}) {
                if (!name || cols[i].cell == h11t::Cell::Text)
                    continue;
                const double wanted = CnvNumVal(rec->DefaultValue(QString::fromLatin1(name)));
                if (wanted == 0)
                    continue;
                ++checked;
                EXPECT_EQ(CnvNumVal((*values)[i]), wanted) << c.table << " " << c.code << " " << name << " shown";
                EXPECT_EQ(CnvNumVal(vb::Variant(column(c.table, name, c.code))), wanted)
                    << c.table << " " << c.code << " " << name << " stored";
            }
        }
        EXPECT_GT(checked, 0) << c.page;
    }
    EXPECT_EQ(column("T_TOTI", "F_SIKITI_RITU2", 22), "1");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TargetPropertiesTest, MachineryTargetsDatesAndUnknownTargets)
{
    const std::vector<h11t::Target> targets = h11t::MachineTargets(hdb, report);
    std::vector<std::int32_t> codes;
    for (const h11t::Target& t : targets)
        codes.push_back(t.code);
    // the kept-out land stays selectable; the member lot, items, sites and groups do not
    EXPECT_EQ(codes, (std::vector<std::int32_t>{11, 13, 14, 15, 16, 18}));
    EXPECT_EQ(targets[0].text, "11-" + GetBukkenKindLabel(hdb, report, 2) + "：1");
    EXPECT_EQ(GetCodeFromText(targets[2].text), 14);  // an annex's number holds "-"

    h11t::MachineRow m = h11t::LoadKikaiKigu(hdb, report, 17);
    m.target = 0;
    m.nen = 0;
    m.tuki = 3;
    m.kigo = "X-1";
    h11t::SaveKikaiKigu(hdb, report, {m});
    EXPECT_EQ(column("T_KYOYO", "F_MOKU_BUKKEN_CODE", 17), "0");
    EXPECT_EQ(column("T_KYOYO", "F_KIGOBANGO", 17), "X-1");
    EXPECT_EQ(column("T_KENTIKU", "F_KEN_HI", 17), "17");
    EXPECT_EQ(column("T_KENTIKU", "F_KEN_TUKI", 17), "3");
    EXPECT_EQ(column("T_KENTIKU", "F_KEN_NENGO", 17), "平成");

    // an item without rows gets both
    node(30, "新", 14, 13, 10, -1, 20);
    h11t::SaveKikaiKigu(hdb, report, {h11t::LoadKikaiKigu(hdb, report, 30)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = 30 AND F_ROW = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KYOYO WHERE F_BUKKEN_CODE = 30"), 1);
}

// Page 10's date cells show a stored date row's figures, zeros as well; an
// item without a date row shows them empty.
TEST_F(TargetPropertiesTest, MachineryDateCellsShowTheStoredRowZerosIncluded)
{
    hdb.execute("UPDATE T_KENTIKU SET F_KEN_NENGO = '', F_KEN_NEN = 0, F_KEN_TUKI = 0, F_KEN_HI = 0 "
                "WHERE F_BUKKEN_CODE = 17");
    node(30, "新", 14, 13, 10, -1, 20);
    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    SpreadGrid* g = s.vaSpread1(11);
    ASSERT_EQ(g->maxRows(), 2);
    const struct {
        int row;
        const char* shown;
    } rows[] = {{1, "0"}, {2, ""}};
    for (const auto& r : rows) {
        for (int col = 11; col <= 13; ++col) {
            g->setCol(col);
            g->setRow(r.row);
            EXPECT_EQ(g->text(), QString::fromUtf8(r.shown)) << "row " << r.row << " column " << col;
        }
    }
    s.close();
    EXPECT_EQ(column("T_KENTIKU", "F_KEN_NEN", 17), "0");
}

TEST_F(TargetPropertiesTest, PicturesCopiedByNameRefusedWithFoldersAndKeptWhileNamedElsewhere)
{
    QTemporaryDir outside;
    const QString source = QDir(outside.path()).filePath("plan.jpg");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("new");
    }
    // outside the folder: copied in, the bare name kept
    EXPECT_EQ(h11t::PlacePicture(reportFolder, source), std::optional<QString>("plan.jpg"));
    const QString inFolder = QDir(reportFolder).filePath("plan.jpg");
    EXPECT_TRUE(QFile::exists(inFolder));
    EXPECT_EQ(boxes.count(), 0);
    // the same file again: no question, no copy
    EXPECT_EQ(h11t::PlacePicture(reportFolder, inFolder), std::optional<QString>("plan.jpg"));
    EXPECT_EQ(boxes.count(), 0);
    // another file of that name: asked, Cancel the default keeps the old one
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("other");
    }
    EXPECT_FALSE(h11t::PlacePicture(reportFolder, source).has_value());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "現在のフォルダにplan.jpg は既に存在します。\r\n上書きしてもよろしいですか？");
    EXPECT_EQ(boxes.last().defaultButton, 1);
    boxes.answer(ui::MsgResult::Ok);
    EXPECT_TRUE(h11t::PlacePicture(reportFolder, source).has_value());
    QFile copied(inFolder);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "other");
    copied.close();
    boxes.clear();

    EXPECT_FALSE(h11t::AcceptPictureName("../x"));
    EXPECT_FALSE(h11t::AcceptPictureName("/tmp/x.jpg"));
    EXPECT_EQ(boxes.last().text, "ファイル名にフォルダは指定できません。");
    EXPECT_TRUE(h11t::AcceptPictureName("x.jpg"));
    boxes.clear();

    // rows 1 to n, empty names kept
    h11t::SaveMokuroku(hdb, report, {"plan.jpg", "", "b.jpg"});
    EXPECT_EQ(h11t::LoadMokuroku(hdb, report), QStringList({"plan.jpg", "", "b.jpg"}));
    h11t::SaveMokuroku(hdb, report, {"b.jpg"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_MOKUROKU WHERE F_LINK_CODE = ? AND F_ROW = 1", {vb::Variant(report)}), 1);
    EXPECT_EQ(h11t::LoadMokuroku(hdb, report), QStringList({"b.jpg"}));

    // another report names the picture: the row goes, the file stays, nobody is asked
    const std::int32_t other = CreateNewHyoka(hdb, "H", "別");
    h11t::SaveMokuroku(hdb, other, {"plan.jpg"});
    EXPECT_FALSE(h11t::RemovePicture(hdb, reportFolder, report, {"plan.jpg"}, 0));
    EXPECT_TRUE(QFile::exists(inFolder));
    EXPECT_EQ(boxes.count(), 0);
    // another row of this report names it: kept too
    h11t::SaveMokuroku(hdb, other, {});
    EXPECT_FALSE(h11t::RemovePicture(hdb, reportFolder, report, {"plan.jpg", "plan.jpg"}, 0));
    EXPECT_EQ(boxes.count(), 0);
    // named nowhere else: asked, No the default keeps it, Yes deletes
    EXPECT_FALSE(h11t::RemovePicture(hdb, reportFolder, report, {"plan.jpg"}, 0));
    EXPECT_EQ(boxes.last().text, "画像も削除してもよろしいですか？");
    EXPECT_TRUE(QFile::exists(inFolder));
    boxes.answer(ui::MsgResult::Yes);
    EXPECT_TRUE(h11t::RemovePicture(hdb, reportFolder, report, {"plan.jpg"}, 0));
    EXPECT_FALSE(QFile::exists(inFolder));
    // a stored name with a folder is never used
    EXPECT_FALSE(h11t::RemovePicture(hdb, reportFolder, report, {"../plan.jpg"}, 0));
}

TEST_F(TargetPropertiesTest, StoredPictureRowsCarryTheRootsCodeAndNumber)
{
    h11t::SaveMokuroku(hdb, report, {"plan.jpg", "b.jpg"});
    const QString number = GetBukkenNo(hdb, root);
    ASSERT_FALSE(number.isEmpty());
    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    ClaSpread& pictures = s.Spread(9);
    ASSERT_EQ(pictures.MaxRows(), 2);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(pictures.CellText(1, r), QString::number(root)) << r;
        EXPECT_EQ(pictures.CellText(3, r), number) << r;
    }
    EXPECT_EQ(pictures.CellText(6, 2), "b.jpg");
}

TEST_F(TargetPropertiesTest, ListJumpsByDoubleClickAndButtonAndTheNotesInputFollowsTheOptionClicked)
{
    frmH11 s;
    s.resize(1200, 800);
    s.ShowForm(reportFolder, report, root, true);
    ASSERT_TRUE(keys::showActive(&s));
    SpreadGrid* list = s.vaSpread1(1);
    // the shared-use item's row: page 10 with its machinery row active
    ASSERT_TRUE(mouse::doubleClickCell(list, 3, 12));
    QApplication::processEvents();
    EXPECT_EQ(s.SelectedJump(), 9);
    EXPECT_EQ(s.vaSpread1(11)->activeRow(), 1);
    // the second unit's row, then the jump button: page 5 on the unit's registered row
    mouse::click(s.JumpButton(0));
    ASSERT_TRUE(mouse::clickCell(list, 3, 9));
    mouse::click(s.findChild<QPushButton*>(QStringLiteral("cmdDlg")));
    EXPECT_EQ(s.SelectedJump(), 4);
    EXPECT_EQ(s.vaSpread1(5)->activeRow(), 3);

    mouse::click(s.JumpButton(7));
    QWidget* tokki = s.findChild<QWidget*>(QStringLiteral("picTokki"));
    ASSERT_TRUE(tokki);
    mouse::click(s.Option1[1]);
    EXPECT_FALSE(s.vaSpread1(8)->isVisible());
    EXPECT_TRUE(tokki->isVisible());
    EXPECT_EQ(s.cmdDrop[0]->toolTip(), "マスタ表示");
    mouse::click(s.Option1[0]);
    EXPECT_TRUE(s.vaSpread1(8)->isVisible());
    EXPECT_FALSE(tokki->isVisible());
    s.close();
    EXPECT_EQ(column("T_HYODAI", "F_TOKKI_FREE_CHK", root), "0");
}

TEST_F(TargetPropertiesTest, WindowMirrorsCopiesJumpsCallsDialogsAndSavesWithoutStamp)
{
    RegisterForm("frmDlgYukaMen", [] { return new YukaMenStub; });
    RegisterForm("frmDlgShoyusha", [] { return new ShoyushaStub; });
    RegisterForm("frmDlgTiseki", [] { return new TisekiStub; });
    RegisterForm("frmDlgBknSort", [] { return new BknSortStub; });
    const QString stamp = updateStamp();
    {
        frmH11 s;
        s.ShowForm(reportFolder, report, root, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 目的物件");
        ClaSpread& list = s.Spread(1);
        ASSERT_EQ(list.MaxRows(), std::int32_t(kH11List.size()));
        EXPECT_EQ(list.CellText(2, 4), "一棟");
        ClaSpread& land = s.Spread(h11t::kLand);
        ASSERT_EQ(land.MaxRows(), 2);
        EXPECT_EQ(land.CellText(0, 1), "登記");
        EXPECT_EQ(land.CellText(0, 2), "現況");
        EXPECT_EQ(s.Spread(h11t::kWhole).MaxRows(), 2);
        EXPECT_EQ(s.Spread(h11t::kSite).MaxRows(), 4);
        EXPECT_EQ(s.Spread(11).CellText(5, 1).left(3), "14-");

        // editing 所在 mirrors into the list
        land.setCellText(5, 1, vb::Variant(QStringLiteral("新しい所在")));
        s.CellChanged(h11t::kLand, 5, 1);
        EXPECT_EQ(list.CellText(5, 1), "新しい所在");
        land.setCellText(5, 2, vb::Variant(QStringLiteral("現況所在")));
        s.CellChanged(h11t::kLand, 5, 2);
        EXPECT_EQ(list.CellText(6, 1), "現況所在");

        // 複写: all but check boxes; the calculation area follows
        land.setCellText(9, 1, vb::Variant(QStringLiteral("1,234.56㎡")));
        s.cmdChk_Click(0);
        EXPECT_EQ(land.CellValue(11, 1), 1);
        s.CopyPair(h11t::kLand, 2);
        EXPECT_EQ(land.CellText(5, 2), "新しい所在");
        EXPECT_EQ(land.CellText(9, 2), "1,234.56㎡");
        EXPECT_EQ(land.CellValue(10, 1), 1234.56);
        ClaSpread& building = s.Spread(h11t::kBuilding);
        building.setCellValue(10, 1, vb::Variant(1.0));
        s.CopyPair(h11t::kBuilding, 2);
        EXPECT_EQ(building.CellValue(10, 2), 0);
        EXPECT_EQ(building.CellValue(12, 2), 80);

        // the dialogs by name with the kind of the row pressed
        YukaMenStub::result = 0;
        s.ButtonClicked(h11t::kBuilding, 11, 2);
        EXPECT_EQ(YukaMenStub::last, std::make_pair(13, 1));
        EXPECT_EQ(building.CellValue(12, 2), 80);  // 0 changes nothing
        YukaMenStub::result = 66.5;
        s.ButtonClicked(h11t::kBuilding, 11, 1);
        EXPECT_EQ(YukaMenStub::last, std::make_pair(13, 0));
        EXPECT_EQ(building.CellValue(12, 1), 66.5);
        EXPECT_EQ(building.CellValue(14, 1), 80);  // the actual area comes first
        s.ButtonClicked(h11t::kUnit, 16, 4);
        EXPECT_EQ(ShoyushaStub::last, std::make_pair(16, 1));
        // land area: pending edits saved first, the pair read back
        land.setCellText(6, 1, vb::Variant(QStringLiteral("123番")));
        s.ButtonClicked(h11t::kLand, 8, 2);
        EXPECT_EQ(TisekiStub::seen, QStringList({"1,234.56㎡", "1,234.56㎡"}));
        EXPECT_EQ(land.CellText(6, 1), "123番");
        EXPECT_EQ(land.CellText(9, 2), "999㎡");
        EXPECT_EQ(land.CellValue(10, 1), 999);

        // a double click on the shared-use item's row jumps to page 10
        s.vaSpread1(1)->setActiveCell(3, 12);
        s.cmdDlg_Click();
        EXPECT_EQ(s.SelectedJump(), 9);
        EXPECT_EQ(s.vaSpread1(11)->activeRow(), 1);
        s.vaSpread1(1)->setActiveCell(3, 9);
        s.cmdDlg_Click();
        EXPECT_EQ(s.SelectedJump(), 4);
        EXPECT_EQ(s.vaSpread1(5)->activeRow(), 3);

        // notes: both inputs kept
        s.Option1[1]->setValue(true);
        s.ImText1[0]->setText("自由記載");
        s.Spread(8).setCellText(5, 2, vb::Variant(QStringLiteral("建物の特記")));

        // print order cancelled: nothing saved; confirmed: saved, then reloaded
        BknSortStub::answer = false;
        s.cmdBknSort_Click();
        EXPECT_EQ(column("T_TATE", "F_HYODAI_TOKKI", 13), "");
        BknSortStub::answer = true;
        s.cmdBknSort_Click();
        EXPECT_EQ(column("T_TATE", "F_HYODAI_TOKKI", 13), "建物の特記");
        EXPECT_EQ(s.Spread(h11t::kLand).CellText(5, 1), "新しい所在");
        EXPECT_EQ(BknSortStub::calls, 2);
        s.close();
    }
    EXPECT_EQ(column("T_HYODAI", "F_TOKKI_FREE_CHK", root), "1");
    EXPECT_EQ(column("T_HYODAI", "F_TOKKI_FREE", root), "自由記載");
    EXPECT_EQ(column("T_TOTI", "F_SHOZAI", 11), "新しい所在");
    EXPECT_EQ(column("T_TATE", "F_YUKA_MEN", 13), "66.5");
    EXPECT_EQ(updateStamp(), stamp);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}

namespace {

// The main window's screen area, as the screens reach it by name.
class H11MainArea : public QMdiArea {
    Q_OBJECT
public:
    H11MainArea() { SetFormClassName(this, QStringLiteral("frmMain")); }
    Q_INVOKABLE void AddChild(QWidget* window) { addSubWindow(window); }
};

}  // namespace

TEST_F(TargetPropertiesTest, EveryPageJumpScrollsToItsPageAlsoAfterTheLandAreaDialog)
{
    H11MainArea main;
    main.resize(1000, 700);
    ASSERT_TRUE(keys::showActive(&main));
    auto* s = new frmH11;
    s->ShowForm(reportFolder, report, root, true);
    QApplication::processEvents();
    ctl::SSScroll* pages = s->Container();
    const auto jump = [&](int index) {
        mouse::click(s->JumpButton(index));
        QApplication::processEvents();
        return pages->vPosition();
    };
    // Every jump, from the last page back to the first, brings its page's top up
    // as far as the pages let it.
    const auto topOf = [&](int page) {
        return std::min(s->Page(page)->y(), pages->verticalScrollBar()->maximum());
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(jump(i), topOf(i + 1)) << i;

    // Page 2: the land area button of the registered row opens the dialog; it is closed.
    EXPECT_EQ(jump(1), topOf(2));
    SpreadGrid* land = s->vaSpread1(h11t::kLand);
    land->setFocus();
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget())
            d->close();
    });
    mouse::click(land->viewport(), land->visualRect(land->model()->index(0, 7)).center());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), land);
    // The window manager gives the main window back only with the click on
    // 3 建物: the jump comes first, the focus back into the land grid after it.
    QApplication::setActiveWindow(nullptr);
    mouse::click(s->JumpButton(2));
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), land);
    EXPECT_EQ(pages->vPosition(), topOf(3));
    // Later jumps go to their pages as well.
    EXPECT_EQ(jump(1), topOf(2));
    EXPECT_EQ(jump(3), topOf(4));
    EXPECT_EQ(jump(2), topOf(3));
    s->close();
}

TEST(TargetPropertiesCells, MasterByGridColumnAndRegisteredOrActualRow)
{
    struct Case {
        int grid, col, row;
        const char* master;
    };
    const Case cases[] = {
        {2, 5, 1, "T_ADDRESS"},          {2, 5, 2, "T_ADDRESS"},         {2, 6, 1, ""},
        {2, 7, 2, "T_TIMOKU"},           {2, 9, 1, ""},                  {3, 5, 3, "T_ADDRESS"},
        {3, 6, 2, "T_KAOKU_NO"},         {3, 7, 1, "T_BUN_TOKI_SHURUI"}, {3, 7, 2, "T_YOTO_GEN"},
        {3, 8, 4, "T_KOZO"},             {4, 5, 2, "T_ADDRESS"},         {4, 6, 1, ""},
        {4, 7, 1, "T_KOZO"},             {5, 5, 1, "T_KAOKU_NO"},        {5, 6, 1, ""},
        {5, 7, 3, "T_BUN_TOKI_SHURUI"},  {5, 7, 4, "T_YOTO_GEN"},        {5, 8, 2, "T_KOZO"},
        {6, 5, 1, "T_ADDRESS"},          {6, 6, 2, "T_TIMOKU"},          {6, 11, 1, "T_SIKITI_SHURUI"},
        {6, 11, 2, ""},  // fixed on the actual row
        {7, 5, 1, "T_BUN_TOKI_SHURUI"},  {7, 5, 2, "T_YOTO_GEN"},        {7, 6, 2, "T_KOZO"},
        {8, 5, 3, "目的物件特記事項文章"}, {8, 3, 1, ""},
        {11, 5, 1, ""},                  {11, 6, 1, "T_KYOYO_SHURUI"},   {11, 7, 2, "T_KYOYO_KIGO"},
        {11, 8, 1, "T_KYOYO_KASU"},      {11, 9, 1, "T_KYOYO_SEISAKUSHA"}, {11, 10, 3, "T_WAREKI"},
        {11, 11, 1, ""},                 {11, 14, 1, "T_KYOYO_SONOTA"},
        {1, 5, 1, ""},                   {9, 6, 1, ""},
        {2, 0, 1, ""},                   {2, 5, 0, ""},  // entering a grid without a cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(h11t::CellMaster(c.grid, c.col, c.row), QString::fromUtf8(c.master))
            << "grid " << c.grid << " col " << c.col << " row " << c.row;
}

TEST_F(TargetPropertiesTest, PickListFollowsCellsAndAChoiceStaysInTheActiveCell)
{
    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    ASSERT_TRUE(keys::showActive(&s));
    frmListBox* list = s.PickList()->List();
    SpreadGrid* land = s.vaSpread1(h11t::kLand);
    land->setFocus();
    h11WaitFocus(land);
    land->setActiveCell(5, 2);
    // The list stands beside the cell once the cell is in view.
    s.ScrollToControl(land, 5, 2);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(s.PickList()->CurrentField(), land);
    EXPECT_EQ(s.CurrentMasterIndex(), s.MasterIndexOf(land));
    ASSERT_GE(list->list()->listCount(), 1);
    const QString address = list->list()->list(0);
    EXPECT_EQ(address, "別紙物件目録記載のとおり");

    // The choice goes into the active cell, runs the cell's change (the list
    // mirrors 所在) and leaves the focus in the grid at the same cell.
    list->list()->setListIndex(0);
    list->Choose();
    EXPECT_EQ(s.Spread(h11t::kLand).CellText(5, 2), address);
    EXPECT_EQ(s.Spread(1).CellText(6, 1), address);
    EXPECT_EQ(h11Focused(), land);
    EXPECT_EQ(land->activeCol(), 5);
    EXPECT_EQ(land->activeRow(), 2);
    EXPECT_FALSE(list->isVisible());

    // Enter walks the cells: 地番 lists nothing, 地目 its master.
    keys::enter(land);
    EXPECT_EQ(land->activeCol(), 6);
    EXPECT_FALSE(list->isVisible());
    keys::enter(land);
    EXPECT_EQ(land->activeCol(), 7);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->list()->list(0), "宅地");
    // From the grid's last cell Enter goes on to the next field: the building grid.
    land->setActiveCell(land->maxCols(), land->maxRows());
    keys::enter(land);
    h11WaitFocus(s.vaSpread1(h11t::kBuilding));
    EXPECT_EQ(h11Focused(), s.vaSpread1(h11t::kBuilding));
    // Ctrl+Enter is the grid's own.
    SpreadGrid* building = s.vaSpread1(h11t::kBuilding);
    building->setActiveCell(5, 1);
    keys::ctrlEnter(building);
    EXPECT_EQ(h11Focused(), building);

    // The actual row's 種類 lists the current uses; the list's add button takes the cell's word.
    building->setActiveCell(7, 2);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->list()->list(0), "共同住宅");
    s.Spread(h11t::kBuilding).setCellText(7, 2, vb::Variant(QStringLiteral("納屋")));
    emit list->AddItemClick();
    EXPECT_EQ(masterCount("T_YOTO_GEN", "納屋"), 1);
    s.close();
    EXPECT_EQ(column("T_TOTI", "F_SHOZAI_GEN", 11), address);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}

TEST_F(TargetPropertiesTest, RightClickOnACellShowsTheEditMenuAsItStands)
{
    RegisterForm("frmMst", [] { return new H11EditorStub; });
    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    ASSERT_TRUE(keys::showActive(&s));
    SpreadGrid* building = s.vaSpread1(h11t::kBuilding);

    // A cell with a master: made active, the grid focused, the menu open with
    // its master items as they start (on).
    h11RightClick(building, 7, 2);
    EXPECT_EQ(building->activeCol(), 7);
    EXPECT_EQ(building->activeRow(), 2);
    h11WaitFocus(building);
    EXPECT_EQ(h11Focused(), building);
    EXPECT_TRUE(s.EditMenu()->isVisible());
    EXPECT_TRUE(s.MenuAction("マスタ表示(&M)")->isEnabled());
    EXPECT_TRUE(s.MenuAction("マスタへ逆登録")->isEnabled());
    s.EditMenu()->hide();

    // マスタ表示 puts the chosen text into the cell; 逆登録 adds the cell's word.
    H11EditorStub::answers = {"倉庫"};
    s.mnuEditMstShow_Click();
    EXPECT_EQ(H11EditorStub::lastTitle, "用途現況");
    EXPECT_EQ(s.Spread(h11t::kBuilding).CellText(7, 2), "倉庫");
    s.Spread(h11t::kBuilding).setCellText(7, 2, vb::Variant(QStringLiteral("車庫兼倉庫")));
    s.mnuEditMstAdd_Click();
    EXPECT_EQ(masterCount("T_YOTO_GEN", "車庫兼倉庫"), 1);

    // マスタ表示 on 所在 changes the list as typing would.
    SpreadGrid* land = s.vaSpread1(h11t::kLand);
    h11RightClick(land, 5, 1);
    s.EditMenu()->hide();
    H11EditorStub::answers = {"特記事項記載のとおり"};
    s.mnuEditMstShow_Click();
    EXPECT_EQ(s.Spread(1).CellText(5, 1), "特記事項記載のとおり");

    // A cell's menu keeps the states it was last given: a text field without
    // a master turns both master items off, and a cell with one leaves them off.
    ctl::ImText* plain = s.ImText1[2];
    s.ScrollToControl(plain);
    const QPoint at = plain->rect().center();
    QWidget* target = mouse::pressTarget(plain, at);
    mouse::click(target, target->mapFrom(plain, at), Qt::RightButton);
    EXPECT_TRUE(s.EditMenu()->isVisible());
    EXPECT_FALSE(s.MenuAction("マスタ表示(&M)")->isEnabled());
    EXPECT_FALSE(s.MenuAction("マスタへ逆登録")->isEnabled());
    s.EditMenu()->hide();
    h11RightClick(building, 7, 2);
    EXPECT_TRUE(s.EditMenu()->isVisible());
    EXPECT_FALSE(s.MenuAction("マスタ表示(&M)")->isEnabled());
    EXPECT_FALSE(s.MenuAction("マスタへ逆登録")->isEnabled());
    s.EditMenu()->hide();
    s.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}

// The kind code kept in a hidden column survives a cut across it: a drag
// from 物件番号 to 所在 and Ctrl+X clear 所在 only.
TEST_F(TargetPropertiesTest, ACutAcrossTheHiddenKindCodeKeepsIt)
{
    frmH11 s;
    s.ShowForm(reportFolder, report, root, false);
    ASSERT_TRUE(keys::showActive(&s));
    SpreadGrid* land = s.vaSpread1(h11t::kLand);
    s.ScrollToControl(land);
    ASSERT_TRUE(mouse::dragCells(land, 3, 1, 5, 1));
    keys::press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t東京都千代田区\r\n"));
    ClaSpread& sheet = s.Spread(h11t::kLand);
    EXPECT_EQ(sheet.CellText(1, 1), "11");
    EXPECT_EQ(sheet.CellText(3, 1), "1");
    EXPECT_EQ(sheet.CellText(4, 1), "2");
    EXPECT_EQ(sheet.CellText(5, 1), "");
    EXPECT_EQ(s.Spread(1).CellText(5, 1), "");
    s.close();
}

#include "frmH11Test.moc"
