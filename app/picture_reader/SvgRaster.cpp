/*
 * Checks the SVG and its size, lets MetafileRaster choose pixels and resolution, and stretches the
 * drawing over the whole raster.
 */
#include "SvgRaster.h"

#include "platform/report/MetafileRaster.h"

#include <QPainter>
#include <QSvgRenderer>

QImage RasteriseSvg(const QByteArray& svg, double widthTwips, double heightTwips)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || widthTwips <= 0 || heightTwips <= 0)
        return {};
    double dpi = 0;
    const QSize size = report::MetafileRaster::size(widthTwips, heightTwips, &dpi);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An image that cannot be allocated, or has an empty size, is null.
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is changed further and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    image.setDotsPerMeterX(report::MetafileRaster::dotsPerMetre(dpi));
    image.setDotsPerMeterY(report::MetafileRaster::dotsPerMetre(dpi));
    return image;
}
