// The land-rate wizard typed into as a person does, on the main keys and on
// the number pad: the auction-market rate takes decimals as the land screen's
// own field does, and 開始 stores what was typed.
#include "screens/general/WizardFixture.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizKobetu.h"

#include "platform/controls/ImNumber.h"
#include "platform/notice/MsgRecorder.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <X11/keysym.h>
#include <X11/XKBlib.h>

#include <gtest/gtest.h>

namespace {

class LandRateWizardKeysTest : public WizardTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        WizardTest::SetUp();
    }
};

// Num Lock on for the number pad's digits, as the person's keyboard has it,
// and back as it was afterwards.
class NumLock {
public:
    explicit NumLock(bool on)
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            return;
        mask_ = XkbKeysymToModifiers(display_, XK_Num_Lock);
        XkbStateRec state;
        XkbGetState(display_, XkbUseCoreKbd, &state);
        was_ = (state.locked_mods & mask_) != 0;
        set(on);
    }
    ~NumLock()
    {
        if (!display_)
            return;
        set(was_);
        XCloseDisplay(display_);
    }

private:
    void set(bool on)
    {
        XkbLockModifiers(display_, XkbUseCoreKbd, mask_, on ? mask_ : 0);
        XSync(display_, False);
    }
    Display* display_ = nullptr;
    unsigned int mask_ = 0;
    bool was_ = false;
};

}  // namespace

// The four rate boxes open at 0 in the group's formats; 0.9 typed into
// 競売市場性修正率 by either key set reaches T_TOTI as 0.9.
TEST_F(LandRateWizardKeysTest, TheAuctionRateTakesDecimalsFromBothKeySets)
{
    addNode(100, 1, root, root);
    addNode(101, 2, 100, 100, 0);
    struct Case {
        const char* keys;
        bool numLock;
        unsigned long k0, dot, k9;
    };
    const Case cases[] = {
        {"main keys", false, XK_0, XK_period, XK_9},
        {"number pad", true, XK_KP_0, XK_KP_Decimal, XK_KP_9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        hdb.execute("DELETE FROM T_TOTI");
        ui::MsgRecorder boxes;
        frmWizKobetu w;
        ASSERT_TRUE(w.Open(reportFolder, report));
        ASSERT_TRUE(desktop::showActive(&w));
        // The group chosen from its list by the keys.
        QComboBox* groups = w.GroupList();
        desktop::click(groups);
        ASSERT_TRUE(desktop::waitUntil([groups] { return groups->view()->isVisible(); }));
        desktop::down();
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([groups] { return !groups->view()->isVisible() && groups->currentIndex() == 0; }));
        for (int index : {2, 1, 6, 3})
            EXPECT_EQ(w.Rate(index)->text(), QStringLiteral("0.00")) << index;
        desktop::click(w.NextButton());
        ASSERT_TRUE(desktop::waitUntil([&w] { return w.Lands()->AllButton()->isVisible(); }));
        desktop::click(w.Lands()->AllButton());
        desktop::click(w.NextButton());
        ctl::ImNumber* quelbo = w.Rate(3);
        ASSERT_TRUE(desktop::waitUntil([quelbo] { return quelbo->isVisible(); }));
        // Entered from the box before it by Enter, its figure selected.
        desktop::click(w.Rate(6));
        ASSERT_TRUE(desktop::waitFocus(w.Rate(6)));
        desktop::enter();
        ASSERT_TRUE(desktop::waitFocus(quelbo));
        {
            NumLock lock(c.numLock);
            for (unsigned long k : {c.k0, c.dot, c.k9})
                desktop::key(k);
        }
        EXPECT_EQ(quelbo->value(), 0.9) << quelbo->text().toStdString();
        desktop::click(w.NextButton());
        ASSERT_TRUE(desktop::waitUntil([&w] { return w.StartButton()->isEnabled(); }));
        desktop::click(w.StartButton());
        ASSERT_TRUE(desktop::waitUntil([&boxes] { return boxes.count() > 0; }));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("完了しました。")});
        EXPECT_EQ(rows("SELECT F_QUELBO_RITU FROM T_TOTI WHERE F_BUKKEN_CODE = 101"), QStringList{"0.9"});
    }
}
