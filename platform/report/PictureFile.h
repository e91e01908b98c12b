#pragma once

#include <QImage>
#include <QString>

namespace report {

// A picture file as the printed report draws it. Raster formats come through
// Qt; Windows metafiles (WMF, EMF), which catalogues of older reports hold,
// are drawn through libwmf and libemf2svg into a raster whose dots per metre
// give the metafile's own size. A null image means no reader takes the file.
QImage ReadPictureFile(const QString& path);

// The same for bytes already read, for callers that hold the file.
QImage ReadPictureData(const QByteArray& data);

}  // namespace report
