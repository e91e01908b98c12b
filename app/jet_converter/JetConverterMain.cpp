// qs_jet_converter: converts one Jet file of an earlier installation into a
// new database file (`qs_jet_converter <code page> <jet file> <new file>`)
// and answers what it did on its answer channel (HelperAnswer; see
// JetConverterAnswer): each step as it starts, then the tables the Jet file's
// catalogue lists, each table written and the log. libmdb prints on standard
// output, which therefore never carries the answer. Exit 0 when the file was
// converted, 4 when not (the log says why), 5 when the answer could not be
// written. libmdb trusts the file it reads, so the program starts this with
// memory, time and file-size limits, takes a failure, an abort or a signal as
// a failed conversion (the last step answered says where), and checks the
// new file itself before it is put anywhere.
#include "platform/helper/HelperAnswer.h"
#include "transfer/legacy/ConvertJet.h"
#include "transfer/legacy/JetConverterAnswer.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Before any library runs: only what this file writes reaches the answer.
    HelperAnswer answer;
    if (argc != 4) {
        std::fprintf(stderr, "usage: qs_jet_converter <code page> <jet file> <new file>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QByteArray codePage(argv[1]);
    bool written = answer.write(JetConverterAnswer::head());
    // Each step told as it starts: should libmdb end this process in it, the program still knows where.
    const LegacyConvertResult result = ConvertJetInProcess(
        QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), codePage,
        [&](JetStep step, const QString& table) { written = answer.write(JetConverterAnswer::step(step, table)) && written; });
    written = answer.write(JetConverterAnswer::result(result)) && written;
    // A one-shot process: what libmdb keeps goes with it.
    ::_exit(written ? (result.ok ? 0 : 4) : 5);
}
