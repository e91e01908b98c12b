#include "platform/helper/HelperProcess.h"

#include "platform/helper/HelperAnswer.h"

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

namespace {

// Descriptors of this process, closed with it.
class OwnDescriptor {
public:
    explicit OwnDescriptor(int fd) : fd_(fd) {}
    ~OwnDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnDescriptor(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(const OwnDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

HelperProcess::End HelperProcess::run(const QString& program, const QStringList& arguments, const QByteArray& input,
                                      const Limits& limits, const std::function<void()>& waiting)
{
    exitCode_ = -1;
    signal_ = 0;
    output_.clear();
    // The helper answers on a descriptor of its own; its standard output, where its libraries print, goes
    // nowhere. Both are held open here while it runs, so the number its answer takes is one that nothing
    // else of this process has (in the helper it holds only our copy of /dev/null, closed over exec).
    const OwnDescriptor nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    const OwnDescriptor answerSlot(nowhere.get() < 0 ? -1 : ::fcntl(nowhere.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (answerSlot.get() < 0)
        return End::NotStarted;
    const int nowhereFd = nowhere.get();
    const int answerFd = answerSlot.get();
    QProcess helper;
    helper.setProgram(program);
    helper.setArguments(arguments);
    helper.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(HelperAnswer::kEnvironmentVariable), QString::number(answerFd));
    if (kHelperUnderAsan) {
        // The sanitizer reserves terabytes of address space: its own allocator bounds the helper instead.
        const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   options + (options.isEmpty() ? "" : ":") +
                       QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1")
                           .arg(limits.memoryBytes / (1024 * 1024)));
    }
    helper.setProcessEnvironment(env);
    const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t seconds = rlim_t(std::max(1, limits.cpuSeconds));
    const rlim_t fileBytes = rlim_t(std::max<qint64>(0, limits.fileBytes));
    const bool onStandardOutput = answerOnStandardOutput_;
    helper.setChildProcessModifier([memory, seconds, fileBytes, nowhereFd, answerFd, onStandardOutput] {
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
        if (onStandardOutput)
            return;
        // The pipe becomes the answer channel (kept over exec), the standard output nowhere; a helper that
        // cannot have them is ended before it runs.
        if (::dup2(STDOUT_FILENO, answerFd) != answerFd || ::dup2(nowhereFd, STDOUT_FILENO) != STDOUT_FILENO)
            ::_exit(127);
    });
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(1, limits.clockSeconds)));
    helper.start(QIODevice::ReadWrite);
    if (!helper.waitForStarted(int(std::clamp<qint64>(deadline.remainingTime(), 1, 30000))))
        return End::NotStarted;
    helper.write(input);
    helper.closeWriteChannel();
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
    auto killed = [&](End end) {
        helper.kill();
        helper.waitForFinished(5000);
        if (end != End::OutputTooLong)
            drain();
        return end;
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
    if (helper.exitStatus() != QProcess::NormalExit) {
        signal_ = helper.exitCode();  // for a crash, the signal that ended it
        return End::Crashed;
    }
    exitCode_ = helper.exitCode();
    return End::Exited;
}
