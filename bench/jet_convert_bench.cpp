// Times the conversion of the larger public Jet sample (nwind.mdb, Jet 3)
// into the database layer's file: in this process, and as the program runs it
// (the converter program under limits, then the new file's check), beside
// mdb-export of every table piped into sqlite3's .import of the same rows. The sample's folder from the first
// argument, $QS_JET_FIXTURES or ../shared/fixtures/jet beside the project.
// Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "platform/jet/Reader.h"
#include "transfer/legacy/ConvertJet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QS_JET_CONVERTER"))
        qputenv("QS_JET_CONVERTER", QS_JET_CONVERTER_PATH);
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("QS_JET_FIXTURES");
    if (folder.isEmpty())
        folder = QStringLiteral(QS_JET_FIXTURES);
    const QString sample = folder + QStringLiteral("/nwind.mdb");
    if (!QFileInfo::exists(sample)) {
        std::printf("jet_convert_bench: %s is absent; nothing timed\n", qPrintable(sample));
        return 0;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("jet_convert_bench: no temporary folder\n");
        return 1;
    }

    LegacyConvertResult result;
    const double ours = millis([&] { result = ConvertJetInProcess(sample, dir.filePath(QStringLiteral("ours.mdb")), "CP1252"); });
    LegacyConvertResult apart;
    const double apartMs =
        millis([&] { apart = ConvertJetToSqlite(sample, dir.filePath(QStringLiteral("apart.mdb")), "CP1252"); });
    long long rows = 0;
    for (const LegacyConvertResult::TableCount& c : result.counts)
        rows += c.rows;
    std::printf("jet_convert_bench: nwind.mdb, %zu tables, %lld rows, %.1f MB\n", result.counts.size(), rows,
                QFileInfo(sample).size() / 1e6);
    std::printf("  ConvertJetInProcess                %8.1f ms%s\n", ours, result.ok ? "" : "  (failed)");
    for (const QString& line : result.log)
        std::printf("    %s\n", qPrintable(line));
    std::printf("  ConvertJetToSqlite (apart, checked) %7.1f ms%s, ratio %.2f\n", apartMs,
                apart.ok ? "" : "  (failed)", ours > 0 ? apartMs / ours : 0.0);
    if (!apart.ok)
        for (const QString& line : apart.log)
            std::printf("    %s\n", qPrintable(line));

    if (QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::printf("  mdb-export | sqlite3 .import: a tool is missing\n");
        return 0;
    }
    const QStringList tables = jet::Reader(sample, "CP1252").tableNames();
    const QString peerDb = dir.filePath(QStringLiteral("peer.db"));
    bool peerOk = true;
    const double peer = millis([&] {
        for (const QString& table : tables) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            // Names travel as arguments; the table's name is quoted for the shell's dot command.
            p.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("mdb-export \"$1\" \"$2\" | sqlite3 \"$3\" \".import --csv /dev/stdin \\\"$2\\\"\""),
                     QStringLiteral("jet_convert_bench"), sample, table, peerDb});
            if (!p.waitForFinished(600000) || p.exitCode() != 0) {
                peerOk = false;
                std::printf("  %s: %s\n", qPrintable(table), p.readAll().left(300).constData());
            }
        }
    });
    std::printf("  mdb-export | sqlite3 .import       %8.1f ms%s\n", peer, peerOk ? "" : "  (failed)");
    return 0;
}
