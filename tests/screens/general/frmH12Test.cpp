// The appraised-value list: its rows from a small tree (a lump-sum group,
// shared-use items listed and not listed under a building, a group valued
// per property, nodes that stay out) and the screen showing them.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/frmH10.h"
#include "screens/general/frmH12.h"
#include "screens/general/frmH12Model.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "document/DocumentSession.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<int, vb::Variant>>;

// Puts the same tree into the report before each test: node() inserts the T_TREE entries and add()
// gives each one its value record, joined by the node's code in F_BUKKEN_CODE. The tests read it
// back through HyokaList or the screen, so the codes and amounts set here have to change together
// with kExpected.
class ValueListTest : public QuickInputTest {
protected:
    void SetUp() override
    {
        QuickInputTest::SetUp();
        root = GetParentNo(hdb, report, 0);
        const std::int16_t group = 1, land = 2, building = 3, item = 14;
        // Group 1, valued as a whole: three properties, the building with items.
        node(10, "1", group, 2, root, root, -1, 3);
        // The group's F_CHILDREN of 3 stands for nodes 11, 12 and 16. Node 18 has the same parent
        // but is not counted, as its F_HYOKA_CHK is 0.
        node(11, "1", land, 3, 10, 10, 0);
        node(12, "2", building, 4, 10, 10, 0);
        node(13, "機械", item, 5, 12, 10, -1);
        node(14, "設備", item, 6, 12, 10, -1);
        node(15, "附帯", item, 7, 12, 10, -1);
        node(16, "3", land, 8, 10, 10, 0);
        node(17, "イ", land, 9, 16, 10, 2);          // a member lot: not listed
        node(18, "4", land, 10, 10, 10, 0, 0, 0);    // not valued: not listed
        // Group 2, valued per property.
        node(20, "2", group, 11, root, root, -1, 1);
        node(21, "5", land, 12, 20, 20, 0);
        // Both groups carry a lump sum and the flag 0, so these columns do not tell them apart; in
        // the tree F_CHILDREN is 3 for group 10 and 1 for group 20. Only the 9000 may reach the
        // list.
        add<ClsTGroup>(10, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t{0}}, {ClsTGroup::col("F_IKKATU_KAKAKU"), 9000.0}});
        add<ClsTGroup>(20, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t{0}}, {ClsTGroup::col("F_IKKATU_KAKAKU"), 1.0}});
        add<ClsTToti>(11, {{ClsTToti::col("F_HYOKAGAKU"), 1000.0}});
        add<ClsTTate>(12, {{ClsTTate::col("F_HYOKAGAKU"), 2000.0}});
        add<ClsTToti>(16, {{ClsTToti::col("F_HYOKAGAKU"), 3000.0}});
        // 77 and 88 occur in no expected row, so a member lot or an unvalued lot slipping into the
        // list shows at once.
        add<ClsTToti>(17, {{ClsTToti::col("F_HYOKAGAKU"), 77.0}});
        add<ClsTToti>(18, {{ClsTToti::col("F_HYOKAGAKU"), 88.0}});
        add<ClsTToti>(21, {{ClsTToti::col("F_HYOKAGAKU"), 400.0}});
        const int value = ClsTKyoyo::col("F_HYOKAGAKU"), listed = ClsTKyoyo::col("F_MOKUROKU_UMU_KBN");
        // Items with the same F_MOKUROKU_UMU_KBN are summed into one row: 70 + 30 gives the 100 of
        // the listed ones, and the 5 stays apart in a row of its own.
        add<ClsTKyoyo>(13, {{value, 70.0}, {listed, std::int16_t{1}}});
        add<ClsTKyoyo>(14, {{value, 30.0}, {listed, std::int16_t{1}}});
        add<ClsTKyoyo>(15, {{value, 5.0}, {listed, std::int16_t{0}}});
    }

    // Writes one T_TREE entry. The order of the list comes from the row number, the nesting from
    // parent and group; totiType is 0 for a property of its own, 2 for a member lot and -1 for
    // groups and items. The defaults describe a valued node without children.
    void node(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t row, std::int32_t parent,
              std::int32_t group, std::int16_t totiType, std::int32_t children = 0, std::int16_t valued = 1)
    {
        ClsTTree n;
        n.Clear();
        const Values values{
            {ClsTTree::col("F_CODE"), vb::Variant(code)},      {ClsTTree::col("F_LINK_CODE"), vb::Variant(report)},
            {ClsTTree::col("F_TITLE"), vb::Variant(title)},    {ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind)},
            {ClsTTree::col("F_ROW"), vb::Variant(row)},        {ClsTTree::col("F_PARENT_NO"), vb::Variant(parent)},
            {ClsTTree::col("F_GROUP_NO"), vb::Variant(group)}, {ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType)},
            {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(valued)}, {ClsTTree::col("F_CHILDREN"), vb::Variant(children)},
        };
        for (const auto& [col, v] : values)
            n.COLDATA(col, v);
        dao::Recordset rs = hdb.openTable(QStringLiteral("T_TREE"));
        rs.addNew();
        n.ObjToRs(rs);
        rs.update();
    }
    // Works for any record class with col(), TableName() and ObjToRs(). The record gets a new code
    // of its own and points to the tree through F_BUKKEN_CODE; the caller's values are set last,
    // so they win over the three key columns if they name one of them.
    template <class Rec>
    void add(std::int32_t nodeCode, const Values& values)
    {
        Rec r;
        r.Clear();
        r.COLDATA(Rec::col("F_CODE"), vb::Variant(GetNewCode(hdb, r.TableName())));
        r.COLDATA(Rec::col("F_LINK_CODE"), vb::Variant(report));
        r.COLDATA(Rec::col("F_BUKKEN_CODE"), vb::Variant(nodeCode));
        for (const auto& [col, v] : values)
            r.COLDATA(col, v);
        dao::Recordset rs = hdb.openTable(r.TableName());
        rs.addNew();
        r.ObjToRs(rs);
        rs.update();
    }

    std::int32_t root = 0;
};

// The property window as the screens reach it: through the session, its last
// contents kept.
class PropertyStub : public QWidget {
    Q_OBJECT
public:
    PropertyStub()
    {
        // Passing this as the context object ends the connection when the stub is destroyed; the
        // session is a singleton and outlives it.
        connect(&DocumentSession::instance(), &DocumentSession::fieldPropertyChanged, this,
                [this](const QString& comment, const QString& formula, const QString& value) {
                    shown = {comment, formula, value};
                });
    }
    // Comment, formula and value in that order. It is empty until the first signal, so a test for
    // clearing fills it beforehand.
    QStringList shown;
};

struct Expected {
    std::int32_t code;
    const char* label;
    double price;
};

// In list order: a building's shared-use sums follow it directly and have code 0, as they stand
// for several items and not for one node.
const std::vector<Expected> kExpected{
    {10, "一括価格", 9000}, {11, "内訳価格", 1000}, {12, "内訳価格", 2000}, {0, "うち供用", 100},
    {0, "うち供用", 5},     {16, "内訳価格", 3000}, {21, "評価額", 400},
};

}  // namespace

TEST_F(ValueListTest, LumpSumGroupSharedUseRowsAndGroupsValuedPerProperty)
{
    std::vector<frmH12Model::ValueRow> rows;
    frmH12Model::HyokaList(hdb, report, rows);
    ASSERT_EQ(rows.size(), kExpected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].code, kExpected[i].code);
        EXPECT_EQ(rows[i].label, QString::fromUtf8(kExpected[i].label));
        EXPECT_EQ(rows[i].price, kExpected[i].price);
        // The kind is empty for the code 0 rows and for no others.
        EXPECT_EQ(rows[i].kind.isEmpty(), kExpected[i].code == 0);
    }
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_EQ(rows[2].kind, GetBukkenKindLabel(hdb, report, 3));

    // A lump-sum flag set on the group: no group row, its properties "評価額".
    hdb.execute("UPDATE T_GROUP SET F_IKKATU_CHK = 1 WHERE F_BUKKEN_CODE = 10");
    // Emptied first, so the size check below holds whether or not HyokaList clears its output
    // itself.
    rows.clear();
    frmH12Model::HyokaList(hdb, report, rows);
    ASSERT_EQ(rows.size(), kExpected.size() - 1);
    EXPECT_EQ(rows[0].code, 11);
    EXPECT_EQ(rows[0].label, "評価額");

    rows.clear();
    // Report code 0 gives an empty list without a message box.
    frmH12Model::HyokaList(hdb, 0, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ValueListTest, ScreenShowsTheListAndSharesTheKindOfPriceWithTheCover)
{
    {
        // The inner block closes and destroys this screen before the cover opens, so the cover can
        // only get the text from what was stored.
        frmH12 s;
        s.ShowForm(reportFolder, report, root, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 評価額");
        EXPECT_EQ(s.JumpButton(0)->caption(), "1 評価額");
        // The form is opened without being shown, so isVisible() would be false for every button;
        // isVisibleTo() tells what would be seen once the form is shown.
        EXPECT_FALSE(s.JumpButton(1)->isVisibleTo(&s));
        ClaSpread& grid = s.Spread();
        ASSERT_EQ(grid.MaxRows(), std::int32_t(kExpected.size()));
        EXPECT_EQ(grid.CellText(4, 0), "種類");
        // Cells are addressed column first and count from 1, with row 0 as the header; row 1
        // therefore belongs to kExpected[0].
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            SCOPED_TRACE(r);
            const Expected& e = kExpected[size_t(r - 1)];
            EXPECT_EQ(grid.CellText(1, r), e.code ? QString::number(e.code) : QString());
            EXPECT_EQ(grid.CellText(4, r), QString::fromUtf8(e.label));
            EXPECT_EQ(grid.CellValue(5, r), e.price);
        }
        s.ImText1[4]->setText("正常価格");
        s.close();
    }
    frmH10 cover;
    cover.ShowForm(reportFolder, report, root, false);
    EXPECT_EQ(cover.ImText1[4]->text(), "正常価格");
    cover.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ValueListTest, GridCellsClearThePropertyWindowSetTheInputMethodAndGiveTips)
{
    PropertyStub property;
    frmH12 s;
    s.ShowForm(reportFolder, report, root, false);
    SpreadGrid* grid = s.vaSpread1();
    ClaSpread& spread = s.Spread();
    // One unlocked text cell among the locked list cells.
    spread.setCellLock(3, 2, false);
    spread.setCellToolTipText(3, 2, QStringLiteral("物件番号"));

    property.shown = {"a", "b", "c"};
    // Model indexes count from 0 with the row first, while the spread's calls count from 1 with
    // the column first: index(1, 2) is the cell (3, 2) unlocked above.
    grid->setCurrentIndex(grid->model()->index(1, 2));  // column 3, row 2
    EXPECT_EQ(property.shown, QStringList({QString(), QString(), QString()}));
    EXPECT_TRUE(s.Ime().IsOpen());

    grid->setCurrentIndex(grid->model()->index(1, 4));  // a locked price
    EXPECT_FALSE(s.Ime().IsOpen());
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Opened again and asserted, since the next check would prove nothing if the input method were
    // already closed.
    ASSERT_TRUE(s.Ime().IsOpen());
    emit grid->gotFocus();
    EXPECT_FALSE(s.Ime().IsOpen());

    // The old text must be replaced in both calls: by the cell's tip in row 2, and by an empty
    // string in row 1, which has none.
    QString tip = QStringLiteral("old");
    emit grid->textTipFetch(3, 2, tip);
    EXPECT_EQ(tip, "物件番号");
    emit grid->textTipFetch(3, 1, tip);
    EXPECT_EQ(tip, QString());
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

#include "frmH12Test.moc"
