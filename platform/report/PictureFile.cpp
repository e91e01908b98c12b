/*
 * Turns picture bytes into a QImage, trying Qt's readers first and a separate program for
 * metafiles second. ReadPictureFile loads the bytes and passes them to ReadPictureData, which
 * hands what Qt refuses to MetafileCheck and then to readApart. The program's answer is believed
 * only as far as it agrees with the size computed here from its own twips. The limits for that
 * program are one setting shared by the whole process. Failures come back as a null image without
 * a reason.
 */
#include "PictureFile.h"

#include "platform/helper/HelperProcess.h"
#include "platform/report/MetafileCheck.h"
#include "platform/report/MetafileRaster.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace report {
namespace {

constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
// A size the reader reports beyond any paper: 2 m in twips.
constexpr double kMaxTwips = 2000.0 / 25.4 * 1440.0;
// The reader's answer: its first line, then the raster's pixels.
constexpr qint64 kMaxHeadBytes = 128;
// With 6000 pixels a side this comes to 128 + 144,000,000 bytes.
constexpr qint64 kMaxAnswerBytes =
    kMaxHeadBytes + qint64(MetafileRaster::kMaxSide) * MetafileRaster::kMaxSide * 4;

PictureReaderLimits& readerLimits()
{
    static PictureReaderLimits limits;
    return limits;
}

// The metafile read and drawn by the reader program under its limits:
// "QSPIC <w> <h> <columns> <rows>\n" (twips, pixels) and the raster, or
// nothing when it fails, ends by a signal, runs out of its limits or answers
// anything else. While it runs, the program's windows are kept drawn.
QImage readApart(const QByteArray& data, MetafileCheck::Kind kind)
{
    // A copy, so this read keeps its limits even if an event handled during the wait sets new
    // ones.
    const PictureReaderLimits limits = readerLimits();
    const QString program = limits.program.isEmpty()
                                ? HelperProcess::find("QS_PICTURE_READER", QStringLiteral("qs_picture_reader"))
                                : limits.program;
    HelperProcess::Limits bounds;
    bounds.memoryBytes = limits.memoryBytes;
    // At least one second, whatever was set; the default of 10 gives 20 on the clock.
    bounds.cpuSeconds = std::max(1, limits.seconds);
    bounds.clockSeconds = bounds.cpuSeconds * 2;
    bounds.maxOutput = kMaxAnswerBytes;
    // Events are processed only on the application's own thread; elsewhere, or without an
    // application, the helper gets an empty callback.
    const bool keepDrawn = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    HelperProcess reader;
    // Clicks and keys stay queued during the wait, but timers and other events still run, so their
    // handlers must cope with a read in progress.
    const HelperProcess::End end = reader.run(
        program, {kind == MetafileCheck::Kind::Emf ? QStringLiteral("emf") : QStringLiteral("wmf")}, data, bounds,
        keepDrawn ? std::function<void()>([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })
                  : std::function<void()>());
    if (!reader.succeeded(end))
        return {};
    const QByteArray& out = reader.output();
    const qsizetype lineEnd = out.indexOf('\n');
    if (lineEnd < 0 || lineEnd > kMaxHeadBytes || !out.startsWith("QSPIC "))
        return {};
    // value() gives an empty array for a missing field, which fails to convert, so a short line is
    // refused below without an index out of range.
    const QList<QByteArray> head = out.left(lineEnd).split(' ');
    bool ok[4] = {false, false, false, false};
    const double widthTwips = head.value(1).toDouble(&ok[0]);
    const double heightTwips = head.value(2).toDouble(&ok[1]);
    const int columns = head.value(3).toInt(&ok[2]);
    const int rows = head.value(4).toInt(&ok[3]);
    // Written as negated ranges so that a "nan", which converts without error, is refused too: its
    // comparisons are false.
    if (head.size() != 5 || !ok[0] || !ok[1] || !ok[2] || !ok[3] || !(widthTwips > 0 && widthTwips <= kMaxTwips) ||
        !(heightTwips > 0 && heightTwips <= kMaxTwips))
        return {};
    double dpi = 0;
    // A4 at 11906 x 16838 twips gives 2480 x 3508 pixels, so 9920 bytes a row and 34,799,360 in
    // all.
    const QSize size = MetafileRaster::size(widthTwips, heightTwips, &dpi);
    const qint64 rowBytes = qint64(size.width()) * 4;
    // The exact length is what keeps the row copies below inside the answer.
    if (columns != size.width() || rows != size.height() || out.size() - lineEnd - 1 != rowBytes * size.height())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const char* pixels = out.constData() + lineEnd + 1;
    // The bytes are copied unconverted, so the reader must send premultiplied 32-bit pixels in
    // this machine's byte order.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), pixels + rowBytes * y, std::size_t(rowBytes));
    // 300 dpi becomes 11811 dots per metre. A side of 43200 twips would need 9000 pixels, so it is
    // drawn at 200 dpi and still measures 30 inches.
    image.setDotsPerMeterX(MetafileRaster::dotsPerMetre(dpi));
    image.setDotsPerMeterY(MetafileRaster::dotsPerMetre(dpi));
    return image;
}

}  // namespace

void SetPictureReaderLimits(const PictureReaderLimits& limits)
{
    readerLimits() = limits;
}

PictureReaderLimits PictureReaderLimitsNow()
{
    return readerLimits();
}

QImage ReadPictureData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (!image.isNull())
        return image;
    const MetafileCheck::Kind kind = MetafileCheck::kindOf(data);
    // An empty refusal is the pass; no process is started for bytes that fail the check.
    if (kind == MetafileCheck::Kind::None || !MetafileCheck::refusal(data).isEmpty())
        return {};
    return readApart(data, kind);
}

QImage ReadPictureFile(const QString& path)
{
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return ReadPictureData(file.readAll());
}

}  // namespace report
