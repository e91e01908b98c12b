#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class PageDocument;
class ReportDocument;
namespace dao {
class Database;
}

// The printed sheets of an income node's two breakdowns, built from the
// caller's open report database: the income and expense breakdown on A4
// landscape, the income capitalisation breakdown on A4 portrait. Their
// layouts are not built yet: each is one page with the sheet's title.
std::unique_ptr<ReportDocument> CrCreateFormH75(dao::Database& db, std::int32_t report, std::int32_t node);
std::unique_ptr<ReportDocument> CrCreateFormH76(dao::Database& db, std::int32_t report, std::int32_t node);

// The sheet of a breakdown screen by its name ("frmH75", "frmH76"); nullptr
// for any other name.
std::unique_ptr<PageDocument> MakeBreakdownSheet(dao::Database& db, const QString& form, std::int32_t report,
                                                 std::int32_t node);
