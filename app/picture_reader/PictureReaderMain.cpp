// qs_picture_reader: reads one Windows metafile from standard input ("emf"
// or "wmf" as its argument), converts it to SVG and draws that, and writes
// "QSPIC <width> <height> <columns> <rows>\n" (its size in twips, the
// raster's in pixels, report::MetafileRaster) and the raster's pixels, 32-bit
// premultiplied ARGB in the machine's order, row by row, on its answer
// channel (HelperAnswer): libwmf, libemf2svg and Qt may print on standard
// output, which therefore never carries the answer.
// The program starts it with memory, time and file limits and takes a
// failure, an abort or a signal as an unreadable picture: neither the
// converters nor the drawing of what they make (which can take minutes for a
// small file) run in the program itself.
#include "MetafileSvg.h"
#include "SvgRaster.h"

#include "platform/helper/HelperAnswer.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxInput = 256u * 1024 * 1024;

bool readAll(std::vector<char>& data)
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (data.size() + std::size_t(n) > kMaxInput)
            return false;
        data.insert(data.end(), chunk, chunk + n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any library runs: only what this file writes reaches the answer.
    HelperAnswer answer;
    if (argc != 2 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
        std::fprintf(stderr, "usage: qs_picture_reader emf|wmf < picture > picture.raster\n");
        return 2;
    }
    std::vector<char> data;
    if (!readAll(data))
        return 3;
    MetafileSvg reader;
    const bool ok = std::strcmp(argv[1], "emf") == 0 ? reader.convertEmf(std::move(data))
                                                     : reader.convertWmf(std::move(data));
    if (!ok)
        return 4;
    // Only now Qt and its fonts: libemf2svg shuts fontconfig down when it is done, which Qt must not have used yet.
    // No display and no desktop theme: the program's session need not reach this process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication app(argc, argv);
    const QImage image = RasteriseSvg(QByteArray::fromStdString(reader.svg()), reader.widthTwips(),
                                      reader.heightTwips());
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        ::_exit(4);
    char head[96];
    const int headLength = std::snprintf(head, sizeof head, "QSPIC %.3f %.3f %d %d\n", reader.widthTwips(),
                                         reader.heightTwips(), image.width(), image.height());
    bool written = answer.write(head, std::size_t(headLength));
    const std::size_t rowBytes = std::size_t(image.width()) * 4;
    for (int y = 0; written && y < image.height(); ++y)
        written = answer.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    // A one-shot process: what the converters keep goes with it (a leak check at exit would only report theirs).
    ::_exit(written ? 0 : 5);
}
