#pragma once

#include "platform/report/PageDocument.h"
#include "platform/report/PrintProgress.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace dao {
class Database;
}

// The report printer registers how a report becomes pages; until it does,
// the print and preview commands have nothing to print.
// Builds the report's document from its open report database, telling
// `progress`; nullptr when there is nothing to print or the build was cancelled.
using PageDocumentMaker = std::function<std::unique_ptr<PageDocument>(dao::Database& db, std::int32_t reportCode,
                                                                      const PrintProgress& progress)>;

// Installs the maker (an empty one removes it); returns the previous one.
PageDocumentMaker SetPageDocumentMaker(PageDocumentMaker maker);
bool HasPageDocumentMaker();
// The installed maker's document; nullptr when no maker is installed.
std::unique_ptr<PageDocument> MakePageDocument(dao::Database& db, std::int32_t reportCode,
                                               const PrintProgress& progress = {});
