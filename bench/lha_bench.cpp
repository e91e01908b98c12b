// Times our LHA writer and reader on a generated folder (a mix of report
// databases, code page 932 texts and incompressible picture-like files)
// beside the lha tool (jlha) packing the same files with -lh5- and lhasa
// extracting our archive. Size in MB from the first argument or LHA_BENCH_MB
// (default 20). Prints the figures; asserts nothing.
#include "BenchTiming.h"

#include "BenchFolderData.h"
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <cstdio>

namespace {

double benchSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs a peer; false when it is missing or fails.
bool runPeer(const QString& program, const QStringList& args, const QString& dir, double* seconds, bool* missing)
{
    // The lookup result goes into *missing before any return, so the caller can tell a tool that
    // is not installed from one that ran and failed. When the tool is missing, *seconds keeps the
    // value the caller gave it.
    const QString exe = QStandardPaths::findExecutable(program);
    *missing = exe.isEmpty();
    if (*missing)
        return false;
    QProcess p;
    p.setWorkingDirectory(dir);
    // Error output is merged into standard output so that the one readAll() in the failure message
    // also shows what the tool wrote to stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    const auto start = std::chrono::steady_clock::now();
    p.start(exe, args);
    // The limit is 600000 ms, ten minutes. A tool that fails to start or overruns makes
    // waitForFinished false, and the exit status and code are then not looked at. The clock
    // started before p.start, so the time includes launching the process, which our own in-process
    // figures do not have.
    const bool ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *seconds = benchSeconds(start);
    if (!ok)
        std::printf("  %s failed: %s\n", qPrintable(program), p.readAll().left(300).constData());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mb = bench_folder::megabytesWanted(argc, argv, "LHA_BENCH_MB", bench::pick(20, 5));
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("lha_bench: no temporary folder\n");
        return 1;
    }
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src);

    const qint64 total = mb * 1024 * 1024;
    qint64 made = 0;
    const QStringList names = bench_folder::makeFolder(src, total, &made);
    if (names.isEmpty()) {
        std::printf("lha_bench: cannot write the sources\n");
        return 1;
    }
    std::vector<lha::ArchiveFile> files;
    // Each entry pairs the path on disk with the bare name to store. The names stay relative to
    // src, the same form in which the peer gets them below.
    for (const QString& name : names)
        files.push_back({src + QLatin1Char('/') + name, name});
    std::printf("lha_bench: %d files, %.1f MB\n", int(names.size()), double(made) / 1048576.0);

    const QString ours = dir.filePath(QStringLiteral("ours.lzh"));
    auto start = std::chrono::steady_clock::now();
    const lha::Status written = lha::archiveFiles(files, ours);
    const double ourPack = benchSeconds(start);
    // The later steps measure or unpack ours.lzh, so a failed write ends the run here.
    if (!written.done()) {
        std::printf("lha_bench: our writer failed: %s %s\n", qPrintable(written.entry), qPrintable(written.reason));
        return 1;
    }
    const qint64 ourSize = QFileInfo(ours).size();
    // The percentage is archive size over source bytes: 5,242,880 bytes from 10,485,760 prints
    // 50.0%, so smaller is better.
    std::printf("  archive  ours: %.2f s, %lld bytes (%.1f%%)\n", ourPack, ourSize, 100.0 * double(ourSize) / double(made));

    // jlha packs the same files.
    double peerPack = 0;
    bool missing = false;
    // The archive lies beside src, not in it, and is passed with its folder because the peer runs
    // with src as its working directory.
    const QString jlhaArchive = dir.filePath(QStringLiteral("jlha.lzh"));
    QStringList args{QStringLiteral("a2o5q"), jlhaArchive};
    args += names;
    // There are three outcomes: success prints the comparison, a missing tool prints the note
    // below, and a tool that failed prints nothing here because runPeer has already reported it.
    if (runPeer(QStringLiteral("lha"), args, src, &peerPack, &missing)) {
        const qint64 peerSize = QFileInfo(jlhaArchive).size();
        // Both comparisons take the peer as the base: 1,020,000 bytes against 1,000,000 prints
        // +2.00%, and 3 s against 2 s prints 1.50x, so a figure above 1 means ours is slower.
        std::printf("  archive  jlha: %.2f s, %lld bytes (%.1f%%); ours is %+.2f%% in size, %.2fx in time\n", peerPack,
                    peerSize, 100.0 * double(peerSize) / double(made),
                    100.0 * (double(ourSize) - double(peerSize)) / double(peerSize), ourPack / peerPack);
    } else if (missing) {
        std::printf("  archive  jlha: missing (lha not installed)\n");
    }

    const QString outOurs = dir.filePath(QStringLiteral("x_ours"));
    QDir().mkpath(outOurs);
    start = std::chrono::steady_clock::now();
    // A failed extraction does not stop the run. It is marked in the printed line, the peer still
    // gets its turn, and the exit code reports it at the end.
    const lha::Status extracted = lha::extractAll(ours, outOurs, lha::PathRule::BareNames);
    const double ourExtract = benchSeconds(start);
    std::printf("  extract  ours: %.2f s%s\n", ourExtract, extracted.done() ? "" : " (FAILED)");
    const QString outPeer = dir.filePath(QStringLiteral("x_lhasa"));
    QDir().mkpath(outPeer);
    double peerExtract = 0;
    // No target folder is passed; outPeer is the working directory of the process. The flag can be
    // reused because runPeer sets it again on every call.
    if (runPeer(QStringLiteral("lhasa"), {QStringLiteral("xq"), ours}, outPeer, &peerExtract, &missing))
        std::printf("  extract lhasa: %.2f s; ours %.2fx in time\n", peerExtract, ourExtract / peerExtract);
    else if (missing)
        std::printf("  extract lhasa: missing (lhasa not installed)\n");
    // lhasa writes the code page 932 names as they are, which Qt cannot name to remove them.
    std::error_code ec;
    // This has to run before dir is destroyed at the end of main. The error_code overload reports
    // a failed removal through ec instead of throwing, and ec is not looked at, so cleaning up
    // cannot change the result.
    std::filesystem::remove_all(QFile::encodeName(outPeer).toStdString(), ec);
    return extracted.done() ? 0 : 1;
}
