#include "PropertyTreeFixture.h"

#include "document/TreeSums.h"
#include "platform/vb/VbError.h"

namespace {

using TreeSums = PropertyTreeTest;

TEST_F(TreeSums, SumsReadEvaluatedPropertiesWithTheirOwnValue)
{
    EXPECT_EQ(SumGroupField(db, report, QStringLiteral("F_IKKATU_KAKAKU")), 1000.0);
    EXPECT_EQ(SumGroupField(db, report, QString()), 0.0);
    EXPECT_EQ(SumRyubokuField(db, report, G2, QStringLiteral("a"), QStringLiteral("F_IKKATU_KAKAKU")), 11.0);
    EXPECT_EQ(SumRyubokuField(db, report, G2, QStringLiteral("b"), QStringLiteral("F_IKKATU_KAKAKU")), 0.0);

    EXPECT_EQ(SumTisekiCalc(db, report, G1, QString()), 150.0 + 10 + 20 + 7 + 4);
    EXPECT_EQ(SumTisekiCalc(db, report, G1, QStringLiteral("a")), 150.0 + 10 + 20 + 7);
    EXPECT_EQ(SumTisekiCalc(db, report, G1, QStringLiteral("b'")), 4.0);

    EXPECT_EQ(SumChildHyokagaku(db, report, B, 1), 70.0);  // the unevaluated item adds nothing
    EXPECT_EQ(SumChildHyokagaku(db, report, B, 0), 30.0);  // the annex's item
    EXPECT_EQ(SumChildHyokagaku(db, report, U, 1), 5.0);   // through a member lot
    EXPECT_EQ(SumChildHyokagaku(db, report, 999, 1), 0.0);

    // Forest format: the lot's lump sum, or with the properties flag its lands.
    EXPECT_EQ(SumGroupHyokagaku(db, report, G2, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU"), false), 9999.0);
    EXPECT_EQ(SumGroupHyokagaku(db, report, G2, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU"), true), 700.0);
    EXPECT_EQ(SumGroupHyokagaku(db, report, G1, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU"), false),
              300.0 + 100 + 200 + 1000 + 500);
    EXPECT_EQ(SumGroupHyokagaku(db, report, G1, QStringLiteral("zz"), QStringLiteral("F_HYOKAGAKU"), false), 0.0);
    EXPECT_EQ(SumGroupHyokagaku(db, report, G1, QStringLiteral("a"), QString(), false), 0.0);
    EXPECT_THROW(SumGroupHyokagaku(db, report, G1, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU) --"), false),
                 vb::VbError);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(TreeSums, UnifiedLotStoresItsMembersSum)
{
    SumParentHyokagaku(db, report, G1);
    EXPECT_EQ(valueOf("T_TOTI", U, "F_HYOKAGAKU").toDouble(), 300.0);
    EXPECT_EQ(valueOf("T_TOTI", U, "F_KOBETU_RITU").toDouble(), 1.0);  // a new row keeps the defaults
    // The lot's total counts the members, not the unified lot as well.
    EXPECT_EQ(SumGroupHyokagaku(db, report, G1, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU"), false),
              300.0 + 100 + 200 + 1000 + 500);

    db.execute("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ? OR F_CODE = ?", {vb::Variant(I), vb::Variant(RO)});
    SumParentHyokagaku(db, report, G1);
    EXPECT_EQ(valueOf("T_TOTI", U, "F_HYOKAGAKU").toDouble(), 0.0);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_TOTI WHERE F_BUKKEN_CODE = ?", {vb::Variant(U)}), 1);
}

TEST_F(TreeSums, SiteValueReachesEveryBuilding)
{
    SetSikitiKakaku(db, report, L1, 1234.5);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_SIKITI WHERE F_TOTI_SIKITI_KAKAKU = 1234.5", {}), 2);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 333.0);
    EXPECT_EQ(valueOf("T_MAN", M, "F_SIKITI_KAKAKU").toDouble(), 333.0);

    // A land no row refers to still re-sums every building and unit.
    db.execute("UPDATE T_TATE SET F_SIKITI_KAKAKU = 0");
    SetSikitiKakaku(db, report, F, 1.0);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 333.0);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_SIKITI WHERE F_TOTI_SIKITI_KAKAKU = 1234.5", {}), 2);

    // An empty or text value is replaced as well, and a building without site
    // rows holds 0.
    db.execute("UPDATE T_TATE SET F_SIKITI_KAKAKU = NULL");
    db.execute("UPDATE T_MAN SET F_SIKITI_KAKAKU = 'x'");
    SetSikitiKakaku(db, report, F, 1.0);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 333.0);
    EXPECT_EQ(valueOf("T_MAN", M, "F_SIKITI_KAKAKU").toDouble(), 333.0);
    db.execute("DELETE FROM T_SIKITI WHERE F_BUKKEN_CODE = ?", {vb::Variant(B)});
    SetSikitiKakaku(db, report, F, 1.0);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 0.0);
    EXPECT_EQ(valueOf("T_MAN", M, "F_SIKITI_KAKAKU").toDouble(), 333.0);

    // In the split comparison format the value step's prices stay, whatever
    // the rows hold; the same building re-sums again in any other format.
    db.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = 7 WHERE F_CODE = ?", {vb::Variant(G1)});
    db.execute("UPDATE T_TATE SET F_SIKITI_KAKAKU = 11986000");
    db.execute("UPDATE T_MAN SET F_SIKITI_KAKAKU = 39267000");
    SetSikitiKakaku(db, report, L1, 1234.5);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 11986000.0);
    EXPECT_EQ(valueOf("T_MAN", M, "F_SIKITI_KAKAKU").toDouble(), 39267000.0);
    db.execute("UPDATE T_TREE SET F_SHOSIKI_TYPE = 6 WHERE F_CODE = ?", {vb::Variant(G1)});
    SetSikitiKakaku(db, report, L1, 1234.5);
    EXPECT_EQ(valueOf("T_TATE", B, "F_SIKITI_KAKAKU").toDouble(), 0.0);
    EXPECT_EQ(valueOf("T_MAN", M, "F_SIKITI_KAKAKU").toDouble(), 333.0);
}

TEST_F(TreeSums, FailingSumShowsTheBoxAndKeepsTheSumSoFar)
{
    db.execute("DROP TABLE T_KYOYO");
    EXPECT_EQ(SumChildHyokagaku(db, report, I, 1), 0.0);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号："))) << boxes.last().text.toStdString();
    // Under a building the annex's own pass reports too, and the building's goes on.
    boxes.clear();
    EXPECT_EQ(SumChildHyokagaku(db, report, B, 1), 0.0);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_THROW(SumGroupField(db, report, QStringLiteral("F_NO_SUCH")), vb::VbError);
}

}  // namespace
