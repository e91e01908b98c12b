#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace report {
namespace {

// Metafiles are vector pictures; they are rasterised at this resolution,
// bounded so a damaged header cannot ask for a huge image.
constexpr double kMetafileDpi = 300.0;
constexpr int kMaxSide = 6000;
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
// An EMF frame side beyond any paper (A0's long side is 1189 mm), in the
// frame's hundredths of a millimetre: a damaged or crafted header.
constexpr qint64 kMaxFrameSide = 200000;

quint32 u32At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(data.constData()) + offset);
}

qint32 i32At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(data.constData()) + offset);
}

quint16 u16At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(data.constData()) + offset);
}

bool isEmf(const QByteArray& data)
{
    return data.size() >= 88 && u32At(data, 0) == 1 && u32At(data, 40) == 0x464D4520u;
}

bool isWmf(const QByteArray& data)
{
    if (data.size() >= 22 + 18 && u32At(data, 0) == 0x9AC6CDD7u)
        return true;
    // A metafile without the placeable header: memory or disk type, 9-word header.
    return data.size() >= 18 && (u16At(data, 0) == 1 || u16At(data, 0) == 2) && u16At(data, 2) == 9;
}

// The SVG drawn into an image of the given size in twips, at kMetafileDpi.
QImage rasterise(const QByteArray& svg, double widthTwips, double heightTwips)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || widthTwips <= 0 || heightTwips <= 0)
        return {};
    double dpi = kMetafileDpi;
    const double longest = std::max(widthTwips, heightTwips) / 1440.0 * dpi;
    if (longest > kMaxSide)
        dpi *= kMaxSide / longest;
    const int w = std::max(1, static_cast<int>(std::lround(widthTwips / 1440.0 * dpi)));
    const int h = std::max(1, static_cast<int>(std::lround(heightTwips / 1440.0 * dpi)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, w, h));
    }
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QImage readEmf(const QByteArray& data)
{
    // The frame is in hundredths of a millimetre; its edges are any 32-bit
    // values, so their difference needs 64 bits.
    const qint64 w = qint64(i32At(data, 32)) - qint64(i32At(data, 24));
    const qint64 h = qint64(i32At(data, 36)) - qint64(i32At(data, 28));
    if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide)
        return {};
    const double wMm = w / 100.0;
    const double hMm = h / 100.0;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    QByteArray copy = data;  // the converter takes a mutable buffer
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(copy.data(), static_cast<size_t>(copy.size()), &out, &outLength, &options);
    QByteArray svg;
    if (out) {
        svg = QByteArray(out, static_cast<qsizetype>(outLength));
        std::free(out);
    }
    if (!ok || svg.isEmpty())
        return {};
    return rasterise(svg, wMm / 25.4 * 1440.0, hMm / 25.4 * 1440.0);
}

QImage readWmf(const QByteArray& data)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray copy = data;
    QByteArray svg;
    unsigned int widthTwips = 0;
    unsigned int heightTwips = 0;
    wmfD_Rect bbox{};
    bool played = false;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), copy.size()) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None &&
            wmf_display_size(api, &widthTwips, &heightTwips, 1440.0, 1440.0) == wmf_E_None && widthTwips > 0 &&
            heightTwips > 0) {
            wmf_svg_t* device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            device->Description = const_cast<char*>("");
            device->bbox = bbox;
            // The SVG's own size only sets its coordinate space; the raster size comes from twips.
            device->width = std::min(widthTwips, 20000u);
            device->height = std::min(heightTwips, 20000u);
            played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
            if (device->out) {
                char* buffer = nullptr;
                unsigned long length = 0;
                wmf_stream_destroy(api, device->out, &buffer, &length);
                device->out = nullptr;
                if (buffer) {
                    svg = QByteArray(buffer, static_cast<qsizetype>(length));
                    wmf_free(api, buffer);
                }
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    if (!played || svg.isEmpty())
        return {};
    return rasterise(svg, widthTwips, heightTwips);
}

}  // namespace

QImage ReadPictureData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (!image.isNull())
        return image;
    if (isEmf(data))
        return readEmf(data);
    if (isWmf(data))
        return readWmf(data);
    return {};
}

QImage ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return ReadPictureData(file.readAll());
}

}  // namespace report
