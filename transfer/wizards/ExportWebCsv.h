#pragma once

#include "platform/dao/Database.h"
#include "transfer/frame/TransferItem.h"
#include "transfer/frame/TransferRun.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The appraiser of the first line of both web CSV files.
struct WebCsvAppraiser {
    double code = 0;       // an empty code box counts as 0
    QString familyName;    // 姓
    QString givenName;     // 名
};

// The run of the web CSV export wizard, without widgets: both files are
// written in the work folder, one line per checked report in the file of its
// first evaluated group, and copied to the destination when they received a
// report line. Every refusal and failure is told in a box and ends the run
// without the closing "完了しました。".
class ExportWebCsv {
public:
    explicit ExportWebCsv(TransferRun& run) : run_(run) {}
    ~ExportWebCsv();
    ExportWebCsv(const ExportWebCsv&) = delete;
    ExportWebCsv& operator=(const ExportWebCsv&) = delete;

    TransferRun::Outcome Run(const std::vector<TransferItem>& items, const QString& sourceFolder,
                             const QString& destinationFolder, const WebCsvAppraiser& appraiser);

    // One report: at most one line, from its first evaluated group by F_ROW.
    void ExportWebCsvReport(std::int32_t report);

    // "totitate.csv" or "mansion.csv" by the group's report format.
    static QString GetWebCsvFileName(int format);
    // The code zero-padded to five digits (all digits when longer), then the
    // family name, "　" and the given name under the text-field rules, not cut.
    static void WriteHyokainLine(clsWebFmt2013& writer, const WebCsvAppraiser& appraiser);

    int MansionLines() const { return mansionLines_; }
    int TotitateLines() const { return totitateLines_; }

private:
    bool openWriter(std::unique_ptr<clsWebFmt2013>& writer, const QString& path, const WebCsvAppraiser& appraiser);
    void copyFiles(const QString& destinationFolder);
    void closeAll();

    TransferRun& run_;
    dao::Database db_;
    std::unique_ptr<clsWebFmt2013> mansion_;
    std::unique_ptr<clsWebFmt2013> totitate_;
    int mansionLines_ = 0;
    int totitateLines_ = 0;
};
