// The condominium value screens' model on the fixture: the lot grids and
// their T_KAKUTI rows, the site-right grid, the unit rates, the column
// texts, CreateBun's steps, the number boxes' steps and the savers' rules
// (values kept as loaded, one transaction, missing rows, no codes).
#include "ManValueFixture.h"

#include <gtest/gtest.h>

namespace {

using D = ManScreenDesc;

class ManValueModelTest : public ManValueTest {
protected:
    void SetUp() override
    {
        ManValueTest::SetUp();
        buildCondo();
    }
    std::unique_ptr<TestManModel> load(std::int32_t g, D desc = testDesc())
    {
        auto m = std::make_unique<TestManModel>(std::move(desc));
        m->ReadOptions(hdb, report, g);
        m->Load(hdb);
        m->LoadComputations();
        return m;
    }
    void save(ManValueModel& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
    // The valuation grid's row of a node.
    static int rowOf(const ValueGrid& t, std::int32_t node)
    {
        for (int r = 1; r <= t.rowCount(); ++r)
            if (t.row(r).node == node)
                return r;
        return 0;
    }
};

}  // namespace

// One row per lot: lands 1 and 2 share lot "1"; lot "2" has no T_KAKUTI row
// and shows empty texts, then gets its row at the save; the vanished lot's
// row stays, as does the standard lot's code. A lot number with a quote is
// bound, not spliced. A group without evaluated lands has no lot rows.
TEST_F(ManValueModelTest, LotRowsFollowTheGroupsLandsAndKeepTheirTexts)
{
    hdb.execute("UPDATE T_TREE SET F_KAKUTI_NO = ? WHERE F_CODE = ?",
                {vb::Variant(QStringLiteral("2'x")), vb::Variant(land3)});
    auto m = load(group);
    const ValueGrid& hosei = m->grid(7);
    const ValueGrid& bun = m->grid(8);
    ASSERT_EQ(hosei.rowCount(), 3);
    ASSERT_EQ(bun.rowCount(), 3);
    EXPECT_EQ(hosei.text(3, 1), "1,2");
    EXPECT_EQ(hosei.text(4, 1), "1");
    EXPECT_EQ(hosei.value(5, 1), 123456789);
    EXPECT_EQ(hosei.text(6, 1), "補正の内訳");
    EXPECT_EQ(bun.text(5, 1), "利用の文章");
    EXPECT_EQ(hosei.text(3, 2), "3");
    EXPECT_EQ(hosei.text(3, 3), "S1,S2");
    EXPECT_EQ(hosei.text(4, 2), "2'x");
    EXPECT_EQ(hosei.text(6, 2), "");
    EXPECT_EQ(bun.text(5, 2), "");
    EXPECT_EQ(hosei.row(1).height, 11.0);
    EXPECT_EQ(bun.row(2).height, 21.82);

    m->grid(8).setText(5, 2, QStringLiteral("新しい文章"));
    m->grid(7).setText(6, 1, QStringLiteral("直した内訳"));
    save(*m);
    EXPECT_EQ(lotColumn("2'x", "F_TOTI_RIYU_BUN"), "新しい文章");
    EXPECT_EQ(lotColumn("2'x", "F_ROW"), "2");
    EXPECT_EQ(lotColumn("1", "F_HOSEI_BUN"), "直した内訳");
    EXPECT_EQ(lotColumn("1", "F_HYOJUN_CODE"), "123456789");
    EXPECT_EQ(lotColumn("9", "F_HOSEI_BUN"), "消えた画地");

    auto empty = load(noRow);
    EXPECT_EQ(empty->grid(7).rowCount(), 0);
    const std::int32_t before = count("SELECT COUNT(*) FROM T_KAKUTI");
    save(*empty);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KAKUTI"), before);
}

// The site rights' grid: the share as numerator "/" denominator, 権利割合
// hidden while every right is "所有権" and shown as soon as one is not.
TEST_F(ManValueModelTest, SiteRightsShowTheRightsShareOnlyWhenSomeRightIsNotOwnership)
{
    auto m = load(group);
    const ValueGrid& t = m->grid(3);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.row(1).node, site1);
    EXPECT_EQ(t.text(2, 1), "ﾏﾝｼｮﾝ敷地符号");
    EXPECT_EQ(t.text(3, 2), "S2");
    EXPECT_EQ(t.text(10, 1), "所有権");
    EXPECT_EQ(t.text(12, 1), "1234.00/100000.00");  // the item "敷地利用権割合" has two decimals
    EXPECT_EQ(t.value(13, 1), 2000000);
    EXPECT_TRUE(t.hidden(11));

    hdb.execute("UPDATE T_TOTI SET F_SIKITI_NAIYO = ? WHERE F_BUKKEN_CODE = ?",
                {vb::Variant(QStringLiteral("借地権")), vb::Variant(site2)});
    m = load(group);
    EXPECT_FALSE(m->grid(3).hidden(11));
    EXPECT_EQ(m->grid(3).value(11, 2), 0.6);
}

// Unit rates go into T_MAN, a unit without its row given its first row; the column texts: a
// label per row only with several rows, "必要なし" (or the screen's own
// text) when no row applies the column, "" for a hidden column; CreateBun
// composes only when the group says so, lots first.
TEST_F(ManValueModelTest, UnitRatesColumnTextsAndComposing)
{
    auto m = load(group);
    ValueGrid& units = m->grid(1);
    ASSERT_EQ(units.rowCount(), 3);
    EXPECT_EQ(units.row(2).node, unit2);  // under the building node, still the group's
    EXPECT_EQ(units.row(3).node, unit3);
    EXPECT_EQ(units.value(7, 1), 0.95);
    EXPECT_EQ(units.value(7, 3), 1);  // no row: the first row's default
    units.setValue(7, 1, 0.9);
    units.setValue(7, 3, 0.8);
    units.setValue(11, 1, 1.1);
    save(*m);
    EXPECT_EQ(column("T_MAN", unit1, "F_KOBETU_RITU"), "0.9");
    EXPECT_EQ(column("T_MAN", unit1, "F_TATE_SIJO_RITU"), "1.1");
    EXPECT_EQ(column("T_MAN", unit2, "F_KOBETU_RITU"), "0.95");
    EXPECT_EQ(column("T_MAN", unit3, "F_KOBETU_RITU"), "0.8");  // added as its first row

    ValueGrid& t = m->grid(2);
    ASSERT_EQ(t.rowCount(), 6);  // three lands and three units
    EXPECT_EQ(m->MakeColumnBun(5, false), "物件2 0.90 物件3 0.90 ");
    EXPECT_EQ(m->MakeColumnBun(7, true), "物件11 12,345,679円 物件12 12,345,679円 ");
    EXPECT_EQ(m->MakeColumnBun(6, false), "");  // hidden
    EXPECT_EQ(m->MakeColumnKoteiBun(2, 5, QStringLiteral("文"), false), "文");
    for (int r = 1; r <= t.rowCount(); ++r)
        t.setValue(5, r, r % 2);  // only 0 and 1
    EXPECT_EQ(m->MakeColumnBun(5, false), "必要なし");
    EXPECT_EQ(m->MakeColumnBun(5, false, {false, QStringLiteral("該当なし")}), "該当なし");
    EXPECT_EQ(m->MakeColumnKoteiBun(2, 5, QStringLiteral("文"), false), "必要なし");
    EXPECT_EQ(m->MakeColumnKoteiBun(2, 6, QStringLiteral("文"), false), "");
    t.setRowCount(1);
    t.setValue(5, 1, 0.85);
    EXPECT_EQ(m->MakeColumnBun(5, false), "0.85 ");

    option(group, QStringLiteral("文章自動作成"), 0);
    m = load(group);
    m->SetText(20, QStringLiteral("手書き"));
    EXPECT_FALSE(m->CreateBun(hdb));
    EXPECT_EQ(m->Text(20), "手書き");
    EXPECT_EQ(m->grid(7).text(6, 1), "補正の内訳");
    option(group, QStringLiteral("文章自動作成"), 1);
    m = load(group);
    EXPECT_TRUE(m->CreateBun(hdb));
    EXPECT_EQ(m->Text(20), "補正率の文章");
    EXPECT_EQ(m->grid(7).text(6, 2), "補正2");
}

// What the grid cannot hold is written back as loaded: a hidden rate with
// more decimals than its column and a pass-through price; typed cells as
// shown. A saver that fails leaves every stored row as it was.
TEST_F(ManValueModelTest, SavingKeepsLoadedValuesAndFailsAsAWhole)
{
    auto m = load(group);
    ValueGrid& t = m->grid(2);
    const int r = rowOf(t, unit1);
    ASSERT_GT(r, 0);
    EXPECT_EQ(t.value(6, r), 0.78);  // as the hidden column keeps it
    EXPECT_EQ(t.value(4, r), 12345679);
    t.setText(5, r, QStringLiteral("0.944"));
    save(*m);
    EXPECT_EQ(column("T_MAN", unit1, "F_QUELBO_RITU"), "0.777");
    EXPECT_EQ(column("T_MAN", unit1, "F_KISO_KAKAKU"), "12345678.9");
    EXPECT_EQ(column("T_MAN", unit1, "F_SIJO_RITU"), "0.94");
    EXPECT_EQ(column("T_MAN", unit3, "F_SIJO_RITU"), "1");  // added as its first row
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "5");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "24691358");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "24691358");  // a column without field

    m = load(group);
    m->grid(1).setValue(7, 1, 0.5);
    m->SetText(3, QStringLiteral("変更"));
    hdb.execute("DROP TABLE T_KAKUTI");
    {
        dao::Transaction tx(hdb);
        EXPECT_ANY_THROW(m->Save(hdb));
    }
    EXPECT_EQ(column("T_MAN", unit1, "F_KOBETU_RITU"), "0.95");
    EXPECT_EQ(column("T_GROUP", group, "F_HYOKA_HANTEI_BUN"), "判定");
}

// A group without T_GROUP row shows the record's defaults (or empty texts
// and zeros where the screen says so) and gets its row at the first save;
// report or group 0 loads and saves nothing.
TEST_F(ManValueModelTest, MissingGroupRowAndMissingCodes)
{
    auto m = load(noRow);
    EXPECT_EQ(m->Text(3), "");
    EXPECT_EQ(m->group().Number("F_MEN_KBN"), 3);
    D zeros = testDesc();
    zeros.emptyGroupDefaults = true;
    m = load(noRow, zeros);
    EXPECT_EQ(m->group().Number("F_MEN_KBN"), 0);
    m->SetText(3, QStringLiteral("初めて"));
    save(*m);
    EXPECT_EQ(column("T_GROUP", noRow, "F_HYOKA_HANTEI_BUN"), "初めて");

    const QString tables[] = {QStringLiteral("T_GROUP"), QStringLiteral("T_MAN"), QStringLiteral("T_KAKUTI")};
    std::map<QString, std::int32_t> before;
    for (const QString& table : tables)
        before[table] = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    for (const auto& [r, g] : {std::pair{report, 0}, std::pair{0, group}}) {
        auto z = std::make_unique<TestManModel>(testDesc());
        z->ReadOptions(hdb, r, g);
        z->Load(hdb);
        EXPECT_EQ(z->grid(1).rowCount() + z->grid(7).rowCount() + z->grid(3).rowCount(), 0);
        z->SetText(3, QStringLiteral("無効"));
        save(*z);
    }
    for (const QString& table : tables)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), before[table]) << table.toStdString();
}

// A changed number box runs the step its description gives: ImNumber1(33)
// every valuation row as a change, the others the lump sum.
TEST_F(ManValueModelTest, NumberBoxesRunTheirSteps)
{
    auto m = load(group);
    EXPECT_EQ(m->lastFlag, 0);  // the load computes each row as loaded
    const int rows = m->rows;
    EXPECT_EQ(m->NumberChanged(33), D::Step::Rows);
    EXPECT_EQ(m->rows, rows + 6);
    EXPECT_EQ(m->lastFlag, -1);
    const int sums = m->sums;
    EXPECT_EQ(m->NumberChanged(11), D::Step::Ikkatu);
    EXPECT_EQ(m->sums, sums + 1);
    EXPECT_EQ(m->Number(11), 24691358);
}

// Every save sums the lands that hold lands (unless the screen writes no
// land rows); the shared master map leaves number boxes and other cells
// without master.
TEST_F(ManValueModelTest, SavesSumTheParentLandsAndTheSharedMastersMap)
{
    for (bool sum : {false, true}) {
        D desc = testDesc();
        desc.sumParents = sum;
        auto m = load(groups[13], desc);
        ValueGrid& t = m->grid(2);
        ASSERT_EQ(t.rowCount(), 1);
        ASSERT_EQ(t.row(1).node, memberLand);
        t.setValue(7, 1, 700);
        save(*m);
        EXPECT_EQ(column("T_TOTI", memberLand, "F_HYOKAGAKU"), "700");
        EXPECT_EQ(column("T_TOTI", parentLand, "F_HYOKAGAKU"), sum ? "700" : "1");
    }

    D shared = testDesc();
    shared.fields.push_back({D::Field::Kind::Text, 30, QStringLiteral("F_UTIWAKE_BUN"), QStringLiteral("x"), QString()});
    shared.grids[0].columns[2].master = QStringLiteral("x");
    shared.UseSharedMasters();
    const TestManModel m(shared);
    EXPECT_EQ(m.TextMaster(20), "土地補正率文章");
    EXPECT_EQ(m.TextMaster(3), "評価額決定文章");
    EXPECT_EQ(m.TextMaster(30), "");
    EXPECT_EQ(m.CellMaster(1, 3), "");
    EXPECT_EQ(m.CellMaster(7, 6), "土地補正率文章");
    EXPECT_EQ(m.CellMaster(8, 5), "土地評価文章");
    EXPECT_EQ(m.CellMaster(8, 4), "");
}
