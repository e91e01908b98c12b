#pragma once

#include "platform/report/PageDocument.h"
#include "platform/report/ReportPage.h"

#include <QString>
#include <deque>
#include <functional>

// The display list of a printed report: pages drawn by the print run, then
// rendered into any painter (preview, printer, picture) or written as PDF.
// It starts with one empty A4 portrait page; pages are appended, also after
// a run.
class ReportDocument : public PageDocument {
public:
    ReportDocument();

    // Appends an A4 portrait page and returns it.
    ReportPage& addPage();
    ReportPage& page(int index) { return pages_.at(index); }
    const ReportPage& page(int index) const { return pages_.at(index); }

    // The page-document side: the pages are laid out as they are drawn.
    void run() override {}
    int pageCount() const override { return int(pages_.size()); }
    QSizeF pageSize(int page) const override;
    void renderPage(int page, QPainter& painter, const QRectF& target) override;

    // Told before each page (from 0) of count; false cancels.
    using Progress = std::function<bool(int page, int count)>;
    // Writes every page at its own size and orientation, fonts embedded, to
    // a temporary file beside `path` that replaces it once complete, titled
    // `title` in its properties. False when cancelled (nothing is left
    // behind); a file that cannot be written raises vb::VbError 75.
    bool writePdf(const QString& path, const Progress& progress = {}, const QString& title = {}) const;

    // One line per item, in twips: "page line x y w h style width colour",
    // "page text x y w h font size bold align valign text" (CR LF shown as
    // "\n"), "page picture x y w h widthxheight"; pages numbered from 0.
    QString dump() const;

    void addNotice(const QString& text) { notices_.append(text); }
    QStringList notices() const override { return notices_; }

private:
    std::deque<ReportPage> pages_;  // pages stay where they are as others are added
    QStringList notices_;
};
