/*
 * Holds a report's pages and plays them into a painter, a PDF file or a plain text listing.
 * renderPage is the one drawing path: writePdf calls it for each page with a target of the page's
 * own size, so the PDF shows what other painters get. writePdf works through a temporary file,
 * which replaces the old one only at the final commit. dump reads the same items without drawing
 * them.
 */
#include "platform/report/ReportDocument.h"

#include "platform/vb/VbError.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Seven significant digits without trailing zeros: 11906 stays "11906", 1234.56789 becomes
// "1234.568".
QString twips(double value)
{
    return QString::number(value, 'g', 7);
}

}  // namespace

ReportDocument::ReportDocument()
{
    // writePdf takes the first page's layout before its loop and relies on this page being there.
    pages_.emplace_back();
}

ReportPage& ReportDocument::addPage()
{
    return pages_.emplace_back();
}

QSizeF ReportDocument::pageSize(int page) const
{
    return pages_.at(page).size();
}

void ReportDocument::renderPage(int page, QPainter& painter, const QRectF& target)
{
    const ReportPage& p = pages_.at(page);
    const QSizeF size = p.size();
    painter.save();
    // The move comes before the scaling, so the corner is taken in the caller's coordinates and
    // not in scaled twips.
    painter.translate(target.topLeft());
    // The two directions scale separately: an 11906 twip page in a 5953 wide target is halved
    // across, whatever its height does.
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    p.paint(painter);
    painter.restore();
}

bool ReportDocument::writePdf(const QString& path, const Progress& progress, const QString& title) const
{
    // Leaving without commit, by cancel or exception, discards the temporary file and keeps an
    // existing file at the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw vb::VbError(75, vb::errorDescription(75));
    const auto layoutOf = [](const ReportPage& page) {
        // Millimetres keep the paper's size (A4 stays A4); no margins.
        const QSizeF paper = page.paper() * (25.4 / 1440.0);
        return QPageLayout(QPageSize(paper, QPageSize::Millimeter),
                           page.orientation(), QMarginsF(0, 0, 0, 0));
    };
    QPdfWriter writer(&file);
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("QsHyoka"));
    writer.setTitle(title);
    // The first page's layout must be set before the painter begins, since begin opens that page.
    writer.setPageLayout(layoutOf(pages_.front()));
    QPainter painter;
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        if (progress && !progress(i, count)) {
            // A cancel before page 0 comes when the painter has not begun yet. An active one is
            // ended first, while its file still takes writes.
            if (painter.isActive())
                painter.end();
            file.cancelWriting();
            return false;
        }
        const ReportPage& page = pages_[i];
        if (i == 0) {
            if (!painter.begin(&writer))
                throw vb::VbError(75, vb::errorDescription(75));
        } else {
            // The new layout applies to the page that newPage starts, so this order gives a
            // landscape page its own sheet.
            writer.setPageLayout(layoutOf(page));
            writer.newPage();
        }
        // One device pixel is one twip at 1440 dpi from the sheet's corner.
        const_cast<ReportDocument*>(this)->renderPage(i, painter, QRectF(QPointF(0, 0), page.size()));
    }
    // Ending the painter writes the rest of the PDF, so it must come before the commit.
    painter.end();
    // Write errors from earlier pages also surface here, as commit then fails.
    if (!file.commit())
        throw vb::VbError(75, vb::errorDescription(75));
    return true;
}

QString ReportDocument::dump() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i) {
        for (const ReportItem& item : pages_[i].items()) {
            QStringList f{QString::number(i)};
            const QStringList box{twips(item.x), twips(item.y), twips(item.w), twips(item.h)};
            switch (item.kind) {
            case ReportItem::Kind::Line:
                // The mask drops the alpha byte: opaque red is listed as 16711680.
                f << QStringLiteral("line") << box << QString::number(item.penStyle)
                  << QString::number(item.penWidth) << QString::number(item.penColour & 0xffffff);
                break;
            case ReportItem::Kind::Text:
                // The text goes last because it may hold spaces, the separator of the fields.
                f << QStringLiteral("text") << box << item.font.name << QString::number(item.font.size)
                  << QString::number(int(item.font.bold)) << QString::number(item.alignment)
                  << QString::number(item.textSetting)
                  << QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
                break;
            case ReportItem::Kind::Picture:
                // The box is in twips, the size after it in the picture's own pixels.
                f << QStringLiteral("picture") << box
                  << QStringLiteral("%1x%2").arg(item.picture.width()).arg(item.picture.height());
                break;
            }
            out += f.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
    }
    return out;
}
