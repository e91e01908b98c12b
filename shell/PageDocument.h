#pragma once

#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QRectF;
class QWidget;
namespace dao {
class Database;
}

// A whole printed report as pages: what the print and preview commands hand
// to the printer or the viewer. The report printer makes one per report;
// until it registers its maker, the commands have nothing to print.
class PageDocument {
public:
    virtual ~PageDocument() = default;

    // Lays out every page without showing it; pageCount and pageSize are
    // valid after this.
    virtual void run() = 0;
    virtual int pageCount() const = 0;
    // Page size in twips (1/1440 inch), page numbers from 0.
    virtual QSizeF pageSize(int page) const = 0;
    // Draws the page into the target rectangle (twips in the painter's
    // coordinates), scaled to fill it.
    virtual void renderPage(int page, QPainter& painter, const QRectF& target) = 0;
    // The modal viewer of the document.
    virtual void showPreview(QWidget* parent) = 0;
};

// Builds the report's document from its open report database; nullptr when
// there is nothing to print.
using PageDocumentMaker =
    std::function<std::unique_ptr<PageDocument>(dao::Database& db, std::int32_t reportCode)>;

// Installs the maker (an empty one removes it); returns the previous one.
PageDocumentMaker SetPageDocumentMaker(PageDocumentMaker maker);
bool HasPageDocumentMaker();
// The installed maker's document; nullptr when no maker is installed.
std::unique_ptr<PageDocument> MakePageDocument(dao::Database& db, std::int32_t reportCode);
