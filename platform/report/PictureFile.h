#pragma once

#include <QImage>
#include <QString>

namespace report {

// A picture file as the printed report draws it. Raster formats come through
// Qt, in this process; Windows metafiles (WMF, EMF), which catalogues of older
// reports hold, are checked (MetafileCheck) and then read by the helper
// program qs_picture_reader in a process of its own under memory and time
// limits, which converts it to SVG and draws that into a raster
// (MetafileRaster: 300 dpi, at most 6000 pixels a side) whose dots per metre
// give the metafile's own size: nothing a metafile can cost, reading or
// drawing, falls outside the helper's limits. A null image means no reader
// takes the file, or the helper failed on it or ran out of its limits.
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

}  // namespace report
