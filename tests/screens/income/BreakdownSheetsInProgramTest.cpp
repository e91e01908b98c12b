// The breakdown screens' preview and print buttons with the printer the
// program installs: the sheets built from what the screen saved, a landscape
// and a portrait sheet, page numbers from the heading, one print job.
#include "IncomeFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/report/ReportDocument.h"
#include "print/BreakdownSheets.h"
#include "screens/general/RentRollGrid.h"
#include "screens/income/BreakdownPrint.h"
#include "screens/income/BreakdownScreen.h"
#include "screens/income/IncomeForms.h"
#include "shell/PagePreview.h"
#include "shell/PagePreviewWindow.h"
#include "shell/PrintTarget.h"
#include "shell/SheetPrint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

// Stands in for the printer: it draws nothing and logs the calls that shape a job. setPortrait
// logs "portrait" while an upright page logs "upright", so the log tells the printer's setting
// apart from the orientation given to a page.
class CountingTarget : public PrintTarget {
public:
    // Keeps a reference, not a copy, so the list must outlive the target. The fixture owns the
    // list, and the targets its maker builds append to the same one.
    explicit CountingTarget(QStringList& log) : log_(log) {}
    void setPortrait() override { log_ << "portrait"; }
    // Answers in place of the print dialog with the whole range, 1 to pages, and one copy.
    // Returning true lets the job go on without a user.
    bool askChoice(QWidget*, int pages, PrintChoice& choice) override
    {
        choice.fromPage = 1;
        choice.toPage = pages;
        choice.copies = 1;
        return true;
    }
    bool startJob(const QString& name) override
    {
        log_ << "job " + name;
        return true;
    }
    void startPage(bool landscape) override { log_ << (landscape ? "landscape" : "upright"); }
    bool cancelled() const override { return false; }
    void drawPage(PageDocument&, int, const QRect&) override {}
    void endPage() override {}
    void endJob() override { log_ << "end"; }
    void abortJob() override {}

private:
    QStringList& log_;
};

class BreakdownSheetsInProgramTest : public IncomeTest {
protected:
    // The printer, the target maker and the previewer are installed after the base fixture is up.
    // The two lambdas capture this, so TearDown has to take them out again before the fixture
    // goes.
    void SetUp() override
    {
        IncomeTest::SetUp();
        RegisterIncomeForms();
        SetBreakdownSheetPrinter(SheetPrinter(MakeBreakdownSheet));
        previousTarget = SetPrintTargetMaker([this] { return std::make_unique<CountingTarget>(printed); });
        previousViewer = SetPagePreviewer([this](PageDocument& document, QWidget*) {
            // The dump can be read from a ReportDocument alone. A failed ASSERT leaves just this
            // lambda, and the missing entries in viewed and dumps then fail the test body.
            auto* report = dynamic_cast<ReportDocument*>(&document);
            ASSERT_TRUE(report);
            const QString dump = report->dump();
            // One entry for each page, starting with its index in the document. Two one-page
            // sheets therefore give "0 landscape" and "0 portrait"; a second page would add an
            // entry starting with 1.
            for (int p = 0; p < document.pageCount(); ++p)
                viewed << QStringLiteral("%1 %2").arg(p).arg(
                    document.pageSize(p).width() > document.pageSize(p).height() ? "landscape" : "portrait");
            dumps << dump;
            if (qEnvironmentVariableIsSet("QS_SHOTS")) {  // the viewer as shown, for a look by hand
                PagePreviewWindow window(document);
                window.resize(1100, 800);
                window.show();
                QApplication::processEvents();
                window.grab().save(QStringLiteral("%1/sheet-preview-%2.png")
                                       .arg(qEnvironmentVariable("QS_SHOTS"))
                                       .arg(dumps.size()));
            }
        });
    }
    // Puts the earlier maker and previewer back while this object is still alive, then lets the
    // base fixture finish. The sheet printer is simply emptied.
    void TearDown() override
    {
        SetBreakdownSheetPrinter({});
        SetPrintTargetMaker(std::move(previousTarget));
        SetPagePreviewer(std::move(previousViewer));
        IncomeTest::TearDown();
    }

    QStringList viewed, dumps, printed;
    PrintTargetMaker previousTarget;
    PagePreviewer previousViewer;
};

}  // namespace

TEST_F(BreakdownSheetsInProgramTest, PreviewAndPrintButtonsShowTheSheetsOfWhatWasTyped)
{
    // The heading holds the page number settings: with the format "-#-" and the start 7, the first
    // page reads "-7-".
    hdb.execute("UPDATE T_HYODAI SET F_PAGE_NO_CHK = 1, F_PAGE_NO_FORMAT = ?, F_PAGE_START = 7 WHERE F_LINK_CODE = ?",
                {vb::Variant(QStringLiteral("-#-")), vb::Variant(report)});
    // The order matters below: dumps[0] is the sheet of frmH75 and dumps[1] that of frmH76.
    for (const char* form : {"frmH75", "frmH76"}) {
        QWidget* w = NewFormByName(QString::fromUtf8(form));
        auto* s = qobject_cast<BreakdownScreen*>(w);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->Open(reportFolder, report, kIncome));
        s->vaSpread1()->setTextAt(3, 1, QStringLiteral("見本室"));
        // The text is put in by code, so the test itself calls the roll's handler for a changed
        // cell.
        s->Roll().CellChanged(3, 1);
        s->PreviewButton()->click();
        s->PrintButton()->click();
        s->cmdCancel_Click();
        ReleaseForm(w);
    }
    EXPECT_EQ(viewed, (QStringList{"0 landscape", "0 portrait"}));
    ASSERT_EQ(dumps.size(), 2);
    EXPECT_TRUE(dumps[0].contains("収入・費用項目設定"));
    EXPECT_TRUE(dumps[0].contains("見本室"));
    EXPECT_TRUE(dumps[0].contains(" -7-"));
    EXPECT_TRUE(dumps[1].contains("別表－収益還元法適用物件データシート"));
    EXPECT_TRUE(dumps[1].contains("見本室"));
    // Again 7, not 8: the second sheet is a document of its own and counts from the start number
    // anew.
    EXPECT_TRUE(dumps[1].contains(" -7-"));
    // The preview clicks leave no trace here. "portrait" comes before the second job's name
    // because the printer is set before the job starts, and the landscape sheet makes no such
    // call. One page line between "job" and "end" means one page per job.
    EXPECT_EQ(printed, (QStringList{"job 競売評価書", "landscape", "end", "portrait", "job 競売評価書", "upright", "end"}));
}
