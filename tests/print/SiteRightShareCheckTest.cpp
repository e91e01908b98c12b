// The site-right table of a condominium site held in co-ownership: the
// share is a factor of the site-right price, so the table shows it.

#include "ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintSikitikenTable.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTToti.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class SiteRightShareCheckTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        v = print_fixtures::buildValuation(db);
        setValuationOption(db, v.report, v.groupC, "共有持分割合", 1);
        share(v.siteA, 1, 4);
        share(v.siteB, 2, 3);
    }
    void share(std::int32_t site, double bunsi, double bunbo)
    {
        db.execute(QStringLiteral("UPDATE T_TOTI SET F_KYOYU_BUNSI = ?, F_KYOYU_BUNBO = ? WHERE F_BUKKEN_CODE = ?"),
                   {vb::Variant(bunsi), vb::Variant(bunbo), vb::Variant(site)});
    }
    print_fixtures::Valuation v;
};

}  // namespace

// Lot "1" (a leased site beside an owned one): the share before the right
// ratio, both in the formula; lot "2" (owned, held whole): the share beside
// the site-right ratio, a diagonal for the whole.
TEST_F(SiteRightShareCheckTest, ShareColumnBeforeTheRatios)
{
    clsPrintRpt& r = startRun(v.report, v.groupC);
    PrintSikitikenTable(r, v.groupC, QStringLiteral("1"));
    const QStringList lot1 = valuationTexts(*doc);
    const QStringList expected1{
        "0 22 104-117 10 建付減|価|　エ",
        "0 22 117-131 10 共有持|分割合|オ",
        "0 22 131-141 10 権利|割合|カ",
        "0 22 141-156 10 敷地権|割合|キ",
        // Too wide for the column, the formula breaks before a "×".
        "0 22 156-192 10 敷地権価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ|×ｷ=ｸ",
    };
    EXPECT_EQ(lot1.mid(4, 5).join('\n').toStdString(), expected1.join('\n').toStdString());
    // Site A: 1/4 owned outright (no right ratio); site B: 2/3 of a
    // leasehold. Ratios too long for the narrowed cell stand as fractions, the
    // right's name on two lines.
    for (const char* cell : {"0 41 117-131 10 1", "0 45 117-131 10 4", "0 41 141-156 7 6543", "0 45 141-156 7 123456",
                             "0 52 117-131 10 2", "0 56 117-131 10 3", "0 53 0-140 10 0.70",
                             "0 57 0-140 6 (定期借|地権)", "0 52 141-156 7 1234567", "0 56 141-156 7 123456789"})
        EXPECT_TRUE(lot1.contains(QString::fromUtf8(cell))) << cell << "\n" << lot1.join('\n').toStdString();
    // The caption row's rules and the two rows'.
    EXPECT_EQ(valuationRules(*doc, 33, 192).toStdString(),
              "44 44 44 66 66 66 76 76 76 104 104 104 117 117 117 131 131 131 141 141 141 / 156 156 156 192 192 192");
    const QStringList lines = valuationLines(*doc, 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("131,51-141,40 1"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("119,44.7-130,44.7 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("142,44.7-155,44.7 1")));

    share(v.siteC, 5, 5);
    clsPrintRpt& r2 = startRun(v.report, v.groupC);
    PrintSikitikenTable(r2, v.groupC, QStringLiteral("2"));
    const QStringList lot2 = valuationTexts(*doc);
    EXPECT_EQ(lot2.mid(5, 3).join('\n').toStdString(),
              "0 22 117-131 10 共有持|分割合|オ\n"
              "0 22 131-156 10 敷地権|割合|カ\n"
              "0 22 156-192 10 敷地権価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ");
    EXPECT_TRUE(lot2.contains(QStringLiteral("0 42 132-155 7 1234567/123456789"))) << lot2.join('\n').toStdString();
    EXPECT_TRUE(valuationLines(*doc, 0).contains(QStringLiteral("117,51-131,40 1")));
    EXPECT_EQ(r2.SikitiSignList.toStdString(), "キ,");
}
