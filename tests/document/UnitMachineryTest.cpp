// A unit's typed value follows the valued machinery below it only where the
// value screens read its breakdown price back from it: a typed "評価額" in a
// group of a format with machinery pages. The breakdown price read back.
#include "PropertyTreeFixture.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/UnitMachinery.h"
#include "document/clsOption.h"

using TreeUnitMachinery = PropertyTreeTest;

TEST_F(TreeUnitMachinery, AnItemLeavingAUnitLeavesOnlyATypedValueOfAMachineryGroup)
{
    constexpr std::int32_t K = 300;
    node(K, QStringLiteral("機"), 14, 18, M, G1, -1);
    addRow<ClsTKyoyo>(K, {{ClsTKyoyo::col("F_HYOKAGAKU"), 40.0}});
    const struct {
        std::int16_t format;
        std::int32_t hyokagaku;  // the unit's option "評価額"
        const char* expected;    // the unit's value, then the building's
    } cases[] = {
        {0, 0, "460/1000"}, {12, 0, "460/1000"}, {1, 0, "460/1000"},
        {0, 1, "500/1000"}, {2, 0, "500/1000"},  {11, 0, "500/1000"},
    };
    const auto value = [this](const char* table, std::int32_t code) {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_HYOKAGAKU FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(QLatin1String(table)),
            {vb::Variant(report), vb::Variant(code)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", 評価額 " << c.hyokagaku);
        db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?"),
                   {vb::Variant(c.format), vb::Variant(G1)});
        db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 1 WHERE F_CODE IN (?, ?)"),
                   {vb::Variant(K), vb::Variant(KB)});
        db.execute(QStringLiteral("UPDATE T_MAN SET F_HYOKAGAKU = 500 WHERE F_LINK_CODE = ?"), {vb::Variant(report)});
        clsOption o;
        ReadOptionList(o, db, report, M);
        o.Settei(clsOption::Ref("評価額"), c.hyokagaku);
        WriteOptionList(o, db, report, M, true);

        // Both items leave the valuation: the building keeps its own sums.
        const UnitMachinery::Units before = UnitMachinery::Read(db, report);
        db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE IN (?, ?)"),
                   {vb::Variant(K), vb::Variant(KB)});
        UnitMachinery::Settle(db, report, before);
        EXPECT_EQ(value("T_MAN", M) + "/" + value("T_TATE", B), QString::fromLatin1(c.expected));
    }
}

// The breakdown price every reader takes: a land's as stored where its
// group's machinery pages store it (the print shows what they stored, 0
// included), else its value whole, its items read, as nothing else writes
// those columns (a stale 250 from an earlier format is not taken); a unit's
// value less its valued items, split by the catalogue, where its group's
// machinery pages fold them into it, else its value whole. The value with
// the items is the stored one where those pages fold them in, else the stored
// value and the items.
TEST_F(TreeUnitMachinery, TheBreakdownPriceOfALandAndOfAUnit)
{
    node(300, QStringLiteral("機"), 14, 18, M, G1, -1);
    node(301, QStringLiteral("器"), 14, 19, M, G1, -1);
    node(302, QStringLiteral("外"), 14, 20, M, G1, -1, QString(), 0);
    addRow<ClsTKyoyo>(300, {{ClsTKyoyo::col("F_HYOKAGAKU"), 40.0}, {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), std::int16_t{0}}});
    addRow<ClsTKyoyo>(301, {{ClsTKyoyo::col("F_HYOKAGAKU"), 10.0}, {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), std::int16_t{1}}});
    addRow<ClsTKyoyo>(302, {{ClsTKyoyo::col("F_HYOKAGAKU"), 99.0}, {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), std::int16_t{0}}});
    node(303, QStringLiteral("地"), 14, 21, L1, G1, -1);
    addRow<ClsTKyoyo>(303, {{ClsTKyoyo::col("F_HYOKAGAKU"), 7.0}, {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), std::int16_t{0}}});
    const struct {
        std::int32_t node;
        std::int16_t format;
        double uchiwake;          // a land's stored breakdown price
        std::int32_t hyokagaku;  // its option "評価額"
        const char* expected;    // price, listed, unlisted, value with the items
    } cases[] = {
        {M, 0, 0, 0, "450 10 40 500"},   {M, 14, 0, 1, "450 10 40 500"},  {M, 2, 0, 0, "500 10 40 550"},
        {L1, 0, 250, 0, "250 20 30 300"}, {L1, 0, 0, 0, "0 20 30 300"}, {L1, 0, 0, 1, "0 20 30 300"},
        {L1, 19, 250, 0, "300 0 7 307"},  {L1, 2, 0, 0, "300 0 7 307"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.node << ", format " << c.format << ", 評価額 " << c.hyokagaku);
        db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?"),
                   {vb::Variant(c.format), vb::Variant(G1)});
        db.execute(QStringLiteral("UPDATE T_TOTI SET F_UCHIWAKE_KAKAKU = ?, F_KIKAI_ARI = 20, F_KIKAI_NASHI = 30 "
                                  "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                   {vb::Variant(c.uchiwake), vb::Variant(report), vb::Variant(L1)});
        clsOption o;
        ReadOptionList(o, db, report, c.node);
        o.Settei(clsOption::Ref("評価額"), c.hyokagaku);
        WriteOptionList(o, db, report, c.node, true);
        std::unique_ptr<TableRecord> rec;
        ASSERT_TRUE(ReadBukkenRec(db, c.node == M ? 5 : 2, report, c.node, rec) && rec);
        const UnitMachinery::Breakdown b = UnitMachinery::Of(db, report, c.node, *rec);
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(b.price).arg(b.listed).arg(b.unlisted).arg(b.value),
                  QString::fromLatin1(c.expected));
    }
}
