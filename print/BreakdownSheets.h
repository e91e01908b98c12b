#pragma once

#include "platform/report/PrintProgress.h"

#include <QString>
#include <cstdint>
#include <memory>

class PageDocument;
class ReportDocument;

// The printed sheets of an income node's two breakdowns, each drawn from the
// report database of `folder` (opened here, never created): the income and
// expense breakdown on A4 landscape, 10 rent rows a page; the income
// capitalisation data sheet on A4 portrait, 11 rent rows a page. Every page
// repeats the whole sheet; the totals row stands on the last one. Page
// numbers follow the report heading. nullptr when the database does not open
// or the run is cancelled; an error while drawing shows the error box and
// the pages drawn so far are returned.
std::unique_ptr<ReportDocument> CrCreateFormH75(const QString& folder, std::int32_t report, std::int32_t node,
                                                const PrintProgress& progress = {});
std::unique_ptr<ReportDocument> CrCreateFormH76(const QString& folder, std::int32_t report, std::int32_t node,
                                                const PrintProgress& progress = {});

// The sheet of a breakdown screen by its name ("frmH75", "frmH76"); nullptr
// for any other name.
std::unique_ptr<PageDocument> MakeBreakdownSheet(const QString& form, const QString& folder, std::int32_t report,
                                                 std::int32_t node, const PrintProgress& progress = {});
