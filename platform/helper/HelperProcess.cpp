#include "platform/helper/HelperProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHelperUnderAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHelperUnderAsan = true;
#else
constexpr bool kHelperUnderAsan = false;
#endif
#else
constexpr bool kHelperUnderAsan = false;
#endif

}  // namespace

QString HelperProcess::find(const char* environmentVariable, const QString& name)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + QLatin1Char('/') + name;
}

HelperProcess::End HelperProcess::run(const QString& program, const QStringList& arguments, const QByteArray& input,
                                      const Limits& limits, const std::function<void()>& waiting)
{
    exitCode_ = -1;
    output_.clear();
    QProcess helper;
    helper.setProgram(program);
    helper.setArguments(arguments);
    helper.setStandardErrorFile(QProcess::nullDevice());
    if (kHelperUnderAsan) {
        // The sanitizer reserves terabytes of address space: its own allocator bounds the helper instead.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   options + (options.isEmpty() ? "" : ":") +
                       QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1")
                           .arg(limits.memoryBytes / (1024 * 1024)));
        helper.setProcessEnvironment(env);
    }
    const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t seconds = rlim_t(std::max(1, limits.cpuSeconds));
    const rlim_t fileBytes = rlim_t(std::max<qint64>(0, limits.fileBytes));
    helper.setChildProcessModifier([memory, seconds, fileBytes] {
        // Between fork and exec: only calls safe there.
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        const rlimit files{fileBytes, fileBytes};  // its pipes are no files
        ::setrlimit(RLIMIT_FSIZE, &files);
        // A write past that fails rather than ending it: fontconfig, for one, writes its cache where it finds none.
        ::signal(SIGXFSZ, SIG_IGN);
        if (!kHelperUnderAsan) {
            const rlimit space{memory, memory};
            ::setrlimit(RLIMIT_AS, &space);
        }
        // A wider pipe for its answer: fewer wake-ups for a raster of tens of megabytes (the default where refused).
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    });
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(1, limits.clockSeconds)));
    helper.start(QIODevice::ReadWrite);
    if (!helper.waitForStarted(int(std::clamp<qint64>(deadline.remainingTime(), 1, 30000))))
        return End::NotStarted;
    helper.write(input);
    helper.closeWriteChannel();
    auto killed = [&](End end) {
        helper.kill();
        helper.waitForFinished(5000);
        return end;
    };
    // Read straight into the answer, grown by doubling: a picture's raster is tens of megabytes.
    auto drain = [&] {
        const qint64 available = helper.bytesAvailable();
        if (available <= 0)
            return;
        const qsizetype at = output_.size();
        if (output_.capacity() < at + available)
            output_.reserve(std::max<qsizetype>(output_.capacity() * 2, at + available));
        output_.resize(at + available);
        output_.resize(at + std::max<qint64>(0, helper.read(output_.data() + at, available)));
    };
    while (helper.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return killed(End::TimedOut);
        helper.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, waiting ? 100 : 1000)));
        drain();
        if (output_.size() > limits.maxOutput)
            return killed(End::OutputTooLong);
        if (waiting)
            waiting();
    }
    drain();
    if (output_.size() > limits.maxOutput)
        return End::OutputTooLong;
    if (helper.exitStatus() != QProcess::NormalExit)
        return End::Crashed;
    exitCode_ = helper.exitCode();
    return End::Exited;
}
