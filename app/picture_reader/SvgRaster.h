#pragma once

#include <QByteArray>
#include <QImage>

// A metafile's SVG drawn into the raster the program asks for
// (report::MetafileRaster), white behind it, with its dots per metre. Null
// when the SVG is not one. Runs in the picture reader, under its limits.
QImage RasteriseSvg(const QByteArray& svg, double widthTwips, double heightTwips);
