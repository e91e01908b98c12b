#pragma once

#include <QString>
#include <functional>
#include <memory>

class PageDocument;
class QRect;
class QWidget;

// What the user chose in the print dialog. Pages are numbered from 1.
struct PrintChoice {
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool collate = false;
};

// The printer side of a report print job. The program prints through a
// QPrinter and its dialog; tests give a target that records the calls.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    virtual void setPortrait() = 0;
    // The print dialog for a document of `pageCount` pages; false when
    // cancelled. An answer of "all pages" gives 1 to pageCount.
    virtual bool askChoice(QWidget* parent, int pageCount, PrintChoice& choice) = 0;
    // False when the job cannot start.
    virtual bool startJob(const QString& jobName) = 0;
    // The next sheet, in the page's own orientation. Raises vb::VbError when
    // the printer cannot take it.
    virtual void startPage(bool landscape) = 0;
    // The user (or the spooler) cancelled the job.
    virtual bool cancelled() const = 0;
    // Draws the document's page at the origin in `target` (twips).
    virtual void drawPage(PageDocument& document, int page, const QRect& target) = 0;
    virtual void endPage() = 0;
    virtual void endJob() = 0;
    // Drops the job the user cancelled: no further page, no job end.
    virtual void abortJob() = 0;
};

using PrintTargetMaker = std::function<std::unique_ptr<PrintTarget>()>;
// Replaces the maker; an empty one restores the system printer. Returns the previous one.
PrintTargetMaker SetPrintTargetMaker(PrintTargetMaker maker);
std::unique_ptr<PrintTarget> MakePrintTarget();
