/*
 * Offers preview, print, PDF and Excel output of one report. OpenReport has to succeed first: it
 * stores the folder and code and opens the database that the four handlers read. Each handler runs
 * its work through runLocked, which blocks the buttons meanwhile and shows a VbError in a box. A
 * document is built anew for each press, so nothing but the open database is carried from one
 * output to the next.
 */
#include "shell/frmArpTest.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/notice/MessageBox.h"
#include "platform/report/PageDocument.h"
#include "platform/vb/VbError.h"
#include "shell/PagePreview.h"
#include "shell/PrintHyoka.h"
#include "shell/PrintTarget.h"
#include "shell/ReportExport.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <numeric>

frmArpTest::frmArpTest(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ActiveReport"));
    auto* row = new QHBoxLayout(this);
    // One row per button ties its object name, caption and handler together; a further output
    // needs a row here and a slot.
    const struct {
        const char* name;
        const char* caption;
        void (frmArpTest::*slot)();
    } buttons[] = {
        {"Command1", "プレビュー", &frmArpTest::Command1_Click},
        {"Command2", "印刷", &frmArpTest::Command2_Click},
        {"cmdPDF", "PDF出力", &frmArpTest::cmdPDF_Click},
        {"cmdExport", "Excel出力", &frmArpTest::cmdExport_Click},
    };
    for (const auto& b : buttons) {
        // The captions hold Japanese text and are decoded as UTF-8; the object names are plain
        // ASCII.
        auto* button = new QPushButton(QString::fromUtf8(b.caption));
        button->setObjectName(QString::fromLatin1(b.name));
        button->setMinimumWidth(96);
        // Enter on the focused button presses it, as Space does.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
        // runLocked switches off exactly the buttons in this list, so a button left out would stay
        // live during a job.
        buttons_ << button;
    }
}

frmArpTest::~frmArpTest()
{
    // The database stays open between presses and is closed only with the window.
    CloseDB(db_);
}

bool frmArpTest::OpenReport(const QString& strFolder, std::int32_t lngCode)
{
    // Stored before opening, because the handlers and the export paths work from these two members
    // later.
    folder_ = strFolder;
    code_ = lngCode;
    try {
        // Nothing is made where the report has gone: the output would be an
        // empty database's, reported as done. The window says so and stays shut.
        if (OpenProjectDB(db_, folder_, QStringLiteral("H"), false))
            return true;
        const QString path = AddBackSlash(folder_) + QStringLiteral("QsHyoka.mdb");
        // The missing-database box is shown only if the file is really absent; a false result with
        // the file present returns without a box from here.
        if (!FileExists(path))
            ShowMissingDBMsg(path);
        return false;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

// The window opens only over an open report; after a failure the call simply returns.
void frmArpTest::ShowForm(const QString& strFolder, int lngCode)
{
    if (OpenReport(strFolder, lngCode))
        exec();
}

QString frmArpTest::PdfPath() const
{
    return folder_ + QStringLiteral("PDFExport.PDF");
}

QString frmArpTest::ExcelPath() const
{
    return folder_ + QStringLiteral("EXLExport.xlsx");
}

template <typename Work>
void frmArpTest::runLocked(Work work)
{
    // One job at a time: its progress window is the only live control. The
    // buttons going off take the focus away; it comes back to the one that
    // ran the job, so that Enter runs it again.
    const QPointer<QWidget> pressed = focusWidget();
    for (QPushButton* b : buttons_)
        b->setEnabled(false);
    // A VbError ends the job but not the window: it is shown, and the lines below still give the
    // buttons back.
    try {
        work();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    for (QPushButton* b : buttons_)
        b->setEnabled(true);
    // Focus returns after the buttons are enabled, as a disabled widget cannot take it. The
    // QPointer is null if the widget was destroyed during the job.
    if (pressed)
        pressed->setFocus(Qt::OtherFocusReason);
}

void frmArpTest::Command1_Click()
{
    runLocked([this] {
        // The `true` is passed for the preview alone; printing and both exports pass false.
        // Without a document nothing is shown.
        std::unique_ptr<PageDocument> document = BuildReportDocument(db_, code_, true, this);
        if (document)
            ShowPagePreview(*document, this);
    });
}

void frmArpTest::Command2_Click()
{
    runLocked([this] {
        const double scale = ReportPrintScale(db_, code_);
        std::unique_ptr<PageDocument> document = BuildReportDocument(db_, code_, false, this);
        if (!document)
            return;
        // The document is run before its pages are counted, since the count sizes the print order
        // below.
        document->run();
        std::unique_ptr<PrintTarget> target = MakePrintTarget();
        target->setPortrait();
        std::vector<int> order(std::size_t(document->pageCount()));
        // Each page once, in document order: three pages give 0, 1, 2.
        std::iota(order.begin(), order.end(), 0);
        PrintPages(*target, *document, order, scale, this);
    });
}

void frmArpTest::cmdPDF_Click()
{
    runLocked([this] {
        std::unique_ptr<PageDocument> document = BuildReportDocument(db_, code_, false, this);
        // The box appears only after the file has been written. The name is fixed, so each export
        // of a report goes to the same path.
        if (document && WriteReportExport(*document, ReportExportKind::Pdf, PdfPath(), this))
            ui::msgBox(ReportExportDoneText(ReportExportKind::Pdf) + QStringLiteral("\r\n") + PdfPath(),
                       ui::MsgIcon::Information);
    });
}

void frmArpTest::cmdExport_Click()
{
    runLocked([this] {
        std::unique_ptr<PageDocument> document = BuildReportDocument(db_, code_, false, this);
        // As with the PDF, a missing document or an export that returns false ends the job without
        // the completion box.
        if (document && WriteReportExport(*document, ReportExportKind::Excel, ExcelPath(), this))
            ui::msgBox(ReportExportDoneText(ReportExportKind::Excel) + QStringLiteral("\r\n") + ExcelPath(),
                       ui::MsgIcon::Information);
    });
}
