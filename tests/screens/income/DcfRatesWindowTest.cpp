// The DCF screen's rate pages in their window: the region-and-use table typed
// by keys, the region and use lists rebuilt from it on focus, the r and Rt
// pages computed from typed boxes, both kept over OK and reopening, and Rt
// reaching the income screen through "DCFの入力...".
#include "platform/controls/OptionButton.h"
#include "DcfWindowFixture.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSScroll.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/DcfRates.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmH70.h"
#include "support/GridKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

using DM = frmH74Model;
using RW = DcfRates;

// Types into the rate pages through real key events and reads the results back from the boxes, so
// focus changes and recalculation run as they do in the window.
class DcfRatesWindowTest : public DcfWindowTest {
protected:
    void SetUp() override
    {
        DcfWindowTest::SetUp();
        addHeading(10);
    }
    // Hides the base class's open and fixes its argument to 7, the same number the last test
    // passes to sspPage_Click.
    std::unique_ptr<frmH74> open() { return DcfWindowTest::open(7); }
    // Keys into a box, then Enter.
    static void typeBox(frmH74& s, int field, const QString& text)
    {
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on with
        // the box untyped.
        ASSERT_TRUE(keys::showActive(&s));
        ASSERT_TRUE(keys::focus(s.ImNumber1[field]));
        keys::type(text);
        keys::enter();
        QApplication::processEvents();
    }
    static QString shown(frmH74& s, int field) { return s.ImNumber1[field]->text(); }
    // Lives as long as the fixture, so one count at the end of a test covers every window opened
    // in it.
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(DcfRatesWindowTest, RatePagesByKeysKeptOverOkAndReopening)
{
    {
        // The inner scope destroys this window before the second open, so the values checked there
        // cannot come from its boxes.
        auto s = open();
        SpreadGrid* table = s->Grid(RW::kTableGrid);
        EXPECT_EQ(table->getTextAt(1, 1), "地域＼用途");
        keys::typeGridCell(s.get(), table, 1, 2, "Tokyo");
        keys::typeGridCell(s.get(), table, 1, 3, "Osaka");
        keys::typeGridCell(s.get(), table, 2, 1, "Office");
        keys::typeGridCell(s.get(), table, 2, 2, "0.9");
        // The lists take the table's names on focus; a choice runs both pages.
        ctl::ComboBox* region = s->Combo1[RW::kRegionCombo];
        ASSERT_TRUE(keys::showActive(s.get()));
        ASSERT_TRUE(keys::focus(region));
        // Two names, Tokyo and Osaka: the text in the corner cell is not offered as a region.
        EXPECT_EQ(region->listCount(), 2);
        region->setListIndex(0);
        ASSERT_TRUE(keys::focus(s->Combo1[RW::kUseCombo]));
        EXPECT_EQ(s->Combo1[RW::kUseCombo]->listCount(), 1);
        s->Combo1[RW::kUseCombo]->setListIndex(0);
        // Office in Tokyo has the factor 0.9, and 100 * 0.9 gives 90.
        EXPECT_EQ(shown(*s, RW::kYotoHosei), "90");

        typeBox(*s, RW::kHyojun, "5");
        typeBox(*s, 76, "4");
        typeBox(*s, 86, "4.5");
        typeBox(*s, 87, "5.1");
        typeBox(*s, RW::kKoseiWari, "40");
        typeBox(*s, RW::kGeraku, "1");
        typeBox(*s, RW::kR1Hiju, "60");
        typeBox(*s, RW::kKobetu, "100");
        typeBox(*s, RW::kSeiyaku, "0.2");
        EXPECT_EQ(shown(*s, RW::kKikan), "9");
        // 5 * (90 / 100) * (104 / 100) is 4.68, shown as 4.7; the 104 is 100 plus the 4 typed into
        // box 76.
        EXPECT_EQ(shown(*s, RW::kR1), "4.7");
        EXPECT_EQ(shown(*s, RW::kKutai), "50");
        // The two yields average 4.8, which leads to 4.6 for the second rate. Weighted 60 to 40
        // with 4.7 that gives 4.7, the market correction of 104.7 % makes it 4.9, and the
        // constraint of 0.2 brings r to 5.1.
        EXPECT_EQ(shown(*s, RW::kRate), "5.1");
        EXPECT_TRUE(s->ImNumber1[RW::kRate]->isReadOnly());
        // Typed into the premium, the sum of its parts stands.
        typeBox(*s, 70, "3.5");
        EXPECT_EQ(shown(*s, 70), "0");
        s->sspJumpDcf_Click(0);
        QApplication::processEvents();
        s->grab().save(QStringLiteral("/tmp/frmH74-rates-r.png"));

        typeBox(*s, RW::kA1, "0.5");
        // With the whole weight on V1 the adjusted price equals V1, so α2 is 0 and Rt stays at 5.1
        // + 0.5 + 1.1 = 6.7.
        typeBox(*s, RW::kV1Hiju, "100");
        EXPECT_EQ(shown(*s, RW::kA2r), "6.7");
        EXPECT_EQ(shown(*s, RW::kA2), "0");
        EXPECT_EQ(shown(*s, RW::kTr), "6.7");
        EXPECT_EQ(ctl::tag(s->ImNumber1[RW::kTr]), "5.1 + 0.5 + 1.1 + 0");
        s->sspJumpDcf_Click(1);
        QApplication::processEvents();
        s->grab().save(QStringLiteral("/tmp/frmH74-rates-rt.png"));
        s->cmdOK_Click();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATE"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATET"), 1);
    auto s = open();
    EXPECT_EQ(s->Combo1[RW::kRegionCombo]->text(), "Tokyo");
    EXPECT_EQ(s->Combo1[RW::kUseCombo]->text(), "Office");
    EXPECT_EQ(shown(*s, RW::kRate), "5.1");
    EXPECT_EQ(shown(*s, RW::kTr), "6.7");
    EXPECT_EQ(shown(*s, RW::kV1Hiju), "100");
    s->cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(DcfRatesWindowTest, RtTypedInTheSheetReachesTheIncomeScreen)
{
    frmH70 income;
    income.ShowForm(reportFolder, report, kIncome, false);
    income.Option1[3]->setValue(true);
    // Queued before the click because the timer fires only once events are processed, which
    // happens while cmdH71_Click has the sheet open.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dcf = qobject_cast<frmH74*>(w);
            // The income screen is a top-level widget too; the cast and the visibility check leave
            // just the open DCF sheet.
            if (!dcf || !dcf->isVisible())
                continue;
            dcf->sspPage_Click(7);
            typeBox(*dcf, RW::kTr, "6.25");
            dcf->cmdOK_Click();
        }
    });
    income.cmdH71_Click(1);
    EXPECT_EQ(shueki(kIncome, "F_TR"), "6.25");
    // 6.25 has an exact binary form, so comparing for equality is reliable here and for the box
    // below.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_RATET WHERE F_TRATE = 6.25"), 1);
    EXPECT_EQ(income.ImNumber1[15]->value(), 6.25);
    income.close();
}
