#pragma once

#include "transfer/legacy/LegacyConvertResult.h"

#include <QString>

#include <exception>
#include <functional>

class LegacySource;

// Writes every table of the source into a new database file through the
// database layer: names, columns (Jet types mapped to the layer's field
// types) and indexes kept, every row copied, one transaction per table.
// Columns of a type the layer cannot hold (binary, OLE, attachments) are left
// out and logged, so are the indexes over them; decimals become Double. A
// failure of any table or row fails the whole file: the log names the table
// (and row), and no file is left. A path that exists is refused. `starting`,
// when given, is told each table before it is copied.
LegacyConvertResult WriteLegacyDatabase(LegacySource& source, const QString& sqlitePath,
                                        const std::function<void(const QString& table)>& starting = {});

// A failure of a conversion in words: the layer's error with its number, the
// Jet reader's message, or memory running out.
QString LegacyFailureReason(const std::exception& e);
