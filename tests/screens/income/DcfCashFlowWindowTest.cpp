// The DCF screen's cash-flow page in its window: the stored rent roll and
// discount rate give the year columns and the valuation table on opening.
#include "DcfWindowFixture.h"
#include "platform/controls/SpreadGrid.h"

#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmH74.h"
#include "support/GridKeys.h"

#include <gtest/gtest.h>

#include <QApplication>

TEST_F(DcfRentTest, CashFlowPageShowsTheYearsAndTheTable)
{
    RegisterIncomeForms();
    ui::MsgRecorder boxes;
    oneUnitRentRoll();
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(4)}, {"F_FUKURI_SHUKA", vb::Variant(5.0)},
                                      {"F_KAKAKU_JITEN", vb::Variant(QStringLiteral("2024/04/01"))}});
    auto s = std::make_unique<frmH74>();
    s->resize(1180, 800);
    s->Open(reportFolder, report, kIncome);
    s->show();
    QApplication::processEvents();
    s->sspPage_Click(5);
    QApplication::processEvents();
    SpreadGrid* cf = s->Grid(17);
    ASSERT_EQ(cf->maxCols(), 5);
    ASSERT_EQ(cf->maxRows(), 24);
    EXPECT_EQ(cf->getTextAt(2, 0), "1年");
    EXPECT_EQ(cf->getTextAt(1, 7), "可能総収益");
    EXPECT_EQ(vb::Val(cf->getTextAt(2, 7)), 1320000);
    EXPECT_TRUE(cf->isRowHidden(5));
    SpreadGrid* t = s->Grid(19);
    EXPECT_EQ(t->getTextAt(1, 9), "G DCF法による価格(円)　A＋F");
    // 1,320,000 a year at 5 % over three years before resale.
    EXPECT_EQ(vb::Val(t->getTextAt(2, 2)), 1257142 + 1197280 + 1140269);
    s->grab().save(QStringLiteral("/tmp/frmH74-cashflow.png"));

    s->sspPage_Click(6);
    QApplication::processEvents();
    SpreadGrid* fc = s->Grid(20);
    EXPECT_EQ(fc->getTextAt(3, 0), " 1年");
    EXPECT_EQ(fc->getTextAt(3, 3), "1,200");
    s->grab().save(QStringLiteral("/tmp/frmH74-forecast.png"));
}

// A figure typed over a year of the cash flow counts in the table at once.
TEST_F(DcfWindowTest, CashFlowFigureTypedCountsInTheTable)
{
    ui::MsgRecorder boxes;
    oneUnitRentRoll();
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(4)}, {"F_FUKURI_SHUKA", vb::Variant(5.0)}});
    auto s = open(5);
    SpreadGrid* cf = s->Grid(17);
    SpreadGrid* t = s->Grid(19);
    ASSERT_EQ(vb::Val(cf->getTextAt(2, 10)), 1320000);
    keys::typeGridCell(s.get(), cf, 2, 10, "1000000");
    EXPECT_EQ(vb::Val(cf->getTextAt(2, 10)), 1000000);
    EXPECT_EQ(vb::Val(cf->getTextAt(2, 22)), 1000000);
    EXPECT_EQ(vb::Val(cf->getTextAt(2, 24)), 952380);
    EXPECT_EQ(vb::Val(t->getTextAt(2, 2)), 952380 + 1197280 + 1140269);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
