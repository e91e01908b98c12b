#include "PictureFile.h"

#include "platform/report/MetafileCheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace report {
namespace {

// Metafiles are vector pictures; they are rasterised at this resolution,
// bounded so a damaged header cannot ask for a huge image.
constexpr double kMetafileDpi = 300.0;
constexpr int kMaxSide = 6000;
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
// What the reader may hand back; a picture's SVG is far smaller.
constexpr qint64 kMaxSvgBytes = 128LL * 1024 * 1024;
// A size the reader reports beyond any paper: 2 m in twips.
constexpr double kMaxTwips = 2000.0 / 25.4 * 1440.0;

PictureReaderLimits& readerLimits()
{
    static PictureReaderLimits limits;
    return limits;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

QString readerProgram()
{
    const PictureReaderLimits& limits = readerLimits();
    if (!limits.program.isEmpty())
        return limits.program;
    const QString fromEnvironment = qEnvironmentVariable("QS_PICTURE_READER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + QStringLiteral("/qs_picture_reader");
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

// The metafile read by the reader program under its limits: "QSPIC <w> <h>\n"
// (twips) and the SVG, or nothing when it fails, ends by a signal, runs out of
// its limits or answers anything else.
QImage readApart(const QByteArray& data, MetafileCheck::Kind kind)
{
    const PictureReaderLimits limits = readerLimits();
    QProcess reader;
    reader.setProgram(readerProgram());
    reader.setArguments({kind == MetafileCheck::Kind::Emf ? QStringLiteral("emf") : QStringLiteral("wmf")});
    reader.setStandardErrorFile(QProcess::nullDevice());
    if (kAddressSanitizer) {
        // The sanitizer reserves terabytes of address space: its own allocator bounds the reader instead.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   options + (options.isEmpty() ? "" : ":") +
                       QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1")
                           .arg(limits.memoryBytes / (1024 * 1024)));
        reader.setProcessEnvironment(env);
    }
    const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t seconds = rlim_t(std::max(1, limits.seconds));
    reader.setChildProcessModifier([memory, seconds] {
        // Between fork and exec: only calls safe there.
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &none);  // it writes no file; its pipe is not one
        if (!kAddressSanitizer) {
            const rlimit space{memory, memory};
            ::setrlimit(RLIMIT_AS, &space);
        }
    });
    QDeadlineTimer deadline(std::chrono::seconds(std::max(1, limits.seconds) * 2));
    reader.start(QIODevice::ReadWrite);
    if (!reader.waitForStarted(int(std::max<qint64>(1, deadline.remainingTime()))))
        return {};
    reader.write(data);
    reader.closeWriteChannel();
    QByteArray out;
    bool failed = false;
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            failed = true;
            break;
        }
        reader.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
        out += reader.readAllStandardOutput();
        if (out.size() > kMaxSvgBytes) {
            failed = true;
            break;
        }
    }
    if (failed) {
        reader.kill();
        reader.waitForFinished(5000);
        return {};
    }
    out += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || out.size() > kMaxSvgBytes)
        return {};
    const qsizetype lineEnd = out.indexOf('\n');
    if (lineEnd < 0 || !out.startsWith("QSPIC "))
        return {};
    const QList<QByteArray> size = out.left(lineEnd).split(' ');
    bool okW = false;
    bool okH = false;
    const double widthTwips = size.value(1).toDouble(&okW);
    const double heightTwips = size.value(2).toDouble(&okH);
    if (size.size() != 3 || !okW || !okH || !(widthTwips > 0 && widthTwips <= kMaxTwips) ||
        !(heightTwips > 0 && heightTwips <= kMaxTwips))
        return {};
    return rasterise(out.mid(lineEnd + 1), widthTwips, heightTwips);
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

QImage RasteriseMetafileSvg(const QByteArray& svg, double widthTwips, double heightTwips)
{
    return rasterise(svg, widthTwips, heightTwips);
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
    if (kind == MetafileCheck::Kind::None || !MetafileCheck::refusal(data).isEmpty())
        return {};
    return readApart(data, kind);
}

QImage ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return ReadPictureData(file.readAll());
}

}  // namespace report
