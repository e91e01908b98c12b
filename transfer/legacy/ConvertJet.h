#pragma once

#include "transfer/legacy/LegacyConvertResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Converts a Jet 3 or Jet 4 file into a new database of the layer at its own
// schema; the opener's upgrade ladders bring it to the current one on its
// first open (T_VERSION keeps its stamp). Jet 3 text is read in the code page
// named (the program's files: CP932). The Jet file is only read.
//
// The Jet file is parsed by libmdb, which trusts it, so the conversion runs in
// the helper program qs_jet_converter, in a process of its own under limits
// (JetConverterLimits), into a temporary name beside `sqlitePath`. The
// program then opens what it wrote and puts it at `sqlitePath` only when it
// holds every table the source's catalogue lists with as many rows as the
// catalogue states for it; otherwise nothing is left and the log's last line
// says why: the converter's own reason, or how it ended (a crash, a limit)
// and at which step. A path that exists is refused.
LegacyConvertResult ConvertJetToSqlite(const QString& jetPath, const QString& sqlitePath,
                                       const QByteArray& jet3CodePage = QByteArrayLiteral("CP932"));

// Where a conversion is: reading the catalogue, a table's definition, a
// table's rows. Told before each step, so that a converter that dies in one
// can be told where.
enum class JetStep { Catalogue, Definition, Rows };
using JetProgress = std::function<void(JetStep step, const QString& table)>;

// The same conversion in this process, unchecked: what the helper program
// runs (and the benchmark, to compare). `catalogue` of the result is filled.
LegacyConvertResult ConvertJetInProcess(const QString& jetPath, const QString& sqlitePath,
                                        const QByteArray& jet3CodePage = QByteArrayLiteral("CP932"),
                                        const JetProgress& progress = {});

// How the converter runs. The program is found as the QS_JET_CONVERTER
// environment variable names it, else beside the running program. Processor
// time grows with the file: `seconds` plus `secondsPerMegabyte` for each
// megabyte of it, twice that on the clock.
struct JetConverterLimits {
    QString program;  // empty: as above
    qint64 memoryBytes = 2048LL * 1024 * 1024;
    int seconds = 60;
    int secondsPerMegabyte = 10;
};
void SetJetConverterLimits(const JetConverterLimits& limits);
JetConverterLimits JetConverterLimitsNow();

// The program's database files, current names and the older ones.
const QStringList& LegacyDatabaseNames();

// Converts in place each database of LegacyDatabaseNames() in the folder (names
// compared without case) that is a Jet file: the new file is written under a
// temporary name and put over the original in one rename only when whole; the
// Jet original is kept beside it with ".jet" appended. Files that are no Jet
// file (the layer's own, or anything else, which the opener refuses) are passed
// over. A failure (a damaged file among them: the check above) leaves that
// file as it was and ends the run (ok false, the log names the file and why). `beforeSwap`, for tests, is asked just before a file is put in place.
LegacyConvertResult ConvertJetInFolder(const QString& folder,
                                       const std::function<bool(const QString& file)>& beforeSwap = {});
