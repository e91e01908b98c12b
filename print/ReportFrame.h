#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/PrintProgress.h"

class PageDocument;
class ReportDocument;
class clsPrintRpt;
namespace dao {
class Database;
}


// Builds the printed report from the caller's open report database: title
// page, chapters 1 to 3, chapters 4 to 7 in the heading's print order, the
// closing text and, when set, the catalogue pictures. Errors reach the
// caller; a cancelled run gives nullptr. The database is only read.
std::unique_ptr<ReportDocument> CrCreateFormHyoka(dao::Database& db, std::int32_t report,
                                                  const PrintProgress& progress = {});

// CrCreateFormHyoka as the page-document maker the print, preview and PDF
// commands take (installed by the program).
std::unique_ptr<PageDocument> MakeReportPageDocument(dao::Database& db, std::int32_t report,
                                                     const PrintProgress& progress);

// The order of chapters 4 to 7 over the report's evaluated groups, on a run
// whose state is read.
class ReportFrame {
public:
    explicit ReportFrame(clsPrintRpt& run);

    void PrintByGroup();
    void PrintByChapter();

    struct Group {
        std::int32_t code = 0;
        std::int32_t format = 0;
        bool mokutekiPrn = false;  // F_MOKUTEKI_PRN 1: no chapter 6 texts
        bool gaikyoPrn = false;    // F_GAIKYO_PRN 1: no chapter 7 text
    };
    // Groups of kind 1 that are evaluated, by F_ROW.
    const std::vector<Group>& groups() const { return groups_; }

private:
    struct Overview {
        std::int32_t node = 0;
        std::int32_t kind = 0;
        std::int32_t parent = 0;
        QString bukkenNo;
    };
    void loadGroup(const Group& g, int index);
    void printOverviews(const Group& g, bool leases);
    void printCondoOverview(const Group& g);
    bool hasMachinery(const Group& g) const;
    void chapterTitle(int number, const QString& words);
    std::vector<Overview> overviews(const Group& g) const;

    clsPrintRpt& run_;
    std::vector<Group> groups_;
};
