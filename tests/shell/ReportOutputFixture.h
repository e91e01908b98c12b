#pragma once

#include "ReportFolderFixture.h"
#include "support/RecordingPrintTarget.h"

#include "platform/report/ReportDocument.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PrintTarget.h"

#include <functional>
#include <memory>

// A report whose printout is the pages given, each build counted, and a
// printer job that records what it was given instead of printing.
class ReportOutputFixture : public ReportFolderTest {
protected:
    using Pages = std::function<std::unique_ptr<ReportDocument>()>;
    ReportOutputFixture(QString title, Pages pages) : title_(std::move(title)), pages_(std::move(pages)) {}

    void SetUp() override
    {
        ReportFolderTest::SetUp();
        job.mayAsk = false;  // the output dialog prints without asking
        makeReport(title_);
        if (HasFatalFailure())
            return;
        previousMaker_ = SetPageDocumentMaker([this](dao::Database&, std::int32_t, const PrintProgress&) {
            ++built;
            return pages_();
        });
        previousTarget_ = SetPrintTargetMaker([this] { return std::make_unique<RecordingPrintTarget>(job); });
    }
    void TearDown() override
    {
        SetPageDocumentMaker(std::move(previousMaker_));
        SetPrintTargetMaker(std::move(previousTarget_));
        ReportFolderTest::TearDown();
    }
    int built = 0;
    PrintJobLog job;

private:
    QString title_;
    Pages pages_;
    PageDocumentMaker previousMaker_;
    PrintTargetMaker previousTarget_;
};
