#pragma once

#include "transfer/legacy/LegacyConvertResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Converts a Jet 3 or Jet 4 file into a new database of the layer at its own
// schema; the opener's upgrade ladders bring it to the current one on its
// first open (T_VERSION keeps its stamp). Jet 3 text is read in the code page
// named (the program's files: CP932). The Jet file is only read.
LegacyConvertResult ConvertJetToSqlite(const QString& jetPath, const QString& sqlitePath,
                                       const QByteArray& jet3CodePage = QByteArrayLiteral("CP932"));

// The program's database files, current names and the older ones.
const QStringList& LegacyDatabaseNames();

// Converts in place each database of LegacyDatabaseNames() in the folder (names
// compared without case) that is a Jet file: the new file is written under a
// temporary name and put over the original in one rename only when whole; the
// Jet original is kept beside it with ".jet" appended. Files that are no Jet
// file (the layer's own, or anything else, which the opener refuses) are passed
// over. A failure leaves that file as it was and ends the run (ok false, the log says
// why). `beforeSwap`, for tests, is asked just before a file is put in place.
LegacyConvertResult ConvertJetInFolder(const QString& folder,
                                       const std::function<bool(const QString& file)>& beforeSwap = {});
