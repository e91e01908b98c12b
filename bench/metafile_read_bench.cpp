// Times reading Windows metafiles: 20 ordinary pictures (10 WMF, 10 EMF, each
// some 150 filled shapes on a 3 x 2 to 7.5 x 5 inch frame), converted and
// drawn in this process, then as the program reads them: checked, converted
// and drawn by qs_picture_reader in a process of its own under limits, the
// raster handed back. Prints both totals and their ratio; asserts nothing but
// that both read. Then a small metafile costly to draw (1,000 triangles over
// a 500 mm frame, minutes in process): the time until the reader, limited to
// one second of processor time here, answers or is stopped, beside that goal.
#include "BenchTiming.h"
#include "MetafileSvg.h"
#include "SvgRaster.h"
#include "platform/report/PictureFile.h"
#include "support/MetafileCraft.h"

#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

using metafile_craft::put16;
using metafile_craft::put32;

// Shapes in a grid over the frame (units per inch given), each its own colour.
struct BenchShape {
    int left, top, right, bottom;
    quint32 colour;
    bool ellipse;
};

std::vector<BenchShape> benchShapes(int width, int height, int seed)
{
    std::vector<BenchShape> shapes;
    const int cols = 15, rows = 10;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int i = r * cols + c;
            shapes.push_back({c * width / cols, r * height / rows, (c + 1) * width / cols - 2,
                              (r + 1) * height / rows - 2,
                              quint32((i * 2654435761u + quint32(seed) * 40503u) & 0xFFFFFF), (i + seed) % 3 == 0});
        }
    return shapes;
}

QByteArray benchWmf(double widthInch, double heightInch, int seed)
{
    const auto w = quint16(widthInch * 1440);
    const auto h = quint16(heightInch * 1440);
    QByteArray records;
    auto record = [&](quint16 function, std::initializer_list<quint16> params) {
        put32(records, 3 + quint32(params.size()));
        put16(records, function);
        for (quint16 p : params)
            put16(records, p);
    };
    record(0x020B, {0, 0});
    record(0x020C, {h, w});
    for (const BenchShape& s : benchShapes(w, h, seed)) {
        record(0x02FC, {0, quint16(s.colour & 0xFFFF), quint16(s.colour >> 16), 0});
        record(0x012D, {0});
        record(s.ellipse ? 0x0418 : 0x041B,
               {quint16(s.bottom), quint16(s.right), quint16(s.top), quint16(s.left)});
        record(0x01F0, {0});
    }
    record(0x0000, {});
    return metafile_craft::wmfAround(records, w, h, 7);
}

QByteArray benchEmf(int widthMm, int heightMm, int seed)
{
    const auto wPx = quint32(widthMm / 25.4 * 96);
    const auto hPx = quint32(heightMm / 25.4 * 96);
    QByteArray records;
    quint32 count = 0;
    for (const BenchShape& s : benchShapes(int(wPx), int(hPx), seed)) {
        put32(records, 39); put32(records, 24); put32(records, 1);
        put32(records, 0); put32(records, s.colour); put32(records, 0);
        put32(records, 37); put32(records, 12); put32(records, 1);
        put32(records, s.ellipse ? 42 : 43); put32(records, 24);
        put32(records, quint32(s.left)); put32(records, quint32(s.top));
        put32(records, quint32(s.right)); put32(records, quint32(s.bottom));
        put32(records, 40); put32(records, 12); put32(records, 1);
        count += 4;
    }
    put32(records, 14); put32(records, 20); put32(records, 0); put32(records, 16); put32(records, 20);
    return metafile_craft::emfAround(records, count + 1, widthMm, heightMm);
}

QImage readInProcess(const QByteArray& bytes, bool emf)
{
    MetafileSvg reader;
    std::vector<char> data(bytes.begin(), bytes.end());
    if (!(emf ? reader.convertEmf(std::move(data)) : reader.convertWmf(std::move(data))))
        return {};
    return RasteriseSvg(QByteArray::fromStdString(reader.svg()), reader.widthTwips(), reader.heightTwips());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QS_PICTURE_READER_PATH
    if (qEnvironmentVariableIsEmpty("QS_PICTURE_READER"))
        qputenv("QS_PICTURE_READER", QS_PICTURE_READER_PATH);
#endif
    QGuiApplication app(argc, argv);
    struct Picture {
        QByteArray bytes;
        bool emf;
    };
    std::vector<Picture> pictures;
    for (int i = 0; i < 10; ++i) {
        pictures.push_back({benchWmf(3 + i * 0.5, 2 + i / 3.0, i), false});
        pictures.push_back({benchEmf(76 + i * 12, 51 + i * 8, i), true});
    }
    int readIn = 0;
    int readApart = 0;
    // Once each first, so neither side pays for loading fonts and libraries in the figures.
    readInProcess(pictures[0].bytes, false);
    readInProcess(pictures[1].bytes, true);
    report::ReadPictureData(pictures[0].bytes);
    const double inMs = millis([&] {
        for (const Picture& p : pictures)
            readIn += readInProcess(p.bytes, p.emf).isNull() ? 0 : 1;
    });
    const double apartMs = millis([&] {
        for (const Picture& p : pictures)
            readApart += report::ReadPictureData(p.bytes).isNull() ? 0 : 1;
    });
    std::printf("metafile_read_bench: %zu WMF/EMF pictures: in process %.1f ms (%d read), in the reader process "
                "%.1f ms (%d read), ratio %.2f\n",
                pictures.size(), inMs, readIn, apartMs, readApart, inMs > 0 ? apartMs / inMs : 0.0);
    {
        report::PictureReaderLimits limits = report::PictureReaderLimitsNow();
        const report::PictureReaderLimits saved = limits;
        limits.seconds = 1;
        report::SetPictureReaderLimits(limits);
        const QByteArray costly = metafile_craft::emfTriangles(1000, 500, 500);
        bool drawn = false;
        const double costlyMs = millis([&] { drawn = !report::ReadPictureData(costly).isNull(); });
        report::SetPictureReaderLimits(saved);
        std::printf("  1,000 full-frame triangles (%lld bytes): %s after %.1f ms (goal: within the limit, 1 s of "
                    "processor time, 2 s on the clock)\n",
                    static_cast<long long>(costly.size()), drawn ? "drawn" : "placeholder", costlyMs);
    }
    return readIn == int(pictures.size()) && readApart == int(pictures.size()) ? 0 : 1;
}
