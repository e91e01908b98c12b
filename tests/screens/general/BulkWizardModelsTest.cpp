// The land-rate, shared-use and owner wizards without widgets: which nodes
// they offer, their checks, what their actions write and leave alone, the
// remembered shared-use inputs, and failures that leave the report as it was.
#include "screens/general/WizardFixture.h"
#include "screens/general/frmWizKobetuModel.h"
#include "screens/general/frmWizKyoyoModel.h"
#include "screens/general/frmWizShoyushaModel.h"

#include "common/AppFolder.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTToti.h"

#include <QFile>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Code of the kind-1 node that each of the three fixtures creates directly under root. A node
// added with it as the fourth argument belongs to this group, even when its parent is another
// node.
constexpr std::int32_t kWizGroup = 100;

class KobetuWizTest : public WizardTest {
protected:
    // Builds one group that mixes nodes the land list must take with nodes it must leave out, and
    // a second group beside it. Only land 101 gets a T_TOTI row here, so the others show what the
    // model does for a land without a record.
    void SetUp() override
    {
        WizardTest::SetUp();
        addNode(kWizGroup, 1, root, root);
        addNode(101, 2, kWizGroup, kWizGroup, 0);  // plain land, with a record
        addNode(102, 2, kWizGroup, kWizGroup, 1);  // unified lot: not offered
        addNode(103, 2, 102, kWizGroup, 2);     // its member lot, no record
        addNode(104, 3, kWizGroup, kWizGroup, 0);  // building: not offered
        addNode(105, 10, kWizGroup, kWizGroup);
        addNode(106, 12, kWizGroup, kWizGroup);
        addNode(107, 15, kWizGroup, kWizGroup);
        addNode(200, 1, root, root);
        addNode(201, 2, 200, 200, 0);  // another group's land
        ClsTToti toti;
        // The four rates differ from one another, so a value read from or written to the wrong
        // column shows up in the joined strings the tests compare.
        toti.Clear();
        toti.COLDATA("F_KOBETU_RITU", vb::Variant(0.9));
        toti.COLDATA("F_TATE_RITU", vb::Variant(0.8));
        toti.COLDATA("F_TOTI_SIJO_RITU", vb::Variant(0.7));
        toti.COLDATA("F_QUELBO_RITU", vb::Variant(0.6));
        toti.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(101)});
        // The group's breakdowns of kinds 0 and 3, and the land's own of kind 0.
        addKobetu(kWizGroup, 0, 1, 1, "G0a");
        addKobetu(kWizGroup, 0, 1, 2, "G0b");
        addKobetu(kWizGroup, 3, 1, 1, "G3");
        // These sit at the same column and row positions as the group's kind-0 rows. Only the text
        // tells whether a breakdown was kept or replaced by the group's.
        addKobetu(101, 0, 1, 1, "own0");
        addKobetu(101, 0, 1, 2, "own0b");
    }
    void addKobetu(std::int32_t node, std::int16_t kind, std::int32_t col, std::int32_t row, const QString& text)
    {
        addNodeRow<ClsTKobetu>(node, {{"F_KAKUSA_KBN", vb::Variant(kind)},
                                      {"F_COL", vb::Variant(col)},
                                      {"F_ROW", vb::Variant(row)},
                                      {"F_YOIN_JOKEN", vb::Variant(text)}});
    }
    // Gives one string for each T_TOTI row of the node, its values joined by "|". The order is the
    // one in which Apply takes the rates, and a node without a record gives an empty list.
    QStringList rates(std::int32_t node)
    {
        return rows("SELECT F_KOBETU_RITU, F_TATE_RITU, F_TOTI_SIJO_RITU, F_QUELBO_RITU FROM T_TOTI "
                    "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                    {vb::Variant(report), vb::Variant(node)});
    }
    // Reads one kind of breakdown as "column|row|text", sorted by position so that the comparison
    // does not depend on the order of insertion.
    QStringList breakdown(std::int32_t node, int kind)
    {
        return rows("SELECT F_COL, F_ROW, F_YOIN_JOKEN FROM T_KOBETU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
                    "AND F_KAKUSA_KBN = ? ORDER BY F_COL, F_ROW",
                    {vb::Variant(report), vb::Variant(node), vb::Variant(kind)});
    }
};

// Lands must leave out the unified lot 102, the building 104 and land 201, which hangs under group
// 200. Member lot 103 is shown with its parent's number in front, "102-103". Lands without a
// T_TOTI row show 1 for the four rates, not 0.
TEST_F(KobetuWizTest, OffersTheGroupsLandsWithTheirRates)
{
    const auto groups = frmWizKobetuModel::Groups(hdb, report);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].code, kWizGroup);
    EXPECT_EQ(groups[0].title, "100");
    QStringList got;
    for (const auto& l : frmWizKobetuModel::Lands(hdb, report, kWizGroup))
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(l.node)
                   .arg(l.kindLabel, l.number)
                   .arg(l.kobetu)
                   .arg(l.tate)
                   .arg(l.sijo)
                   .arg(l.quelbo);
    EXPECT_EQ(got, (QStringList{"101|土地|101|0.9|0.8|0.7|0.6", "103|土地|102-103|1|1|1|1",
                                "105|件外敷地|105|1|1|1|1", "106|ﾏﾝｼｮﾝ敷地符号|106|1|1|1|1",
                                "107|申立外|107|1|1|1|1"}));
}

// Check takes the four rates and the number of chosen lands. It gives nothing when the input can
// be applied, otherwise a message and the wizard step it belongs to.
TEST_F(KobetuWizTest, Checks)
{
    const auto none = frmWizKobetuModel::Check({}, 3);
    // Has to be an ASSERT, because the next lines dereference the result.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message, "いずれの格差も入力されていません。");
    EXPECT_EQ(none->step, 3);
    const auto unchecked = frmWizKobetuModel::Check({0, 0, 0, 0.5}, 0);
    ASSERT_TRUE(unchecked);
    EXPECT_EQ(unchecked->message, "物件が選択されていません。");
    EXPECT_EQ(unchecked->step, 2);
    // One rate other than 0 is enough, whichever of the four it is.
    EXPECT_FALSE(frmWizKobetuModel::Check({0, 0.5, 0, 0}, 1));
}

TEST_F(KobetuWizTest, OnlyTheEnteredRatesChangeAndNoBreakdownWithoutItsRate)
{
    // A rate of 0 means "not entered", so only the second one, F_TATE_RITU, is written. The last
    // argument is the copy box; it is ticked here to show that the tick alone copies nothing.
    frmWizKobetuModel::Apply(hdb, report, kWizGroup, {101, 103}, {0, 0.95, 0, 0}, true);
    EXPECT_EQ(rates(101), QStringList{"0.9|0.95|0.7|0.6"});
    EXPECT_EQ(rates(103), QStringList{"1|0.95|1|1"});  // a new record: the defaults and the rate
    // The first rate was not entered, so land 101 keeps its own kind-0 rows although the group has
    // a breakdown of that kind.
    EXPECT_EQ(breakdown(101, 0), (QStringList{"1|1|own0", "1|2|own0b"}));
    EXPECT_TRUE(breakdown(103, 0).isEmpty());
    EXPECT_TRUE(breakdown(101, 3).isEmpty());
}

TEST_F(KobetuWizTest, BreakdownsFollowTheirRatesAndTheCopyBox)
{
    // With the first and third rates entered, the group's breakdowns of kinds 0 and 3 go to the
    // land. The second and fourth rates keep the stored 0.8 and 0.6.
    frmWizKobetuModel::Apply(hdb, report, kWizGroup, {101}, {0.85, 0, 0.75, 0}, true);
    EXPECT_EQ(rates(101), QStringList{"0.85|0.8|0.75|0.6"});
    // The group's rows take the place of own0 and own0b and are not added to them; the list would
    // otherwise have four entries.
    EXPECT_EQ(breakdown(101, 0), (QStringList{"1|1|G0a", "1|2|G0b"}));
    EXPECT_EQ(breakdown(101, 3), QStringList{"1|1|G3"});
    EXPECT_EQ(breakdown(kWizGroup, 0), (QStringList{"1|1|G0a", "1|2|G0b"}));  // the group's stay

    // Unticked: each land keeps its own kind-0 breakdown.
    addKobetu(105, 0, 1, 1, "own105");
    // With the box unticked the rate is still written, while own105 stays and the group's G0a and
    // G0b are not brought over.
    frmWizKobetuModel::Apply(hdb, report, kWizGroup, {105}, {0.5, 0, 0, 0}, false);
    EXPECT_EQ(rates(105), QStringList{"0.5|1|1|1"});
    EXPECT_EQ(breakdown(105, 0), QStringList{"1|1|own105"});
}

TEST_F(KobetuWizTest, AFailureHalfWayLeavesEveryLandAsItWas)
{
    // Whole rows are compared, so a change in a column that no other test looks at is noticed too.
    // Sorting by F_CODE keeps the comparison independent of storage order.
    const QStringList totiBefore = rows("SELECT * FROM T_TOTI ORDER BY F_CODE");
    const QStringList kobetuBefore = rows("SELECT * FROM T_KOBETU ORDER BY F_CODE");
    // The refused insert is the copy of the group's kind-0 breakdown into land 105. The call below
    // therefore needs both the first rate and the ticked box; without either of them nothing would
    // be inserted into T_KOBETU and nothing would throw.
    failInsertWhen("T_KOBETU", "NEW.F_BUKKEN_CODE = 105");
    EXPECT_THROW(frmWizKobetuModel::Apply(hdb, report, kWizGroup, {101, 103, 105}, {0.85, 0, 0, 0}, true),
                 vb::VbError);
    EXPECT_EQ(rows("SELECT * FROM T_TOTI ORDER BY F_CODE"), totiBefore);
    EXPECT_EQ(rows("SELECT * FROM T_KOBETU ORDER BY F_CODE"), kobetuBefore);
}

class KyoyoWizTest : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        addNode(kWizGroup, 1, root, root);
        addNode(110, 3, kWizGroup, kWizGroup, 0);
        // The last argument sets the place in the list: 112 has 1, 111 has 2 and 113 has 3. The
        // items must therefore come as 112, 111, 113 and not by node code.
        addNode(111, 14, 110, kWizGroup, -1, 0, 2);
        addNode(112, 14, 110, kWizGroup, -1, 0, 1);
        addNode(113, 14, 110, kWizGroup, -1, 0, 3);
    }
    // Gives the node's T_KYOYO row as one joined string, or an empty list without a row. The
    // column order matters: a test below cuts out fields 7 and 8, counted from 0, which are
    // F_KISO_KAKAKU and F_SEKI_KAKAKU.
    QStringList kyoyo(std::int32_t node)
    {
        return rows("SELECT F_SIJO_RITU, F_QUELBO_RITU, F_SENYU_RITU, F_SENYU_GAKU, F_KOJO_RITU, F_KOJO_GAKU, "
                    "F_SAIYO_GENKA_CHK, F_KISO_KAKAKU, F_SEKI_KAKAKU, F_GENKA_BUN, F_SISAN_KAKAKU, F_HYOKAGAKU, "
                    "F_SHUTOKU_KAKAKU FROM T_KYOYO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                    {vb::Variant(report), vb::Variant(node)});
    }
};

TEST_F(KyoyoWizTest, OffersTheSharedUseItemsAndWritesTheFixedColumns)
{
    QStringList offered;
    for (const WizardItem& i : frmWizKyoyoModel::Items(hdb, report))
        offered << QString::number(i.node) + ":" + i.kindLabel;
    EXPECT_EQ(offered, (QStringList{"112:供用", "111:供用", "113:供用"}));
    const auto refusal = frmWizKyoyoModel::Check(0);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "物件が選択されていません。");
    EXPECT_EQ(refusal->step, 1);

    // A row with values of its own shows what Apply overwrites. F_SIJO_RITU goes from 0.5 to 1,
    // and F_SISAN_KAKAKU 123 and F_HYOKAGAKU 456 go to 0, while F_SHUTOKU_KAKAKU keeps its 5000.
    hdb.execute("INSERT INTO T_KYOYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SHUTOKU_KAKAKU, F_SISAN_KAKAKU, "
                "F_HYOKAGAKU, F_SIJO_RITU) VALUES (900, ?, 111, 5000, 123, 456, 0.5)",
                {vb::Variant(report)});
    const QString before = updateStamp();
    // The price goes into both F_KISO_KAKAKU and F_SEKI_KAKAKU, and the text with its line break
    // into F_GENKA_BUN.
    frmWizKyoyoModel::Apply(hdb, report, {111, 112}, 250000, "ア\r\nイ");
    EXPECT_EQ(kyoyo(111), QStringList{"1|1|1|0|1|0|3|250000|250000|ア\r\nイ|0|0|5000"});
    // Item 112 had no row, so Apply has to create one; 113 was not chosen and must not get any.
    EXPECT_EQ(kyoyo(112).size(), 1);
    EXPECT_TRUE(kyoyo(113).isEmpty());
    EXPECT_FALSE(updateStamp().isEmpty());
    (void)before;
    // A price of 0 is written too.
    frmWizKyoyoModel::Apply(hdb, report, {111}, 0, "x");
    EXPECT_EQ(kyoyo(111).value(0).section('|', 7, 8), "0|0");
}

// A unit of a machinery group whose value is typed holds its typed breakdown
// price plus its items' stored values: the values the wizard clears leave it.
TEST_F(KyoyoWizTest, AUnitsTypedValueGivesUpTheItemValuesItClears)
{
    // Adds unit 120 of kind 5 and, below it, shared-use item 121 of kind 14. The item's parent
    // must be the unit, as its stored value is part of the unit's.
    for (const auto& [code, kind, parent, toti] : {std::tuple{120, 5, kWizGroup, 0}, std::tuple{121, 14, 120, -1}}) {
        ClsTTree n = treeNode(code, std::int16_t(kind), parent, kWizGroup, 0);
        n.COLDATA("F_TOTI_TYPE", vb::Variant(std::int16_t(toti)));
        n.COLDATA("F_HYOKA_CHK", vb::Variant(std::int16_t(1)));
        insertRecord(n);
    }
    // The unit's 2,800,000 is made up of a typed 2,500,000 and the 300,000 stored for item 121 in
    // the next line.
    addNodeRow<ClsTMan>(120, {{"F_HYOKAGAKU", vb::Variant(2800000.0)}});
    addNodeRow<ClsTKyoyo>(121, {{"F_HYOKAGAKU", vb::Variant(300000.0)}});
    clsOption o;
    // The options are read first and then written back, so 評価額 is the only item this test changes
    // for the unit.
    ReadOptionList(o, hdb, report, 120);
    o.Settei(clsOption::Ref("評価額"), 0);
    WriteOptionList(o, hdb, report, 120, true);

    frmWizKyoyoModel::Apply(hdb, report, {121}, 250000, "x");
    // Apply sets the item's F_HYOKAGAKU to 0, so the unit must lose that share as well: 2,800,000
    // - 300,000 = 2,500,000.
    EXPECT_EQ(rows("SELECT F_HYOKAGAKU FROM T_MAN WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = 120",
                   {vb::Variant(report)}),
              QStringList{"2500000"});
}

TEST_F(KyoyoWizTest, RemembersPriceAndAMultiLineTextInOneLineEach)
{
    const QString ini = AppFolder() + "DefStyle.ini";
    // Loaded before this test has saved anything: the price is 0 and the text is the default
    // wording, not an empty string.
    auto first = frmWizKyoyoModel::LoadRemembered(ini);
    EXPECT_EQ(first.price, 0);
    EXPECT_EQ(first.text, "ア　査定再調達原価：不明");
    // The text holds a CR LF, which would end an entry in a line-based file. It has to be stored
    // in another form and turned back into the same two characters on loading.
    frmWizKyoyoModel::SaveRemembered(ini, {1234.5, "一行目\r\n二行目"});
    const auto back = frmWizKyoyoModel::LoadRemembered(ini);
    EXPECT_EQ(back.price, 1234.5);
    EXPECT_EQ(back.text, "一行目\r\n二行目");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    int keyLines = 0;
    // Counts the lines that begin with the key of the text. A save that wrote a second entry for
    // the key would make this 2.
    for (const QByteArray& l : lines)
        keyLines += l.startsWith("ImText1(26)=") ? 1 : 0;
    EXPECT_EQ(keyLines, 1);
    EXPECT_TRUE(f.size() > 0);
    // An empty text reads back as the default.
    frmWizKyoyoModel::SaveRemembered(ini, {0, ""});
    EXPECT_EQ(frmWizKyoyoModel::LoadRemembered(ini).text, "ア　査定再調達原価：不明");
}

// Item 113 is refused, so the rows for 111 and 112 must not remain either. The update stamp has to
// keep its old value too: a failed run may not mark the report as changed.
TEST_F(KyoyoWizTest, AFailureHalfWayLeavesEveryItemAsItWas)
{
    failInsertWhen("T_KYOYO", "NEW.F_BUKKEN_CODE = 113");
    const QString stamp = updateStamp();
    EXPECT_THROW(frmWizKyoyoModel::Apply(hdb, report, {111, 112, 113}, 10, "t"), vb::VbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KYOYO"), 0);
    EXPECT_EQ(updateStamp(), stamp);
}

class ShoyushaWizTest : public WizardTest {
protected:
    // Unit 122 gets three owners of kind 0 with the shares 1/4, 2/4 and 3/4, which differ so that
    // a mixed-up row is noticed, and one owner of kind 1 that the wizard must not touch. Unit 124
    // starts without owners.
    void SetUp() override
    {
        WizardTest::SetUp();
        addNode(kWizGroup, 1, root, root);
        addNode(120, 2, kWizGroup, kWizGroup, 1);  // unified lot: offered
        addNode(121, 2, 120, kWizGroup, 2);     // member lot: not offered
        addNode(122, 3, kWizGroup, kWizGroup, 0);
        addNode(123, 4, 122, kWizGroup, -1);  // annex: not offered
        addNode(124, 5, kWizGroup, kWizGroup, 0);
        addNode(125, 9, kWizGroup, kWizGroup, -1);
        for (int r = 1; r <= 3; ++r)
            addOwner(122, r, 0, QStringLiteral("旧%1").arg(r), r, 4);
        addOwner(122, 1, 1, "現況", 1, 1);
    }
    void addOwner(std::int32_t node, int row, int kbn, const QString& name, double bunsi, double bunbo)
    {
        ClsTShoyusha s;
        s.Clear();
        s.COLDATA("F_SHOYUSHA", vb::Variant(name));
        s.COLDATA("F_KYOYU_BUNSI", vb::Variant(bunsi));
        s.COLDATA("F_KYOYU_BUNBO", vb::Variant(bunbo));
        // The key of an owner row is report, node, row and kind, in this order. The same row
        // number can therefore exist once for each kind, as row 1 of node 122 does.
        s.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(node), vb::Variant(row),
                             vb::Variant(static_cast<std::int16_t>(kbn))});
    }
    QStringList owners(std::int32_t node)
    {
        return rows("SELECT F_KBN, F_ROW, F_SHOYUSHA, F_KYOYU_BUNSI, F_KYOYU_BUNBO FROM T_SHOYUSHA "
                    "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_KBN, F_ROW",
                    {vb::Variant(report), vb::Variant(node)});
    }
};

// Check takes the number of chosen properties and the names. The missing selection is reported
// with step 1 and a list of empty names with step 2, while one filled name in any position is
// enough.
TEST_F(ShoyushaWizTest, OffersPropertiesThatCarryOwnersAndChecks)
{
    QStringList offered;
    for (const WizardItem& i : frmWizShoyushaModel::Items(hdb, report))
        offered << QString::number(i.node) + ":" + i.kindLabel;
    EXPECT_EQ(offered, (QStringList{"120:土地", "122:建物", "124:ﾏﾝｼｮﾝ"}));
    const auto a = frmWizShoyushaModel::Check(0, {"x"});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message, "物件が選択されていません。");
    EXPECT_EQ(a->step, 1);
    const auto b = frmWizShoyushaModel::Check(2, {"", ""});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->message, "所有者名が入力されていません。");
    EXPECT_EQ(b->step, 2);
    EXPECT_FALSE(frmWizShoyushaModel::Check(1, {"", "x"}));
}

TEST_F(ShoyushaWizTest, WritesTheFilledRowsOnlyAndKeepsSharesAndOtherOwners)
{
    // A name's position in the list decides its row: the first goes to row 1, the third to row 3.
    // An empty name means "leave this row alone", not "clear it".
    frmWizShoyushaModel::Apply(hdb, report, {122, 124}, {"新\"甲\"", "", "新丙", ""});
    // Rows 1 and 3 get new names but keep 1/4 and 3/4, row 2 keeps 旧2, and the kind-1 owner stays.
    EXPECT_EQ(owners(122), (QStringList{"0|1|新\"甲\"|1|4", "0|2|旧2|2|4", "0|3|新丙|3|4", "1|1|現況|1|1"}));
    // Without earlier rows the new ones get the share 1/1. Row 2 is not created, so the row
    // numbers have a gap.
    EXPECT_EQ(owners(124), (QStringList{"0|1|新\"甲\"|1|1", "0|3|新丙|1|1"}));
    // A second run overwrites row by row.
    frmWizShoyushaModel::Apply(hdb, report, {122}, {"乙"});
    EXPECT_EQ(owners(122).value(0), "0|1|乙|1|4");
    // The shorter list of the second run does not remove the rows beyond its end.
    EXPECT_EQ(owners(122).value(2), "0|3|新丙|3|4");
}

TEST_F(ShoyushaWizTest, AFailureHalfWayLeavesEveryOwnerAsItWas)
{
    const QStringList before = rows("SELECT * FROM T_SHOYUSHA ORDER BY F_CODE");
    // Node 124 has no owners yet, so its name needs an insert, and that is what gets refused. The
    // new name for 122 must then be gone as well.
    failInsertWhen("T_SHOYUSHA", "NEW.F_BUKKEN_CODE = 124");
    EXPECT_THROW(frmWizShoyushaModel::Apply(hdb, report, {122, 124}, {"新甲"}), vb::VbError);
    EXPECT_EQ(rows("SELECT * FROM T_SHOYUSHA ORDER BY F_CODE"), before);
}

}  // namespace
