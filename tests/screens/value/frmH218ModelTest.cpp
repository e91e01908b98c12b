// The spouse's-residence-right condominium screen's model: the factor as
// grid 2's column 7 with every later column one right, in the value chain
// after the share but not in the deduction dialogs' base, in the rate
// breakdown after the occupancy section, loaded and saved with the units.
#include "frmH296Fixture.h"

#include "screens/value/frmH218Model.h"

#include <gtest/gtest.h>

namespace {

class H218ModelTest : public H296Test {
protected:
    std::unique_ptr<frmH218Model> loadH218() { return loadAs<frmH218Model>(); }
    // frmH296's column number as this screen places it.
    static int c(int col) { return col >= frmH218Model::kHyHaigu ? col + 1 : col; }
};

}  // namespace

// 0.6 on a unit comes right after the share in its formula, the dialogs'
// base leaves it out, the breakdown lists it under its own heading.
TEST_F(H218ModelTest, SpouseFactorInChainAndTexts)
{
    buildGroup({{1, 0, 0}, {1, 0, 0}}, 20);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_HAIGU_RITU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(0.6), vb::Variant(units[0])});
    setOption(group, "調整後価格", 0);
    setOption(group, "その他の控除減価", 2);
    setKeta(group, "市場性修正率", 2);
    setKeta(group, "配偶者居住権修正", 2);
    auto m = loadH218();
    EXPECT_EQ(m->desc().formatLabel, "18");
    ValueGrid& t = m->grid(2);
    ASSERT_EQ(t.columnCount(), 20);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(frmH218Model::kHyHaigu, 1), 0.6);
    EXPECT_EQ(t.value(frmH218Model::kHyHaigu, 2), 1);
    m->SetNumber(33, 10000000);
    t.setValue(c(frmH296Model::kHySijo), 1, 0.9);
    m->NumberChanged(33);
    EXPECT_EQ(m->ValueFormula(1), "10000000 * 50 * 0.6 * 0.9 * 1 * 1");
    EXPECT_EQ(t.value(c(frmH296Model::kHySisan), 1), 2700000);
    // 1 changes nothing but is still written.
    EXPECT_EQ(m->ValueFormula(2), "10000000 * 50 * 1 * 1 * 1 * 1");
    // The dialogs still receive the price without the spouse's factor.
    EXPECT_EQ(m->KojoKijunKakaku(1, false), 4500000);
    const QString text = m->MakeBun(hdb).value_or("?");
    EXPECT_TRUE(text.startsWith("ウ　配偶者居住権修正　：物件" + t.text(3, 1) + " " + t.text(7, 1) + " \r\nエ　市　場　性　修　正："))
        << text.toStdString();
}

// A unit without its record shows 1; the occupancy values pass through a
// load and save unchanged, and the factor is written back.
TEST_F(H218ModelTest, LoadAndSave)
{
    buildGroup({{1, 0, 0}}, 20);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_SENYU_RITU = ?, F_SENYU_GAKU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(0.7), vb::Variant(12345.0), vb::Variant(units[0])});
    auto m = loadH218();
    m->grid(2).setValue(frmH218Model::kHyHaigu, 1, 0.75);
    saveH296(*m);
    const QString man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(man, units[0], "F_HAIGU_RITU"), 0.75);
    EXPECT_EQ(num(man, units[0], "F_SENYU_RITU"), 0.7);
    EXPECT_EQ(num(man, units[0], "F_SENYU_GAKU"), 12345);

    ReportBuilder b(hdb, QStringLiteral("記録なし"));
    report = b.report;
    group = b.group(QStringLiteral("Ｒ"), 20);
    b.node(5, QStringLiteral("1"), group);
    auto bare = loadH218();
    ASSERT_EQ(bare->grid(2).rowCount(), 1);
    EXPECT_EQ(bare->grid(2).value(frmH218Model::kHyHaigu, 1), 1);
}
