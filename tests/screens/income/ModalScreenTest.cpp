// The modal sub-screen steps every income sub-screen shares, on a small
// screen of one text field: 1 after OK or the close box (saved), 0 after
// ｷｬﾝｾﾙ or a failed opening (nothing written, never shown).
#include "IncomeFixture.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "platform/controls/ImText.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"
#include "records/ClsTShueki.h"
#include "screens/general/ModalReportScreen.h"
#include "screens/general/ScreenRow.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QPushButton>

namespace {

// The smallest screen that can run the shared steps: one T_SHUEKI column in one text box, plus two
// buttons. Q_OBJECT in a .cpp file needs the .moc include at the end of the file.
class ModalTestScreen : public ModalReportScreen {
    Q_OBJECT
public:
    // Static, so the value outlives each screen and would carry over into the next test if
    // TearDown did not clear it.
    static inline bool failLoad = false;
    // Counts show events over all instances and is not cleared by TearDown; a test that checks it
    // sets it to 0 first.
    static inline int shown = 0;

    ModalTestScreen()
        : ModalReportScreen(QStringLiteral("frmModalTest"), QStringLiteral("試験"), QStringLiteral("ホーム > 試験"))
    {
        SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTShueki>(); },
                                           QStringList{QStringLiteral("F_HYOKA_RIYU_BUN")}));
        QGridLayout* g = AddPage(QStringLiteral("1 試験"));
        g->addWidget(AddText(0, QStringLiteral("F_HYOKA_RIYU_BUN"), QString(), QStringLiteral("【理由】")), 0, 0);
        ok = new QPushButton(QStringLiteral("OK"), this);
        cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
        connect(ok, &QPushButton::clicked, this, &ModalTestScreen::cmdOK_Click);
        connect(cancel, &QPushButton::clicked, this, &ModalTestScreen::cmdCancel_Click);
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

protected:
    void LoadRecords(dao::Database& db) override
    {
        // Throws before the base class reads anything, so the opening fails with no record loaded.
        if (failLoad)
            throw vb::VbError(3021, QStringLiteral("読めません。"));
        ModalReportScreen::LoadRecords(db);
    }
    void showEvent(QShowEvent* e) override
    {
        ++shown;
        ModalReportScreen::showEvent(e);
    }
};

class ModalScreenTest : public IncomeTest {
protected:
    void TearDown() override
    {
        // Done here rather than in the test body, because TearDown also runs after a fatal
        // assertion has ended the test early.
        ModalTestScreen::failLoad = false;
        IncomeTest::TearDown();
    }
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(ModalScreenTest, ResultAndSaveFollowHowTheScreenCloses)
{
    // One row serves all three cases, and each starts from what the one before left. Cancel has to
    // come first, since it expects the original text to be still there.
    addNodeRow<ClsTShueki>(kIncome, {{"F_HYOKA_RIYU_BUN", vb::Variant(QStringLiteral("元"))}});
    struct Case {
        const char* how;
        int result;
        const char* stored;
    } cases[] = {
        {"cancel", 0, "元"},
        {"close box", 1, "閉"},
        {"ok", 1, "了"},
    };
    for (const Case& c : cases) {
        const QString how = QString::fromUtf8(c.how);
        // Set up before ShowForm, which returns only once the screen has closed.
        whenModal<ModalTestScreen>([how](ModalTestScreen& w) {
            // A sub-screen has no step bar and leaves the property window alone.
            EXPECT_FALSE(w.findChild<QWidget*>("picNavi")->isVisible());
            // Each way of closing enters its own text, so the stored value shows which run wrote
            // it; the text entered before cancelling must never reach the table.
            w.ImText1[0]->setText(how == "ok" ? "了" : how == "cancel" ? "消" : "閉");
            if (how == "cancel")
                w.cancel->click();
            else if (how == "ok")
                w.ok->click();
            else
                w.close();
        });
        ModalTestScreen w;
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome)), c.result) << c.how;
        EXPECT_EQ(w.Result(), c.result);
        EXPECT_EQ(shueki(kIncome, "F_HYOKA_RIYU_BUN"), QString::fromUtf8(c.stored)) << c.how;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ModalScreenTest, FailedOpeningGivesZeroShowsNothingAndWritesNothing)
{
    addNodeRow<ClsTShueki>(kIncome, {{"F_HYOKA_RIYU_BUN", vb::Variant(QStringLiteral("元"))}});
    ModalTestScreen::failLoad = true;
    ModalTestScreen::shown = 0;
    {
        ModalTestScreen w;
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome)), 0);
        EXPECT_EQ(ModalTestScreen::shown, 0);
        // Saving by hand after the failed opening must not overwrite the stored text with the
        // contents of a screen that never loaded.
        w.Save_Data();
    }
    EXPECT_EQ(shueki(kIncome, "F_HYOKA_RIYU_BUN"), "元");
    EXPECT_EQ(boxes.count(), 1);  // the error box, once
    // A node without a row: nothing is added either.
    {
        // failLoad is still set, so this opening stops in LoadRecords too. What counts is that
        // kIncome2, which has no T_SHUEKI row, does not gain one.
        ModalTestScreen w;
        EXPECT_EQ(w.ShowForm(reportFolder, int(report), int(kIncome2)), 0);
    }
    EXPECT_EQ(shueki(kIncome2, "F_HYOKA_RIYU_BUN"), "<none>");
}

#include "ModalScreenTest.moc"
