#pragma once

#include <QSizeF>
#include <QStringList>

class QPainter;
class QRectF;

// A whole printed report as pages: what the print and preview commands hand
// to the printer or the viewer, and what the PDF and picture outputs read.
class PageDocument {
public:
    virtual ~PageDocument() = default;

    // Lays out every page without showing it; pageCount and pageSize are
    // valid after this.
    virtual void run() = 0;
    virtual int pageCount() const = 0;
    // Page size in twips (1/1440 inch) as the page is seen (a landscape page
    // is wider than high), page numbers from 0.
    virtual QSizeF pageSize(int page) const = 0;
    // Draws the page into the target rectangle (twips in the painter's
    // coordinates), scaled to fill it.
    virtual void renderPage(int page, QPainter& painter, const QRectF& target) = 0;
    // What the pages could not show as asked (a picture no reader takes), one
    // line each, for the caller to tell the user.
    virtual QStringList notices() const { return {}; }
};
