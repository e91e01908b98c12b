#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

// The document's pages as other programs read them. Each writer puts a
// temporary file beside `path` and renames it over the target once complete;
// false when `progress` cancels (nothing is left behind and an older file of
// that name stays); a file that cannot be written raises vb::VbError 75 with
// the path.

// An Excel workbook (.xlsx): one worksheet per page named by its number, rows
// from the distinct tops and columns from the distinct lefts of the page's
// texts, a text whose box reaches over further columns a merged cell (up to
// the next text of its row), a spread line one text, alignment, font and size
// kept; lines and pictures are left out.
bool WriteReportXlsx(const ReportDocument& document, const QString& path,
                     const ReportDocument::Progress& progress = {});

// A Rich Text file: A4 with zero margins, code page 932 with \u escapes, each
// text an absolutely placed frame, lines as drawing objects, pictures as PNG,
// a page break between pages, landscape pages marked as such.
bool WriteReportRtf(const ReportDocument& document, const QString& path,
                    const ReportDocument::Progress& progress = {});
