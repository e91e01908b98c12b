/*
 * Checks how a report is printed, previewed and exported, first by calling PrintHyoka directly and
 * then through the main window's commands. The base fixture replaces the program-wide makers of
 * print targets and page documents and the previewer with recording ones, and puts the earlier
 * ones back afterwards. A test scripts the dialog's answer in the log, runs the job, and then
 * reads from the logs which pages, rectangles and messages came of it. The command tests add a
 * main window, a tree window and an active report screen. The last two tests swap in a real
 * document or the program's own viewer and check the PDF file and the stored window position.
 */
#include "ReportFolderFixture.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include "common/IniFiles.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/WindowPos.h"
#include "common/widgets/ReportScreen.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/DialogRecorder.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/PagePreviewWindow.h"
#include "shell/PrintHyoka.h"
#include "shell/PrintTarget.h"

#include <QAction>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolBar>
#include <QRect>
#include <QTimer>

// What was asked of the documents made.
struct DocumentLog {
    int made = 0;
    // Stays equal to the number of documents made as long as each one is run exactly once.
    int runs = 0;
    int previews = 0;
    QStringList notices;        // what the made documents report
    bool progressLive = false;  // the maker was given a progress that goes on
};

// A report of a few A4 pages.
class FakeDocument : public PageDocument {
public:
    // Only a reference to the log is kept, so the log has to outlive the document. It belongs to
    // the fixture for that reason.
    FakeDocument(int pages, DocumentLog& log) : pages_(pages), log_(log) {}
    void run() override { ++log_.runs; }
    int pageCount() const override { return pages_; }
    // A4 in twips, the same for each page. The rectangles expected by the scale test are this size
    // times the print scale.
    QSizeF pageSize(int) const override { return {11906, 16838}; }
    void renderPage(int, QPainter&, const QRectF&) override {}
    QStringList notices() const override { return log_.notices; }

private:
    int pages_;
    DocumentLog& log_;
};

// What a print job did, and how the job's dialog and its spooler answer.
struct PrintLog {
    // The first three members are the script that the target reads, and the rest is what it
    // writes. Assigning a fresh PrintLog resets both halves, so the choice has to be set again
    // after each reset.
    bool dialogAccepts = true;
    PrintChoice choice;
    int cancelAtPage = 0;  // the job reads as cancelled once this page (from 1) started

    int dialogs = 0;
    bool portrait = false;
    QStringList jobs;
    std::vector<int> pages;
    std::vector<QRect> rects;
    std::vector<bool> yieldedBefore;  // whether a call queued by the previous page had run
    bool ended = false;
    bool aborted = false;
    std::vector<bool> landscape;  // per started sheet
    // The main window as the job saw it.
    bool printToolEnabled = true;
    // Both tool flags start as true, so a false can only come from a job that started while the
    // tool was disabled.
    bool previewToolEnabled = true;
    QString status;
};

// The maker returns a new target on each call, so the page count and the yield flag start afresh,
// while the log it writes to lives on in the fixture.
class RecordingTarget : public PrintTarget {
public:
    explicit RecordingTarget(PrintLog& log) : log_(log) {}
    void setPortrait() override { log_.portrait = true; }
    bool askChoice(QWidget*, int, PrintChoice& choice) override
    {
        ++log_.dialogs;
        // The caller's choice is overwritten only when the dialog is accepted. After a refusal it
        // stays as it was passed in.
        if (log_.dialogAccepts)
            choice = log_.choice;
        return log_.dialogAccepts;
    }
    bool startJob(const QString& name) override
    {
        log_.jobs << name;
        // The tools and the status are sampled here because they are back to normal by the time
        // the command returns. Tests that call PrintHyoka directly make no main window, and for
        // them the defaults stay.
        if (frmMain* w = frmMain::instance()) {
            log_.printToolEnabled = w->Tool(QStringLiteral("ID_FILE_PRINT"))->isEnabled();
            log_.previewToolEnabled = w->Tool(QStringLiteral("ID_FILE_PREVIEW"))->isEnabled();
            log_.status = w->StatusText(QStringLiteral("Status"));
        }
        return true;
    }
    void startPage(bool landscape) override
    {
        ++started_;
        log_.landscape.push_back(landscape);
        // Records whether the call queued by the previous drawPage has run by now. That happens
        // only if the event loop turned between the two pages.
        log_.yieldedBefore.push_back(queuedRan_);
    }
    // Counts started pages, not drawn ones. With cancelAtPage 3 the job reads as cancelled after
    // the third startPage, when only two pages have been drawn.
    bool cancelled() const override { return log_.cancelAtPage != 0 && started_ >= log_.cancelAtPage; }
    void drawPage(PageDocument&, int page, const QRect& rect) override
    {
        log_.pages.push_back(page);
        log_.rects.push_back(rect);
        // The flag is cleared and a zero timer is left to set it again. If the job went straight
        // on to the next page, the timer could not fire and startPage would log false.
        queuedRan_ = false;
        QTimer::singleShot(0, &context_, [this] { queuedRan_ = true; });
    }
    void endPage() override {}
    void endJob() override { log_.ended = true; }
    void abortJob() override { log_.aborted = true; }

private:
    PrintLog& log_;
    QObject context_;  // a call still queued when the job is gone is dropped
    int started_ = 0;
    // The first page has none before it to wait for, so it counts as yielded.
    bool queuedRan_ = true;
};

// A report screen that counts its saves.
class PrintStubScreen : public QWidget, public ReportScreen {
    Q_OBJECT
public:
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    void Save_Data() override { ++saves; }
    int saves = 0;
};

// A value screen as an export meets it: a price box whose typed figure
// reaches the report's database only when the screen saves.
class ValueStubScreen : public QWidget, public ReportScreen {
    Q_OBJECT
public:
    ValueStubScreen(const QString& folder, std::int32_t report) : folder_(folder), report_(report)
    {
        price = new QLineEdit(this);
        price->setGeometry(10, 10, 160, 24);
    }
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    // The figure goes into the report's print scale column, from which the test's document maker
    // reads it back. Text that is not a number would be stored as 0. When the database does not
    // open, nothing is written.
    void Save_Data() override
    {
        dao::Database db;
        if (!OpenProjectDB(db, folder_, QStringLiteral("H"), false))
            return;
        db.execute(QStringLiteral("UPDATE T_HYODAI SET F_PRINT_SCALE = ? WHERE F_LINK_CODE = ?"),
                   {vb::Variant(price->text().toDouble()), vb::Variant(report_)});
        CloseDB(db);
    }
    QLineEdit* price = nullptr;

private:
    QString folder_;
    std::int32_t report_;
};

// The tree window as the print command reaches it.
class PrintStubMenu : public QWidget {
    Q_OBJECT
public:
    // Invokable so that the print command can call it by name on whatever window is loaded as
    // "frmMenu".
    Q_INVOKABLE void ReCalc() { ++recalcs; }
    int recalcs = 0;
};

class PrintHyokaTest : public ReportFolderTest {
protected:
    void SetUp() override
    {
        ReportFolderTest::SetUp();
        makeReport(QStringLiteral("競売第3号"));
        // A failed ASSERT inside makeReport leaves only that function, so the failure has to be
        // tested here to keep SetUp from going on without a report.
        if (HasFatalFailure())
            return;
        // Each setter hands back the maker that was in force, which TearDown needs in order to
        // restore it.
        previousTarget_ = SetPrintTargetMaker([this] { return std::make_unique<RecordingTarget>(log); });
        previousMaker_ = SetPageDocumentMaker([this](dao::Database&, std::int32_t code, const PrintProgress& progress) {
            madeFor.push_back(code);
            // Either progress callback may be empty and is tested before it is called. A true from
            // pageStarted means that the build should go on, and progressLive records that answer.
            if (progress.groupStarted)
                progress.groupStarted(1, 2);
            docs.progressLive = progress.pageStarted && progress.pageStarted(1);
            ++docs.made;
            // The page count is read when the document is made, so a test can change it up to the
            // moment it starts the job.
            return std::make_unique<FakeDocument>(pages, docs);
        });
        previousPreviewer_ = SetPagePreviewer([this](PageDocument&, QWidget*) { ++docs.previews; });
    }
    void TearDown() override
    {
        // The recording makers capture this fixture. Left installed, they would refer to a
        // destroyed object when the next job runs.
        SetPrintTargetMaker(std::move(previousTarget_));
        SetPageDocumentMaker(std::move(previousMaker_));
        SetPagePreviewer(std::move(previousPreviewer_));
        ReportFolderTest::TearDown();
    }
    int pages = 4;
    PrintLog log;
    std::vector<std::int32_t> madeFor;
    DocumentLog docs;

private:
    PrintTargetMaker previousTarget_;
    PageDocumentMaker previousMaker_;
    PagePreviewer previousPreviewer_;
};

// Dialog pages count from 1 and document pages from 0. Pages 2 to 3 in two copies therefore give
// 1, 1, 2, 2 when uncollated and 1, 2, 1, 2 when collated. The range 3 to 9 ends at the fourth and
// last page, giving 2, 3.
TEST_F(PrintHyokaTest, CopiesOfAPageRangeComeInDialogOrderUncollatedOrCollated)
{
    const struct {
        PrintChoice choice;
        std::vector<int> pages;  // document pages, from 0
    } cases[] = {
        {{2, 3, 2, false}, {1, 1, 2, 2}},
        {{2, 3, 2, true}, {1, 2, 1, 2}},
        {{1, 4, 1, false}, {0, 1, 2, 3}},
        {{3, 9, 1, true}, {2, 3}},  // a range past the end stops at the last page
    };
    for (const auto& c : cases) {
        log = PrintLog{};
        log.choice = c.choice;
        PrintHyoka(0, folder, report);
        EXPECT_EQ(log.pages, c.pages) << c.choice.fromPage << "-" << c.choice.toPage << " x" << c.choice.copies;
        EXPECT_EQ(log.jobs, QStringList{QStringLiteral("競売評価書")});
        EXPECT_TRUE(log.portrait);
        EXPECT_TRUE(log.ended);
    }
    // Four cases made four documents, and each was run once. Two copies of a page come from the
    // same document and do not build it again.
    EXPECT_EQ(docs.runs, docs.made);
    EXPECT_EQ(docs.made, 4);
    EXPECT_EQ(madeFor.back(), report);
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST_F(PrintHyokaTest, PagesAreDrawnAtThePrintScaleAndZeroMeansFullSize)
{
    const struct {
        double scale;
        QRect rect;
    } cases[] = {
        {0, QRect(0, 0, 11906, 16838)},
        {100, QRect(0, 0, 11906, 16838)},
        {90, QRect(0, 0, 10715, 15154)},  // 10715.4 and 15154.2
    };
    for (const auto& c : cases) {
        // PrintHyoka is given only the folder and the report code, so the scale has to be in place
        // before the job starts.
        setPrintScale(c.scale);
        log = PrintLog{};
        log.choice = {1, 2, 1, false};
        PrintHyoka(0, folder, report);
        // Checked before the loop, which would otherwise pass without comparing anything if no
        // page had been drawn.
        ASSERT_EQ(log.rects.size(), 2u) << c.scale;
        for (const QRect& r : log.rects)
            EXPECT_EQ(r, c.rect) << c.scale;
    }
    // The ratio turns the stored percentage into a factor: 90 becomes 0.9, and 0 becomes 1.0 so
    // that a report without a scale does not shrink to nothing.
    EXPECT_DOUBLE_EQ(PrintScaleRatio(0), 1.0);
    EXPECT_DOUBLE_EQ(PrintScaleRatio(90), 0.9);
}

TEST_F(PrintHyokaTest, TheEventLoopTurnsBeforeEveryPageAndACancelledJobStopsAtOnce)
{
    log.choice = {1, 4, 1, false};
    PrintHyoka(0, folder, report);
    // The first true is the starting value of the flag. The other three show that the loop turned
    // between the pages.
    EXPECT_EQ(log.yieldedBefore, (std::vector<bool>{true, true, true, true}));

    // Cancelled while the third page starts: two pages, and the job is not ended.
    log = PrintLog{};
    log.choice = {1, 4, 1, false};
    log.cancelAtPage = 3;
    PrintHyoka(0, folder, report);
    EXPECT_EQ(log.pages, (std::vector<int>{0, 1}));
    // endJob belongs to a job that ran through to its last page, so a cancelled one must not reach
    // it.
    EXPECT_FALSE(log.ended);

    // A cancelled print dialog starts no job.
    log = PrintLog{};
    log.dialogAccepts = false;
    PrintHyoka(0, folder, report);
    EXPECT_EQ(log.dialogs, 1);
    EXPECT_TRUE(log.jobs.isEmpty());
    EXPECT_TRUE(log.pages.empty());
}

TEST_F(PrintHyokaTest, PreviewShowsTheViewerAndOtherModesAndUnopenedFoldersPrintNothing)
{
    PrintHyoka(1, folder, report);
    EXPECT_EQ(docs.previews, 1);
    EXPECT_EQ(log.dialogs, 0);

    PrintHyoka(2, folder, report);
    // The count of 2 includes the preview above: mode 2 still builds its document, but neither
    // shows it nor opens the print dialog.
    EXPECT_EQ(docs.made, 2);
    EXPECT_EQ(docs.previews, 1);
    EXPECT_EQ(log.dialogs, 0);

    // Emptied so that the check below speaks for the unopened folder alone. The maker must not
    // even be called, and the failure stays silent.
    madeFor.clear();
    PrintHyoka(0, dir.file("nowhere") + QLatin1Char('/'), report);
    EXPECT_TRUE(madeFor.empty());
    EXPECT_EQ(log.dialogs, 0);
    EXPECT_TRUE(boxes.requests().isEmpty());
}

// The build is told a progress that goes on until cancelled; what the pages
// could not show is told once before the preview.
TEST_F(PrintHyokaTest, TheBuildSeesProgressAndUnreadablePicturesAreToldOnce)
{
    docs.notices = {QStringLiteral("a.wmf"), QStringLiteral("b.jpg")};
    PrintHyoka(1, folder, report);
    EXPECT_TRUE(docs.progressLive);
    EXPECT_EQ(docs.previews, 1);
    // Two unreadable pictures give one message that lists both names, not one message for each.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("次の画像ファイルは読み込めないため、枠とファイル名だけを印刷します。\r\n"
                                                "a.wmf\r\nb.jpg"));
}

class PrintCommandTest : public PrintHyokaTest {
protected:
    void SetUp() override
    {
        PrintHyokaTest::SetUp();
        // The print command takes no arguments. The folder and the report it works on come from
        // this shared state.
        SetDatFolder(folder);
        SetCurrentItemCode(report);
        w = new frmMain;
        w->confirmClose = false;
        w->resize(900, 600);
        w->show();
        menu = new PrintStubMenu;
        SetFormClassName(menu, QStringLiteral("frmMenu"));
        screen = new PrintStubScreen;
        SetFormClassName(screen, QStringLiteral("frmH10"));
        w->AddChild(screen);
        screen->show();
        // The command goes by the active child window, so the screen is activated explicitly. The
        // list is in creation order, which makes the window just added the last one.
        w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
        log.choice = {1, 1, 1, false};
    }
    void TearDown() override
    {
        UnloadQuietly(menu);
        // The current item code is shared by the whole program and would otherwise still point at
        // this test's report.
        SetCurrentItemCode(0);
        PrintHyokaTest::TearDown();
    }
    // Returns the texts of all boxes in the order they appeared. Comparing with a list of one text
    // thus also proves that nothing else was asked.
    QStringList questions() const
    {
        QStringList texts;
        for (const ui::MsgRequest& r : boxes.requests())
            texts << r.text;
        return texts;
    }

    frmMain* w = nullptr;
    PrintStubMenu* menu = nullptr;
    PrintStubScreen* screen = nullptr;
};

TEST_F(PrintCommandTest, TheAnswerToTheRecalculationQuestionDecidesWhatHappens)
{
    const struct {
        ui::MsgResult answer;
        int recalcs;
        int jobs;
    } cases[] = {
        {ui::MsgResult::No, 0, 1},
        {ui::MsgResult::Yes, 1, 1},
        {ui::MsgResult::Cancel, 0, 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        log = PrintLog{};
        log.choice = {1, 1, 1, false};
        menu->recalcs = 0;
        // The answer is queued before the command is dispatched, because the question is asked and
        // answered inside that call.
        boxes.answer(c.answer);
        w->Dispatch(QStringLiteral("ID_FILE_PRINT"));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("再計算しますか？"));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Question);
        EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::YesNoCancel);
        // No prints without recalculating, Yes recalculates once and then prints, and Cancel does
        // neither. The tools and the status must be back to normal after all three.
        EXPECT_EQ(menu->recalcs, c.recalcs) << int(c.answer);
        EXPECT_EQ(log.jobs.size(), c.jobs) << int(c.answer);
        EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_PRINT"))->isEnabled());
        EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_PREVIEW"))->isEnabled());
        EXPECT_EQ(w->StatusText(QStringLiteral("Status")), QString());
    }
    // The active screen was saved before each question.
    EXPECT_EQ(screen->saves, 3);
    // While printing both tools were off and the status said so.
    boxes.answer(ui::MsgResult::No);
    w->Dispatch(QStringLiteral("ID_FILE_PRINT"));
    EXPECT_FALSE(log.printToolEnabled);
    EXPECT_FALSE(log.previewToolEnabled);
    EXPECT_EQ(log.status, QStringLiteral("印刷しています..."));
}

TEST_F(PrintCommandTest, PreviewAsksTheSameAndShowsTheViewer)
{
    boxes.answer(ui::MsgResult::No);
    w->Dispatch(QStringLiteral("ID_FILE_PREVIEW"));
    EXPECT_EQ(questions(), QStringList{QStringLiteral("再計算しますか？")});
    EXPECT_EQ(docs.previews, 1);
    EXPECT_TRUE(log.jobs.isEmpty());
    EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_PREVIEW"))->isEnabled());
}

TEST_F(PrintCommandTest, FromAnyOtherWindowNothingIsAskedOrPrinted)
{
    // The report screen is still open behind this window. That it is loaded is not enough, because
    // the command looks at the active window.
    auto* home = new QWidget;
    SetFormClassName(home, QStringLiteral("frmHome"));
    w->AddChild(home);
    home->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
    for (const char* id : {"ID_FILE_PRINT", "ID_FILE_PREVIEW"}) {
        w->Dispatch(QString::fromUtf8(id));
        EXPECT_TRUE(boxes.requests().isEmpty()) << id;
        EXPECT_TRUE(madeFor.empty()) << id;
        EXPECT_EQ(menu->recalcs, 0);
        EXPECT_TRUE(w->Tool(QString::fromUtf8(id))->isEnabled());
        EXPECT_EQ(w->StatusText(QStringLiteral("Status")), QString());
    }
}

TEST_F(PrintCommandTest, WithoutAReportPrinterTheCommandStopsAfterTheQuestion)
{
    // An empty maker stands for a program that has no report printer. The fixture keeps the one to
    // restore, so the returned maker can be dropped.
    SetPageDocumentMaker({});
    boxes.answer(ui::MsgResult::Yes);
    w->Dispatch(QStringLiteral("ID_FILE_PRINT"));
    EXPECT_EQ(questions(), QStringList{QStringLiteral("再計算しますか？")});
    // The answer was Yes, yet nothing was recalculated: the maker is looked for before the
    // recalculation begins.
    EXPECT_EQ(menu->recalcs, 0);
    EXPECT_EQ(log.dialogs, 0);
    EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_PRINT"))->isEnabled());
}

TEST_F(PrintCommandTest, WithoutTheTreeWindowYesStillPrints)
{
    UnloadQuietly(menu);
    // Cleared so that TearDown does not unload the same window a second time.
    menu = nullptr;
    QApplication::processEvents();
    boxes.answer(ui::MsgResult::Yes);
    w->Dispatch(QStringLiteral("ID_FILE_PRINT"));
    // Without a window named "frmMenu" the recalculation is left out and the job goes on.
    EXPECT_EQ(log.jobs.size(), 1);
}

// PDF出力 on the report tool bar, pressed while a value screen shows a figure
// just typed: the file is built from what the screen shows, and is titled as
// a printed report's PDF.
TEST_F(PrintCommandTest, PdfOutputExportsWhatTheOpenScreenShows)
{
    auto* value = new ValueStubScreen(folder, report);
    SetFormClassName(value, QStringLiteral("frmH40"));
    w->AddChild(value);
    value->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
    w->DispToolbar(1);
    value->price->setFocus();
    // Typing changes only the edit box. The database keeps the old figure until the screen's
    // Save_Data runs.
    keys::type(QStringLiteral("75"), value->price);
    ASSERT_EQ(value->price->text(), QStringLiteral("75"));

    // Stays at -1 if the maker is never called or finds no row. Reading 75 therefore proves that
    // the screen was saved before the document was built.
    double built = -1;
    SetPageDocumentMaker([&](dao::Database& db, std::int32_t code, const PrintProgress&) {
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_PRINT_SCALE FROM T_HYODAI WHERE F_LINK_CODE = ?"),
                                            {vb::Variant(code)});
        built = rs.eof() ? -1 : rs.value(0).toDouble();
        // A real document is returned here, since the export has to write an actual PDF file.
        return std::make_unique<ReportDocument>();
    });
    const QString pdf = dir.file("out.pdf");
    ui::DialogRecorder dialogs;
    // The path is queued ahead because the file dialog is answered during the click.
    dialogs.acceptPath(pdf);
    QToolBar* bar = w->Bar(QStringLiteral("評価ツールバー"));
    ASSERT_NE(bar, nullptr);
    // The whole bar in sight, as on the laptop's screen.
    w->resize(1360, 700);
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    // This is null when the action is not on this bar, and the button is hidden when the bar is
    // too narrow for it. Both are ruled out before the click.
    QWidget* button = bar->widgetForAction(w->Tool(QStringLiteral("ID_OUTPUT_PDF")));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    mouse::click(button);

    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(built, 75.0);
    const QByteArray bytes = fileContents(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // A PDF text string that begins with the bytes FE FF is UTF-16 with the high byte first, so
    // the title is compared as raw bytes.
    const QByteArray title = QByteArray("/Title (\xFE\xFF") + QByteArray::fromHex("7af658f28a554fa166f8") + ')';
    EXPECT_TRUE(bytes.contains(title));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ＰＤＦ形式エクスポートが完了しました。\r\n") + pdf);
}

// The preview opens where the user last closed it, at the size left, however
// it was closed.
TEST_F(PrintCommandTest, ThePreviewOpensWhereItWasLastClosed)
{
    SetPagePreviewer({});  // the program's own viewer
    w->move(0, 0);         // its bars out of the preview's way
    w->DispToolbar(1);
    w->resize(1360, 700);
    QApplication::processEvents();
    QToolBar* bar = w->Bar(QStringLiteral("評価ツールバー"));
    ASSERT_NE(bar, nullptr);
    QWidget* button = bar->widgetForAction(w->Tool(QStringLiteral("ID_FILE_PREVIEW")));
    ASSERT_NE(button, nullptr);
    boxes.answer(ui::MsgResult::No);

    // Runs `act` on the viewer once the window system shows it.
    const auto whenViewerShows = [](std::function<void(PagePreviewWindow&)> act) {
        // The viewer is modal, so the click that opens it returns only after it has closed. The
        // action is therefore set up beforehand and run by a timer inside the viewer's own event
        // loop.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            auto* viewer = qobject_cast<PagePreviewWindow*>(QApplication::activeModalWidget());
            if (!viewer || !viewer->isVisible())
                return;
            poll->deleteLater();
            // Stopped before the action runs, because the action processes events and the timer
            // could otherwise start it a second time. The deletion is deferred, as this code still
            // runs inside the timer's own signal.
            poll->stop();
            act(*viewer);
        });
        poll->start(0);
    };
    const QString section = QStringLiteral("PagePreviewWindow");
    const QPoint place(300, 250);
    const QSize size(860, 420);  // above the window's least width
    QPoint firstPlace;
    whenViewerShows([&](PagePreviewWindow& viewer) {
        // Stays at the null point if the action never ran, which the assertion after the click
        // reports.
        firstPlace = viewer.pos();
        // Moved and sized by the user, then closed by 閉じる.
        viewer.move(place);
        viewer.resize(size);
        for (QPushButton* b : viewer.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("閉じる"))
                mouse::click(b);
    });
    // Nothing may be stored before the first preview. Otherwise the values read below could come
    // from an earlier run.
    EXPECT_TRUE(ReadIni(section, QStringLiteral("FormTop"), WindowPosFile(), QString()).isEmpty());
    mouse::click(button);
    ASSERT_FALSE(firstPlace.isNull()) << "the viewer did not show";
    const ScreenMetrics m = GetScreenMetrics(w);
    // Positions and sizes are stored in twips and not in pixels. At 15 twips to the pixel, the top
    // of 250 is written as 3750 and the width of 860 as 12900.
    EXPECT_EQ(ReadIni(section, QStringLiteral("FormTop"), WindowPosFile(), QString()).toDouble(),
              place.y() * m.twipsPerPixelY);
    EXPECT_EQ(ReadIni(section, QStringLiteral("FormLeft"), WindowPosFile(), QString()).toDouble(),
              place.x() * m.twipsPerPixelX);
    EXPECT_EQ(ReadIni(section, QStringLiteral("FormWidth"), WindowPosFile(), QString()).toDouble(),
              size.width() * m.twipsPerPixelX);
    EXPECT_EQ(ReadIni(section, QStringLiteral("FormState"), WindowPosFile(), QString()), QStringLiteral("0"));

    // Opened again: there, and closed by Esc it stays stored.
    QRect second;
    whenViewerShows([&](PagePreviewWindow& viewer) {
        // Taken before Esc is sent, so it is the place where the viewer opened and not the one
        // where it was closed.
        second = QRect(viewer.pos(), viewer.size());
        keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), &viewer);
    });
    mouse::click(button);
    EXPECT_EQ(second, QRect(place, size));
    // Closing by Esc writes the same place again or leaves it alone. Either way the stored value
    // must still match.
    EXPECT_EQ(ReadIni(section, QStringLiteral("FormTop"), WindowPosFile(), QString()).toDouble(),
              place.y() * m.twipsPerPixelY);
}

#include "PrintHyokaTest.moc"
