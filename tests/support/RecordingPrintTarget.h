#pragma once

#include "shell/PrintTarget.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QStringList>
#include <vector>

// What a print job did, recorded where a printer would have printed it.
struct PrintJobLog {
    bool accepts = true;      // the print dialog's answer, with `choice`
    bool mayAsk = true;       // false: a print that must not ask fails the test when it asks
    PrintChoice choice;
    bool portrait = false;
    QStringList jobs;
    std::vector<int> pages;
    std::vector<bool> landscape;  // per started sheet
    std::vector<QRect> rects;
    bool ended = false;
};

class RecordingPrintTarget : public PrintTarget {
public:
    explicit RecordingPrintTarget(PrintJobLog& log) : log_(log) {}
    void setPortrait() override { log_.portrait = true; }
    bool askChoice(QWidget*, int, PrintChoice& choice) override
    {
        if (!log_.mayAsk) {
            ADD_FAILURE() << "the print asked for a choice";
            return false;
        }
        if (log_.accepts)
            choice = log_.choice;
        return log_.accepts;
    }
    bool startJob(const QString& name) override
    {
        log_.jobs << name;
        return true;
    }
    void startPage(bool landscape) override { log_.landscape.push_back(landscape); }
    bool cancelled() const override { return false; }
    void drawPage(PageDocument&, int page, const QRect& rect) override
    {
        log_.pages.push_back(page);
        log_.rects.push_back(rect);
    }
    void endPage() override {}
    void endJob() override { log_.ended = true; }
    void abortJob() override {}

private:
    PrintJobLog& log_;
};
