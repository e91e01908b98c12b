#pragma once

#include "shell/PrintTarget.h"

#include <QPainter>
#include <QPrinter>

// The system printer: the Qt print dialog, then one painter over the job.
// Copies and collation are left to the caller, which prints each copy itself.
class PrinterTarget : public PrintTarget {
public:
    PrinterTarget();

    void setPortrait() override;
    bool askChoice(QWidget* parent, int pageCount, PrintChoice& choice) override;
    bool startJob(const QString& jobName) override;
    void startPage(bool landscape) override;
    bool cancelled() const override;
    void drawPage(PageDocument& document, int page, const QRect& target) override;
    void endPage() override {}
    void endJob() override;
    void abortJob() override;

    QPrinter& printer() { return printer_; }

    // The printer chosen in the printer set-up, offered first by every later
    // print; empty: the system's default.
    static void setChosenPrinter(const QString& name);
    static QString chosenPrinter();

private:
    QPrinter printer_;
    QPainter painter_;
    bool firstPage_ = true;
};
