// qs_jet_converter: converts one Jet file of an earlier installation into a
// new database file (`qs_jet_converter <code page> <jet file> <new file>`)
// and writes what it did to standard output: "QSJET 1", then a line for each
// table the Jet file's catalogue lists ("table <rows it states> <name>"),
// each table written ("count <rows> <name>") and the log ("log <line>"),
// names and lines percent-encoded. Exit 0 when the file was converted, 4 when
// not (the log says why). libmdb trusts the file it reads, so the program
// starts this with memory, time and file-size limits, takes a failure, an
// abort or a signal as a failed conversion, and checks the new file itself
// before it is put anywhere.
#include "transfer/legacy/ConvertJet.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

void writeLine(const QByteArray& kind, const QByteArray& middle, const QString& text)
{
    QByteArray line = kind + ' ';
    if (!middle.isEmpty())
        line += middle + ' ';
    line += text.toUtf8().toPercentEncoding() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qs_jet_converter <code page> <jet file> <new file>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QByteArray codePage(argv[1]);
    const LegacyConvertResult result =
        ConvertJetInProcess(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), codePage);
    std::fputs("QSJET 1\n", stdout);
    for (const LegacyConvertResult::TableCount& t : result.catalogue)
        writeLine("table", QByteArray::number(t.rows), t.table);
    for (const LegacyConvertResult::TableCount& t : result.counts)
        writeLine("count", QByteArray::number(t.rows), t.table);
    for (const QString& line : result.log)
        writeLine("log", QByteArray(), line);
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // A one-shot process: what libmdb keeps goes with it.
    ::_exit(written ? (result.ok ? 0 : 4) : 5);
}
