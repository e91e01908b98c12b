// The tree window's "ActiveReport" dialog as a person works it on a desktop:
// after a job the focus is on the button that ran it, so Enter runs the same
// job again.
#include "desktop/DesktopTreeTest.h"

#include "platform/report/ReportDocument.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreviewWindow.h"
#include "shell/PrintTarget.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"
#include "support/RecordingPrintTarget.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs each job button of the dialog once by a click and once by Enter, and checks where the focus
// is after each run. SetUp swaps the document and print target makers for ones that count builds
// and record print jobs, so the test can tell one run from two. A timer in the test closes the
// preview windows while a drive function works the dialog, and both write to locals that are
// checked once the dialog has gone.
class OutputDialogFocusTest : public DesktopTreeTest {
protected:
    void SetUp() override
    {
        DesktopTreeTest::SetUp();
        job.mayAsk = false;
        previousMaker_ = SetPageDocumentMaker([this](dao::Database&, std::int32_t, const PrintProgress&) {
            ++built;
            auto doc = std::make_unique<ReportDocument>();
            doc->addPage();
            return doc;
        });
        // Each call makes a new target, but all of them log into the one `job`, so its list grows
        // from job to job.
        previousTarget_ = SetPrintTargetMaker([this] { return std::make_unique<RecordingPrintTarget>(job); });
    }
    void TearDown() override
    {
        // Both installed makers capture this fixture, so they must be replaced before it is
        // destroyed.
        SetPageDocumentMaker(std::move(previousMaker_));
        SetPrintTargetMaker(std::move(previousTarget_));
        DesktopTreeTest::TearDown();
    }
    int built = 0;
    PrintJobLog job;

private:
    PageDocumentMaker previousMaker_;
    PrintTargetMaker previousTarget_;
};

}  // namespace

TEST_F(OutputDialogFocusTest, AfterAJobTheFocusStaysOnItsButtonAndEnterRunsItAgain)
{
    int previews = 0;
    // The viewer, whenever it shows, closed by the user's Escape.
    QTimer viewer;
    viewer.setInterval(20);
    QObject::connect(&viewer, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        // Escape goes to whatever holds the input focus, so a viewer that is not yet active is
        // left for a later tick.
        if (!qobject_cast<PagePreviewWindow*>(m) || QApplication::activeWindow() != m ||
            !desktop::holdsInputFocus(m))
            return;
        ++previews;
        // The key may destroy the viewer; the QPointer is then null and the fallback close is
        // skipped.
        const QPointer<QWidget> shown = m;
        desktop::escape();
        if (shown && shown->isVisible())
            shown->close();
    });
    viewer.start();

    QStringList found;
    const auto drive = [&](QWidget* dlg) {
        // What each job leaves behind, counted.
        const auto pdfs = [this] { return boxes.texts().filter(QStringLiteral("ＰＤＦ形式")).size(); };
        const auto excels = [this] { return boxes.texts().filter(QStringLiteral("エクセル形式")).size(); };
        const struct {
            const char* name;
            // A running total, so each step compares it with its own starting value: from 0, the
            // click makes it 1 and Enter 2.
            std::function<qsizetype()> done;
        } steps[] = {
            {"Command2", [this] { return job.jobs.size(); }},
            {"cmdPDF", pdfs},
            {"cmdExport", excels},
            {"Command1", [&] { return qsizetype(previews); }},
        };
        for (const auto& s : steps) {
            auto* b = dlg->findChild<QPushButton*>(QString::fromLatin1(s.name));
            if (!b) {
                found << QStringLiteral("no %1").arg(QLatin1String(s.name));
                continue;
            }
            const qsizetype before = s.done();
            desktop::click(b);
            desktop::waitUntil([&] { return s.done() == before + 1 && QApplication::activeWindow() == dlg; });
            if (!desktop::waitFocus(b))
                found << QStringLiteral("after %1 by a click the focus is on %2")
                             .arg(b->text(), QString::fromStdString(desktop::describe(QApplication::focusWidget())));
            // Read after the click's job, so that the check below counts Enter's build alone.
            const int builds = built;
            desktop::enter();
            desktop::waitUntil([&] { return s.done() == before + 2 && QApplication::activeWindow() == dlg; });
            // A click that ran nothing also fails here, as the total then stops at one above
            // `before`.
            if (s.done() != before + 2 || built != builds + 1)
                found << QStringLiteral("Enter after %1 ran another job").arg(b->text());
            if (!desktop::waitFocus(b))
                found << QStringLiteral("after %1 by Enter the focus is on %2")
                             .arg(b->text(), QString::fromStdString(desktop::describe(QApplication::focusWidget())));
        }
        dlg->close();
    };
    ModalPoll output(ModalPoll::Focused,
                     [](QWidget* m) { return m->windowTitle() == QStringLiteral("ActiveReport"); });
    const bool driven =
        output.run([this] { desktop::click(window.tree->button(QStringLiteral("cmdRptMenu"))); }, drive);
    viewer.stop();
    // Comes first because `found` is also empty when the dialog never opened.
    ASSERT_TRUE(driven) << "the output dialog did not open: " << output.fault().toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("\n")).toStdString();
    // Four buttons, each run twice; only Command2 adds to the print jobs and only Command1 to the
    // previews, hence 2 for each below.
    EXPECT_EQ(built, 8);
    EXPECT_EQ(job.jobs.size(), 2);
    EXPECT_EQ(previews, 2);
}
