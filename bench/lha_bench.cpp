// Times our LHA writer and reader on a generated folder (a mix of report
// databases, code page 932 texts and incompressible picture-like files)
// beside the lha tool (jlha) packing the same files with -lh5- and lhasa
// extracting our archive. Size in MB from the first argument or LHA_BENCH_MB
// (default 20). Prints the figures; asserts nothing.
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"
#include "platform/text/Cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <cstdio>

namespace {

double benchSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool benchWrite(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Database-like pages: fixed-width records of codes, amounts and names, zero-filled slack.
QByteArray databaseBytes(qint64 size, QRandomGenerator& rng)
{
    static const QByteArray names[] = {cp932::encode(QStringLiteral("東京都千代田区")),
                                       cp932::encode(QStringLiteral("宅地")), cp932::encode(QStringLiteral("木造")),
                                       cp932::encode(QStringLiteral("居宅")), QByteArray("F_KAKAKU")};
    QByteArray b;
    b.reserve(size);
    while (b.size() < size) {
        QByteArray page;
        while (page.size() < 3000) {
            page += QByteArray::number(rng.bounded(100000));
            page += '\0';
            page += names[rng.bounded(5)];
            page += QByteArray::number(rng.bounded(2000), 'f', 0).rightJustified(8, ' ');
            page += QByteArray(int(rng.bounded(12)), '\0');
        }
        page += QByteArray(4096 - page.size(), '\0');
        b += page;
    }
    b.truncate(size);
    return b;
}

QByteArray textBytes(qint64 size, QRandomGenerator& rng)
{
    static const QString words[] = {QStringLiteral("本件土地は、"), QStringLiteral("最有効使用"),
                                    QStringLiteral("標準画地"), QStringLiteral("比準価格"), QStringLiteral("１㎡当たり"),
                                    QStringLiteral("円"), QStringLiteral("である。\r\n"), QStringLiteral("、")};
    QString t;
    while (t.size() * 2 < size) {
        t += words[rng.bounded(8)];
        if (rng.bounded(4) == 0)
            t += QString::number(rng.bounded(1000000));
    }
    QByteArray b = cp932::encode(t);
    b.truncate(size);
    return b;
}

QByteArray pictureBytes(qint64 size, QRandomGenerator& rng)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i + 4 <= size; i += 4) {
        const quint32 v = rng.generate();
        std::memcpy(b.data() + i, &v, 4);
    }
    return b;
}

// Runs a peer; false when it is missing or fails.
bool runPeer(const QString& program, const QStringList& args, const QString& dir, double* seconds, bool* missing)
{
    const QString exe = QStandardPaths::findExecutable(program);
    *missing = exe.isEmpty();
    if (*missing)
        return false;
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const auto start = std::chrono::steady_clock::now();
    p.start(exe, args);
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
    qint64 mb = qEnvironmentVariableIntValue("LHA_BENCH_MB");
    if (argc > 1)
        mb = QByteArray(argv[1]).toLongLong();
    if (mb <= 0)
        mb = 20;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("lha_bench: no temporary folder\n");
        return 1;
    }
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src);

    // 45% databases, 25% texts, 30% pictures, in files of 64 KB to 4 MB.
    QRandomGenerator rng(2024);
    const qint64 total = mb * 1024 * 1024;
    qint64 made = 0;
    QStringList names;
    std::vector<lha::ArchiveFile> files;
    for (int i = 0; made < total; ++i) {
        const qint64 size = std::min<qint64>(total - made, 64 * 1024 + qint64(rng.bounded(4 * 1024 * 1024)));
        const int kind = int(rng.bounded(100));
        QString name;
        QByteArray bytes;
        if (kind < 45) {
            name = QStringLiteral("QsHyoka%1.mdb").arg(i);
            bytes = databaseBytes(size, rng);
        } else if (kind < 70) {
            name = QStringLiteral("文書%1.txt").arg(i);
            bytes = textBytes(size, rng);
        } else {
            name = QStringLiteral("PIC%1.jpg").arg(i);
            bytes = pictureBytes(size, rng);
        }
        if (!benchWrite(src + QLatin1Char('/') + name, bytes)) {
            std::printf("lha_bench: cannot write the sources\n");
            return 1;
        }
        made += bytes.size();
        names << name;
        files.push_back({src + QLatin1Char('/') + name, name});
    }
    std::printf("lha_bench: %d files, %.1f MB\n", int(names.size()), double(made) / 1048576.0);

    const QString ours = dir.filePath(QStringLiteral("ours.lzh"));
    auto start = std::chrono::steady_clock::now();
    const lha::Status written = lha::archiveFiles(files, ours);
    const double ourPack = benchSeconds(start);
    if (!written.done()) {
        std::printf("lha_bench: our writer failed: %s %s\n", qPrintable(written.entry), qPrintable(written.reason));
        return 1;
    }
    const qint64 ourSize = QFileInfo(ours).size();
    std::printf("  archive  ours: %.2f s, %lld bytes (%.1f%%)\n", ourPack, ourSize, 100.0 * double(ourSize) / double(made));

    // jlha packs the same files.
    double peerPack = 0;
    bool missing = false;
    const QString jlhaArchive = dir.filePath(QStringLiteral("jlha.lzh"));
    QStringList args{QStringLiteral("a2o5q"), jlhaArchive};
    args += names;
    if (runPeer(QStringLiteral("lha"), args, src, &peerPack, &missing)) {
        const qint64 peerSize = QFileInfo(jlhaArchive).size();
        std::printf("  archive  jlha: %.2f s, %lld bytes (%.1f%%); ours is %+.2f%% in size, %.2fx in time\n", peerPack,
                    peerSize, 100.0 * double(peerSize) / double(made),
                    100.0 * (double(ourSize) - double(peerSize)) / double(peerSize), ourPack / peerPack);
    } else if (missing) {
        std::printf("  archive  jlha: missing (lha not installed)\n");
    }

    const QString outOurs = dir.filePath(QStringLiteral("x_ours"));
    QDir().mkpath(outOurs);
    start = std::chrono::steady_clock::now();
    const lha::Status extracted = lha::extractAll(ours, outOurs, lha::PathRule::BareNames);
    const double ourExtract = benchSeconds(start);
    std::printf("  extract  ours: %.2f s%s\n", ourExtract, extracted.done() ? "" : " (FAILED)");
    const QString outPeer = dir.filePath(QStringLiteral("x_lhasa"));
    QDir().mkpath(outPeer);
    double peerExtract = 0;
    if (runPeer(QStringLiteral("lhasa"), {QStringLiteral("xq"), ours}, outPeer, &peerExtract, &missing))
        std::printf("  extract lhasa: %.2f s; ours %.2fx in time\n", peerExtract, ourExtract / peerExtract);
    else if (missing)
        std::printf("  extract lhasa: missing (lhasa not installed)\n");
    // lhasa writes the code page 932 names as they are, which Qt cannot name to remove them.
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(outPeer).toStdString(), ec);
    return extracted.done() ? 0 : 1;
}
