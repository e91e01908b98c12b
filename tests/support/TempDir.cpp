/*
 * Creates a unique folder; file paths are only composed, never created.
 */
#include "support/TempDir.h"

// Qt replaces XXXXXX, keeping concurrent tests apart.
TempDir::TempDir() : dir_(QDir::tempPath() + QStringLiteral("/qstest-XXXXXX")) {}

QString TempDir::path() const { return dir_.path(); }

QString TempDir::file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
