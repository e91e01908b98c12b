// The machinery price table as printed: an item's class stays inside its row
// however many lines it wraps onto.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintKyoyoKakaku.h"
#include "print/clsPrintRpt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class MachineryCheckTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildBuildings(db);
    }
    print_fixtures::Buildings s;
};

}  // namespace

// One line keeps 10 pt and the 9 mm row; two and three lines are drawn
// smaller (three in 6 pt) inside the row, as large as it allows; a class
// that 6 pt cannot hold makes the row taller, by no more than it needs, the
// price column closed at its foot and the item's text below it.
TEST_F(MachineryCheckTest, ClassStaysInsideItsRow)
{
    struct Case {
        const char* kbn;
        double size;  // 0: smaller than 10 pt
        double row;   // 0: taller than 9 mm; -1: 9 mm when 6 pt holds its lines
    } cases[] = {
        {"空調設備", 10, 9},
        {"旋盤及び附属の工作機械一式", 0, 9},
        // Three lines: 6 pt holds them in 9 mm only just.
        {"旋盤及び附属の工作機械一式（据付工事を含む）", 6, -1},
        {"旋盤及び附属の工作機械一式（据付工事を含む）、フライス盤、ボール盤、研削盤及びこれらの附属品一式", 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kbn);
        db.execute(QStringLiteral("UPDATE T_KYOYO SET F_KIKAIKBN = ? WHERE F_BUKKEN_CODE = ?"),
                   {vb::Variant(QString::fromUtf8(c.kbn)), vb::Variant(s.kikai1)});
        clsPrintRpt& r = startRun(s.report, s.kikaiGroup);
        r.CurY = 40;
        PrintKyoyoKakaku(r, s.kikaiGroup);
        const ReportPage& page = doc->page(0);
        const QString first = QString::fromUtf8(c.kbn).left(2);
        const ReportItem* kbn = nullptr;
        for (const ReportItem& item : page.items())
            if (!kbn && item.kind == ReportItem::Kind::Text && item.text.startsWith(first))
                kbn = &item;
        ASSERT_TRUE(kbn);
        if (c.size > 0) {
            EXPECT_EQ(kbn->font.size, c.size);
        } else {
            EXPECT_LT(kbn->font.size, 10);
        }
        // The row starts 17 mm below 40; its foot is the first bold line
        // under the price column below the caption rows.
        double foot = 0;
        for (const ReportItem& item : page.items())
            if (item.kind == ReportItem::Kind::Line && item.penWidth != 1 && item.h == 0 &&
                valuationMm(item.y) > 57 && foot == 0)
                foot = valuationExactMm(item.y);
        ASSERT_GT(foot, 57);
        expectCellFitsItsRow(r, *kbn, 57, foot);
        if (c.row > 0) {
            EXPECT_NEAR(foot, 57 + c.row, kTwipsSlackMm);
        } else if (c.row == 0) {
            EXPECT_GT(foot, 57 + 9 + kTwipsSlackMm);
        }
        // The item's present-value text follows 6 mm under the row.
        for (const ReportItem& item : page.items())
            if (item.kind == ReportItem::Kind::Text && item.text.startsWith(QStringLiteral("経過年数"))) {
                EXPECT_NEAR(valuationExactMm(item.y), foot + 6, kTwipsSlackMm);
            }
    }
}
