#pragma once

#include <QImage>
#include <QString>

namespace report {

// A picture file as the printed report draws it. Raster formats come through
// Qt, in this process; Windows metafiles (WMF, EMF), which catalogues of older
// reports hold, are checked (MetafileCheck) and then read by the helper
// program qs_picture_reader in a process of its own under memory and time
// limits, which hands back SVG; it is drawn into a raster whose dots per metre
// give the metafile's own size. A null image means no reader takes the file,
// or the helper failed on it.
QImage ReadPictureFile(const QString& path);

// The same for bytes already read, for callers that hold the file.
QImage ReadPictureData(const QByteArray& data);

// How the metafile reader runs. The program is found as the QS_PICTURE_READER
// environment variable names it, else beside the running program.
struct PictureReaderLimits {
    QString program;                           // empty: as above
    qint64 memoryBytes = 1024LL * 1024 * 1024;  // address space
    int seconds = 10;                          // processor time; twice that on the clock
};
void SetPictureReaderLimits(const PictureReaderLimits& limits);
PictureReaderLimits PictureReaderLimitsNow();

// The SVG a metafile reader made, drawn as ReadPictureData draws it (for the
// benchmark that compares reading in and out of process).
QImage RasteriseMetafileSvg(const QByteArray& svg, double widthTwips, double heightTwips);

}  // namespace report
