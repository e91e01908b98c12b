// qs_picture_reader: reads one Windows metafile from standard input ("emf"
// or "wmf" as its argument) and writes "QSPIC <width> <height>\n" (twips)
// and the picture as SVG to standard output. The program starts it with
// memory, time and file limits and takes a failure, an abort or a signal as
// an unreadable picture; no library it uses is loaded into the program itself.
#include "MetafileSvg.h"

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

bool writeAll(const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w <= 0)
            return false;
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
        std::fprintf(stderr, "usage: qs_picture_reader emf|wmf < picture > picture.svg\n");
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
    char head[64];
    const int headLength = std::snprintf(head, sizeof head, "QSPIC %.3f %.3f\n", reader.widthTwips(),
                                         reader.heightTwips());
    const bool written = writeAll(head, std::size_t(headLength)) && writeAll(reader.svg().data(), reader.svg().size());
    // A one-shot process: what the converters keep goes with it (a leak check at exit would only report theirs).
    ::_exit(written ? 0 : 5);
}
