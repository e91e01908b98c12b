#include "shell/PrinterTarget.h"

#include "shell/PageDocumentMaker.h"

#include "platform/vb/VbError.h"

#include <QPageLayout>
#include <QPrintDialog>

namespace {
QString& chosenPrinterName()
{
    static QString name;
    return name;
}
}  // namespace

PrinterTarget::PrinterTarget() : printer_(QPrinter::HighResolution)
{
    if (!chosenPrinterName().isEmpty())
        printer_.setPrinterName(chosenPrinterName());
    // Pages carry their own margins: they are drawn from the paper's corner.
    printer_.setFullPage(true);
}

void PrinterTarget::setChosenPrinter(const QString& name) { chosenPrinterName() = name; }

QString PrinterTarget::chosenPrinter() { return chosenPrinterName(); }

void PrinterTarget::setPortrait()
{
    printer_.setPageOrientation(QPageLayout::Portrait);
}

bool PrinterTarget::askChoice(QWidget* parent, int pageCount, PrintChoice& choice)
{
    QPrintDialog dialog(&printer_, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer_.printRange() == QPrinter::PageRange) {
        choice.fromPage = printer_.fromPage();
        choice.toPage = printer_.toPage();
    } else {
        choice.fromPage = 1;
        choice.toPage = pageCount;
    }
    choice.copies = printer_.copyCount();
    choice.collate = printer_.collateCopies();
    // Each copy is printed page by page here; the spooler must not repeat them.
    printer_.setCopyCount(1);
    return true;
}

bool PrinterTarget::startJob(const QString& jobName)
{
    printer_.setDocName(jobName);
    firstPage_ = true;
    return printer_.isValid();
}

void PrinterTarget::startPage(bool landscape)
{
    // The orientation holds for the sheet the next newPage (or the job's start) gives.
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (firstPage_) {
        // The painter starts with the first sheet, so that sheet has its page's orientation.
        if (!painter_.begin(&printer_))
            throw vb::VbError(482, QStringLiteral("プリンタ エラーです。"));
        firstPage_ = false;
    } else if (!printer_.newPage()) {
        throw vb::VbError(482, QStringLiteral("プリンタ エラーです。"));
    }
}

bool PrinterTarget::cancelled() const
{
    return printer_.printerState() == QPrinter::Aborted;
}

void PrinterTarget::drawPage(PageDocument& document, int page, const QRect& target)
{
    painter_.save();
    const double perTwip = printer_.resolution() / 1440.0;
    painter_.scale(perTwip, perTwip);
    document.renderPage(page, painter_, QRectF(target));
    painter_.restore();
}

void PrinterTarget::endJob()
{
    if (painter_.isActive())
        painter_.end();
}

void PrinterTarget::abortJob()
{
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
}
