// The owners, land-area and floor-area dialogs without widgets: the two area
// sentences, the calculation area, the floor total and sentence, and the
// saves, each in one transaction.
#include "screens/general/QuickInputFixture.h"

#include "common/TextHelpers.h"
#include "platform/vb/VbError.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "screens/general/frmDlgShoyushaModel.h"
#include "screens/general/frmDlgTisekiModel.h"
#include "screens/general/frmDlgYukaMenModel.h"

#include <vector>

namespace {

namespace tsm = frmDlgTisekiModel;
namespace ym = frmDlgYukaMenModel;
namespace sm = frmDlgShoyushaModel;

// Builds a table row as the dialog would hold it. tisekiCalc is not set here, so a test that sums
// rows has to fill it in itself.
tsm::Row landRow(std::int32_t node, const QString& number, double tiseki, bool chk = false, double gen = 0)
{
    tsm::Row r;
    r.node = node;
    r.number = number;
    r.tiseki = tiseki;
    r.chkZero = chk;
    r.tisekiGen = gen;
    return r;
}

// sita and ue are the two ends of a floor range, and 0 means that end is not given. yaku puts 約 in
// front of the area.
ym::Row floor(const QString& kind, std::int16_t sita, std::int16_t ue, double men, bool yaku = false)
{
    ym::Row r;
    r.kind = kind;
    r.sita = sita;
    r.ue = ue;
    r.men = men;
    r.yaku = yaku;
    return r;
}

}  // namespace

TEST(LandAreaSentence, OneLandHasNoNumberAndSeveralAlignTheirAreas)
{
    // This switch is shared by the whole program. It is off while the exact strings are compared
    // and is turned on again at the end for the tests that follow.
    SetTotenConvOn(false);
    EXPECT_EQ(tsm::ComposeBun({landRow(5, "1", 123.45, true)}, tsm::kRegistered), "123.45㎡");
    // "#,##0.##" drops a trailing point
    EXPECT_EQ(tsm::ComposeBun({landRow(5, "1", 100)}, tsm::kRegistered), "100㎡");
    // chkZero asks for two fixed decimals: 100 becomes 100.00, where the line above gives plain
    // 100.
    EXPECT_EQ(tsm::ComposeBun({landRow(5, "1", 100, true)}, tsm::kRegistered), "100.00㎡");

    const QString two = tsm::ComposeBun({landRow(6, "1", 100), landRow(7, "12", 1234.5)}, tsm::kRegistered);
    const QStringList lines = two.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    // numbers padded to the widest, one full-width blank, areas ending flush
    EXPECT_EQ(lines[0], "1 　    100㎡");  // four more blanks than 1,234.5㎡
    EXPECT_EQ(lines[1], "12　1,234.5㎡");
    // Both lines come to the same width: 2 for the number, the full-width blank, 7 for the area as
    // in "1,234.5", and the unit sign.
    EXPECT_EQ(LenAnsi(lines[0]), LenAnsi(lines[1]));

    // a row without area gives no line but still counts as a row with data
    EXPECT_EQ(tsm::ComposeBun({landRow(6, "1", 0), landRow(7, "2", 50)}, tsm::kRegistered), "2　50㎡");
    // the current sentence reads the current columns
    EXPECT_EQ(tsm::ComposeBun({landRow(6, "1", 100, false, 99.5)}, tsm::kCurrent), "99.5㎡");
    EXPECT_EQ(tsm::ComposeBun({}, tsm::kCurrent), "");
    SetTotenConvOn(true);
}

TEST(LandAreaSentence, CalculationAreaPrefersTheCurrentAreaAndTheTotalSkipsEmptyRows)
{
    // A current area other than 0 wins, so 90 is taken over the registered 100. With 0 there is no
    // current area and the registered one counts.
    EXPECT_EQ(tsm::CalcArea(landRow(1, "1", 100, false, 90)), 90);
    EXPECT_EQ(tsm::CalcArea(landRow(1, "1", 100, false, 0)), 100);
    // The middle row is left empty on purpose. Total adds up tisekiCalc and not tiseki: 100 +
    // 50.25 = 150.25, where the registered areas would give 150.
    std::vector<tsm::Row> rows{landRow(1, "1", 100), tsm::Row{}, landRow(2, "2", 50)};
    rows[0].tisekiCalc = 100;
    rows[2].tisekiCalc = 50.25;
    EXPECT_DOUBLE_EQ(tsm::Total(rows), 150.25);
}

TEST(FloorArea, MultipliersTotalAndSentence)
{
    struct Case {
        ym::Row row;
        int multiplier;
    };
    // A range counts both its ends in either direction, so 1 to 3 and 3 to 1 both give 3. A
    // missing end gives 1. 一括 gives 1 whatever its floors, and the two parking kinds give 0, which
    // keeps them out of the total.
    const std::vector<Case> cases{
        {floor("", 1, 3, 100), 3},    {floor("", 3, 1, 100), 3},   {floor("", 2, 2, 100), 1},
        {floor("", 0, 4, 100), 1},    {floor("", 4, 0, 100), 1},   {floor("一括", 1, 5, 100), 1},
        {floor("駐車", 1, 3, 100), 0}, {floor("立駐", 0, 0, 100), 0}, {floor("地下", 1, 2, 100), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ym::Multiplier(c.row), c.multiplier) << c.row.kind.toStdString() << c.row.sita << c.row.ue;

    // 100 × 3 floors + 30 × 0 for the parking row = 300.
    EXPECT_DOUBLE_EQ(ym::Total({floor("", 1, 3, 100), floor("駐車", 0, 0, 30)}), 300);
    EXPECT_DOUBLE_EQ(ym::Total({floor("延べ", 0, 0, 500)}), 500);

    SetTotenConvOn(false);
    EXPECT_EQ(ym::ComposeBun({floor("延べ", 0, 0, 500)}), "延べ500.00㎡");
    // rows without a kind are padded when another row has one; an empty row
    // between rows with data gives an empty line; trailing empty rows none
    EXPECT_EQ(ym::ComposeBun({floor("", 1, 3, 100), ym::Row{}, floor("駐車", 0, 0, 30, true), ym::Row{}}),
              "　　1階～3階100.00㎡\r\n　　\r\n駐車約30.00㎡");
    // A missing end leaves just the other floor in the text, and an area of 0 leaves the floor
    // without an area. Neither row has a kind, so nothing is padded.
    EXPECT_EQ(ym::ComposeBun({floor("", 0, 2, 1234.5), floor("", 1, 0, 0)}), "2階1,234.50㎡\r\n1階");
    // empty rows before the first floor start no line
    EXPECT_EQ(ym::ComposeBun({ym::Row{}, ym::Row{}, floor("", 1, 0, 100)}), "1階100.00㎡");
    SetTotenConvOn(true);
}

// The saves against a report database.
class PropertyDialogModelTest : public QuickInputTest {
protected:
    // Inserts a tree node directly. F_ROW is its place in the tree and F_TOTI_TYPE tells the land
    // kinds apart: below, 1 carries lands, 2 is a sub-land and 0 a plain land.
    void node(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t parent, std::int16_t totiType,
              std::int32_t row)
    {
        hdb.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_PARENT_NO, F_TOTI_TYPE, F_ROW) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {vb::Variant(code), vb::Variant(report), vb::Variant(title), vb::Variant(kind),
                     vb::Variant(parent), vb::Variant(totiType), vb::Variant(row)});
    }
    void toti(std::int32_t node, double tiseki, double gen, double calc)
    {
        addNodeRow<ClsTToti>(node, {{"F_TISEKI", vb::Variant(tiseki)},
                                    {"F_TISEKI_GEN", vb::Variant(gen)},
                                    {"F_TISEKI_CALC", vb::Variant(calc)}});
    }
    QString totiCol(std::int32_t node, const char* col)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(col),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
};

TEST_F(PropertyDialogModelTest, OwnersKeepEmptyRowsInBetweenAndShareTheNodeSettings)
{
    node(40, "3", 3, 1, 0, 4);
    // The empty owner between 甲 and 乙 is stored as row 2 so that 乙 stays in row 3. The two empty
    // ones at the end are dropped, which leaves three rows.
    const std::vector<sm::Owner> owners{{"甲", 1, 2}, {}, {"乙", 1, 2}, {}, {}};
    sm::Save(hdb, report, 40, 0, owners, 2, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SHOYUSHA WHERE F_BUKKEN_CODE = 40 AND F_KBN = 0"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SHOYUSHA WHERE F_BUKKEN_CODE = 40 AND F_ROW = 2 AND F_SHOYUSHA = '' "
                    "AND F_KYOYU_BUNSI = 0 AND F_KYOYU_BUNBO = 0"),
              1);
    const std::vector<sm::Owner> back = sm::Load(hdb, report, 40, 0);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].name, "乙");
    EXPECT_EQ(back[2].bunbo, 2);
    // the empty label is stored empty; the other kind sees the same settings
    EXPECT_EQ(sm::LoadSettings(hdb, report, 40).label, "");
    EXPECT_EQ(sm::HeaderOf(""), "所有者");
    EXPECT_EQ(sm::HeaderOf("共有者"), "共有者");
    // Saves the other kind of owners for the same node. Print choice and label belong to the node
    // and not to the kind, so this call replaces the 2 and the empty label saved above.
    sm::Save(hdb, report, 40, 1, {{"丙", 0, 0}}, 3, "共有者");
    const sm::NodeSettings s = sm::LoadSettings(hdb, report, 40);
    EXPECT_EQ(s.printChoice, 3);
    EXPECT_EQ(s.label, "共有者");
    EXPECT_EQ(sm::Load(hdb, report, 40, 0).size(), 3u);  // the other kind untouched
    // code 0 saves and loads nothing
    sm::Save(hdb, 0, 40, 0, {}, 0, "x");
    sm::Save(hdb, report, 0, 0, {}, 0, "x");
    EXPECT_EQ(sm::LoadSettings(hdb, report, 40).label, "共有者");
    EXPECT_TRUE(sm::Load(hdb, 0, 40, 0).empty());
}

TEST_F(PropertyDialogModelTest, AFailureAfterTheDeleteLeavesTheOldOwnerAndFloorRows)
{
    node(40, "3", 3, 1, 0, 4);
    sm::Save(hdb, report, 40, 0, {{"甲", 1, 2}, {"乙", 1, 2}}, 0, "所有者");
    ym::Save(hdb, report, 40, 1, {floor("", 1, 2, 80), floor("塔屋", 0, 0, 10)});
    // The triggers refuse one marked row each, and that row comes second in the saves below. The
    // first new row is accepted before the failure, so a save without a transaction would leave 丙
    // or the 50 behind.
    hdb.execute("CREATE TRIGGER refuse_owner BEFORE INSERT ON T_SHOYUSHA WHEN NEW.F_SHOYUSHA = 'bad' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    hdb.execute("CREATE TRIGGER refuse_floor BEFORE INSERT ON T_YUKAMEN WHEN NEW.F_YUKA_MEN = 999 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(sm::Save(hdb, report, 40, 0, {{"丙", 0, 0}, {"bad", 0, 0}}, 1, "新"), vb::VbError);
    EXPECT_THROW(ym::Save(hdb, report, 40, 1, {floor("", 1, 1, 50), floor("", 2, 2, 999)}), vb::VbError);
    const std::vector<sm::Owner> owners = sm::Load(hdb, report, 40, 0);
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(owners[0].name, "甲");
    EXPECT_EQ(owners[1].name, "乙");
    // The label passed with the refused save, 新, must not stick either: settings and owner rows
    // change together or not at all.
    EXPECT_EQ(sm::LoadSettings(hdb, report, 40).label, "所有者");
    const std::vector<ym::Row> floors = ym::Load(hdb, report, 40, 1);
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0].men, 80);
    EXPECT_EQ(floors[1].kind, "塔屋");
}

TEST_F(PropertyDialogModelTest, FloorRowsOfOneKindRoundTripWithGaps)
{
    // The empty row in the middle is kept as a gap and the one at the end is dropped, so three of
    // the four rows come back. The next line saves kind 1 of the same node, which must not mix
    // with these rows.
    ym::Save(hdb, report, 40, 0, {floor("地下", 1, 0, 20, true), ym::Row{}, floor("", 1, 3, 100), ym::Row{}});
    ym::Save(hdb, report, 40, 1, {floor("延べ", 0, 0, 500)});
    const std::vector<ym::Row> rows = ym::Load(hdb, report, 40, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, "地下");
    EXPECT_TRUE(rows[0].yaku);
    EXPECT_FALSE(rows[1].HasData());
    EXPECT_EQ(rows[2].ue, 3);
    EXPECT_EQ(ym::Load(hdb, report, 40, 1).size(), 1u);
}

TEST_F(PropertyDialogModelTest, LandAreasListSubLandsWithRowsAndWriteTheTotalIntoTheCarryingLand)
{
    node(50, "5", 2, 1, 1, 5);    // carries lands
    node(51, "イ", 2, 50, 2, 6);  // sub-lands
    node(52, "ロ", 2, 50, 2, 7);
    node(53, "符1", 4, 50, -1, 8);  // no T_TOTI row: skipped
    node(60, "6", 2, 1, 0, 9);    // a plain land
    // The stored calculation area 7 differs on purpose from the sum of the sub-lands, 1,334.5. The
    // total of 7 after loading therefore shows that it is read from land 50 and not added up.
    toti(50, 0, 0, 7);
    toti(51, 100, 0, 100);
    toti(52, 1234.5, 0, 1234.5);
    toti(60, 123.45, 0, 123.45);

    const tsm::Table t = tsm::Load(hdb, report, 50);
    EXPECT_TRUE(t.found);
    EXPECT_EQ(t.total, 7);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].number, "イ");
    EXPECT_EQ(t.rows[1].node, 52);
    EXPECT_TRUE(t.rows[0].chkZero);  // the record's default

    std::vector<tsm::Row> rows = t.rows;
    rows[0].tisekiGen = 90;
    // Changing tisekiGen does not update tisekiCalc by itself. It has to be worked out again
    // before Total is called, or the sum would still contain the old 100.
    rows[0].tisekiCalc = tsm::CalcArea(rows[0]);
    tsm::Row inserted;
    inserted.tiseki = 5;
    // A row that stands for no land. Its tisekiCalc is not set, so the total stays 90 + 1234.5 =
    // 1324.5, and the record count below shows that no T_TOTI row was made for it.
    rows.insert(rows.begin() + 1, inserted);  // never saved
    // The total goes into both the registered and the current area of land 50. The first sentence
    // ends up in F_TISEKI_BUN, in the sub-lands too, and the second in F_TISEKI_GEN_BUN.
    tsm::Save(hdb, report, 50, rows, tsm::Total(rows), "登記文", "現況文");
    EXPECT_EQ(totiCol(51, "F_TISEKI_GEN"), "90");
    EXPECT_EQ(totiCol(51, "F_TISEKI_CALC"), "90");
    EXPECT_EQ(totiCol(52, "F_TISEKI_BUN"), "登記文");
    EXPECT_EQ(totiCol(50, "F_TISEKI"), "1324.5");
    EXPECT_EQ(totiCol(50, "F_TISEKI_GEN"), "1324.5");
    EXPECT_EQ(totiCol(50, "F_TISEKI_GEN_BUN"), "現況文");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_TOTI"), 4);

    const tsm::Table plain = tsm::Load(hdb, report, 60);
    // A plain land has no sub-lands to list, so its own record is the single row.
    ASSERT_EQ(plain.rows.size(), 1u);
    EXPECT_EQ(plain.rows[0].node, 60);
    EXPECT_TRUE(tsm::Load(hdb, 0, 60).rows.empty());
    EXPECT_FALSE(tsm::Load(hdb, report, 999).found);

    // a failing row update leaves every row as it was
    hdb.execute("CREATE TRIGGER refuse_toti BEFORE UPDATE ON T_TOTI WHEN NEW.F_BUKKEN_CODE = 52 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // t.rows still holds the values from before the edit, with a current area of 0 for land 51. If
    // the update of 51 outlived the refusal of 52, the check below would find 0 instead of 90.
    EXPECT_THROW(tsm::Save(hdb, report, 50, t.rows, 1, "x", "y"), vb::VbError);
    EXPECT_EQ(totiCol(51, "F_TISEKI_GEN"), "90");
    EXPECT_EQ(totiCol(51, "F_TISEKI_BUN"), "登記文");
}
