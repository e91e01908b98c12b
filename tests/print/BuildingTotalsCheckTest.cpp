// The building totals table as printed: its heading keeps to the table.

#include "ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintTateTables.h"
#include "print/clsPrintRpt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class BuildingTotalsCheckTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        s = print_fixtures::buildBuildings(db);
    }
    // Page by page, the page's texts that are the heading or the caption.
    QStringList placed() const
    {
        QStringList out;
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p).items())
                if (item.kind == ReportItem::Kind::Text &&
                    (item.text == QStringLiteral("建物の合計") || item.text.startsWith(QStringLiteral("合計価格"))))
                    out << QString::number(p) + ':' + item.text.section('\r', 0, 0);
        return out;
    }
    print_fixtures::Buildings s;
};

}  // namespace

// With room for the heading but not for it with the caption rows and a
// value row (6 + 17 + 9 mm), the heading goes to the next page with its
// table; with room for all, both stay.
TEST_F(BuildingTotalsCheckTest, HeadingKeepsToItsTable)
{
    for (const auto& [room, page] : {std::pair{31.0, 1}, std::pair{32.0, 0}}) {
        clsPrintRpt& r = startRun(s.report, s.group);
        r.CurY = r.BottomY - room;
        PrintTateTotal(r, s.amount, 1);
        const QString at = QString::number(page) + ':';
        EXPECT_EQ(placed().join(' ').toStdString(), (at + "建物の合計 " + at + "合計価格").toStdString()) << room;
    }
}
